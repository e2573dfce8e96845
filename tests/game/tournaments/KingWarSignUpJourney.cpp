// The team contest's sign-up stage from the town by taps: the contest button opens the sign-up pane with its count
// to the score stage and the rewards; a team founded there (its name down the side, the captain's mark, the order
// button, two places to invite into), a cast friend invited who joins at once, leaving falls back to the forming
// panel, a refused sign-up keeps the pane as it was and the next one signs the team up once. A matched team's leader
// drags his first member onto the third place and the places follow the answer. A finalist inspires a member while
// bets are taken: the sycee goes, the count rises and the next price shows.
#include <gtest/gtest.h>

#include "ContestJourney.h"
#include "Database.h"
#include "Server.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/common/kit/PlaceRewards.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/features/tournaments/KingOfWarManager.h"
#include "game/features/tournaments/KingWarTeamScreens.h"
#include "messages/tournaments.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "tournaments/ContestTeams.h"
#include "widgets/QKButton.h"
#include "world/Cast.h"
#include "world/Timetable.h"

namespace nf::test::king_war_sign_up_journey {
namespace {

using tournaments::KingOfWarManager;

// The resource id under which sycee() looks up the account's balance.
constexpr int kSycee = 4;
// Added to a cast team's own id to get the id the contest lists it under: cast team 3 appears
// among the finalists as 1000003. The finalist test uses it to find its way back from a contest id
// to the cast team.
constexpr std::int64_t kCastTeamBase = 1000000;

// The helpers that drive the screens return bool and stop at the first step that fails, so a test
// wraps them in ASSERT_TRUE and does not go on from a half-opened screen.
struct KingWarSignUpJourney : ContestJourney {
    std::int64_t sycee() { return player.account("contestant")->resource(kSycee); }
    // Gives 0 both when no record has arrived and when the record has no team, so it can be polled
    // inside waitFor before the answer comes.
    std::size_t members() {
        const auto& record = contest().getTeamInfo();
        return record && record->team ? record->team->member.size() : 0;
    }
    /// The sign-up stage, entered from the town's contest button.
    bool openSignUp() {
        // The stage is forced on the server, while the screens follow the client's manager. The
        // wait below lets the new stage reach the client before the town's button is tapped.
        server::world::forceStage(player.server(), "king_war", KingOfWarManager::ActivityState_SignUp);
        if (!player.waitFor([&] { return contest().getActivityState() == KingOfWarManager::ActivityState_SignUp; },
                            "the sign-up stage", kNet))
            return false;
        // The button must be found before it is dereferenced, hence the order of the two
        // conditions. An empty answer from whyNotTappable means the tap would land.
        if (!player.waitFor(
                [&] { return player.find("kingWarBtn") && !player.whyNotTappable(*player.find("kingWarBtn")); },
                "the town's contest button", kNet))
            return false;
        return player.tap("kingWarBtn") && settleOn("KingWarMainLayer");
    }
    // Needs the contest's main screen on top with the forming panel showing, so a player who
    // already has a team must leave it first. On success the team is known to the client and its
    // panel is on show. The price is left for the caller to check.
    bool found(std::string_view name) {
        if (!player.waitFor(
                [&] {
                    // Looked up afresh at each poll, so no pointer is kept from one frame to the
                    // next while the panel is still appearing.
                    auto* create = player.find("panel_suiji.btn_cj");
                    return create && !player.whyNotTappable(*create);
                },
                "the forming panel's button", kNet) ||
            !player.tap("panel_suiji.btn_cj") || !settleOn("KingWarCreateTeamLayer"))
            return false;
        // The tap gives the name field the focus; the typed text goes to whichever field holds it.
        if (!player.tap("playernameInput")) return false;
        player.type(name);
        // Two different buttons share the name btn_ok: the first belongs to the creation popup,
        // the second to the confirmation. Settling on OperateSure between them keeps the second
        // tap from hitting the first popup again.
        if (!player.tap("btn_ok") || !settleOn("OperateSure") || !player.tap("btn_ok")) return false;
        // Waits for the manager's state and the panel together, since the state alone could be
        // true a moment before the pane is redrawn.
        return player.waitFor([&] { return contest().checkIsInTeam() && shownOnTop(player, "panel_myteam"); },
                              "the team", kNet) &&
               settleOn("KingWarMainLayer");
    }
    bool confirm() { return settleOn("OperateSure") && player.tap("btn_ok"); }
};

TEST_F(KingWarSignUpJourney, ATeamFoundedOnTheSignUpPaneInvitesAFriendAndSignsUpOnce) {
    ASSERT_TRUE(openSignUp());
    EXPECT_TRUE(shownOnTop(player, "panel_suiji"));
    EXPECT_FALSE(shownOnTop(player, "panel_myteam"));
    const std::string count = text("img_paiming.txt_num1");
    // Must stop the test here: the sizes are unsigned, so on a shorter text the subtractions below
    // would wrap round and substr would throw.
    ASSERT_GE(count.size(), 8u) << count;
    // Reads the two separators counted from the end, so a label in front of the time does no harm.
    // In "12:34:56" the size is 8 and the characters at 2 and 5 are both colons.
    EXPECT_EQ(count.substr(count.size() - 6, 1) + count.substr(count.size() - 3, 1), "::") << "hours, minutes, seconds";
    EXPECT_EQ(text("panel_suiji.txt_num"), "400");

    ASSERT_TRUE(player.tap("btn_jiangli"));
    ASSERT_TRUE(settleOn("KingWarRewardLayer"));
    auto* rewards = dynamic_cast<kit::PlaceRewardsLayer*>(player.top());
    ASSERT_TRUE(rewards);
    EXPECT_EQ(rewards->cellCount(), 7) << "the contest's seven bands";
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(settleOn("KingWarMainLayer"));

    // Read before the team is founded, so the check after it measures that one payment.
    const auto before = sycee();
    ASSERT_TRUE(found("青锋剑阁"));
    EXPECT_EQ(sycee(), before - 400);
    EXPECT_EQ(text("panel_myteam.txt_teamname"), data::toVerticalString("青锋剑阁"));
    EXPECT_TRUE(shownOnTop(player, "panel_myteam.panel_role1.img_dz")) << "the captain";
    EXPECT_TRUE(shownOnTop(player, "panel_myteam.btn_bianji"));
    EXPECT_TRUE(shownOnTop(player, "panel_myteam.btn_tuichu"));
    // The founder fills the first place, which leaves the second and third open with their invite
    // buttons.
    for (const char* place : {"panel_myteam.panel_role2", "panel_myteam.panel_role3"})
        EXPECT_TRUE(shownOnTop(player, std::string(place) + ".bg_empty.btn_jiahao")) << place;

    // A friend invited joins at once, into the first open place.
    ASSERT_TRUE(player.tap("panel_myteam.panel_role2.bg_empty.btn_jiahao"));
    ASSERT_TRUE(settleOn("FriendTeam"));
    ASSERT_TRUE(player.waitFor([&] { return shownOnTop(player, "Btn_yq"); }, "the friends", kNet));
    ASSERT_TRUE(player.tap("Btn_yq"));
    // The tap merely sends the invitation; the count goes from 1 to 2 when the server's answer has
    // updated the team record.
    ASSERT_TRUE(player.waitFor([&] { return members() == 2; }, "the friend's arrival", kNet));
    player.back();
    ASSERT_TRUE(settleOn("KingWarMainLayer"));
    EXPECT_TRUE(shownOnTop(player, "panel_myteam.panel_role2.bg_1"));
    EXPECT_TRUE(shownOnTop(player, "panel_myteam.panel_role2.btn_tichu")) << "the leader may remove him";

    // Leaving the team brings the forming panel back.
    ASSERT_TRUE(player.tap("panel_myteam.btn_tuichu"));
    ASSERT_TRUE(confirm());
    ASSERT_TRUE(player.waitFor([&] { return !contest().checkIsInTeam() && shownOnTop(player, "panel_suiji"); },
                               "the forming panel", kNet));
    EXPECT_FALSE(shownOnTop(player, "panel_myteam"));

    ASSERT_TRUE(found("听雪楼"));
    // Has to be armed before the tap. It covers one sign-up request, answered with code 3949,
    // whose text is the toast expected below; the second tap then goes through to the server.
    player.refuseNext(c2s::CONTEST_TEAM_SIGN_UP_REQUEST::code, 3949);
    ASSERT_TRUE(player.tap("panel_myteam.btn_baoming"));
    ASSERT_TRUE(player.waitFor([&] { return toastSays(player, "现在不是报名时间"); }, "the refusal", kNet));
    // Lets the screen come to rest before the veil count and the buttons are read.
    player.settle();
    EXPECT_EQ(player.game().get<LoadingService>().loadingCount(), 0) << "the refusal lifts the veil";
    EXPECT_FALSE(contest().checkIsInRace());
    EXPECT_TRUE(shownOnTop(player, "panel_myteam.btn_tuichu")) << "the pane as it was";
    ASSERT_TRUE(player.tap("panel_myteam.btn_baoming"));
    ASSERT_TRUE(player.waitFor([&] { return contest().checkIsInRace(); }, "the sign-up", kNet));
    ASSERT_TRUE(
        player.waitFor([&] { return toastSays(player, data::text("KingWarSignUpSuccess")); }, "the toast", kNet));
    // The wait above is satisfied by one toast or several, so the exact count is checked
    // separately to catch a doubled message.
    EXPECT_EQ(toastsSaying(player, data::text("KingWarSignUpSuccess")), 1);
    auto* signUp = dynamic_cast<QKButton*>(player.find("panel_myteam.btn_baoming"));
    ASSERT_TRUE(signUp);
    EXPECT_TRUE(signUp->isVisible());
    // The button stays visible but takes no touch, so a signed-up team cannot send a second
    // request from it.
    EXPECT_FALSE(signUp->isTouchEnabled()) << "the signed image";
    EXPECT_FALSE(shownOnTop(player, "panel_myteam.btn_tuichu"));
}

TEST_F(KingWarSignUpJourney, AMatchedTeamsLeaderDragsHisFirstMemberOntoTheThirdPlace) {
    ASSERT_TRUE(openSignUp());
    ASSERT_TRUE(player.tap("panel_suiji.btn_sjpp"));
    ASSERT_TRUE(confirm());
    ASSERT_TRUE(
        player.waitFor([&] { return members() == 3 && shownOnTop(player, "panel_myteam"); }, "the matched team", kNet));
    EXPECT_EQ(contest().getTeamInfo()->team->type, 0);
    EXPECT_FALSE(shownOnTop(player, "panel_myteam.btn_tuichu")) << "a matched team has no leave";
    EXPECT_TRUE(contest().checkIsInRace()) << "it enters the contest as it is matched";
    auto* signUp = dynamic_cast<QKButton*>(player.find("panel_myteam.btn_baoming"));
    ASSERT_TRUE(signUp);
    EXPECT_TRUE(signUp->isVisible() && !signUp->isTouchEnabled()) << "shown as done, nothing to ask";
    ASSERT_TRUE(shownOnTop(player, "panel_myteam.btn_bianji"));

    ASSERT_TRUE(player.tap("panel_myteam.btn_bianji"));
    ASSERT_TRUE(settleOn("KingWarTeamEditLayer"));
    auto* editor = dynamic_cast<tournaments::KingWarTeamEditLayer*>(player.top());
    ASSERT_TRUE(editor);
    // A copy of the order before the drag. Places are numbered from 1 on screen and from 0 in this
    // array, so before[0] is the player on panel_zhenlie1.
    const auto before = editor->places();
    ASSERT_EQ(before[0], account);
    // The middle of a place's picture in world coordinates, the space in which both placeAt and
    // the drag take their points.
    const auto centre = [&](int place) {
        auto* role = player.find("panel_zhenlie" + std::to_string(place) + ".bg_role");
        const auto size = role->getSize();
        return role->convertToWorldSpace({size.width / 2, size.height / 2});
    };
    // A drop goes to the nearest centre, within one width and one height of it.
    const auto size = player.find("panel_zhenlie3.bg_role")->getSize();
    // The midpoint is equally far from places 1 and 2, so one unit to either side is enough to
    // decide which is nearest.
    const auto between = (centre(1) + centre(2)) * 0.5f;
    EXPECT_EQ(editor->placeAt(between + engine::Vec2{1, 0}), 2);
    EXPECT_EQ(editor->placeAt(between - engine::Vec2{1, 0}), 1);
    // With a picture 100 wide, a drop 99 to the right of the third centre still counts as place 3,
    // and one 101 away gives no place.
    EXPECT_EQ(editor->placeAt(centre(3) + engine::Vec2{size.width - 1, 0}), 3);
    EXPECT_FALSE(editor->placeAt(centre(3) + engine::Vec2{size.width + 1, 0}));
    EXPECT_FALSE(editor->placeAt(centre(2) + engine::Vec2{0, size.height + 1}));
    // Requests are compared with this count, so the tap must leave it unchanged and the drag must
    // raise it by exactly one.
    const int sent = sentCount(player, "CHANGE_CONTEST_TEAM_POSITION_REQUEST");
    ASSERT_TRUE(player.tap("panel_zhenlie2.bg_role"));
    player.frames(3);
    EXPECT_EQ(sentCount(player, "CHANGE_CONTEST_TEAM_POSITION_REQUEST"), sent) << "a tap sends nothing";

    player.drag(centre(1), centre(3));
    ASSERT_TRUE(player.waitFor([&] { return editor->places()[2] == account; }, "the new order", kNet));
    // The two ends trade places and the middle stays: from A, B, C the drag of A onto the third
    // place gives C, B, A. Moving the others up instead would have given B, C, A.
    EXPECT_EQ(editor->places(), (std::array<std::int64_t, 3>{before[2], before[1], account}));
    EXPECT_EQ(sentCount(player, "CHANGE_CONTEST_TEAM_POSITION_REQUEST"), sent + 1);
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(settleOn("KingWarMainLayer"));
    EXPECT_TRUE(shownOnTop(player, "panel_myteam.panel_role3.img_dz")) << "the captain now fights third";

    // The own team's popup leads to the same editor.
    contest().openMyTeamLayer();
    ASSERT_TRUE(settleOn("KingWarMyTeamLayer"));
    EXPECT_TRUE(shownOnTop(player, "panel_myteam.panel_role3.img_dz"));
    ASSERT_TRUE(player.tap("panel_myteam.btn_bianji"));
    ASSERT_TRUE(settleOn("KingWarTeamEditLayer"));
}

TEST_F(KingWarSignUpJourney, AFinalistInspiresAMemberAtTheTeamsNextPrice) {
    server::world::forceStage(player.server(), "king_war", KingOfWarManager::ActivityState_Betting);
    const auto finalists = server::contest::finalists(player.server());
    ASSERT_EQ(finalists.size(), 2u);
    const auto& teams = server::world::cast(player.server()).teams();
    // Maps the second finalist's contest id back to a cast team; a finalist that is not a cast
    // team would end at teams.end() and stop the test.
    const auto finalist =
        std::ranges::find_if(teams, [&](const auto& t) { return kCastTeamBase + t.id == finalists[1]; });
    ASSERT_NE(finalist, teams.end());
    // The invitation takes the team's index in the cast list, not its id, hence the iterator
    // difference. The returned id is the one used to join and the one the client later reports as
    // its team.
    const auto id = server::contest::inviteFromCast(player.server(), account, std::size_t(finalist - teams.begin()));
    // The join answers an invitation, so it has to have reached the client first.
    ASSERT_TRUE(player.waitFor([&] { return !contest().getRefuseSuccessMsg().empty(); }, "the invitation", kNet));
    contest().requestJoinTeamByInvitation(id, 0);
    ASSERT_TRUE(player.waitFor([&] { return contest().getMyTeamId() == id; }, "the finalist team", kNet));
    player.settle();

    tournaments::KingWarInspireLayer::open();
    ASSERT_TRUE(settleOn("KingWarInspireLayer"));
    EXPECT_EQ(text("txt_cishu.txt_num"), "0/30");
    EXPECT_EQ(text("panel_role1.txt_num2"), "10");
    EXPECT_EQ(text("panel_role1.txt_effect2"), "0%") << "no inspiration yet";
    const auto before = sycee();
    ASSERT_TRUE(player.tap("panel_role1.btn_inspire2"));
    ASSERT_TRUE(player.waitFor([&] { return text("txt_cishu.txt_num") == "1/30"; }, "the inspiration", kNet));
    EXPECT_EQ(sycee(), before - 10);
    // The price depends on how many inspirations the team has had: 10 for the first, 20 for the
    // next.
    EXPECT_EQ(text("panel_role1.txt_num2"), "20") << "the team's second costs row 2";
    EXPECT_EQ(text("panel_role1.txt_effect2"), "2%") << "an inspired member's step";
    // The effect belongs to the member inspired, so the second member stays at 0% although the
    // team's count has risen.
    EXPECT_EQ(text("panel_role2.txt_effect2"), "0%");
    EXPECT_NE(text("panel_role1.txt_sx").find("2"), std::string::npos) << "the first row's bonus";
    // The effect hangs under the pressed button as a named child, so looking for it beneath each
    // member's button shows which of them played it.
    EXPECT_TRUE(player.find("panel_role1.btn_inspire2.equipment_refining")) << "the burst on the button pressed";
    EXPECT_FALSE(player.find("panel_role2.btn_inspire2.equipment_refining"));
}

}  // namespace
}  // namespace nf::test::king_war_sign_up_journey
