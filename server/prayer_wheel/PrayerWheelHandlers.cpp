// The prayer wheel on the stand-in: activity type 39 over the events' fortnight, with a top pool of eight rewards and
// a fine pool of twelve. The player's wheel holds three top and five fine rewards; a prayer takes one prayer item
// (30300) and wins the reward of a slot drawn from the account and its count of prayers. Every prayer is a record
// that the player and everyone else see, the cast's first.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Server.h"
#include "bag/Bag.h"
#include "events/Activities.h"
#include "game/data/TimeUtil.h"
#include "login/Players.h"
#include "messages/prayer_wheel.h"
#include "world/Cast.h"

namespace nf::server {
namespace {

// Lets a player fill eight slots from a fixed reward pool and then spend items to win what the
// slots hold. Constants initialised at program start register the activity and the four request
// handlers. Selecting replaces the account's rows in prayer_slots, praying reads them back and
// raises the count in prayer_counts, and the history lists prayer_records. Praying needs a full
// wheel, so a selection has to come first. The seeding in prepare must run before a player's own
// record is written, because it does nothing once any record exists.
constexpr int kPrayerWheelType = 39, kPrayerWheelRecord = 3901;
constexpr int kPrayerItem = 30300;
// Slots 1 to 3 take kind kTop and slots 4 to 8 take kind kFine.
constexpr int kTop = 1, kFine = 2, kPrayerWheelSlots = 8, kTopSlots = 3;
constexpr int kPrayerWheelClosed = 3050, kNotFull = 3051, kTooFew = 3052;
constexpr int kMostPrayers = 10, kPrayerWheelMostRecords = 20;

// The id is what a wheel stores; goods and num are what a win puts in the bag.
struct PoolReward {
    int id, kind, goods, num;
};
// Stored wheels refer to these ids, and the draw expects to find them, so an id must stay here
// while a wheel may hold it. The seeding picks by position, so reordering changes the first
// records.
const std::vector<PoolReward> kPrayerWheelPool = {
    {101, kTop, 5007, 1},  {102, kTop, 5006, 1},   {103, kTop, 5005, 2},   {104, kTop, 30010, 10},
    {105, kTop, 5005, 1},  {106, kTop, 5006, 2},   {107, kTop, 1003, 20},  {108, kTop, 1001, 30},
    {201, kFine, 1001, 3}, {202, kFine, 1001, 5},  {203, kFine, 30010, 1}, {204, kFine, 30010, 2},
    {205, kFine, 1003, 2}, {206, kFine, 1003, 4},  {207, kFine, 1001, 8},  {208, kFine, 30010, 3},
    {209, kFine, 1003, 6}, {210, kFine, 1001, 10}, {211, kFine, 30010, 4}, {212, kFine, 1003, 8},
};

// Null for an unknown id: select refuses such a request, and the config answer leaves the slot
// out.
const PoolReward* prayerWheelRewardOf(int id) {
    for (const auto& r : kPrayerWheelPool)
        if (r.id == id) return &r;
    return nullptr;
}

// The rising seq orders the history, so records with equal times still have a definite order.
void ensurePrayerWheelSchema(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS prayer_slots (account INTEGER NOT NULL, slot INTEGER NOT NULL, reward "
        "INTEGER NOT NULL, PRIMARY KEY (account, slot))");
    db.exec("CREATE TABLE IF NOT EXISTS prayer_counts (account INTEGER PRIMARY KEY, prayers INTEGER NOT NULL)");
    db.exec(
        "CREATE TABLE IF NOT EXISTS prayer_records (seq INTEGER PRIMARY KEY AUTOINCREMENT, player INTEGER NOT "
        "NULL, name TEXT NOT NULL, at INTEGER NOT NULL, rewards TEXT NOT NULL)");
}

// Only filled slots appear, so the map's size tells whether the wheel is complete.
std::map<int, int> slotsOf(Call& call) {
    std::map<int, int> out;
    for (const auto& r :
         call.server.db().query("SELECT slot, reward FROM prayer_slots WHERE account = ?", {call.session.account}))
        out[int(asInt(r[0]))] = int(asInt(r[1]));
    return out;
}

/// The wheel's tables, and the cast's first prayers before anyone else's.
void prepare(Call& call) {
    auto& db = call.server.db();
    ensurePrayerWheelSchema(db);
    // Any record, the cast's or a player's, means the seeding is over.
    if (db.scalar("SELECT COUNT(*) FROM prayer_records").value_or(0) > 0) return;
    const auto span = activities::span(call.server);
    int n = 0;
    for (const auto& p : world::cast(call.server).players()) {
        if (n >= 5) break;
        // Steps through the pool by three: n from 0 to 4 picks positions 0, 3, 6, 9 and 12, which
        // are the rewards 101, 104, 107, 202 and 205.
        const PoolReward& r = kPrayerWheelPool[std::size_t(n * 3 % kPrayerWheelPool.size())];
        // Times lie half an hour apart from the start of the activity: the third record (n = 2) is
        // 3600 seconds in, stored in milliseconds.
        db.exec("INSERT INTO prayer_records (player, name, at, rewards) VALUES (?, ?, ?, ?)",
                {p.playerId, p.name, (span.begin + std::int64_t(n) * 1800) * data::kMsPerSecond,
                 fmt::format("1_{}_{}", r.goods, r.num)});
        ++n;
    }
}

// The constant exists for its initialiser, which registers the activity before any request
// arrives.
const bool prayerWheelRecord = activities::addKind(
    {kPrayerWheelRecord,
     [](Server& server) {
         return activities::spanRecord(server, kPrayerWheelRecord, kPrayerWheelType, "琅嬛福地",
                                       "活动期间自选三件极品、五件精品放入祈福轮，每次祈福消耗一枚祈福符，"
                                       "随机获得轮上一件奖励。",
                                       "");
     },
     nullptr, nullptr});

const bool prayerWheelConfig =
    Handlers::add<c2s::LANG_BLESSED_CONFIG_REQUEST>([](Call& call, const c2s::LANG_BLESSED_CONFIG_REQUEST&) {
        prepare(call);
        s2c::LANG_BLESSED_CONFIG_RESPONSE reply;
        reply.items.emplace();
        for (const auto& r : kPrayerWheelPool) reply.items->push_back({r.id, r.kind, r.goods, r.num});
        // Set even when nothing is chosen, so the client gets an empty list and not an absent one.
        reply.selected.emplace();
        for (const auto& [slot, id] : slotsOf(call))
            if (const auto* r = prayerWheelRewardOf(id))
                reply.selected->push_back({r->id, std::to_string(slot), r->kind, r->goods});
        call.push(reply);
    });

const bool select =
    Handlers::add<c2s::LANG_BLESSED_SELET_REQUEST>([](Call& call, const c2s::LANG_BLESSED_SELET_REQUEST& req) {
        auto& db = call.server.db();
        ensurePrayerWheelSchema(db);
        // The list replaces the whole wheel, so a missing or empty one clears it. A partial wheel
        // is accepted here and refused only when praying.
        const auto list = req.list.value_or(std::vector<c2s::LangSlot>{});
        std::vector<int> seen;
        for (const auto& s : list) {
            // Absent fields become 0, which is neither a slot nor a reward id, so the check below
            // refuses them.
            const int slot = s.index.value_or(0), id = s.id.value_or(0);
            const auto* r = prayerWheelRewardOf(id);
            // Top rewards in slots 1 to 3, fine ones in 4 to 8, each reward once.
            if (!r || slot < 1 || slot > kPrayerWheelSlots || (slot <= kTopSlots) != (r->kind == kTop) ||
                std::ranges::count(seen, id) > 0)
                return call.refuse(errors::kBadRequest);
            seen.push_back(id);
        }
        // The old wheel goes and the new one comes in one commit, so a reader never meets a
        // half-filled wheel.
        Database::Transaction tx(db);
        db.exec("DELETE FROM prayer_slots WHERE account = ?", {call.session.account});
        for (const auto& s : list)
            db.exec("INSERT INTO prayer_slots (account, slot, reward) VALUES (?, ?, ?)",
                    {call.session.account, s.index.value_or(0), s.id.value_or(0)});
        tx.commit();
        call.push(s2c::LANG_BLESSE_SELECT_RESPONSE{});
    });

const bool prayerWheelPray = Handlers::add<c2s::LANG_BLESSED_PRAY_REQUEST>([](Call& call,
                                                                              const c2s::LANG_BLESSED_PRAY_REQUEST&
                                                                                  req) {
    if (!activities::running(call.server, kPrayerWheelType)) return call.refuse(kPrayerWheelClosed);
    const int count = req.count.value_or(0);
    if (count < 1 || count > kMostPrayers) return call.refuse(errors::kBadRequest);
    auto& db = call.server.db();
    prepare(call);
    const auto slots = slotsOf(call);
    // Select stores only slots 1 to 8 and the table's key forbids doubles, so eight rows mean that
    // every slot is filled.
    if (int(slots.size()) < kPrayerWheelSlots) return call.refuse(kNotFull);
    bag::ensureBag(call);
    Database::Transaction tx(db);
    bag::Changes changes;
    // Refusing here leaves the transaction uncommitted, so neither items nor count change.
    if (!bag::takeGoods(call, kPrayerItem, count, changes)) return call.refuse(kTooFew);
    int prayers =
        int(db.scalar("SELECT prayers FROM prayer_counts WHERE account = ?", {call.session.account}).value_or(0));
    std::vector<s2c::LangPrayed> result;
    std::string rewards;
    for (int i = 0; i < count; ++i) {
        ++prayers;
        // No random source: the slot follows from the account and its running count. Modulo 8 the
        // factors are 1 and 7, so successive prayers step back one slot. Account 1 gets slot 1 on
        // its first prayer, then 8, then 7.
        const std::uint64_t mix = std::uint64_t(call.session.account) * 2654435761u + std::uint64_t(prayers) * 40503u;
        const int slot = int(mix % kPrayerWheelSlots) + 1;
        // at() finds the slot because the wheel is full, and select stored only ids the pool
        // knows.
        const PoolReward& r = *prayerWheelRewardOf(slots.at(slot));
        result.push_back({slot, r.kind, r.id});
        bag::addGoods(call, r.goods, r.num, changes);
        // Two wins read like "1_5007_1|1_1001_3", the same form the seeded records have.
        rewards += fmt::format("{}1_{}_{}", rewards.empty() ? "" : "|", r.goods, r.num);
    }
    db.exec("INSERT OR REPLACE INTO prayer_counts (account, prayers) VALUES (?, ?)", {call.session.account, prayers});
    const auto me = players::find(db, call.session.account);
    // One request makes one record, however many prayers it holds. The name is copied in, so the
    // history needs no look-up of players.
    db.exec("INSERT INTO prayer_records (player, name, at, rewards) VALUES (?, ?, ?, ?)",
            {call.session.account, me ? me->name : std::string(),
             std::int64_t(std::floor(call.server.now())) * data::kMsPerSecond, rewards});
    tx.commit();
    // Sent only after the commit, so the client hears of nothing that was not stored.
    call.push(s2c::LANG_BLESSED_PRAY_RESPONSE{result});
    bag::pushChanges(call, changes);
});

const bool prayerWheelHistory =
    Handlers::add<c2s::LANG_BLESSED_HISTORY_REQUEST>([](Call& call, const c2s::LANG_BLESSED_HISTORY_REQUEST& req) {
        // Type 1 lists the player's own records, type 2 everyone's.
        const int type = req.type.value_or(0);
        if (type != 1 && type != 2) return call.refuse(errors::kBadRequest);
        prepare(call);
        // Descending seq with a limit gives the newest twenty. The bound account exists only for
        // type 1, matching the one placeholder in the text.
        const auto rows = call.server.db().query(
            std::string("SELECT name, at, rewards FROM prayer_records ") + (type == 1 ? "WHERE player = ? " : "") +
                "ORDER BY seq DESC LIMIT " + std::to_string(kPrayerWheelMostRecords),
            type == 1 ? std::vector<SqlValue>{call.session.account} : std::vector<SqlValue>{});
        std::vector<s2c::LangRecord> records;
        for (const auto& r : rows) records.push_back({asInt(r[1]), asText(r[0]), asText(r[2])});
        call.push(s2c::LANG_BLESSED_HISTORY_RESPONSE{records});
    });

}  // namespace
}  // namespace nf::server
