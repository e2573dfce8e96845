// The bloody battle as a player meets it, against the stand-in: the hub's 雁门关 tile and its page's way in open the
// map on page 1 (stage 1 to fight, the rest locked, the boxes closed); a locked stage names the one to beat; stage 1
// opens its versus screen with both line-ups and their bars, a drag between own stations moves a hero, and the
// challenge closes the screen and runs the fight; afterwards stage 1 shows beaten with its stars, stage 2 is current,
// stage 1 reopens without its challenge, and stage 2's versus screen shows the hit points the fight left. The line-up
// screen over the versus screen hires an offered hero onto a station (a refused hire leaves the station as it was),
// places and takes off own heroes, and its challenge closes both screens. Beating the fourth stage opens box 1: the
// reveal, the draw, the free pick, then the rest bought once there is sycee enough. Coin inspirations run to the VIP
// allowance, after which the next VIP level is offered; a confirmed reset renews the run from stage 1; one-key auto
// play fights stage after stage and stops when the line-up has fallen, when a challenge is refused, or at once when
// no stage is left.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "Server.h"
#include "framework/core/Director.h"
#include "framework/core/Scope.h"
#include "framework/ui/LayoutAnimation.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/common/kit/NamedChild.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TrialTables.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/campaign/QuickPassReslutListLayer.h"
#include "game/features/hubs/HubLayer.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/mercenaries/EmployCards.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/features/trials/BloodFightArmyLayer.h"
#include "game/features/trials/BloodFightManager.h"
#include "game/features/trials/BloodRewardBuy.h"
#include "game/features/trials/BloodybattleMainLayer.h"
#include "game/fight/FightManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "messages/mercenaries.h"
#include "messages/trials.h"
#include "support/HubSteps.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/ScreenBoxes.h"
#include "trials/Bloody.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::test::trials_journey {
namespace {

using trials::BloodFightManager;

void setSycee(server::Server& s, const std::string& account, std::int64_t amount) {
    s.db().exec("UPDATE resources SET amount = ? WHERE account = ? AND kind = 4", {amount, accountOf(s, account)});
}

void prepareBloody(server::Server& server) { addAdvancedCharacter(server, "bloody"); }

/// A player whose run stands at stage 4, without sycee.
void prepareAtStage4(server::Server& server) {
    addAdvancedCharacter(server, "bloody");
    server::trials::setBloodyRun(server, accountOf(server, "bloody"), 3);
    setSycee(server, "bloody", 0);
}

/// A player whose run stands at stage 17, on the map's third page.
void prepareAtStage17(server::Server& server) {
    addAdvancedCharacter(server, "bloody");
    server::trials::setBloodyRun(server, accountOf(server, "bloody"), 16);
}

/// A player back at stage 1 whose best run beat eight stages.
void prepareSweep(server::Server& server) {
    addAdvancedCharacter(server, "bloody");
    server::trials::setBloodyRun(server, accountOf(server, "bloody"), 8);
    server::trials::setBloodyRun(server, accountOf(server, "bloody"), 0);
}

/// A player whose run has beaten all 24 stages.
void prepareAllBeaten(server::Server& server) {
    addAdvancedCharacter(server, "bloody");
    server::trials::setBloodyRun(server, accountOf(server, "bloody"), 24);
}

class TrialsJourneyBase : public ::testing::Test {
protected:
    explicit TrialsJourneyBase(void (*prepare)(server::Server&))
        : player{{.start = JourneyOptions::Start::Game, .prepare = prepare}} {}
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "bloody")); }
    BloodFightManager& bloody() { return player.game().get<BloodFightManager>(); }
    std::string label(QKWidget* widget) {
        auto* l = dynamic_cast<QKLabel*>(widget);
        return l ? l->getText() : "(none)";
    }
    /// Town -> the hub's 雁门关 tile -> its page's way in -> the map.
    void openMap() {
        ASSERT_TRUE(player.tap("pvpBtn"));
        ASSERT_TRUE(player.waitFor("ActivityLayer"));
        player.settle();
        auto* hub = dynamic_cast<hubs::ActivityLayer*>(player.top());
        ASSERT_TRUE(hub);
        const auto place =
            player.game().get<hubs::ActivityManager>().getIndexById(hubs::ActivityManager::TAP_EverQuest);
        ASSERT_TRUE(place);
        // The pass stands low in the column: scrolled to its end, as a player would.
        hub->setTableViewTop(1);
        player.settle();
        ASSERT_TRUE(tapHubTile(player, *place));
        player.settle();
        ASSERT_EQ(hub->paneEntryId(), hubs::ActivityManager::TAP_EverQuest);
        ASSERT_TRUE(player.tap("btn_go"));
        ASSERT_TRUE(player.waitFor("BloodybattleMainLayer", kNet));
        player.settle();
    }
    QKWidget* node(int n) { return player.find("mission_node_" + std::to_string(n)); }
    /// The own station's bar on the versus screen, in percent; -1 when it is hidden.
    float ownBar(int position) {
        auto* bar = dynamic_cast<QKLoadingBar*>(player.find("panel_buzhen.panel_item" + std::to_string(position) +
                                                            ".bar_xuetiao" + std::to_string(position)));
        return bar && bar->isVisible() ? bar->getPercent() : -1;
    }

    /// The open versus screen's line-up button, and the line-up screen with the cast's offers.
    trials::BloodFightArmyLayer& openLineup() {
        EXPECT_TRUE(player.tap("btn_buzhen"));
        EXPECT_TRUE(player.waitFor("BloodFightArmyLayer", kNet));
        auto& screen = *dynamic_cast<trials::BloodFightArmyLayer*>(player.top());
        EXPECT_TRUE(player.waitFor([&] { return !screen.getMercenaryList().empty(); }, "the offers", kNet));
        player.settle();
        return screen;
    }
    bool veilDown() {
        const auto& loading = player.game().get<LoadingService>();
        return player.waitFor([&] { return loading.loadingCount() == 0 && !loading.loading(); }, "the veil down", kNet);
    }

    JourneyPlayer player;
};

class TrialsJourney : public TrialsJourneyBase {
protected:
    TrialsJourney() : TrialsJourneyBase(prepareBloody) {}
};

class TrialsBoxJourney : public TrialsJourneyBase {
protected:
    TrialsBoxJourney() : TrialsJourneyBase(prepareAtStage4) {}
};

class TrialsLatePageJourney : public TrialsJourneyBase {
protected:
    TrialsLatePageJourney() : TrialsJourneyBase(prepareAtStage17) {}
};

class TrialsSweepJourney : public TrialsJourneyBase {
protected:
    TrialsSweepJourney() : TrialsJourneyBase(prepareSweep) {}
};

class TrialsAllBeatenJourney : public TrialsJourneyBase {
protected:
    TrialsAllBeatenJourney() : TrialsJourneyBase(prepareAllBeaten) {}
};

/// A whole fight played by auto fight, in frames.
constexpr int kFight = 60 * 240;

TEST_F(TrialsJourney, AStageBeatenMovesTheRunOnAndItsHitPointsCarryIntoTheNextVersusScreen) {
    openMap();
    auto* map = dynamic_cast<trials::BloodybattleMainLayer*>(player.top());
    ASSERT_TRUE(map);
    EXPECT_EQ(map->currentPage(), 1);
    ASSERT_TRUE(node(1) && node(2));
    EXPECT_EQ(label(player.find("cur_mission.txt_name")), data::text("bloodBattleMainLayer_ketiaozhan"));
    const auto* mark = player.find("cur_mission")->findDescendant("effect_mission_attacking");
    ASSERT_TRUE(mark);
    EXPECT_TRUE(drawsBehindTheRest(*mark)) << "the fighting mark washed the opponent's face pale";
    for (int s = 2; s <= 24; ++s) EXPECT_EQ(bloody().getPlayerStaus(s), BloodFightManager::PLAYER_LOCK) << s;
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(bloody().getBox(k)->got, BloodFightManager::kBoxLocked) << k;

    // A locked stage names the enemy to beat first and asks for nothing.
    const int asked = sentCount(player, "QUERY_BLOODY_ENEMY_INFO");
    ASSERT_TRUE(player.tap(*node(2)));
    player.settle();
    EXPECT_EQ(sentCount(player, "QUERY_BLOODY_ENEMY_INFO"), asked);
    EXPECT_TRUE(toastSays(
        player, data::stringUtils::format(data::text("bloodBattleMainLayer_please_fight"), bloody().getPlayer(1)->name)
                    .value_or("?")));

    // Stage 1's versus screen: both sides drawn, full bars on the own side.
    ASSERT_TRUE(player.tap(*node(1)));
    ASSERT_TRUE(player.waitFor("BloodybattleOtherArmyVSLayer", kNet));
    player.waitFor([&] { return bloody().getFightRoleNum() > 0; }, "the bloody line-up", kNet);
    player.settle();
    int own = 0;
    for (int p = 1; p <= 9; ++p)
        if (bloody().getList().at(p) != 0) {
            ++own;
            EXPECT_FLOAT_EQ(ownBar(p), 100.f) << p;
        }
    EXPECT_GT(own, 0);
    EXPECT_TRUE(player.find("panel_buzhen1.txt_name")->isVisible());
    EXPECT_TRUE(player.find("btn_challenge")->isVisible());
    // Each side's head is the player's icon in his frame, without a level (the own one's was cut at the frame).
    for (const char* side : {"panel_buzhen.img_role", "panel_buzhen1.img_role"}) {
        const auto* level = kit::namedChild(player.find(side), "txt_level");
        EXPECT_TRUE(level && !level->isVisible()) << side;
    }

    // A drag from a filled station to an empty one moves the hero there.
    int from = 0, to = 0;
    for (int p = 1; p <= 9; ++p) {
        if (!from && bloody().getList().at(p) != 0) from = p;
        if (!to && bloody().getList().at(p) == 0) to = p;
    }
    ASSERT_TRUE(from && to);
    const auto moved = bloody().getList().at(from);
    const auto centre = [&](int p) {
        auto* cell = player.find("panel_buzhen.panel_item" + std::to_string(p));
        return cell->convertToWorldSpace({cell->getSize().width / 2, cell->getSize().height / 2});
    };
    player.drag(centre(from), centre(to), 12);
    player.waitFor([&] { return bloody().getList().at(to) == moved; }, "the moved hero", kNet);
    EXPECT_EQ(bloody().getList().at(to), moved);

    // The challenge closes the versus screen and fights; the map moves on.
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(skipFightToResult(player));
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(player.waitFor("BloodybattleMainLayer", kNet));
    player.waitFor([&] { return bloody().getMissionIndex() == 2; }, "stage 2 current", kNet);
    player.settle();
    EXPECT_EQ(bloody().getPlayerStaus(1), BloodFightManager::PLAYER_PASS);
    EXPECT_TRUE(player.find("pre_mission")) << "stage 1 drawn beaten, with its stars";
    EXPECT_TRUE(player.find("cur_mission"));

    // Stage 1 again: no challenge. Stage 2: the bars where the fight left them.
    ASSERT_TRUE(player.tap(*node(1)));
    ASSERT_TRUE(player.waitFor("BloodybattleOtherArmyVSLayer", kNet));
    player.settle();
    EXPECT_FALSE(player.find("btn_challenge")->isVisible());
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("BloodybattleMainLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap(*node(2)));
    ASSERT_TRUE(player.waitFor("BloodybattleOtherArmyVSLayer", kNet));
    player.settle();
    EXPECT_TRUE(player.find("btn_challenge")->isVisible());
    for (int p = 1; p <= 9; ++p) {
        const auto fighter = bloody().getRoleByIndex(p);
        if (!fighter) continue;
        const auto* hero = std::get_if<model::HeroPtr>(&*fighter);
        if (!hero || (*hero)->blood_maxHp <= 0) continue;
        EXPECT_NEAR(ownBar(p), 100.0 * double((*hero)->blood_curHp) / double((*hero)->blood_maxHp), 0.01) << p;
    }
}

TEST_F(TrialsJourney, ThePageArrowsStandInSightOfTheInspirationPanelAndTurnThePages) {
    openMap();
    // Each arrow is tapped through hit testing, so one under the inspiration panel fails: right to the second page
    // (the left arrow comes), right to the third (the right one goes), and back.
    struct Turn {
        const char* arrow;
        const char* then;
        bool shown;
    } const turns[] = {{"btn_pageright", "btn_pageleft", true},
                       {"btn_pageright", "btn_pageright", false},
                       {"btn_pageleft", "btn_pageright", true}};
    EXPECT_FALSE(player.find("btn_pageleft")->isVisible());
    for (const Turn& turn : turns) {
        ASSERT_TRUE(player.tap(turn.arrow));
        player.settle();
        EXPECT_EQ(player.find(turn.then)->isVisible(), turn.shown) << turn.arrow << " then " << turn.then;
    }
}

TEST_F(TrialsJourney, ADroppedConnectionClosesTheVersusScreenAndLeavesTheMapWhole) {
    openMap();
    ASSERT_TRUE(node(1));
    ASSERT_TRUE(player.tap(*node(1)));
    ASSERT_TRUE(player.waitFor("BloodybattleOtherArmyVSLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.reLogin());
    EXPECT_EQ(player.topName(), "BloodybattleMainLayer");
    EXPECT_EQ(bloody().getMissionIndex(), 1);
    EXPECT_TRUE(node(1)) << player.topName();
}

TEST_F(TrialsJourney, OneKeyPlayFightsStageAfterStageAndStopsWhenTheLineUpHasFallen) {
    openMap();
    auto& missions = player.game().get<campaign::MissionManager>();
    ASSERT_TRUE(player.tap("btn_onekey"));
    EXPECT_TRUE(missions.isInTrustOnekey());
    // Nobody taps: stage 1 and stage 2 are fought, each from its versus screen, which opens with its animation.
    ASSERT_TRUE(player.waitFor("BloodybattleOtherArmyVSLayer", kNet));
    auto* versus = player.game().get<AlertManager>().getLayerByName("logic.bloodFight.BloodybattleOtherArmyVSLayer");
    ASSERT_TRUE(versus);
    auto* animation = LayoutAnimation::of(*versus->ui());
    ASSERT_TRUE(animation && animation->hasAnimation("Action0"));
    EXPECT_TRUE(animation->isRunning()) << "the opening plays on the first show";
    ASSERT_TRUE(
        player.waitFor([&] { return bloody().getMissionIndex() == 3; }, "two stages won unattended", 2 * kFight));
    EXPECT_TRUE(missions.isInTrustOnekey());
    // The stand-in's line-up falls before stage 3 is asked for: its versus screen finds nobody standing, toasts and
    // stops the play; nothing is fought.
    player.server().db().exec("UPDATE bloody_lineup SET hp = 0 WHERE account = ?",
                              {accountOf(player.server(), "bloody")});
    const int challenges = sentCount(player, "CHALLENGE_BLOODY_ENEMY");
    ASSERT_TRUE(player.waitFor([&] { return !missions.isInTrustOnekey(); }, "the stop", kFight));
    EXPECT_TRUE(toastSays(player, data::text("BloodFightManager_quanzhenwang")));
    player.wait(3);
    EXPECT_EQ(sentCount(player, "CHALLENGE_BLOODY_ENEMY"), challenges);
    EXPECT_EQ(missions.trustLayer(), nullptr);
    EXPECT_EQ(bloody().getMissionIndex(), 3);
    EXPECT_EQ(player.topName(), "BloodybattleOtherArmyVSLayer") << "the screen stays for the player";
}

TEST_F(TrialsJourney, ARefusedChallengeStopsOneKeyPlay) {
    openMap();
    auto& missions = player.game().get<campaign::MissionManager>();
    player.refuseNext<c2s::CHALLENGE_BLOODY_ENEMY>(server::errors::kBadRequest);
    ASSERT_TRUE(player.tap("btn_onekey"));
    ASSERT_TRUE(
        player.waitFor([&] { return sentCount(player, "CHALLENGE_BLOODY_ENEMY") == 1; }, "the challenge", kFight));
    ASSERT_TRUE(player.waitFor([&] { return !missions.isInTrustOnekey(); }, "the stop after the refusal", kNet));
    EXPECT_TRUE(toastSays(player, data::errorText(server::errors::kBadRequest)));
    player.wait(3);
    EXPECT_EQ(missions.trustLayer(), nullptr);
    EXPECT_FALSE(player.game().get<fight::FightManager>().isFighting);
    EXPECT_EQ(sentCount(player, "CHALLENGE_BLOODY_ENEMY"), 1);
    EXPECT_EQ(player.topName(), "BloodybattleMainLayer");
    EXPECT_EQ(bloody().getMissionIndex(), 1);
}

TEST_F(TrialsAllBeatenJourney, WithNoStageLeftOneKeyPlayToastsAndDoesNotStart) {
    openMap();
    auto& missions = player.game().get<campaign::MissionManager>();
    EXPECT_EQ(bloody().getMissionIndex(), 25);
    ASSERT_TRUE(player.tap("btn_onekey"));
    player.settle();
    EXPECT_TRUE(toastSays(player, data::text("TrustOneKey_Nomore")));
    EXPECT_FALSE(missions.isInTrustOnekey());
    EXPECT_EQ(missions.trustLayer(), nullptr);
    EXPECT_EQ(sentCount(player, "QUERY_BLOODY_ENEMY_INFO"), 0);
}

TEST_F(TrialsJourney, CoinInspiresRunToTheVipAllowanceAndTheNextOffersTheNextVipLevel) {
    openMap();
    auto& main = player.game().get<model::MainPlayer>();
    ASSERT_EQ(main.getVipLevel(), 5);
    const int allowance = 5;  // VIP 5's row of the inspiration benefit
    const auto coin = main.getCoin();
    long long paid = 0;
    for (int n = 1; n <= allowance; ++n) {
        paid += bloody().nextInspire(1)->need_res_num;
        ASSERT_TRUE(player.tap("btn_inspire1"));
        ASSERT_TRUE(player.waitFor([&] { return bloody().coinInspireCount == n; }, "the inspiration", kNet));
        ASSERT_TRUE(veilDown());
        player.settle();
    }
    EXPECT_TRUE(toastSays(player, data::text("bloodBattleMainLayer_up_success")));
    player.waitFor([&] { return main.getCoin() == coin - paid; }, "the coins paid", kNet);
    EXPECT_EQ(main.getCoin(), coin - paid);
    EXPECT_EQ(label(player.find("panel_inspire.txt_times")), "5");
    EXPECT_EQ(label(player.find("panel_inspire.txt_inspireNum")), "0");
    EXPECT_EQ(label(player.find("panel_inspire.txt_effect")), "+15%");

    // The allowance is spent: the next tap offers VIP 10's eight and sends nothing.
    const int sent = sentCount(player, "BLOODY_INSPIRE");
    ASSERT_TRUE(player.tap("btn_inspire1"));
    ASSERT_TRUE(player.waitFor("OperateSure", kNet));
    EXPECT_EQ(sentCount(player, "BLOODY_INSPIRE"), sent);
    EXPECT_EQ(label(player.find("txt_message")),
              data::stringUtils::format(data::text("bloodBattleMainLayer_up_count"), 10, 8).value_or("?"));
}

TEST_F(TrialsBoxJourney, AConfirmedResetShowsPlaceholdersThenTheRenewedEnemiesFromStageOne) {
    openMap();
    ASSERT_EQ(bloody().getMissionIndex(), 4);
    const int left = bloody().remainResetCount;
    ASSERT_GT(left, 0);
    // What the stages held when the reset's success was announced, between the notice and the new enemies.
    int placeholdersAtSuccess = 0;
    Scope scope;
    the<Director>().listen(scope, BloodFightManager::MSG_RESET_MANUAL, [&](const s2c::BLOODY_RESET_SUCCESS&) {
        for (int s = 1; s <= 24; ++s)
            placeholdersAtSuccess += bloody().getPlayer(s)->playerId == BloodFightManager::kPlaceholderPlayer;
    });
    ASSERT_TRUE(player.tap("btn_reset"));
    ASSERT_TRUE(player.waitFor("OperateSure", kNet));
    EXPECT_EQ(label(player.find("txt_message")), data::text("bloodBattleMainLayer_reset"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return bloody().getMissionIndex() == 1; }, "stage 1 current", kNet));
    ASSERT_TRUE(veilDown());
    player.settle();
    EXPECT_EQ(placeholdersAtSuccess, 24);
    EXPECT_EQ(bloody().remainResetCount, left - 1);
    for (int s = 1; s <= 24; ++s) {
        EXPECT_NE(bloody().getPlayer(s)->playerId, BloodFightManager::kPlaceholderPlayer) << s;
        EXPECT_EQ(bloody().getPlayerStaus(s), s == 1 ? BloodFightManager::PLAYER_NOW : BloodFightManager::PLAYER_LOCK);
    }
    auto* map = dynamic_cast<trials::BloodybattleMainLayer*>(player.top());
    ASSERT_TRUE(map);
    EXPECT_EQ(map->currentPage(), 1);
    EXPECT_EQ(label(player.find("cur_mission.txt_name")), data::text("bloodBattleMainLayer_ketiaozhan"));
    EXPECT_FALSE(player.find("pre_mission")) << "no stage drawn beaten";
    EXPECT_TRUE(player.find("btn_shaodang")->isTouchEnabled()) << "the sweep is offered at stage 1";
    // ... and sweeps the three stages the best run beat.
    ASSERT_TRUE(player.tap("btn_shaodang"));
    ASSERT_TRUE(player.waitFor("BloodyQuickPassLayer", kNet));
    auto* sweep = dynamic_cast<campaign::QuickPassReslutListLayer*>(player.top());
    ASSERT_TRUE(sweep);
    EXPECT_EQ(sweep->rowCount(), 3);
}

// A reset from a later page shows the renewed run where it starts: the map turns to page 1 with stage 1 drawn to
// fight, the rest locked with their new enemies on every page, and the boxes the run had opened closed again.
TEST_F(TrialsLatePageJourney, AResetFromTheThirdPageShowsTheFirstPageWithStageOneToFight) {
    openMap();
    ASSERT_EQ(bloody().getMissionIndex(), 17);
    auto* map = dynamic_cast<trials::BloodybattleMainLayer*>(player.top());
    ASSERT_TRUE(map);
    ASSERT_EQ(map->currentPage(), 3);
    ASSERT_EQ(bloody().getBox(1)->got, 3) << "the first four boxes stand open";
    ASSERT_TRUE(player.tap("btn_reset"));
    ASSERT_TRUE(player.waitFor("OperateSure", kNet));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return bloody().getMissionIndex() == 1; }, "stage 1 current", kNet));
    ASSERT_TRUE(veilDown());
    player.settle();
    ASSERT_EQ(player.top(), map);
    EXPECT_EQ(map->currentPage(), 1);
    ASSERT_TRUE(node(1)) << "stage 1 drawn";
    EXPECT_TRUE(node(1)->isVisible());
    auto* current = player.find("cur_mission");
    ASSERT_TRUE(current);
    EXPECT_EQ(label(player.find("cur_mission.txt_name")), data::text("bloodBattleMainLayer_ketiaozhan"));
    EXPECT_FALSE(player.find("pre_mission")) << "no stage drawn beaten";
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(bloody().getBox(k)->got, 0) << "box " << k << " closed again";
    // Every stage of each page is drawn with the renewed run's enemy, page 2 and the page left behind too.
    const auto drawnEnemies = [&](int page) {
        for (int stage = 8 * (page - 1) + 1; stage <= 8 * page; ++stage) {
            auto* base = node(stage + (stage - 1) / 4);
            ASSERT_TRUE(base) << "stage " << stage;
            auto* drawn = dynamic_cast<QKWidget*>(base->getParent());
            ASSERT_TRUE(drawn);
            if (stage == 1) continue;
            EXPECT_EQ(label(kit::namedChild(*drawn, "txt_name")), bloody().getPlayer(stage)->name) << stage;
        }
    };
    drawnEnemies(1);
    for (const int page : {2, 3}) {
        ASSERT_TRUE(player.tap("btn_pageright"));
        player.settle();
        EXPECT_EQ(map->currentPage(), page);
        // The page's nodes come one at a time once it is in view.
        const int last = 10 * page - 1;
        ASSERT_TRUE(player.waitFor([&] { return node(last) != nullptr; }, "the page's last stage"));
        drawnEnemies(page);
    }
    EXPECT_FALSE(player.find("pre_mission"));
    EXPECT_EQ(player.find("cur_mission"), current) << "one current stage, on page 1";
}

TEST_F(TrialsJourney, TheLineUpScreenHiresOntoAStationPlacesOwnHeroesAndItsChallengeClosesBothScreens) {
    openMap();
    ASSERT_TRUE(player.tap(*node(1)));
    ASSERT_TRUE(player.waitFor("BloodybattleOtherArmyVSLayer", kNet));
    player.settle();
    auto& screen = openLineup();
    auto& employ = player.game().get<mercenaries::EmployManager>();
    ASSERT_FALSE(employ.getMyHireRoleDetailsByType(2));

    // Before the day's first hire every offer is free.
    std::vector<QKWidget*> cards;
    visibleNamed(*player.find("panel_cardregional"), "panel_card", cards);
    ASSERT_FALSE(cards.empty());
    for (auto* card : cards) {
        std::vector<QKWidget*> free;
        visibleNamed(*card, "txt_free", free);
        EXPECT_EQ(free.size(), 1u);
    }

    // A shown offer whose hero is not already on the grid, the lowest in level (within the hire's level gap).
    auto& heroes = player.game().get<model::CardRoleManager>();
    const auto labelIn = [](QKWidget& root, std::string_view name) {
        std::vector<QKWidget*> found;
        visibleNamed(root, name, found);
        auto* label = found.empty() ? nullptr : dynamic_cast<QKLabel*>(found[0]);
        return label ? label->getText() : std::string();
    };
    const auto cardOf = [&](const mercenaries::EmployRoleOffer& o) -> QKWidget* {
        std::vector<QKWidget*> targets;
        visibleNamed(*player.find("panel_cardregional"), "img_huangdi", targets);
        for (auto* t : targets)
            if (auto* root = dynamic_cast<QKWidget*>(t->getParent()))
                if (labelIn(*root, "txt_name") == o.name &&
                    labelIn(*root, "txt_time") == mercenaries::offerHeroName(o, true))
                    return t;
        return nullptr;
    };
    const mercenaries::EmployRoleOffer* offer = nullptr;
    for (const auto& o : screen.getMercenaryList()) {
        bool clash = false;
        for (int p = 1; p <= 9; ++p)
            if (auto hero = heroes.getRoleByGmid(bloody().getList().at(p))) clash |= hero->GetId() == o.roleId;
        if (!clash && cardOf(o) && (!offer || o.level < offer->level)) offer = &o;
    }
    ASSERT_TRUE(offer);
    const auto chosen = *offer;
    const auto offerId = chosen.instanceId;
    const auto dropOffer = [&] {
        QKWidget* from = cardOf(chosen);
        ASSERT_TRUE(from);
        player.drag(centreOf(*from), centreOf(*player.find("panel_item3")), 12);
    };

    // A refused hire: the toast, the offers asked for again, station 3 as it was.
    const auto before = bloody().getList().at(3);
    const int asked = sentCount(player, "REQUEST_ALL_EMPLOY_INFO");
    player.refuseNext<c2s::EMPLOY_SINGLE_ROLE_REQUEST>(server::errors::kNotEnough);
    dropOffer();
    ASSERT_TRUE(veilDown());
    EXPECT_TRUE(toastSays(player, data::errorText(server::errors::kNotEnough)));
    EXPECT_EQ(sentCount(player, "REQUEST_ALL_EMPLOY_INFO"), asked + 1);
    EXPECT_EQ(bloody().getList().at(3), before);
    EXPECT_EQ(sentCount(player, "BLOODY_TO_BATTLE"), 0);
    player.settle();

    // Hired at once (the first of the day) and placed where he was dropped, with the hired mark; the tab then
    // shows him alone, on the hired card with his bar.
    dropOffer();
    player.waitFor([&] { return bloody().getList().at(3) == offerId; }, "the hired hero on 3", kNet);
    ASSERT_EQ(bloody().getList().at(3), offerId);
    ASSERT_TRUE(veilDown());
    player.settle();
    EXPECT_TRUE(player.find("panel_item3.img_yong")->isVisible());
    std::vector<QKWidget*> hiredCards, offerCards;
    visibleNamed(*player.find("panel_cardregional"), "panel_card2", hiredCards);
    visibleNamed(*player.find("panel_cardregional"), "panel_card", offerCards);
    EXPECT_EQ(hiredCards.size(), 1u);
    EXPECT_TRUE(offerCards.empty());
    if (!hiredCards.empty()) {
        std::vector<QKWidget*> bars;
        visibleNamed(*hiredCards[0], "bar_xuetiao", bars);
        ASSERT_EQ(bars.size(), 1u);
        EXPECT_FLOAT_EQ(dynamic_cast<QKLoadingBar*>(bars[0])->getPercent(), 100.f);
    }

    // The own heroes: one from a station back to the list, then onto the emptied station again.
    ASSERT_TRUE(player.tap("btn_xiake"));
    player.settle();
    // Each of them shows its carried-over hit points on a bar, in the bar's frame.
    std::vector<QKWidget*> listBars, listFrames;
    visibleNamed(*player.find("panel_cardregional"), "bar_xuetiao", listBars);
    visibleNamed(*player.find("panel_cardregional"), "img_xuetiao", listFrames);
    EXPECT_FALSE(listBars.empty());
    EXPECT_EQ(listBars.size(), listFrames.size());
    int station = 0;
    for (int p = 9; p >= 1; --p)
        if (heroes.getRoleByGmid(bloody().getList().at(p))) station = p;
    ASSERT_NE(station, 0);
    const auto taken = bloody().getList().at(station);
    const int templateId = heroes.getRoleByGmid(taken)->GetId();
    const int placedBefore = bloody().getFightRoleNum();
    player.drag(centreOf(*player.find("btn_icon" + std::to_string(station))),
                centreOf(*player.find("panel_cardregional")), 12);
    player.waitFor([&] { return bloody().getPosByGmId(taken) == 0; }, "the hero taken off", kNet);
    EXPECT_EQ(bloody().getList().at(station), 0);
    EXPECT_EQ(bloody().getFightRoleNum(), placedBefore - 1);
    ASSERT_TRUE(veilDown());
    player.settle();
    auto* entry = screen.listEntry(templateId);
    ASSERT_TRUE(entry);
    player.drag(centreOf(*entry), centreOf(*player.find("panel_item" + std::to_string(station))), 12);
    player.waitFor([&] { return bloody().getList().at(station) == taken; }, "the hero placed again", kNet);
    EXPECT_EQ(bloody().getFightRoleNum(), placedBefore);
    ASSERT_TRUE(veilDown());
    player.settle();

    // The challenge closes this screen and the versus screen, then fights.
    ASSERT_TRUE(player.tap("btn_challenge"));
    player.frames(2);
    auto& alerts = player.game().get<AlertManager>();
    EXPECT_FALSE(alerts.getLayerByName(trials::BloodFightArmyLayer::kPath));
    EXPECT_FALSE(alerts.getLayerByName("logic.bloodFight.BloodybattleOtherArmyVSLayer"));
    ASSERT_TRUE(skipFightToResult(player));
}

TEST_F(TrialsBoxJourney, TheFourthStageOpensBox1WhoseFreePickIsFollowedByTheRestBought) {
    openMap();
    ASSERT_TRUE(player.tap(*node(trials::stageNode(4))));
    ASSERT_TRUE(player.waitFor("BloodybattleOtherArmyVSLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(skipFightToResult(player));
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(player.waitFor("BloodybattleMainLayer", kNet));
    player.waitFor([&] { return bloody().getBox(1)->got == BloodFightManager::kBoxOpen; }, "box 1 open", kNet);
    player.settle();
    ASSERT_EQ(bloody().getBox(1)->got, BloodFightManager::kBoxOpen);

    // The reveal, the draw, then the pick screen, which has no way out but a pick.
    ASSERT_TRUE(player.tap("box_node_1"));
    ASSERT_TRUE(player.waitFor("BloodReward", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_choujiang"));
    ASSERT_TRUE(player.waitFor("BloodRewardBuy", kNet));
    player.settle();
    EXPECT_FALSE(player.find("btn_close")->isVisible());
    EXPECT_FALSE(player.find("btn_get")->isVisible());

    // A refused pick leaves the chests closed and offers the way out; the box stays open for its pick.
    player.refuseNext<c2s::GET_BLOODY_BOX>(server::errors::kBadRequest);
    ASSERT_TRUE(player.tap("img_award3"));
    ASSERT_TRUE(veilDown());
    player.settle();
    EXPECT_TRUE(player.find("btn_close")->isVisible());
    EXPECT_EQ(bloody().getBox(1)->got, BloodFightManager::kBoxOpen);

    // A chest picked: its reward toasts a second later; the box is partly taken.
    ASSERT_TRUE(player.tap("img_award1"));
    player.waitFor([&] { return bloody().getBox(1)->got == BloodFightManager::kBoxPartly; }, "the pick", kNet);
    auto* buy = dynamic_cast<trials::BloodRewardBuy*>(player.top());
    ASSERT_TRUE(buy);
    player.waitFor([&] { return buy->gotBefore(); }, "the chest opened", kNet);
    EXPECT_TRUE(player.find("btn_get")->isVisible());
    EXPECT_TRUE(player.find("img_own1")->isVisible());
    // The chests not taken show their own prices, the figure alone.
    for (int i = 2; i <= 3; ++i) {
        EXPECT_FALSE(player.find("img_own" + std::to_string(i))->isVisible()) << i;
        EXPECT_EQ(label(player.find("txt_cost" + std::to_string(i))),
                  std::to_string(bloody().getBox(1)->data.at(i).needResNum))
            << i;
    }
    const auto& choice = bloody().getBox(1)->data.at(1);
    const auto won = data::getReward({choice.type, choice.itemId, choice.number});
    ASSERT_TRUE(won);
    const std::string toast = won->name.value_or("?") + "+" + std::to_string(choice.number);
    EXPECT_FALSE(toastSays(player, toast)) << "not before the second is out";
    player.waitFor([&] { return toastSays(player, toast); }, "the reward toast", kNet);
    EXPECT_TRUE(toastSays(player, toast));

    // Too little sycee: the shortage prompt, nothing sent.
    const int sent = sentCount(player, "GET_BLOODY_BOX");
    ASSERT_TRUE(player.tap("btn_get"));
    player.settle();
    EXPECT_EQ(sentCount(player, "GET_BLOODY_BOX"), sent);
    EXPECT_TRUE(player.topName() == "NeedFirstPayLayer" || player.topName() == "NeedPayLayer") << player.topName();
    player.game().get<AlertManager>().close();
    player.settle();
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("BloodybattleMainLayer", kNet));

    // With sycee enough the rest is bought: btn_close1 shows, and the box is greyed and untouchable.
    setSycee(player.server(), "bloody", 1000);
    ASSERT_TRUE(player.reLogin());
    ASSERT_EQ(player.topName(), "BloodybattleMainLayer");
    player.settle();
    ASSERT_TRUE(player.tap("box_node_1"));
    ASSERT_TRUE(player.waitFor("BloodRewardBuy", kNet));
    player.settle();
    EXPECT_TRUE(player.find("img_own1")->isVisible());
    ASSERT_TRUE(player.tap("btn_get"));
    player.waitFor([&] { return bloody().getBox(1)->got == BloodFightManager::kBoxTaken; }, "the rest bought", kNet);
    player.settle();
    EXPECT_TRUE(player.find("btn_close1")->isVisible());
    ASSERT_TRUE(player.tap("btn_close1"));
    ASSERT_TRUE(player.waitFor("BloodybattleMainLayer", kNet));
    player.settle();
    auto* box = player.find("box_node_1");
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->isTouchEnabled());
}

TEST_F(TrialsSweepJourney, TheSweepRevealsItsStagesTheSkipShowsAllAndTheMapRedrawsOnClose) {
    openMap();
    ASSERT_TRUE(player.tap("btn_shaodang"));
    ASSERT_TRUE(player.waitFor("BloodyQuickPassLayer", kNet));
    auto* screen = dynamic_cast<campaign::QuickPassReslutListLayer*>(player.top());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->rowCount(), 8);
    EXPECT_TRUE(bloody().showQuickPassLayer);
    EXPECT_FALSE(screen->revealDone());
    ASSERT_TRUE(player.tap("panel_tiaoguo"));
    player.waitFor([&] { return screen->revealDone(); }, "the whole sweep shown", kNet);
    EXPECT_TRUE(screen->isSkip());
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("BloodybattleMainLayer", kNet));
    player.settle();
    EXPECT_FALSE(bloody().showQuickPassLayer);
    for (int k = 1; k <= 2; ++k) EXPECT_EQ(bloody().getBox(k)->got, BloodFightManager::kBoxOpen) << k;
    player.waitFor([&] { return player.find("box_node_1") != nullptr; }, "the map redrawn", kNet);
    EXPECT_TRUE(player.find("box_node_1")) << "the map redrawn with the opened boxes";
}

}  // namespace
}  // namespace nf::test::trials_journey
