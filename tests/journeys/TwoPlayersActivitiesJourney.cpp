// The game played by two, at the activities: alone the first plays each trial of the trials' hub, each claims an
// event of the centre and the first plays each of its games, and on the travel map the second digs up the treasure the
// first buried.
#include <gtest/gtest.h>

#include "game/data/FightModeTables.h"
#include "game/data/GameEnums.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/features/floor_breaking/LongMenPoLayer.h"
#include "game/features/gold_egg/GoldEggItemResultLayer.h"
#include "game/features/travel/AdventureTreasureManager.h"
#include "game/features/wooden_man/WoodActivityManager.h"
#include "game/model/MainPlayer.h"
#include "journeys/TwoPlayersJourney.h"
#include "messages/common.h"
#include "messages/events.h"
#include "messages/travel.h"
#include "support/EventSteps.h"
#include "support/HubSteps.h"

namespace nf::test::two_players_activities_journey {
namespace {

TEST_F(TwoPlayersJourney, OnASundayTheFirstPlaysEachTrialOfTheTrialsHubOnce) {
    // Sunday, the one day all three of the trials' stages are open.
    constexpr std::int64_t kSundayNoon = 6 * 86400 + 12 * 3600;
    ASSERT_TRUE(player.moveServerClockToWeekSecond(kSundayNoon));
    ASSERT_TRUE(settleOn(player, "MenuLayer"));
    ASSERT_TRUE(openActivityEntry(player, hubs::ActivityManager::TAP_Carbon)) << "the trials' tile";
    ASSERT_TRUE(player.tap("btn_go"));
    ASSERT_TRUE(settleOn(player, "ClimbCarbonListLayer"));
    for (int stage = 1; stage <= 3; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        const auto* row =
            data::MoHeYaConfigure().findFirst([&](const auto& r) { return r.stage == stage && r.difficulty == 1; });
        ASSERT_TRUE(row && row->isOpen());
        const auto left = [&] {
            const auto* c = player.game().get<model::MainPlayer>().GetChallengeTimesInfo(
                data::EnumRecoverableResType(row->res_type));
            return c ? c->currentValue : -1;
        };
        const int before = left();
        ASSERT_GT(before, 0);
        ASSERT_TRUE(player.tap("item_" + std::to_string(stage)));
        ASSERT_TRUE(settleOn(player, "CarbonMountainChoose"));
        ASSERT_TRUE(player.tap("btn_pt"));
        ASSERT_TRUE(settleOn(player, "CarbonDetailLayer"));
        ASSERT_TRUE(player.tap("btn_attack"));
        ASSERT_TRUE(skipFightToResult(player));
        ASSERT_TRUE(player.tap("leaveBtn"));
        ASSERT_TRUE(settleOn(player, "ClimbCarbonListLayer")) << "back on the trials' stages";
        EXPECT_EQ(left(), before - 1) << "one challenge spent";
        const auto shown = shownText(player, "item_" + std::to_string(stage) + ".txt_number");
        EXPECT_TRUE(shown.starts_with(std::to_string(before - 1) + "/")) << shown;
    }
}

TEST_F(TwoPlayersJourney, EachClaimsAnEventOfTheCentreAndTheFirstPlaysEachOfItsGames) {
    constexpr int kLevelGoals = 501, kCasino = 901, kEggs = 1501, kHunt = 2001, kFloors = 2501;
    // The floors open at level 40.
    player.climbTo(me, 40);
    auto& events = player.game().get<events::OperationActivitiesManager>();
    const auto closeRewards = [&] {
        player.settle();
        if (player.topName() == "RewardListMessage") {
            ASSERT_TRUE(player.tap("btn_ok"));
            player.settle();
        }
    };
    /// Back key presses until the centre is on top again.
    const auto backToCentre = [&] {
        for (int i = 0; i < 6 && player.topName() != "OpenServiceHomeLayer"; ++i) {
            player.back();
            player.settle();
        }
        ASSERT_EQ(player.topName(), "OpenServiceHomeLayer");
    };

    // The first claims the level goal's first row by taps; the second claims his own of it.
    ASSERT_TRUE(openCentre(player));
    ASSERT_TRUE(chooseTab(player, kLevelGoals));
    ASSERT_TRUE(claimButton(player, 1));
    ASSERT_TRUE(player.tap(*claimButton(player, 1)));
    ASSERT_TRUE(player.waitFor([&] { return events.getActivityRewardStatus(kLevelGoals, 5) == events::Status_Got; },
                               "the first's claim", kNet));
    ASSERT_NO_FATAL_FAILURE(closeRewards());
    EXPECT_EQ(page(player)->order().back(), 1) << "the claimed row sinks";
    ASSERT_TRUE(second.ask<s2c::GOT_ACTIVITY_REWARD_RESULT>(
        c2s::GOT_ACTIVITY_REWARD{kLevelGoals, 1, std::nullopt, std::nullopt, std::nullopt}))
        << "the second's claim of his own row";
    const auto refused =
        second.ask<s2c::ERROR_CODE>(c2s::GOT_ACTIVITY_REWARD{kLevelGoals, 1, std::nullopt, std::nullopt, std::nullopt});
    ASSERT_TRUE(refused) << "his row claimed once";
    EXPECT_EQ(refused->cmdId, c2s::GOT_ACTIVITY_REWARD::code);

    // The casino: a bet.
    ASSERT_TRUE(chooseTab(player, kCasino));
    ASSERT_TRUE(player.tap("btn_duqian"));
    ASSERT_TRUE(player.waitFor([&] { return events.getActivityVaule(kCasino) == 1; }, "the bet", kNet));
    ASSERT_NO_FATAL_FAILURE(closeRewards());

    // The golden eggs from their page: the free smash of the silver egg and its result.
    ASSERT_TRUE(takeShortcut(player, kEggs));
    ASSERT_TRUE(settleOn(player, "GoldEggMainLayer"));
    ASSERT_TRUE(player.tap("panel_dan1.btn_zadan"));
    ASSERT_TRUE(player.waitFor("GoldEggItemResultLayer", kNet));
    auto* smashed = dynamic_cast<gold_egg::GoldEggItemResultLayer*>(player.top());
    ASSERT_TRUE(smashed);
    ASSERT_TRUE(player.waitFor([&] { return smashed->revealed(); }, "the smash's reveal", kNet));
    ASSERT_NO_FATAL_FAILURE(backToCentre());

    // The treasure hunt from its page: the free hunt and its result.
    ASSERT_TRUE(takeShortcut(player, kHunt));
    ASSERT_TRUE(settleOn(player, "TreasureMain"));
    ASSERT_TRUE(player.tap("btn_free"));
    ASSERT_TRUE(settleOn(player, "TreasureResult"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(settleOn(player, "TreasureMain"));
    EXPECT_FALSE(player.find("btn_free")->isVisible()) << "the free hunt spent";
    ASSERT_NO_FATAL_FAILURE(backToCentre());

    // The floors from their page: the day's free run starts on the first floor.
    ASSERT_TRUE(takeShortcut(player, kFloors));
    ASSERT_TRUE(settleOn(player, "LongMenPoLayer"));
    auto* floors = dynamic_cast<floor_breaking::LongMenPoLayer*>(player.top());
    ASSERT_TRUE(floors);
    ASSERT_TRUE(player.tap("btn_pozhen"));
    ASSERT_TRUE(player.waitFor([&] { return floors->floorId() == 1; }, "the first floor", kNet));
    ASSERT_NO_FATAL_FAILURE(backToCentre());

    // The centre's other two games run from the town's buttons: the wheel's free turn, the wooden man's free walk.
    ASSERT_NO_FATAL_FAILURE(backToTown());
    ASSERT_TRUE(player.tap("btn_tianjilun"));
    ASSERT_TRUE(settleOn(player, "TianJiLunLayer"));
    ASSERT_TRUE(player.tap("btn_start"));
    ASSERT_TRUE(settleOn(player, "RewardListMessage")) << "the free turn's reward";
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(settleOn(player, "TianJiLunLayer"));
    ASSERT_NO_FATAL_FAILURE(backToTown());
    ASSERT_TRUE(player.tap("btn_murenzhuang"));
    ASSERT_TRUE(settleOn(player, "WoodActivityLayer"));
    ASSERT_TRUE(player.tap("btn_free"));
    ASSERT_TRUE(settleOn(player, "XiakexingReward")) << "the free walk's reward";
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(settleOn(player, "WoodActivityLayer"));
    EXPECT_GE(player.game().get<wooden_man::WoodActivityManager>().getTotalDis(), 10) << "the walk counted";
    ASSERT_NO_FATAL_FAILURE(backToTown());
}

TEST_F(TwoPlayersJourney, ATreasureOneBuriesOnTheTravelMapIsDugByTheOther) {
    // The first digs up what the cast buried at a spot and buries it at another.
    // Travel opens at level 33.
    player.climbTo(me, 40);
    ASSERT_NO_FATAL_FAILURE(backToTown());
    auto& treasures = player.game().get<travel::AdventureTreasureManager>();
    const auto held = [&] {
        int n = 0;
        for (const auto& h : treasures.getMyBagBoxList()) n += h.num.value_or(0);
        return n;
    };
    const auto shown = [&](std::string_view name) { return player.find(name) && player.find(name)->isVisible(); };
    ASSERT_TRUE(player.tap("btn_youli"));
    ASSERT_TRUE(settleOn(player, "AdventureHomeLayer"));
    ASSERT_TRUE(player.tap("btn_dig"));
    ASSERT_TRUE(player.tap("spot1.btn_spot"));
    ASSERT_TRUE(player.waitFor([&] { return shown("panel_dig"); }, "the dig panel", kNet));
    ASSERT_TRUE(player.tap("panel_dig.btn_dig_go"));
    ASSERT_TRUE(player.waitFor([&] { return held() == 1; }, "the find in the bag", kNet));
    ASSERT_NO_FATAL_FAILURE(answered());
    ASSERT_TRUE(player.tap("btn_return"));
    ASSERT_TRUE(player.tap("btn_bury"));
    ASSERT_TRUE(player.tap("spot2.btn_spot"));
    ASSERT_TRUE(player.waitFor([&] { return shown("panel_bury"); }, "the bury panel", kNet));
    ASSERT_TRUE(player.tap("treasure1.btn_bury_go"));
    ASSERT_TRUE(player.waitFor([&] { return held() == 0; }, "the treasure buried", kNet));
    ASSERT_NO_FATAL_FAILURE(answered());
    const auto rows = player.server().db().query(
        "SELECT x, y, treasure FROM travel_treasures WHERE owner = ? AND digger IS NULL", {me});
    ASSERT_EQ(rows.size(), 1u) << "the first's treasure lies at the spot";
    const int x = int(server::asInt(rows[0][0])), y = int(server::asInt(rows[0][1]));
    const int buried = int(server::asInt(rows[0][2]));

    // The second digs at that spot (under what the cast left there first, the oldest) and finds the first's.
    const auto name = player.game().get<model::MainPlayer>().getPlayerName();
    std::optional<s2c::DIG_TREASURE> mine;
    for (int dig = 0; dig < 4 && !mine; ++dig) {
        const auto found = second.ask<s2c::DIG_TREASURE>(c2s::DIG_TREASURE{y, x});
        ASSERT_TRUE(found);
        ASSERT_NE(found->result.value_or(0), 0) << "a treasure found at each dig until the first's";
        if (found->playerName == name) mine = found;
    }
    ASSERT_TRUE(mine) << "the second found the first's treasure";
    EXPECT_EQ(mine->treasureId, buried);

    // The first's burial records: the treasure dug up, by the second.
    ASSERT_TRUE(player.tap("panel_bury.btn_bury_record"));
    ASSERT_TRUE(settleOn(player, "MaiBaoRecordLayer"));
    EXPECT_NE(shownText(player, "record1.txt_time").find("苏晚"), std::string::npos)
        << shownText(player, "record1.txt_time");
}

}  // namespace
}  // namespace nf::test::two_players_activities_journey
