// Destiny stones on the stand-in: a new character's first stones, slotting a stone into a hero of quality 4 or more
// (the slot's row decides the shape it takes), taking one or all out, and feeding free stones to a stone. Every
// change is answered with the whole stone list, which re-slots the heroes on the client.
#include <algorithm>

#include "common/ContentRows.h"
#include "growth/HeartMethods.h"
#include "growth/SkyBookStore.h"
#include "heroes/Heroes.h"
#include "messages/growth.h"
#include "tables/DesTinyExpDataColumns.h"

namespace nf::server::growth {

namespace {

// Each account numbers its stones within its own block of ids, starting three quarters of the way
// in: account 2 begins after 275000.
constexpr std::int64_t kDestinyInstanceBlock = 100000;
// Nine slots in threes: slots 1 to 3 take shape 27, 4 to 6 take 28 and 7 to 9 take 29.
constexpr int kDestinySlots = 9, kSlotsPerShape = 3, kFirstShape = 27;
constexpr int kDestinyQuality = 4;
/// Coins a fed stone costs.
constexpr long long kFeedPrice = 100;
// An item may appear twice, because each entry becomes a stone with an id of its own.
constexpr int kStarterStones[] = {8801, 8802, 8811, 8812, 8821, 8822, 8801, 8811};

// A row in destiny_started records that the account received its first stones, so having used them
// all up does not bring new ones.
const char* const kDestinySchema[] = {
    "CREATE TABLE IF NOT EXISTS destiny_stones (account INTEGER NOT NULL, id INTEGER NOT NULL, item INTEGER NOT "
    "NULL, quality INTEGER NOT NULL, exp INTEGER NOT NULL, wearer INTEGER NOT NULL, pos INTEGER NOT NULL, "
    "PRIMARY KEY (account, id))",
    "CREATE TABLE IF NOT EXISTS destiny_started (account INTEGER PRIMARY KEY)",
};

// A free stone has wearer 0 and pos 0; the two are set and cleared together.
struct Stone {
    std::int64_t id = 0;
    int item = 0, quality = 0;
    std::int64_t exp = 0, wearer = 0;
    int pos = 0;
};

const std::vector<data::DesTinyExpDataColumns>& expRows(const Server& server) {
    return server.rows().rows<data::DesTinyExpDataColumns>();
}

// A quality outside 2 to 6 has threshold 0. No experience of 0 or more lies below that, so
// destinyLevelOf runs through to the last row's level.
int threshold(const data::DesTinyExpDataColumns& row, int quality) {
    switch (quality) {
        case 2:
            return row.quality2;
        case 3:
            return row.quality3;
        case 4:
            return row.quality4;
        case 5:
            return row.quality5;
        case 6:
            return row.quality6;
        default:
            return 0;
    }
}

/// The level of a total experience: one below the first threshold above it.
int destinyLevelOf(const Server& server, std::int64_t exp, int quality) {
    // Relies on rows in rising order. With thresholds 0, 100 and 300 for levels 1 to 3, an
    // experience of 150 stops at the third row and gives 2, and exactly 100 gives 2 as well.
    // Experience past the last threshold gives the last level, and an empty table gives 0.
    int level = 0;
    for (const auto& row : expRows(server)) {
        if (threshold(row, quality) > exp) return row.level - 1;
        level = row.level;
    }
    return level;
}

// Reads the account's stones in id order. The correction for a lost carrier is made on the copy;
// the row itself changes when that stone is next saved.
std::vector<Stone> allStones(Call& call) {
    for (const char* statement : kDestinySchema) call.server.db().exec(statement);
    std::vector<Stone> list;
    for (const auto& r : call.server.db().query(
             "SELECT id, item, quality, exp, wearer, pos FROM destiny_stones WHERE account = ? ORDER BY id",
             {call.session.account})) {
        Stone s{asInt(r[0]), int(asInt(r[1])), int(asInt(r[2])), asInt(r[3]), asInt(r[4]), int(asInt(r[5]))};
        // A carrier the account no longer has leaves the stone free.
        if (s.wearer != 0 && !heroOwned(call, s.wearer)) s.wearer = 0, s.pos = 0;
        list.push_back(s);
    }
    return list;
}

// Goes through allStones instead of querying the one row, so the stone gets the same correction
// for a lost carrier.
std::optional<Stone> findStone(Call& call, std::int64_t id) {
    for (const Stone& s : allStones(call))
        if (s.id == id) return s;
    return std::nullopt;
}

// For a stone that exists only experience, wearer and slot are updated; item and quality keep what
// the first insert gave them.
void saveStone(Call& call, const Stone& s) {
    call.server.db().exec(
        "INSERT INTO destiny_stones VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (account, id) DO UPDATE SET "
        "exp = excluded.exp, wearer = excluded.wearer, pos = excluded.pos",
        {call.session.account, s.id, std::int64_t{s.item}, std::int64_t{s.quality}, s.exp, s.wearer,
         std::int64_t{s.pos}});
}

// The level is not stored but worked out from the experience each time a record is made.
s2c::HeroDestinyRecord recordOf(const Server& server, const Stone& s) {
    return {
        s.id, s.item, s.wearer, static_cast<int>(s.exp), s.quality, s.pos, destinyLevelOf(server, s.exp, s.quality)};
}

// Slot 4 gives 27 + 3 / 3 = 28 and slot 9 gives 27 + 8 / 3 = 29. The slot must be checked to lie
// in 1 to 9 first.
int shapeOfSlot(int slot) { return kFirstShape + (slot - 1) / kSlotsPerShape; }

const data::ItemDataColumns* destinyItemOf(Call& call, int item) {
    const auto& items = tables(call.server).items;
    const auto it = items.find(item);
    return it == items.end() ? nullptr : &it->second;
}

// Reads the list afresh, so handlers call it after their commit to send the stored state.
void pushAll(Call& call) {
    std::vector<s2c::HeroDestinyRecord> list;
    for (const Stone& s : allStones(call)) list.push_back(recordOf(call.server, s));
    call.push(s2c::DESTINY_ALL_DATA_INFO{list});
}

// Searches among the account's own heroes, so this covers ownership as well as quality.
bool canCarry(Call& call, std::int64_t gmid) {
    const auto hero = heroes::findHero(call.server.db(), call.session.account, gmid);
    return hero && hero->quality >= kDestinyQuality;
}

const bool slots = Handlers::add<c2s::EQUIP_DESTINY>([](Call& call, const c2s::EQUIP_DESTINY& req) {
    const std::int64_t hero = req.roleId.value_or(0);
    const int pos = req.pos.value_or(0);
    auto stone = findStone(call, req.instanceId.value_or(0));
    // A stone in use, even on the same hero, must be taken out before it can go into another slot.
    if (!canCarry(call, hero) || !stone || pos < 1 || pos > kDestinySlots || stone->wearer != 0)
        return call.refuse(errors::kBadRequest);
    const auto* item = destinyItemOf(call, stone->item);
    if (!item || item->type != shapeOfSlot(pos)) return call.refuse(errors::kBadRequest);
    // Emptying the slot and filling it share a transaction, so a failure cannot leave the slot
    // with two stones or lose the old one.
    Database::Transaction tx(call.server.db());
    for (Stone& other : allStones(call))
        if (other.wearer == hero && other.pos == pos) {
            other.wearer = 0, other.pos = 0;  // the slot's stone goes back to the free ones
            saveStone(call, other);
        }
    stone->wearer = hero, stone->pos = pos;
    saveStone(call, *stone);
    tx.commit();
    call.push(s2c::REPONSE_EQUIP_DESTINY{hero, pos, stone->id});
    pushAll(call);
});

const bool unslots = Handlers::add<c2s::UP_EQUIP_DESTINY>([](Call& call, const c2s::UP_EQUIP_DESTINY& req) {
    const std::int64_t hero = req.roleId.value_or(0);
    auto stone = findStone(call, req.instanceId.value_or(0));
    // Hero and slot must both match the stone. The test for wearer 0 is needed on its own, because
    // a missing hero id also reads as 0 and would match a free stone.
    if (!stone || stone->wearer == 0 || stone->wearer != hero || stone->pos != req.pos.value_or(0))
        return call.refuse(errors::kBadRequest);
    Database::Transaction tx(call.server.db());
    // The slot is remembered before it is cleared, since the answer names it together with stone
    // id 0 for empty.
    const int pos = stone->pos;
    stone->wearer = 0, stone->pos = 0;
    saveStone(call, *stone);
    tx.commit();
    call.push(s2c::REPONSE_EQUIP_DESTINY{hero, pos, 0});
    pushAll(call);
});

const bool unloads = Handlers::add<c2s::EX_LOAD_DESTINY>([](Call& call, const c2s::EX_LOAD_DESTINY& req) {
    const auto roles = req.roles.value_or(std::vector<std::int64_t>{});
    if (roles.empty()) return call.refuse(errors::kBadRequest);
    // All heroes are checked before the first write, so one foreign id refuses the whole request.
    for (const std::int64_t hero : roles)
        if (!heroOwned(call, hero)) return call.refuse(errors::kBadRequest);
    Database::Transaction tx(call.server.db());
    // The loop runs over the stones, so a hero named twice in the request makes no difference.
    for (Stone& s : allStones(call))
        if (s.wearer != 0 && std::find(roles.begin(), roles.end(), s.wearer) != roles.end()) {
            s.wearer = 0, s.pos = 0;
            saveStone(call, s);
        }
    tx.commit();
    pushAll(call);
});

/// Feeds the materials (free stones, not the target) to the target, for coins.
void feed(Call& call, Stone target, const std::vector<Stone>& materials) {
    // target is a copy, so when the payment fails its added experience is simply dropped.
    if (materials.empty()) return call.refuse(errors::kBadRequest);
    // Three materials cost 300 coins, whatever their quality or experience.
    const std::vector<data::DropRecord> costs{{kCoin, 0, kFeedPrice * static_cast<long long>(materials.size())}};
    // The materials are deleted and the target saved in the callback of the payment, so coins,
    // stones and experience change together.
    const auto changes = payFor(call, costs, [&](Database::Transaction&, bag::Changes&) {
        for (const Stone& m : materials) {
            const auto* item = destinyItemOf(call, m.item);
            // A material passes on its whole experience plus the price of its item: 120 experience
            // and a price of 50 add 170. An item missing from the table adds only the stone's
            // experience.
            target.exp += m.exp + (item ? item->price : 0);
            call.server.db().exec("DELETE FROM destiny_stones WHERE account = ? AND id = ?",
                                  {call.session.account, m.id});
        }
        saveStone(call, target);
    });
    if (!changes) return;
    call.push(s2c::REPONSE_BREACH_DESTINY{target.id});
    pushAll(call);
    pushAfter(call, *changes, costs);
}

const bool feedsOne = Handlers::add<c2s::BREACH_DESTINY>([](Call& call, const c2s::BREACH_DESTINY& req) {
    const auto target = findStone(call, req.instanceId.value_or(0));
    if (!target) return call.refuse(errors::kBadRequest);
    std::vector<Stone> materials;
    for (const std::int64_t id : req.materials.value_or(std::vector<std::int64_t>{})) {
        const auto m = findStone(call, id);
        // Without this test an id sent twice would add its experience twice for a stone that can
        // be deleted once.
        const bool twice = std::any_of(materials.begin(), materials.end(), [&](const Stone& s) { return s.id == id; });
        // One unfit material refuses the whole request instead of being skipped.
        if (!m || m->id == target->id || m->wearer != 0 || twice) return call.refuse(errors::kBadRequest);
        materials.push_back(*m);
    }
    feed(call, *target, materials);
});

const bool feedsAll = Handlers::add<c2s::BREACH_ALL_DESTINY>([](Call& call, const c2s::BREACH_ALL_DESTINY& req) {
    const auto target = findStone(call, req.instanceId.value_or(0));
    if (!target) return call.refuse(errors::kBadRequest);
    std::vector<Stone> materials;
    // Takes free stones of a strictly lower quality, so those of the target's own quality stay.
    // Feeding by hand has no such limit. If none qualify, feed refuses the empty list.
    for (const Stone& s : allStones(call))
        if (s.id != target->id && s.wearer == 0 && s.quality < target->quality) materials.push_back(s);
    feed(call, *target, materials);
});

const bool destinyAtLogin = LoginPushes::add([](Call& call) { pushAll(call); }, true);

}  // namespace

void ensureDestinyStarter(Call& call) {
    for (const char* statement : kDestinySchema) call.server.db().exec(statement);
    auto& db = call.server.db();
    const std::int64_t account = call.session.account;
    // Makes repeated calls harmless: once the account has its row, nothing further happens.
    if (db.scalar("SELECT COUNT(*) FROM destiny_started WHERE account = ?", {account}).value_or(0)) return;
    // The mark and the stones are committed together, so an interrupted start is done again in
    // full.
    Database::Transaction tx(db);
    db.exec("INSERT INTO destiny_started VALUES (?)", {account});
    // Account 2 gets 200000 + 75000 = 275000 here; the id is raised before each use, so the stones
    // run from 275001 to 275008.
    std::int64_t next = account * kDestinyInstanceBlock + kDestinyInstanceBlock * 3 / 4;
    for (const int item : kStarterStones) {
        const auto* row = destinyItemOf(call, item);
        saveStone(call, {++next, item, row ? row->quality : 0, 0, 0, 0});
    }
    tx.commit();
}

// Tells the caller whether a stone was freed. Nothing is pushed, so the caller has to send the
// list, for which pushStoneList is there.
bool freeCarriedStones(Call& call, std::int64_t heroGmId) {
    bool any = false;
    for (Stone& s : allStones(call))
        if (s.wearer == heroGmId) {
            s.wearer = 0, s.pos = 0;
            saveStone(call, s);
            any = true;
        }
    return any;
}

void pushStoneList(Call& call) { pushAll(call); }

void addDestinyStone(Call& call, int item, std::int64_t exp) {
    for (const char* statement : kDestinySchema) call.server.db().exec(statement);
    const std::int64_t account = call.session.account;
    // Account 2 without stones gets 275001; if its highest id is 275008, the new stone gets
    // 275009.
    const std::int64_t first = account * kDestinyInstanceBlock + kDestinyInstanceBlock * 3 / 4;
    const std::int64_t last =
        call.server.db().scalar("SELECT MAX(id) FROM destiny_stones WHERE account = ?", {account}).value_or(first);
    const auto* row = destinyItemOf(call, item);
    // The max keeps the id above the start of the account's range even if a stored id is lower.
    // The stone is saved free, and nothing is sent to the client.
    saveStone(call, {std::max(last, first) + 1, item, row ? row->quality : 0, exp, 0, 0});
}

// Reads through allStones, so each record carries its level as worked out from the current tables.
std::vector<s2c::HeroDestinyRecord> carriedStones(Call& call, std::int64_t heroGmId) {
    std::vector<s2c::HeroDestinyRecord> list;
    for (const Stone& s : allStones(call))
        if (s.wearer == heroGmId && s.pos > 0) list.push_back(recordOf(call.server, s));
    return list;
}

}  // namespace nf::server::growth
