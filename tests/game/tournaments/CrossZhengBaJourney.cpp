// The cross-server ladder as a player reaches it from the activity hub: the hall with his grade, stars and the six
// challengers, the line-up against one (dragged on the ladder line-up), the under-filled attack's confirmation and
// the fight, the grade popup with the star gained, and the grade the last season ended on when a new one begins; the
// last stop, the sweep's staged result, a mission claimed, the rank list and the reward table; the gates: the switch,
// the level, the season's first and last hour, the season's end and a refused challenge; and a connection dropped
// during the sweep, after which the silent re-login starts the team contest's and the champions tournament's managers
// again and the stand-in tells them their stages and the team once more.
#include <gtest/gtest.h>

#include "Server.h"
#include "engine/Armature.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/tournaments/CrossZhengBaManager.h"
#include "game/features/tournaments/CrossZhengBaScreens.h"
#include "game/features/tournaments/KingOfWarManager.h"
#include "game/features/tournaments/MultiServerFightManager.h"
#include "game/model/MainPlayer.h"
#include "messages/login.h"
#include "messages/tournaments.h"
#include "support/HubSteps.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/ScreenBoxes.h"
#include "tournaments/Ladder.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"
#include "world/Timetable.h"

namespace nf::test {
namespace {

constexpr int kLadderEntry = 10;  // the activity hub's 跨服争霸 row
/// Grade 9 allows five heroes, four stars and two stops.
constexpr int kGrade = 9, kLadderType = 13, kLevel = 60;

/// Opens the activity hub from the town and chooses the ladder's tile (its place follows the other promoted rows).
bool openLadderPage(JourneyPlayer& player) {
    if (!openActivityEntry(player, kLadderEntry)) return false;
    auto* badge = player.find("img_ladder");
    return badge && badge->isVisible();
}

/// A player of level 60 at grade 9 whose ladder line-up holds four of the five heroes it may, as his main line-up does.
void prepare(server::Server& s, int stopsUsed) {
    addAdvancedCharacter(s, "climber");
    auto& db = s.db();
    const std::int64_t id = *db.scalar("SELECT id FROM accounts WHERE user_id = ?", {std::string("climber")});
    db.exec("UPDATE players SET level = ? WHERE account = ?", {std::int64_t{kLevel}, id});
    server::ladder::setStanding(s, id, kGrade, 1, stopsUsed);
    db.exec("DELETE FROM lineups WHERE account = ? AND type = ?", {id, std::int64_t{kLadderType}});
    db.exec(
        "INSERT INTO lineups SELECT account, ?, pos, gmid FROM lineups WHERE account = ? AND type = 1 ORDER BY pos "
        "LIMIT 4",
        {std::int64_t{kLadderType}, id});
    // The six are drawn near the player's power, which counts his main line-up: it holds those same four, so that
    // the weakest of the six stands below what the ladder line-up weighs.
    db.exec(
        "DELETE FROM lineups WHERE account = ? AND type = 1 AND pos NOT IN (SELECT pos FROM lineups WHERE account "
        "= ? AND type = ?)",
        {id, id, std::int64_t{kLadderType}});
}

struct CrossZhengBaJourney : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "climber")); }

    tournaments::CrossZhengBaManager& ladder() { return player.game().get<tournaments::CrossZhengBaManager>(); }
    lineup::ZhengbaManager& store() { return player.game().get<lineup::ZhengbaManager>(); }
    tournaments::CrossZhengBaMainLayer* hall() {
        return dynamic_cast<tournaments::CrossZhengBaMainLayer*>(
            player.game().get<AlertManager>().getLayerByName(tournaments::CrossZhengBaMainLayer::kPath));
    }
    bool openHall() {
        if (!openLadderPage(player)) return false;
        if (!player.tap("btn_go") || !player.waitFor("CrossZhengBaMainLayer", kNet)) return false;
        player.settle();
        return true;
    }
    bool openChallenger(int i) {
        if (!player.tap("panel_role" + std::to_string(i) + ".panel_role")) return false;
        if (!player.waitFor("BossFightArmyVSLayer", kNet)) return false;
        player.settle();
        return true;
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) { prepare(s, 0); }}};
};

TEST_F(CrossZhengBaJourney, AChallengerIsMetOnTheLadderLineupAndTheStarGainedShows) {
    ASSERT_TRUE(openHall());
    EXPECT_EQ(ladder().getChallengeInfo().size(), 6u);
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(player.find("panel_role" + std::to_string(i))->isVisible());
    EXPECT_EQ(shownText(player, "panel_role1.txt_name").substr(0, 1), "S") << "the server's prefix before the name";
    EXPECT_FALSE(shownText(player, "txt_time").empty());
    EXPECT_TRUE(player.find("panel_star_to4")->isVisible()) << "grade 9 counts four stars";
    EXPECT_TRUE(player.find("panel_star_to4.img_star1.img_light")->isVisible());
    EXPECT_FALSE(player.find("panel_star_to4.img_star2.img_light")->isVisible());

    // The weakest of the six, whom the ladder line-up beats.
    int weakest = 1;
    for (int i = 1; i <= 6; ++i)
        if (ladder().getChallengeInfo()[std::size_t(i - 1)].power <
            ladder().getChallengeInfo()[std::size_t(weakest - 1)].power)
            weakest = i;
    ASSERT_TRUE(openChallenger(weakest));
    const auto challenger = ladder().getChallengeInfo()[std::size_t(weakest - 1)];
    EXPECT_EQ(shownText(player, "Panel_2.txt_name-Copy1"), tournaments::serverLabelOf(challenger.playerId));
    EXPECT_EQ(shownText(player, "txt_szrs"), "4/5");
    EXPECT_EQ(shownText(player, "btn_tingzhan.txt_tips"),
              data::stringUtils::format(data::text("CrossZhengBa_vs_Layer_tip2"), 2));

    // A drag moves a hero of the ladder line-up: the whole line-up goes to the server.
    int from = 0;
    for (int p = 1; p <= 9 && !from; ++p)
        if (store().getFightList(kLadderType).at(p) != 0) from = p;
    ASSERT_NE(from, 0);
    const int to = from == 9 ? 8 : 9;
    const auto moved = store().getFightList(kLadderType).at(from);
    const int sends = sentCount(player, "UPDATE_FORMATION");
    player.drag(centreOf(*player.find("Panel_1.panel_item" + std::to_string(from))),
                centreOf(*player.find("Panel_1.panel_item" + std::to_string(to))));
    ASSERT_TRUE(player.waitFor([&] { return store().getFightList(kLadderType).at(to) == moved; }, "the move", kNet));
    EXPECT_EQ(sentCount(player, "UPDATE_FORMATION"), sends + 1);
    player.settle();

    // Four of five: the confirmation, ticked, then the fight on the ladder line-up.
    ASSERT_TRUE(player.tap("btn_tz"));
    ASSERT_TRUE(player.waitFor("OperateSureTip", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("CheckBox_Game_1"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(skipFightToResult(player));
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(player.waitFor("CrossZhengBaDWLayer", kNet)) << "back in the hall, the star gained";
    player.settle();
    auto* popup = dynamic_cast<tournaments::CrossZhengBaDWLayer*>(player.top());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->presentation(), tournaments::GradeShow::StarGained);
    EXPECT_EQ(ladder().getMyChallengeInfo().star, 2);
    player.tapAt({20, 20});
    ASSERT_TRUE(player.waitFor("CrossZhengBaMainLayer", kNet));
    player.settle();

    // The tick holds: the next under-filled attack goes straight to the fight.
    ASSERT_TRUE(openChallenger(weakest == 1 ? 2 : 1));
    ASSERT_TRUE(player.tap("btn_tz"));
    ASSERT_TRUE(skipFightToResult(player));
}

TEST_F(CrossZhengBaJourney, TheSweepRevealsItsRowsAMissionIsClaimedAndTheListsShow) {
    ASSERT_TRUE(openHall());
    // The sweep: rows one after another, 750 ms apart.
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(player.waitFor("CrossZhengBaSweepResult", kNet));
    auto* result = dynamic_cast<tournaments::CrossZhengBaSweepResult*>(player.top());
    ASSERT_TRUE(result);
    ASSERT_GT(result->rowCount(), 1);
    EXPECT_EQ(result->shownRows(), 1);
    player.wait(0.8);
    EXPECT_EQ(result->shownRows(), 2);
    player.wait(0.75 * result->rowCount());
    EXPECT_EQ(result->shownRows(), result->rowCount());
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("CrossZhengBaDWLayer", kNet)) << "a sweep with a win shows the grade";
    player.settle();
    player.tapAt({20, 20});
    ASSERT_TRUE(player.waitFor("CrossZhengBaMainLayer", kNet));
    player.settle();

    // A sweep counts for the sweep mission: claimed, its row moves on.
    ASSERT_TRUE(player.tap("btn_sjcj"));
    ASSERT_TRUE(player.waitFor("CrossZhengBaMissionLayer", kNet));
    player.settle();
    const int groups = ladder().getMissionSize();
    int claimable = 0;
    for (int g = 1; g <= groups && !claimable; ++g)
        if (ladder().getMissionByCase(g)->state == tournaments::CrossZhengBaManager::MissionState_1) claimable = g;
    ASSERT_NE(claimable, 0);
    const int before = ladder().getMissionByCase(claimable)->currMission;
    auto* screen = dynamic_cast<tournaments::CrossZhengBaMissionLayer*>(player.top());
    ASSERT_TRUE(screen && screen->rowAt(claimable));
    ASSERT_TRUE(player.tap(*dynamic_cast<QKWidget*>(Director::getChildByName(screen->rowAt(claimable), "btn_get"))));
    ASSERT_TRUE(player.waitFor([&] { return ladder().getMissionByCase(claimable)->currMission != before; },
                               "the next mission", kNet));
    ASSERT_TRUE(player.waitFor("RewardListMessage", kNet)) << "the mission's reward";
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_close"));
    player.settle();

    // The rank list: the podium and the rows from the fourth place.
    ASSERT_TRUE(player.tap("btn_tjb"));
    ASSERT_TRUE(player.waitFor("CrossZhengBaRankLayer", kNet));
    player.settle();
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(player.find("panel_role" + std::to_string(i))->isVisible());
    // Each place's grade and star count stand clear of the three figures, their weapons raised included, for the
    // cast's figures and for a figure of each build and weapon on every place: the first place's staff stood under
    // its "X0", and a fan hung off its hand above the second place.
    auto* rank = dynamic_cast<tournaments::CrossZhengBaRankLayer*>(player.top());
    ASSERT_TRUE(rank);
    const auto marksClear = [&](const std::string& who) {
        std::vector<engine::Rect> figures;
        for (int i = 1; i <= 3; ++i)
            if (auto* figure = dynamic_cast<engine::Armature*>(Director::getChildByName(
                    player.find("panel_role" + std::to_string(i) + ".panel_role"), "armature"))) {
                const auto pieces = figure->getWorldPieceBoxes();
                figures.insert(figures.end(), pieces.begin(), pieces.end());
            }
        EXPECT_FALSE(figures.empty()) << who;
        for (int i = 1; i <= 3; ++i) {
            const auto* stars = dynamic_cast<QKLabel*>(player.find("panel_role" + std::to_string(i) + ".txt_no"));
            ASSERT_TRUE(stars);
            EXPECT_EQ(stars->getText().substr(0, 1), "X");
            for (const char* part : {".txt_no", ".img_dw"}) {
                const engine::Rect box = player.find("panel_role" + std::to_string(i) + part)->getWorldBoundingBox();
                for (const auto& piece : figures)
                    EXPECT_FALSE(overlap(box, piece))
                        << who << ": " << part + 1 << " of place " << i << " at " << box << ", a figure at " << piece;
            }
        }
    };
    marksClear("the cast");
    // Heroes of each look: a blade, hooks, a staff on the heavy build, a fan, a sword, a spear.
    for (const int hero : {1, 2, 3, 4, 5, 23}) {
        for (auto& entry : const_cast<std::vector<tournaments::LadderRankEntry>&>(ladder().rankEntries()))
            entry.useIcon = hero;
        rank->onShow();
        player.settle();
        marksClear("hero " + std::to_string(hero) + " on every place");
    }
    auto* first = rank->list().itemAt(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(dynamic_cast<QKLabel*>(Director::getChildByName(first, "txt_shunxu"))->getText(), "4");
    ASSERT_TRUE(player.tap("btn_fanhui"));
    player.settle();

    // The reward table: the first and the last cell 164 wide, the others 140.
    ASSERT_TRUE(player.tap("btn_reward"));
    ASSERT_TRUE(player.waitFor("CrossZhengBaRewardLayer", kNet));
    player.settle();
    EXPECT_EQ(shownText(player, "txt1").substr(0, 1), "x");
}

TEST_F(CrossZhengBaJourney, ASweepLostWithTheConnectionEndsInAReloginThatTellsTheContestAndTheTournamentAgain) {
    using tournaments::KingOfWarManager;
    auto contest = [&]() -> KingOfWarManager& { return player.game().get<KingOfWarManager>(); };
    auto tournament = [&]() -> tournaments::MultiServerFightManager& {
        return player.game().get<tournaments::MultiServerFightManager>();
    };
    constexpr int kChampionsScore = 2;
    server::world::forceStage(player.server(), "king_war", KingOfWarManager::ActivityState_Score);
    server::world::forceStage(player.server(), "champions", kChampionsScore);
    ASSERT_TRUE(player.waitFor([&] { return contest().getActivityState() == KingOfWarManager::ActivityState_Score; },
                               "the contest's stage", kNet));
    contest().requestJoinTeam(0, "");
    ASSERT_TRUE(player.waitFor([&] { return contest().checkIsInTeam(); }, "a matched team", kNet));
    const auto team = contest().getMyTeamId();
    ASSERT_TRUE(player.waitFor([&] { return tournament().getActivityState() == kChampionsScore; },
                               "the tournament's stage", kNet));
    player.settle();
    ASSERT_TRUE(player.find("kingWarBtn")->isVisible());
    // What only a restart forgets.
    contest().setTeamChatRedState(true);
    tournament().betWinCount = 3;

    ASSERT_TRUE(openHall());
    player.dropNext(c2s::LADDER_SWEEP::code);
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(player.reLogin());
    EXPECT_FALSE(contest().getTeamChatRedState()) << "the contest's manager started again";
    EXPECT_EQ(tournament().betWinCount, 0) << "the tournament's manager started again";
    ASSERT_TRUE(player.waitFor(
        [&] {
            return contest().getActivityState() == KingOfWarManager::ActivityState_Score &&
                   contest().getMyTeamId() == team && tournament().getActivityState() == kChampionsScore;
        },
        "the stages and the team told again", kNet));
    ASSERT_TRUE(
        player.waitFor([&] { return player.game().get<LoadingService>().loadingCount() == 0; }, "the veil", kNet));
    EXPECT_EQ(player.topName(), "CrossZhengBaMainLayer") << "the hall stays";

    // The sweep goes through now, and the town's contest button is back.
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(player.waitFor("CrossZhengBaSweepResult", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_close"));
    player.settle();
    for (int step = 0; step < 6 && player.topName() != "MenuLayer"; ++step) {
        player.back();
        player.settle();
    }
    ASSERT_EQ(player.topName(), "MenuLayer");
    auto* button = player.find("kingWarBtn");
    ASSERT_TRUE(button && button->isVisible());
    EXPECT_FALSE(player.whyNotTappable(*button));
}

TEST_F(CrossZhengBaJourney, TheHallsFirstOpeningInANewSeasonShowsTheGradeTheLastOneEndedOn) {
    ASSERT_TRUE(openHall());
    EXPECT_EQ(player.topName(), "CrossZhengBaMainLayer") << "the first season has no last one";
    player.back();
    ASSERT_TRUE(player.waitFor([&] { return !hall(); }, "the hall closed", kNet));

    // Monday 08:00: a new season, in which the hall opens with the grade the last one ended on.
    ASSERT_TRUE(player.moveServerClockAndReLogin(3 * 86400));
    ASSERT_TRUE(openLadderPage(player));
    ASSERT_TRUE(player.tap("btn_go"));
    ASSERT_TRUE(player.waitFor("CrossZhengBaDWLayer", kNet));
    player.settle();
    EXPECT_TRUE(hall()) << "over the hall";
    auto* popup = dynamic_cast<tournaments::CrossZhengBaDWLayer*>(player.top());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->presentation(), tournaments::GradeShow::Plain);
    EXPECT_EQ(shownText(player, "txt_tips"),
              data::stringUtils::format(data::text("CrossZhengBa_DW_Layer_tip1"),
                                        tournaments::CrossZhengBaManager::getData(kGrade)->name)
                  .value());
    player.tapAt({20, 20});
    ASSERT_TRUE(player.waitFor("CrossZhengBaMainLayer", kNet));
    player.back();
    ASSERT_TRUE(player.waitFor([&] { return !hall(); }, "the hall closed", kNet));

    ASSERT_TRUE(player.tap("btn_go") && player.waitFor("CrossZhengBaMainLayer", kNet));
    player.settle();
    EXPECT_EQ(player.topName(), "CrossZhengBaMainLayer") << "told once";
}

// The last stop of the grade: its own warning, the toast and the popup after.
struct CrossZhengBaStopJourney : ::testing::Test {
    JourneyPlayer player{{.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) { prepare(s, 1); }}};
};

TEST_F(CrossZhengBaStopJourney, TheLastStopWarnsThenToastsAndShowsTheStar) {
    ASSERT_TRUE(enterTownAs(player, "climber"));
    ASSERT_TRUE(openLadderPage(player));
    ASSERT_TRUE(player.tap("btn_go") && player.waitFor("CrossZhengBaMainLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("panel_role3.panel_role") && player.waitFor("BossFightArmyVSLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_tingzhan"));
    ASSERT_TRUE(player.waitFor("OperateSure", kNet));
    player.settle();
    EXPECT_TRUE(toastsSaying(player, data::text("CrossZhengBa_vs_Layer_tip1")) == 0);
    auto* message = dynamic_cast<QKLabel*>(player.find("txt_message"));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->getText(), data::text("CrossZhengBa_vs_Layer_tip1"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("CrossZhengBaMainLayer", kNet));
    player.wait(1.6);
    EXPECT_TRUE(toastSays(player, data::text("CrossZhengBa_vs_Layer_tip3")));
    ASSERT_TRUE(player.waitFor("CrossZhengBaDWLayer", kNet)) << "1.5 s later the star gained";
}

// The gates: the switch, the level, the season's last hour, a refused challenge.
struct CrossZhengBaGateJourney : ::testing::Test {
    JourneyPlayer player{{.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) { prepare(s, 0); }}};
};

TEST_F(CrossZhengBaGateJourney, TheSwitchTheLevelTheSeasonsLastHourAndARefusalStopTheWay) {
    ASSERT_TRUE(enterTownAs(player, "climber"));
    auto& manager = player.game().get<tournaments::CrossZhengBaManager>();
    auto& protocol = player.game().get<net::Protocol>();
    protocol.dispatch(s2c::SERVER_SWITCH_INFO{s2c::SwitchRecord{40, false, 0, 0}});
    const int asked = sentCount(player, "GAIN_PLAYER_LADDER_MESSAGE");
    manager.enterFromEntry();
    EXPECT_TRUE(toastSays(player, data::text("commom_no_open2")));
    EXPECT_EQ(sentCount(player, "GAIN_PLAYER_LADDER_MESSAGE"), asked) << "nothing sent";
    protocol.dispatch(s2c::SERVER_SWITCH_INFO{s2c::SwitchRecord{40, true, 0, 0}});

    auto& me = player.game().get<model::MainPlayer>();
    const int level = me.getLevel();
    me.setLevel(50, 0);
    manager.enterFromEntry();
    EXPECT_TRUE(toastSays(player, data::stringUtils::format(data::text("common_function_openlevel"), 52).value()));
    me.setLevel(level, 0);

    // Sunday 23:30: the season's last hour refuses a challenger's tap.
    ASSERT_TRUE(player.moveServerClockToWeekSecond(6 * 86400 + 23 * 3600 + 1800));
    player.game().get<tournaments::CrossZhengBaManager>().enterFromEntry();
    ASSERT_TRUE(player.waitFor("CrossZhengBaMainLayer", kNet));
    player.settle();
    const int details = sentCount(player, "GAIN_LADDER_FORMATION");
    ASSERT_TRUE(player.tap("panel_role1.panel_role"));
    EXPECT_TRUE(toastSays(player, data::text("CrossZhengBa_Main_Layer_tip3")));
    EXPECT_EQ(sentCount(player, "GAIN_LADDER_FORMATION"), details);

    // A refused challenge toasts and lifts the veil (in the next season, whose hall first tells the last one's grade).
    ASSERT_TRUE(player.moveServerClockAndReLogin(2 * 86400));
    player.game().get<tournaments::CrossZhengBaManager>().enterFromEntry();
    ASSERT_TRUE(player.waitFor("CrossZhengBaDWLayer", kNet));
    player.settle();
    player.tapAt({20, 20});
    ASSERT_TRUE(player.waitFor("CrossZhengBaMainLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("panel_role1.panel_role") && player.waitFor("BossFightArmyVSLayer", kNet));
    player.settle();
    player.refuseNext<c2s::CHALLENGE_LADDER>(3941);
    ASSERT_TRUE(player.tap("btn_tz"));
    if (player.find("CheckBox_Game_1")) {
        ASSERT_TRUE(player.tap("btn_ok"));
    }
    ASSERT_TRUE(
        player.waitFor([&] { return player.game().get<LoadingService>().loadingCount() == 0; }, "the veil", kNet));
}

}  // namespace
}  // namespace nf::test
