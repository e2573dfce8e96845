// The tower as a player meets it, against the stand-in: from the town's hub to the floor list, a floor fought and
// won (the next floor opens, the floor keeps its stars and its goals show what the win met), the passed floor swept,
// a refused challenge that costs nothing, all kept after a re-login; one-key climbing, which fights floor after floor
// unattended until the challenges run out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Server.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TowerTables.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/fight/FightResultLayer.h"
#include "game/features/hubs/HubLayer.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/tower/ClimbManager.h"
#include "game/features/tower/ClimbMountainDetailLayer.h"
#include "game/features/tower/ClimbMountainListLayer.h"
#include "game/fight/FightManager.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "login/Players.h"
#include "messages/tower.h"
#include "support/Content.h"
#include "support/HubSteps.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/PopupLayout.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::test::tower_journey {
namespace {

using tower::ClimbManager;

constexpr int kLevel = 35;        // past the tower's opening level, and above its first two floors' power
constexpr int kFight = 60 * 240;  // a whole fight played by auto fight
constexpr int kClimbCounter = int(data::EnumRecoverableResType::CLIMB);
constexpr int kStones = 30014;  // each gives the tower's counter five challenges

class TowerJourney : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "climber")); }
    ClimbManager& climb() { return player.game().get<ClimbManager>(); }
    int climbsLeft() {
        const auto* counter =
            player.game().get<model::MainPlayer>().GetChallengeTimesInfo(data::EnumRecoverableResType::CLIMB);
        return counter ? counter->getLeftChallengeTimes() : -1;
    }
    std::string label(std::string_view path) {
        auto* l = dynamic_cast<QKLabel*>(player.find(path));
        return l ? l->getText() : "(no " + std::string(path) + ")";
    }
    /// Town -> the hub's tower tile -> its page's way in -> the floor list.
    void openTower() {
        ASSERT_TRUE(openActivityEntry(player, hubs::ActivityManager::TAP_Climb));
        ASSERT_TRUE(player.tap("btn_go"));
        ASSERT_TRUE(player.waitFor("ClimbMountainListLayer", kNet));
        player.settle();
    }
    tower::ClimbMountainListLayer& list() { return *dynamic_cast<tower::ClimbMountainListLayer*>(player.top()); }
    /// The floor node on the tower that shows a floor, scrolled into view.
    QKWidget* floorNode(int floor) {
        auto* table = list().table();
        if (!table) return nullptr;
        for (auto* cell : table->visibleCells())
            for (int i = 1; i <= 3; ++i)
                if (auto* node = dynamic_cast<QKWidget*>(Director::getChildByName(cell, "m_node" + std::to_string(i))))
                    if (node->isVisible() && node->getTag() == floor) return node;
        return nullptr;
    }

    /// Whether two widgets' boxes on the screen overlap.
    static bool overlap(QKWidget& a, QKWidget& b) {
        const auto box = [](QKWidget& w) {
            const Vec2 low = w.convertToWorldSpace({0, 0});
            const Vec2 high = w.convertToWorldSpace({w.getSize().width, w.getSize().height});
            return std::pair{Vec2{std::min(low.x, high.x), std::min(low.y, high.y)},
                             Vec2{std::max(low.x, high.x), std::max(low.y, high.y)}};
        };
        const auto [a0, a1] = box(a);
        const auto [b0, b1] = box(b);
        return a0.x < b1.x && b0.x < a1.x && a0.y < b1.y && b0.y < a1.y;
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& server) { addCharacter(server, "climber", kLevel); }}};
};

TEST_F(TowerJourney, AFloorWonOpensTheNextOneAndIsSweptAfterwards) {
    openTower();
    EXPECT_EQ(label("txt_curIndex"), "1");
    EXPECT_EQ(list().selectedFloor(), 1);
    // Floor 1, at the foot of the tower, stands clear of the side stages' and the cave's buttons.
    QKWidget* foot = floorNode(1);
    ASSERT_TRUE(foot);
    auto* number = dynamic_cast<QKWidget*>(Director::getChildByName(foot, "txt_floor"));
    ASSERT_TRUE(number);
    for (const char* button : {"btn_soul", "btn_qubeiku"})
        EXPECT_FALSE(overlap(*number, *player.find(button))) << button;
    // The cave opens after ten floors of this very tower, and its refusal says so in the tower's name.
    ASSERT_TRUE(player.tap("btn_qubeiku"));
    EXPECT_TRUE(toastSays(player, "通关无量山第10层后开启"));
    EXPECT_EQ(player.topName(), "ClimbMountainListLayer");
    // The floor panel's actions are built beside the list, so the layouts' check does not see them.
    EXPECT_EQ(marqueeBandButtons(player), std::vector<std::string>{}) << "under the marquee";
    EXPECT_FALSE(player.whyNotTappable(*foot)) << *player.whyNotTappable(*foot);
    EXPECT_TRUE(player.find("panel_buzhen")->isVisible());  // the current floor: challenge
    EXPECT_FALSE(player.find("panel_saodang")->isVisible());
    const int left = climbsLeft();

    // A refused challenge costs nothing and starts no fight.
    player.refuseNext<c2s::CLIMB_CHALLENGE_MOUNTAIN>(server::errors::kNotEnough);
    ASSERT_TRUE(player.tap("panel_buzhen.btn_attack"));
    player.settle();
    EXPECT_EQ(climbsLeft(), left);
    EXPECT_EQ(climb().climbInfo()->curId, 1);
    EXPECT_EQ(player.topName(), "ClimbMountainListLayer");

    // The floor's rewards and its first pass's, as its panel lists them, are what the victory lists and gives.
    std::vector<std::tuple<int, int, long long>> promised;
    long long coinsPromised = 0;
    for (const auto& list : {climb().getRewardItemList(1), climb().getFirstRewardItemList(1)})
        for (const auto& reward : list) {
            promised.emplace_back(reward.type.value_or(0), reward.itemid.value_or(0), reward.number.value_or(0));
            if (reward.type == int(data::EnumDropType::COIN)) coinsPromised += reward.number.value_or(0);
        }
    ASSERT_GT(coinsPromised, 0);
    const auto coins = player.game().get<model::MainPlayer>().getCoin();
    ASSERT_TRUE(player.tap("panel_buzhen.btn_attack"));
    ASSERT_TRUE(skipFightToResult(player)) << player.topName();
    const auto& won = *player.game().get<fight::FightManager>().fightResultInfo;
    std::vector<std::tuple<int, int, long long>> listed;
    for (const auto* list : {&won.reslist, &won.itemlist})
        for (const auto& drop : *list) listed.emplace_back(drop.type, drop.itemid, drop.num);
    std::sort(promised.begin(), promised.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, promised);
    EXPECT_EQ(player.game().get<model::MainPlayer>().getCoin(), coins + coinsPromised);
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(player.waitFor("ClimbMountainListLayer", kNet));
    player.settle();
    EXPECT_EQ(climb().climbInfo()->curId, 2);
    EXPECT_EQ(label("txt_curIndex"), "2");
    EXPECT_GE(climb().getClimbStarInfo(1), 1);
    EXPECT_EQ(climbsLeft(), left - 1);
    // The next floor to fight is selected, its panel ready to challenge, its first-pass rewards shown.
    EXPECT_EQ(list().selectedFloor(), 2);
    EXPECT_EQ(list().detail().floorId(), 2);
    EXPECT_EQ(label("txt_title"), data::ClimbConfigure().objectByID(2)->name);
    EXPECT_TRUE(player.find("panel_buzhen")->isVisible());
    EXPECT_FALSE(player.find("panel_saodang")->isVisible());
    EXPECT_EQ(player.find("panel_reward")->getChildrenCount(),
              climb().getRewardItemList(2).size() + climb().getFirstRewardItemList(2).size());

    // Floor 1 is passed now: its goals show the win, its panel sweeps every challenge left. It lies at the list's
    // foot, under floor 2: the player drags the tower down to it.
    const engine::Rect view = list().table()->getWorldBoundingBox();
    player.drag({view.minX() + 60, view.minY() + 80}, {view.minX() + 60, view.maxY() - 40});
    player.settle();
    QKWidget* first = floorNode(1);
    ASSERT_TRUE(first);
    ASSERT_TRUE(player.tap(*first));
    player.settle();
    ASSERT_TRUE(player.tap("btn_mubiao"));
    ASSERT_TRUE(player.waitFor("ClimbGoalLayer"));
    player.settle();
    EXPECT_TRUE(player.find("img_shengli.img_shengli2")->isVisible());
    ASSERT_TRUE(player.tap("btn_close"));
    player.settle();

    EXPECT_TRUE(player.find("panel_saodang")->isVisible());
    EXPECT_EQ(label("panel_saodang.txt_sweep_num"), std::to_string(left - 1));
    ASSERT_TRUE(player.tap("panel_saodang.btn_sweep"));
    ASSERT_TRUE(player.waitFor("ClimbSweepLayer", kNet));
    player.settle();
    EXPECT_EQ(climbsLeft(), 0);
    ASSERT_TRUE(player.tap("btn_close"));
    player.settle();
    EXPECT_EQ(label("panel_saodang.txt_sweep_num"), "0");

    // After a dropped connection the stand-in's record and stars come back.
    const int stars = climb().climStarNum();
    player.dropConnection();
    ASSERT_TRUE(
        player.waitFor([&] { return climb().climbInfo() && climb().climStarNum() == stars; }, "the re-login", kNet));
    EXPECT_EQ(climb().climbInfo()->curId, 2);
    player.checkScreen();
}

TEST_F(TowerJourney, AFloorsResultShowsItsConditionsWonOrLostAndLeadsBackToTheFloorList) {
    const auto conditions = climb().getPassConditions(1);
    ASSERT_TRUE(conditions && !conditions->empty());
    openTower();
    const auto line = [](int i) { return "rewardPanel.Panel_ClimbResult2.img_tiaozhan" + std::to_string(i); };
    const auto mark = [&](int i) { return dynamic_cast<QKImage*>(player.find(line(i) + ".img_gou")); };

    // Lost: the fight may last a single round. The reward panel shows the floor's conditions, none met, and no advice.
    ASSERT_TRUE(player.tap("panel_buzhen.btn_attack"));
    auto& fights = player.game().get<fight::FightManager>();
    ASSERT_TRUE(player.waitFor("FightUiLayer", kNet));
    fights.maxRoundNum = 1;
    ASSERT_TRUE(player.waitFor("FightResultLayer", kFight)) << player.topName();
    const auto buttons = [&] { return player.find("leaveBtn") && !player.whyNotTappable(*player.find("leaveBtn")); };
    ASSERT_TRUE(player.waitFor(buttons, "the result's buttons", kNet));
    EXPECT_EQ(dynamic_cast<fight::FightResultLayer*>(player.top())->result().result, 0);
    EXPECT_TRUE(player.find("rewardPanel")->isVisible());
    EXPECT_FALSE(player.find("failPanel")->isVisible());
    EXPECT_TRUE(player.find("rewardPanel.Panel_ClimbResult2")->isVisible());
    for (int i = 1; i <= int(conditions->size()) && i <= 2; ++i) {
        ASSERT_NE(mark(i), nullptr);
        EXPECT_TRUE(mark(i)->isVisible()) << i;
        EXPECT_EQ(mark(i)->getTexture(), "ui_new/fightresult/img_xda.png") << i;
    }
    EXPECT_FALSE(mark(3)->isVisible());
    EXPECT_FALSE(player.find("teamExpBg")->isVisible());
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(player.waitFor("ClimbMountainListLayer", kNet));
    player.settle();
    EXPECT_EQ(climb().climbInfo()->curId, 1);
    EXPECT_EQ(climb().getClimbStarInfo(1), 0);

    // Won: the met conditions are ticked, the third line is stamped too, and the damage table opens from the result.
    ASSERT_TRUE(player.tap("panel_buzhen.btn_attack"));
    ASSERT_TRUE(skipFightToResult(player)) << player.topName();
    const auto* result = dynamic_cast<fight::FightResultLayer*>(player.top());
    ASSERT_NE(result, nullptr);
    EXPECT_GT(result->result().result, 0);
    EXPECT_EQ(result->result().climblev, 1);
    const int met = result->result().rank.value_or(0);
    for (int i = 1; i <= int(conditions->size()) && i <= 2; ++i)
        EXPECT_EQ(mark(i)->getTexture(),
                  (met >> (i - 1)) & 1 ? "ui_new/fightresult/img_gouda.png" : "ui_new/fightresult/img_xda.png")
            << i;
    EXPECT_TRUE(mark(3)->isVisible());
    ASSERT_TRUE(player.tap("btn_shtj"));
    ASSERT_TRUE(player.waitFor("Shanghaitongji"));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("FightResultLayer"));
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(player.waitFor("ClimbMountainListLayer", kNet));
    player.settle();
    EXPECT_EQ(climb().climbInfo()->curId, 2);
    EXPECT_GE(climb().getClimbStarInfo(1), 1);
}

TEST_F(TowerJourney, OneKeyClimbsFloorAfterFloorUntilTheChallengesRunOut) {
    // Two challenges left of the day's ten.
    const std::int64_t account = player.account("climber")->id;
    ASSERT_TRUE(server::players::spendCounter(player.server(), account, kClimbCounter, 8));
    for (auto* session : player.server().sessionsOf(account))
        server::players::pushCounter(player.server(), *session, kClimbCounter);
    ASSERT_TRUE(player.waitFor([&] { return climbsLeft() == 2; }, "the counter", kNet));
    openTower();
    auto& missions = player.game().get<campaign::MissionManager>();
    auto& fights = player.game().get<fight::FightManager>();
    auto& me = player.game().get<model::MainPlayer>();
    // What the floors' panels list for their first passes, in coins and ingots, and what the run gives.
    long long coinsListed = 0, ingotsListed = 0;
    for (int floor : {1, 2})
        for (const auto& list : {climb().getRewardItemList(floor), climb().getFirstRewardItemList(floor)})
            for (const auto& reward : list) {
                if (reward.type == int(data::EnumDropType::COIN)) coinsListed += reward.number.value_or(0);
                if (reward.type == int(data::EnumDropType::SYCEE)) ingotsListed += reward.number.value_or(0);
            }
    ASSERT_GT(ingotsListed, 0);
    const auto coins = me.getCoin(), ingots = me.getSycee();

    // Nobody taps: floors 1 and 2 are fought and won, each result left by the overlay after its delay.
    ASSERT_TRUE(player.tap("btn_onekey"));
    EXPECT_TRUE(missions.isInTrustOnekey());
    // Each report is looked at while its result shows: the wins are clear, with most heroes standing.
    std::vector<int> standing;
    const auto watch = [&] {
        if (fights.lastEndFightMsg && standing.size() < std::size_t(climb().climbInfo()->curId - 1)) {
            int up = 0;
            for (const auto& f : fights.lastEndFightMsg->finalState) up += f.posindex < 9 && f.currHp > 0;
            standing.push_back(up);
        }
        return climb().climbInfo()->curId == 3 && climb().getClimbStarInfo(2) >= 1;
    };
    ASSERT_TRUE(player.waitFor(watch, "two floors climbed", 2 * kFight));
    EXPECT_EQ(standing.size(), 2u);
    for (int up : standing) EXPECT_GE(up, 2);
    EXPECT_GE(climb().getClimbStarInfo(1), 1);
    // The third step finds no challenge left: it offers the buy-back and the play ends, with nothing sent.
    ASSERT_TRUE(player.waitFor([&] { return !missions.isInTrustOnekey(); }, "the end of the play", kFight));
    ASSERT_TRUE(player.waitFor([&] { return !fights.isFighting && player.topName() == "OperateSure"; },
                               "the buy-back offer", kNet));
    EXPECT_EQ(climbsLeft(), 0);
    EXPECT_EQ(missions.trustLayer(), nullptr);
    player.wait(5);
    EXPECT_FALSE(fights.isFighting);
    EXPECT_EQ(climb().climbInfo()->curId, 3);
    // The run gave what the two floors list, and nothing unlisted beside it.
    EXPECT_EQ(me.getCoin() - coins, coinsListed);
    EXPECT_EQ(me.getSycee() - ingots, ingotsListed);
}

// Ten floors passed at level 20: the eleventh is there but opens at 25. One-key play does not start, and its toast
// names that level, where it said that no floor was left to fight.
TEST(TowerOneKey, AFloorAboveTheLevelIsNamedWithTheLevelThatOpensIt) {
    constexpr int kBelow = 20, kGatedFloor = 11;
    JourneyPlayer player{{.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
                              addCharacter(s, "climber", kBelow);
                              auto& db = s.db();
                              db.exec(
                                  "CREATE TABLE IF NOT EXISTS tower_progress (account INTEGER PRIMARY KEY, "
                                  "cur INTEGER)");
                              db.exec("INSERT INTO tower_progress (account, cur) VALUES (?, ?)",
                                      {accountOf(s, "climber"), std::int64_t{kGatedFloor}});
                          }}};
    ASSERT_TRUE(enterTownAs(player, "climber"));
    const auto* floor = data::ClimbConfigure().objectByID(kGatedFloor);
    ASSERT_NE(floor, nullptr);
    ASSERT_GT(floor->min_level, kBelow);
    ASSERT_TRUE(openActivityEntry(player, hubs::ActivityManager::TAP_Climb));
    ASSERT_TRUE(player.tap("btn_go"));
    ASSERT_TRUE(player.waitFor("ClimbMountainListLayer", kNet));
    player.settle();
    ASSERT_EQ(player.game().get<ClimbManager>().climbInfo()->curId, kGatedFloor);
    ASSERT_TRUE(player.tap("btn_onekey"));
    player.settle(5);
    EXPECT_TRUE(toastSays(player, "队伍等级达到" + std::to_string(floor->min_level) + "级开启"));
    EXPECT_FALSE(toastSays(player, data::text("TrustOneKey_Nomore")));
    EXPECT_FALSE(player.game().get<campaign::MissionManager>().isInTrustOnekey());
    EXPECT_FALSE(player.game().get<fight::FightManager>().isFighting);
}

// The counter's "+" offers the stones the player owns, but the counter holds 99 at most: the offer is what fits
// under that ceiling and says so, the stand-in takes it, and once none fits the player is told why, on the offer as
// in the bag, at either width.
TEST(TowerStones, TheOfferStopsAtTheCountersCeilingAndAFullCounterSaysWhy) {
    for (const int width : {960, 1136}) {
        SCOPED_TRACE(width);
        JourneyPlayer player{{.width = width, .start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
                                  addCharacter(s, "climber", kLevel);
                                  giveBagItems(s, "climber", {{kStones, 36}});
                              }}};
        ASSERT_TRUE(enterTownAs(player, "climber"));
        auto& bag = player.game().get<model::BagManager>();
        const auto climbs = [&] {
            const auto* counter =
                player.game().get<model::MainPlayer>().GetChallengeTimesInfo(data::EnumRecoverableResType::CLIMB);
            return counter ? counter->getLeftChallengeTimes() : -1;
        };
        const int before = climbs();
        ASSERT_GE(before, 0);
        const int fit = (99 - before) / 5;
        ASSERT_TRUE(openActivityEntry(player, hubs::ActivityManager::TAP_Climb));
        ASSERT_TRUE(player.tap("btn_go"));
        ASSERT_TRUE(player.waitFor("ClimbMountainListLayer", kNet));
        player.settle();
        const auto plus = [&] { return player.tap("btn_add_1"); };  // the bar's first counter: the challenges
        ASSERT_TRUE(plus());
        ASSERT_TRUE(player.waitFor("OperateSure"));
        player.settle();
        EXPECT_EQ(shownText(player, "txt_title"), "拥有无量山石×36");
        EXPECT_EQ(shownText(player, "txt_message"),
                  "无量山石最多99\n使用" + std::to_string(fit) + "个可获得" + std::to_string(fit * 5) + "，是否使用？");
        player.checkScreen();
        ASSERT_TRUE(player.tap("btn_ok"));
        ASSERT_TRUE(player.waitFor([&] { return bag.getItemNumById(kStones) == 36 - fit; }, "the use", kNet));
        player.settle();
        EXPECT_EQ(climbs(), before + fit * 5);
        EXPECT_TRUE(toastSays(player, "无量山石+" + std::to_string(fit * 5)));

        // Nothing fits now: the "+" says why and sends nothing, and so does the bag's use.
        const int uses = sentCount(player, "ITEMBATCH_USED") + sentCount(player, "ITEM_USED");
        player.wait(3);
        ASSERT_TRUE(plus());
        player.settle();
        EXPECT_EQ(player.topName(), "ClimbMountainListLayer");
        EXPECT_TRUE(toastSays(player, "无量山石最多99，现在使用将超出上限"));
        bag.useItem(kStones);
        player.settle();
        EXPECT_EQ(player.topName(), "ClimbMountainListLayer") << "no count chooser for goods that cannot be used";
        EXPECT_EQ(sentCount(player, "ITEMBATCH_USED") + sentCount(player, "ITEM_USED"), uses);
        EXPECT_EQ(bag.getItemNumById(kStones), 36 - fit);
    }
}

// The tower goes by one name in every table and text: a player told to climb it finds it under that name.
TEST(TowerName, EveryTableAndTextNamesTheTowerWuliangshan) {
    const std::string other = "试炼塔";
    std::vector<std::string> naming;
    for (const char* folder : {"tables", "texts"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(contentDir() / folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            if (bytes.find(other) != std::string::npos) naming.push_back(entry.path().filename().string());
        }
    EXPECT_EQ(naming, std::vector<std::string>{}) << "files that name the tower " << other;
}

}  // namespace
}  // namespace nf::test::tower_journey
