// The north cave's requests. A run goes through the cave's floors in order, three to a round: a floor's challenge is
// a fight of type 16 with the options the player accepted, a won floor earns stars (one, plus one per accepted
// option) and cave tokens, a lost one ends the run; a round's chest is taken once its third floor is won, and then
// one of three buffs is offered for tokens. One reset a day starts a new run; the two sweeps pass floors already
// reached in an earlier run.
#include <algorithm>
#include <cmath>
#include <map>

#include "Server.h"
#include "bag/Bag.h"
#include "cave/CaveResets.h"
#include "common/ContentRows.h"
#include "common/Drops.h"
#include "fight/FightCast.h"
#include "fight/FightResults.h"
#include "login/Players.h"
#include "messages/cave.h"
#include "messages/fight.h"
#include "tables/BattleLimitedDataColumns.h"
#include "tables/ConstantDataColumns.h"
#include "tables/NorthCaveDataColumns.h"
#include "tables/NorthCaveExterAttrDataColumns.h"
#include "tables/NorthCaveNpcDataColumns.h"

namespace nf::server {
namespace {

// Answers the cave's messages from three database tables and a set of content tables. A handler
// loads the run with runOf, checks the request against it, changes its copy and writes it back
// with saveRun, which stamps the current day, so loading must come before saving. A fight spans
// two entry points: the challenge stores the accepted options and leaves a mark in the session,
// and the report hook takes that mark, reads the options back and pays. mayFight is the gate
// shared by challenges and sweeps. The two functions in the cave namespace let other code look at
// and add resets.
constexpr int kCaveFight = 16;
// A round's number times kPerRound is its last floor, so round 2 covers floors 4 to 6 and its
// chest hangs on floor 6.
constexpr int kPerRound = 3, kOffered = 3;
constexpr int kTokensPerFloor = 10, kTokensPerOption = 5;
// Key of the session mark that carries the floor number from the challenge to the fight's report.
constexpr const char* kCaveMark = "cave.attack";

// The choice in cave_floors is a bit mask of accepted options, 0 to 3, while the choice in
// cave_buffs is a buff id. There, choice 0 with skip 0 means the offer is still unanswered. The
// statements are run again on each load, which IF NOT EXISTS makes harmless.
const char* const kCaveSchema[] = {
    "CREATE TABLE IF NOT EXISTS cave_runs (account INTEGER PRIMARY KEY, next INTEGER, tokens INTEGER, chests INTEGER, "
    "resets INTEGER, reset_day INTEGER, failed INTEGER, best INTEGER, seed INTEGER)",
    "CREATE TABLE IF NOT EXISTS cave_floors (account INTEGER, floor INTEGER, formation INTEGER, score INTEGER, "
    "option1 INTEGER, option2 INTEGER, choice INTEGER, PRIMARY KEY (account, floor))",
    "CREATE TABLE IF NOT EXISTS cave_buffs (account INTEGER, round INTEGER, option1 INTEGER, option2 INTEGER, "
    "option3 INTEGER, choice INTEGER, skip INTEGER, PRIMARY KEY (account, round))",
};

// Content the handlers share. floors, lineups and buffs are keyed by row id, and a floor's number
// is the key into both floors and lineups. options holds just the ids, because the draw picks by
// position.
struct CaveTables {
    std::map<int, data::NorthCaveDataColumns> floors;
    std::map<int, data::NorthCaveNpcDataColumns> lineups;
    std::map<int, data::NorthCaveExterAttrDataColumns> buffs;
    std::vector<int> options;
    int refreshPrice = 0;
};

const CaveTables& caveTables(Server& server) {
    return server.rows().made([](const std::filesystem::path& content) {
        CaveTables t;
        t.floors = readTable<data::NorthCaveDataColumns>(content);
        t.lineups = readTable<data::NorthCaveNpcDataColumns>(content);
        t.buffs = readTable<data::NorthCaveExterAttrDataColumns>(content);
        for (const auto& [id, row] : readTable<data::BattleLimitedDataColumns>(content)) t.options.push_back(id);
        // The price stays 0 when the constant is absent, and atoi also gives 0 for text that is
        // not a number; a refresh then costs nothing.
        for (const auto& [key, row] : readTable<data::ConstantDataColumns>(content))
            if (key == "North.Cave.Battle.Options.Refresh") t.refreshPrice = std::atoi(row.value.c_str());
        return t;
    });
}

// The defaults are a fresh run with its one reset. Runs are also built by position, in runOf and
// in the reset handler, so a field added or moved here has to be matched in both.
struct Run {
    int next = 1, tokens = 0, chests = 0, resets = 1, failed = 0, best = 0, seed = 0;
};

// Day number with the turn shifted by 28800 seconds, eight hours, so a new day starts at 16:00
// UTC, which is midnight at UTC+8. For example 57600 gives (57600 + 28800) / 86400 = day 1, and
// 57599 is still day 0.
std::int64_t caveToday(Server& server) { return std::int64_t(std::floor((server.now() + 28800) / 86400)); }

/// The two options a floor offers on a draw: two different rows of the option table.
std::pair<int, int> optionsFor(const CaveTables& t, int floor, int draw) {
    // Two different rows need at least two to pick from; this also keeps the modulo by n - 1 below
    // from dividing by zero.
    if (t.options.size() < 2) return {0, 0};
    const std::size_t n = t.options.size();
    // The draw is pure arithmetic, so the same floor and draw give the same pair again. With 10
    // options, floor 4 and draw 1, a is 17 % 10 = 7, and b is (7 + 1 + 5 % 9) % 10 = 3. The step
    // from a to b lies between 1 and n - 1, which keeps the two apart.
    const std::size_t a = std::size_t(floor * 3 + draw * 5) % n;
    const std::size_t b = (a + 1 + std::size_t(draw + floor) % (n - 1)) % n;
    return {t.options[a], t.options[b == a ? (a + 1) % n : b]};
}

// Drops the account's floors and buff offers and lays out each floor again with score 0 and
// nothing accepted. The seed serves as the draw for all floors, so the caller must save the same
// seed in the run. The formation column holds the floor number; the fight itself takes its
// formation from the lineups table.
void newFloors(Call& call, const CaveTables& t, int seed) {
    auto& db = call.server.db();
    db.exec("DELETE FROM cave_floors WHERE account = ?", {call.session.account});
    db.exec("DELETE FROM cave_buffs WHERE account = ?", {call.session.account});
    for (const auto& [floor, row] : t.floors) {
        const auto [a, b] = optionsFor(t, floor, seed);
        db.exec(
            "INSERT INTO cave_floors (account, floor, formation, score, option1, option2, choice) "
            "VALUES (?, ?, ?, 0, ?, ?, 0)",
            {call.session.account, std::int64_t(floor), std::int64_t(floor), std::int64_t(a), std::int64_t(b)});
    }
}

// Replaces the whole row and stamps it with today. The run passed in must therefore come from
// runOf: saving an older copy on a new day would mark the day as seen without bringing its reset
// back.
void saveRun(Call& call, const Run& r) {
    call.server.db().exec(
        "INSERT OR REPLACE INTO cave_runs (account, next, tokens, chests, resets, reset_day, failed, best, seed) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {call.session.account, std::int64_t(r.next), std::int64_t(r.tokens), std::int64_t(r.chests),
         std::int64_t(r.resets), caveToday(call.server), std::int64_t(r.failed), std::int64_t(r.best),
         std::int64_t(r.seed)});
}

/// The account's run, begun when it has none; a new day brings the day's reset back.
Run runOf(Call& call) {
    auto& db = call.server.db();
    for (const char* statement : kCaveSchema) db.exec(statement);
    const auto rows =
        db.query("SELECT next, tokens, chests, resets, reset_day, failed, best, seed FROM cave_runs WHERE account = ?",
                 {call.session.account});
    Run r;
    // A first run uses draw 0. Its floors are written before the run's row, so the presence of
    // that row tells later loads that the floors were laid out.
    if (rows.empty()) {
        newFloors(call, caveTables(call.server), 0);
        saveRun(call, r);
        return r;
    }
    const auto& row = rows[0];
    // Column 4, reset_day, is passed over because Run has no field for it; it is compared just
    // below.
    r = {int(asInt(row[0])), int(asInt(row[1])), int(asInt(row[2])), int(asInt(row[3])),
         int(asInt(row[5])), int(asInt(row[6])), int(asInt(row[7]))};
    // The count is set to 1, not raised by 1, so resets left from an earlier day do not pile up.
    // Saving at once stamps the new day, so a later load today leaves the count alone.
    if (asInt(row[4]) != caveToday(call.server)) {
        r.resets = 1;
        saveRun(call, r);
    }
    return r;
}

int floorCount(Call& call) { return int(caveTables(call.server).floors.size()); }
// Relies on floors being numbered from 1 without gaps: with 30 floors the run is complete when
// next is 31.
bool allPassed(Call& call, const Run& r) { return r.next > floorCount(call); }

/// The buff offer of a round that waits for a choice.
bool buffPending(Call& call, int round) {
    const auto rows = call.server.db().query("SELECT choice, skip FROM cave_buffs WHERE account = ? AND round = ?",
                                             {call.session.account, std::int64_t(round)});
    // A round with no row has no offer and so holds nothing up.
    return !rows.empty() && asInt(rows[0][0]) == 0 && asInt(rows[0][1]) == 0;
}

/// Whether the run may fight or sweep its next floor: not failed, no chest or buff waiting, floors left.
bool mayFight(Call& call, const Run& r) {
    if (r.failed || allPassed(call, r)) return false;
    const int passed = r.next - 1;
    // The chest and the buff matter just at a round's border. With next 4, three floors are
    // passed, so chest 1 must be taken and its offer answered; with next 5, four are passed and
    // neither is looked at.
    if (passed > 0 && passed % kPerRound == 0) {
        const int round = passed / kPerRound;
        if (round > r.chests || buffPending(call, round)) return false;
    }
    return true;
}

// Reads columns by position: floor, formation, score, option1, option2, choice. The query in
// pushDetails must keep this order.
s2c::CaveFloorRecord caveFloorRecord(const SqlRow& row) {
    return {int(asInt(row[0])), int(asInt(row[1])), int(asInt(row[2])),
            std::vector<int>{int(asInt(row[3])), int(asInt(row[4]))}, int(asInt(row[5]))};
}

// Expects round, the three options, choice and skip in that order, as both buffOf and pushDetails
// select them.
s2c::CaveAttributeRecord buffRecord(const SqlRow& row) {
    return {int(asInt(row[0])), std::vector<int>{int(asInt(row[1])), int(asInt(row[2])), int(asInt(row[3]))},
            int(asInt(row[4])), asInt(row[5]) != 0};
}

std::optional<s2c::CaveAttributeRecord> buffOf(Call& call, int round) {
    const auto rows = call.server.db().query(
        "SELECT round, option1, option2, option3, choice, skip FROM cave_buffs WHERE account = ? AND round = ?",
        {call.session.account, std::int64_t(round)});
    if (rows.empty()) return std::nullopt;
    return buffRecord(rows[0]);
}

// Sends the whole state of the cave. It loads the run again, so callers must have saved their
// changes first.
void pushDetails(Call& call) {
    const Run r = runOf(call);
    s2c::NORTH_CAVE_DETAILS out;
    // 0 stands for no floor left; the fight and sweep results use the same convention.
    out.currentId = allPassed(call, r) ? 0 : r.next;
    out.maxPassCount = r.best;
    out.maxSweepCount = r.best;
    out.tokens = r.tokens;
    out.chestGotMark = r.chests;
    out.remainResetCount = r.resets;
    out.hasNotPass = r.failed != 0;
    // The lists are created before they are filled, so they are present even when there are no
    // rows.
    out.gameLevel.emplace();
    for (const auto& row : call.server.db().query("SELECT floor, formation, score, option1, option2, choice FROM "
                                                  "cave_floors WHERE account = ? ORDER BY floor",
                                                  {call.session.account}))
        out.gameLevel->push_back(caveFloorRecord(row));
    out.attribute.emplace();
    for (const auto& row : call.server.db().query("SELECT round, option1, option2, option3, choice, skip FROM "
                                                  "cave_buffs WHERE account = ? ORDER BY round",
                                                  {call.session.account}))
        out.attribute->push_back(buffRecord(row));
    call.push(out);
}

/// The rewards of a won floor: the victory's and those of the options accepted.
std::vector<s2c::DropItem> floorRewards(Call& call, const data::NorthCaveDataColumns& row, int choice) {
    auto drops = shownDrops(call.server, row.drop_1);
    // Bit 0 of the mask is the first option and adds drop_2, bit 1 is the second and adds drop_3;
    // a choice of 3 pays all three drops.
    if (choice & 1)
        for (const auto& d : shownDrops(call.server, row.drop_2)) drops.push_back(d);
    if (choice & 2)
        for (const auto& d : shownDrops(call.server, row.drop_3)) drops.push_back(d);
    return drops;
}

// The bool gives the registration an initialiser to run in, so the handler is added during static
// initialisation without a call from elsewhere. The other handlers below use the same form.
const bool caveDetails = Handlers::add<c2s::GET_NORTH_CAVE_DETAILS>(
    [](Call& call, const c2s::GET_NORTH_CAVE_DETAILS&) { pushDetails(call); });

const bool caveChallenge = Handlers::add<c2s::CHALLENGE_NORTH_CAVE>([](Call& call, const c2s::CHALLENGE_NORTH_CAVE& r) {
    const Run run = runOf(call);
    const auto& t = caveTables(call.server);
    const int floor = r.floorId.value_or(0), choice = r.choice.value_or(0);
    const auto row = t.floors.find(floor);
    const auto lineup = t.lineups.find(floor);
    // Just the run's next floor can be fought. A request without a floor becomes 0, which is
    // refused because next starts at 1. The choice is a two-bit mask, hence the range 0 to 3.
    if (row == t.floors.end() || lineup == t.lineups.end() || floor != run.next || !mayFight(call, run) || choice < 0 ||
        choice > 3) {
        call.refuse(errors::kBadRequest);
        return;
    }
    auto enemies = fight::npcLineUp(call.server.config().content, lineup->second.formation);
    if (enemies.empty()) {
        call.refuse(errors::kBadRequest);
        return;
    }
    // The report hook reads the accepted options from this row, so they are stored before the
    // fight starts.
    call.server.db().exec("UPDATE cave_floors SET choice = ? WHERE account = ? AND floor = ?",
                          {std::int64_t(choice), call.session.account, std::int64_t(floor)});
    call.session.marks[kCaveMark] = floor;
    fight::beginFight(call, kCaveFight, fight::playerLineUp(call), std::move(enemies));
});

// Settles a cave fight when its report arrives. The floor comes from the session mark and not from
// the report, and without a mark nothing is changed or paid.
const bool caveResult = fight::setReportHook(
    kCaveFight, [](Call& call, const c2s::FIGHT_END_REQUEST&, bool win, s2c::FIGHT_RESULT& fightResult) {
        const auto marked = fight::takeMark(call, kCaveMark);
        if (!marked) return;
        const int floor = int(*marked);
        Run run = runOf(call);
        const auto& t = caveTables(call.server);
        const auto row = t.floors.find(floor);
        // A failed run keeps its floor and tokens, but mayFight and the chest handler turn it down
        // until a reset clears the flag.
        if (!win || row == t.floors.end()) {
            run.failed = 1;
            saveRun(call, run);
            call.push(s2c::CHALLENGE_NORTH_CAVE_RESULT{0, allPassed(call, run) ? 0 : run.next, run.tokens});
            return;
        }
        const auto rows = call.server.db().query("SELECT choice FROM cave_floors WHERE account = ? AND floor = ?",
                                                 {call.session.account, std::int64_t(floor)});
        const int choice = rows.empty() ? 0 : int(asInt(rows[0][0]));
        // Counts the bits set: a choice of 2 is one accepted option and a choice of 3 is two.
        // Choice 3 thus gives 3 stars and 10 + 5 * 2 = 20 tokens.
        const int accepted = (choice & 1) + ((choice >> 1) & 1);
        // rank carries the raw mask, while result carries the star count.
        fightResult.rank = choice;
        // The result counts the floor's stars as the map keeps them, and lists what the floor pays.
        fightResult.result = 1 + accepted;
        const auto drops = floorRewards(call, row->second, choice);
        bag::ensureBag(call);
        bag::Changes changes;
        {
            // Stars, progress and drops are committed as one, so a floor is not marked as won
            // without its pay. The pushes wait until after the commit.
            Database::Transaction tx(call.server.db());
            call.server.db().exec("UPDATE cave_floors SET score = ? WHERE account = ? AND floor = ?",
                                  {std::int64_t(1 + accepted), call.session.account, std::int64_t(floor)});
            run.tokens += kTokensPerFloor + kTokensPerOption * accepted;
            run.next = floor + 1;
            // best outlives resets, so winning a low floor again in a later run must not lower it.
            run.best = std::max(run.best, floor);
            saveRun(call, run);
            giveDrops(call, tx, drops, changes);
            tx.commit();
        }
        players::pushResources(call, {players::kCoin, players::kSycee});
        bag::pushChanges(call, changes);
        fight::listTakings(fightResult, drops);
        call.push(s2c::CHALLENGE_NORTH_CAVE_RESULT{1 + accepted, allPassed(call, run) ? 0 : run.next, run.tokens});
    });

const bool caveRefresh =
    Handlers::add<c2s::REQUEST_CHANGE_CAVE_OPTION>([](Call& call, const c2s::REQUEST_CHANGE_CAVE_OPTION& r) {
        Run run = runOf(call);
        const auto& t = caveTables(call.server);
        const int floor = r.floorId.value_or(0);
        // Floors already passed are refused, but a floor further ahead than the next one may be
        // refreshed too.
        if (!t.floors.count(floor) || floor < run.next) {
            call.refuse(errors::kBadRequest);
            return;
        }
        // One counter serves the whole run, so each refresh moves the draw on, whichever floor it
        // is for. With 10 options, floor 4 goes from positions 2 and 7 at seed 0 to 7 and 3 at
        // seed 1.
        ++run.seed;
        const auto [a, b] = optionsFor(t, floor, run.seed);
        {
            // The price and the new options are kept together or not at all.
            Database::Transaction tx(call.server.db());
            // Returning here leaves the transaction without a commit and skips saveRun, so the
            // raised seed is not stored either.
            if (t.refreshPrice > 0 && !call.pay(tx, players::kSycee, t.refreshPrice)) return;
            // choice goes back to 0 because a mask accepted earlier referred to the old options.
            call.server.db().exec(
                "UPDATE cave_floors SET option1 = ?, option2 = ?, choice = 0 WHERE account = ? AND floor = ?",
                {std::int64_t(a), std::int64_t(b), call.session.account, std::int64_t(floor)});
            saveRun(call, run);
            tx.commit();
        }
        players::pushResources(call, {players::kSycee});
        call.push(s2c::NORTH_CAVE_CHANGE_OPTION_SUCCESS{floor, std::vector<int>{a, b}});
    });

const bool chest =
    Handlers::add<c2s::REQUEST_GET_CAVE_CHEST_REWARD>([](Call& call, const c2s::REQUEST_GET_CAVE_CHEST_REWARD& r) {
        Run run = runOf(call);
        const auto& t = caveTables(call.server);
        const int round = r.round.value_or(0);
        const auto row = t.floors.find(round * kPerRound);
        // Chests are taken in order and once each: the round must be the one after the last chest
        // taken. For round 2 that means chests is 1 and at least six floors are passed.
        if (round != run.chests + 1 || run.next - 1 < round * kPerRound || row == t.floors.end() || run.failed) {
            call.refuse(errors::kBadRequest);
            return;
        }
        const auto rewards = configuredRewards(call.server, std::to_string(row->second.chest));
        // After the last round no floor is left for a buff to help with, so no offer is stored.
        const bool lastRound = round * kPerRound >= floorCount(call);
        // The offer: three buffs drawn along the table by the round.
        std::vector<int> offer;
        for (const auto& [id, buff] : t.buffs) offer.push_back(id);
        std::vector<int> drawn;
        // Three neighbouring positions per round, wrapping at the table's end: with 9 buffs, round
        // 1 draws positions 3, 4, 5 and round 3 draws 0, 1, 2. An empty table leaves drawn empty,
        // and the size check below then stores no offer, so the run is not held up.
        for (int k = 0; k < kOffered && !offer.empty(); ++k)
            drawn.push_back(offer[std::size_t(round * kOffered + k) % offer.size()]);
        bag::ensureBag(call);
        bag::Changes changes;
        {
            Database::Transaction tx(call.server.db());
            run.chests = round;
            saveRun(call, run);
            if (!lastRound && drawn.size() == std::size_t(kOffered))
                call.server.db().exec(
                    "INSERT OR REPLACE INTO cave_buffs (account, round, option1, option2, option3, choice, skip) "
                    "VALUES (?, ?, ?, ?, ?, 0, 0)",
                    {call.session.account, std::int64_t(round), std::int64_t(drawn[0]), std::int64_t(drawn[1]),
                     std::int64_t(drawn[2])});
            giveDrops(call, tx, rewards, changes);
            tx.commit();
        }
        players::pushResources(call, {players::kCoin, players::kSycee});
        bag::pushChanges(call, changes);
        // The offer goes before the mark, so that the mark's handler finds it.
        if (const auto buff = buffOf(call, round))
            call.push(s2c::NORTH_CAVE_ATTRIBUTE_INFO{buff->index, buff->option, buff->choice, buff->skip});
        call.push(s2c::REWARD_INFO{rewards});
        call.push(s2c::NORTH_CAVE_CHEST_GOT_MARK_UPDATE{run.chests});
    });

const bool buff =
    Handlers::add<c2s::REQUEST_CHOICE_CAVE_ATTRIBUTE>([](Call& call, const c2s::REQUEST_CHOICE_CAVE_ATTRIBUTE& r) {
        Run run = runOf(call);
        const auto& t = caveTables(call.server);
        const int round = r.round.value_or(0), id = r.buffId.value_or(0);
        auto offer = buffOf(call, round);
        // An offer is answered once: after a choice or a skip it is no longer pending, and a
        // second request is refused before tokens are touched.
        if (!offer || !buffPending(call, round)) {
            call.refuse(errors::kBadRequest);
            return;
        }
        const auto& options = *offer->option;
        // An id of 0 skips the offer and costs nothing. Another id must be both in the table and
        // among the three offered, so a client cannot buy a buff it was not shown.
        if (id != 0) {
            const auto row = t.buffs.find(id);
            if (row == t.buffs.end() || std::find(options.begin(), options.end(), id) == options.end()) {
                call.refuse(errors::kBadRequest);
                return;
            }
            if (run.tokens < row->second.consume) {
                call.refuse(errors::kNotEnough);
                return;
            }
            run.tokens -= row->second.consume;
        }
        {
            Database::Transaction tx(call.server.db());
            // skip is what tells a declined offer, choice 0 and skip 1, from one still waiting.
            call.server.db().exec(
                "UPDATE cave_buffs SET choice = ?, skip = ? WHERE account = ? AND round = ?",
                {std::int64_t(id), std::int64_t(id == 0 ? 1 : 0), call.session.account, std::int64_t(round)});
            saveRun(call, run);
            tx.commit();
        }
        // The offer is read again so that the reply shows the stored choice; the copy loaded above
        // still has the old one.
        call.push(s2c::NORTH_CAVE_ATTRIBUTE_CHOICE_SUCCESS{buffOf(call, round)});
    });

const bool caveReset =
    Handlers::add<c2s::REQUEST_RESET_NORTH_CAVE>([](Call& call, const c2s::REQUEST_RESET_NORTH_CAVE&) {
        Run run = runOf(call);
        if (run.resets <= 0) {
            call.refuse(errors::kNotEnough);
            return;
        }
        {
            Database::Transaction tx(call.server.db());
            // Progress, tokens, chests and the failed flag start over; best is kept because sweeps
            // depend on it, and the seed moves on so the new floors draw other options. The right
            // side is built from the old values before it is assigned.
            run = {1, 0, 0, run.resets - 1, 0, run.best, run.seed + 1};
            newFloors(call, caveTables(call.server), run.seed);
            saveRun(call, run);
            tx.commit();
        }
        call.push(s2c::RESET_NORTH_CAVE_RESULT{});
        pushDetails(call);
    });

/// Sweeps floors already reached in an earlier run: one floor, or to the end of the round (oneKey).
void caveSweep(Call& call, bool oneKey) {
    Run run = runOf(call);
    const auto& t = caveTables(call.server);
    const auto player = players::find(call.server.db(), call.session.account);
    // A sweep passes the same gate as a fight, so a waiting chest or buff stops it, and the next
    // floor must not lie beyond the best one reached.
    if (!player || !mayFight(call, run) || run.next > run.best) {
        call.refuse(errors::kBadRequest);
        return;
    }
    // Integer division finds the round's last floor: next 4 gives 3 / 3 * 3 + 3 = 6, and next 5
    // gives 4 / 3 * 3 + 3 = 6 as well.
    const int roundEnd = (run.next - 1) / kPerRound * kPerRound + kPerRound;
    // The lowest limit wins: from floor 4 with best 5, a round sweep ends at 5 and not at 6.
    const int last = std::min({oneKey ? roundEnd : run.next, run.best, floorCount(call)});
    s2c::NORTH_CAVE_SWEEP_RESULT out{0, 0, std::vector<s2c::CaveSweepRecord>{}};
    std::vector<s2c::DropItem> all;
    for (int floor = run.next; floor <= last; ++floor) {
        const auto row = t.floors.find(floor);
        if (row == t.floors.end()) break;
        s2c::CaveSweepRecord entry{floor, player->level, player->level, 0, 0, std::vector<s2c::DropItem>{}};
        // Just the victory's drop is paid, not those of the options. Coins are summed into the
        // entry's own field and the rest is listed as items, while all keeps both kinds for the
        // payout below.
        for (const auto& d : shownDrops(call.server, row->second.drop_1)) {
            if (d.type == players::kCoin)
                entry.coin = entry.coin.value_or(0) + int(d.number.value_or(0));
            else
                entry.item->push_back(d);
            all.push_back(d);
        }
        out.result->push_back(entry);
    }
    bag::ensureBag(call);
    bag::Changes changes;
    {
        Database::Transaction tx(call.server.db());
        // Swept floors are stored with the full 3 stars, yet they earn the base tokens alone:
        // three floors bring 30.
        for (const auto& entry : *out.result)
            call.server.db().exec("UPDATE cave_floors SET score = 3 WHERE account = ? AND floor = ?",
                                  {call.session.account, std::int64_t(*entry.id)});
        run.tokens += kTokensPerFloor * int(out.result->size());
        run.next = last + 1;
        saveRun(call, run);
        giveDrops(call, tx, all, changes);
        tx.commit();
    }
    players::pushResources(call, {players::kCoin, players::kSycee});
    bag::pushChanges(call, changes);
    // Filled in after the run has advanced, replacing the zeros the message was created with.
    out.nextId = allPassed(call, run) ? 0 : run.next;
    out.tokens = run.tokens;
    call.push(out);
}

const bool sweepOne = Handlers::add<c2s::NORTH_CAVE_SWEEP_REQUEST>(
    [](Call& call, const c2s::NORTH_CAVE_SWEEP_REQUEST&) { caveSweep(call, false); });
const bool sweepRound = Handlers::add<c2s::ONE_KEY_SWEEP_REQUEST>(
    [](Call& call, const c2s::ONE_KEY_SWEEP_REQUEST&) { caveSweep(call, true); });

}  // namespace

namespace cave {

// Tells whether yesterday's reset was left over. It reads the row directly, because runOf would
// stamp today and erase the evidence; for the same reason it has to be asked before anything else
// loads the run on a new day. An account that has not begun a run gets false.
bool resetUnusedYesterday(Call& call) {
    auto& db = call.server.db();
    for (const char* statement : kCaveSchema) db.exec(statement);
    const auto rows = db.query("SELECT resets, reset_day FROM cave_runs WHERE account = ?", {call.session.account});
    if (rows.empty()) return false;
    const std::int64_t day = caveToday(call.server);
    const auto resets = asInt(rows[0][0]), lastDay = asInt(rows[0][1]);
    if (lastDay >= day) return false;
    // With today as day 100, a row last saved on day 98 gives true whatever its count, since day
    // 99's reset was not even brought back. A row from day 99 gives true just when a reset
    // remains.
    return lastDay < day - 1 || resets > 0;
}

// Loading through runOf first brings in the day's own reset, so the extra ones are added on top
// and not overwritten by it. They last until the next day's load, which sets the count to 1 again.
void addResets(Call& call, int count) {
    Run run = runOf(call);
    run.resets += count;
    saveRun(call, run);
}

}  // namespace cave
}  // namespace nf::server
