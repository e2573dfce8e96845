// Heart methods on the stand-in: a new character's first methods, fragments and pills, composing, practice,
// breakthrough, hole refining, gems, recast, wearing, exchange and sale. Each request checks that the method and
// hero are the account's own, takes its price, changes the method in SQLite, commits, and only then answers with
// the method's record; a price the account cannot pay, or a step past the tables, is refused and costs nothing.
#include <algorithm>
#include <cmath>

#include "common/ContentRows.h"
#include "game/data/StringUtil.h"
#include "growth/HeartMethods.h"
#include "growth/SkyBookStore.h"
#include "heroes/Heroes.h"
#include "messages/growth.h"
#include "tables/KongfuComDataColumns.h"
#include "tables/KongfuGemDataColumns.h"
#include "tables/KongfuGemRuleDataColumns.h"
#include "tables/KongfuMethodExchangeDataColumns.h"
#include "tables/KongfuRefineDataColumns.h"
#include "tables/KongfuTupoDataColumns.h"
#include "tables/KongfuXiuLianDataColumns.h"

namespace nf::server::growth {

namespace {

// Ids start halfway into the account's block: the first method of account 2 is 250001.
constexpr std::int64_t kHeartMethodInstanceBlock = 100000;
// Whole methods and fragment stacks live in the same table; the item's type tells them apart.
// Wearing, selling and the target of an exchange ask for the method type.
constexpr int kMethodType = 35, kFragmentType = 36;
constexpr int kHoles = 5, kHeartMethodSlots = 5;
/// What the slots table keeps of a method.
constexpr int kHoleLevel = 1, kGem = 2, kRecast = 3;
constexpr int kZhuXin = 31;
// The percentage is the fallback for a constants table without a sell-back discount: 75 / 100
// gives back three quarters.
constexpr double kSellPercent = 75, kPercent = 100;
// A method whose item is of this kind takes the sell-back constant whose name ends in "Special".
constexpr int kSpecialKind = 2;
constexpr int kStarterMethods[] = {8601, 8602, 8604};
struct HeartMethodStarterGoods {
    int item;
    int count;
};
// Pills and stones for the methods, and the forging stones of violet, orange and red heroes.
constexpr HeartMethodStarterGoods kHeartMethodStarterGoods[] = {
    {8701, 40}, {8702, 120}, {8703, 40}, {8704, 40}, {8705, 10}, {1211, 2}, {3401, 10}, {3402, 10}, {3403, 10}};
// One of each is given, and each becomes a stack in the methods table instead of goods in the bag.
constexpr int kStarterFragments[] = {8611, 8612, 8613};

// The practice and breach columns hold ids of content rows, not levels, so a level has to be
// looked up through rowById. number is the size of a fragment stack. heart_started marks accounts
// that already received their first goods.
const char* const kHeartMethodSchema[] = {
    "CREATE TABLE IF NOT EXISTS heart_methods (account INTEGER NOT NULL, id INTEGER NOT NULL, item INTEGER NOT NULL, "
    "practice INTEGER NOT NULL, breach INTEGER NOT NULL, wearer INTEGER NOT NULL, number INTEGER NOT NULL, "
    "PRIMARY KEY (account, id))",
    "CREATE TABLE IF NOT EXISTS heart_method_slots (account INTEGER NOT NULL, method INTEGER NOT NULL, kind INTEGER "
    "NOT NULL, pos INTEGER NOT NULL, value INTEGER NOT NULL, PRIMARY KEY (account, method, kind, pos))",
    "CREATE TABLE IF NOT EXISTS heart_started (account INTEGER PRIMARY KEY)",
};

// Items are keyed by id. The other tables are searched row by row, because they are also looked up
// by quality, type and level.
struct HeartTables {
    std::map<int, data::ItemDataColumns> items;
    std::vector<data::KongfuXiuLianDataColumns> practice;
    std::vector<data::KongfuTupoDataColumns> breach;
    std::vector<data::KongfuGemDataColumns> holes;
    std::vector<data::KongfuGemRuleDataColumns> rules;
    std::vector<data::KongfuRefineDataColumns> recast;
    std::vector<data::KongfuComDataColumns> compose;
    std::vector<data::KongfuMethodExchangeDataColumns> exchange;
};

const HeartTables& heartTables(const Server& server) {
    return server.rows().made([](const std::filesystem::path& content) {
        return HeartTables{.items = readTable<data::ItemDataColumns>(content),
                           .practice = readRows<data::KongfuXiuLianDataColumns>(content),
                           .breach = readRows<data::KongfuTupoDataColumns>(content),
                           .holes = readRows<data::KongfuGemDataColumns>(content),
                           .rules = readRows<data::KongfuGemRuleDataColumns>(content),
                           .recast = readRows<data::KongfuRefineDataColumns>(content),
                           .compose = readRows<data::KongfuComDataColumns>(content),
                           .exchange = readRows<data::KongfuMethodExchangeDataColumns>(content)};
    });
}

void ensureHeartMethodSchema(Call& call) {
    for (const char* statement : kHeartMethodSchema) call.server.db().exec(statement);
}

// Null for an item the table does not know. ownMethod turns such methods away, which is why the
// handlers behind it may use the row unchecked.
const data::ItemDataColumns* heartMethodItemOf(Call& call, int item) {
    const auto& items = heartTables(call.server).items;
    const auto it = items.find(item);
    return it == items.end() ? nullptr : &it->second;
}

// An unknown item gives quality 0 instead of failing, so the table lookups that follow have a
// number to search by.
int qualityOf(Call& call, const Method& m) {
    const auto* row = heartMethodItemOf(call, m.item);
    return row ? row->quality : 0;
}
// The growth type stands in the item's usable column and, together with the quality, selects the
// practice and breakthrough rows.
int growthOf(Call& call, const Method& m) {
    const auto* row = heartMethodItemOf(call, m.item);
    return row ? row->usable : 0;
}

// Expects the columns in the order kColumns names them. Each method costs a second query for its
// slots, so allMethods makes one query more than the account has methods.
Method methodOf(Call& call, const SqlRow& r) {
    Method m;
    m.id = asInt(r[0]);
    m.item = int(asInt(r[1]));
    m.practice = int(asInt(r[2]));
    m.breach = int(asInt(r[3]));
    m.wearer = asInt(r[4]);
    m.number = int(asInt(r[5]));
    for (const auto& s : call.server.db().query(
             "SELECT kind, pos, value FROM heart_method_slots WHERE account = ? AND method = ? ORDER BY kind, pos",
             {call.session.account, m.id})) {
        const int kind = int(asInt(s[0])), pos = int(asInt(s[1])), value = int(asInt(s[2]));
        // One table holds three kinds of slot. Kind 1 goes to the hole levels and kind 2 to the
        // gems; whatever else is stored lands in recast.
        auto& into = kind == kHoleLevel ? m.holes : kind == kGem ? m.gems : m.recast;
        into[pos] = value;
    }
    // A wearer the account no longer has leaves the method free.
    if (m.wearer != 0 && !heroOwned(call, m.wearer)) m.wearer = 0;
    return m;
}

// methodOf reads these columns by position, so the two must be changed together.
constexpr const char* kColumns = "SELECT id, item, practice, breach, wearer, number FROM heart_methods";

// The account is part of the condition, so another account's id finds nothing.
std::optional<Method> findMethod(Call& call, std::int64_t id) {
    ensureHeartMethodSchema(call);
    const auto rows =
        call.server.db().query(std::string(kColumns) + " WHERE account = ? AND id = ?", {call.session.account, id});
    if (rows.empty()) return std::nullopt;
    return methodOf(call, rows.front());
}

std::vector<Method> allMethods(Call& call) {
    ensureHeartMethodSchema(call);
    std::vector<Method> list;
    for (const auto& r :
         call.server.db().query(std::string(kColumns) + " WHERE account = ? ORDER BY id", {call.session.account}))
        list.push_back(methodOf(call, r));
    return list;
}

// Writes the whole method as given, so a stale copy would overwrite newer values. The several
// statements open no transaction here; callers run it inside one so that the method and its slots
// stay in step.
void saveMethod(Call& call, const Method& m) {
    auto& db = call.server.db();
    const std::int64_t account = call.session.account;
    db.exec(
        "INSERT INTO heart_methods VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (account, id) DO UPDATE SET "
        "item = excluded.item, practice = excluded.practice, breach = excluded.breach, wearer = excluded.wearer, "
        "number = excluded.number",
        {account, m.id, std::int64_t{m.item}, std::int64_t{m.practice}, std::int64_t{m.breach}, m.wearer,
         std::int64_t{m.number}});
    // The slots are deleted and written anew because an upsert could not remove any: a gem erased
    // from the map would otherwise stay in the table.
    db.exec("DELETE FROM heart_method_slots WHERE account = ? AND method = ?", {account, m.id});
    for (const auto& [kind, slots] :
         {std::pair{kHoleLevel, &m.holes}, std::pair{kGem, &m.gems}, std::pair{kRecast, &m.recast}})
        for (const auto& [pos, value] : *slots)
            db.exec("INSERT INTO heart_method_slots VALUES (?, ?, ?, ?, ?)",
                    {account, m.id, std::int64_t{kind}, std::int64_t{pos}, std::int64_t{value}});
}

// The tables are not tied by a foreign key, so the slot rows must be deleted by hand or they would
// stay behind without a method.
void deleteMethod(Call& call, std::int64_t id) {
    auto& db = call.server.db();
    db.exec("DELETE FROM heart_methods WHERE account = ? AND id = ?", {call.session.account, id});
    db.exec("DELETE FROM heart_method_slots WHERE account = ? AND method = ?", {call.session.account, id});
}

// Account 2 without methods gets max(1, 250001) = 250001, and with a highest id of 250006 it gets
// 250007. Nothing is reserved, so a new method must be saved before the next id is asked for.
std::int64_t heartMethodNextId(Call& call) {
    const std::int64_t account = call.session.account;
    const std::int64_t last =
        call.server.db().scalar("SELECT MAX(id) FROM heart_methods WHERE account = ?", {account}).value_or(0);
    // Heart methods count in a block of their own, apart from the books.
    return std::max(last + 1, account * kHeartMethodInstanceBlock + kHeartMethodInstanceBlock / 2 + 1);
}

/// The first practice (or breakthrough) row of the method's quality and growth type at a level.
template <class Row>
const Row* rowAt(const std::vector<Row>& rows, int quality, int type, int lv) {
    for (const Row& row : rows)
        if (row.quality == quality && row.type == type && row.lv == lv) return &row;
    // Null is the sign of the top: callers ask for the level after the present one and stop or
    // refuse when there is none.
    return nullptr;
}
// Turns a stored row id back into its row, from which callers take the level or star.
template <class Row>
const Row* rowById(const std::vector<Row>& rows, int id) {
    for (const Row& row : rows)
        if (row.id == id) return &row;
    return nullptr;
}

/// A new method (or fragment stack) at practice level 0 (level 1 for a method), star 0.
Method newMethod(Call& call, int item, int number = 0) {
    // The method exists only in memory until the caller saves it.
    Method m;
    m.id = heartMethodNextId(call);
    m.item = item;
    m.number = number;
    const auto& t = heartTables(call.server);
    const auto* row = heartMethodItemOf(call, item);
    // Fragments and unknown items skip this and keep the default practice and breach of a Method.
    if (row && row->type == kMethodType) {
        const int q = row->quality, type = row->usable;
        // Practice starts at the row of level 1 and breakthrough at the row of star 0. sellBack
        // relies on this start when it leaves practice level 1 out of its sum.
        if (const auto* p = rowAt(t.practice, q, type, 1)) m.practice = p->id;
        if (const auto* b = rowAt(t.breach, q, type, 0)) m.breach = b->id;
    }
    return m;
}

// Keeps one stack per item: the count is added to the first stack found, and a new stack is made
// only if there is none.
void giveFragment(Call& call, int item, int count) {
    for (Method& m : allMethods(call))
        if (m.item == item) {
            m.number += count;
            return saveMethod(call, m);
        }
    saveMethod(call, newMethod(call, item, count));
}

// An id without a row counts as level 0, so the next practice step looks for level 1.
int heartMethodLevelOf(const std::vector<data::KongfuXiuLianDataColumns>& rows, int id) {
    const auto* row = rowById(rows, id);
    return row ? row->lv : 0;
}

// Levels of holes depend on the quality of the method, not on its growth type.
const data::KongfuGemDataColumns* holeRow(const HeartTables& t, int quality, int level) {
    for (const auto& row : t.holes)
        if (row.quality == quality && row.level == level) return &row;
    return nullptr;
}

// Hole 1 needs no rule. For another hole an unlock text of "1_3" means that hole 1 must have
// reached level 3, and a hole never refined counts as 0. A text without two numbers, or a hole
// without a rule, leaves it closed.
bool holeOpen(const HeartTables& t, const Method& m, int hole) {
    if (hole == 1) return true;
    for (const auto& rule : t.rules)
        if (rule.slot_id == hole) {
            const auto parts = data::stringToNumberTable(rule.unlock, "_");
            if (parts.size() < 2 || !parts[0] || !parts[1]) return false;
            const auto it = m.holes.find(int(*parts[0]));
            return (it == m.holes.end() ? 0 : it->second) >= *parts[1];
        }
    return false;
}

// A hole without a rule has cap 0, and the refining handler then refuses it at level 0 already.
int holeCap(const HeartTables& t, int hole) {
    for (const auto& rule : t.rules)
        if (rule.slot_id == hole) return rule.max_level;
    return 0;
}

// Sends the refusal itself, so a caller that gets nothing back must only return; refusing again
// would answer twice. A returned method is known to have an item row.
std::optional<Method> ownMethod(Call& call, std::optional<std::int64_t> id) {
    auto m = findMethod(call, id.value_or(0));
    if (!m || heartMethodItemOf(call, m->item) == nullptr) call.refuse(errors::kBadRequest);
    return m && heartMethodItemOf(call, m->item) ? m : std::nullopt;
}

/// Takes the price inside a transaction, saves the method and answers with its record.
void payAndAnswer(Call& call, Method& m, const std::vector<data::DropRecord>& costs) {
    // The caller has already changed m, but that is its own copy: if the payment fails, nothing is
    // saved and the change goes with it.
    const auto changes = payFor(call, costs, [&](Database::Transaction&, bag::Changes&) { saveMethod(call, m); });
    if (!changes) return;
    call.push(infoOf(recordOf(m)));
    pushAfter(call, *changes, costs);
}

const bool composes =
    Handlers::add<c2s::REQUEST_HEART_METHOD_SYNTHESIS>([](Call& call, const c2s::REQUEST_HEART_METHOD_SYNTHESIS& req) {
        const auto& t = heartTables(call.server);
        const int item = req.itemId.value_or(0);
        const data::KongfuComDataColumns* recipe = nullptr;
        // The loop does not stop at a match, so the last row for the item is the one used.
        for (const auto& row : t.compose)
            if (row.goods_id == item) recipe = &row;
        if (!recipe) return call.refuse(errors::kBadRequest);
        std::vector<Method> fragments;
        // With pieces "8611|8612|8613" the account needs a stack of each. The stacks are all
        // looked up before anything is taken, so one that is missing costs nothing.
        for (const auto& piece : data::stringToTable(recipe->pieces_id, "|")) {
            const int id = int(data::toNumber(piece).value_or(0));
            const auto all = allMethods(call);
            const auto it = std::find_if(all.begin(), all.end(), [&](const Method& m) { return m.item == id; });
            if (it == all.end() || it->number < 1) return call.refuse(errors::kNotEnough);
            fragments.push_back(*it);
        }
        // Taking the fragments and saving the new method must hold together, or a failure would
        // use up fragments for nothing.
        Database::Transaction tx(call.server.db());
        std::vector<std::int64_t> gone;
        for (Method& f : fragments) {
            // A stack of 1 drops to 0 and is deleted, its id noted for the client; a stack of 4 is
            // saved as 3.
            if (--f.number <= 0) {
                deleteMethod(call, f.id);
                gone.push_back(f.id);
            } else {
                saveMethod(call, f);
            }
        }
        Method made = newMethod(call, item);
        saveMethod(call, made);
        tx.commit();
        // Stacks that still hold something are sent with their new count; the emptied ones are
        // reported by id in the next message.
        for (const Method& f : fragments)
            if (f.number > 0) call.push(infoOf(recordOf(f)));
        // The removal must go out before the new method. Ids follow the highest one in the table,
        // so if the stack 250006 was deleted and 250005 is now the highest, the new method is
        // 250006 again, and a later removal would name it.
        if (!gone.empty()) call.push(s2c::HEART_METHOD_CHANGE{gone});
        const auto r = recordOf(made);
        call.push(s2c::HEART_METHOD_SYNTHESIS{r.instanceId, r.itemId, r.practiceId, r.breachId, r.roleId, r.number,
                                              r.concise, r.gemInfo, r.recast});
    });

const bool heartMethodPractises =
    Handlers::add<c2s::REQUEST_HEART_METHOD_PRACTICE>([](Call& call, const c2s::REQUEST_HEART_METHOD_PRACTICE& req) {
        auto m = ownMethod(call, req.instanceId);
        if (!m) return;
        const auto& t = heartTables(call.server);
        const int q = qualityOf(call, *m), type = growthOf(call, *m);
        // A request without a count practises once, and anything outside 1 to 10 is brought to the
        // nearer end.
        const int times = std::clamp(req.times.value_or(1), 1, 10);
        int lv = heartMethodLevelOf(t.practice, m->practice);
        std::vector<data::DropRecord> costs;
        // Walks up one level at a time and gathers the price of each row reached. If ten steps are
        // asked for and three are left, three are taken and paid. From level 4 two steps pay rows
        // 5 and 6.
        for (int i = 0; i < times; ++i) {
            const auto* next = rowAt(t.practice, q, type, lv + 1);
            if (!next) break;
            for (const auto& text : {next->cost1, next->cost2})
                for (const auto& c : costsOf(text, "|")) costs.push_back(c);
            ++lv;
            m->practice = next->id;
        }
        if (costs.empty()) return call.refuse(errors::kBadRequest);  // at the top already
        // The gathered steps are paid as one price, so the account gets all of them or none.
        const auto changes = payFor(call, costs, [&](Database::Transaction&, bag::Changes&) { saveMethod(call, *m); });
        if (!changes) return;
        // Practice answers with the new row id, not with the whole record.
        call.push(s2c::HEART_METHOD_PRACTICE{m->id, m->practice});
        pushAfter(call, *changes, costs);
    });

const bool heartMethodBreaksThrough =
    Handlers::add<c2s::REQUEST_HEART_METHOD_BREACH>([](Call& call, const c2s::REQUEST_HEART_METHOD_BREACH& req) {
        auto m = ownMethod(call, req.instanceId);
        if (!m) return;
        const auto& t = heartTables(call.server);
        const auto* now = rowById(t.breach, m->breach);
        // A breach id without a row counts as star 0, so the search goes on from star 1.
        const int star = now ? now->lv : 0;
        // One star per request, paid from the row being reached: going from star 2 to star 3 takes
        // both costs of row 3.
        const auto* next = rowAt(t.breach, qualityOf(call, *m), growthOf(call, *m), star + 1);
        if (!next) return call.refuse(errors::kBadRequest);
        std::vector<data::DropRecord> costs;
        for (const auto& text : {next->cost1, next->cost2})
            for (const auto& c : costsOf(text, "|")) costs.push_back(c);
        const auto changes = payFor(call, costs, [&](Database::Transaction&, bag::Changes&) {
            // The method changes inside the callback, so m keeps its old star when the callback is
            // not run.
            m->breach = next->id;
            saveMethod(call, *m);
        });
        if (!changes) return;
        call.push(s2c::HEART_METHOD_BREACH{m->id, m->breach});
        pushAfter(call, *changes, costs);
    });

const bool refinesHole =
    Handlers::add<c2s::REQUEST_HEART_CONCISE>([](Call& call, const c2s::REQUEST_HEART_CONCISE& req) {
        auto m = ownMethod(call, req.instanceId);
        if (!m) return;
        const auto& t = heartTables(call.server);
        const int hole = req.pos.value_or(0);
        if (hole < 1 || hole > kHoles || !holeOpen(t, *m, hole)) return call.refuse(errors::kBadRequest);
        // A hole that was never refined has no entry in the map and counts as level 0.
        const int level = m->holes.contains(hole) ? m->holes[hole] : 0;
        const auto* row = holeRow(t, qualityOf(call, *m), level);
        // Three things can stop a refinement: no row for the present level, which holds the price,
        // the cap of the hole, or no row for the next level in this quality.
        if (!row || level >= holeCap(t, hole) || !holeRow(t, qualityOf(call, *m), level + 1))
            return call.refuse(errors::kBadRequest);
        // The price comes from the row of the level being left, unlike practice and breakthrough:
        // going from 2 to 3 pays the update_cost of row 2. sellBack counts the holes in the same
        // way.
        const auto costs = costsOf(row->update_cost, "|");
        const auto changes = payFor(call, costs, [&](Database::Transaction&, bag::Changes&) {
            m->holes[hole] = level + 1;
            saveMethod(call, *m);
        });
        if (!changes) return;
        call.push(s2c::HEART_METHOD_CONCISE_INFO{m->id, hole, level + 1});
        call.push(infoOf(recordOf(*m)));
        pushAfter(call, *changes, costs);
    });

const bool heartMethodSetsGem =
    Handlers::add<c2s::REQUEST_HEART_GEM_MOSAIC>([](Call& call, const c2s::REQUEST_HEART_GEM_MOSAIC& req) {
        auto m = ownMethod(call, req.instanceId);
        if (!m) return;
        const auto& t = heartTables(call.server);
        const int hole = req.pos.value_or(0), gem = req.gemId.value_or(0);
        const auto* gemRow = heartMethodItemOf(call, gem);
        // The same rule opens a hole for gems as for refining. Only items of type 2 count as gems.
        if (hole < 1 || hole > kHoles || !holeOpen(t, *m, hole) || !gemRow || gemRow->type != 2)
            return call.refuse(errors::kBadRequest);
        const int level = m->holes.contains(hole) ? m->holes[hole] : 0;
        const auto* row = holeRow(t, qualityOf(call, *m), level);
        // The level of the hole limits the gem: a row with gem_level 3 takes gems up to level 3.
        // An unrefined hole is judged by the row of level 0.
        if (!row || gemRow->level > row->gem_level) return call.refuse(errors::kBadRequest);
        // Checked before the transaction opens, so a gem the account lacks is refused with nothing
        // to undo.
        if (bag::goodsCount(call, gem) < 1) return call.refuse(errors::kNotEnough);
        bag::Changes changes;
        Database::Transaction tx(call.server.db());
        // The new gem leaves the bag, the old one returns and the method is saved in one
        // transaction, so no gem is lost or doubled. Setting the gem that is already there takes
        // one and gives one back.
        bag::takeGoods(call, gem, 1, changes);
        if (m->gems.contains(hole)) bag::addGoods(call, m->gems[hole], 1, changes);  // the old gem comes back
        m->gems[hole] = gem;
        saveMethod(call, *m);
        // Messages go out after the commit, so the client is not told of a change that failed to
        // hold.
        tx.commit();
        call.push(s2c::HEART_METHOD_GEM_INFO{m->id, hole, gem});
        call.push(infoOf(recordOf(*m)));
        bag::pushChanges(call, changes);
    });

const bool heartMethodTakesGem =
    Handlers::add<c2s::REQUEST_HEART_GEM_UN_MOSAIC>([](Call& call, const c2s::REQUEST_HEART_GEM_UN_MOSAIC& req) {
        auto m = ownMethod(call, req.instanceId);
        if (!m) return;
        const int hole = req.pos.value_or(0);
        // An empty hole has no entry in the map, so this also covers hole numbers out of range.
        if (!m->gems.contains(hole)) return call.refuse(errors::kBadRequest);
        bag::Changes changes;
        Database::Transaction tx(call.server.db());
        // The gem must be read before its entry is erased; afterwards the same access would create
        // an entry of 0.
        bag::addGoods(call, m->gems[hole], 1, changes);
        m->gems.erase(hole);
        saveMethod(call, *m);
        tx.commit();
        // Gem id 0 tells the client that the hole is empty.
        call.push(s2c::HEART_METHOD_GEM_INFO{m->id, hole, 0});
        call.push(infoOf(recordOf(*m)));
        bag::pushChanges(call, changes);
    });

const bool recasts = Handlers::add<c2s::REQUEST_HEART_RECAST>([](Call& call, const c2s::REQUEST_HEART_RECAST& req) {
    auto m = ownMethod(call, req.instanceId);
    if (!m) return;
    const auto& t = heartTables(call.server);
    const int slot = req.pos.value_or(0);
    if (slot < 1 || slot > kHeartMethodSlots) return call.refuse(errors::kBadRequest);
    const int q = qualityOf(call, *m), level = m->recast.contains(slot) ? m->recast[slot] : 0;
    // now is the row of the level held and next the row of the level wanted. Where the table
    // starts at level 1, going from 0 to 1 finds no now and pays row 1, and going from 2 to 3 pays
    // row 2.
    const data::KongfuRefineDataColumns *now = nullptr, *next = nullptr;
    for (const auto& row : t.recast)
        if (row.kongfu_quality == q && row.position == slot) {
            if (row.level == level) now = &row;
            if (row.level == level + 1) next = &row;
        }
    // No next row means the slot is at its top, or that this quality has no rows for it.
    if (!next) return call.refuse(errors::kBadRequest);
    // The first level's price is the first row's; each later one is the row reached's.
    const auto costs = costsOf((now ? now : next)->consume, ",");
    // Set before the payment because payAndAnswer saves and sends the method as it is handed over.
    m->recast[slot] = level + 1;
    payAndAnswer(call, *m, costs);
});

const bool wears =
    Handlers::add<c2s::REQUEST_EQUIP_HEART_METHOD>([](Call& call, const c2s::REQUEST_EQUIP_HEART_METHOD& req) {
        const std::int64_t hero = req.roleId.value_or(0);
        if (!heroOwned(call, hero)) return call.refuse(errors::kBadRequest);
        auto m = ownMethod(call, req.instanceId);
        if (!m) return;
        const auto* row = heartMethodItemOf(call, m->item);
        // row needs no null check, since ownMethod returned the method. Fragment stacks are
        // refused here.
        if (row->type != kMethodType) return call.refuse(errors::kBadRequest);
        Database::Transaction tx(call.server.db());
        // Keeps a hero to one method by freeing whatever else it wears. The method being put on is
        // skipped, because it is saved from m below and a second copy would be out of step.
        for (Method& worn : allMethods(call))
            if (worn.wearer == hero && worn.id != m->id) {
                worn.wearer = 0;
                saveMethod(call, worn);
            }
        // A method worn by another hero may be asked for directly; overwriting the wearer moves it
        // across.
        m->wearer = hero;
        saveMethod(call, *m);
        tx.commit();
        call.push(s2c::EQUIP_HEART_METHOD{hero, m->id});
    });

const bool heartMethodTakesOff =
    Handlers::add<c2s::REQUEST_UNEQUIP_HEART_MEHOD>([](Call& call, const c2s::REQUEST_UNEQUIP_HEART_MEHOD& req) {
        auto m = ownMethod(call, req.instanceId);
        if (!m) return;
        // A missing hero id reads as 0 and would match a free method, so wearer 0 is tested on its
        // own.
        if (m->wearer == 0 || m->wearer != req.roleId.value_or(0)) return call.refuse(errors::kBadRequest);
        Database::Transaction tx(call.server.db());
        m->wearer = 0;
        saveMethod(call, *m);
        tx.commit();
        call.push(s2c::UN_EQUIP_HEART_MEHOD{m->id});
    });

const bool heartMethodExchanges =
    Handlers::add<c2s::REQUEST_HEART_EXCHANGE>([](Call& call, const c2s::REQUEST_HEART_EXCHANGE& req) {
        auto m = ownMethod(call, req.instanceId);
        if (!m) return;
        const auto& t = heartTables(call.server);
        const auto* target = heartMethodItemOf(call, req.itemId.value_or(0));
        // own is not null, as ownMethod has already found this row.
        const auto* own = heartMethodItemOf(call, m->item);
        // Only a free method for another of the same quality; its growth goes with it.
        if (m->wearer != 0 || !target || target->type != kMethodType || target->quality != own->quality ||
            req.itemId.value_or(0) == m->item || t.exchange.empty())
            return call.refuse(errors::kBadRequest);
        // The price is taken from the first exchange row, the same for every method, which is why
        // an empty table is refused above.
        const auto costs = costsOf(t.exchange.front().cost2, "|");
        // Star and level must be read while the method still has its old row ids. The stored ids
        // belong to one quality and growth type and cannot simply be carried over.
        const int star = [&] {
            const auto* row = rowById(t.breach, m->breach);
            return row ? row->lv : 0;
        }();
        const int lv = heartMethodLevelOf(t.practice, m->practice);
        m->item = target->id;
        // Finds the same level and star in the target's growth type: a method at level 12 and star
        // 3 goes to the target's rows for level 12 and star 3. Where the target has no such row,
        // the old id stays.
        const auto* p = rowAt(t.practice, target->quality, target->usable, lv);
        const auto* b = rowAt(t.breach, target->quality, target->usable, star);
        m->practice = p ? p->id : m->practice;
        m->breach = b ? b->id : m->breach;
        // The instance id stays the same, and so do hole levels, gems and recast; item, practice
        // and breach are what changes. On a failed payment the altered copy is dropped.
        const auto changes = payFor(call, costs, [&](Database::Transaction&, bag::Changes&) { saveMethod(call, *m); });
        if (!changes) return;
        call.push(infoOf(recordOf(*m)));
        call.push(s2c::RESPONSE_HEART_EXCHANGE{m->id});
        pushAfter(call, *changes, costs);
    });

/// What selling a method gives back, reckoned as the client's confirmation lists it: the heart-method currency for
/// its practice and breakthrough, a share of what its holes and recast slots cost, and its gems.
std::vector<data::DropRecord> sellBack(Call& call, const Method& m) {
    const auto& t = heartTables(call.server);
    // The row is used without a check, so the method must have come through ownMethod.
    const auto* row = heartMethodItemOf(call, m.item);
    const int q = row->quality, type = row->usable;
    const auto& constants = tables(call.server).constants;
    // r is the share given back. It is applied to the practice and breakthrough total and to the
    // materials of holes and recast, but not to b or the gems.
    const double r = (constants.contains("KongfuMethodSellbackDiscount")
                          ? tables(call.server).constant("KongfuMethodSellbackDiscount")
                          : kSellPercent) /
                     kPercent;
    // A fixed amount by quality, on top of the share. A special method of quality 5 reads the
    // constant "KongfuMethodSellbackQuality5Special".
    const double b =
        tables(call.server)
            .constant("KongfuMethodSellbackQuality" + std::to_string(q) + (row->kind == kSpecialKind ? "Special" : ""));
    const auto* breachRow = rowById(t.breach, m.breach);
    const int star = breachRow ? breachRow->lv : 0, level = heartMethodLevelOf(t.practice, m.practice);
    double a = 0;
    int firstItem = 0;
    // Takes the number of the first record in the text and ignores further ones; a text without a
    // record counts as 0.
    const auto count = [](const std::string& text) {
        const auto c = data::parseDropRecords(text);
        return c.empty() ? 0.0 : static_cast<double>(c.front().number.value_or(0));
    };
    // Adds up the first cost of every star reached, the present one included, since a breakthrough
    // pays the row it arrives at. The item id for the refund comes from the last such row with a
    // readable cost.
    for (const auto& x : t.breach)
        if (x.quality == q && x.type == type && x.lv <= star) {
            a += count(x.cost1);
            if (const auto c = data::parseDropRecords(x.cost1); !c.empty()) firstItem = c.front().itemId.value_or(0);
        }
    // Level 1 is left out because a new method starts there without having paid for it. At level 4
    // the rows 2, 3 and 4 count.
    for (const auto& x : t.practice)
        if (x.quality == q && x.type == type && x.lv <= level && x.lv != 1) a += count(x.cost1);
    // The coins of the second material earn no heart-method currency: only the pills come back, at the rate.
    const double v = a * r + b;
    std::vector<data::DropRecord> gains;
    // Rounded down: a = 101 with r = 0.75 and b = 50 gives 125.75, so 125. A total of 0 adds no
    // record.
    if (v != 0) gains.push_back({kZhuXin, firstItem, static_cast<long long>(std::floor(v))});
    // Gathers amounts by item, so the share is taken and rounded once per item and not once per
    // level.
    std::map<int, long long> spent;
    // Counts only the first cost of a text with several, and only if it names an item.
    const auto firstCost = [&](const std::string& text, std::string_view separator) {
        const auto pieces = data::stringToTable(text, separator);
        if (pieces.empty()) return;
        const auto c = data::parseDropRecords(pieces.front());
        if (!c.empty() && c.front().itemId) spent[*c.front().itemId] += c.front().number.value_or(0);
    };
    // A hole at level 3 has paid the rows of levels 0, 1 and 2, because refining charges the row
    // of the level being left.
    for (int hole = 1; hole <= kHoles; ++hole)
        for (const auto& x : t.holes)
            if (x.quality == q && x.level < (m.holes.contains(hole) ? m.holes.at(hole) : 0))
                firstCost(x.update_cost, "|");
    // Materials are rounded up, unlike the currency above: 10 spent at 0.75 is 7.5 and gives 8.
    for (const auto& [item, total] : spent) gains.push_back({kGoods, item, (long long)std::ceil(double(total) * r)});
    // Without this the hole materials would be paid out a second time with the recast ones. An
    // item used for both appears in two records, each rounded for itself.
    spent.clear();
    for (int slot = 1; slot <= kHeartMethodSlots; ++slot)
        for (const auto& x : t.recast)
            if (x.kongfu_quality == q && x.position == slot &&
                x.level < (m.recast.contains(slot) ? m.recast.at(slot) : 0))
                firstCost(x.consume, ",");
    for (const auto& [item, total] : spent) gains.push_back({kGoods, item, (long long)std::ceil(double(total) * r)});
    // Gems come back whole, one for each filled hole.
    for (const auto& [hole, gem] : m.gems) gains.push_back({kGoods, gem, 1});
    return gains;
}

const bool sells =
    Handlers::add<c2s::REQUEST_HEART_METHOD_SELL>([](Call& call, const c2s::REQUEST_HEART_METHOD_SELL& req) {
        auto m = ownMethod(call, req.instanceId);
        if (!m) return;
        const auto* row = heartMethodItemOf(call, m->item);
        // A worn method must be taken off first, and fragment stacks cannot be sold.
        if (m->wearer != 0 || row->type != kMethodType) return call.refuse(errors::kBadRequest);
        // Reckoned from the method as read, before its rows are deleted.
        const auto gains = sellBack(call, *m);
        bag::Changes changes;
        // The gains and the deletion share a transaction, so a failure can neither pay for a
        // method that stays nor remove one unpaid.
        Database::Transaction tx(call.server.db());
        giveAll(call, tx, gains, changes);
        deleteMethod(call, m->id);
        tx.commit();
        call.push(s2c::HEART_METHOD_SELL{m->id});
        pushAfter(call, changes, gains);
    });

const bool heartMethodAtLogin = LoginPushes::add(
    [](Call& call) {
        std::vector<s2c::HeroHeartMethodRecord> list;
        // Fragment stacks are in this list too, since they are rows of the same table.
        for (const Method& m : allMethods(call)) list.push_back(recordOf(m));
        call.push(s2c::ALL_HEART_METHOD_INFO{list});
    },
    true);

}  // namespace

void ensureHeartStarter(Call& call) {
    ensureHeartMethodSchema(call);
    auto& db = call.server.db();
    const std::int64_t account = call.session.account;
    // An account that already has its row gets nothing more, even if it has since sold everything.
    if (db.scalar("SELECT COUNT(*) FROM heart_started WHERE account = ?", {account}).value_or(0)) return;
    // The mark, the methods and the goods are committed together, so a start that breaks off is
    // repeated in full.
    Database::Transaction tx(db);
    db.exec("INSERT INTO heart_started VALUES (?)", {account});
    bag::Changes ignored;  // the entry's bag message tells the client
    // Each method is saved before the next is made, because newMethod takes its id from the
    // highest one stored.
    for (const int item : kStarterMethods) saveMethod(call, newMethod(call, item));
    for (const int item : kStarterFragments) giveFragment(call, item, 1);
    for (const auto& g : kHeartMethodStarterGoods) bag::addGoods(call, g.item, g.count, ignored);
    tx.commit();
}

void ensureHeroGrowthStarter(Call& call) {
    // Each of the two keeps its own mark and transaction, so one can be done while the other is
    // still open. Calling this again is harmless.
    ensureHeartStarter(call);
    ensureDestinyStarter(call);
}

std::vector<s2c::HeroHeartMethodRecord> wornMethods(Call& call, std::int64_t heroGmId) {
    std::vector<s2c::HeroHeartMethodRecord> list;
    for (const Method& m : allMethods(call))
        if (m.wearer == heroGmId) list.push_back(recordOf(m));
    return list;
}

std::vector<s2c::HeroHeartMethodRecord> freeWornMethods(Call& call, std::int64_t heroGmId) {
    std::vector<s2c::HeroHeartMethodRecord> list;
    // Free methods have wearer 0, so without this check an id of 0 would match each of them.
    if (heroGmId == 0) return list;
    for (Method& m : allMethods(call))
        if (m.wearer == heroGmId) {
            // The wearer is cleared before the record is made, so the returned records show the
            // methods as free. Sending them is left to the caller.
            m.wearer = 0;
            saveMethod(call, m);
            list.push_back(recordOf(m));
        }
    return list;
}

// The maps hold only the places in use, while the client gets all five holes, gems and recast
// slots in order, with 0 for those without an entry.
s2c::HeroHeartMethodRecord recordOf(const Method& m) {
    std::vector<s2c::HeartPosLevel> holes, recast;
    std::vector<s2c::HeartGemRecord> gems;
    for (int hole = 1; hole <= kHoles; ++hole) {
        holes.push_back({hole, m.holes.contains(hole) ? m.holes.at(hole) : 0});
        gems.push_back({hole, m.gems.contains(hole) ? m.gems.at(hole) : 0});
    }
    for (int slot = 1; slot <= kHeartMethodSlots; ++slot)
        recast.push_back({slot, m.recast.contains(slot) ? m.recast.at(slot) : 0});
    return {m.id, m.item, m.practice, m.breach, m.wearer, m.number, holes, gems, recast};
}

// Carries the same fields over by position into the message for a single method, so the order here
// must match that of the message.
s2c::HEART_METHOD_INFO infoOf(const s2c::HeroHeartMethodRecord& r) {
    return {r.instanceId, r.itemId, r.practiceId, r.breachId, r.roleId, r.number, r.concise, r.gemInfo, r.recast};
}

}  // namespace nf::server::growth
