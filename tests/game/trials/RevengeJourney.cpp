// The team revenge dungeon as a player meets it, against the stand-in: with switch 63 on, the hub's 识心台 page leads
// to the main screen, where a team is created for chapter 1 and the player stands in it as its leader; a cast
// leader's invitation lights the town's chat button and is answered in the chat's team channel; the day's box, taken,
// is offered again after midnight UTC+8; a started team's leader fights a target picked on the fight screen.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Server.h"
#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/common/RedPoint.h"
#include "game/data/RoleTable.h"
#include "game/features/chat/PublicMessageCell.h"
#include "game/features/hubs/HubLayer.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/trials/ShiXinTaiManager.h"
#include "game/fight/FightManager.h"
#include "messages/trials.h"
#include "support/ChatSteps.h"
#include "support/HubSteps.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/OtherPlayer.h"
#include "trials/Revenge.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::test::revenge_journey {
namespace {

using trials::ShiXinTaiManager;

constexpr int kRevengeRow = 11;

void prepare(server::Server& server) {
    for (const char* account : {"revenge", "mate"}) {
        addAdvancedCharacter(server, account);
        server.db().exec("UPDATE players SET level = 70 WHERE account = ?", {accountOf(server, account)});
    }
}

class RevengeJourney : public ::testing::Test {
protected:
    RevengeJourney() : player{{.start = JourneyOptions::Start::Game, .prepare = prepare}} {}
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "revenge")); }
    ShiXinTaiManager& revenge() { return player.game().get<ShiXinTaiManager>(); }
    bool veilDown() {
        const auto& loading = player.game().get<LoadingService>();
        return player.waitFor([&] { return loading.loadingCount() == 0 && !loading.loading(); }, "the veil down", kNet);
    }
    /// From the hub to the dungeon's main screen, its replies in.
    bool openDungeon() {
        if (!openActivityEntry(player, kRevengeRow) || !player.tap("btn_go") ||
            !player.waitFor("ShiXinTaiMain", kNet) || !veilDown())
            return false;
        player.settle();
        return true;
    }
    /// From the main screen to a team of the chapter it offers, led by the player, its screen open.
    bool createTeam() {
        if (!player.tap("btn_create") || !player.waitFor("ShiXinTaiCreateTeam")) return false;
        player.settle();
        return player.tap("btn_create") && player.waitFor("ShiXinTaiTeam", kNet) && veilDown();
    }
    /// From the hub to a team of chapter 1 the player leads, its screen open.
    bool makeTeam() { return openDungeon() && createTeam(); }
    JourneyPlayer player;
};

TEST_F(RevengeJourney, TheHubLeadsToTheDungeonWhereATeamIsMadeAnInvitationLightsTheChatAndTheBoxComesBackDaily) {
    ASSERT_EQ(revenge().getActivityStatus(), 1);
    ASSERT_TRUE(openDungeon());

    // The day's box, taken: not offered again today.
    ASSERT_TRUE(revenge().checkBaoXiangState());
    ASSERT_TRUE(player.tap("btn_box"));
    ASSERT_TRUE(veilDown());
    EXPECT_FALSE(revenge().checkBaoXiangState());
    const int claims = sentCount(player, "BUY_REMANENT_REWARD");
    ASSERT_TRUE(player.tap("btn_box"));
    EXPECT_EQ(sentCount(player, "BUY_REMANENT_REWARD"), claims) << "a taken box sends nothing";

    // A team of chapter 1.
    ASSERT_TRUE(createTeam());
    EXPECT_TRUE(revenge().checkIsInTeam());
    EXPECT_TRUE(revenge().isLeader());
    EXPECT_EQ(revenge().getChallengingChapId(), 1);
    // The leader's row has his head and the power of his line-up, as the cast's members have theirs.
    ASSERT_TRUE(revenge().myTeam() && revenge().myTeam()->member.size() == 1u);
    const auto& me = revenge().myTeam()->member.front();
    EXPECT_GT(me.power, 0);
    EXPECT_NE(data::RoleData().objectByID(me.icon), nullptr) << "a head: " << me.icon;
    player.settle();
    ASSERT_TRUE(player.tap("btn_close"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_myteam"));
    ASSERT_TRUE(player.waitFor("ShiXinTaiTeam"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_close"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_fight"));
    ASSERT_TRUE(player.waitFor("ShiXinTaiFightMain"));
    ASSERT_TRUE(veilDown());
    EXPECT_TRUE(revenge().getqiangduoData());
    ASSERT_TRUE(player.tap("btn_close"));
    player.settle();

    // A cast leader's invitation, back in the town.
    player.back();
    player.settle();
    player.back();
    ASSERT_TRUE(player.waitFor("MenuLayer", kNet));
    player.settle();
    server::trials::pushRevengeInvitation(player.server(), accountOf(player.server(), "revenge"), 1);
    ASSERT_TRUE(player.waitFor([&] { return revenge().isInvited(); }, "the invitation", kNet));
    player.settle();
    EXPECT_TRUE(revenge().getTeamChatRedState());
    auto* chat = player.find("btn_chat");
    EXPECT_TRUE(chat && hasRedPoint(*chat)) << "the town's chat button is marked";

    // The chat's team channel lists the invitations with their answers: the later one refused goes from the list;
    // the earlier one accepted leaves the chat for the dungeon's main screen and joins that invitation's team, not
    // the latest's. The player has left his own team first.
    ASSERT_TRUE(revenge().myTeam());
    revenge().requestOperateTeam(1, 0, revenge().myTeam()->leader);
    ASSERT_TRUE(player.waitFor([&] { return !revenge().checkIsInTeam(); }, "out of the team", kNet));
    server::trials::pushRevengeInvitation(player.server(), accountOf(player.server(), "revenge"), 2);
    ASSERT_TRUE(player.waitFor([&] { return revenge().getRefuseSuccessMsg().size() == 2; }, "two invitations", kNet));
    const auto firstLeader = revenge().getRefuseSuccessMsg().front()->leader;
    ASSERT_TRUE(openTeamChannel(player));
    EXPECT_FALSE(revenge().getTeamChatRedState()) << "the team channel is read";
    // The answer buttons on show in the invitation rows of a leader.
    const auto answers = [&](const char* button, std::optional<std::int64_t> leader) {
        return invitationAnswers(player, button, [&](const auto& m) { return m.leader == leader; });
    };
    const auto secondLeader = revenge().getRefuseSuccessMsg().back()->leader;
    ASSERT_EQ(answers("btn_jujue", secondLeader).size(), 1u);
    ASSERT_EQ(answers("btn_jieshou", firstLeader).size(), 1u);
    const int answered = sentCount(player, "INVITE_TEAM_REQUEST");
    ASSERT_TRUE(player.tap(*answers("btn_jujue", secondLeader).front()));
    player.settle();
    EXPECT_EQ(sentCount(player, "INVITE_TEAM_REQUEST"), answered + 1);
    ASSERT_EQ(revenge().getRefuseSuccessMsg().size(), 1u);
    EXPECT_EQ(revenge().getRefuseSuccessMsg().front()->leader, firstLeader) << "the refused one went";
    EXPECT_TRUE(answers("btn_jujue", secondLeader).empty()) << "the list is redrawn";
    ASSERT_TRUE(player.tap(*answers("btn_jieshou", firstLeader).front()));
    ASSERT_TRUE(player.waitFor(
        [&] { return player.game().get<AlertManager>().getLayerByName(ShiXinTaiManager::kMainLayerPath) != nullptr; },
        "the dungeon's main screen", kNet));
    EXPECT_EQ(sentCount(player, "INVITE_TEAM_REQUEST"), answered + 2);
    EXPECT_FALSE(player.game().get<AlertManager>().getLayerByName("ChatMainLayer")) << "the chat is closed";
    EXPECT_TRUE(revenge().getRefuseSuccessMsg().empty());
    ASSERT_TRUE(player.waitFor([&] { return revenge().checkIsInTeam(); }, "in the inviting team", kNet));
    EXPECT_EQ(revenge().myTeam()->leader, firstLeader);
    ASSERT_TRUE(veilDown());
    player.settle();

    // A team joined from the main screen's list is that team, not the team of the invitation still held (the
    // latest, refused above, whose chapter the player has not reached).
    revenge().requestOperateTeam(1, 0, firstLeader);
    ASSERT_TRUE(player.waitFor([&] { return !revenge().checkIsInTeam(); }, "out of the team again", kNet));
    ASSERT_TRUE(revenge().isInvited());
    ASSERT_TRUE(veilDown());
    player.settle();
    ASSERT_TRUE(player.tap("btn_teams"));
    ASSERT_TRUE(player.waitFor([&] { return !revenge().teamList().empty(); }, "the team list", kNet));
    ASSERT_TRUE(veilDown());
    player.settle();
    std::optional<std::int64_t> listed;
    std::string listedName;
    for (const auto& team : revenge().teamList())
        if (team.chapterId == 1 && team.leader && team.leader != firstLeader && team.leader != secondLeader)
            for (const auto& member : team.member)
                if (member.playerId == *team.leader) {
                    listed = team.leader;
                    listedName = member.name;
                }
    ASSERT_TRUE(listed) << "a chapter 1 team of neither inviter";
    QKWidget* join = nullptr;
    std::vector<QKWidget*> names;
    visibleNamed(*player.find("panel_teams"), "txt_name", names);
    for (auto* name : names)
        if (auto* label = dynamic_cast<QKLabel*>(name); label && label->getText() == listedName)
            join = dynamic_cast<QKWidget*>(Director::getChildByName(label->getParent(), "btn_row1"));
    ASSERT_TRUE(join && join->isVisible());
    ASSERT_TRUE(player.tap(*join));
    ASSERT_TRUE(player.waitFor([&] { return revenge().checkIsInTeam(); }, "in the listed team", kNet));
    EXPECT_EQ(revenge().myTeam()->leader, listed);
    ASSERT_TRUE(veilDown());
    player.settle();
    for (int screens = 0; screens < 3 && player.topName() != "MenuLayer"; ++screens) {
        player.back();
        player.settle();
    }
    ASSERT_TRUE(player.waitFor("MenuLayer", kNet));

    // After midnight UTC+8 the box is offered again.
    const double now = player.serverTime();
    const double toMidnight = std::ceil((now + 28800) / 86400) * 86400 - 28800 - now;
    ASSERT_TRUE(player.moveServerClockAndReLogin(toMidnight + 30));
    ASSERT_TRUE(player.waitFor([&] { return revenge().checkBaoXiangState(); }, "the new day's box", kNet));
}

TEST_F(RevengeJourney, ARealTeammateJoiningAndLeavingIsSeenInTheLeadersOpenTeam) {
    ASSERT_TRUE(makeTeam());
    const auto leader = revenge().myTeam()->leader;
    ASSERT_TRUE(leader);
    const auto members = [&] { return revenge().myTeam() ? revenge().myTeam()->member.size() : 0u; };
    ASSERT_EQ(members(), 1u);

    // A second player joins from his own window: the leader's open team shows him, and loses him when he leaves.
    OtherPlayer mate(player.server(), "mate", [&] { player.frame(); });
    ASSERT_TRUE(mate.logIn());
    mate.send(c2s::OPERATING_TEAM_REQUEST{0, *leader, 0});
    ASSERT_TRUE(mate.waitFor<s2c::MY_TEAM_REPONSE>([](const auto& m) { return m.teamInfo.has_value(); }));
    ASSERT_TRUE(player.waitFor([&] { return members() == 2u; }, "the mate in the leader's team", kNet));
    EXPECT_EQ(player.topName(), "ShiXinTaiTeam");
    EXPECT_EQ(revenge().myTeam()->member.back().playerId, mate.playerId());
    const auto joined = mate.mark();
    mate.send(c2s::OPERATING_TEAM_REQUEST{1, 0, 0});
    ASSERT_TRUE(mate.waitFor<s2c::MY_TEAM_REPONSE>([](const auto& m) { return !m.teamInfo.has_value(); }, joined));
    ASSERT_TRUE(player.waitFor([&] { return members() == 1u; }, "the mate gone", kNet));

    // He joins again and the leader sends him away: he is told that he has no team.
    const auto away = mate.mark();
    mate.send(c2s::OPERATING_TEAM_REQUEST{0, *leader, 0});
    ASSERT_TRUE(mate.waitFor<s2c::MY_TEAM_REPONSE>([](const auto& m) { return m.teamInfo.has_value(); }, away))
        << mate.received<s2c::ERROR_CODE>(away).size();
    ASSERT_TRUE(player.waitFor([&] { return members() == 2u; }, "the mate back", kNet));
    const auto told = mate.mark();
    revenge().requestOperateTeam(3, mate.playerId(), leader);
    ASSERT_TRUE(player.waitFor([&] { return members() == 1u; }, "the mate sent away", kNet));
    EXPECT_TRUE(mate.waitFor<s2c::MY_TEAM_REPONSE>([](const auto& m) { return !m.teamInfo.has_value(); }, told));
}

TEST_F(RevengeJourney, ATargetPickedOnTheFightScreenIsFoughtOnTheCopyWhoseListHeStandsIn) {
    ASSERT_TRUE(makeTeam());
    player.settle();
    const int starts = sentCount(player, "OPERATING_TEAM_REQUEST");
    ASSERT_TRUE(player.tap("btn_c"));  // the leader starts the challenge
    EXPECT_EQ(sentCount(player, "OPERATING_TEAM_REQUEST"), starts + 1);
    ASSERT_TRUE(player.waitFor([&] { return revenge().getTeamStatus() == ShiXinTaiManager::FIGHTING; },
                               "the team fighting", kNet));
    ASSERT_TRUE(veilDown());
    ASSERT_TRUE(player.tap("btn_close"));
    player.settle();

    // A copy chosen on an earlier visit is left in the manager; the screen opens on the first copy's targets.
    revenge().challengingCopyId = 103;
    ASSERT_TRUE(player.tap("btn_fight"));
    ASSERT_TRUE(player.waitFor("ShiXinTaiFightMain", kNet));
    ASSERT_TRUE(veilDown());
    player.settle();
    ASSERT_TRUE(revenge().getqiangduoData());
    EXPECT_EQ(revenge().getqiangduoData()->copyId, 101);
    std::vector<QKWidget*> revengeButtons;
    const std::function<void(engine::Node&)> walk = [&](engine::Node& node) {
        for (const auto& child : node.getChildren()) {
            if (!child->isVisible()) continue;
            if (child->getName() == "btn_row1")
                if (auto* button = dynamic_cast<QKWidget*>(child.get())) revengeButtons.push_back(button);
            walk(*child);
        }
    };
    walk(*player.top());
    ASSERT_FALSE(revengeButtons.empty());
    ASSERT_TRUE(player.tap(*revengeButtons.front()));
    ASSERT_TRUE(player.waitFor("ShiXinTaiVSLayer", kNet));
    ASSERT_TRUE(veilDown());
    player.settle();
    ASSERT_TRUE(player.tap("btn_challenge"));
    auto& fights = player.game().get<fight::FightManager>();
    EXPECT_TRUE(player.waitFor([&] { return fights.isFighting; }, "the revenge fight", kNet));
}

}  // namespace
}  // namespace nf::test::revenge_journey
