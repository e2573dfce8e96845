// The practice ground on the stand-in: the guild's researched level per practice type (shared by its members, kept
// by guild), research paid with the guild's prosperity by its leader and deputies up to what the practice ground's
// level allows, practices in the player's five houses paid with guild contribution and pills, their end (free once
// the time is over, else for sycee at the client's price) and the passing of a level from one hero to another for
// sycee. Posts, houses, levels and costs are checked here whatever the client checked.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "Server.h"
#include "bag/Bag.h"
#include "common/ContentRows.h"
#include "game/data/TimeUtil.h"
#include "guild/Guilds.h"
#include "guild_practice/Practice.h"
#include "heroes/Heroes.h"
#include "login/Players.h"
#include "messages/guild.h"
#include "messages/guild_practice.h"
#include "tables/FactionLevelUpDataColumns.h"
#include "tables/GuildPracticePosDataColumns.h"
#include "tables/GuildPracticeRuleDataColumns.h"
#include "tables/GuildPracticeStudyDataColumns.h"
#include "world/SharedState.h"

namespace nf::server::guild_practice {
namespace {

/// Refusals, as the error texts name them.
constexpr int kHouseClosed = 2261, kHouseBusy = 2262, kHeroBusy = 2263, kNotResearched = 2264, kAtLimit = 2265,
              kNotOver = 2266, kNoLevel = 2267, kResearchLimit = 2268;
// Positions run from 1 to 5. Starting a practice refuses others outright; ending one needs no
// range check, as a position without a row counts as empty.
constexpr int kHouses = 5;

void ensure(Database& db) { ensurePracticeTables(db); }

// Whole seconds, rounded down, so that start times and the time left are computed on the same
// grid.
std::int64_t nowSeconds(Server& server) { return std::int64_t(std::floor(server.now())); }

// A type without a row counts as level 0, which the handlers read as not researched yet.
int researched(Database& db, std::int64_t guildId, int type) {
    return int(
        db.scalar("SELECT level FROM guild_practice_levels WHERE guild = ? AND type = ?", {guildId, std::int64_t{type}})
            .value_or(0));
}

int heroLevel(Call& call, std::int64_t gmid, int type) {
    return int(call.server.db()
                   .scalar("SELECT level FROM hero_practice WHERE account = ? AND gmid = ? AND type = ?",
                           {call.session.account, gmid, std::int64_t{type}})
                   .value_or(0));
}

// Replaces the row for this account, hero and type, or creates it for a first level. The values
// follow the column order of hero_practice.
void setHeroLevel(Call& call, std::int64_t gmid, int type, int level) {
    call.server.db().exec("INSERT OR REPLACE INTO hero_practice VALUES (?, ?, ?, ?)",
                          {call.session.account, gmid, std::int64_t{type}, std::int64_t{level}});
}

/// A practice type's research steps by level.
const data::GuildPracticeStudyDataColumns* step(Server& server, int type, int level) {
    // Rekeys the study table from row id to (type, level), so a step is found without a scan. The
    // pointer returned below points into this map and must not be used beyond the map's life.
    const auto& steps = server.rows().made([](const std::filesystem::path& content) {
        std::map<std::pair<int, int>, data::GuildPracticeStudyDataColumns> out;
        for (const auto& [id, r] : readTable<data::GuildPracticeStudyDataColumns>(content))
            out.try_emplace({r.attribute_type, r.attribute_level}, r);
        // With try_emplace the first row for a type and level wins if the table holds duplicates.
        return out;
    });
    const auto found = steps.find({type, level});
    return found == steps.end() ? nullptr : &found->second;
}

/// The "_"-joined numbers of the "|"-joined parts of a cost text.
std::vector<std::vector<std::int64_t>> partsOf(const std::string& text) {
    std::vector<std::vector<std::int64_t>> parts(1);
    std::string number;
    // The added "|" closes the last number, so the loop needs no special case after it.
    // "2_0_30|4_701_5" gives {2, 0, 30} and {4, 701, 5}.
    for (const char c : text + "|") {
        if (c == '_' || c == '|') {
            // An empty number becomes 0, so an empty text gives one part holding a single 0, not
            // an empty result. That is why callers test for three numbers in a part and not just
            // for a part.
            parts.back().push_back(std::atoll(number.c_str()));
            number.clear();
            if (c == '|') parts.emplace_back();
        } else {
            number += c;
        }
    }
    // Each "|" opens a new part, so the one opened by the added "|" is always left over and empty.
    parts.pop_back();
    return parts;
}

int practiceGroundLevel(Server& server, int guildLevel) {
    const auto rows = readTable<data::FactionLevelUpDataColumns>(server.config().content);
    const auto it = rows.find(guildLevel);
    // A guild level without a row gives ground level 0.
    return it == rows.end() ? 0 : it->second.science_level;
}

int studyCap(Server& server, int groundLevel, int type) {
    // Stays 0 when no rule matches the ground level and type, which stops any raise in the study
    // handler. If several rows match, the last one read counts.
    int cap = 0;
    for (const auto& [id, r] : readTable<data::GuildPracticeRuleDataColumns>(server.config().content))
        if (r.practice_level == groundLevel && r.attribute_type == type) cap = r.attribute_level;
    return cap;
}

bool houseOpen(Server& server, int pos, int playerLevel, int guildLevel) {
    const auto rows = readTable<data::GuildPracticePosDataColumns>(server.config().content);
    const auto it = rows.find(pos);
    // Both the player's level and the guild's must reach the row's minimum; a position missing
    // from the table is closed.
    return it != rows.end() && it->second.team_level <= playerLevel && it->second.guild_level <= guildLevel;
}

struct House {
    std::int64_t gmid = 0;
    int type = 0;
    std::int64_t startMs = 0;
};

std::optional<House> houseOf(Call& call, int pos) {
    const auto rows =
        call.server.db().query("SELECT gmid, type, start_ms FROM practice_houses WHERE account = ? AND pos = ?",
                               {call.session.account, std::int64_t{pos}});
    // A house is free in two ways: it has no row because it was never used, or its row was reset
    // to gmid 0 when a practice ended or its hero's practice was cleared.
    if (rows.empty() || asInt(rows[0][0]) == 0) return std::nullopt;
    return House{asInt(rows[0][0]), int(asInt(rows[0][1])), asInt(rows[0][2])};
}

// Ask only about a real hero's id: emptied houses hold gmid 0, so an id of 0 would match them.
bool inHouse(Call& call, std::int64_t gmid) {
    return call.server.db()
               .scalar("SELECT COUNT(*) FROM practice_houses WHERE account = ? AND gmid = ?",
                       {call.session.account, gmid})
               .value_or(0) > 0;
}

/// The caller's guild, its record and the caller's post; refused with GUILD_NOT_EXIST without one.
struct Member {
    std::int64_t guildId = 0;
    int post = guild::kMember;
    // The record as read at the start of the request; a handler that changes it has to save it
    // itself.
    world::Guild guild;
};

std::optional<Member> memberOf(Call& call) {
    auto& db = call.server.db();
    // The helpers that read levels and houses don't create the tables themselves. They rely on
    // each handler calling memberOf first.
    ensure(db);
    const auto me = guild::membershipOf(call);
    if (!me) return std::nullopt;
    const auto record = world::guild(db, me->guild);
    if (!record) {
        call.refuse(guild::kGuildGone);
        return std::nullopt;
    }
    return Member{me->guild, me->post, *record};
}

/// The level a practice of the hero reaches: one above its own, held to the guild's research.
int targetLevel(int own, int studied) {
    const int target = own + 1;
    // From own level 4, research 6 gives 5 and research 4 holds it at 4. Research 0 sets no limit,
    // so a practice can still finish at 5 when the guild has not researched the type.
    return studied > 0 && studied < target ? studied : target;
}

/// The finish-at-once price as the client counts it: a sycee for each started block of the constant's minutes.
std::int64_t finishPrice(Server& server, double secondsLeft) {
    if (secondsLeft <= 0) return 0;
    const double minutes = double(guild::constant(server, "guild.cd.practice"));
    // With a constant of 10 minutes, 601 seconds left cost 2 and 600 cost 1. A constant of zero or
    // less counts as one minute, which avoids dividing by zero.
    return std::int64_t(std::ceil(secondsLeft / 60 / (minutes > 0 ? minutes : 1)));
}

void tellPractice(Call& call) { call.push(practiceInfo(call)); }

// Initialising this constant registers the handler when the program starts; the constants below do
// the same for their messages.
const bool info = Handlers::add<c2s::GUILD_PRACTICE_INFO>([](Call& call, const c2s::GUILD_PRACTICE_INFO&) {
    const auto me = memberOf(call);
    if (!me) return;
    s2c::GUILD_PRACTICE_INFOS reply;
    reply.infos.emplace();
    for (const auto& r : call.server.db().query(
             "SELECT type, level FROM guild_practice_levels WHERE guild = ? ORDER BY type", {me->guildId}))
        reply.infos->push_back({int(asInt(r[0])), int(asInt(r[1]))});
    call.push(reply);
});

const bool study = Handlers::add<c2s::STUDY>([](Call& call, const c2s::STUDY& r) {
    const auto me = memberOf(call);
    if (!me) return;
    if (!guild::leads(me->post)) return call.refuse(guild::kNoPower);
    auto& server = call.server;
    auto& db = server.db();
    const int type = r.attributeType.value_or(0);
    const int level = researched(db, me->guildId, type);
    const auto* next = step(server, type, level + 1);
    // No next step means one of two things: at level 0 the type has no first step, so the request
    // is wrong; above that the table has ended and the limit is reached.
    if (!next) return call.refuse(level == 0 ? errors::kBadRequest : kResearchLimit);
    // Opening a type asks nothing of the practice ground; raising it stops at what the ground's level allows.
    if (level > 0 && studyCap(server, practiceGroundLevel(server, me->guild.level), type) <= level)
        return call.refuse(kResearchLimit);
    if (me->guild.prosperity < next->boom) return call.refuse(guild::kProsperityShort);
    Database::Transaction tx(db);
    // Works on a copy, as me is const. The price was checked against this same record, so
    // prosperity can't drop below zero here.
    world::Guild guild = me->guild;
    guild.prosperity -= next->boom;
    world::saveGuild(db, guild);
    // Saved in the same transaction as the lowered prosperity, so a level is never stored without
    // its payment.
    db.exec("INSERT OR REPLACE INTO guild_practice_levels VALUES (?, ?, ?)",
            {me->guildId, std::int64_t{type}, std::int64_t{level + 1}});
    tx.commit();
    call.push(s2c::STUDY_SUCESS{});
});

const bool start = Handlers::add<c2s::START_PRACTICE>([](Call& call, const c2s::START_PRACTICE& r) {
    const auto me = memberOf(call);
    if (!me) return;
    auto& server = call.server;
    auto& db = server.db();
    const int pos = r.pos.value_or(0), type = r.attributeType.value_or(0);
    const std::int64_t gmid = r.instanceId.value_or(0);
    const auto player = players::find(db, call.session.account);
    // The player is tested before houseOpen reads its level, so the order of these conditions
    // matters.
    if (pos < 1 || pos > kHouses || !player || !houseOpen(server, pos, player->level, me->guild.level))
        return call.refuse(kHouseClosed);
    if (houseOf(call, pos)) return call.refuse(kHouseBusy);
    heroes::ensureTables(db);
    if (!heroes::findHero(db, call.session.account, gmid)) return call.refuse(errors::kBadRequest);
    // A hero practises in one house at a time, whatever the type. Two houses would both aim at a
    // level counted from the same starting point.
    if (inHouse(call, gmid)) return call.refuse(kHeroBusy);
    const int studied = researched(db, me->guildId, type);
    if (studied <= 0) return call.refuse(kNotResearched);
    const int own = heroLevel(call, gmid, type);
    // Practice only follows research: with research 4, a hero at 3 may go for 4, and one already
    // at 4 is refused.
    if (studied <= own) return call.refuse(kAtLimit);
    const auto* next = step(server, type, own + 1);
    if (!next) return call.refuse(kAtLimit);
    const auto parts = partsOf(next->start_practice);
    Database::Transaction tx(db);
    // The third number of the first part is the contribution: "2_0_30|4_701_5" takes 30 and then 5
    // of item 701. A part with fewer than three numbers costs nothing.
    if (!parts.empty() && parts[0].size() >= 3 && !call.pay(tx, players::kDedication, parts[0][2])) return;
    bag::Changes changes;
    // A shortage returns before the commit, so the contribution taken just above is not committed
    // either.
    if (parts.size() >= 2 && parts[1].size() >= 3 && !bag::takeGoods(call, int(parts[1][1]), parts[1][2], changes))
        return call.refuse(errors::kNotEnough);
    // Replaces the emptied row of an earlier practice at this position. The start is stored in
    // milliseconds but always falls on a whole second.
    db.exec("INSERT OR REPLACE INTO practice_houses VALUES (?, ?, ?, ?, ?)",
            {call.session.account, std::int64_t{pos}, gmid, std::int64_t{type}, nowSeconds(server) * 1000});
    tx.commit();
    call.push(s2c::START_PRACTICE_SUCESS{});
    tellPractice(call);
    bag::pushChanges(call, changes);
    players::pushResources(call, {players::kDedication});
});

const bool end = Handlers::add<c2s::END_PRACTICE>([](Call& call, const c2s::END_PRACTICE& r) {
    const auto me = memberOf(call);
    if (!me) return;
    auto& server = call.server;
    auto& db = server.db();
    const int pos = r.pos.value_or(0);
    const auto house = houseOf(call, pos);
    if (!house) return call.refuse(errors::kBadRequest);
    const int own = heroLevel(call, house->gmid, house->type);
    // Uses the research of the guild the player is in now, which may have changed since the
    // practice began, so the target is worked out again here.
    const int target = targetLevel(own, researched(db, me->guildId, house->type));
    const auto* reached = step(server, house->type, target);
    // A level without a step row counts as taking no time, so its practice is over at once.
    const double total = reached ? reached->time : 0;
    // A start at 1,000,000 ms with a time of 600, seen at second 1300, leaves 1000 + 600 - 1300 =
    // 300 seconds. Zero or less means the time is up.
    const double left = std::floor(double(house->startMs) / data::kMsPerSecond) + total - double(nowSeconds(server));
    const bool over = r.over.value_or(false);
    // The client's claim that the time is over is checked against the server's clock; over only
    // chooses between ending free and paying.
    if (over && left > 0) return call.refuse(kNotOver);
    Database::Transaction tx(db);
    // Without the over flag the practice ends at once for the price of the time left, which is 0
    // if the time has already run out.
    if (!over && !call.pay(tx, players::kSycee, finishPrice(server, left))) return;
    setHeroLevel(call, house->gmid, house->type, target);
    // Emptying the house in the same transaction as the new level keeps one practice from being
    // counted twice.
    db.exec("UPDATE practice_houses SET gmid = 0, type = 0, start_ms = 0 WHERE account = ? AND pos = ?",
            {call.session.account, std::int64_t{pos}});
    tx.commit();
    call.push(s2c::END_PRACTICE_SUCESS{});
    tellPractice(call);
    if (!over) players::pushResources(call, {players::kSycee});
});

const bool inherit = Handlers::add<c2s::INHERITANCE>([](Call& call, const c2s::INHERITANCE& r) {
    const auto me = memberOf(call);
    if (!me) return;
    auto& server = call.server;
    auto& db = server.db();
    const std::int64_t giver = r.instanceIdA.value_or(0), receiver = r.instanceIdB.value_or(0);
    const int type = r.attributeType.value_or(0);
    heroes::ensureTables(db);
    if (giver == receiver || !heroes::findHero(db, call.session.account, giver) ||
        !heroes::findHero(db, call.session.account, receiver))
        return call.refuse(errors::kBadRequest);
    // The level a running practice reaches is worked out from the hero's level when it ends, so
    // neither hero's level may move while it is in a house.
    if (inHouse(call, giver) || inHouse(call, receiver)) return call.refuse(kHeroBusy);
    const int given = heroLevel(call, giver, type);
    // The giver must be strictly higher. This also turns away a giver at level 0, who has nothing
    // to pass on.
    if (given <= heroLevel(call, receiver, type)) return call.refuse(kNoLevel);
    const auto* row = step(server, type, given);
    // The price comes from the row of the level given, not from the difference between the two
    // heroes. Without a row, or with fewer than three numbers in the first part, nothing is
    // charged.
    const auto parts = row ? partsOf(row->consumes) : std::vector<std::vector<std::int64_t>>{};
    Database::Transaction tx(db);
    if (!parts.empty() && parts[0].size() >= 3 && !call.pay(tx, players::kSycee, parts[0][2])) return;
    // The receiver takes the level as the hero model keeps it: held to the guild's research when it has any.
    const int studied = researched(db, me->guildId, type);
    // With 8 given and research 5, the receiver gets 5; with research 0 it gets the full 8.
    setHeroLevel(call, receiver, type, studied > 0 ? std::min(given, studied) : given);
    // The giver loses the whole level even if the receiver's was held lower. Its row stays at 0,
    // so the list sent below shows the drop.
    setHeroLevel(call, giver, type, 0);
    tx.commit();
    call.push(s2c::INHERITANCE_SUCESS{});
    // Sent after the commit, since practiceInfo reads the levels back from the database.
    tellPractice(call);
    players::pushResources(call, {players::kSycee});
});

}  // namespace
}  // namespace nf::server::guild_practice
