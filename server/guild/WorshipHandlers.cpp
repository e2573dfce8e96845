// The worship hall and befriending on the stand-in: the guild's worships of the day (count, progress, the last
// top-grade worshipper), each member's worship, opened boxes and befriends of the day, the worship records, and the
// befriend coins a member receives. Every day counter turns at 00:00 UTC+8.
#include <algorithm>
#include <cmath>

#include "Server.h"
#include "bag/Bag.h"
#include "common/ContentRows.h"
#include "common/ServerDay.h"
#include "guild/Guilds.h"
#include "guild_boss/GuildBoss.h"
#include "login/Players.h"
#include "messages/guild.h"
#include "tables/DropDataColumns.h"
#include "tables/FactionLevelUpDataColumns.h"
#include "tables/GuildWorshipConfigColumns.h"
#include "tables/VipDataColumns.h"
#include "tables/WorshipPlanConfigColumns.h"
#include "tasks/DailyDeeds.h"
#include "world/Pushes.h"
#include "world/SharedState.h"

namespace nf::server::guild {
namespace {

// Refusal codes for a rule of the day that is not met. Requests that name no valid grade, offer,
// plan or box are refused with errors::kBadRequest instead.
inline constexpr int kWorshipped = 4421, kWorshipFull = 4422, kBoxLocked = 4423, kBoxOpened = 4424,
                     kBefriendUsed = 4425, kBefriended = 4426, kOfferClosed = 4427, kNothingToDraw = 4435;
// kGrades is both the upper bound of a requested grade and the top grade whose worshipper's name
// is kept. kOffers sizes the three offer arrays below.
constexpr int kGrades = 3, kOffers = 3;
// Benefit codes that vipStep looks up in the VIP table: the step under kOfferCode is the highest
// offer open to the player, the one under kBefriendCode is the number of befriends a day.
constexpr int kOfferCode = 7000, kBefriendCode = 7001;
/// What each befriend offer costs (coins, then sycee twice) and the coins it gives the befriended member.
constexpr int kOfferKind[kOffers] = {players::kCoin, players::kSycee, players::kSycee};
// The offer arrays share one index, the requested offer minus one: offer 2 costs 30 sycee and
// brings the other member 10 coins.
constexpr int kOfferPrice[kOffers] = {20000, 30, 150};
constexpr int kOfferCoins[kOffers] = {5, 10, 20};
constexpr std::size_t kWorshipRecordsShown = 50;

// The first two tables hold a single row per guild or player, stamped with its day and
// overwritten; only the records table grows.
const char* const kWorshipSchema[] = {
    "CREATE TABLE IF NOT EXISTS guild_worship (guild INTEGER PRIMARY KEY, day INTEGER NOT NULL, count INTEGER NOT "
    "NULL, progress INTEGER NOT NULL, last_name TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS guild_worship_personal (player INTEGER PRIMARY KEY, day INTEGER NOT NULL, grade "
    "INTEGER NOT NULL DEFAULT 0, boxes TEXT NOT NULL DEFAULT '', befriended TEXT NOT NULL DEFAULT '')",
    "CREATE TABLE IF NOT EXISTS guild_worship_records (id INTEGER PRIMARY KEY AUTOINCREMENT, guild INTEGER NOT NULL, "
    "at_ms INTEGER NOT NULL, position INTEGER NOT NULL, grade INTEGER NOT NULL, name TEXT NOT NULL, consume INTEGER "
    "NOT NULL, consume_type INTEGER NOT NULL, loyalty INTEGER NOT NULL, boom INTEGER NOT NULL, exp INTEGER NOT NULL, "
    "contribution INTEGER NOT NULL)",
};

// Runs before the worship tables are touched, from memberOf and from the two functions at the end.
// IF NOT EXISTS makes a repeated call change nothing.
void ensureWorship(Database& db) {
    ensure(db);
    for (const char* statement : kWorshipSchema) db.exec(statement);
}

std::int64_t today(Server& server) { return serverDay(server.now()); }

/// The guild's worships of today.
struct GuildDay {
    // The default values stand for a day without worships.
    int count = 0, progress = 0;
    std::string lastName;
};
GuildDay guildDay(Server& server, std::int64_t guildId) {
    const auto rows =
        server.db().query("SELECT day, count, progress, last_name FROM guild_worship WHERE guild = ?", {guildId});
    // A row stamped with another day reads as an empty day, name included. This is what turns the
    // counters at midnight: no job resets them, and the next save overwrites the old row.
    if (rows.empty() || asInt(rows[0][0]) != today(server)) return {};
    return {int(asInt(rows[0][1])), int(asInt(rows[0][2])), asText(rows[0][3])};
}
// Replaces the whole row and stamps it with today, so the caller must start from what guildDay
// returned and change only its own fields.
void saveGuildDay(Server& server, std::int64_t guildId, const GuildDay& d) {
    server.db().exec(
        "INSERT INTO guild_worship (guild, day, count, progress, last_name) VALUES (?, ?, ?, ?, ?) ON CONFLICT(guild) "
        "DO UPDATE SET day = excluded.day, count = excluded.count, progress = excluded.progress, "
        "last_name = excluded.last_name",
        {guildId, today(server), std::int64_t{d.count}, std::int64_t{d.progress}, d.lastName});
}

// Reads a comma-separated list, skipping empty pieces: "10,,20" gives 10 and 20. A missing last
// comma is handled by capping the npos of find at the text's length. A piece that does not start
// with a number makes std::stoll throw.
std::vector<std::int64_t> numbers(const std::string& text) {
    std::vector<std::int64_t> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(',', at), text.size());
        if (end > at) out.push_back(std::stoll(text.substr(at, end - at)));
        at = end + 1;
    }
    return out;
}
// The inverse of numbers: an empty list becomes an empty text, which numbers reads back as an
// empty list.
std::string joined(const std::vector<std::int64_t>& values) {
    std::string out;
    for (std::int64_t v : values) out += (out.empty() ? "" : ",") + std::to_string(v);
    return out;
}

/// A member's worship, opened boxes and befriends of today.
struct PersonalDay {
    // Grade 0 means not worshipped yet today.
    int grade = 0;
    // Boxes are remembered by their progress threshold, not by their position in the plan;
    // befriended holds player ids.
    std::vector<std::int64_t> boxes, befriended;
};
PersonalDay personalDay(Server& server, std::int64_t playerId) {
    const auto rows = server.db().query(
        "SELECT day, grade, boxes, befriended FROM guild_worship_personal WHERE player = ?", {playerId});
    // As with the guild's row, an older day counts as nothing done, which gives back the worship,
    // the boxes and the befriends together.
    if (rows.empty() || asInt(rows[0][0]) != today(server)) return {};
    return {int(asInt(rows[0][1])), numbers(asText(rows[0][2])), numbers(asText(rows[0][3]))};
}
// Writes all three fields at once. Worship, box and befriend handlers each change one of them, so
// each must load personalDay first or it would wipe what the others stored today.
void savePersonalDay(Server& server, std::int64_t playerId, const PersonalDay& d) {
    server.db().exec(
        "INSERT INTO guild_worship_personal (player, day, grade, boxes, befriended) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT(player) DO UPDATE SET day = excluded.day, grade = excluded.grade, boxes = excluded.boxes, "
        "befriended = excluded.befriended",
        {playerId, today(server), std::int64_t{d.grade}, joined(d.boxes), joined(d.befriended)});
}

/// The caller's guild, post and guild record; nullopt when refused.
struct Member {
    std::int64_t guildId = 0;
    int post = kMember;
    world::Guild guild;
};
// Entry check of every handler here. It sends the refusal itself, so a caller that gets nullopt
// just returns. It also creates the tables, so it has to come before any worship query.
std::optional<Member> memberOf(Call& call) {
    auto& db = call.server.db();
    ensureWorship(db);
    const std::int64_t guildId = world::guildOf(db, call.session.account);
    const auto guild = guildId ? world::guild(db, guildId) : std::nullopt;
    if (!guild) {
        call.refuse(kGuildGone);
        return std::nullopt;
    }
    // The post stays kMember when the member list has no entry for the caller.
    int post = kMember;
    for (const auto& m : world::membersOf(db, guildId))
        if (m.playerId == call.session.account) post = static_cast<int>(m.post);
    return Member{guildId, post, *guild};
}

template <class Columns>
const std::vector<Columns>& rowsOf(Server& server) {
    return server.rows().rows<Columns>();
}

/// The guild level table's row of a level (the last row for levels beyond it).
const data::FactionLevelUpDataColumns* worshipLevelRow(Server& server, int level) {
    const auto& rows = rowsOf<data::FactionLevelUpDataColumns>(server);
    if (rows.empty()) return nullptr;
    // Rows are picked by position, not by a level column, so the table must be in level order
    // starting at 1. With 10 rows, level 0 gives the first and level 12 the tenth.
    return &rows[std::size_t(std::clamp(level, 1, int(rows.size())) - 1)];
}
// Maps the guild's level to the hall level that keys both the plan and the grade tables; 0 when
// the level table is empty.
int hallLevel(Server& server, int guildLevel) {
    const auto* row = worshipLevelRow(server, guildLevel);
    return row ? row->secondly_level : 0;
}
const data::WorshipPlanConfigColumns* planOf(Server& server, int hall) {
    for (const auto& row : rowsOf<data::WorshipPlanConfigColumns>(server))
        if (row.level == hall) return &row;
    return nullptr;
}
// The grade is not a column: it is the position among the rows of this hall level, so grade 2 is
// the second matching row. Reordering the table would change what a grade costs and gives.
const data::GuildWorshipConfigColumns* gradeOf(Server& server, int hall, int grade) {
    int seen = 0;
    for (const auto& row : rowsOf<data::GuildWorshipConfigColumns>(server))
        if (row.level == hall && ++seen == grade) return &row;
    return nullptr;
}
// Anything but 1 or 2 falls to plan3, so the grade must already be checked against 1 to kGrades.
int planPoints(const data::WorshipPlanConfigColumns& plan, int grade) {
    return grade == 1 ? plan.plan1 : grade == 2 ? plan.plan2 : plan.plan3;
}
/// The thresholds and drop rows of the boxes a plan shows.
std::vector<std::pair<int, int>> boxesOf(const data::WorshipPlanConfigColumns& plan) {
    std::vector<std::pair<int, int>> out;
    const std::string* columns[] = {&plan.box1, &plan.box2, &plan.box3, &plan.box4, &plan.box5};
    // The plan's number says how many boxes are shown, capped at the five columns that exist.
    for (int i = 0; i < std::min(plan.number, 5); ++i) {
        const auto parts = numbers(*columns[i]);
        // The column holds the drop id first and the threshold second, and the pair turns them
        // round: "801,30" becomes {30, 801}. A column with fewer than two numbers yields no box.
        if (parts.size() >= 2) out.push_back({int(parts[1]), int(parts[0])});
    }
    return out;
}

/// The step of a VIP privilege the player's level reaches: 1 to 3 over its rows in table order.
int vipStep(Server& server, int vip, int code) {
    std::vector<int> levels;
    for (const auto& row : rowsOf<data::VipDataColumns>(server))
        if (row.benefit_code == code) levels.push_back(row.vip_level);
    // Step 1 is the floor, so the first row's level is never compared and a code without rows
    // still gives 1. With levels 0, 3 and 6, VIP 4 reaches step 2 and VIP 6 step 3.
    int step = 1;
    for (std::size_t i = 1; i < std::min<std::size_t>(levels.size(), 3); ++i)
        if (vip >= levels[i]) step = int(i) + 1;
    return step;
}

int vipOf(Call& call) {
    const auto player = players::find(call.server.db(), call.session.account);
    return player ? player->vipLevel : 0;
}

// --- the worship hall ---------------------------------------------------------------------------------------------

const bool stateInfo = Handlers::add<c2s::GUILD_STAT_INFO>([](Call& call, const c2s::GUILD_STAT_INFO&) {
    const auto me = memberOf(call);
    if (!me) return;
    const GuildDay day = guildDay(call.server, me->guildId);
    call.push(s2c::GUILD_STAT_INFO_REULT{day.count, day.progress, day.lastName});
});

const bool worship = Handlers::add<c2s::WORSHIP>([](Call& call, const c2s::WORSHIP& r) {
    const int grade = r.kind.value_or(0);
    if (grade < 1 || grade > kGrades) return call.refuse(errors::kBadRequest);
    const auto me = memberOf(call);
    if (!me) return;
    auto& server = call.server;
    const int hall = hallLevel(server, me->guild.level);
    const auto* plan = planOf(server, hall);
    const auto* row = gradeOf(server, hall, grade);
    if (!plan || !row) return call.refuse(errors::kBadRequest);
    // The day's counters are read after the transaction opens, so the checks and the writes belong
    // together. A return before commit leaves the worship unsaved.
    Database::Transaction tx(server.db());
    PersonalDay mine = personalDay(server, call.session.account);
    GuildDay day = guildDay(server, me->guildId);
    if (mine.grade != 0) return call.refuse(kWorshipped);
    const auto* level = worshipLevelRow(server, me->guild.level);
    // The cap counts worships of the whole guild today: with a cap of 50, the worship that finds a
    // count of 49 still passes and the next is refused. Without a level row there is no cap.
    if (level && day.count >= level->max_member_num) return call.refuse(kWorshipFull);
    // Payment comes after all the checks, so a refusal above costs nothing, and a failed payment
    // returns before anything is written.
    if ((row->money_type == players::kCoin || row->money_type == players::kSycee) &&
        !call.pay(tx, row->money_type, row->num))
        return;
    world::Guild guild = me->guild;
    guild.exp += row->exp;
    guild.prosperity += row->boom;
    world::saveGuild(server.db(), guild);
    // The same dedication goes two ways: to the player as a resource, and to the guild's
    // contribution count.
    call.grant(tx, players::kDedication, row->dedication);
    countContribution(server, me->guildId, call.session.account, row->dedication);
    mine.grade = grade;
    savePersonalDay(server, call.session.account, mine);
    day.count += 1;
    // The plan's points, not the count of worships, move the progress that opens boxes; the guild
    // boss receives the same amount.
    day.progress += planPoints(*plan, grade);
    guild_boss::addProgress(server, me->guildId, planPoints(*plan, grade));
    const auto card = world::card(server, call.session.account);
    const std::string name = card ? card->name : std::string();
    // Lower grades leave the stored name alone, so it stays that of the latest top-grade
    // worshipper of the day.
    if (grade == kGrades) day.lastName = name;
    saveGuildDay(server, me->guildId, day);
    // The time is cut to whole seconds before scaling, so 1234.9 is stored as 1234000. The loyalty
    // column takes the plan's points.
    server.db().exec(
        "INSERT INTO guild_worship_records (guild, at_ms, position, grade, name, consume, consume_type, loyalty, boom, "
        "exp, contribution) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {me->guildId, static_cast<std::int64_t>(std::floor(server.now())) * 1000, std::int64_t{me->post},
         std::int64_t{grade}, name, std::int64_t{row->num}, std::int64_t{row->money_type},
         std::int64_t{planPoints(*plan, grade)}, std::int64_t{row->boom}, std::int64_t{row->exp},
         std::int64_t{row->dedication}});
    tasks::noteDeed(call, tasks::Deed::Worshipped);
    tx.commit();
    // Replies go out only after the commit, so the client is not told of a worship that was not
    // saved.
    call.push(s2c::WORSHIP_REULT{});
    players::pushResources(call, {players::kCoin, players::kSycee, players::kDedication});
});

const bool openBox = Handlers::add<c2s::OPEN_WORSHIP_BOX>([](Call& call, const c2s::OPEN_WORSHIP_BOX& r) {
    // The client names a box by its threshold, which must match one in the plan of the guild's
    // current hall level.
    const int threshold = r.threshold.value_or(0);
    const auto me = memberOf(call);
    if (!me) return;
    auto& server = call.server;
    const auto* plan = planOf(server, hallLevel(server, me->guild.level));
    if (!plan) return call.refuse(errors::kBadRequest);
    const auto boxes = boxesOf(*plan);
    const auto box = std::find_if(boxes.begin(), boxes.end(), [&](const auto& b) { return b.first == threshold; });
    if (box == boxes.end()) return call.refuse(errors::kBadRequest);
    Database::Transaction tx(server.db());
    PersonalDay mine = personalDay(server, call.session.account);
    // Opened boxes are personal while progress is the guild's, so each member can open each box
    // once a day. The member's own worship is not required, and progress equal to the threshold is
    // enough.
    if (std::find(mine.boxes.begin(), mine.boxes.end(), threshold) != mine.boxes.end()) return call.refuse(kBoxOpened);
    if (guildDay(server, me->guildId).progress < threshold) return call.refuse(kBoxLocked);
    // The box gives what its preview promised: its drop row's highest count.
    bag::Changes changes;
    // Several rows may share the drop id and all of them are given, with no random pick. Type 1 is
    // an item for the bag; for other types the type itself is the resource kind passed to grant.
    for (const auto& drop : rowsOf<data::DropDataColumns>(server)) {
        if (drop.id != box->second) continue;
        if (drop.type == 1) {
            bag::ensureBag(call);
            bag::addGoods(call, drop.itemid, drop.maxamount, changes);
        } else {
            call.grant(tx, drop.type, drop.maxamount);
        }
    }
    // Saved in the same transaction as the goods, so that a second request finds the box already
    // opened.
    mine.boxes.push_back(threshold);
    savePersonalDay(server, call.session.account, mine);
    tx.commit();
    call.push(s2c::OPEN_WORSHIP_BOX_REULT{});
    players::pushResources(call, {players::kCoin, players::kSycee});
    bag::pushChanges(call, changes);
});

const bool worshipRecords = Handlers::add<c2s::GET_WORSHIP_RECORD>([](Call& call, const c2s::GET_WORSHIP_RECORD&) {
    const auto me = memberOf(call);
    if (!me) return;
    // Newest first by insertion id. The reads below go by column position, so the SELECT list and
    // the order of row indexes must change together.
    const auto rows = call.server.db().query(
        "SELECT at_ms, position, grade, name, consume, consume_type, loyalty, boom, exp, contribution FROM "
        "guild_worship_records WHERE guild = ? ORDER BY id DESC LIMIT ?",
        {me->guildId, std::int64_t(kWorshipRecordsShown)});
    s2c::WORSHIP_RECORDS out;
    // Creates the list even when there are no records, so the reply carries an empty list rather
    // than an unset one.
    out.infos.emplace();
    for (const auto& row : rows)
        out.infos->push_back({asInt(row[0]), int(asInt(row[1])), int(asInt(row[2])), asText(row[3]), int(asInt(row[4])),
                              int(asInt(row[5])), int(asInt(row[6])), int(asInt(row[7])), int(asInt(row[8])),
                              int(asInt(row[9]))});
    call.push(out);
});

// --- befriending ---------------------------------------------------------------------------------------------------

const bool befriend = Handlers::add<c2s::MAKE_PLAYER>([](Call& call, const c2s::MAKE_PLAYER& r) {
    const int offer = r.kind.value_or(0);
    const std::int64_t target = r.playerId.value_or(0);
    if (offer < 1 || offer > kOffers) return call.refuse(errors::kBadRequest);
    const auto me = memberOf(call);
    if (!me) return;
    auto& server = call.server;
    // Self and players of another guild are refused alike; a request without a target becomes id 0
    // and goes through the same check.
    if (target == call.session.account || world::guildOf(server.db(), target) != me->guildId)
        return call.refuse(kNotMember);
    const int vip = vipOf(call);
    // Steps open offers cumulatively: step 2 allows offers 1 and 2 and refuses 3.
    if (offer > vipStep(server, vip, kOfferCode)) return call.refuse(kOfferClosed);
    Database::Transaction tx(server.db());
    PersonalDay mine = personalDay(server, call.session.account);
    // The day's list of targets doubles as the counter: at step 3 a player may befriend three
    // members a day, each of them once.
    if (int(mine.befriended.size()) >= vipStep(server, vip, kBefriendCode)) return call.refuse(kBefriendUsed);
    if (std::find(mine.befriended.begin(), mine.befriended.end(), target) != mine.befriended.end())
        return call.refuse(kBefriended);
    if (!call.pay(tx, kOfferKind[offer - 1], kOfferPrice[offer - 1])) return;
    mine.befriended.push_back(target);
    savePersonalDay(server, call.session.account, mine);
    // Makes sure the target has a row, since the UPDATE below would otherwise change nothing; an
    // existing row is left as it is.
    server.db().exec("INSERT OR IGNORE INTO guild_personal (player) VALUES (?)", {target});
    server.db().exec("UPDATE guild_personal SET coin = coin + ? WHERE player = ?",
                     {std::int64_t{kOfferCoins[offer - 1]}, target});
    // The befriended member hears of the coins waiting; offline, the next login's personal record carries them.
    world::Outbox out(server);
    // Read after the update, so the push carries the whole waiting sum: 5 coins waiting plus an
    // offer of 10 tells the member 15.
    const auto waiting = server.db().scalar("SELECT coin FROM guild_personal WHERE player = ?", {target});
    out.toPlayer(target, s2c::UPDATE_MAKE_COIN{int(waiting.value_or(0))}, world::Offline::Drop);
    tx.commit();
    // The push is queued inside the transaction but sent only once the coins are committed.
    out.send();
    call.push(s2c::MAKE_PLAYER_REULT{});
    players::pushResources(call, {players::kCoin, players::kSycee});
});

// The coins that befriending members earned wait in the personal record until drawn.
const bool drawCoins = Handlers::add<c2s::DRAW_MAKE_PLAYER_AWARD>([](Call& call, const c2s::DRAW_MAKE_PLAYER_AWARD&) {
    const auto me = memberOf(call);
    if (!me) return;
    auto& server = call.server;
    Database::Transaction tx(server.db());
    // A player who was never befriended may have no row, which counts as 0 and is refused below.
    const std::int64_t coins =
        server.db().scalar("SELECT coin FROM guild_personal WHERE player = ?", {call.session.account}).value_or(0);
    if (coins <= 0) return call.refuse(kNothingToDraw);
    // Emptying the balance and granting the coins share one transaction, so a draw cannot pay out
    // and leave the coins waiting.
    server.db().exec("UPDATE guild_personal SET coin = 0 WHERE player = ?", {call.session.account});
    call.grant(tx, players::kCoin, coins);
    tx.commit();
    call.push(s2c::DRAW_MAKE_PLAYER_AWARD_REULT{});
    players::pushResources(call, {players::kCoin});
});

}  // namespace

// Fills the worship part of a member's guild record. A player without activity today gets grade 0
// and empty lists, with the box list still set.
void worshipPersonal(Server& server, std::int64_t playerId, s2c::MY_GUILD_MEMBER_INFO& record) {
    ensureWorship(server.db());
    const PersonalDay day = personalDay(server, playerId);
    record.worship = day.grade;
    record.drawTreasureChests.emplace();
    for (std::int64_t threshold : day.boxes) record.drawTreasureChests->push_back(int(threshold));
    record.makePlayers = day.befriended;
}

// Gives 0 when the guild has not worshipped today. It creates the tables itself because it does
// not pass through memberOf.
int worshipProgress(Server& server, std::int64_t guildId) {
    ensureWorship(server.db());
    return guildDay(server, guildId).progress;
}

}  // namespace nf::server::guild
