// Mining as a level-35 player meets it from the town: the hub's mining page enters the home screen on the my-mines
// page (the first hole idle, the second locked at its level); the choose-mine screen refreshes the offered quality,
// refuses to start without a defence, asks before starting without a guard and closes on the start; the hole then
// counts down, and at its end asks the mines once and is drawn finished. Past its end a re-login marks the town's
// button and the hub's tile; a cast robber robbed the mine meanwhile: the page shows him and the losses beside the
// output, the harvest pays what was left, and the reports list the lost defence with its fight, whose replay plays and
// comes back. A robber of level 40 sneaks for targets, locks one, beats its miner and its guard and finds the robbery
// in his reports; the rob's refusals; the guard records page by page, the second mine's defence without the first's
// heroes, and the guard request.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "Server.h"
#include "framework/net/Protocol.h"
#include "game/common/LoadingLayer.h"
#include "game/common/RedPoint.h"
#include "game/common/kit/NamedChild.h"
#include "game/common/kit/Part.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/hubs/HubLayer.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/mines/ChooseMineralLayer.h"
#include "game/features/mines/LootEmbattleLayer.h"
#include "game/features/mines/MiningArmyLayer.h"
#include "game/features/mines/MiningAskForHelpLayer.h"
#include "game/features/mines/MiningFightReportLayer.h"
#include "game/features/mines/MiningItem.h"
#include "game/features/mines/MiningLayer.h"
#include "game/features/mines/MiningManager.h"
#include "game/features/mines/MiningProtectRecordLayer.h"
#include "game/model/CardRole.h"
#include "game/model/MainPlayer.h"
#include "messages/login.h"
#include "messages/mines.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/MineSteps.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::test::mines_journey {
namespace {

constexpr int kLevel = 35;

struct MinesJourney : ::testing::Test, MineSteps {
    MinesJourney() : MineSteps(player) {}
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, account())); }
    virtual std::string account() const { return "miner"; }

    int loading() { return player.game().get<LoadingService>().loadingCount(); }
    bool settleOn(std::string_view screen) { return test::settleOn(player, screen, kNet); }
    /// The message of the confirm dialog on top.
    std::string dialogText() {
        return player.topName() == "OperateSure" ? shownText(player, "txt_message") : std::string();
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
                              addCharacter(s, "miner", kLevel);
                              addAdvancedCharacter(s, "robber");
                              // A robber who outclasses the cast's miners and guards, so that his fights are won.
                              s.db().exec(
                                  "UPDATE heroes SET level = 150, star = 5 WHERE account = (SELECT id FROM "
                                  "accounts WHERE user_id = 'robber')");
                          }}};
};

/// The robber: level 40, a full main line-up.
struct MinesRobJourney : MinesJourney {
    std::string account() const override { return "robber"; }
    mines::LootEmbattleLayer* versus() { return dynamic_cast<mines::LootEmbattleLayer*>(player.top()); }
};

TEST_F(MinesJourney, AMineIsPreparedStartedWithoutAGuardAndCountsDown) {
    ASSERT_TRUE(enterMining());
    player.settle();
    auto* home = dynamic_cast<mines::MiningLayer*>(player.top());
    ASSERT_TRUE(home);
    EXPECT_EQ(home->pageIndex(), 2) << "an idle mine: the my-mines page";
    EXPECT_TRUE(player.find("btn_caikuang1")->isVisible());
    EXPECT_TRUE(player.find("btn_suo")->isVisible());
    // At the unlock level the locked hole asks for the tap that opens it, not for a level already reached.
    ASSERT_GE(kLevel, mining().getMineTwoUnlockLevel());
    EXPECT_EQ(shownText(player, "txt_jiesuoshuoming"), data::text("Mining_tap_to_unlock"));
    EXPECT_EQ(shownText(player, "bg_tips1"), data::text("Mining_tips_idle"));
    EXPECT_EQ(shownText(player, "bg_tips2"), data::text("Mining_tips_locked")) << "not idle and open to mining";

    ASSERT_TRUE(player.tap("btn_caikuang1"));
    ASSERT_TRUE(player.waitFor("ChooseMineralLayer", kNet));
    player.settle();
    auto* choose = dynamic_cast<mines::ChooseMineralLayer*>(player.top());
    ASSERT_TRUE(choose);
    const int offered = choose->offered();
    EXPECT_TRUE(player.find("txt_freetime")->isVisible()) << "three free refreshes a day";
    if (offered < 4) {
        ASSERT_TRUE(player.tap("btn_shuaxin"));
        ASSERT_TRUE(player.waitFor([&] { return choose->offered() != offered; }, "a new quality", kNet));
    }

    ASSERT_TRUE(player.tap("btn_caikuang"));
    player.frames(3);
    EXPECT_TRUE(toastSays(player, data::text("commont_team_one"))) << "no defence yet";

    // The defence line-up: a hero of the list dragged onto the middle cell.
    ASSERT_TRUE(placeDefender(1));
    auto* army = dynamic_cast<mines::MiningArmyLayer*>(player.top());
    ASSERT_TRUE(army);
    EXPECT_EQ(army->fightType(), 6);
    EXPECT_TRUE(player.find("btn_icon5")->isVisible());
    EXPECT_EQ(shownText(player, "txt_shangzhenrenshu"),
              "1/" + std::to_string(player.game().get<lineup::ZhengbaManager>().getMaxNum()));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("ChooseMineralLayer", kNet));
    player.settle();

    ASSERT_TRUE(startWithoutGuard());
    player.wait(1.5);
    player.settle();
    EXPECT_FALSE(player.find("btn_caikuang1")->isVisible());
    EXPECT_TRUE(player.find("bg_kaicaishijian1")->isVisible());
    EXPECT_NE(shownText(player, "bg_kaicaishijian1.txt_time"), "00:00:00");
    player.checkScreen();

    // Two seconds before its end (the stand-in's record moved closer): the countdown runs out on the page, asks the
    // mines once and draws the hole finished.
    const auto account = player.account("miner");
    ASSERT_TRUE(account);
    player.server().db().exec("UPDATE mines SET finish = ? WHERE account = ? AND mine = 1",
                              {std::int64_t((std::floor(player.serverTime()) + 2) * 1000), account->id});
    mining().requestMiningInfo();
    ASSERT_TRUE(
        player.waitFor([&] { return shownText(player, "bg_kaicaishijian1.txt_time") <= "00:00:02" && loading() == 0; },
                       "the last seconds", kNet));
    const int asked = sentCount(player, "QUERY_MINE");
    player.wait(4);
    EXPECT_EQ(sentCount(player, "QUERY_MINE"), asked + 1) << "one request per end";
    EXPECT_TRUE(player.find("btn_shouhuo1")->isVisible());
    EXPECT_TRUE(player.find("btn_shouhuo1")->getParent()->getChildByName("harvestlight1")) << "the harvest light";
    EXPECT_FALSE(player.find("bg_kaicaishijian1")->isVisible());
}

TEST_F(MinesJourney, PastItsEndAReLoginMarksTheHarvestAndARobbedMineShowsItsRobberItsLossesAndItsReport) {
    ASSERT_TRUE(enterMining());
    player.settle();
    ASSERT_TRUE(player.tap("btn_caikuang1"));
    ASSERT_TRUE(settleOn("ChooseMineralLayer"));
    ASSERT_TRUE(placeDefender(1));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(settleOn("ChooseMineralLayer"));
    ASSERT_TRUE(startWithoutGuard());
    const double end = std::ceil(double(mining().mineRecord(1)->endTime.value_or(0)) / 1000);

    // An hour into the mining a cast robber comes (the stand-in's clock alone moves); then past the end, a re-login.
    player.moveServerClock(3700);
    player.frames(3);
    ASSERT_TRUE(player.moveServerClockAndReLogin(end + 60 - player.serverTime()));
    ASSERT_TRUE(player.waitFor([&] { return mining().redPoint(); }, "the remind list", kNet));
    // The town draws its marks in its later loading stages.
    EXPECT_TRUE(player.waitFor([&] { return hasRedPoint(*player.find("pvpBtn")); }, "the town's button", kNet));
    player.settle();
    auto* hub = openMiningPane();
    ASSERT_TRUE(hub);
    auto* tile = player.find("ActivityLayer_" + std::to_string(hub->choice()) + ".tile");
    ASSERT_TRUE(tile);
    EXPECT_TRUE(hasRedPoint(*tile)) << "the hub's mining tile";

    // The my-mines page: the harvest waits with its light and the output; the robber and the losses beside it.
    ASSERT_TRUE(player.tap("btn_go"));
    ASSERT_TRUE(settleOn("MiningLayer"));
    const auto* record = mining().mineRecord(1);
    ASSERT_TRUE(record);
    ASSERT_EQ(record->robStatus.value_or(0), 1) << "the cast robbed the lone defender";
    ASSERT_TRUE(record->robInfo);
    EXPECT_TRUE(player.find("btn_shouhuo1")->isVisible());
    EXPECT_FALSE(player.find("btn_caikuang1")->isVisible());
    EXPECT_TRUE(player.find("btn_shouhuo1")->getParent()->getChildByName("harvestlight1")) << "the harvest light";
    const auto output = mines::resourceEntries(record->rewardResource.value_or(""));
    ASSERT_FALSE(output.empty());
    EXPECT_TRUE(player.find("btn_shouhuo1.bg_changchu")->isVisible());
    EXPECT_EQ(shownText(player, "btn_shouhuo1.bg_changchu.txt_changchu"), output[0][2]);
    EXPECT_EQ(player.find("btn_shouhuo1.bg_changchu2")->isVisible(), output.size() > 1);
    EXPECT_TRUE(player.find("Panel_jiekuangxinxi1")->isVisible());
    const auto& robber = *record->robInfo;
    EXPECT_EQ(shownText(player, "Panel_jiekuangxinxi1.bg_roleinfo.txt_name"),
              "S" + std::to_string(robber.serverId.value_or(0)) + robber.name.value_or(""));
    EXPECT_GT(robber.serverId.value_or(0), 1000) << "the full server id";
    const auto lost = mines::resourceEntries(record->robResource.value_or(""));
    ASSERT_FALSE(lost.empty());
    EXPECT_EQ(shownText(player, "Panel_jiekuangxinxi1.bg_jiede.txt_tongbi"), lost[0][2]);
    player.checkScreen();

    // The harvest pays what was left and the hole stands idle again.
    const std::int64_t coins = player.game().get<model::MainPlayer>().getCoin();
    std::int64_t paid = 0;
    for (const auto& e : output)
        if (std::atoi(e[0].c_str()) == int(data::EnumDropType::COIN)) paid += std::atoll(e[2].c_str());
    ASSERT_TRUE(player.tap("btn_shouhuo1"));
    ASSERT_TRUE(player.waitFor([&] { return mining().mineRecord(1)->status.value_or(-1) == 0 && loading() == 0; },
                               "the idle hole", kNet));
    player.settle();
    EXPECT_EQ(player.game().get<model::MainPlayer>().getCoin(), coins + paid);
    EXPECT_TRUE(player.find("btn_caikuang1")->isVisible());
    EXPECT_FALSE(player.find("btn_shouhuo1")->isVisible());
    EXPECT_FALSE(player.find("Panel_jiekuangxinxi1")->isVisible());

    // The reports: a defence lost, with what the robber took; its fights, whose replay plays and comes back.
    ASSERT_TRUE(player.tap("btn_zhandoujilu"));
    ASSERT_TRUE(settleOn("MiningFightReportLayer"));
    ASSERT_TRUE(player.waitFor([&] { return loading() == 0; }, "the reports", kNet));
    player.settle();
    auto* reports = dynamic_cast<mines::MiningFightReportLayer*>(player.top());
    ASSERT_TRUE(reports);
    const auto& list = mining().getMineReplayResult();
    ASSERT_TRUE(list && list->size() == 1u);
    const auto self = player.game().get<model::MainPlayer>().getPlayerId();
    EXPECT_EQ(mines::reportOutcome(list->front(), self), 4) << "robbed of his mine";
    ASSERT_EQ(reports->rowCount(), 1);
    auto* row = reports->rows().itemAt(0);
    ASSERT_TRUE(row);
    const std::string described = dynamic_cast<QKLabel*>(kit::part(*row, "txt_miaoshu"))->getText();
    EXPECT_EQ(described, mines::reportText(list->front(), 4));
    for (const auto& e : lost) {
        if (std::atoi(e[0].c_str()) != int(data::EnumDropType::COIN)) continue;
        const auto phrase = *data::stringUtils::format(data::text("Mining_Rob_Success"), std::atoll(e[2].c_str()));
        EXPECT_NE(described.find(phrase), std::string::npos) << described;
    }
    EXPECT_EQ(dynamic_cast<QKImage*>(kit::part(*row, "img_hukuang"))->getTexture(), "ui_new/mining/img_hksb.png");

    ASSERT_TRUE(player.tap(*kit::part(*row, "btn_zhankai")));
    ASSERT_TRUE(settleOn("MiningFightReportMoreLayer"));
    const auto& fights = mining().getReportList();
    ASSERT_TRUE(fights && !fights->empty());
    auto* detail = dynamic_cast<mines::MiningFightReportMoreLayer*>(player.top());
    ASSERT_TRUE(detail);
    ASSERT_EQ(detail->rowCount(), int(fights->size()));
    auto* fightRow = detail->rows().itemAt(0);
    ASSERT_TRUE(fightRow);
    EXPECT_EQ(dynamic_cast<QKLabel*>(kit::part(*fightRow, "txt_miaoshu"))->getText(),
              *data::stringUtils::format(
                  data::text(fights->front().win.value_or(false) ? "Mining_UI4_win" : "Mining_UI4_lost"),
                  mines::reportName(*fights->front().fromRole), mines::reportName(*fights->front().targetRole)));
    ASSERT_TRUE(player.tap(*kit::part(*kit::part(*fightRow, "img_tou1"), "btn_huifang")));
    ASSERT_TRUE(player.waitFor("BattleScene", kNet));
    ASSERT_TRUE(player.waitFor("BattleResultLayer", kWholeBattle));
    ASSERT_TRUE(player.tap("btn_jixu"));
    ASSERT_TRUE(settleOn("MiningFightReportMoreLayer")) << "back where the replay was asked for";
    player.checkScreen();
}

TEST_F(MinesRobJourney, ASneakLocksAGuardedMineWhoseMinerAndGuardAreBeatenAndTheReportShowsTheRobbery) {
    ASSERT_TRUE(openRobPage());
    ASSERT_TRUE(sneak());
    const auto& list = mining().getFreshMineListResult();
    ASSERT_FALSE(list.empty());
    int shown = 0;
    for (int slot = 1; slot <= mines::MiningManager::kSlots; ++slot)
        shown += player.find("Panel_role" + std::to_string(slot))->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, std::min<int>(int(list.size()), mines::MiningManager::kSlots));

    // A guarded mine with time enough: locked, the versus screen shows both enemy teams and the lock's two minutes.
    const auto chosen = target(true, true);
    ASSERT_TRUE(chosen);
    const auto owner = list[std::size_t(*chosen - 1)];
    ASSERT_TRUE(tapTarget(*chosen));
    ASSERT_TRUE(player.waitFor("LootEmbattleLayer", kNet));
    EXPECT_EQ(shownText(player, "txt_countdown"), "00:02:00");
    player.settle();
    auto* vs = versus();
    ASSERT_TRUE(vs);
    EXPECT_TRUE(player.find("Panel_2")->isVisible()) << "the guard's team";
    // The guard's card waits behind the miner's, fainter and without a challenge of its own to peek out.
    EXPECT_TRUE(player.find("Panel_3.btn_challenge")->isVisible());
    EXPECT_FALSE(player.find("Panel_2.btn_challenge")->isVisible());
    EXPECT_LT(player.find("Panel_2")->getOpacity(), player.find("Panel_3")->getOpacity());
    EXPECT_EQ(shownText(player, "Panel_3.txt_name"),
              "S" + std::to_string(owner.serverId.value_or(0) % 1000) + owner.playerName.value_or(""));
    EXPECT_TRUE(player.find("Panel_3.btn_icon1")->isVisible() || player.find("Panel_3.btn_icon5")->isVisible());
    // The robber's head as the defenders': his icon in his frame, without the level it cut at the frame.
    for (const char* side : {"Panel_1.img_role", "Panel_3.img_role"}) {
        const auto* level = kit::namedChild(player.find(side), "txt_level");
        EXPECT_TRUE(level && !level->isVisible()) << side;
    }
    ASSERT_TRUE(player.tap("btn_reset"));
    player.frames(2);
    EXPECT_TRUE(toastSays(player, data::text("LootEmBattleLayer_not_reset"))) << "at full hit points";

    // The miner beaten: his team greys, the guard's panel comes forward and the lock is renewed.
    const int locks = sentCount(player, "LOCK_PLAYER_MINE");
    ASSERT_TRUE(fightTeam("Panel_3"));
    ASSERT_TRUE(settleOn("LootEmbattleLayer"));
    ASSERT_TRUE(player.waitFor([&] { return sentCount(player, "LOCK_PLAYER_MINE") == locks + 1 && loading() == 0; },
                               "the renewed lock", kNet));
    player.settle();
    vs = versus();
    ASSERT_TRUE(vs);
    ASSERT_TRUE(vs->beaten(mines::LootEmbattleLayer::kMiner)) << "the rob fight was lost";
    EXPECT_EQ(vs->armyType(), mines::LootEmbattleLayer::kGuard);
    EXPECT_TRUE(player.find("Panel_2.btn_challenge")->isVisible()) << "the guard's card in front";
    EXPECT_FALSE(player.find("Panel_3.btn_challenge")->isVisible());
    ASSERT_TRUE(vs->lockLeft());
    EXPECT_GE(*vs->lockLeft(), 110);

    // Each panel's bars are its own team's: the robber's carried hit points, each enemy's from its record (the three
    // panels name their buttons alike).
    const auto bar = [&](int panel, int p) {
        const auto path = "Panel_" + std::to_string(panel) + ".btn_icon" + std::to_string(p) + ".bar_hp";
        return dynamic_cast<QKLoadingBar*>(player.find(path))->getPercent();
    };
    int enemies = 0;
    for (int p = 1; p <= 9; ++p) {
        if (const auto hero = player.game().get<lineup::StrategyManager>().getRoleByIndex(p)) {
            const double full = hero->getTotalAttribute(int(data::EnumAttributeType::Blood));
            const double carried = mining().getOwnBloodByPos(hero->gmId);
            EXPECT_NEAR(bar(1, p), carried >= full ? 100.0 : carried / full * 100, 0.01) << "the robber's, at " << p;
        }
        for (const int team : {mines::LootEmbattleLayer::kMiner, mines::LootEmbattleLayer::kGuard}) {
            const int panel = team == mines::LootEmbattleLayer::kMiner ? 3 : 2;
            const auto* points = mining().getMineParatInfoByPos(team, p);
            const auto button = "Panel_" + std::to_string(panel) + ".btn_icon" + std::to_string(p);
            if (!points || !player.find(button)->isVisible()) continue;
            ++enemies;
            const double c = points->currHp.value_or(0), m = points->maxHp.value_or(0);
            EXPECT_NEAR(bar(panel, p), c <= 0 ? 0.0 : c / m * 100, 0.01) << "team " << team << ", at " << p;
        }
    }
    EXPECT_GT(enemies, 1);

    // The wounded robber's hit points reset, after the confirmation: the screen stays, the heroes whole again.
    ASSERT_FALSE(mining().getOwnBloodIsMax()) << "the fight left the robber wounded";
    const int resets = sentCount(player, "RESET_CHALLENGE_MINE");
    ASSERT_TRUE(player.tap("btn_reset"));
    ASSERT_TRUE(settleOn("OperateSure"));
    EXPECT_EQ(dialogText(), data::text("Mining_Reset"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor(
        [&] { return sentCount(player, "RESET_CHALLENGE_MINE") == resets + 1 && loading() == 0; }, "the reset", kNet));
    ASSERT_TRUE(settleOn("LootEmbattleLayer"));
    EXPECT_TRUE(mining().getOwnBloodIsMax());

    // Leaving now gives up a beaten miner: asked first.
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(settleOn("OperateSure"));
    EXPECT_EQ(dialogText(), data::text("LootEmBattleLayer_tips1"));
    ASSERT_TRUE(player.tap("btn_cancel"));
    ASSERT_TRUE(settleOn("LootEmbattleLayer"));

    // The guard beaten: the robbery succeeds, a fresh list comes and the screen closes.
    const int lists = sentCount(player, "FRESH_MINE_LIST");
    ASSERT_TRUE(fightTeam("Panel_2"));
    ASSERT_TRUE(settleOn("MiningLayer"));
    ASSERT_TRUE(
        player.waitFor([&] { return sentCount(player, "FRESH_MINE_LIST") == lists + 1; }, "a fresh list", kNet));
    ASSERT_TRUE(player.waitFor([&] { return loading() == 0; }, "the list's answer", kNet));
    EXPECT_FALSE(mining().getIsOpenBuzhenLayer());

    // The report: a successful robbery by the player.
    ASSERT_TRUE(player.tap("btn_zhandoujilu"));
    ASSERT_TRUE(settleOn("MiningFightReportLayer"));
    const auto& reports = mining().getMineReplayResult();
    ASSERT_TRUE(reports && !reports->empty());
    const auto self = player.game().get<model::MainPlayer>().getPlayerId();
    EXPECT_EQ(mines::reportOutcome(reports->front(), self), 1);
    EXPECT_EQ(reports->front().challengeGuardCount, 1);
    player.checkScreen();
}

TEST_F(MinesRobJourney, EndingMinesSpentAttemptsRefusedLocksAndAnIdleLockSendTheRobberBack) {
    ASSERT_TRUE(openRobPage());
    ASSERT_TRUE(sneak());

    // A mine about to end: said so, and another list.
    const auto ending = target(false);
    ASSERT_TRUE(ending);
    int lists = sentCount(player, "FRESH_MINE_LIST");
    ASSERT_TRUE(tapTarget(*ending));
    player.frames(2);
    EXPECT_TRUE(toastSays(player, data::text("Mining_Mining_Complete")));
    ASSERT_TRUE(
        player.waitFor([&] { return sentCount(player, "FRESH_MINE_LIST") == lists + 1; }, "a fresh list", kNet));
    ASSERT_TRUE(player.waitFor([&] { return loading() == 0; }, "the list's answer", kNet));
    ASSERT_TRUE(player.waitFor([&] { return !player.find("panel_advance")->isVisible(); }, "the targets", kNet));

    // A lock refused: its reason, and another list.
    auto robbable = target(true);
    ASSERT_TRUE(robbable);
    lists = sentCount(player, "FRESH_MINE_LIST");
    player.refuseNext<c2s::LOCK_PLAYER_MINE>(9607);
    ASSERT_TRUE(tapTarget(*robbable));
    ASSERT_TRUE(
        player.waitFor([&] { return sentCount(player, "FRESH_MINE_LIST") == lists + 1; }, "a fresh list", kNet));
    ASSERT_TRUE(player.waitFor([&] { return loading() == 0; }, "the list's answer", kNet));
    EXPECT_TRUE(toastSays(player, data::errorText(9607)));
    EXPECT_EQ(player.topName(), "MiningLayer");
    ASSERT_TRUE(player.waitFor([&] { return !player.find("panel_advance")->isVisible(); }, "the targets", kNet));

    // Two minutes without a fight: the lock ends, the screen closes and says why.
    robbable = target(true);
    ASSERT_TRUE(robbable);
    ASSERT_TRUE(tapTarget(*robbable));
    ASSERT_TRUE(settleOn("LootEmbattleLayer"));
    const int unlocks = sentCount(player, "UNLOCK_PLAYER_MINE");
    player.wait(mines::LootEmbattleLayer::kLockSeconds + 2);
    ASSERT_TRUE(settleOn("OperateSure"));
    EXPECT_EQ(dialogText(), *data::stringUtils::format(data::text("Zone_time_out_two_minute"), 2));
    EXPECT_EQ(sentCount(player, "UNLOCK_PLAYER_MINE"), unlocks + 1);
    EXPECT_FALSE(mining().getIsOpenBuzhenLayer());
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(settleOn("MiningLayer"));

    // No attempts left: the buy-back of the attempts, and nothing locked.
    s2c::ChallengeTime none;
    none.type = int(data::EnumRecoverableResType::MINE), none.currentValue = 0, none.maxValue = 10;
    none.cooldownRemain = 3600 * 1000, none.dailyBuyTimes = 0, none.dailyMaxBuyTimes = 5;  // none regained yet
    player.game().get<net::Protocol>().dispatch(s2c::CHALLENGE_TIME{none});
    const int locks = sentCount(player, "LOCK_PLAYER_MINE");
    robbable = target(true);
    ASSERT_TRUE(robbable);
    ASSERT_TRUE(tapTarget(*robbable));
    ASSERT_TRUE(settleOn("ReplyLayer"));
    EXPECT_EQ(sentCount(player, "LOCK_PLAYER_MINE"), locks);
    player.checkScreen();
}

TEST_F(MinesRobJourney, GuardRecordsPageOnTheSecondMinesDefenceLeavesOutTheFirstsAndAGuardIsAskedFor) {
    ASSERT_TRUE(enterMining());
    player.settle();

    // The guard records: five, the more row, the sixth, then no more; dates on the server's calendar (UTC+8).
    ASSERT_TRUE(player.tap("btn_hkRecord"));
    ASSERT_TRUE(settleOn("MiningProtectRecordLayer"));
    auto* records = dynamic_cast<mines::MiningProtectRecordLayer*>(player.top());
    ASSERT_TRUE(records);
    ASSERT_TRUE(player.waitFor([&] { return records->pages() == 1; }, "the first page", kNet));
    player.settle();
    ASSERT_EQ(records->records().size(), 5u);
    EXPECT_EQ(records->rowCount(), 6) << "the more row";
    const double first = std::floor(double(records->records().front().recordTime.value_or(0)) / 1000);
    const std::time_t east = std::time_t(first) + 8 * 3600;
    std::tm day{};
    gmtime_r(&east, &day);
    EXPECT_EQ(mines::serverDateText(first), std::to_string(day.tm_year + 1900) + "-" + std::to_string(day.tm_mon + 1) +
                                                "-" + std::to_string(day.tm_mday));
    const auto tapMore = [&] {
        records->list().scrollToIndex(records->rowCount() - 1);
        player.settle();
        auto* row = records->list().itemAt(records->rowCount() - 1);
        return row && player.tap(*kit::part(*row, "btn_more"));
    };
    ASSERT_TRUE(tapMore());
    ASSERT_TRUE(player.waitFor([&] { return records->pages() == 2; }, "the second page", kNet));
    EXPECT_EQ(records->records().size(), 6u);
    ASSERT_TRUE(tapMore());
    ASSERT_TRUE(
        player.waitFor([&] { return toastSays(player, data::text("common_not_more_record")); }, "the end", kNet));
    EXPECT_EQ(records->records().size(), 6u);
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(settleOn("MiningLayer"));

    // The second hole opened; the first mine's defender stands on no list of the second mine's defence.
    ASSERT_TRUE(player.tap("btn_suo"));
    ASSERT_TRUE(player.waitFor([&] { return mining().mineRecord(2) && mining().mineRecord(2)->type.value_or(0) > 0; },
                               "the second hole", kNet));
    player.settle();
    EXPECT_EQ(shownText(player, "bg_tips2"), data::text("Mining_tips_idle")) << "open now, and idle";
    const auto defend = [&](int hole) -> std::optional<int> {
        if (!player.tap("btn_caikuang" + std::to_string(hole)) || !settleOn("ChooseMineralLayer")) return std::nullopt;
        if (!player.tap("btn_ckbz") || !settleOn("MiningArmyLayer")) return std::nullopt;
        auto* army = dynamic_cast<mines::MiningArmyLayer*>(player.top());
        if (!army || army->editor().roleList().empty()) return std::nullopt;
        return *army->editor().roleList().objectAt(1);
    };
    const auto defender = defend(1);
    ASSERT_TRUE(defender);
    auto* army = dynamic_cast<mines::MiningArmyLayer*>(player.top());
    player.drag(centreOf(*army->editor().listButton(*defender)), centreOf(*player.find("panel_item5")));
    ASSERT_TRUE(player.waitFor([&] { return mining().getIsHaveRoleListByIndex(1); }, "the defence", kNet));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(settleOn("ChooseMineralLayer"));
    ASSERT_TRUE(player.tap("btn_return"));
    ASSERT_TRUE(settleOn("MiningLayer"));
    ASSERT_TRUE(defend(2));
    army = dynamic_cast<mines::MiningArmyLayer*>(player.top());
    EXPECT_EQ(army->fightType(), 7);
    EXPECT_GT(mining().getRoleList().indexOf(*defender), 0);
    EXPECT_EQ(army->editor().roleList().indexOf(*defender), -1) << "one hero defends one mine";
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(settleOn("ChooseMineralLayer"));
    ASSERT_TRUE(player.tap("btn_return"));
    ASSERT_TRUE(settleOn("MiningLayer"));

    // The guard request (by its opener): friends who could guard, strongest first; asking one closes the popup
    // once the server took it, and the second mine's request leaves him out.
    const auto askFor = [&](int mine) -> mines::MiningAskForHelpLayer* {
        const int asked = sentCount(player, "GUARD_MINE_PLAYER");
        mining().gotoAskForHelp(mine);
        if (!settleOn("MiningAskForHelpLayer")) return nullptr;
        if (!player.waitFor([&] { return sentCount(player, "GUARD_MINE_PLAYER") == asked + 1; }, "the guards", kNet))
            return nullptr;
        player.settle();
        return dynamic_cast<mines::MiningAskForHelpLayer*>(player.top());
    };
    auto* ask = askFor(1);
    ASSERT_TRUE(ask);
    const auto listed = ask->listed();
    ASSERT_GE(listed.size(), 2u) << "the cast friends report their mine power";
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end(),
                               [](const auto& a, const auto& b) { return a.minePower > b.minePower; }));
    auto* row = ask->list().itemAt(0);
    ASSERT_TRUE(row);
    auto* name = dynamic_cast<QKLabel*>(kit::part(*row, "txt_name"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->getText(), listed.front().name);
    ASSERT_TRUE(player.tap(*kit::part(*row, "Btn_send")));
    ASSERT_TRUE(settleOn("MiningLayer")) << "closed on the server's answer";
    ASSERT_TRUE(player.waitFor([&] { return mining().getMyProtectPlayer()[0] == listed.front().playerId; },
                               "the first mine's guard", kNet));
    ask = askFor(2);
    ASSERT_TRUE(ask);
    EXPECT_TRUE(std::none_of(ask->listed().begin(), ask->listed().end(),
                             [&](const auto& p) { return p.playerId == listed.front().playerId; }));
    EXPECT_EQ(ask->listed().size(), listed.size() - 1);
    player.checkScreen();
}

}  // namespace
}  // namespace nf::test::mines_journey
