// What a reward screen lists is what lands in the bag, for every row the content holds: each campaign stage of every
// difficulty (its popup's drops and coins, against what a win and a sweep give) and each chapter star box (its popup's
// rewards, against what opening it gives) and each tower floor (its two lists, against its first win and a later one).
// The lists come from the client's own tables and display rules; the gains are read from the stand-in's records after
// its own handlers granted them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "Server.h"
#include "common/ServerTables.h"
#include "game/data/DropRecord.h"
#include "game/data/DropTables.h"
#include "game/data/GameEnums.h"
#include "game/data/RewardDisplay.h"
#include "game/data/RoleTable.h"
#include "game/data/StageTables.h"
#include "game/data/TowerTables.h"
#include "game/features/campaign/MissionStarBox.h"
#include "game/features/campaign/QuickPassReslutListLayer.h"
#include "game/features/tower/TowerSweep.h"
#include "login/Players.h"
#include "messages/campaign.h"
#include "messages/fight.h"
#include "messages/tower.h"
#include "support/Content.h"
#include "support/StandInClient.h"
#include "tables/LevelDataColumns.h"

namespace nf::test {
namespace {

constexpr int kGoods = 1, kHero = 2, kTeamExp = 6, kHeroExp = 7;

/// (kind, goods id or 0) -> count.
using Gains = std::map<std::pair<int, int>, long long>;

/// What a reward list shows, summed by kind and goods; a hero is keyed by its template.
Gains shown(const QKArray<data::RewardDisplay>& list) {
    Gains out;
    for (const auto& r : list) {
        const int type = r.type.value_or(0);
        out[{type, type == kGoods || type == kHero ? r.itemid.value_or(0) : 0}] += r.number.value_or(0);
    }
    return out;
}

std::string describe(const Gains& g) {
    std::string s;
    for (const auto& [key, n] : g)
        s += std::to_string(key.first) + ":" + std::to_string(key.second) + "=" + std::to_string(n) + " ";
    return s.empty() ? "nothing" : s;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
}

struct PromisedRewardsTest : StandInClient {
    PromisedRewardsTest() : StandInClient("promised", Later) {
        makeCharacter(1, {});
        protocol.add<s2c::FIGHT_BEGIN>(scope, [&](const auto&) { ++begun; });
        protocol.add<s2c::FIGHT_RESULT>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::CHAPTER_BOX_OPEN>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::QUICK_PASS_RESULT>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::CLIMB_SWEEP_RESULT>(scope, [&](const s2c::CLIMB_SWEEP_RESULT& r) {
            towerSweep = r;
            ++answers;
        });
        logIn();
        levels = server::readTable<data::LevelDataColumns>(server.config().content);
    }

    /// All the account holds that a reward can add to: currencies, goods, the team's and the heroes' experience
    /// (counted from level 1 through the level table, so that a level gained keeps its experience).
    Gains holdings() {
        auto& db = server.db();
        Gains out;
        for (const auto& row : db.query("SELECT kind, amount FROM resources WHERE account = ?", {account}))
            out[{int(server::asInt(row[0])), 0}] += server::asInt(row[1]);
        for (const auto& row : db.query("SELECT item, num FROM bag_items WHERE account = ?", {account}))
            out[{kGoods, int(server::asInt(row[0]))}] += server::asInt(row[1]);
        const auto total = [&](int level, long long exp, bool hero) {
            for (int l = 1; l < level; ++l) exp += hero ? levels.at(l).role_exp : levels.at(l).player_exp;
            return exp;
        };
        for (const auto& row : db.query("SELECT level, exp FROM players WHERE account = ?", {account}))
            out[{kTeamExp, 0}] += total(int(server::asInt(row[0])), server::asInt(row[1]), false);
        // Each hero of the main line-up gains a stage's hero experience; the list shows it once.
        const auto heroes = db.query(
            "SELECT h.level, h.exp FROM heroes h JOIN lineups l ON l.account = h.account AND l.gmid = h.gmid "
            "WHERE h.account = ? AND l.type = 1 AND h.gmid <> ?",
            {account, account});
        for (const auto& row : heroes)
            out[{kHeroExp, 0}] += total(int(server::asInt(row[0])), server::asInt(row[1]), true);
        heroCount = int(heroes.size());
        for (const auto& row : db.query("SELECT hero FROM heroes WHERE account = ?", {account}))
            out[{kHero, int(server::asInt(row[0]))}] = 1;
        return out;
    }

    /// A listed hero the account holds already comes as his souls, as every hero reward does.
    static Gains expected(Gains promised, const Gains& before) {
        for (auto it = promised.begin(); it != promised.end();)
            if (it->first.first == kHero && before.contains(it->first)) {
                const data::RoleRow* role = data::RoleData().objectByID(it->first.second);
                if (role) promised[{kGoods, role->soul_card_id}] += role->merge_card_num * it->second;
                it = promised.erase(it);
            } else {
                ++it;
            }
        return promised;
    }

    static Gains gained(const Gains& before, const Gains& after) {
        Gains out;
        for (const auto& [key, n] : after)
            if (const long long d = n - (before.contains(key) ? before.at(key) : 0); d != 0) out[key] = d;
        return out;
    }

    /// Every stage three-starred (its special drop taken) and unfought today, the team at the top level the stages
    /// ask, the heroes at 1 with stamina to spare.
    void prepareStages(int teamLevel) {
        auto& db = server.db();
        // A VIP level whose free sweeps pay for the day's sweep, so that a sweep takes nothing a reward adds to.
        db.exec("UPDATE players SET level = ?, exp = 0, vip = 15 WHERE account = ?",
                {std::int64_t{teamLevel}, account});
        for (const auto& stage : data::StageData())
            db.exec(
                "INSERT OR REPLACE INTO campaign_stages (account, mission, challenges, stars, resets, state) "
                "VALUES (?, ?, 0, 3, 0, 1)",
                {account, std::int64_t{stage.id}});
    }
    /// Wins the fight that the request began.
    template <class Request>
    void win(const Request& request, int fightType, const std::string& what) {
        const int fights = begun;
        ASSERT_TRUE(refusalsOf(request).empty()) << what;
        ASSERT_TRUE(until([&] { return begun > fights; })) << what;
        c2s::FIGHT_END_REQUEST end;
        end.fighttype = fightType;
        end.win = true;
        ASSERT_EQ(answerTo(end), 0) << what;
    }

    void refill() {
        auto& db = server.db();
        db.exec("INSERT OR REPLACE INTO campaign_counts (account, sweeps, resets) VALUES (?, 0, 0)", {account});
        db.exec("UPDATE heroes SET level = 1, exp = 0 WHERE account = ? AND gmid <> ?", {account, account});
        db.exec("INSERT OR REPLACE INTO counters (account, type, value, since) VALUES (?, ?, 9999, NULL)",
                {account, std::int64_t{server::players::kStamina}});
    }

    DataGame client_;
    std::map<int, data::LevelDataColumns> levels;
    int begun = 0, heroCount = 0;
    s2c::CLIMB_SWEEP_RESULT towerSweep;
};

TEST_F(PromisedRewardsTest, EveryStagesWinGivesWhatItsPopupLists) {
    int top = 1, stages = 0;
    for (const auto& stage : data::StageData()) top = std::max(top, stage.reqiure_level);
    ASSERT_LT(top + 1, int(levels.size())) << "the team levels up freely above the stages' needs";
    prepareStages(top);
    std::vector<std::string> wrong;
    for (const auto& stage : data::StageData()) {
        // The stage popup's list: its drop groups, then its coins.
        auto list = data::DropGroupData().GetDropItemListByIdsStr(stage.drop);
        if (stage.money > 0)
            if (auto coin = data::getReward({int(data::EnumDropType::COIN), 0, stage.money})) list.pushBack(*coin);
        // Each kind of reward stands once in the list, as on the fight's result: two coin tiles read as two rewards.
        if (list.size() != int(shown(list).size()))
            wrong.push_back(std::to_string(stage.id) + " lists a kind on several tiles: " + describe(shown(list)));
        refill();
        const Gains before = holdings();
        Gains promised = expected(shown(list), before);
        if (promised.contains({kHeroExp, 0})) promised[{kHeroExp, 0}] *= heroCount;
        win(c2s::CHALLENGE_MISSION{stage.id, std::nullopt}, 1, std::to_string(stage.id));
        const Gains got = gained(before, holdings());
        if (got != promised)
            wrong.push_back(std::to_string(stage.id) + " lists " + describe(promised) + "and its win gives " +
                            describe(got));
        // A sweep of the stage brings what its win brought; a hero it gave comes as his souls now.
        refill();
        const Gains unswept = holdings();
        Gains promisedSweep = expected(shown(list), unswept);
        if (promisedSweep.contains({kHeroExp, 0})) promisedSweep[{kHeroExp, 0}] *= heroCount;
        ASSERT_EQ(answerTo(c2s::SINGLE_SWEEP_SECTION{stage.id}), 0) << stage.id;
        const Gains swept = gained(unswept, holdings());
        if (swept != promisedSweep)
            wrong.push_back(std::to_string(stage.id) + " lists " + describe(promisedSweep) + "and its sweep gives " +
                            describe(swept));
        ++stages;
    }
    EXPECT_GT(stages, 30);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " differ:\n" << joined(wrong);
}

// The town's hint promises a stage's special drop for a win with the stars it asks: that win brings it, with the
// stage's own drops, and its result lists it; a later win brings it no more.
TEST_F(PromisedRewardsTest, EverySpecialDropLandsWithTheFirstWinOfItsStarsAndOnItsResult) {
    int top = 1, stages = 0;
    for (const auto& stage : data::StageData()) top = std::max(top, stage.reqiure_level);
    prepareStages(top);
    s2c::FIGHT_RESULT result;
    protocol.add<s2c::FIGHT_RESULT>(scope, [&](const s2c::FIGHT_RESULT& r) { result = r; });
    std::vector<std::string> wrong;
    for (const auto& stage : data::StageData()) {
        if (stage.special_drop.empty()) continue;
        const auto special = data::parseDropRecords(stage.special_drop);
        ASSERT_EQ(special.size(), 1u) << stage.id;
        server.db().exec("UPDATE campaign_stages SET stars = 0, state = 0 WHERE account = ? AND mission = ?",
                         {account, std::int64_t{stage.id}});
        auto list = data::DropGroupData().GetDropItemListByIdsStr(stage.drop);
        if (stage.money > 0)
            if (auto coin = data::getReward({int(data::EnumDropType::COIN), 0, stage.money})) list.pushBack(*coin);
        const Gains ordinary = shown(list);
        if (auto drop = data::getReward(special[0])) list.pushBack(*drop);
        for (const auto& [what, promisedList] :
             {std::pair{"first win", shown(list)}, std::pair{"later win", ordinary}}) {
            refill();
            const Gains before = holdings();
            Gains promised = expected(promisedList, before);
            if (promised.contains({kHeroExp, 0})) promised[{kHeroExp, 0}] *= heroCount;
            result = {};
            win(c2s::CHALLENGE_MISSION{stage.id, std::nullopt}, 1, std::to_string(stage.id));
            const Gains got = gained(before, holdings());
            if (got != promised)
                wrong.push_back(std::to_string(stage.id) + "'s " + what + " promises " + describe(promised) +
                                "and gives " + describe(got));
            const auto& item = special[0];
            const auto& rows = item.type.value_or(0) == kGoods ? result.itemlist : result.reslist;
            bool listed = false;
            for (const auto& row : rows.value_or(std::vector<s2c::FightDropRecord>{}))
                listed = listed || (row.type == item.type && row.itemid == item.itemId.value_or(0) &&
                                    row.num == int(item.number.value_or(0)));
            if (listed != (std::string(what) == "first win"))
                wrong.push_back(std::to_string(stage.id) + "'s " + what + (listed ? " lists" : " does not list") +
                                " its special drop");
        }
        ++stages;
    }
    EXPECT_GE(stages, 6);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " differ:\n" << joined(wrong);
}

TEST_F(PromisedRewardsTest, EveryStarBoxGivesWhatItsPopupLists) {
    prepareStages(1);
    std::vector<std::string> wrong;
    int boxes = 0;
    for (const auto& box : data::StageBoxData()) {
        const auto list = campaign::MissionStarBox::calculateReward(box.reward_id);
        const Gains before = holdings();
        const Gains promised = expected(shown(list), before);
        ASSERT_EQ(answerTo(c2s::OPEN_CHAPTER_BOX_REQUEST{box.mapid, box.difficulty, box.id}), 0) << box.id;
        const Gains got = gained(before, holdings());
        if (got != promised)
            wrong.push_back(std::to_string(box.id) + " lists " + describe(promised) + "and gives " + describe(got));
        ++boxes;
    }
    EXPECT_GT(boxes, 6);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " differ:\n" << joined(wrong);
}

TEST_F(PromisedRewardsTest, EveryTowerFloorsFirstWinGivesItsTwoListsAndALaterWinItsOrdinaryOne) {
    constexpr int kTowerFight = 5, kClimbTries = 3;
    int top = 1;
    for (const auto& floor : data::ClimbConfigure()) top = std::max(top, floor.min_level);
    prepareStages(top);
    std::vector<std::string> wrong;
    int floors = 0;
    for (const auto& floor : data::ClimbConfigure()) {
        const auto ordinary = data::DropGroupData().GetDropItemListByIdsStr(floor.drop);
        auto both = ordinary;
        both.pushBack(data::DropGroupData().GetDropItemListByIdsStr(floor.first_drop));
        for (const auto& [what, list] : {std::pair{"first win", both}, std::pair{"later win", ordinary}}) {
            server.db().exec("INSERT OR REPLACE INTO counters (account, type, value, since) VALUES (?, ?, 99, NULL)",
                             {account, std::int64_t{kClimbTries}});
            const Gains before = holdings();
            const Gains promised = expected(shown(list), before);
            win(c2s::CLIMB_CHALLENGE_MOUNTAIN{floor.id, std::nullopt, std::nullopt}, kTowerFight,
                std::to_string(floor.id));
            const Gains got = gained(before, holdings());
            if (got != promised)
                wrong.push_back(std::to_string(floor.id) + "'s " + what + " lists " + describe(promised) +
                                "and gives " + describe(got));
        }
        ++floors;
    }
    EXPECT_GT(floors, 10);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " differ:\n" << joined(wrong);
}

}  // namespace
}  // namespace nf::test

namespace nf::test {
namespace {

// The tower's sweep result shows each row's items and no coin field: the floors' coins came in that field, so that a
// sweep of floor 1 gave 600 coins and its result showed none of them.
TEST_F(PromisedRewardsTest, EveryTowerFloorsSweepShowsOnItsResultWhatItGives) {
    constexpr int kClimbTries = 3, kSweeps = 2;
    int top = 1, last = 0, floors = 0;
    for (const auto& floor : data::ClimbConfigure())
        top = std::max(top, floor.min_level), last = std::max(last, floor.id);
    prepareStages(top);
    // Every floor passed.
    server.db().exec("INSERT OR REPLACE INTO tower_progress (account, cur) VALUES (?, ?)",
                     {account, std::int64_t{last + 1}});
    std::vector<std::string> wrong;
    for (const auto& floor : data::ClimbConfigure()) {
        server.db().exec("INSERT OR REPLACE INTO counters (account, type, value, since) VALUES (?, ?, 99, NULL)",
                         {account, std::int64_t{kClimbTries}});
        const Gains before = holdings();
        towerSweep = {};
        ASSERT_EQ(answerTo(c2s::CLIMB_SWEEP_REQUEST{floor.id, kSweeps}), 0) << floor.id;
        const campaign::SweepRecord record = tower::sweepRecordOf(towerSweep.result);
        ASSERT_EQ(record.rows.size(), std::size_t{kSweeps}) << floor.id;
        Gains listed;
        for (const auto& cell : campaign::sweepTotals(record.rows, campaign::SweepLook::tower().coinCell)) {
            const int type = cell.type.value_or(0);
            listed[{type, type == kGoods || type == kHero ? cell.itemId.value_or(0) : 0}] += cell.number.value_or(0);
        }
        const Gains got = gained(before, holdings());
        if (got != listed || got.empty())
            wrong.push_back(std::to_string(floor.id) + "'s sweep shows " + describe(listed) + "and gives " +
                            describe(got));
        ++floors;
    }
    EXPECT_GT(floors, 10);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " differ:\n" << joined(wrong);
}

}  // namespace
}  // namespace nf::test
