// The hero duel on the stand-in. The week's timetable runs it (row "hero_duel": 10:00 to 22:00 UTC+8, over after),
// pushed at every login and at every change. Every cast player of the world and every account that came in belongs
// to one of four groups by its number; a group's standing is its members by score. The player challenges one of four
// opponents near its own score with a client fight against that player's real line-up; a win raises the score by
// the rule the line-up screen previews and pays prestige, and the fight is kept for its reports. A cast player may
// attack a player too (a battle the stand-in computes with the game's rules), which the player may then avenge. Boxes
// open by challenges made today, settlement rewards by yesterday's rank, and the rebate exchange charges prestige.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Server.h"
#include "bag/Bag.h"
#include "chat/Mails.h"
#include "common/ContentRows.h"
#include "common/Drops.h"
#include "common/ServerDay.h"
#include "fight/FightResults.h"
#include "fight/FightStore.h"
#include "game/data/DropRecord.h"
#include "login/Players.h"
#include "messages/common.h"
#include "messages/fight.h"
#include "messages/hero_duel.h"
#include "tables/ChampionsAwardDataColumns.h"
#include "tables/ConstantDataColumns.h"
#include "tables/HeroDuelRewardDataColumns.h"
#include "tables/HeroDuiHuanDataColumns.h"
#include "world/Battles.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/PlayerIds.h"
#include "world/Pushes.h"
#include "world/Rankings.h"
#include "world/SharedState.h"
#include "world/Timetable.h"

namespace nf::server::hero_duel {
namespace {

constexpr std::string_view kEvent = "hero_duel";
constexpr int kRunning = 1, kOver = 2;
// kFightType ties three places together: the client fight that the challenge starts, the report
// hook that settles it, and the battle computed for a cast player's attack. A challenge started
// under another type would not reach the hook here.
constexpr int kFightType = 15, kCounter = 25, kPrestige = 33;
constexpr int kGroups = 4, kOpponents = 4, kTopPlaces = 10, kReportsShown = 20;
// A new account starts at kStartScore but has no rank until it has fought as attacker.
// kDefaultWinPrestige stands in when the constant table gives no positive number.
constexpr int kStartScore = 1000, kDefaultWinPrestige = 500;
constexpr double kScoreStep = 20, kScoreBase = 30;
constexpr int kLeastGain = 10, kMostGain = 45;
// The kinds of rows in the reward table, matched against row.type. They are not the ClaimKind
// values stored with claims: a settlement is 3 here and 2 there, so the two sets must not be
// mixed.
constexpr int kBoxKind = 1, kDailyKind = 2, kSettlementKind = 3;
constexpr std::int64_t kEndHour = 22;
/// The bands of ranks after the top ten, as the personal ranking rewards them.
constexpr std::array<std::pair<int, int>, 3> kBands{{{11, 20}, {21, 50}, {51, 100}}};

// Refusal codes of the duel's own rules. Malformed requests, such as an unknown box, group or
// offer, are refused with errors::kBadRequest instead.
constexpr int kClosed = 2401, kNoSuchPlayer = 2402, kBoxLocked = 2403, kClaimed = 2404, kRankLow = 2405,
              kNoRevenge = 2406, kSoldOut = 2407;

// Creates the four tables when they are absent. IF NOT EXISTS leaves an existing table as it is,
// so a column added here does not reach a database that already has the table. Handlers get this
// through me(); the stage, fight, power and cast hooks call it themselves because they can run
// before any duel request.
void ensureSchema(Database& db) {
    // One row per player, cast or real. The column ranked stays 0 until the player's first fight
    // as attacker, and standing() leaves such rows out. The counts challenges and refreshes belong
    // to the day in column day, and me() resets them when that day has passed.
    db.exec(
        "CREATE TABLE IF NOT EXISTS hero_duel_players (player INTEGER PRIMARY KEY, grp INTEGER NOT NULL, "
        "score INTEGER NOT NULL, ranked INTEGER NOT NULL DEFAULT 0, day INTEGER NOT NULL DEFAULT 0, "
        "challenges INTEGER NOT NULL DEFAULT 0, refreshes INTEGER NOT NULL DEFAULT 0, "
        "yesterday_rank INTEGER NOT NULL DEFAULT 0)");
    // The key holds the day, so a new day starts with no claims without anything being deleted.
    // count matters to the exchange, where one offer can be taken several times a day; for boxes
    // and settlements the row's existence is what counts.
    db.exec(
        "CREATE TABLE IF NOT EXISTS hero_duel_claims (player INTEGER NOT NULL, day INTEGER NOT NULL, kind INTEGER NOT "
        "NULL, id INTEGER NOT NULL, count INTEGER NOT NULL, PRIMARY KEY (player, day, kind, id))");
    // AUTOINCREMENT makes ids rise with time and start at 1, which the report lists rely on for
    // their order and the challenge relies on when it uses 0 for "no revenge". Scores are those
    // after the fight, while ranks are kept from before and after it. The replay text is a letter
    // and an id: "f" for a stored client fight, "b" for a computed battle.
    db.exec(
        "CREATE TABLE IF NOT EXISTS hero_duel_reports (id INTEGER PRIMARY KEY AUTOINCREMENT, grp INTEGER NOT NULL, "
        "attacker INTEGER NOT NULL, defender INTEGER NOT NULL, win INTEGER NOT NULL, time_ms INTEGER NOT NULL, "
        "att_old INTEGER, att_new INTEGER, def_old INTEGER, def_new INTEGER, att_score INTEGER, def_score INTEGER, "
        "att_power INTEGER, def_power INTEGER, replay TEXT NOT NULL, avenged INTEGER NOT NULL DEFAULT 0)");
    // The challenge a player has started and not yet reported. The player is the key, so there is
    // at most one, and avenging holds the id of the report being avenged or 0.
    db.exec(
        "CREATE TABLE IF NOT EXISTS hero_duel_pending (player INTEGER PRIMARY KEY, target INTEGER NOT NULL, "
        "avenging INTEGER NOT NULL)");
}

/// Claim kinds kept per player and day.
enum ClaimKind { kBox = 1, kSettlement = 2, kConvert = 3 };

// Groups run from 1 to kGroups: number 7 gives 1 + 7 % 4 = 4, and number 8 gives 1. The result is
// written to the player's row at enrolment and read from there afterwards, so a change of kGroups
// would not move players already enrolled.
int groupOf(std::int64_t playerId) { return 1 + int(world::numberOf(playerId) % kGroups); }

// The day number that keys both the daily counts and the claims. Both must use the same one, or
// the counts and the boxes they open would turn over at different moments.
std::int64_t today(Server& server) { return serverDay(server.now()); }

/// Enrols the cast (once) with scores of their own.
void enrolCast(Server& server) {
    auto& db = server.db();
    // One existing row with an id in the cast's range is taken as proof that the whole cast is
    // enrolled, which spares the loop on later requests. Cast players added to the world after
    // that are therefore not picked up here.
    if (db.scalar("SELECT COUNT(*) FROM hero_duel_players WHERE player >= ?", {world::playerIdOf(0, world::kCastBase)})
            .value_or(0) > 0)
        return;
    // Scores fall between 880 and 1279, on both sides of a new player's 1000. Row 10 gets 880 +
    // 370 = 1250, and row 11 wraps round to 880 + 407 % 400 = 887. The cast is ranked from the
    // start, so a new player finds opponents at once.
    constexpr int kSpread = 400, kStep = 37, kLow = 880;
    for (const auto& p : world::cast(server).players())
        db.exec("INSERT OR IGNORE INTO hero_duel_players (player, grp, score, ranked) VALUES (?, ?, ?, 1)",
                {p.playerId, std::int64_t(groupOf(p.playerId)), std::int64_t(kLow + (p.row * kStep) % kSpread)});
}

// A copy of a player's row, taken when it was read. Writing to the database does not change it, so
// code that updates the row must update the copy too if it goes on using it.
struct Member {
    std::int64_t player = 0;
    int group = 0, score = kStartScore;
    bool ranked = false;
    int challenges = 0, refreshes = 0, yesterdayRank = 0;
};

// Reads a row without enrolling anybody: a player who has no row gives nullopt. The counts are
// returned as stored, and the reset for a new day is done in me() for the asking account alone.
std::optional<Member> memberOf(Database& db, std::int64_t player) {
    const auto rows = db.query(
        "SELECT grp, score, ranked, challenges, refreshes, yesterday_rank FROM hero_duel_players WHERE player = ?",
        {player});
    if (rows.empty()) return std::nullopt;
    const auto& r = rows[0];
    return Member{player,           int(asInt(r[0])), int(asInt(r[1])), asInt(r[2]) != 0,
                  int(asInt(r[3])), int(asInt(r[4])), int(asInt(r[5]))};
}

/// A group's ranked members, best first (equal scores by id).
std::vector<Member> standing(Database& db, int group) {
    // The members listed here carry id, group, score and ranked; their counts and yesterdayRank
    // are left at the defaults. Whoever needs those must read the player with memberOf().
    std::vector<Member> list;
    // The second sort key makes the order total, so equal scores do not swap places between two
    // requests. Ranks, champions and bands are positions in this list and depend on that.
    for (const auto& r : db.query("SELECT player, score FROM hero_duel_players WHERE grp = ? AND ranked = 1 "
                                  "ORDER BY score DESC, player ASC",
                                  {std::int64_t(group)}))
        list.push_back(Member{asInt(r[0]), group, int(asInt(r[1])), true});
    return list;
}

// Gives the place from 1, or 0 for a player without a rank. The place comes from the scores in the
// database and not from m.score, so a changed score must be written before its new rank is asked
// for. The ranked flag, however, is taken from m.
int rankOf(Database& db, const Member& m) {
    if (!m.ranked) return 0;
    const auto list = standing(db, m.group);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].player == m.player) return int(i) + 1;
    return 0;
}

/// The asking account as a member, enrolled at its first request; a new day keeps the rank it ends the last with and
/// starts its counts again.
Member me(Call& call) {
    // The tables must exist before the cast is enrolled, and the cast is enrolled before the
    // caller so that its group has a standing from the first answer on.
    auto& db = call.server.db();
    ensureSchema(db);
    enrolCast(call.server);
    const std::int64_t player = call.session.account;
    // A first request writes today's day, so a new account does not run through the day change
    // below. ranked keeps its default of 0, and for an account that has a row already the
    // statement does nothing.
    db.exec("INSERT OR IGNORE INTO hero_duel_players (player, grp, score, day) VALUES (?, ?, ?, ?)",
            {player, std::int64_t(groupOf(player)), std::int64_t(kStartScore), today(call.server)});
    const auto day = db.scalar("SELECT day FROM hero_duel_players WHERE player = ?", {player}).value_or(0);
    if (day != today(call.server)) {
        // The rank is read at the account's first request of the new day, before the row is
        // changed, and becomes the yesterday_rank that the settlement rewards go by. An account
        // that has not attacked yet gets 0 here and so has no settlement to claim.
        const int rank = rankOf(db, *memberOf(db, player));
        db.exec(
            "UPDATE hero_duel_players SET day = ?, challenges = 0, refreshes = 0, yesterday_rank = ? "
            "WHERE player = ?",
            {today(call.server), std::int64_t(rank), player});
    }
    // Read again after the possible reset, so the caller sees today's counts. The row surely
    // exists at this point, as the insert above has either made it or found it.
    return *memberOf(db, player);
}

// Points for beating a target: 30 plus a twentieth of the score difference, rounded up and held
// between 10 and 45. With 1000 against 1100 it is 5 + 30 = 35; against 1010 it is 30.5, so 31. The
// upper limit is reached when the target is more than 280 points ahead, the lower when it is 400
// or more behind.
int scoreGain(int targetScore, int ownScore) {
    const double g = std::ceil(double(targetScore - ownScore) / kScoreStep + kScoreBase);
    return std::clamp(int(g), kLeastGain, kMostGain);
}

std::string serverName(Server& server, std::int64_t player) {
    const auto* s = world::cast(server).server(world::serverOf(player));
    return s ? s->name : "";
}

// The ids claimed on one day for one kind. What an id means depends on the kind: the box's number,
// the settlement row's id or the exchange offer's id.
std::set<int> claimed(Database& db, std::int64_t player, std::int64_t day, ClaimKind kind) {
    std::set<int> ids;
    for (const auto& r : db.query("SELECT id FROM hero_duel_claims WHERE player = ? AND day = ? AND kind = ?",
                                  {player, day, std::int64_t(kind)}))
        ids.insert(int(asInt(r[0])));
    return ids;
}

int claimCount(Database& db, std::int64_t player, std::int64_t day, ClaimKind kind, int id) {
    return int(db.scalar("SELECT count FROM hero_duel_claims WHERE player = ? AND day = ? AND kind = ? AND id = ?",
                         {player, day, std::int64_t(kind), std::int64_t(id)})
                   .value_or(0));
}

// The first claim inserts a row with count 1 and a repeated one raises the count instead of
// failing on the key. It does not check whether the claim is allowed; callers do that first and
// call this inside the transaction that hands out the goods.
void addClaim(Database& db, std::int64_t player, std::int64_t day, ClaimKind kind, int id) {
    db.exec(
        "INSERT INTO hero_duel_claims (player, day, kind, id, count) VALUES (?, ?, ?, ?, 1) "
        "ON CONFLICT (player, day, kind, id) DO UPDATE SET count = count + 1",
        {player, day, std::int64_t(kind), std::int64_t(id)});
}

// Builds the card shown for a player from the duel row and the world's card. Without a world card
// just the id, score and group are filled, and the guild's name and banner need both a card and a
// guild that still exists.
s2c::HeroDuelPlayer opponentOf(Server& server, const Member& m) {
    s2c::HeroDuelPlayer p;
    p.playerId = m.player;
    p.playerScore = m.score;
    p.playerGroup = m.group;
    if (const auto card = world::card(server, m.player)) {
        p.playerName = card->name;
        p.playerLevel = card->level;
        p.fightPower = card->power;
        p.useIcon = card->icon;
        if (card->guild != 0)
            if (const auto g = world::guild(server.db(), card->guild)) {
                p.guildName = g->name;
                p.bannerId = g->banner;
            }
    }
    return p;
}

/// Four players of the group nearest the own score; each refresh turns to the next four.
std::vector<s2c::HeroDuelPlayer> opponents(Server& server, const Member& self) {
    auto list = standing(server.db(), self.group);
    // The caller is in the standing once ranked and must not be offered as an own opponent.
    std::erase_if(list, [&](const Member& m) { return m.player == self.player; });
    // The sort is stable over a list that is already best first, so of two players equally far
    // from the own score the stronger one comes first.
    std::stable_sort(list.begin(), list.end(), [&](const Member& a, const Member& b) {
        return std::abs(a.score - self.score) < std::abs(b.score - self.score);
    });
    std::vector<s2c::HeroDuelPlayer> shown;
    if (list.empty()) return shown;
    // The choice is limited to the eight nearest, and refreshing walks round them in steps of
    // four: places 1 to 4, then 5 to 8, then 1 to 4 again. With six candidates the first refresh
    // starts at index 4 and shows indexes 4, 5, 0 and 1. The empty list has returned before this,
    // so the modulo does not divide by zero.
    const std::size_t near = std::min<std::size_t>(list.size(), 2 * kOpponents);
    const std::size_t from = (std::size_t(self.refreshes) * kOpponents) % near;
    // Limiting the count to near keeps a small group from showing the same player twice: with
    // three candidates three cards are sent.
    for (std::size_t k = 0; k < std::min<std::size_t>(kOpponents, near); ++k)
        shown.push_back(opponentOf(server, list[(from + k) % near]));
    return shown;
}

/// The end of today's duel (22:00 UTC+8), in milliseconds.
std::int64_t endTimeMs(Server& server) {
    // While the duel runs, its end is the timetable's next change. In any other stage, or when the
    // timetable knows no further change, the fixed closing hour of today is used.
    if (world::stageOf(server, kEvent) == kRunning)
        if (const auto next = world::nextChange(server, kEvent, server.now()))
            return std::int64_t(std::llround(*next * 1000));
    return (dayStart(today(server)) + kEndHour * 3600) * 1000;
}

std::int64_t nowMs(Server& server) { return std::int64_t(std::floor(server.now() * 1000)); }

int winPrestige(Server& server) {
    const auto& constants = server.rows().table<data::ConstantDataColumns>();
    const auto it = constants.find("Challenge.HeroDuel.Win.Prestige");
    if (it == constants.end()) return kDefaultWinPrestige;
    // atoi gives 0 for text that does not start with a number, so such a value falls back to the
    // default just as a missing, zero or negative one does.
    const int v = std::atoi(it->second.value.c_str());
    return v > 0 ? v : kDefaultWinPrestige;
}

const std::vector<data::HeroDuelRewardDataColumns>& rewardRows(Server& server) {
    const auto& rows = server.rows().rows<data::HeroDuelRewardDataColumns>();
    return rows;
}

std::vector<s2c::DropItem> dropsOf(const std::string& text) { return awardDrops(text); }

/// Gives rewards to the asking account in its own transaction and tells what came.
void give(Call& call, const std::vector<s2c::DropItem>& items, const std::function<void(Database&)>& alsoRecord) {
    bag::Changes changes;
    {
        // The claim and the goods are committed together, so a reward cannot be handed out without
        // its claim being recorded, nor the other way round. The client is told after the commit,
        // when the changes are final.
        Database::Transaction tx(call.server.db());
        alsoRecord(call.server.db());
        giveDrops(call, tx, items, changes);
        tx.commit();
    }
    bag::pushChanges(call, changes);
    call.push(s2c::REWARD_INFO{items});
    players::pushResources(call, {players::kCoin, players::kSycee, kPrestige});
}

/// A fight's effect on both standings, kept as a report: the winner's score gains the previewed points (a defender
/// who won keeps his); the attacker is ranked from his first fight.
std::int64_t recordFight(Server& server, std::int64_t attacker, std::int64_t defender, bool won,
                         const std::string& replay) {
    auto& db = server.db();
    // Both players must be enrolled; otherwise nothing is written and 0 is returned. The function
    // opens no transaction of its own: both callers wrap it in one, which keeps the scores and the
    // report together.
    auto a = memberOf(db, attacker);
    auto d = memberOf(db, defender);
    if (!a || !d) return 0;
    // The old ranks and the gain have to be taken before any score changes. Computed later, the
    // ranks would equal the new ones and the gain would rest on the wrong difference.
    const int aOld = rankOf(db, *a), dOld = rankOf(db, *d);
    const int gain = scoreGain(d->score, a->score);
    // The defender loses half of what the attacker gains, rounded down, and does not fall below 0.
    // If 1000 beats 1100, the gain is 35: the attacker goes to 1035 and the defender to 1100 - 17
    // = 1083. A lost attack changes neither score.
    if (won) {
        a->score += gain;
        d->score = std::max(0, d->score - gain / 2);
    }
    // The attacker becomes ranked whether he won or lost. The defender's flag is left alone, so
    // being attacked does not put a player into the standing.
    db.exec("UPDATE hero_duel_players SET score = ?, ranked = 1 WHERE player = ?", {std::int64_t(a->score), attacker});
    db.exec("UPDATE hero_duel_players SET score = ? WHERE player = ?", {std::int64_t(d->score), defender});
    // The copy must follow the row just written: rankOf() returns 0 for a member whose flag is
    // false, and a first fight would then be reported without a new rank.
    a->ranked = true;
    const int aNew = rankOf(db, *a), dNew = rankOf(db, *d);
    const auto aCard = world::card(server, attacker), dCard = world::card(server, defender);
    db.exec(
        "INSERT INTO hero_duel_reports (grp, attacker, defender, win, time_ms, att_old, att_new, def_old, def_new, "
        "att_score, def_score, att_power, def_power, replay) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {std::int64_t(a->group), attacker, defender, std::int64_t(won), nowMs(server), std::int64_t(aOld),
         std::int64_t(aNew), std::int64_t(dOld), std::int64_t(dNew), std::int64_t(a->score), std::int64_t(d->score),
         aCard ? aCard->power : 0, dCard ? dCard->power : 0, replay});
    return db.scalar("SELECT last_insert_rowid()").value_or(0);
}

/// The standing, today's challenges and boxes, the end and the opponents.
void pushInfo(Call& call) {
    // me() comes first because it creates the tables, enrols the caller and turns the day; the
    // claims and counts read below would otherwise belong to a state not yet brought up to date.
    const Member self = me(call);
    auto& db = call.server.db();
    const auto boxes = claimed(db, self.player, today(call.server), kBox);
    call.push(s2c::GET_HERO_DUEL_INFO_RESPONSE{self.group, rankOf(db, self), self.score, endTimeMs(call.server),
                                               self.challenges, std::vector<std::int32_t>(boxes.begin(), boxes.end()),
                                               opponents(call.server, self)});
}

// --- the status, the champions, the standing and the opponents --------------------------------------------------

/// The day's reward of a rank: the daily row (kind 2) whose range holds it; none for an unranked player.
std::vector<s2c::DropItem> dailyRewardOf(Server& server, int rank) {
    // param1 and param2 are the first and last rank of the row's band, both included. A rank
    // beyond the last band gets an empty list.
    if (rank <= 0) return {};
    for (const auto& row : rewardRows(server))
        if (row.type == kDailyKind && rank >= row.param1 && rank <= row.param2) return dropsOf(row.rewards);
    return {};
}

// The const bool globals from here on exist for their initializers, which register the handlers
// and hooks while the program's static objects are set up. Their values are not used.
const bool status = world::onStage(std::string(kEvent), [](Call& call, int stage) {
    s2c::NOTIVE_HERO_DUEL_STATUS message;
    message.status = stage;
    call.push(message);
    // Once the day's duels are over, each ranked player's reward of the day comes by mail, once.
    if (stage != kOver) return;
    auto& db = call.server.db();
    ensureSchema(db);
    // The player is looked up with memberOf() and not me(), so an account that has not opened the
    // duel is not enrolled by a login or a stage change. Its rank is then 0.
    const auto self = memberOf(db, call.session.account);
    const int rank = self ? rankOf(db, *self) : 0;
    world::Outbox out(call.server);
    if (mail::addDailyRewardMail(call.server, out, call.session.account, kEvent,
                                 {"英雄大会每日奖励", "今日排名奖励",
                                  "侠士今日于英雄大会位列第" + std::to_string(rank) + "名，特奉上奖赏，请查收。",
                                  dailyRewardOf(call.server, rank)}))
        out.send();
});

const bool last =
    Handlers::add<c2s::GET_HERO_DUEL_LAST_REQUEST>([](Call& call, const c2s::GET_HERO_DUEL_LAST_REQUEST&) {
        const Member self = me(call);
        auto& db = call.server.db();
        const int stage = world::stageOf(call.server, kEvent);
        s2c::GET_HERO_DUEL_LAST_RESPONSE answer;
        answer.open = stage == kRunning;
        // 1 while the duel runs, 2 once it is over and 0 in any other stage.
        answer.number = stage == kRunning ? 1 : stage == kOver ? 2 : 0;
        const auto group = standing(db, self.group);
        if (!group.empty())
            if (const auto card = world::card(call.server, group.front().player))
                answer.currentChampion = s2c::HeroDuelChampion{card->icon, card->name, 1, card->power};
        // The champion of all groups, and the strongest guild by its members' scores.
        std::optional<Member> best;
        std::map<std::int64_t, std::int64_t> guildScores;
        for (int g = 1; g <= kGroups; ++g)
            for (const auto& m : standing(db, g)) {
                // The strict comparison keeps the first player found when scores are equal, which
                // is the one of the lower group and, within a group, of the lower id. Guild sums
                // count ranked members alone, because standing() lists no others, and players
                // without a guild add to none.
                if (!best || m.score > best->score) best = m;
                if (const auto guild = world::guildOf(db, m.player)) guildScores[guild] += m.score;
            }
        if (best)
            if (const auto card = world::card(call.server, best->player)) {
                // The formation is sent as nine cells in order, with role 0 in the empty ones. The
                // bounds check matters because the hero's cell is used directly as an index into
                // the nine.
                std::vector<s2c::HeroDuelChampionRole> roles(9, s2c::HeroDuelChampionRole{0, std::nullopt});
                if (const auto lineup = world::lineupOf(call.server, best->player))
                    for (const auto& h : lineup->heroes)
                        if (h.cell >= 0 && h.cell < 9) roles[std::size_t(h.cell)].roleId = h.roleId;
                answer.personalChampion =
                    s2c::HeroDuelPersonalChampion{serverName(call.server, best->player), card->name, roles};
            }
        // On equal sums the guild with the lower id wins, as the map is ordered by id and
        // max_element keeps the first of equals. With no guild scores at all it returns end(), and
        // no guild champion is sent.
        const auto top = std::max_element(guildScores.begin(), guildScores.end(),
                                          [](const auto& a, const auto& b) { return a.second < b.second; });
        if (top != guildScores.end())
            if (const auto guild = world::guild(db, top->first)) {
                const auto* s = world::cast(call.server).server(guild->server);
                answer.guildChampion = s2c::HeroDuelGuildChampion{s ? s->name : "", guild->name, guild->banner};
            }
        call.push(answer);
    });

const bool info = Handlers::add<c2s::GET_HERO_DUEL_INFO_REQUEST>(
    [](Call& call, const c2s::GET_HERO_DUEL_INFO_REQUEST&) { pushInfo(call); });

const bool refresh = Handlers::add<c2s::REFRESH_HERO_DUEL_PLAYERS_REQUEST>(
    [](Call& call, const c2s::REFRESH_HERO_DUEL_PLAYERS_REQUEST&) {
        Member self = me(call);
        call.server.db().exec("UPDATE hero_duel_players SET refreshes = refreshes + 1 WHERE player = ?", {self.player});
        // The copy was read before the update, so it is advanced by hand; without this the answer
        // would show the same four opponents again and the new ones would appear one request late.
        ++self.refreshes;
        call.push(s2c::REFRESH_HERO_DUEL_PLAYERS_RESPONSE{self.group, rankOf(call.server.db(), self), self.score,
                                                          opponents(call.server, self)});
    });

const bool details = Handlers::add<c2s::GET_HERO_DUEL_DETAILS_REQUEST>([](Call& call,
                                                                          const c2s::GET_HERO_DUEL_DETAILS_REQUEST& r) {
    // Called for its effects alone: it makes sure that the tables and the cast's rows exist before
    // the target is looked up.
    me(call);
    auto& db = call.server.db();
    const std::int64_t target = r.playerId.value_or(0);
    const auto other = memberOf(db, target);
    const auto card = world::card(call.server, target);
    const auto lineup = world::lineupOf(call.server, target);
    // A target needs a duel row, a world card and a line-up. One that lacks any of them is
    // answered as no such player, and the pointers below may then be used without further checks.
    if (!other || !card || !lineup) return call.refuse(kNoSuchPlayer);
    s2c::GET_HERODUEL_DETAILS_RESPONSE answer{
        target, card->name, card->power, rankOf(db, *other), other->group, other->score, card->icon, card->frame, {}};
    // The list is an optional field of the message, so it is created even if no hero follows; the
    // client then gets an empty list rather than none. The other answers do the same with theirs.
    answer.info.emplace();
    for (const auto& h : lineup->heroes) answer.info->push_back(s2c::HeroDuelLineupHero{h.cell, h.roleId, 0});
    call.push(answer);
});

// --- the challenge and its fight --------------------------------------------------------------------------------

const bool challenge =
    Handlers::add<c2s::CHALLENGE_HERO_DUEL_REQUEST>([](Call& call, const c2s::CHALLENGE_HERO_DUEL_REQUEST& r) {
        const Member self = me(call);
        auto& db = call.server.db();
        if (world::stageOf(call.server, kEvent) != kRunning) return call.refuse(kClosed);
        const std::int64_t target = r.targetId.value_or(0);
        const auto other = memberOf(db, target);
        const auto lineup = world::lineupOf(call.server, target);
        // An opponent must be enrolled, have a line-up, be another player and belong to the own
        // group. It need not be among the four last shown.
        if (!other || !lineup || target == self.player || other->group != self.group) return call.refuse(kNoSuchPlayer);
        // A revenge names an own report that the target won as the attacker and that was not avenged yet.
        std::int64_t avenging = 0;
        // Without a report id this is a plain challenge and avenging stays 0. An id that is not a
        // number is read as 0, which matches no report, and is refused.
        if (const std::string id = r.reportId.value_or(""); !id.empty()) {
            const auto rows = db.query(
                "SELECT id FROM hero_duel_reports WHERE id = ? AND attacker = ? AND defender = ? "
                "AND win = 1 AND avenged = 0",
                {std::int64_t(std::atoll(id.c_str())), target, self.player});
            if (rows.empty()) return call.refuse(kNoRevenge);
            avenging = asInt(rows[0][0]);
        }
        // The try is spent after every check that can refuse for another reason, so a challenge
        // refused for its stage, target or revenge costs nothing.
        if (!players::spendCounter(call.server, self.player, kCounter, 1)) return call.refuse(errors::kNoTriesLeft);
        db.exec("UPDATE hero_duel_players SET challenges = challenges + 1 WHERE player = ?", {self.player});
        // The pending row must be there before the fight starts, since the report hook learns from
        // it who was fought. REPLACE drops an earlier challenge that was never reported: its try
        // stays spent, but it can no longer change a score.
        db.exec("INSERT OR REPLACE INTO hero_duel_pending (player, target, avenging) VALUES (?, ?, ?)",
                {self.player, target, avenging});
        players::pushCounter(call.server, call.session, kCounter);
        world::challenge(call, kFightType, *lineup);
    });

// The fight's report: the standings move, a win pays prestige, and the stored fight becomes the report's replay.
const bool result = fight::setReportHook(
    kFightType, [](Call& call, const c2s::FIGHT_END_REQUEST& report, bool win, s2c::FIGHT_RESULT& out) {
        auto& db = call.server.db();
        ensureSchema(db);
        const auto pending =
            db.query("SELECT target, avenging FROM hero_duel_pending WHERE player = ?", {call.session.account});
        // Without a pending challenge the report has no effect here. As the row is deleted with
        // the first settlement, a second report of the same fight moves no score and pays no
        // prestige.
        if (pending.empty()) return;
        const std::int64_t target = asInt(pending[0][0]), avenging = asInt(pending[0][1]);
        const auto stored = fight::FightStore(call).endFight(report);
        const int prestige = win ? winPrestige(call.server) : 0;
        {
            // Removing the pending row, moving the scores, marking the revenge and paying the
            // prestige stand or fall together. If the removal were committed on its own, a failure
            // after it would lose the fight's result.
            Database::Transaction tx(db);
            db.exec("DELETE FROM hero_duel_pending WHERE player = ?", {call.session.account});
            recordFight(call.server, call.session.account, target, win, "f" + std::to_string(stored.value_or(0)));
            // The revenge is used up by being fought, whether it was won or lost.
            if (avenging != 0) db.exec("UPDATE hero_duel_reports SET avenged = 1 WHERE id = ?", {avenging});
            if (prestige > 0) call.grant(tx, kPrestige, prestige);
            tx.commit();
        }
        if (prestige > 0) {
            // Adds the prestige to the takings of the fight's result message, while pushResources
            // tells the client the new total.
            fight::listTakings(out, {s2c::DropItem{kPrestige, 0, prestige}});
            players::pushResources(call, {kPrestige});
        }
        // The main screen under the fight shows the new standing when the player comes back.
        pushInfo(call);
    });

// A cast player of the target's group attacks it: the rules fight it out, and the target may avenge a defeat.
// A duellist's power changed: the others of his group who are online see it on his opponent card at once.
const bool powers =
    world::onRankingChange(std::string(world::kPowerBoard), [](Server& server, std::int64_t player, double power) {
        auto& db = server.db();
        ensureSchema(db);
        const auto self = memberOf(db, player);
        if (!self) return;
        world::Outbox out(server);
        // Everyone enrolled in the group is addressed, ranked or not, because any of them may have
        // the player's card on the screen. The news is dropped for those offline, who get the
        // current power with their next request.
        for (const auto& row : db.query("SELECT player FROM hero_duel_players WHERE grp = ? AND player <> ?",
                                        {std::int64_t(self->group), player}))
            out.toPlayer(asInt(row[0]), s2c::HERO_DUEL_POWER_UPDATE{player, static_cast<std::int64_t>(power)},
                         world::Offline::Drop);
        out.send();
    });

const bool attack = world::CastActs::add(
    "hero_duel.attack",
    [](Server& server, const world::Act& act) {
        auto& db = server.db();
        ensureSchema(db);
        enrolCast(server);
        const auto attacker = memberOf(db, act.cast);
        // An act may name its target. If it names none, or one who is not enrolled, a target is
        // chosen below.
        auto target = act.target != 0 ? memberOf(db, act.target) : std::nullopt;
        if (!attacker) return;
        if (!target) {
            // On its own a cast player picks the best real player of its group, else the group's leader.
            const auto rows = db.query(
                "SELECT player FROM hero_duel_players WHERE grp = ? AND player < ? AND ranked = 1 "
                "ORDER BY score DESC LIMIT 1",
                {std::int64_t(attacker->group), world::playerIdOf(0, world::kCastBase)});
            const auto list = standing(db, attacker->group);
            if (!rows.empty())
                target = memberOf(db, asInt(rows[0][0]));
            else if (!list.empty() && list.front().player != act.cast)
                target = list.front();
        }
        // No battle is fought if no target was found or if the act named the attacker himself.
        if (!target || target->player == attacker->player) return;
        const auto a = world::lineupOf(server, attacker->player), d = world::lineupOf(server, target->player);
        if (!a || !d) return;
        // The battle is computed before the transaction opens, and its id goes into the report
        // behind a "b", which sends the replay to the world's battles instead of the stored client
        // fights.
        const auto battle = world::computeBattle(server, kFightType, *a, *d, act.seed);
        Database::Transaction tx(db);
        recordFight(server, attacker->player, target->player, battle.attackerWon, "b" + std::to_string(battle.id));
        tx.commit();
    },
    {.life = 1});

// --- boxes, rankings, settlement and the exchange --------------------------------------------------------------

const bool box =
    Handlers::add<c2s::RECEIVE_BOX_REWARD_REQUEST>([](Call& call, const c2s::RECEIVE_BOX_REWARD_REQUEST& r) {
        const Member self = me(call);
        const int number = r.box.value_or(0);
        // Boxes are addressed by their position among the box rows, counted from 1, and not by the
        // rows' own ids. The claim stores the same position, so reordering the box rows would
        // change which box a claim of today stands for.
        std::vector<const data::HeroDuelRewardDataColumns*> boxes;
        for (const auto& row : rewardRows(call.server))
            if (row.type == kBoxKind) boxes.push_back(&row);
        if (number < 1 || std::size_t(number) > boxes.size()) return call.refuse(errors::kBadRequest);
        const auto* row = boxes[std::size_t(number - 1)];
        auto& db = call.server.db();
        const auto day = today(call.server);
        if (claimed(db, self.player, day, kBox).count(number)) return call.refuse(kClaimed);
        // param1 is the number of today's challenges the box asks for. Challenges are counted when
        // they start, so a lost or unfinished fight counts as well.
        if (self.challenges < row->param1) return call.refuse(kBoxLocked);
        // The claim is passed in as a callback so that give() can record it in the same
        // transaction as the goods.
        give(call, dropsOf(row->rewards), [&](Database& d) { addClaim(d, self.player, day, kBox, number); });
        call.push(s2c::RECEIVE_BOX_REWARD_RESPONSE{number});
    });

const bool rank =
    Handlers::add<c2s::GET_HERO_DUEL_RANK_REQUEST>([](Call& call, const c2s::GET_HERO_DUEL_RANK_REQUEST& r) {
        const Member self = me(call);
        const int group = r.group.value_or(0);
        if (group < 1 || group > kGroups) return call.refuse(errors::kBadRequest);
        const auto list = standing(call.server.db(), group);
        s2c::GET_HERO_DUEL_RANK_RESPONSE answer;
        // The asker has a rank in the own group alone; for another group 0 is sent, while the
        // score is sent in either case.
        answer.myRank = self.group == group ? rankOf(call.server.db(), self) : 0;
        answer.myScore = self.score;
        answer.headPicFrame = 0;
        answer.topPlayerRanks.emplace();
        answer.otherRanks.emplace();
        for (std::size_t i = 0; i < list.size() && i < std::size_t(kTopPlaces); ++i) {
            const auto p = opponentOf(call.server, list[i]);
            answer.topPlayerRanks->push_back(s2c::HeroDuelTopPlayer{p.playerName, p.playerLevel, p.guildName,
                                                                    p.playerScore, p.fightPower, p.useIcon});
        }
        for (const auto& [begin, end] : kBands) {
            // The bands are in rising order, so the first one that begins beyond the end of the
            // list ends the loop. This also guards the index below.
            if (std::size_t(begin) > list.size()) break;
            const auto& first = list[std::size_t(begin - 1)];
            // The band's lowest score comes from its last filled place. With 35 ranked members the
            // band 21 to 50 names the 21st player and shows the 35th player's score, and the band
            // 51 to 100 is left out.
            const auto& lowest = list[std::min(list.size(), std::size_t(end)) - 1];
            const auto card = world::card(call.server, first.player);
            answer.otherRanks->push_back(s2c::HeroDuelRankBand{begin, end, card ? card->name : "", lowest.score});
        }
        call.push(answer);
    });

const bool guildRank =
    Handlers::add<c2s::GET_HERO_DUEL_GUILD_RANK_REQUEST>([](Call& call, const c2s::GET_HERO_DUEL_GUILD_RANK_REQUEST&) {
        const Member self = me(call);
        auto& db = call.server.db();
        std::map<std::int64_t, std::int64_t> scores;
        for (int g = 1; g <= kGroups; ++g)
            for (const auto& m : standing(db, g))
                if (const auto guild = world::guildOf(db, m.player)) scores[guild] += m.score;
        // The map hands the guilds over in order of id, and the stable sort keeps that order among
        // equal scores, so ties go to the lower id.
        std::vector<std::pair<std::int64_t, std::int64_t>> order(scores.begin(), scores.end());
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        s2c::GET_HERO_DUEL_GUILD_RANK_RESPONSE answer;
        answer.guildRanks.emplace();
        const auto mine = world::guildOf(db, self.player);
        answer.myGuildRank = 0;
        answer.myGuildScore = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            // The loop runs past the tenth place so that the asker's guild finds its rank wherever
            // it stands. An asker without a guild matches nothing, since no scores are kept under
            // guild 0, and rank and score stay 0.
            if (order[i].first == mine) answer.myGuildRank = int(i) + 1, answer.myGuildScore = int(order[i].second);
            if (i >= std::size_t(kTopPlaces)) continue;
            const auto guild = world::guild(db, order[i].first);
            // A guild that can no longer be loaded is left out of the list without moving the
            // others up: the ranks still count it.
            if (!guild) continue;
            const auto members = world::membersOf(db, guild->id);
            // The first of the guild's members is shown as its leader, which relies on the order
            // in which membersOf() returns them.
            const auto leader = members.empty() ? std::nullopt : world::card(call.server, members.front().playerId);
            const auto* s = world::cast(call.server).server(guild->server);
            answer.guildRanks->push_back(s2c::HeroDuelGuildRank{s ? s->name : "", guild->name,
                                                                leader ? leader->name : "", guild->level,
                                                                int(order[i].second), guild->banner});
        }
        call.push(answer);
    });

const bool settlementInfo = Handlers::add<c2s::GET_SETTLEMENT_REWARD_INFO_REQUEST>(
    [](Call& call, const c2s::GET_SETTLEMENT_REWARD_INFO_REQUEST&) {
        const Member self = me(call);
        // Claims are kept under today although the reward is for yesterday's rank, so the set
        // empties at the same day change that renews yesterdayRank.
        const auto ids = claimed(call.server.db(), self.player, today(call.server), kSettlement);
        call.push(s2c::GET_SETTLEMENT_REWARD_INFO_RESPONSE{rankOf(call.server.db(), self), self.yesterdayRank,
                                                           std::vector<std::int32_t>(ids.begin(), ids.end())});
    });

const bool settlementClaim = Handlers::add<c2s::RECEIVE_SETTLEMENT_REWARD_REQUEST>(
    [](Call& call, const c2s::RECEIVE_SETTLEMENT_REWARD_REQUEST& r) {
        const Member self = me(call);
        const int id = r.rewardId.value_or(0);
        const auto& rows = rewardRows(call.server);
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const auto& x) { return x.id == id && x.type == kSettlementKind; });
        if (row == rows.end()) return call.refuse(errors::kBadRequest);
        // Yesterday's rank reaches its own band and every band below it.
        if (self.yesterdayRank == 0 || self.yesterdayRank > row->param2) return call.refuse(kRankLow);
        auto& db = call.server.db();
        const auto day = today(call.server);
        if (claimed(db, self.player, day, kSettlement).count(id)) return call.refuse(kClaimed);
        give(call, dropsOf(row->rewards), [&](Database& d) { addClaim(d, self.player, day, kSettlement, id); });
        call.push(s2c::RECEIVE_SETTLEMENT_REWARD_RESPONSE{id});
    });

const std::map<int, data::HeroDuiHuanDataColumns>& offers(Server& server) {
    const auto& rows = server.rows().table<data::HeroDuiHuanDataColumns>();
    return rows;
}

const bool convertInfo =
    Handlers::add<c2s::GET_REBATE_CONVERT_INFO_REQUEST>([](Call& call, const c2s::GET_REBATE_CONVERT_INFO_REQUEST&) {
        const Member self = me(call);
        auto& db = call.server.db();
        s2c::GET_REBATE_CONVERT_INFO_RESPONSE answer;
        answer.rank = rankOf(db, self);
        answer.info.emplace();
        // Only offers taken today are listed, each with its count; one that is not in the list has
        // not been used today.
        for (const int id : claimed(db, self.player, today(call.server), kConvert))
            answer.info->push_back(
                s2c::HeroDuelConvertCount{id, claimCount(db, self.player, today(call.server), kConvert, id)});
        call.push(answer);
    });

const bool convert =
    Handlers::add<c2s::REBATE_CONVERT_REWARD_REQUEST>([](Call& call, const c2s::REBATE_CONVERT_REWARD_REQUEST& r) {
        const Member self = me(call);
        const int id = r.convertId.value_or(0);
        const auto it = offers(call.server).find(id);
        if (it == offers(call.server).end()) return call.refuse(errors::kBadRequest);
        const auto& offer = it->second;
        auto& db = call.server.db();
        const auto day = today(call.server);
        const int made = claimCount(db, self.player, day, kConvert, id);
        // offer.number is the limit per player and day, counted through the claims of kind
        // kConvert.
        if (made >= offer.number) return call.refuse(kSoldOut);
        const int rank = rankOf(db, self);
        // The exchange goes by the present rank, unlike the settlement, which goes by yesterday's.
        // offer.rank is the worst rank still admitted.
        if (rank == 0 || rank > offer.rank) return call.refuse(kRankLow);
        // The rebate is in tenths of the full price, and a fraction is rounded up: 250 prestige at
        // rebate 7 costs 175, and 255 costs 178.5, so 179. A rebate of 10 is the full price.
        const auto price = std::int64_t(std::ceil(double(offer.prestige) * double(offer.rebate) / 10));
        const auto items = dropsOf(offer.rewards);
        bag::Changes changes;
        {
            Database::Transaction tx(db);
            // Payment comes first in the transaction. When it fails, the function leaves before
            // anything is claimed or given, and nothing is committed.
            if (!call.pay(tx, kPrestige, price)) return;
            addClaim(db, self.player, day, kConvert, id);
            giveDrops(call, tx, items, changes);
            tx.commit();
        }
        bag::pushChanges(call, changes);
        call.push(s2c::REWARD_INFO{items});
        players::pushResources(call, {players::kCoin, players::kSycee, kPrestige});
        // made was read before this exchange, so one more is taken off: with a limit of 5 and 2
        // made before, 2 remain.
        call.push(s2c::REBATE_CONVERT_REWARD_RESPONSE{id, offer.number - made - 1});
    });

// --- reports and their replays ----------------------------------------------------------------------------------

s2c::HeroDuelReportRole roleOf(Server& server, std::int64_t player, const SqlValue& power, const SqlValue& score,
                               const SqlValue& rankNow, const SqlValue& rankBefore, int group) {
    // Name and server are looked up now, while power, score and ranks come from the report and
    // show the state at the fight. The new rank is passed before the old one, the reverse of their
    // order in the columns.
    const auto card = world::card(server, player);
    return s2c::HeroDuelReportRole{serverName(server, player), card ? card->name : "", asInt(power), int(asInt(score)),
                                   int(asInt(rankNow)),        int(asInt(rankBefore)), group};
}

// The readers below take the columns by position: 0 id, 2 attacker, 3 defender, 4 win, 5 time, 6
// and 7 the attacker's old and new rank, 8 and 9 the defender's, 10 and 11 the scores, 12 and 13
// the powers, 14 avenged. A new column belongs at the end, or every index after it shifts.
constexpr const char* kReportColumns =
    "id, grp, attacker, defender, win, time_ms, att_old, att_new, def_old, def_new, att_score, def_score, att_power, "
    "def_power, avenged";

const bool masterReports =
    Handlers::add<c2s::GET_HERO_DUEL_REPORT_REQUEST>([](Call& call, const c2s::GET_HERO_DUEL_REPORT_REQUEST& r) {
        me(call);
        const int group = r.group.value_or(0);
        s2c::GET_HERO_DUEL_REPORT_RESPONSE answer;
        answer.reports.emplace();
        // The inner query picks the newest twenty and the outer one turns them round, so the
        // client receives them oldest first. A group that does not exist simply has no reports.
        const auto rows = call.server.db().query(std::string("SELECT * FROM (SELECT ") + kReportColumns +
                                                     " FROM hero_duel_reports WHERE grp = ? ORDER BY id DESC LIMIT ?) "
                                                     "ORDER BY id ASC",
                                                 {std::int64_t(group), std::int64_t(kReportsShown)});
        for (const auto& x : rows)
            answer.reports->push_back(s2c::HeroDuelMasterReport{
                std::to_string(asInt(x[0])), roleOf(call.server, asInt(x[2]), x[12], x[10], x[7], x[6], group),
                roleOf(call.server, asInt(x[3]), x[13], x[11], x[9], x[8], group), asInt(x[4]) != 0, asInt(x[5])});
        call.push(answer);
    });

const bool myReports =
    Handlers::add<c2s::GET_HERO_DUEL_MY_REPORT_REQUEST>([](Call& call, const c2s::GET_HERO_DUEL_MY_REPORT_REQUEST&) {
        const Member self = me(call);
        s2c::GET_HERO_DUEL_MY_REPORT_RESPONSE answer;
        answer.reports.emplace();
        const auto rows = call.server.db().query(
            std::string("SELECT * FROM (SELECT ") + kReportColumns +
                " FROM hero_duel_reports WHERE attacker = ? OR defender = ? ORDER BY id DESC LIMIT ?) ORDER BY id ASC",
            {self.player, self.player, std::int64_t(kReportsShown)});
        for (const auto& x : rows) {
            // A report is told from the asker's side. If he attacked, the other is the defender,
            // whose power is column 13, and the own ranks are columns 6 and 7; if he defended, it
            // is column 12 and columns 8 and 9, and the attacker's win is his defeat.
            const bool attacked = asInt(x[2]) == self.player;
            const std::int64_t other = attacked ? asInt(x[3]) : asInt(x[2]);
            const bool attackerWon = asInt(x[4]) != 0;
            const auto card = world::card(call.server, other);
            std::string guildName;
            if (card && card->guild != 0)
                if (const auto g = world::guild(call.server.db(), card->guild)) guildName = g->name;
            // The last flag but the time offers revenge under the same conditions that the
            // challenge checks: the asker was the defender, the attacker won and the report is not
            // avenged yet.
            answer.reports->push_back(s2c::HeroDuelMyReport{
                std::to_string(asInt(x[0])), serverName(call.server, other), other, card ? card->name : "",
                asInt(attacked ? x[13] : x[12]), guildName, attacked ? attackerWon : !attackerWon,
                int(asInt(attacked ? x[6] : x[8])), int(asInt(attacked ? x[7] : x[9])),
                !attacked && attackerWon && asInt(x[14]) == 0, asInt(x[5])});
        }
        call.push(answer);
    });

const bool video =
    Handlers::add<c2s::GET_HERO_DUEL_VIDEO_REQUEST>([](Call& call, const c2s::GET_HERO_DUEL_VIDEO_REQUEST& r) {
        me(call);
        const auto rows = call.server.db().query("SELECT replay, defender FROM hero_duel_reports WHERE id = ?",
                                                 {std::int64_t(std::atoll(r.reportId.value_or("").c_str()))});
        if (rows.empty()) return call.refuse(errors::kBadRequest);
        const std::string replay = asText(rows[0][0]);
        // The id follows the one-letter prefix, as in "b12" for battle 12. A text with no digits
        // behind the letter gives 0.
        const std::int64_t id = replay.size() > 1 ? std::atoll(replay.c_str() + 1) : 0;
        if (replay.starts_with("b")) {
            if (!world::tellReplay(call, id)) call.refuse(errors::kBadRequest);
            return;
        }
        const auto body = fight::FightStore(call).replayBody(id);
        if (!body) return call.refuse(errors::kBadRequest);
        // The defender sees his side on the left.
        const bool defender = asInt(rows[0][1]) == call.session.account;
        // The stored body is sent unchanged to both sides; the message code alone tells the client
        // which view to use. Anyone who is not the defender gets the attacker's view.
        call.session.sendBody(defender ? s2c::FIGHT_REPLAY::code : s2c::PLAY_REPLAY_ARENA_TOP_SUCCESS::code, *body);
    });

}  // namespace
}  // namespace nf::server::hero_duel
