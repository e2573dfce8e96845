// The team contest from the town by taps, after the contest: the Wulin hall's page with the reigning champions, the
// contest's screen on the champion's pane, a team created there (an empty name refused first) whose arrival shows
// the own team once and no second contest screen; and a red packet handed out by a champion, opening over the town,
// claimed by a tap once its opening has played. In the score stage a team signs up and its matches open their duels
// and a replay; the final takes one bet and shows its duels by the clock or once watched; a team that won its score
// fights reaches the final, where its own buttons inspire its members and open its line-up. In the sign-up stage a
// cast team invites the player alone: the town's chat lights, and in the chat's team channel one invitation refused
// opens nothing while the cast's one accepted opens the contest's screen once.
#include <gtest/gtest.h>

#include "ContestJourney.h"
#include "Database.h"
#include "Server.h"
#include "game/common/AlertManager.h"
#include "game/common/RedPoint.h"
#include "game/common/kit/Part.h"
#include "game/data/Texts.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/tournaments/KingOfWarManager.h"
#include "game/features/tournaments/KingWarFightScreens.h"
#include "game/features/tournaments/KingWarScreens.h"
#include "support/ChatSteps.h"
#include "support/HubSteps.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "tournaments/ContestTeams.h"
#include "widgets/QKLabel.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/Timetable.h"

namespace nf::test {
namespace {

using tournaments::KingOfWarManager;

constexpr int kContestTab = 3;
/// The cast teams' ids, above the teams players make.
constexpr std::int64_t kCastTeamBase = 1000000;
/// Saturday 22:00 UTC+8: the score stage, eight hours in (three of a team's score fights due).
constexpr std::int64_t kScoreEvening = 5 * 86400 + 22 * 3600;
/// Sunday 19:00 UTC+8, betting on the final; 20:06, the final's first fight in its second duel; 20:16, the pause
/// after that fight.
constexpr std::int64_t kBetting = 6 * 86400 + 19 * 3600, kFinalDuel2 = 6 * 86400 + 20 * 3600 + 360,
                       kFinalPause = 6 * 86400 + 20 * 3600 + 960;
/// The ranking is asked again within 49 s of an answer.
constexpr double kPoll = 50;

struct KingWarJourney : ContestJourney {
    int screensNamed(std::string_view name) {
        int n = 0;
        for (auto* layer : player.game().get<AlertManager>().openLayers()) n += layer->className() == name;
        return n;
    }
    /// Opens the contest from the town's button once the stage is told, and waits for the final's record.
    void openFinal(int state) {
        EXPECT_TRUE(openContest(state));
        EXPECT_TRUE(player.waitFor([&] { return contest().getFinalFightPlayerInfo().has_value(); }, "the final", kNet));
        player.settle();
    }
};

TEST_F(KingWarJourney, InTheSignUpStageACastTeamInvitesThePlayerAloneAndIsAcceptedFromTheChatOnce) {
    server::world::forceStage(player.server(), "king_war", KingOfWarManager::ActivityState_SignUp);
    ASSERT_TRUE(player.waitFor([&] { return contest().getActivityState() == KingOfWarManager::ActivityState_SignUp; },
                               "the stage", kNet));
    // Soon a cast team's leader, after his own delay (a minute at most), asks the player without a team to fill its
    // place.
    player.wait(75);
    ASSERT_TRUE(
        player.waitFor([&] { return !contest().getRefuseSuccessMsg().empty(); }, "the cast's invitation", kNet));
    player.settle();
    ASSERT_EQ(contest().getRefuseSuccessMsg().size(), 1u);
    const std::int64_t invited = contest().getRefuseSuccessMsg().front().teamId.value_or(0);
    EXPECT_GT(invited, kCastTeamBase);
    EXPECT_TRUE(contest().getTeamChatRedState());
    auto* chat = player.find("btn_chat");
    EXPECT_TRUE(chat && hasRedPoint(*chat)) << "the town's chat button is marked";
    player.wait(60);
    EXPECT_EQ(contest().getRefuseSuccessMsg().size(), 1u) << "one invitation of the cast a week";

    // A second team's invitation, to be refused.
    const auto& teams = server::world::cast(player.server()).teams();
    std::size_t other = 1;
    while (kCastTeamBase + teams[other].id == invited) ++other;
    const auto refused = server::contest::inviteFromCast(player.server(), account, other);
    ASSERT_TRUE(player.waitFor([&] { return contest().getRefuseSuccessMsg().size() == 2; }, "two invitations", kNet));
    ASSERT_TRUE(openTeamChannel(player));
    EXPECT_FALSE(contest().getTeamChatRedState()) << "the team channel is read";
    const auto answer = [&](const char* button, std::int64_t team) {
        const auto found = invitationAnswers(player, button, [&](const auto& m) { return m.teamId == team; });
        return found.size() == 1 ? found.front() : nullptr;
    };
    ASSERT_TRUE(answer("btn_jujue", refused));
    ASSERT_TRUE(player.tap(*answer("btn_jujue", refused)));
    ASSERT_TRUE(player.waitFor([&] { return contest().getRefuseSuccessMsg().size() == 1; }, "the refusal", kNet));
    player.settle();
    EXPECT_EQ(screensNamed("KingWarMainLayer"), 0) << "a refusal opens nothing";
    EXPECT_FALSE(contest().checkIsInTeam());

    ASSERT_TRUE(answer("btn_jieshou", invited));
    ASSERT_TRUE(player.tap(*answer("btn_jieshou", invited)));
    ASSERT_TRUE(player.waitFor([&] { return contest().getMyTeamId() == invited; }, "the cast's team", kNet));
    ASSERT_TRUE(player.waitFor([&] { return screensNamed("KingWarMainLayer") == 1; }, "the contest's screen", kNet));
    player.settle();
    EXPECT_EQ(screensNamed("KingWarMainLayer"), 1) << "opened once";
    EXPECT_TRUE(contest().getRefuseSuccessMsg().empty());
    EXPECT_EQ(contest().getTeamInfo()->team->member.size(), 3u) << "the place filled";
}

TEST_F(KingWarJourney, AfterTheContestATeamIsCreatedFromTheChampionsPaneAndShowsItselfOnce) {
    server::world::forceStage(player.server(), "king_war", KingOfWarManager::ActivityState_End);
    ASSERT_TRUE(player.waitFor([&] { return contest().getActivityState() == KingOfWarManager::ActivityState_End; },
                               "the end of the contest", kNet));
    ASSERT_TRUE(
        player.waitFor([&] { return player.find("btn_wulin") && !player.whyNotTappable(*player.find("btn_wulin")); },
                       "the Wulin hall's button", kNet));
    ASSERT_TRUE(player.tap("btn_wulin"));
    ASSERT_TRUE(settleOn("WulinLayer"));
    const auto place = player.game().get<hubs::WulinManager>().getIndexById(kContestTab);
    ASSERT_TRUE(place);
    ASSERT_TRUE(tapHubTile(player, *place));
    ASSERT_TRUE(player.waitFor([&] { return player.find("panel_kaiqi") && player.find("panel_kaiqi")->isVisible(); },
                               "the reigning champions", kNet));
    const std::string champions = text("panel_kaiqi.txt_teamname");
    EXPECT_FALSE(champions.empty());

    ASSERT_TRUE(player.tap("btn_baoming"));
    ASSERT_TRUE(settleOn("KingWarMainLayer"));
    ASSERT_TRUE(player.waitFor([&] { return text("txt_teamname") == champions; }, "the champion's pane", kNet));
    ASSERT_TRUE(player.tap("btn_myTeam"));
    ASSERT_TRUE(settleOn("KingWarCreateTeamLayer"));
    ASSERT_TRUE(player.tap("btn_ok"));
    EXPECT_EQ(player.topName(), "KingWarCreateTeamLayer") << "an empty name is refused";
    EXPECT_TRUE(toastSays(player, data::text("KingWarCreatTeamInput")));
    ASSERT_TRUE(player.tap("playernameInput"));
    player.type("青锋剑阁");
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(settleOn("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(settleOn("KingWarMyTeamLayer"));
    EXPECT_TRUE(contest().checkIsInTeam());
    EXPECT_EQ(screensNamed("KingWarMainLayer"), 1) << "no second contest screen";
    EXPECT_EQ(screensNamed("KingWarMyTeamLayer"), 1);

    // Back on the pane, a later team record opens the own team no more.
    player.back();
    ASSERT_TRUE(settleOn("KingWarMainLayer"));
    contest().requestContestHistory();
    player.wait(2);
    EXPECT_EQ(screensNamed("KingWarMyTeamLayer"), 0);
}

TEST_F(KingWarJourney, ARedPacketOpensOverTheTownAndATapAfterItsOpeningClaimsIt) {
    ASSERT_TRUE(settleOn("MenuLayer"));
    const auto& cast = server::world::cast(player.server());
    ASSERT_FALSE(cast.teams().empty());
    ASSERT_TRUE(server::world::CastActs::run(player.server(), "contest.red_packet",
                                             {.cast = cast.teams().front().members[0], .target = account}));
    ASSERT_TRUE(settleOn("KingWarRedPackLayer"));
    auto* popup = dynamic_cast<tournaments::KingWarRedPackLayer*>(player.top());
    ASSERT_TRUE(popup);
    EXPECT_NE(text("txt_name").find(cast.player(cast.teams().front().members[0])->name), std::string::npos);
    ASSERT_TRUE(player.waitFor([&] { return popup->tapsEnabled(); }, "the packet's opening", kNet));
    const auto claimed = [&] {
        return player.server().db().scalar("SELECT claimed FROM contest_packets WHERE player = ?", {account});
    };
    player.tapAt({568, 320});  // anywhere on the packet
    ASSERT_TRUE(settleOn("RewardListMessage")) << "the packet's reward";
    ASSERT_TRUE(player.waitFor([&] { return claimed() == 1; }, "the claim", kNet));
    EXPECT_TRUE(contest().redPackets().empty());
}

TEST_F(KingWarJourney, InTheScoreStageATeamSignsUpAndItsMatchesOpenTheirDuelsAndAReplay) {
    ASSERT_TRUE(player.moveServerClockToWeekSecond(kScoreEvening));
    ASSERT_TRUE(openContest(KingOfWarManager::ActivityState_Score));
    ASSERT_TRUE(player.waitFor([&] { return contest().getScoreRankInfo().has_value(); }, "the ranking", kNet));
    player.settle();
    EXPECT_TRUE(player.find("panel_suiji")->isVisible()) << "no team: the ways to one";
    EXPECT_FALSE(player.find("teamInfoNode.btn_baoming")->isVisible());
    {
        auto* pane = dynamic_cast<tournaments::KingWarScoreFightLayer*>(
            dynamic_cast<tournaments::KingWarMainLayer*>(player.top())->currentPane());
        ASSERT_TRUE(pane);
        auto* leader = pane->rankList().itemAt(0);
        ASSERT_TRUE(leader);
        ASSERT_TRUE(player.tap(*kit::part(*leader, "bg")));
        ASSERT_TRUE(settleOn("KingWarOtherTeamLayer")) << "the first team's members";
        player.back();
        ASSERT_TRUE(settleOn("KingWarMainLayer"));
    }

    ASSERT_TRUE(player.tap("panel_suiji.btn_cj"));
    ASSERT_TRUE(settleOn("KingWarCreateTeamLayer"));
    ASSERT_TRUE(player.tap("playernameInput"));
    player.type("听风阁");
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(settleOn("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(settleOn("KingWarMyTeamLayer")) << "the team gained shows itself";
    player.back();
    ASSERT_TRUE(settleOn("KingWarMainLayer"));
    EXPECT_EQ(screensNamed("KingWarMyTeamLayer"), 0);
    ASSERT_TRUE(player.tap("teamInfoNode.btn_baoming"));
    ASSERT_TRUE(player.waitFor([&] { return contest().checkIsInRace(); }, "the sign-up", kNet));
    player.settle();
    EXPECT_FALSE(player.find("teamInfoNode.btn_baoming")->isVisible());
    EXPECT_TRUE(player.find("teamInfoNode.teamNode")->isVisible());

    // The next poll brings the team's fights of the day, its own first.
    auto* pane = dynamic_cast<tournaments::KingWarScoreFightLayer*>(
        dynamic_cast<tournaments::KingWarMainLayer*>(player.top())->currentPane());
    ASSERT_TRUE(pane);
    ASSERT_TRUE(
        player.waitFor([&] { return pane->matches().size() >= 3; }, "the team's score fights", kNet + 60 * kPoll));
    EXPECT_EQ(screensNamed("KingWarMyTeamLayer"), 0) << "the own team opened once only";
    const auto own = *contest().getMyTeamId();
    const auto& first = pane->matches().front();
    EXPECT_TRUE((first.atkTeam && first.atkTeam->id == own) || (first.defTeam && first.defTeam->id == own));
    player.settle();
    auto* cell = pane->matchList().itemAt(1);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(player.tap(*kit::part(*cell, "btn_luxiang")));
    ASSERT_TRUE(settleOn("KingWarFightDetailsLayer"));
    auto* details = dynamic_cast<tournaments::KingWarFightDetailsLayer*>(player.top());
    ASSERT_TRUE(details);
    EXPECT_EQ(details->cellCount(), 3);
    EXPECT_FALSE(player.find("img_diyi")->isVisible()) << "a score match has no title";
    EXPECT_FALSE(player.find("btn_left")->isVisible());
    EXPECT_FALSE(player.find("btn_right")->isVisible());
    // Duel 1 is the player's own, fought against a cast member: a battle kept for its replay.
    auto* duel = details->duelList().itemAt(0);
    ASSERT_TRUE(duel);
    EXPECT_FALSE(kit::part(*duel, "btn_guanzhan")->isVisible());
    ASSERT_TRUE(player.tap(*kit::part(*duel, "btn_huifang")));
    ASSERT_TRUE(player.waitFor("BattleUiLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("breakBtn")) << "a replay of a decided duel may be cut short";
    ASSERT_TRUE(player.waitFor("BattleResultLayer", kNet));
    ASSERT_TRUE(player.tap("btn_jixu"));
    ASSERT_TRUE(
        player.waitFor([&] { return player.topName() == "KingWarFightDetailsLayer"; }, "back on the duels", kNet));
    ASSERT_TRUE(player.tap("btn_return"));
    ASSERT_TRUE(settleOn("KingWarMainLayer"));
}

TEST_F(KingWarJourney, TheFinalTakesOneBetAndItsDuelsShowByTheClockOrOnceWatched) {
    player.server().db().exec("UPDATE resources SET amount = 5000000 WHERE account = ? AND kind = 3", {account});
    ASSERT_TRUE(player.moveServerClockToWeekSecond(kBetting));
    openFinal(KingOfWarManager::ActivityState_Betting);
    EXPECT_FALSE(text("panel_1.role1_bg.txt_name").empty());
    EXPECT_TRUE(shownOnTop(player, "panel_1.role1_bg.btn_yazhu"));
    EXPECT_TRUE(shownOnTop(player, "panel_1.role2_bg.btn_yazhu"));
    EXPECT_FALSE(shownOnTop(player, "btn_xiang")) << "no duels while bets are taken";
    EXPECT_FALSE(shownOnTop(player, "panel_1.role1_bg.panel_gw")) << "a spectator inspires nobody";
    EXPECT_TRUE(shownOnTop(player, "bg_yazhushijian"));
    ASSERT_TRUE(player.tap("panel_1.role1_bg.btn_yazhu"));
    ASSERT_TRUE(settleOn("KingWarBetsLayer"));
    ASSERT_TRUE(player.tap("img_kuang1.Btn_buy"));
    ASSERT_TRUE(player.waitFor([&] { return contest().getTeamInfo() && contest().getTeamInfo()->bet == 0; },
                               "the bet on the attacking team", kNet));
    ASSERT_TRUE(settleOn("KingWarMainLayer"));
    EXPECT_TRUE(toastSays(player, data::text("KingWarBetsSuccess")));
    EXPECT_TRUE(shownOnTop(player, "panel_1.role1_bg.icon_yiya"));
    EXPECT_FALSE(shownOnTop(player, "panel_1.role1_bg.btn_yazhu"));
    EXPECT_FALSE(shownOnTop(player, "panel_1.role2_bg.btn_yazhu"));

    // The first fight's second duel: the first shows its result, the second counts down and may be watched.
    ASSERT_TRUE(player.moveServerClockToWeekSecond(kFinalDuel2));
    openFinal(KingOfWarManager::ActivityState_Final);
    EXPECT_TRUE(shownOnTop(player, "panel_1.role1_bg.icon_yiya")) << "the bet is kept";
    EXPECT_FALSE(shownOnTop(player, "img_paiming")) << "no countdown while a fight is on";
    ASSERT_TRUE(player.tap("btn_xiang"));
    ASSERT_TRUE(settleOn("KingWarFightDetailsLayer"));
    auto* details = dynamic_cast<tournaments::KingWarFightDetailsLayer*>(player.top());
    ASSERT_TRUE(details);
    EXPECT_EQ(details->selectTeamIndex(), 1);
    EXPECT_EQ(details->currFightIndex(), 2);
    EXPECT_EQ(details->cellCount(), 2);
    EXPECT_TRUE(shownOnTop(player, "img_diyi"));
    EXPECT_FALSE(shownOnTop(player, "btn_left"));
    EXPECT_FALSE(shownOnTop(player, "btn_right"));
    EXPECT_TRUE(details->revealed(1));
    EXPECT_FALSE(details->revealed(2));
    auto* duel = details->duelList().itemAt(1);
    ASSERT_TRUE(duel);
    EXPECT_TRUE(kit::part(*duel, "btn_guanzhan")->isVisible());
    EXPECT_TRUE(kit::part(*duel, "txt_time")->isVisible());
    ASSERT_TRUE(player.tap(*kit::part(*duel, "btn_guanzhan")));
    ASSERT_TRUE(player.waitFor("BattleUiLayer", kNet));
    player.settle();
    EXPECT_FALSE(player.find("breakBtn")->isVisible()) << "a duel watched live cannot be skipped";
    ASSERT_TRUE(player.waitFor("BattleResultLayer", 60 * kNet));
    ASSERT_TRUE(player.tap("btn_jixu"));
    ASSERT_TRUE(
        player.waitFor([&] { return player.topName() == "KingWarFightDetailsLayer"; }, "back on the duels", kNet));
    EXPECT_TRUE(details->revealed(2)) << "a watched duel shows its result at once";
    EXPECT_FALSE(contest().checkNeedShowSkip()) << "the flag ends with the fight";
    ASSERT_TRUE(player.tap("btn_return"));

    // After the fight, the pause: its dot on the board and the count to the second fight.
    ASSERT_TRUE(player.moveServerClockToWeekSecond(kFinalPause));
    openFinal(KingOfWarManager::ActivityState_Final);
    auto* pane = dynamic_cast<tournaments::KingWarFinalFightLayer*>(
        dynamic_cast<tournaments::KingWarMainLayer*>(player.top())->currentPane());
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->currRound(), 1);
    EXPECT_TRUE(shownOnTop(player, "panel_1.role1_bg.panel_dian1.img_sheng") ||
                shownOnTop(player, "panel_1.role1_bg.panel_dian1.img_fu"));
    EXPECT_TRUE(shownOnTop(player, "img_paiming"));
    EXPECT_EQ(text("img_paiming.txt_time1"), data::textListAt("multiFight_CutDownTime32", 2));
}

TEST_F(KingWarJourney, ATeamThatWonItsScoreFightsLeadsTheFinalAndItsOwnButtonsInspireAndOpenItsLineUp) {
    player.server().db().exec("UPDATE resources SET amount = 5000000 WHERE account = ? AND kind = 3", {account});
    // A matched team signs up on Saturday evening; the stand-in holds its three score fights of the week as won.
    ASSERT_TRUE(player.moveServerClockToWeekSecond(kScoreEvening));
    ASSERT_TRUE(player.waitFor([&] { return contest().getActivityState() == KingOfWarManager::ActivityState_Score; },
                               "the score stage", kNet));
    contest().requestJoinTeam(0);
    ASSERT_TRUE(player.waitFor([&] { return contest().getMyTeamId().has_value(); }, "the matched team", kNet));
    const std::int64_t team = *contest().getMyTeamId();
    const auto rival = server::contest::championTeam(player.server());
    ASSERT_TRUE(rival);
    const std::int64_t week = server::contest::weekOf(player.server());
    EXPECT_TRUE(server::contest::finalists(player.server()).empty()) << "no final before the bets";  // its tables made
    for (int n = 1; n <= 3; ++n) {
        const bool attack = n % 2 == 1;  // a duel's result 0 is the attacker's
        player.server().db().exec(
            "INSERT INTO contest_fights (week, team, n, opponent, attack, results, replays, time) VALUES (?, ?, ?, ?, "
            "?, ?, '0,0,0', ?)",
            {week, team, std::int64_t(n), *rival, std::int64_t(attack), std::string(attack ? "0,0,0" : "1,1,1"),
             (week + n * 3600) * 1000});
    }
    contest().requestSignUp();
    ASSERT_TRUE(player.waitFor([&] { return contest().checkIsInRace(); }, "the sign-up", kNet));

    // Sunday's betting: the team leads the ranking and attacks in the final.
    ASSERT_TRUE(player.moveServerClockToWeekSecond(kBetting));
    openFinal(KingOfWarManager::ActivityState_Betting);
    const auto finalists = server::contest::finalists(player.server());
    ASSERT_EQ(finalists.size(), 2u);
    EXPECT_EQ(finalists.front(), team) << "three wins beat every cast team's two at most";
    EXPECT_TRUE(contest().checkIsInFinalFight());
    EXPECT_EQ(text("panel_1.role1_bg.txt_name"), contest().getTeamInfo()->team->name);
    EXPECT_TRUE(shownOnTop(player, "panel_1.role1_bg.panel_gw")) << "the own side's inspiration";
    EXPECT_FALSE(shownOnTop(player, "panel_1.role2_bg.panel_gw"));
    EXPECT_TRUE(shownOnTop(player, "btn_buzhen")) << "a finalist's line-up";

    ASSERT_TRUE(player.tap("panel_1.role1_bg.panel_gw.btn_inspire2"));
    ASSERT_TRUE(settleOn("KingWarInspireLayer"));
    EXPECT_EQ(text("txt_cishu.txt_num"), "0/30");
    ASSERT_TRUE(player.tap("panel_role1.btn_inspire2"));
    ASSERT_TRUE(player.waitFor([&] { return text("txt_cishu.txt_num") == "1/30"; }, "the inspiration", kNet));
    player.back();
    ASSERT_TRUE(settleOn("KingWarMainLayer"));

    ASSERT_TRUE(player.tap("btn_buzhen"));
    ASSERT_TRUE(settleOn("ArmyLayer"));
    player.back();
    ASSERT_TRUE(settleOn("KingWarMainLayer"));

    // In the final the team's own members fight its duels.
    ASSERT_TRUE(player.moveServerClockToWeekSecond(kFinalPause));
    openFinal(KingOfWarManager::ActivityState_Final);
    EXPECT_FALSE(shownOnTop(player, "panel_1.role1_bg.panel_gw")) << "inspiration ends with the bets";
    ASSERT_TRUE(player.tap("btn_xiang"));
    ASSERT_TRUE(settleOn("KingWarFightDetailsLayer"));
    auto* details = dynamic_cast<tournaments::KingWarFightDetailsLayer*>(player.top());
    ASSERT_TRUE(details);
    EXPECT_EQ(details->cellCount(), 3);
    EXPECT_TRUE(details->revealed(3)) << "the first fight is over";
    EXPECT_EQ(text("panel_team1.txt_name"), contest().getTeamInfo()->team->name);
    const auto& members = contest().getTeamInfo()->team->member;
    const auto first = std::ranges::find_if(members, [](const auto& m) { return m.position == 1; });
    ASSERT_NE(first, members.end());
    auto* duel = details->duelList().itemAt(0);
    ASSERT_TRUE(duel);
    auto* name = dynamic_cast<QKLabel*>(kit::part(*kit::part(*duel, "img_hongdi1"), "txt_name"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->getText(), first->name) << "the first slot's member";
}

}  // namespace
}  // namespace nf::test
