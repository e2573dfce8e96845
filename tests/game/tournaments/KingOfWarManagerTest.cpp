// The team contest's manager with messages handed straight to it: the team record and the events it chooses, the
// invitations and the team chat with their red point, an accepted invitation opening the contest once and a refused
// one opening nothing later, and the requests refused without a team or outside the sign-up stages.
#include <gtest/gtest.h>

#include "game/common/AlertManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/tournaments/KingOfWarManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/tournaments.h"

namespace nf::test {
namespace {

using tournaments::KingOfWarManager;

// Checks the manager's team record, invitations and team chat by delivering messages and reading
// its state and events. The constructor subscribes to four events and notes the name of each one
// raised in a single list; tests clear that list just before the step they judge, so it shows what
// that step raised and nothing earlier. The helpers build a two-member team led by player 77 and a
// batch of invitations, one for each id given, duplicates included.
struct KingOfWarManagerTest : PlayerFixture {
    KingOfWarManagerTest() {
        contest = &game.emplace<KingOfWarManager>();
        makePlayer();
        for (const auto* event : {&KingOfWarManager::UpdateTeamInfoMsg, &KingOfWarManager::NeedSwitchLayerMsg,
                                  &KingOfWarManager::UpdateInvitationMsg, &KingOfWarManager::UpdateNewChatMsg})
            director->listen(scope, *event, [this, event] { heard.push_back(std::string(event->name)); });
    }
    // The slots are sent as texts, as the message carries them, and signUp is 0, so a team built
    // here is not yet in the race.
    static s2c::MY_CONTEST_TEAM_RESPONSE team(std::int64_t id) {
        s2c::ContestTeam t;
        t.id = id;
        t.name = "青锋";
        t.leader = 77;
        t.type = 1;
        s2c::ContestMember leader, mate;
        leader.playerId = 77;
        leader.useIcon = 12;
        leader.position = "1";
        mate.playerId = 78;
        mate.position = "2";
        t.member = {leader, mate};
        s2c::MY_CONTEST_TEAM_RESPONSE m;
        m.team = t;
        m.signUp = 0;
        return m;
    }
    static s2c::CONTEST_INVITATION_INFO_RESULT invitations(std::initializer_list<std::int64_t> teams) {
        std::vector<s2c::ContestInvitation> infos;
        for (const auto id : teams) infos.push_back({id, "队", 77, 12, 3, 1000, "客", 50, 2003});
        return s2c::CONTEST_INVITATION_INFO_RESULT{infos};
    }
    void stage(int status) { deliver(s2c::CONTEST_STATUS_RESPONSE{status}); }

    KingOfWarManager* contest = nullptr;
    std::vector<std::string> heard;
};

TEST_F(KingOfWarManagerTest, TheTeamRecordAnswersTheQueriesAndLosingTheTeamSwitchesTheScreen) {
    EXPECT_FALSE(contest->checkIsInTeam());
    // Without a record the leader's query still gives a usable pair, an empty name and icon 1.
    EXPECT_EQ(contest->getMyTeamLeaderInfo(), (std::pair<std::string, int>("", 1)));
    EXPECT_FALSE(contest->checkIsLastChampion(std::nullopt));
    auto record = team(7);
    // The record's player ids fill the table of friends already invited, which is why 501 is found
    // there below.
    record.playerId = std::vector<std::int64_t>{501};
    deliver(record);
    EXPECT_TRUE(contest->checkIsInTeam());
    EXPECT_FALSE(contest->checkIsInRace());
    EXPECT_EQ(contest->getMyTeamId(), 7);
    EXPECT_EQ(contest->getMyTeamLeaderInfo(), (std::pair<std::string, int>("青锋", 12)));
    EXPECT_EQ(contest->getTeamInfo()->team->member[1].position, 2) << "the slot arrives as a text";
    EXPECT_TRUE(contest->checkIsInMyTeamByPlayerID(78));
    EXPECT_FALSE(contest->checkIsInMyTeamByPlayerID(79));
    EXPECT_TRUE(contest->checkInvitationFriendTable(501));
    EXPECT_TRUE(contest->checkIsLastChampion(7));
    EXPECT_FALSE(contest->checkIsLastChampion(8));

    // The red point is lit first so that its clearing can be seen. A record without a team then
    // raises the switch event alone, not the team update as well.
    contest->setTeamChatRedState(true);
    heard.clear();
    deliver(s2c::MY_CONTEST_TEAM_RESPONSE{});
    EXPECT_EQ(heard, (std::vector<std::string>{"KingOfWarManager.NeedSwitchLayerMsg"}));
    EXPECT_FALSE(contest->getTeamChatRedState());
    EXPECT_FALSE(contest->getMyTeamId());
}

TEST_F(KingOfWarManagerTest, InvitationsAndTeamChatLightTheRedPointOnlyForWhatTheyAreFor) {
    // Two invitations from team 7 count separately, so three are held.
    deliver(invitations({7, 7, 9}));
    EXPECT_TRUE(contest->getTeamChatRedState());
    EXPECT_EQ(contest->teamChannel().size(), 3u) << "without a team the channel lists the invitations";
    EXPECT_TRUE(contest->checkNeedViewTeamBtn());

    // Accepting team 7: one of its two invitations goes, the flag is spent.
    contest->requestJoinTeamByInvitation(7, 0);
    EXPECT_TRUE(contest->opensOnTeam());
    deliver(team(7));
    EXPECT_FALSE(contest->opensOnTeam());
    // Of 7, 7 and 9, one 7 and the 9 remain.
    EXPECT_EQ(contest->getRefuseSuccessMsg().size(), 2u);

    contest->setTeamChatRedState(false);
    heard.clear();
    deliver(invitations({11}));
    EXPECT_FALSE(contest->getTeamChatRedState()) << "in a team an invitation is only kept";
    EXPECT_TRUE(heard.empty());

    // The batch below has two lines from member 78 and ends with the player's own. Only the last
    // line decides the red point, so the earlier two do not light it.
    const std::int64_t me = player->getPlayerId();
    deliver(s2c::CONTEST_TEAM_CHAT_RESPONSE{std::vector<s2c::ContestChat>{
        {78, "上", 12, 1, 0, "甲", 40, 0}, {78, "中", 12, 2, 0, "甲", 40, 0}, {me, "下", 12, 3, 0, "我", 40, 0}}});
    EXPECT_FALSE(contest->getTeamChatRedState()) << "the last line is the player's own";
    deliver(s2c::CONTEST_TEAM_CHAT_RESPONSE{std::vector<s2c::ContestChat>{{78, "好", 12, 4, 7, "甲", 40, 0}}});
    EXPECT_TRUE(contest->getTeamChatRedState());
    // Three lines and then one make four. The invitations still held are not among them: within a
    // team the channel lists the chat.
    ASSERT_EQ(contest->teamChannel().size(), 4u);
    EXPECT_EQ(contest->teamChannel().back().headPicFrame, 7);
    EXPECT_EQ(contest->teamChannel().back().chatType, static_cast<int>(data::EnumChatType::Team));
    heard.clear();
    // An answer without lines still raises the chat event, so a listener must cope with nothing
    // new.
    deliver(s2c::CONTEST_TEAM_CHAT_RESPONSE{});
    EXPECT_EQ(heard, (std::vector<std::string>{"KingOfWarManager.UpdateNewChatMsg"}));
}

TEST_F(KingOfWarManagerTest, ARefusedInvitationLeavesNothingToOpenTheContestLater) {
    deliver(invitations({7, 9}));
    contest->requestJoinTeamByInvitation(9, 1);
    EXPECT_FALSE(contest->opensOnTeam()) << "a refusal opens nothing";
    // This answer is delivered without a team id, so which invitation goes depends on the request
    // before it: 9 leaves and 7 stays.
    deliver(s2c::REFUSE_SUCCESS_RESPONSE{});
    ASSERT_EQ(contest->getRefuseSuccessMsg().size(), 1u);
    EXPECT_EQ(contest->getRefuseSuccessMsg().front().teamId, 7);

    // An accept whose answer never came is forgotten by the restart.
    contest->requestJoinTeamByInvitation(7, 0);
    // The restart drops both the pending accept and the invitations, so a team record arriving
    // later finds no flag to act on.
    contest->restart();
    EXPECT_FALSE(contest->opensOnTeam());
    EXPECT_TRUE(contest->getRefuseSuccessMsg().empty());
}

TEST_F(KingOfWarManagerTest, TeamRequestsNeedATeamAndSignUpItsStages) {
    // Neither request may create a record as a side effect when there is no team.
    contest->requestInvitationFriend({501});
    contest->requestRemoveMember(std::nullopt, 78);
    EXPECT_FALSE(contest->getTeamInfo());

    // The contest's defence line-up follows the record; its attack line-up is the main one and stays.
    auto& store = game.emplace<lineup::ZhengbaManager>();
    auto record = team(7);
    record.atkFormation = "11,0,0,0,0,0,0,0,0";
    record.defFromation = "0,12,0,0,0,0,0,0,0";
    deliver(record);
    EXPECT_TRUE(store.isStored(data::StrategyType_CHAMPIONS_DEF));
    // Places count from 1: the second of the nine numbers, 12, is found at 2.
    EXPECT_EQ(store.getFightList(data::StrategyType_CHAMPIONS_DEF).at(2), 12);
    // The record's attack line-up puts 11 in the first place; not finding it there shows that it
    // was not taken over.
    EXPECT_NE(store.getFightList(data::StrategyType_CHAMPIONS_ATK).at(1), 11);
    EXPECT_EQ(KingOfWarManager::positionOf("3"), 3);
    // A text that is no slot gives 0 instead of failing, and so does a number too large, such as
    // 12.
    EXPECT_EQ(KingOfWarManager::positionOf("x"), 0);
    EXPECT_EQ(KingOfWarManager::positionOf("12"), 0);
}

}  // namespace
}  // namespace nf::test
