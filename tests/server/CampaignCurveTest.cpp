// The campaign's curve in chapters 2 to 6: each stage fought by the fight rules over several seeds, as the player at
// that stage fights it, by two accounts of a player who has followed the road to that stage. Below the team level at
// which auto play opens, a stage is first fought watched, and the player casts by tapping each skill icon as it
// lights, never dragging off one for an own-anger skill; from that level on auto play casts for him as the skill AI
// of a skipped fight does. A watched player who also drags fares about as well where the order of the casts matters
// little; where it decides, as against the tower's fifteenth floor, whose men seal and heal, the AI's order (heals
// and guards first) wins a quarter to two thirds of the tries a little below the recommendation that casting along
// the bar loses. The main hero carries the skills he has opened at his level, the first in use, and weighs them as
// the town does. The bare account has what the road
// leaves on its own: the main hero and the first companion at the team level. The road a new character walks (each
// stage won once, the heroes and pieces the guides lead to, nothing else raised) stands near each stage from the second
// chapter's third on and wins it, from the third chapter on at a cost, but for the second chapter's boss: there it
// loses as it comes, and wins once raised with what the road gave (the star boxes' pills fed, its coins on the worn
// pieces); raised in full (every hero fed to the team level, the worn pieces to the cap) it wins every stage. The bare
// account must lose somewhere by the end of chapter 3. A third account fills its line-up as the road leaves it to one
// who raises only what the guides make him: the heroes behind the team level, the later ones far behind. Well above the
// recommendation it wins too, and before the round limit comes near. In the first chapter and the second's first two
// stages, fought by taps, the road's line-up of each stretch (two heroes to the first chapter's seventh stage, three
// from its eighth, where the third place has opened, to the second's first, four at its second) at every level from a
// few behind the stage's to a few beyond: near the recommendation it wins, most stages narrowly; far below it, it
// loses. From the second chapter on a fight near the recommendation is decided well before the round limit, and a lost
// one is lost by the own side's fall, not held off to the limit. The road itself is walked too, from a new character as
// the stand-in makes it: each stage fought in turn and its win booked (its stars, coins, goods and experience, the star
// boxes they reach), the tavern's first draws, the line-up's new places filled and the starting pieces worn and
// strengthened where the guides lead, so that each stage is fought by the heroes, at the levels and in the gear that a
// player who follows the guides brings to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Server.h"
#include "bag/Bag.h"
#include "common/Drops.h"
#include "common/ServerTables.h"
#include "fight/FightCast.h"
#include "fight/FightResults.h"
#include "game/data/ConstantTable.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"
#include "game/model/CardRole.h"
#include "game/model/HeroStrength.h"
#include "heroes/Heroes.h"
#include "lineup/Lineups.h"
#include "login/Players.h"
#include "messages/bag.h"
#include "messages/campaign.h"
#include "messages/chat.h"
#include "messages/encounters.h"
#include "messages/fight.h"
#include "messages/heroes.h"
#include "messages/lineup.h"
#include "messages/recruit.h"
#include "messages/smithy.h"
#include "messages/tasks.h"
#include "support/LineupWeight.h"
#include "support/StandInClient.h"
#include "tables/ClimbConfigureColumns.h"
#include "tables/DailyMissionProgressDataColumns.h"
#include "tables/EquipmentTemplateDataColumns.h"
#include "tables/IntensifyDataColumns.h"
#include "tables/ItemDataColumns.h"
#include "tables/NorthCaveDataColumns.h"
#include "tables/NorthCaveNpcDataColumns.h"
#include "tables/PlayerGuideDataColumns.h"
#include "tables/PowerActivityColumns.h"
#include "tables/SevenDaysGoalColumns.h"
#include "tables/StageBoxDataColumns.h"
#include "tables/StageDataColumns.h"
#include "tables/TaskDataColumns.h"
#include "world/Battles.h"

namespace nf::test {
namespace {

constexpr int kCampaignFight = 1;
constexpr int kFirstStage = 11, kLastStage = 60;
constexpr int kSeeds = 6;
/// The main hero, and the heroes the road gives in the order they join the line-up: the starters, then 刘二虎, whom the
/// road recruits in the second chapter, about when the line-up's fifth place opens.
constexpr int kMainHero = 77;
constexpr int kStarters[] = {33, 27, 21, 29};
constexpr int kRecruit = 29;
/// Line-up positions in the order heroes fill them: the stand-in's first two, then the rest of the front.
constexpr int kPositions[] = {5, 2, 8, 4, 6};

/// The road a new character walks, led by the guides: the drop kinds of a stage's team and hero experience, which a
/// win gives; the guides by which the tavern leads to its draw (the free 万里挑一 beside it is taken too), the smithy
/// to the starting sword (worn by the first companion; the armour stays in the bag) and later to strengthening it
/// once, and the line-up to its third, fourth and fifth places; the starting pieces; the tavern's two kinds of free
/// draw.
constexpr int kTeamExpDrop = 6, kHeroExpDrop = 7;
constexpr int kTavernGuide = 10, kSmithyGuide = 12, kStrengthenAgainGuide = 15;
constexpr int kPlaceGuides[] = {11, 16, 17};
constexpr int kStartingSword = 2001, kStartingArmour = 2009;
constexpr int kGuidedDraw = 1, kFreeBestDraw = 2;
/// The walk's tries: a stage as the road comes to it twice (a player tries a lost fight again before he raises), then
/// up to this many once the player has raised with what the road gave; the heroes fallen booked for a stage that even
/// these lose (one star). The walk's seeds start from its own, apart from the tallies' 1 up.
constexpr int kTriesAsItCame = 2, kTriesRaised = 12, kManyFallen = 2, kWalkSeed = 1000, kLaterTry = 10000;
/// The goods a hero's details feed him: the experience pills.
constexpr int kPillType = 7, kPillKind = 3;
/// The first day's goods that hold coins: the coin bag, the chest its key opens; the fourteen-day goal that is a
/// purchase, not a claim; the team levels at which the road's coins are told.
constexpr int kCoinBag = 30003, kChest = 5005, kHalfPriceGoal = 9999;
constexpr int kLedgerLevels[] = {5, 10, 15, 20, 25};
constexpr double kHour = 3600, kDay = 86400, kDayOffset = 28800;

/// The lagging account, a player who raised only what the guides made him and replayed stages for their experience:
/// another main hero, the team level four or more above the stage's (as far as it takes him well above it, up to
/// the most), its heroes in the order of the line-up with how far each stands behind the team level, and the two
/// recruited late at the level they stay at (heroes the road gave and no pill ever reached).
constexpr int kLaggingMainHero = 78, kAhead = 4, kAheadMost = 16;  // 素心
constexpr int kLaggingOrder[] = {kLaggingMainHero, 33, 21, 29, 27};
constexpr int kLaggingPositions[] = {5, 2, 1, 4, 8};
constexpr int kBehind[] = {1, 1, 3};
constexpr int kForgottenLevel = 6;
/// Well above the recommendation: a third more. There a win ends by this round of the fight's ten.
constexpr double kWellAbove = 1.33;
constexpr int kRoundsToSpare = 7;
/// A fight's last round: a side still standing at its end loses the attacker the fight. Near the recommendation a
/// fight from chapter 2 on is decided by this round on average, and a lost one mostly by the own side's fall.
constexpr int kLastRound = 10, kDecidedBy = 8;

enum class Account { Bare, Lagging };

/// What one account did at one stage over the seeds.
struct Tally {
    long long power = 0;
    int wins = 0;
    int fallen = 0;   // own heroes fallen, over every won fight
    int rounds = 0;   // the rounds of every fight
    int heldOff = 0;  // fights lost by the round limit rather than by the own side's fall
    server::world::OwnCasts casts = server::world::OwnCasts::SkillAi;
    /// "tap" or "auto": who cast the own side's skills.
    const char* how() const { return casts == server::world::OwnCasts::Taps ? "tap" : "auto"; }
};

struct CampaignCurveTest : StandInClient {
    CampaignCurveTest() : StandInClient("curve", Later) {
        makeCharacter(1, {});
        session = server::Session::detached(server, account);
        call.emplace(server, *session, 0);
        server::heroes::heroList(*call);  // the new character's heroes
        stages = server::readTable<data::StageDataColumns>(server.config().content);
        const server::fight::GameTables tables(server);
        autoPlayLevel = int(data::ConstantData().getValue("Mission.AutomaticBattle.Level"));
    }

    /// The recruit of the second chapter, owned from the start by the accounts that stand at a stage's level; the
    /// road that walks from a new character draws him instead, so it walks first.
    void ownTheRecruit() {
        server.db().exec(
            "INSERT OR IGNORE INTO heroes (account, gmid, hero, level, exp, quality, star, skill_star) "
            "VALUES (?, ?, ?, 1, 0, 2, 0, 0)",
            {account, account * 1000 + 99, std::int64_t{kRecruit}});
    }

    /// Where the road stands at a stage: the line-up it fights the stage with, as the stand-in reads it for a
    /// fight, and its team level; at a stage that the road lost as it came, the line-up it came with, before the
    /// player raised it with what the road gave.
    struct RoadStop {
        server::world::Lineup lineup;
        int level = 1;
        std::optional<server::world::Lineup> asItCame;
    };

    /// The road from a new character to the stage given, nothing raised but where a guide leads, until a stage is
    /// lost: at the tavern's level its guided draw and the free 万里挑一 beside it; a place of the line-up opened is
    /// filled as its guide has the player fill it; the sword put on the first companion at the smithy's guide, and
    /// strengthened one level at its second one. Each stage is tried twice as it comes; a win books what the stand-in
    /// books for one (its stars, coins, goods and experience, the team's and the line-up's up to the team level) and
    /// opens the chapter's star boxes its stars reach. A stage lost as it came sends the player to raise with what the
    /// road gave (the armour put on, the bag's experience pills, the coins on the worn pieces) and try again until he
    /// wins. No replay, daily task or gift. The player who keeps his pieces at the cap wears both from the smithy's
    /// guide. The walk logs the fixture's account in, as the first character of the server, whose draws it takes, with
    /// the main hero given and the purse a new character starts with.
    std::map<int, RoadStop> walkTheRoad(int lastStage, int mainHero = kMainHero) {
        server.db().exec("UPDATE players SET profession = ? WHERE account = ?", {std::int64_t{mainHero}, account});
        server.db().exec("UPDATE heroes SET hero = ? WHERE gmid = ?", {std::int64_t{mainHero}, account});
        if (ledger) startTheWalksHour();
        logIn();
        server::bag::ensureBag(*call);
        auto& db = server.db();
        // The purse the stand-in gives a new character; the fixture's starts with none.
        db.exec(
            "INSERT OR REPLACE INTO resources (account, kind, amount) VALUES (?, ?, ?)",
            {account, std::int64_t{server::players::kCoin}, server::players::startingAmount(server::players::kCoin)});
        std::map<int, RoadStop> road;
        bool drawn = false, worn = false, strengthenedAgain = false;
        for (int id = 1; id <= lastStage; ++id) {
            const int level = teamLevel();
            if (level >= guideLevel(kTavernGuide) && !drawn) {
                for (int kind : {kGuidedDraw, kFreeBestDraw}) {
                    EXPECT_EQ(refusalsOf(c2s::GET_CARD_ROLE{kind, true}), std::vector<int>{}) << "draw " << kind;
                }
                drawn = true;
            }
            if (const auto on = server::lineup::mainLineUp(*call);
                int(on.size()) < server::lineup::mainCapacityAt(server, level) && on.size() >= 2 &&
                on.size() - 2 < std::size(kPlaceGuides) && level >= guideLevel(kPlaceGuides[on.size() - 2]))
                putTheStrongestOn(on);
            if (level >= guideLevel(kSmithyGuide) && !worn) {
                const auto companion = db.scalar("SELECT gmid FROM heroes WHERE account = ? AND hero = ?",
                                                 {account, std::int64_t{kStarters[0]}});
                db.exec("UPDATE pieces SET wearer = ? WHERE account = ? AND item = ?",
                        {companion.value_or(0), account, std::int64_t{kStartingSword}});
                if (ledger) wearTheArmour();
                worn = true;
            }
            if (level >= guideLevel(kStrengthenAgainGuide) && !strengthenedAgain) {
                const auto sword = db.scalar("SELECT id FROM pieces WHERE account = ? AND item = ?",
                                             {account, std::int64_t{kStartingSword}});
                // The cap keeper's pieces stand at the cap already.
                const auto refused = refusalsOf(c2s::EQUIPMENT_INTENSIFY{sword.value_or(0)});
                if (!ledger) {
                    EXPECT_EQ(refused, std::vector<int>{});
                }
                strengthenedAgain = true;
            }
            if (ledger && id == 1) takeTheFirstGifts();
            const auto& stage = stages.at(id);
            RoadStop stop{*server::world::lineupOf(server, account), level, std::nullopt};
            std::optional<int> fallen = tryStage(stage, stop.lineup, level, kWalkSeed + id);
            for (int again = 1; !fallen && again < kTriesAsItCame; ++again)
                fallen = tryStage(stage, stop.lineup, level, kWalkSeed + kLaterTry + id + 100 * again);
            if (!fallen) {
                stop.asItCame = stop.lineup;
                raiseWithWhatTheRoadGave();
                stop.lineup = *server::world::lineupOf(server, account);
                for (int again = 1; !fallen && again <= kTriesRaised; ++again)
                    fallen = tryStage(stage, stop.lineup, level, kWalkSeed + id + 100 * again);
            }
            road[id] = stop;
            winOnce(stage, fallen.value_or(kManyFallen));
            if (ledger) keepAtTheCap();
        }
        return road;
    }

    int teamLevel() {
        return int(server.db().scalar("SELECT level FROM players WHERE account = ?", {account}).value_or(1));
    }

    /// One try of the stage by the line-up, cast for as the player at the team level casts: the own heroes fallen
    /// when it is won.
    std::optional<int> tryStage(const data::StageDataColumns& stage, const server::world::Lineup& lineup, int level,
                                int seed) {
        const auto begin = beginOf(stage.npc, kCampaignFight, lineup);
        const auto outcome =
            server::world::computeFight(server, begin, std::uint64_t(seed), castsAt(level), std::nullopt,
                                        server::world::iconHeroesOf(server, account, begin));
        return outcome.won ? std::optional(outcome.fallen) : std::nullopt;
    }

    /// A stage won, as the stand-in books its win: its stars by the heroes fallen, its coins and goods, its team
    /// experience and its hero experience to the line-up's heroes up to the team level; then the chapter's star
    /// boxes its stars now reach, opened.
    void winOnce(const data::StageDataColumns& stage, int fallen) {
        auto& db = server.db();
        db.exec(
            "INSERT OR REPLACE INTO campaign_stages (account, mission, challenges, stars, resets, state) "
            "VALUES (?, ?, 1, ?, 0, 0)",
            {account, std::int64_t{stage.id}, std::int64_t{server::fight::starsByFallen(fallen)}});
        const std::int64_t coinsBefore = coins();
        auto takings = server::shownDrops(server, stage.drop);
        if (stage.money > 0) takings.push_back({server::players::kCoin, 0, stage.money});
        const auto experienceOf = [&](int kind) {
            std::int64_t sum = 0;
            for (const auto& drop : takings) sum += drop.type == kind ? drop.number.value_or(0) : 0;
            return sum;
        };
        const std::int64_t teamExp = experienceOf(kTeamExpDrop), heroExp = experienceOf(kHeroExpDrop);
        std::erase_if(takings, [](const auto& drop) { return drop.type == kTeamExpDrop || drop.type == kHeroExpDrop; });
        {
            server::Database::Transaction tx(db);
            server::bag::Changes changes;
            server::giveDrops(*call, tx, takings, changes);
            tx.commit();
        }
        if (ledger) ledger->stageGrants.push_back(coins() - coinsBefore);
        server::players::addExperience(*call, teamExp);
        for (const auto& [position, gmid] : server::lineup::mainLineUp(*call))
            server::heroes::addExperience(*call, gmid, heroExp, teamLevel());
        for (const auto& [box, row] : server::readTable<data::StageBoxDataColumns>(server.config().content)) {
            const std::int64_t beforeTheBox = coins();
            if (row.mapid == stage.mapid && row.difficulty == stage.difficulty && !openedBoxes.count(box) &&
                refusalsOf(c2s::OPEN_CHAPTER_BOX_REQUEST{row.mapid, row.difficulty, box}).empty()) {
                openedBoxes.insert(box);
                if (ledger) ledger->boxGrants.push_back(coins() - beforeTheBox);
            }
        }
        if (ledger) ledger->fromStages += coins() - coinsBefore;
    }

    std::int64_t coins() {
        return server.db()
            .scalar("SELECT amount FROM resources WHERE account = ? AND kind = ?",
                    {account, std::int64_t{server::players::kCoin}})
            .value_or(0);
    }

    /// The road's coins as a player who keeps his worn pieces at the cap and raises his line-up's skills books them:
    /// what came in (the stages and their star boxes; the first day's gifts: the starting purse, the welcome mail, the
    /// sign-in, the chest the bag holds with its key, the day's goals, the power goals; the daily tasks and their
    /// activity boxes; the coin bags, opened when coins ran short, as the coin dialog offers them) and what went out,
    /// and the team levels at which coins ran short of the cap, coin bags and all.
    struct Ledger {
        std::int64_t fromStages = 0, fromGifts = 0, fromTasks = 0, fromBags = 0, onPieces = 0, onSkills = 0;
        std::set<int> shortAt, told;
        /// The coins of each stage's win and of each star box, in the road's order.
        std::vector<std::int64_t> stageGrants, boxGrants;
        std::string table =
            "level | in: stages gifts tasks bags | out: pieces skills | held | short, coins to the cap\n";
    };
    std::optional<Ledger> ledger;

    /// Books the change of the coins held by what is done: coins in, or coins out.
    enum Flow { In, Out };
    void book(std::int64_t Ledger::*into, Flow flow, const std::function<void()>& done) {
        const std::int64_t before = coins();
        done();
        (*ledger).*into += flow == Out ? before - coins() : coins() - before;
    }

    /// The walk's hour on the stand-in's clock, set before the character's first login so that the whole walk is
    /// his first day: started where no day's end (the stand-in's days run from 16:00) falls within it.
    void startTheWalksHour() {
        const double now = server.now(), intoTheDay = std::fmod(now + kDayOffset, kDay);
        clock = intoTheDay > kDay - 2 * kHour ? now + kDay - intoTheDay + kHour : now;
    }

    /// What a new character holds and claims before the first stage: the purse he starts with, the welcome mail,
    /// the day's sign-in and the chest in his bag, opened by its key.
    void takeTheFirstGifts() {
        ledger->fromGifts += coins();
        book(&Ledger::fromGifts, In, [&] {
            refusalsOf(c2s::REQUEST_ALL_EMAIL_REWARDS{});
            refusalsOf(c2s::SIGN_REQUEST{});
            refusalsOf(c2s::ITEMBATCH_USED{kChest, 1});
        });
    }

    /// After a win, as the cap-keeping player: the day's goals and tasks reached claimed, then the worn pieces
    /// strengthened to the cap; when a piece is left below it, a coin bag opened, if the bag holds one, and the pieces
    /// strengthened again; still below, coins ran short. Then, a stage's share of the hour later, the line-up's
    /// skills raised as far as coins and the skill points go.
    void keepAtTheCap() {
        const int level = teamLevel();
        book(&Ledger::fromGifts, In, [&] {
            for (const auto& [row, goal] : server::readTable<data::SevenDaysGoalColumns>(server.config().content))
                if (goal.day == 1 && goal.type != kHalfPriceGoal)
                    refusalsOf(c2s::GET_SEVEN_DAYS_GOAL_TASK_REWARD{goal.id});
            for (const auto& [id, goal] : server::readTable<data::PowerActivityColumns>(server.config().content))
                refusalsOf(c2s::RECEIVE_POWER_REWARD_REQUEST{id});
        });
        book(&Ledger::fromTasks, In, [&] {
            for (const auto& [id, task] : server::readTable<data::TaskDataColumns>(server.config().content))
                refusalsOf(c2s::GET_TASK_REWARD{id});
            for (const auto& [id, box] :
                 server::readTable<data::DailyMissionProgressDataColumns>(server.config().content))
                refusalsOf(c2s::DRAW_DAILY_MISSION_PROGRESS_AWARD{id});
        });
        const auto belowTheCap = [&] {
            return server.db()
                       .scalar("SELECT COUNT(*) FROM pieces WHERE account = ? AND wearer != 0 AND level < ?",
                               {account, std::int64_t{level}})
                       .value_or(0) > 0;
        };
        book(&Ledger::onPieces, Out, [&] { strengthenTheWornPieces(); });
        while (belowTheCap() && held(kCoinBag) > 0) {
            book(&Ledger::fromBags, In, [&] { refusalsOf(c2s::ITEMBATCH_USED{kCoinBag, 1}); });
            book(&Ledger::onPieces, Out, [&] { strengthenTheWornPieces(); });
        }
        if (belowTheCap()) ledger->shortAt.insert(level);
        std::int64_t toTheCap = 0;  // what the worn pieces still lack of the cap
        const auto costs = server::readTable<data::IntensifyDataColumns>(server.config().content);
        for (const auto& piece :
             server.db().query("SELECT level, quality FROM pieces WHERE account = ? AND wearer != 0", {account}))
            for (int at = int(server::asInt(piece[0])) + 1; at <= level; ++at) {
                const auto& c = costs.at(at);
                const int byQuality[] = {c.ding, c.bing, c.yi, c.jia, c.shen, c.suits};
                toTheCap += byQuality[server::asInt(piece[1]) - 1];
            }
        runClockTo(*clock + kHour / 30);  // a stage's share of the hour: the skill points it refills
        book(&Ledger::onSkills, Out, [&] {
            for (const auto& [position, gmid] : server::lineup::mainLineUp(*call))
                refusalsOf(c2s::SPELL_LEVEL_UP_REQUEST{gmid, 0});
        });
        for (int at : kLedgerLevels)
            if (level >= at && !ledger->told.count(at)) {
                ledger->told.insert(at);
                char line[160];
                std::snprintf(line, sizeof line, "%d | %lld %lld %lld %lld | %lld %lld | %lld | %s %lld\n", level,
                              static_cast<long long>(ledger->fromStages), static_cast<long long>(ledger->fromGifts),
                              static_cast<long long>(ledger->fromTasks), static_cast<long long>(ledger->fromBags),
                              static_cast<long long>(ledger->onPieces), static_cast<long long>(ledger->onSkills),
                              static_cast<long long>(coins()), ledger->shortAt.count(level) ? "short" : "-",
                              static_cast<long long>(toTheCap));
                ledger->table += line;
            }
    }

    /// What a player does with what the road gave once a stage has beaten him: the experience pills of his bag fed
    /// one at a time, the smallest first, to the hero of the line-up furthest behind, as far as the team level lets
    /// them; then the armour put on and each worn piece strengthened as far as his coins and the team level go.
    /// The pieces that the stages' fragments make stay in the bag: the curve is priced for the two starting pieces.
    void raiseWithWhatTheRoadGave() {
        auto& db = server.db();
        std::vector<std::pair<int, int>> pills;  // the experience a pill gives, and its goods id
        for (const auto& [item, row] : server::readTable<data::ItemDataColumns>(server.config().content))
            if (row.type == kPillType && row.kind == kPillKind) pills.emplace_back(row.provide_exp, item);
        std::sort(pills.begin(), pills.end());
        for (;;) {
            const int cap = teamLevel();
            std::int64_t behind = 0;
            int lowest = cap;
            for (const auto& [position, gmid] : server::lineup::mainLineUp(*call))
                if (const int level =
                        int(db.scalar("SELECT level FROM heroes WHERE account = ? AND gmid = ?", {account, gmid})
                                .value_or(cap));
                    level < lowest)
                    lowest = level, behind = gmid;
            const auto pill =
                std::find_if(pills.begin(), pills.end(), [&](const auto& p) { return held(p.second) > 0; });
            if (!behind || pill == pills.end() ||
                !refusalsOf(c2s::ROLE_TRANSFER{behind, {}, std::vector<c2s::ItemCount>{{pill->second, 1}}}).empty())
                break;
        }
        wearTheArmour();
        strengthenTheWornPieces();
    }

    /// The line-up's heroes, the two the player starts with first (the main hero, then the first companion), the
    /// rest in the order he got them.
    std::vector<std::int64_t> heroesByArrival() {
        std::vector<std::int64_t> heroes;
        for (const auto& [position, gmid] : server::lineup::mainLineUp(*call)) heroes.push_back(gmid);
        const auto key = [&](std::int64_t gmid) {
            const auto hero =
                server.db().scalar("SELECT hero FROM heroes WHERE account = ? AND gmid = ?", {account, gmid});
            return std::tuple(gmid != account, hero.value_or(0) != kStarters[0], gmid);
        };
        std::sort(heroes.begin(), heroes.end(), [&](std::int64_t a, std::int64_t b) { return key(a) < key(b); });
        return heroes;
    }

    /// The pieces the bag's fragments make, merged, and every piece left in the bag put on the line-up's heroes in
    /// the order he got them, each where a slot open at the team level stands empty, the better pieces first.
    void wearWhatTheRoadGave() {
        for (const auto& [id, row] : server::readTable<data::EquipmentTemplateDataColumns>(server.config().content))
            while (row.merge_num > 0 && held(row.fragment_id) >= row.merge_num &&
                   refusalsOf(c2s::MERGE_EQUIPMENT{row.fragment_id}).empty()) {
            }
        const auto items = server::readTable<data::ItemDataColumns>(server.config().content);
        const auto slotOf = [&](std::int64_t item) { return items.at(int(item)).kind; };
        const auto free = server.db().query(
            "SELECT id, item FROM pieces WHERE account = ? AND wearer = 0 ORDER BY quality DESC, level DESC, id",
            {account});
        std::set<std::int64_t> worn;
        for (const std::int64_t gmid : heroesByArrival()) {
            std::set<int> filled;
            for (const auto& piece :
                 server.db().query("SELECT item FROM pieces WHERE account = ? AND wearer = ?", {account, gmid}))
                filled.insert(slotOf(server::asInt(piece[0])));
            for (const auto& piece : free) {
                const std::int64_t id = server::asInt(piece[0]);
                const int slot = slotOf(server::asInt(piece[1]));
                if (worn.count(id) || filled.count(slot) || !refusalsOf(c2s::EQUIP_REQUEST{gmid, id}).empty()) continue;
                worn.insert(id);
                filled.insert(slot);
            }
        }
    }

    /// The starting armour, left in the bag by the guides, put on the main hero.
    void wearTheArmour() {
        server.db().exec("UPDATE pieces SET wearer = ? WHERE account = ? AND item = ? AND wearer = 0",
                         {account, account, std::int64_t{kStartingArmour}});
    }

    /// Each worn piece strengthened by the smithy's button that goes as far as the coins and the team level let it.
    void strengthenTheWornPieces() {
        for (const auto& piece :
             server.db().query("SELECT id FROM pieces WHERE account = ? AND wearer != 0", {account}))
            refusalsOf(c2s::EQUIPMENT_INTENSIFY_TO_TOP{server::asInt(piece[0])});
    }

    /// The team level from which a guide leads.
    int guideLevel(int guide) {
        const auto guides = server::readTable<data::PlayerGuideDataColumns>(server.config().content);
        const std::string& conditions = guides.at(guide).conditions;
        const std::string key = "minLevel=";
        const auto at = conditions.find(key);
        return at == std::string::npos ? 1 : std::atoi(conditions.c_str() + at + key.size());
    }

    /// What the line-up's guide has the player do on a place just opened: the strongest hero off the line-up
    /// (weighed on his own, as the line-up's list shows him) dragged onto the place the guide points at, the one
    /// numbered after the heroes on it when it is free, else the first free one.
    void putTheStrongestOn(const std::vector<std::pair<int, std::int64_t>>& on) {
        std::set<int> taken;
        std::set<std::int64_t> placed;
        for (const auto& [position, gmid] : on) taken.insert(position), placed.insert(gmid);
        auto off = server::fight::weighedEachOnHisOwn(*call, [&](std::int64_t gmid) { return !placed.count(gmid); });
        ASSERT_FALSE(off.empty()) << "a place opened with no hero off the line-up";
        const auto strongest = std::max_element(
            off.begin(), off.end(), [](const auto& a, const auto& b) { return a.strength.power < b.strength.power; });
        int cell = int(on.size());
        for (int next = 1; taken.count(cell); ++next) cell = next;
        EXPECT_EQ(refusalsOf(c2s::TO_BATTLE{std::vector<c2s::BattlePlace>{{strongest->record.userid, cell - 1}}}),
                  std::vector<int>{});
    }

    /// The road's line-up at a stop as a player who spends what the road gave him fields it: every hero fed the
    /// pills to the team level, the armour put on the main hero where it still lay in the bag, every worn piece
    /// strengthened to the cap the team level sets.
    server::world::Lineup raisedAt(const RoadStop& stop) {
        auto lineup = stop.lineup;
        const auto wears = [](const server::world::LineupHero& h, int item) {
            return std::ranges::any_of(h.record.equiplist.value_or(std::vector<s2c::HeroEquipRecord>{}),
                                       [&](const auto& piece) { return piece.id.value_or(0) == item; });
        };
        if (std::ranges::none_of(lineup.heroes, [&](const auto& h) { return wears(h, kStartingArmour); }))
            for (auto& h : lineup.heroes)
                if (h.record.userid.value_or(0) == account) {
                    auto worn = h.record.equiplist.value_or(std::vector<s2c::HeroEquipRecord>{});
                    worn.push_back(server::bag::templatePiece(server, kStartingArmour, 0, 0));
                    h.record.equiplist = std::move(worn);
                    h.equipment.push_back(kStartingArmour);
                }
        for (auto& h : lineup.heroes) {
            h.level = stop.level;
            h.record.level = stop.level;
            h.strength.reset();
            std::vector<s2c::HeroEquipRecord> worn;
            for (const auto& piece : h.record.equiplist.value_or(std::vector<s2c::HeroEquipRecord>{}))
                worn.push_back(
                    server::bag::templatePiece(server, piece.id.value_or(0), stop.level, piece.star.value_or(0)));
            h.record.equiplist = std::move(worn);
        }
        return lineup;
    }

    /// The account's line-up at a team level: its heroes' records with their positions.
    server::world::Lineup lineupAt(Account kind, int level) {
        ownTheRecruit();
        server.db().exec("UPDATE players SET level = ? WHERE account = ?", {std::int64_t{level}, account});
        const int places = kind == Account::Bare ? 2 : server::lineup::mainCapacity(*call);
        std::map<int, s2c::HeroRecord> owned;
        for (auto& h : server::heroes::heroList(*call)) owned[h.id.value_or(0)] = h;
        std::vector<int> order{kMainHero};
        order.insert(order.end(), std::begin(kStarters), std::end(kStarters));
        if (kind == Account::Lagging) order.assign(std::begin(kLaggingOrder), std::end(kLaggingOrder));
        server::world::Lineup lineup;
        for (int hero : order) {
            if (int(lineup.heroes.size()) == places || !owned.count(hero)) continue;
            s2c::HeroRecord record = owned[hero];
            const std::size_t k = lineup.heroes.size();
            record.level = kind != Account::Lagging ? level
                           : k < std::size(kBehind) ? std::max(1, level - kBehind[k])
                                                    : std::min(level, kForgottenLevel);
            const int cell = (kind == Account::Lagging ? kLaggingPositions : kPositions)[k] - 1;
            lineup.heroes.push_back({hero, cell, *record.level, 0, {}, record, spellsOf(record), std::nullopt});
        }
        return lineup;
    }

    /// The first `count` heroes of the road's line-up (the main hero, then the starters), all at the team level.
    server::world::Lineup roadLineup(int count, int level) {
        ownTheRecruit();
        server.db().exec("UPDATE players SET level = ? WHERE account = ?", {std::int64_t{level}, account});
        std::map<int, s2c::HeroRecord> owned;
        for (auto& h : server::heroes::heroList(*call)) owned[h.id.value_or(0)] = h;
        std::vector<int> order{kMainHero};
        order.insert(order.end(), std::begin(kStarters), std::end(kStarters));
        server::world::Lineup lineup;
        for (int hero : order) {
            if (int(lineup.heroes.size()) == count) break;
            s2c::HeroRecord record = owned.at(hero);
            record.level = level;
            const int cell = kPositions[lineup.heroes.size()] - 1;
            lineup.heroes.push_back({hero, cell, level, 0, {}, record, spellsOf(record), std::nullopt});
        }
        return lineup;
    }

    /// The road's heroes (the main hero, then the starters) at the levels given, one a hero, the team at the highest.
    server::world::Lineup shapedLineup(const std::vector<int>& levels) {
        auto lineup = roadLineup(int(levels.size()), *std::ranges::max_element(levels));
        for (std::size_t k = 0; k < levels.size(); ++k) {
            auto& h = lineup.heroes[k];
            h.level = levels[k];
            h.record.level = levels[k];
            h.leadingSpells = spellsOf(h.record);
        }
        return lineup;
    }

    /// The skills the account's main hero has opened at the record's level, the first in use, as the town counts
    /// them for a player who never chose another; none for any other hero.
    std::vector<s2c::LeadingSpellRecord> spellsOf(const s2c::HeroRecord& record) {
        if (record.userid.value_or(0) != account) return {};
        return server::heroes::openedLeadingSpells(server, record.id.value_or(0), record.quality.value_or(0),
                                                   record.level.value_or(1));
    }

    long long powerOf(const server::world::Lineup& lineup) { return test::weighedPower(server, lineup); }

    /// How many men a stage puts on the grid.
    int enemiesOf(const data::StageDataColumns& stage) {
        return int(server::fight::npcLineUp(server.config().content, stage.npc).size());
    }

    /// Where a line-up stands near a stage's recommendation, against its power over the stage's. Against enemies of
    /// the same weight, fewer bodies each stronger than a hero outfight more heroes (a blow grows as the square of the
    /// force behind it over the defence it meets), so a line-up wider than the enemies' wins narrowly a little above
    /// the stage's weight.
    static std::pair<double, double> nearBand(int heroes, int enemies) {
        return heroes <= enemies ? std::pair(0.95, 1.1) : std::pair(1.1, 1.3);
    }

    Tally fight(const data::StageDataColumns& stage, Account kind) {
        const int level = stage.reqiure_level + (kind == Account::Lagging ? kAhead : 0);
        return fight(stage, lineupAt(kind, level), level, kSeeds);
    }

    /// The stage fought by the line-up at a team level over the seeds, cast for as the player at that level casts.
    Tally fight(const data::StageDataColumns& stage, const server::world::Lineup& lineup, int level, int seeds) {
        return fight(stage.npc, kCampaignFight, lineup, level, seeds);
    }

    /// Men by grid cell fought in a fight of a type, the same way; a fight of a suppressing mode at the line-up's
    /// power over the stage's.
    Tally fight(const std::string& men, int fightType, const server::world::Lineup& lineup, int level, int seeds,
                std::optional<server::world::PowerRatio> suppressed = std::nullopt) {
        Tally tally;
        tally.casts = castsAt(level);
        tally.power = powerOf(lineup);
        const s2c::FIGHT_BEGIN begin = beginOf(men, fightType, lineup);
        const auto icons = server::world::iconHeroesOf(server, account, begin);
        for (int seed = 1; seed <= seeds; ++seed) {
            const auto outcome =
                server::world::computeFight(server, begin, std::uint64_t(seed), tally.casts, suppressed, icons);
            tally.rounds += outcome.rounds;
            if (!outcome.won && outcome.rounds >= kLastRound) ++tally.heldOff;
            if (!outcome.won) continue;
            ++tally.wins;
            tally.fallen += outcome.fallen;
        }
        return tally;
    }

    /// A band of the line-up's power over a stage's, from its low end to its high end.
    using Band = std::pair<double, double>;
    /// A suppressing mode's stage (its men by grid cell and its recommendation) fought over the tries by each climber
    /// whose power over the stage's lies in one of two bands: each climber's level, ratio and wins added to the line,
    /// and its tally told with the band it lies in (0 the first, 1 the second).
    void fightInBands(const std::vector<RoadStop>& climbers, const std::string& men, int fightType, int stage,
                      int power, int tries, Band first, Band second, std::string& line,
                      const std::function<void(int band, const Tally&)>& each) {
        for (const RoadStop& stop : climbers) {
            const double ratio = double(powerOf(stop.lineup)) / power;
            const auto in = [&](Band band) { return ratio >= band.first && ratio <= band.second; };
            if (!in(first) && !in(second)) continue;
            const Tally t =
                fight(men, fightType, stop.lineup, stop.level, tries, server::world::PowerRatio{stage, ratio});
            char cell[48];
            std::snprintf(cell, sizeof cell, " %d %.2f %d", stop.level, ratio, t.wins);
            line += cell;
            each(in(first) ? 0 : 1, t);
        }
    }

    /// Who casts the own side's skills at a team level: the player's taps below the level at which auto play opens.
    server::world::OwnCasts castsAt(int level) const {
        return level < autoPlayLevel ? server::world::OwnCasts::Taps : server::world::OwnCasts::SkillAi;
    }

    /// A fight of a type against men by grid cell, as it begins against the line-up.
    s2c::FIGHT_BEGIN beginOf(const std::string& men, int fightType, const server::world::Lineup& lineup) {
        s2c::FIGHT_BEGIN begin;
        begin.fighttype = fightType;
        auto fighters = server::world::fightersOf(server, lineup, false);
        for (auto& enemy : server::fight::npcLineUp(server.config().content, men)) fighters.push_back(std::move(enemy));
        begin.rolelist = std::move(fighters);
        begin.angerSelf = 0;
        begin.angerEnemy = 0;
        return begin;
    }

    std::unique_ptr<server::Session> session;
    std::optional<server::Call> call;
    std::map<int, data::StageDataColumns> stages;
    /// The chapter star boxes the walk has opened.
    std::set<int> openedBoxes;
    /// The team level at which the fight's auto button opens.
    int autoPlayLevel = 0;
};

TEST_F(CampaignCurveTest, TheBareAccountLosesByChapterThreeAndTheRaisedRoadWinsEveryStage) {
    const auto road = walkTheRoad(kLastStage);
    int bareLost = 0;
    std::string table = "stage level recommend cast | bare power wins | raised power wins fallen\n", lost;
    for (int id = kFirstStage; id <= kLastStage; ++id) {
        const auto& stage = stages.at(id);
        const RoadStop& stop = road.at(id);
        const Tally bare = fight(stage, Account::Bare), raised = fight(stage, raisedAt(stop), stop.level, kSeeds);
        char line[160];
        std::snprintf(line, sizeof line, "%d-%d %d %d %s | %lld %d/%d | %lld %d/%d %d\n", stage.mapid, stage.stageid,
                      stage.reqiure_level, stage.recommend_power, bare.how(), bare.power, bare.wins, kSeeds,
                      raised.power, raised.wins, kSeeds, raised.fallen);
        table += line;
        // A stage is lost when most tries lose it, won when most win it.
        if (bare.wins * 2 < kSeeds) ++bareLost;
        if (raised.wins * 2 <= kSeeds) lost += line;
    }
    std::printf("%s", table.c_str());
    EXPECT_GE(bareLost, 1) << "a player who raises nothing meets a stage it cannot pass\n" << table;
    EXPECT_EQ(lost, "") << "a player who spends what the road gave passes every stage\n" << table;
}

TEST_F(CampaignCurveTest, TheFirstFourChaptersDropAPieceForEverySlotOfTheTwoHeroesThePlayerStartsWith) {
    // A player who wins each stage of the first four chapters once and merges the fragments they drop holds, with
    // the two pieces he starts with, a piece for every equipment slot of the main hero and the first companion, and
    // they wear them.
    constexpr int kFourthChapterEnd = 40, kEquipment = 1;
    constexpr std::size_t kFirstHeroes = 2;
    walkTheRoad(kFourthChapterEnd);
    wearWhatTheRoadGave();
    std::set<int> slots;
    for (const auto& [item, row] : server::readTable<data::ItemDataColumns>(server.config().content))
        if (row.type == kEquipment) slots.insert(row.kind);
    const auto pieces = server.db().query("SELECT item, wearer FROM pieces WHERE account = ?", {account});
    EXPECT_GE(pieces.size(), slots.size() * kFirstHeroes) << "team level " << teamLevel();
    const auto heroes = heroesByArrival();
    ASSERT_GE(heroes.size(), kFirstHeroes);
    const auto items = server::readTable<data::ItemDataColumns>(server.config().content);
    for (std::size_t i = 0; i < kFirstHeroes; ++i) {
        std::set<int> worn;
        for (const auto& piece : pieces)
            if (server::asInt(piece[1]) == heroes[i]) worn.insert(items.at(int(server::asInt(piece[0]))).kind);
        EXPECT_EQ(worn, slots) << "hero " << i + 1 << ", team level " << teamLevel();
    }
}

TEST_F(CampaignCurveTest, PiecesOfOneWeightFightAlikeWhateverTheirSlot) {
    // The main hero and the first companion at one level, the main hero wearing two pieces strengthened to it, fight
    // the same two heroes wearing two pieces of other slots, each side once as the player's and once as the enemy's.
    // The power count weighs each attribute a piece gives alike, so a pair that weighs no more than the other still
    // takes a fair share of the fights only when every attribute it gives is one its wearer fights with.
    constexpr int kLevel = 30, kTries = 24;
    constexpr int kSword = 2001, kArmour = 2007, kRing = 2013, kBelt = 2019, kShoes = 2025;
    const auto wearing = [&](std::initializer_list<int> pieces) {
        auto lineup = roadLineup(2, kLevel);
        for (auto& h : lineup.heroes) {
            std::vector<s2c::HeroEquipRecord> worn;
            h.equipment.clear();
            if (h.record.userid.value_or(0) == account)
                for (const int item : pieces) {
                    worn.push_back(server::bag::templatePiece(server, item, kLevel, 0));
                    h.equipment.push_back(item);
                }
            h.record.equiplist = std::move(worn);
            h.strength.reset();
        }
        return lineup;
    };
    // How many of the tries the first line-up wins, half of them fought from each side.
    const auto winsOf = [&](const server::world::Lineup& one, const server::world::Lineup& other) {
        int wins = 0;
        for (const bool oneIsThePlayer : {true, false}) {
            s2c::FIGHT_BEGIN begin;
            begin.fighttype = kCampaignFight;
            auto fighters = server::world::fightersOf(server, oneIsThePlayer ? one : other, false);
            for (auto& enemy : server::world::fightersOf(server, oneIsThePlayer ? other : one, true))
                fighters.push_back(std::move(enemy));
            begin.rolelist = std::move(fighters);
            begin.angerSelf = 0;
            begin.angerEnemy = 0;
            for (int seed = 1; seed <= kTries / 2; ++seed)
                if (server::world::computeFight(server, begin, std::uint64_t(seed)).won == oneIsThePlayer) ++wins;
        }
        return wins;
    };
    struct Pair {
        const char* what;
        std::initializer_list<int> pieces, against;
    };
    const Pair pairs[] = {
        {"a ring and shoes against a sword and armour", {kRing, kShoes}, {kSword, kArmour}},
        {"a ring and shoes against a sword and a belt", {kRing, kShoes}, {kSword, kBelt}},
        {"a ring against a sword", {kRing}, {kSword}},
        {"shoes against armour", {kShoes}, {kArmour}},
    };
    std::string table = "pair | power against | wins\n", unfair;
    for (const auto& pair : pairs) {
        const auto one = wearing(pair.pieces), other = wearing(pair.against);
        const long long power = powerOf(one), against = powerOf(other);
        const int wins = winsOf(one, other);
        char line[200];
        std::snprintf(line, sizeof line, "%s | %lld %lld | %d/%d\n", pair.what, power, against, wins, kTries);
        table += line;
        EXPECT_GT(power, powerOf(wearing({}))) << line;
        // A pair that weighs at least nearly as much as the other takes at least a quarter of the fights.
        if (power * 100 >= 97 * against && wins * 4 < kTries) unfair += line;
    }
    std::printf("%s", table.c_str());
    EXPECT_EQ(unfair, "") << "a piece fights as its power weighs it\n" << table;
}

TEST_F(CampaignCurveTest, TheRoadWinsEachStageNearItsRecommendationAndItsFirstTwoHeroesFarBelowLose) {
    // From the second chapter's third stage on, the road as the guides give it comes to each stage near its weight:
    // at or above it, it wins at least every other try (a near fight is won narrowly); a little below, it may lose,
    // and tries again or raises. From the stage where it was first raised with what the road gave (the first it lost
    // as it came) it stands a twentieth to three tenths above each stage's weight and wins it; from the third chapter
    // on, where five heroes meet three men, at a cost of a hero a win or a try. Its first two heroes, far below, lose.
    constexpr int kFirst = 13, kFiveAgainstThree = 21;
    constexpr double kNearLow = 0.95, kLow = 1.05, kHigh = 1.3, kFarBelow = 0.75;
    constexpr int kTries = 12;
    const auto road = walkTheRoad(kLastStage);
    const auto raised = std::ranges::find_if(road, [](const auto& stop) { return stop.second.asItCame.has_value(); });
    const int firstRaised = raised == road.end() ? kLastStage + 1 : raised->first;
    std::string table = "stage level recommend | road ratio cast wins rounds fallen | two ratio wins\n", faults;
    for (int id = kFirst; id <= kLastStage; ++id) {
        const auto& stage = stages.at(id);
        const RoadStop& stop = road.at(id);
        auto two = stop.lineup;
        std::erase_if(two.heroes, [](const auto& h) { return h.roleId != kMainHero && h.roleId != kStarters[0]; });
        const Tally t = fight(stage, stop.lineup, stop.level, kTries);
        const Tally far = fight(stage, two, stop.level, kTries);
        const double ratio = double(t.power) / stage.recommend_power;
        const double farRatio = double(far.power) / stage.recommend_power;
        char line[200];
        std::snprintf(line, sizeof line, "%d-%d %d %d | %.2f %s %d/%d %.1f %d | %.2f %d/%d\n", stage.mapid,
                      stage.stageid, stop.level, stage.recommend_power, ratio, t.how(), t.wins, kTries,
                      double(t.rounds) / kTries, t.fallen, farRatio, far.wins, kTries);
        table += line;
        if (farRatio > kFarBelow || far.wins * 4 > kTries) faults += std::string("far below, won: ") + line;
        if (id < firstRaised) {
            if (ratio < kNearLow || ratio > kHigh) faults += std::string("as the guides give it, not near: ") + line;
            if (ratio >= 1 && t.wins * 2 < kTries) faults += std::string("as the guides give it, lost: ") + line;
        } else {
            if (ratio < kLow || ratio > kHigh) faults += std::string("not near: ") + line;
            if (t.wins * 4 < kTries * 3) faults += std::string("near, lost: ") + line;
        }
        if (id >= kFiveAgainstThree && t.wins == kTries && t.fallen < t.wins)
            faults += std::string("near, won at no cost: ") + line;
    }
    table += "first raised at stage " + std::to_string(firstRaised) + "\n";
    std::printf("%s", table.c_str());
    EXPECT_EQ(faults, "") << table;
}

TEST_F(CampaignCurveTest, FromTheFourthChapterOnTheRoadMeetsEachStageNearItsRecommendationAndARoadAChapterBehindLoses) {
    // The last three chapters, fought on auto. The road comes to each stage (its first try, before any raising the
    // stage sends it to) near what the stage recommends, neither well below it nor half again above it, and wins it
    // by most tries; the same road as it stood ten stages before, a chapter's growth behind, loses it. A chapter's
    // recommendations rise to its boss: no stage asks less than the one before it.
    constexpr int kFirst = 31, kChapterLength = 10, kTries = 24;
    constexpr double kNearLow = 0.95, kNearHigh = 1.25;
    const auto road = walkTheRoad(kLastStage);
    std::string table = "stage level recommend | first ratio | road ratio wins fallen | behind ratio wins\n", faults;
    for (int id = kFirst; id <= kLastStage; ++id) {
        const auto& stage = stages.at(id);
        const RoadStop& stop = road.at(id);
        const RoadStop& behind = road.at(id - kChapterLength);
        const double first = double(powerOf(stop.asItCame.value_or(stop.lineup))) / stage.recommend_power;
        const Tally t = fight(stage, stop.lineup, stop.level, kTries);
        const Tally far = fight(stage, behind.lineup, behind.level, kTries);
        const double ratio = double(t.power) / stage.recommend_power;
        const double farRatio = double(far.power) / stage.recommend_power;
        char line[200];
        std::snprintf(line, sizeof line, "%d-%d %d %d | %.2f | %.2f %d/%d %d | %.2f %d/%d\n", stage.mapid,
                      stage.stageid, stop.level, stage.recommend_power, first, ratio, t.wins, kTries, t.fallen,
                      farRatio, far.wins, kTries);
        table += line;
        if (first < kNearLow || first > kNearHigh) faults += std::string("not near at the first try: ") + line;
        if (t.wins * 4 < kTries * 3) faults += std::string("near, lost: ") + line;
        if (far.wins * 4 > kTries) faults += std::string("a chapter behind, won: ") + line;
        if (stage.stageid > 1 && stage.recommend_power < stages.at(id - 1).recommend_power)
            faults += std::string("asks less than the stage before: ") + line;
    }
    std::printf("%s", table.c_str());
    EXPECT_EQ(faults, "") << table;
}

TEST_F(CampaignCurveTest, AboveTheTenthFloorTheTowerIsLostJustBelowEachFloorsRecommendationAndWonJustAboveIt) {
    // The road's line-up raised (fed to the team level, its worn pieces strengthened to the cap) at every team level
    // from the floors' first: where it stands a little below a floor, it loses the floor by most tries; where it
    // stands a little above, it wins it by most. The recommendation is where the floor turns.
    constexpr int kTowerFight = 5, kTries = 12, kFirstFloor = 11, kFromLevel = 25, kTopLevel = 90;
    constexpr double kBelowLow = 0.85, kBelowHigh = 0.93, kAboveLow = 1.01, kAboveHigh = 1.05;
    const auto road = walkTheRoad(kLastStage);
    const RoadStop& last = road.rbegin()->second;
    std::vector<RoadStop> climbers;
    for (int level = kFromLevel; level <= kTopLevel; ++level)
        climbers.push_back({raisedAt({last.lineup, level, std::nullopt}), level, std::nullopt});
    const auto floors = server::readTable<data::ClimbConfigureColumns>(server.config().content);
    std::string table = "floor recommend | level ratio wins ...\n", faults;
    for (const auto& [id, floor] : floors) {
        if (id < kFirstFloor) continue;
        std::string line = std::to_string(id) + " " + std::to_string(floor.power) + " |";
        int below = 0, above = 0;
        fightInBands(climbers, floor.npc, kTowerFight, id, floor.power, kTries, {kBelowLow, kBelowHigh},
                     {kAboveLow, kAboveHigh}, line, [&](int band, const Tally& t) {
                         if (band == 0 && t.wins * 4 > kTries) ++below;
                         if (band == 1 && t.wins * 4 < kTries * 3) ++above;
                     });
        line += "\n";
        table += line;
        if (below) faults += std::string("a little below, won: ") + line;
        if (above) faults += std::string("a little above, lost: ") + line;
    }
    std::printf("%s", table.c_str());
    EXPECT_EQ(faults, "") << table;
}

TEST_F(CampaignCurveTest, EachNorthCaveFloorIsWonNarrowlyJustAboveItsRecommendationAndLostWellBelowIt) {
    // The north cave's floors, fought by the road's five heroes raised level by level (fed to the team level, their
    // worn pieces strengthened to the cap), as a player who has climbed the tower as far as the cave fields them, the
    // floor's power suppression counting. A floor recommends what its guards weigh: a line-up a little above it wins
    // most tries, at the cost of a hero or more, and loses some; one well below it loses nearly every try. Where even
    // the lightest of these line-ups stands above a floor's band, that band is only told.
    constexpr int kCaveFight = 16, kTries = 12, kTopLevel = 90;
    constexpr double kNearLow = 1.05, kNearHigh = 1.15, kBelowLow = 0.82, kBelowHigh = 0.88;
    constexpr double kNearFewest = 0.5, kNearMost = 0.9, kBelowMost = 0.25;
    const auto road = walkTheRoad(kLastStage);
    std::vector<RoadStop> climbers;
    for (int level = 1; level <= kTopLevel; ++level)
        climbers.push_back({raisedAt({road.rbegin()->second.lineup, level, std::nullopt}), level, std::nullopt});
    const auto floors = server::readTable<data::NorthCaveDataColumns>(server.config().content);
    const auto guards = server::readTable<data::NorthCaveNpcDataColumns>(server.config().content);
    std::string table = "floor recommend | near: fights won fallen | below: fights won | level ratio wins ...\n";
    std::string faults;
    int judged = 0;
    for (const auto& [id, floor] : floors) {
        const std::string& men = guards.at(id).formation;
        Tally near, below;
        int nearFights = 0, belowFights = 0;
        std::string cells;
        fightInBands(climbers, men, kCaveFight, id, floor.power, kTries, {kNearLow, kNearHigh}, {kBelowLow, kBelowHigh},
                     cells, [&](int band, const Tally& t) {
                         (band == 0 ? near : below).wins += t.wins;
                         (band == 0 ? near : below).fallen += t.fallen;
                         (band == 0 ? nearFights : belowFights) += kTries;
                     });
        char line[96];
        std::snprintf(line, sizeof line, "%d %d | %d %d %d | %d %d |", id, floor.power, nearFights, near.wins,
                      near.fallen, belowFights, below.wins);
        const std::string row = line + cells + "\n";
        table += row;
        const double lightest = double(powerOf(climbers.front().lineup)) / floor.power;
        if (!nearFights && lightest <= kNearHigh) faults += "no line-up near: " + row;
        if (!belowFights && lightest <= kBelowHigh) faults += "no line-up well below: " + row;
        if (nearFights) {
            ++judged;
            if (near.wins < kNearFewest * nearFights) faults += "a little above, lost: " + row;
            if (near.wins > kNearMost * nearFights || near.fallen == 0)
                faults += "a little above, won nearly every try or at no cost: " + row;
        }
        if (belowFights && below.wins > kBelowMost * belowFights) faults += "well below, won: " + row;
    }
    std::printf("%s", table.c_str());
    EXPECT_EQ(faults, "") << table;
    EXPECT_GE(judged, int(floors.size()) - 1) << table;
}

/// Each main hero a new player may choose.
struct CampaignFirstChapterTest : CampaignCurveTest, ::testing::WithParamInterface<int> {};

TEST_P(CampaignFirstChapterTest, TheRoadTheGuidesLeadWinsTheFirstChapterAndItsThirdStageAtACost) {
    // The first chapter's stages are the newcomer's, whichever main hero he chose: the road wins each of them by
    // most tries, with the two heroes it began with and the third place from the eighth; its third stage, where the
    // first heavy hitter stands and the starting pieces still lie in the bag (the smithy's guide comes a level
    // later), at the cost of a hero or a try.
    constexpr int kTries = 24, kChapterEnd = 10, kHitter = 3;
    const auto road = walkTheRoad(kChapterEnd, GetParam());
    std::string table = "stage recommend | heroes power ratio wins rounds fallen held\n", faults;
    for (const auto& [id, stop] : road) {
        const auto& stage = stages.at(id);
        const Tally t = fight(stage, stop.lineup, stop.level, kTries);
        char line[160];
        std::snprintf(line, sizeof line, "%d-%d %d | %zu %lld %.2f %d/%d %.1f %d %d\n", stage.mapid, stage.stageid,
                      stage.recommend_power, stop.lineup.heroes.size(), t.power,
                      double(t.power) / stage.recommend_power, t.wins, kTries, double(t.rounds) / kTries, t.fallen,
                      t.heldOff);
        table += line;
        if (t.wins * 2 <= kTries) faults += std::string("lost: ") + line;
        if (id == kHitter && t.wins == kTries && t.fallen == 0) faults += std::string("not narrow: ") + line;
    }
    std::printf("main hero %d\n%s", GetParam(), table.c_str());
    EXPECT_EQ(faults, "") << table;
}

TEST_P(CampaignFirstChapterTest, TheRoadAsItComesIsFirstStoppedInTheSecondOrThirdChapterAndPassesRaised) {
    // Whichever main hero he chose, the player who takes only what the guides give wins the first chapter as it
    // comes and first meets a stage he cannot pass in the second or the third: there the line-up he came with loses
    // most tries, and raised once with what the road gave (the armour put on, the pills fed, the coins on the worn
    // pieces) it wins nearly every one. The stage stops him near its recommendation, as its men fight like their
    // weight: the line-up that loses stands at most a twelfth above it, the raised one that wins at most a quarter.
    constexpr int kTries = 24, kChapterEnd = 10, kThirdChapterEnd = 30;
    constexpr double kLostAtMost = 1.08, kWonAtMost = 1.25;
    const auto road = walkTheRoad(kThirdChapterEnd, GetParam());
    std::string table = "stage level recommend | as it came ratio wins | raised ratio wins\n", faults;
    std::optional<int> gate;
    for (const auto& [id, stop] : road) {
        if (!stop.asItCame) continue;
        const auto& stage = stages.at(id);
        const Tally came = fight(stage, *stop.asItCame, stop.level, kTries);
        const Tally raised = fight(stage, stop.lineup, stop.level, kTries);
        char line[160];
        std::snprintf(line, sizeof line, "%d-%d %d %d | %.2f %d/%d | %.2f %d/%d\n", stage.mapid, stage.stageid,
                      stop.level, stage.recommend_power, double(came.power) / stage.recommend_power, came.wins, kTries,
                      double(raised.power) / stage.recommend_power, raised.wins, kTries);
        table += line;
        if (gate) continue;
        gate = id;
        if (id <= kChapterEnd) faults += std::string("stopped in the first chapter: ") + line;
        if (came.wins * 2 >= kTries) faults += std::string("as it came, won: ") + line;
        if (raised.wins < kTries - 2) faults += std::string("raised, lost: ") + line;
        if (double(came.power) > kLostAtMost * stage.recommend_power)
            faults += std::string("lost well above the recommendation: ") + line;
        if (double(raised.power) > kWonAtMost * stage.recommend_power)
            faults += std::string("won only well above the recommendation: ") + line;
    }
    if (!gate) faults += "nothing stopped the road by the third chapter's end\n";
    std::printf("main hero %d\n%s", GetParam(), table.c_str());
    EXPECT_EQ(faults, "") << table;
}

INSTANTIATE_TEST_SUITE_P(CampaignCurveTest, CampaignFirstChapterTest, ::testing::Values(77, 78, 79, 80),
                         [](const auto& info) { return "hero" + std::to_string(info.param); });

TEST_F(CampaignCurveTest, NoChapterStartsBelowWhereTheOneBeforeEnds) {
    // A chapter's first stage asks at least what the last one before it asked, or, where that was a boss's, what the
    // men of the stage before him weighed: a boss may weigh more than the next chapter's men.
    constexpr int kBossStage = 3;
    for (int id = kFirstStage; id <= kLastStage; id += 10) {
        const auto& first = stages.at(id);
        const auto& end = stages.at(id - 1);
        const auto& before = end.type == kBossStage ? stages.at(id - 2) : end;
        EXPECT_GE(first.recommend_power, before.recommend_power)
            << first.mapid << "-" << first.stageid << " against " << before.mapid << "-" << before.stageid;
    }
}

TEST_F(CampaignCurveTest, InTheFirstTwoChaptersATappingPlayerNearTheRecommendationWinsAndOneFarBelowLoses) {
    // The road's line-up of each stretch (the main hero and the first companion, then as many of the starters and
    // the recruit as the places the road has opened there), heroes and team at one level, from a few levels behind
    // the stage's to a few beyond it.
    struct Chapter {
        int first, last, heroes;
    };
    constexpr Chapter kChapters[] = {{1, 7, 2}, {8, 11, 3}, {12, 12, 4}};
    constexpr double kFarBelow = 0.75;
    constexpr int kBehindStage = 4, kBeyondStage = 6;
    std::string table = "stage level recommend | level power/recommend wins rounds fallen held\n", faults;
    int nearStages = 0, narrowStages = 0;
    for (const Chapter& chapter : kChapters) {
        for (int id = chapter.first; id <= chapter.last; ++id) {
            const auto& stage = stages.at(id);
            const auto [nearLow, nearTop] = nearBand(chapter.heroes, enemiesOf(stage));
            bool near = false, narrow = false;
            for (int level = std::max(1, stage.reqiure_level - kBehindStage);
                 level <= stage.reqiure_level + kBeyondStage; ++level) {
                const auto lineup = roadLineup(chapter.heroes, level);
                const double ratio = double(powerOf(lineup)) / stage.recommend_power;
                if (ratio > nearTop || (ratio > kFarBelow && ratio < nearLow)) continue;
                const Tally tally = fight(stage, lineup, level, kSeeds);
                char line[160];
                std::snprintf(line, sizeof line, "%d-%d %d %d | %d %.2f %s %d/%d %.1f %d %d\n", stage.mapid,
                              stage.stageid, stage.reqiure_level, stage.recommend_power, level, ratio, tally.how(),
                              tally.wins, kSeeds, double(tally.rounds) / kSeeds, tally.fallen, tally.heldOff);
                table += line;
                if (tally.heldOff * 4 > kSeeds - tally.wins) faults += std::string("lost by the round limit: ") + line;
                if (ratio <= kFarBelow) {
                    if (tally.wins * 2 >= kSeeds) faults += std::string("far below, won: ") + line;
                    continue;
                }
                near = true;
                if (tally.wins * 2 < kSeeds) faults += std::string("near, lost: ") + line;
                if (stage.mapid > 1 && tally.rounds > kDecidedBy * kSeeds)
                    faults += std::string("near, drawn out: ") + line;
                // A narrow win costs a hero or a try, or runs into the last rounds of the fight's ten.
                narrow = narrow || tally.fallen > 0 || tally.wins < kSeeds || tally.rounds > kRoundsToSpare * kSeeds;
            }
            nearStages += near ? 1 : 0;
            narrowStages += near && narrow ? 1 : 0;
        }
    }
    std::printf("%s", table.c_str());
    EXPECT_EQ(faults, "") << table;
    EXPECT_GE(nearStages, 10) << table;
    EXPECT_GE(narrowStages * 3, nearStages * 2) << "near the recommendation most stages are won narrowly\n" << table;
}

// A study, run by hand (--gtest_also_run_disabled_tests): the second and third chapters' stages fought by taps by
// line-ups of four shapes, the road's five heroes at one level, two strong heroes alone, the two with three fillers far
// behind them, and five heroes a few levels apart, each at the level where it stands nearest the recommendation and
// nearest four fifths of it. Power weighs a hero's attributes linearly and a line-up as the plain sum of its heroes,
// while a blow grows as the square of the force behind it over the defence it meets: the table shows how far the
// win follows the count for each shape, so that the stages' men can be priced against the shapes a player fields.
// Without pieces, at the recommendation, five heroes at one level, three fillers behind two and five a few levels
// apart lose nearly every try of these stages, while two heroes of level 43 to 45 win 3-1 to 3-4 about every other try
// at four fifths of it: a body counts as its weight, and fights as more than that the more it outweighs the men it
// meets.
TEST_F(CampaignCurveTest, DISABLED_StudyHowLineUpsOfEachShapeFareAgainstTheirPowerOverTheRecommendation) {
    struct Shape {
        const char* name;
        std::function<std::vector<int>(int)> levels;  // the heroes' levels at a level of the strongest
    };
    constexpr int kFillerLevel = 6, kStep = 3, kTopLevel = 45, kTries = 6, kLastStudied = 30;
    const Shape shapes[] = {
        {"road", [](int l) { return std::vector<int>(5, l); }},
        {"two",
         [](int l) {
             return std::vector<int>{l, l};
         }},
        {"fillers",
         [](int l) {
             return std::vector<int>{l, l, kFillerLevel, kFillerLevel, kFillerLevel};
         }},
        {"mixed",
         [](int l) {
             std::vector<int> v;
             for (int k = 0; k < 5; ++k) v.push_back(std::max(1, l - kStep * k));
             return v;
         }},
    };
    const int tapping = autoPlayLevel - 1;  // a team level at which the player casts by taps
    std::string table = "stage recommend shape | level ratio wins fallen rounds\n";
    for (int id = kFirstStage; id <= kLastStudied; ++id) {
        const auto& stage = stages.at(id);
        for (const Shape& shape : shapes)
            for (const double target : {1.0, 0.8}) {
                int best = 0;
                double bestRatio = 0;
                for (int level = 1; level <= kTopLevel; ++level) {
                    const double ratio = double(powerOf(shapedLineup(shape.levels(level)))) / stage.recommend_power;
                    if (!best || std::abs(ratio - target) < std::abs(bestRatio - target))
                        best = level, bestRatio = ratio;
                }
                const Tally t = fight(stage, shapedLineup(shape.levels(best)), tapping, kTries);
                char line[160];
                std::snprintf(line, sizeof line, "%d-%d %d %s | %d %.2f %d/%d %d %.1f\n", stage.mapid, stage.stageid,
                              stage.recommend_power, shape.name, best, bestRatio, t.wins, kTries, t.fallen,
                              double(t.rounds) / kTries);
                table += line;
            }
    }
    std::printf("%s", table.c_str());
}

TEST_F(CampaignCurveTest, ALineUpOfHeroesBehindTheTeamWellAboveTheRecommendationWinsWithRoundsToSpare) {
    // That player's main hero.
    server.db().exec("UPDATE players SET profession = ? WHERE account = ?", {std::int64_t{kLaggingMainHero}, account});
    server.db().exec("UPDATE heroes SET hero = ? WHERE gmid = ?", {std::int64_t{kLaggingMainHero}, account});
    int wellAbove = 0;
    std::string table = "stage level recommend cast | lagging level power wins rounds\n", faults;
    for (int id = kFirstStage; id <= kLastStage; ++id) {
        const auto& stage = stages.at(id);
        // The team level, from four above the stage's, at which that line-up first stands well above it.
        int level = stage.reqiure_level + kAhead;
        auto lineup = lineupAt(Account::Lagging, level);
        while (double(powerOf(lineup)) < kWellAbove * stage.recommend_power && level < stage.reqiure_level + kAheadMost)
            lineup = lineupAt(Account::Lagging, ++level);
        const Tally lagging = fight(stage, lineup, level, kSeeds);
        char line[160];
        std::snprintf(line, sizeof line, "%d-%d %d %d %s | %d %lld %d/%d %.1f\n", stage.mapid, stage.stageid,
                      stage.reqiure_level, stage.recommend_power, lagging.how(), level, lagging.power, lagging.wins,
                      kSeeds, double(lagging.rounds) / kSeeds);
        table += line;
        if (double(lagging.power) < kWellAbove * stage.recommend_power) continue;
        ++wellAbove;
        if (lagging.wins < kSeeds || lagging.rounds > kRoundsToSpare * kSeeds) faults += line;
    }
    std::printf("%s", table.c_str());
    EXPECT_GE(wellAbove, 5) << table;
    EXPECT_EQ(faults, "") << "well above the recommendation a win comes before the round limit nears\n" << table;
}

TEST_F(CampaignCurveTest, ThePlayerWhoKeepsThePiecesAtTheCapRunsShortOfCoinsOnTheRoadAndNoGrantDwarfsItsNeighbours) {
    // The road walked through chapter 3 by a player who claims the first day's gifts as they come, strengthens his
    // worn pieces to the cap after every win and raises his main hero's skills: coins do not run short before the
    // second chapter, but do at some team level from 10 to 25, after the coin bag the dialog offers has been opened.
    ledger.emplace();
    walkTheRoad(30);
    std::string shortAt;
    for (int level : ledger->shortAt) shortAt += " " + std::to_string(level);
    std::printf("%sshort of the cap at levels:%s\n", ledger->table.c_str(), shortAt.c_str());
    const auto between = [&](int from, int to) {
        return std::any_of(ledger->shortAt.begin(), ledger->shortAt.end(),
                           [&](int level) { return level >= from && level <= to; });
    };
    EXPECT_FALSE(between(1, 9)) << ledger->table;
    EXPECT_TRUE(between(10, 25)) << ledger->table;
    EXPECT_GT(ledger->fromBags, 0) << "the coin bag opened where coins ran short";
    EXPECT_EQ(held(kCoinBag), 0);
    // The gifts and tasks of the first day stay beside what the road pays: less than its stages and boxes by 3-10.
    EXPECT_LT(ledger->fromGifts + ledger->fromTasks + ledger->fromBags, ledger->fromStages + ledger->fromStages / 2)
        << ledger->table;
    // No stage's coins and no star box's are more than twice the one before or after it. A box that pays goods
    // and no coins (the first chapter's thirty-star box) is none of the coin grants.
    std::erase(ledger->boxGrants, 0);
    for (const auto* grants : {&ledger->stageGrants, &ledger->boxGrants})
        for (std::size_t i = 0; i < grants->size(); ++i)
            for (const std::size_t j : {i - 1, i + 1}) {
                if (j >= grants->size()) continue;
                EXPECT_LE((*grants)[i], 2 * (*grants)[j])
                    << (grants == &ledger->stageGrants ? "stage " : "box ") << i + 1 << " beside " << j + 1;
            }
}

TEST_F(CampaignCurveTest, EveryChaptersStarBoxesPayCoinsInStepWithTheBoxesBesideThem) {
    // The road above opens the first three chapters' boxes; the rest are read as they stand, in the order a player
    // reaches them, normal and 宗师 apart: no box that pays coins pays more than twice the one before or after it that
    // does. A 宗师 box pays more of every coin, ingot and goods its normal twin (same chapter and stars) pays.
    constexpr int kHeroDrop = 2, kCoinDrop = 3, kNormal = 1, kMaster = 2;
    using Box = std::tuple<int, int, int>;                              // difficulty, chapter, stars
    std::map<Box, std::map<std::pair<int, int>, std::int64_t>> paysOf;  // (drop kind, goods id) -> number
    for (const auto& [box, row] : server::readTable<data::StageBoxDataColumns>(server.config().content))
        for (const auto& item : server::configuredRewards(server, row.reward_id))
            paysOf[{row.difficulty, row.mapid, row.need_star}][{item.type.value_or(0), item.itemId.value_or(0)}] +=
                item.number.value_or(0);
    for (const int difficulty : {kNormal, kMaster}) {
        std::vector<std::pair<Box, std::int64_t>> boxes;
        for (const auto& [at, pays] : paysOf)
            if (std::get<0>(at) == difficulty && pays.contains({kCoinDrop, 0}))
                boxes.emplace_back(at, pays.at({kCoinDrop, 0}));
        ASSERT_GE(boxes.size(), 12u) << "difficulty " << difficulty;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const auto& [at, coins] = boxes[i];
            for (const std::size_t j : {i - 1, i + 1}) {
                if (j >= boxes.size()) continue;
                EXPECT_LE(coins, 2 * boxes[j].second)
                    << "difficulty " << difficulty << ": chapter " << std::get<1>(at) << "'s " << std::get<2>(at)
                    << "-star box beside chapter " << std::get<1>(boxes[j].first) << "'s "
                    << std::get<2>(boxes[j].first) << "-star box";
            }
        }
    }
    int twins = 0;
    for (const auto& [at, pays] : paysOf) {
        if (std::get<0>(at) != kNormal) continue;
        const auto master = paysOf.find({kMaster, std::get<1>(at), std::get<2>(at)});
        ASSERT_NE(master, paysOf.end()) << "chapter " << std::get<1>(at) << "'s " << std::get<2>(at) << "-star box";
        ++twins;
        for (const auto& [what, number] : pays) {
            if (what.first == kHeroDrop) continue;  // a hero is given once, on the road
            const auto it = master->second.find(what);
            EXPECT_GT(it == master->second.end() ? 0 : it->second, number)
                << "chapter " << std::get<1>(at) << "'s 宗师 " << std::get<2>(at) << "-star box, drop kind "
                << what.first << " goods " << what.second;
        }
    }
    EXPECT_EQ(twins, 18);
}

TEST_F(CampaignCurveTest, TheTowersFloorsFollowTheirRecommendationForTheRoadsTeamAndPastItsEndForTheRaisedRoad) {
    // The tower's floors, as the road's five heroes meet them from the level each opens at, and past the road's end
    // (the upper floors ask more than the campaign brings) as a player who raises them meets them: the road's
    // line-up fed to the team level and its worn pieces strengthened to the cap, level after level. A floor
    // recommends what its men weigh, and its men stand at about the level of the team that first meets it, higher
    // floor by floor. At the first of those stops where the team stands at the recommendation or above it, it wins
    // the floor, at a cost, unless the floor already lay well below it when it opened; at the last where it stands
    // well below, the floor's power suppression counting, it loses.
    constexpr int kTowerFight = 5, kTries = 12, kTopLevel = 120;
    constexpr double kNearTop = 1.15, kWellBelow = 0.8;
    const auto road = walkTheRoad(kLastStage);
    std::vector<RoadStop> climbers;
    for (const auto& [stage, stop] : road) climbers.push_back(stop);
    for (int level = road.rbegin()->second.level; level <= kTopLevel; ++level) {
        RoadStop raised{road.rbegin()->second.lineup, level, std::nullopt};
        climbers.push_back({raisedAt(raised), level, std::nullopt});
    }
    const auto floors = server::readTable<data::ClimbConfigureColumns>(server.config().content);
    const server::fight::GameTables tables(server);
    std::string table = "floor recommend weight men | near level ratio wins rounds fallen | far level ratio wins\n";
    std::string faults;
    int menBelow = 0;
    for (const auto& [id, floor] : floors) {
        long long weight = 0;
        int menLevel = 0;
        for (const std::string& cell : data::splitAll(floor.npc, ","))
            if (const auto* npc = data::NPCData().objectByID(std::atoi(cell.c_str())))
                weight += model::npcPower(*npc), menLevel = std::max(menLevel, npc->level);
        const auto ratioAt = [&](const RoadStop& stop) { return double(powerOf(stop.lineup)) / floor.power; };
        const RoadStop *near = nullptr, *far = nullptr;
        for (const RoadStop& stop : climbers) {
            if (stop.level < floor.min_level) continue;
            if (!near && ratioAt(stop) >= 1) near = &stop;
            if (ratioAt(stop) <= kWellBelow) far = &stop;
        }
        ASSERT_NE(near, nullptr) << "no team up to level " << kTopLevel << " reaches floor " << id;
        const auto fightAt = [&](const RoadStop& stop) {
            return fight(floor.npc, kTowerFight, stop.lineup, stop.level, kTries,
                         server::world::PowerRatio{id, ratioAt(stop)});
        };
        const Tally won = fightAt(*near);
        char line[200];
        int at = std::snprintf(line, sizeof line, "%d %d %lld %d | %d %.2f %d/%d %.1f %d |", id, floor.power, weight,
                               menLevel, near->level, ratioAt(*near), won.wins, kTries, double(won.rounds) / kTries,
                               won.fallen);
        std::optional<Tally> lost;
        if (far) {
            lost = fightAt(*far);
            at += std::snprintf(line + at, sizeof line - std::size_t(at), " %d %.2f %d/%d", far->level, ratioAt(*far),
                                lost->wins, kTries);
        }
        std::snprintf(line + at, sizeof line - std::size_t(at), "\n");
        table += line;
        if (weight != floor.power) faults += std::string("recommends another weight: ") + line;
        if (menLevel < menBelow) faults += std::string("men below the floor's before: ") + line;
        menBelow = std::max(menBelow, menLevel);
        if (won.wins * 4 < kTries * 3) faults += std::string("near or above, lost: ") + line;
        if (ratioAt(*near) <= kNearTop && won.wins == kTries && won.fallen == 0)
            faults += std::string("near, won at no cost: ") + line;
        if (lost && lost->wins * 4 > kTries) faults += std::string("well below, won: ") + line;
    }
    std::printf("%s", table.c_str());
    EXPECT_EQ(faults, "") << table;
}

}  // namespace
}  // namespace nf::test
