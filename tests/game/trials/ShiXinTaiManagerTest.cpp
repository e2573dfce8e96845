// The revenge dungeon's model on a blank scene, the server's messages handed straight to their handlers: the team
// slot's two shapes, invitations and their history, the chapter status kept for one chapter, the daily box by the
// UTC+8 day, who may join a team, the map, the same-server test, the red point, the server switch, a team request
// without a leader, the chapter box shown once and the first-call flag.
#include <gtest/gtest.h>

#include <vector>

#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/features/trials/ShiXinTaiManager.h"
#include "game/model/MainPlayer.h"
#include "messages/login.h"
#include "messages/trials.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKImage.h"

namespace nf::test {
namespace {

using trials::ShiXinTaiManager;
// The id of the tests' own player. A team led by 7 is the player's own, and a member 7 is the
// player himself.
constexpr std::int64_t kMe = 7;

struct ShiXinTaiManagerTest : ::testing::Test {
    ShiXinTaiManagerTest() : player({.start = JourneyOptions::Start::Blank}) { tourPlayer(kMe, 35); }
    // Expectations follow a dispatch with no frames run between them, so the tests rely on the
    // handler having finished when this returns.
    template <class T>
    void dispatch(const T& message) {
        player.game().get<net::Protocol>().dispatch(message);
    }
    ShiXinTaiManager& revenge() { return player.game().get<ShiXinTaiManager>(); }
    // The server id matters only to the same-server test. A member counts as an assistant only
    // where a test passes 1.
    static s2c::RevengeMember member(std::int64_t id, int server, int assist = 0) {
        s2c::RevengeMember m;
        m.playerId = id;
        m.serverId = server;
        m.isAssist = assist;
        return m;
    }
    // The chapter is fixed at 1; a test that needs another changes the returned record before it
    // sends it.
    static s2c::RevengeTeam team(std::int64_t leader, std::vector<s2c::RevengeMember> members) {
        s2c::RevengeTeam t;
        t.teamId = 100;
        t.chapterId = 1;
        t.leader = leader;
        t.member = std::move(members);
        return t;
    }
    // Only the leader varies, so two invitations of one leader carry equal fields and can be told
    // apart only as objects.
    void invitation(std::int64_t leader) {
        s2c::RevengeInvitation i;
        i.icon = 1001;
        i.vip = 3;
        i.name = "leader";
        i.type = 1;
        i.leader = leader;
        dispatch(s2c::TEAM_INVITATION{i});
    }

    JourneyPlayer player;
};

// Each message replaces what the slot held, so the steps build on one another. A list that names
// the player as a leader still gives no membership, and an answer without a team leaves a record
// that exists but is empty. A non-null myTeam() is therefore no proof of being in a team;
// checkIsInTeam() is.
TEST_F(ShiXinTaiManagerTest, TheTeamSlotIsAListOrTheOwnRecordAndOnlyTheRecordMakesAMember) {
    EXPECT_FALSE(revenge().checkIsInTeam()) << "after restart";
    dispatch(s2c::TEAM_REVENGE_DATA{std::vector<s2c::RevengeTeam>{team(kMe, {member(kMe, 1)})}});
    EXPECT_FALSE(revenge().checkIsInTeam()) << "the team list";
    EXPECT_EQ(revenge().teamList().size(), 1u);
    EXPECT_FALSE(revenge().getMyTeamId()) << "read as a record, the list has no fields";
    dispatch(s2c::MY_TEAM_REPONSE{0, std::nullopt});
    EXPECT_FALSE(revenge().checkIsInTeam()) << "no team record";
    EXPECT_TRUE(revenge().myTeam()) << "an empty record";
    EXPECT_TRUE(revenge().teamList().empty());
    // The message's first field becomes the team status, here 1. Member 9 carries the assist mark
    // and the player does not.
    dispatch(s2c::MY_TEAM_REPONSE{1, team(kMe, {member(kMe, 1), member(9, 1, 1)})});
    EXPECT_TRUE(revenge().checkIsInTeam());
    EXPECT_EQ(revenge().getTeamStatus(), 1);
    EXPECT_TRUE(revenge().isLeader());
    EXPECT_TRUE(revenge().isTeamLegal());
    EXPECT_TRUE(revenge().isAssistPlayer(9));
    EXPECT_FALSE(revenge().isAssistPlayer(kMe));
    revenge().restart();
    EXPECT_FALSE(revenge().checkIsInTeam());
    EXPECT_EQ(revenge().getTeamStatus(), ShiXinTaiManager::NONE);
}

TEST_F(ShiXinTaiManagerTest, AnInvitationIsHeldAppendedAsATeamLineAndHidesOneStepOfTheVeil) {
    auto& loading = player.game().get<LoadingService>();
    const int before = loading.loadingCount();
    // Two steps go up so that one is left to see: the count rises by 2 and the invitation takes 1
    // back.
    loading.showLoading();
    loading.showLoading();
    invitation(50);
    EXPECT_EQ(loading.loadingCount(), before + 1) << "one step hidden while another request waits";
    invitation(50);
    invitation(60);
    ASSERT_EQ(revenge().getRefuseSuccessMsg().size(), 3u);
    // The held invitation and the last line of the history are shared, so a change made through
    // one is seen through the other.
    EXPECT_EQ(revenge().onGetInviteMsg(), revenge().getRefuseSuccessMsg().back()) << "one object";
    const auto& first = *revenge().getRefuseSuccessMsg().front();
    EXPECT_EQ(first.chatType, int(data::EnumChatType::Team));
    EXPECT_EQ(first.content, "");
    EXPECT_EQ(first.roleId, 1001);
    EXPECT_EQ(first.vipLevel, 3);
    EXPECT_EQ(first.showType, 1);
    EXPECT_TRUE(revenge().getTeamChatRedState());
    EXPECT_TRUE(revenge().checkNeedViewTeamBtn());
    // Two of leader 50: only the older goes.
    const auto younger = revenge().getRefuseSuccessMsg()[1];
    // The history goes from 50, 50, 60 to 50, 60. Equal fields could not show which of the two
    // went, so the object kept from index 1 is compared with the new front.
    revenge().deleteInvitationMsg(50);
    ASSERT_EQ(revenge().getRefuseSuccessMsg().size(), 2u);
    EXPECT_EQ(revenge().getRefuseSuccessMsg().front(), younger);
    // Emptying the history takes the team button's reason away, but the invitation held apart from
    // it still counts as received.
    revenge().deleteInvitationMsg(50);
    revenge().deleteInvitationMsg(60);
    EXPECT_FALSE(revenge().checkNeedViewTeamBtn());
    EXPECT_TRUE(revenge().isInvited()) << "the held record stays";
}

TEST_F(ShiXinTaiManagerTest, ATeamRequestWithoutALeaderSendsNothingAndLiftsItsVeil) {
    // Without a leader nothing goes out and the veil is lifted again; with one the request waits under it.
    auto& loading = player.game().get<LoadingService>();
    const int before = loading.loadingCount();
    // No team is known yet and the call names no leader, so there is nobody to address. The count
    // must come back to where it was, or the screen would stay covered with no reply to uncover
    // it.
    revenge().requestOperateTeam(1);
    EXPECT_EQ(loading.loadingCount(), before);
    // The next request again names no leader; it can go out because this list has a team, led by
    // 40, with the player in it.
    dispatch(s2c::TEAM_REVENGE_DATA{std::vector<s2c::RevengeTeam>{team(40, {member(40, 1), member(kMe, 1)})}});
    // Read afresh, since handling the list may itself move the count.
    const int listed = loading.loadingCount();
    revenge().requestOperateTeam(1);
    EXPECT_EQ(loading.loadingCount(), listed + 1);
    // An invitation sent out shows no veil.
    revenge().requestOperateTeam(2, 99);
    // The one step above the base belongs to the request before, which nothing has answered.
    EXPECT_EQ(loading.loadingCount(), listed + 1);
}

TEST_F(ShiXinTaiManagerTest, TheChapterStatusHoldsOneChapterAndTheBoxFollowsTheServerDay) {
    // Chapter 2's status pushes chapter 1's out instead of joining it, and its absent copy list is
    // kept as an empty one, so readers need no null test.
    dispatch(s2c::CHAPTER_STATUS_DATA_RESPONSE{1, std::vector<s2c::RevengeCopy>{{101, 4}}, std::nullopt});
    dispatch(s2c::CHAPTER_STATUS_DATA_RESPONSE{2, std::nullopt, std::nullopt});
    ASSERT_EQ(revenge().enemyList.size(), 1u);
    EXPECT_TRUE(revenge().enemyList.count(2));
    EXPECT_TRUE(revenge().enemyList.at(2).copy.empty());
    // Midnight UTC+8 of today, by the server clock.
    const double now = player.game().get<model::MainPlayer>().getNowtime();
    // Adding 28800 s (8 hours) makes UTC+8 midnights fall on multiples of 86400. For now = 100000:
    // 128800 / 86400 floors to 1, and 86400 - 28800 = 57600, which is 16:00 UTC.
    const double midnight = std::floor((now + 28800) / 86400) * 86400 - 28800;
    // The message carries milliseconds while the clock counts seconds, hence the factor of 1000.
    dispatch(s2c::REWARD_BOX_REPONSE{std::int64_t((midnight - 60) * 1000)});
    EXPECT_TRUE(revenge().checkBaoXiangState()) << "taken at 23:59 yesterday";
    dispatch(s2c::REWARD_BOX_REPONSE{std::int64_t((midnight + 60) * 1000)});
    // However soon after midnight the test runs, a minute past it is today: the box is taken.
    EXPECT_FALSE(revenge().checkBaoXiangState()) << "taken at 00:01 today";
}

TEST_F(ShiXinTaiManagerTest, WhoMayJoinTheMapTheServerTestAndTheSwitch) {
    trials::RevengeTeam second;
    second.chapterId = 2;
    second.minLevel = 30;
    second.maxLevel = 40;
    struct Case {
        int level, passed;
        bool joins;
    };
    // Both level bounds are inclusive: 30 and 40 join, 41 does not. The last case is within the
    // levels but has passed no chapter, which keeps him out of chapter 2.
    for (const Case c : {Case{30, 1, true}, Case{40, 1, true}, Case{41, 1, false}, Case{35, 0, false}}) {
        player.game().get<model::MainPlayer>().setLevel(c.level, 0);
        dispatch(s2c::PASS_CHAPTER_RESPONSE{c.passed});
        revenge().passedChap = c.passed;
        EXPECT_EQ(revenge().canJoin(second), c.joins) << c.level << " " << c.passed;
    }
    EXPECT_EQ(revenge().getMapId(), 23) << "chapter 1's map without a team";
    // Chapter 3 gives the map without an entry, and the servers 1001, 1001 and 2003 serve the
    // checks below: 8 shares the player's server, 9 does not, and the player's own id gives false
    // although its server matches.
    dispatch(s2c::MY_TEAM_REPONSE{0, [] {
                                      auto t = team(kMe, {member(kMe, 1001), member(8, 1001), member(9, 2003)});
                                      t.chapterId = 3;
                                      return t;
                                  }()});
    EXPECT_EQ(revenge().getMapId(), 22) << "a chapter without a map";
    EXPECT_FALSE(revenge().checkIsInMyTeamByServerID(kMe));
    EXPECT_TRUE(revenge().checkIsInMyTeamByServerID(8));
    EXPECT_FALSE(revenge().checkIsInMyTeamByServerID(9));
    // The state stays at 1 from here on, so the two switch messages alone move the activity status
    // to 0 and back to 1.
    dispatch(s2c::REVENGE_STATE_REPONSE{1});
    s2c::SERVER_SWITCH_INFO_RESULT off;
    off.switchList = std::vector<s2c::SwitchRecord>{{63, false, 0, 0}};
    dispatch(off);
    EXPECT_EQ(revenge().getActivityStatus(), 0);
    s2c::SERVER_SWITCH_INFO_RESULT on;
    on.switchList = std::vector<s2c::SwitchRecord>{{63, true, 0, 0}};
    dispatch(on);
    EXPECT_EQ(revenge().getActivityStatus(), 1);
}

TEST_F(ShiXinTaiManagerTest, TheRedPointKeepsToTheKnightsTheBoxShowsOnceAndFirstIsAskedOnce) {
    auto widget = QKWidget::create();
    ShiXinTaiManager::setIslandRedPoint(widget.get(), true);
    auto* point = widget->getChildByName("IslandRedPoint");
    ASSERT_TRUE(point);
    auto knight = QKImage::create("ui_new/home/img_huangdian.png");
    knight->setName("KnightRedPoint");
    widget->addChild(knight);
    // Asked to hide, the point stays visible because the widget has a child named KnightRedPoint.
    ShiXinTaiManager::setIslandRedPoint(widget.get(), false);
    EXPECT_TRUE(point->isVisible());
    // A null widget has to be accepted; the step passes by returning.
    ShiXinTaiManager::setIslandRedPoint(nullptr, true);

    auto& alerts = player.game().get<AlertManager>();
    const auto prizes = [&] {
        int n = 0;
        for (auto* layer : alerts.openLayers()) n += layer->className() == "ShiXinTaiPrize";
        return n;
    };
    revenge().showBoxLayer(1);
    revenge().showBoxLayer(1);
    player.frames(2);
    EXPECT_EQ(prizes(), 1);
    // The first box is closed so that the count starts from 0 and the 1 below can only be the
    // layer opened without a chapter.
    alerts.closeAll();
    player.frames(2);
    revenge().restart();
    revenge().showBoxLayer(std::nullopt);
    player.frames(2);
    EXPECT_EQ(prizes(), 1);

    // Asking uses the flag up, so a caller who needs the answer twice must keep it.
    EXPECT_TRUE(revenge().isFirst());
    EXPECT_FALSE(revenge().isFirst());
}

}  // namespace
}  // namespace nf::test
