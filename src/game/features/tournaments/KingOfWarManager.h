#pragma once
// The cross-server team contest: teams of three, of several servers, fight score fights and a final on a weekly
// timetable the server announces. The manager keeps the stage, the player's team and its record, the invitations he
// received, the team's chat with its red point and the copy of his two contest line-ups into the line-up store; it
// sends the team requests. The contest's screens come with the contest itself; until then its entry tells the player
// that the function opens later.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"
#include "game/features/chat/ChatMessage.h"

namespace nf {
class BaseLayer;
}

namespace s2c {
struct CONTEST_STATUS_RESPONSE;
struct MY_CONTEST_TEAM_RESPONSE;
struct CONTEST_TEAM_INVITE_RESPONSE;
struct CONTEST_INVITATION_INFO_RESULT;
struct REFUSE_SUCCESS_RESPONSE;
struct CONTEST_TEAM_CHAT_RESPONSE;
}  // namespace s2c

namespace nf::tournaments {

/// A member of a contest team; position is the slot 1-3 (0 when the server named none).
struct ContestMember {
    std::int64_t playerId = 0;
    std::string name;
    long long power = 0;
    int useIcon = 0, frameId = 0, vipLevel = 0, level = 0;
    int inspireNum = 0, inspireSycee = 0;
    int position = 0;
    int serverId = 0;
    std::int64_t loginTime = 0;  // ms
};

/// type 1 a team created by its leader, 0 one formed by random matching.
struct ContestTeam {
    std::int64_t id = 0;
    std::string name;
    std::int64_t leader = 0;
    int type = 0;
    int serverId = 0;
    std::vector<ContestMember> member;
};

/// The player's team record as last received; team absent while he has none.
struct ContestTeamRecord {
    std::optional<ContestTeam> team;
    std::optional<int> signUp;
    std::optional<std::int64_t> leiZhuTeamId;
    std::optional<int> bet;
    /// The friends already invited.
    std::vector<std::int64_t> playerId;
    std::optional<std::string> atkFormation, defFromation;
};

class KingOfWarManager final : public Manager {
public:
    static constexpr Event<> NeedSwitchLayerMsg{"KingOfWarManager.NeedSwitchLayerMsg"};
    static constexpr Event<> UpdateActivityState{"KingOfWarManager.UpdateActivityState"};
    static constexpr Event<> UpdateTeamInfoMsg{"KingOfWarManager.UpdateTeamInfoMsg"};
    static constexpr Event<> UpdateInvitationMsg{"KingOfWarManager.UpdateInvitationMsg"};
    static constexpr Event<> UpdateNewChatMsg{"KingOfWarManager.UpdateNewChatMsg"};
    static constexpr int ActivityState_unOpen = 0, ActivityState_SignUp = 1, ActivityState_Score = 2,
                         ActivityState_Betting = 3, ActivityState_Final = 4, ActivityState_Result = 5,
                         ActivityState_End = 6;
    /// The function-open id of the contest's level gate, and the name a created team gets without one.
    static constexpr int kOpenFunction = 2217;
    static constexpr const char* kDefaultTeamName = "王者争霸";
    static constexpr std::string_view kMainPath = "logic.kingofwar.KingWarMainLayer";

    KingOfWarManager();
    void restart() override;

    /// The stage last announced, 0 until then.
    int getActivityState() const { return activityState_; }
    /// The contest's screen: nothing while no contest runs, a toast below the opening level.
    void openMainLayer();
    /// A king-war red packet that waits opens over the screen when it is the top one; the packets come with the
    /// contest's screens.
    void checkRedPacketState(const BaseLayer& /*screen*/) { notBuilt("king war red packets"); }

    // --- the team -----------------------------------------------------------------------------------------------
    bool checkIsInTeam() const { return myTeamInfo_ && myTeamInfo_->team; }
    bool checkIsInRace() const { return myTeamInfo_ && myTeamInfo_->signUp == 1; }
    const std::optional<ContestTeamRecord>& getTeamInfo() const { return myTeamInfo_; }
    std::optional<std::int64_t> getMyTeamId() const;
    /// The team's name and the leader's figure; "" and 1 without a team (1 also without a leader among them).
    std::pair<std::string, int> getMyTeamLeaderInfo() const;
    bool checkIsLastChampion(std::optional<std::int64_t> teamId) const;
    bool checkIsInMyTeamByPlayerID(std::int64_t playerId) const;
    /// The player's team already invited that friend.
    bool checkInvitationFriendTable(std::int64_t playerId) const;
    const std::vector<chat::ChatMessage>& getRefuseSuccessMsg() const { return invitationHistory_; }
    const std::vector<chat::ChatMessage>& getTeamChatMsg() const { return teamChatList_; }
    /// The chat's team channel: the team's chat while in a team, the pending invitations otherwise.
    const std::vector<chat::ChatMessage>& teamChannel() const {
        return checkIsInTeam() ? teamChatList_ : invitationHistory_;
    }
    bool checkNeedViewTeamBtn() const { return checkIsInTeam() || !invitationHistory_.empty(); }
    bool getTeamChatRedState() const { return teamRedState_; }
    void setTeamChatRedState(bool on);
    /// Whether the next team gained opens the contest's screen (an accepted invitation).
    bool opensOnTeam() const { return openMainLayerFlag_; }

    // --- requests -----------------------------------------------------------------------------------------------
    /// Type 1 creates a team under the name (the default name when none is given), 0 asks for random matching.
    void requestJoinTeam(int type, std::optional<std::string> name = std::nullopt);
    /// Only in the sign-up and score stages.
    void requestSignUp();
    /// The player's own id leaves the team; the leader removes another member with his id.
    void requestRemoveMember(std::optional<std::int64_t> ignored, std::int64_t playerId);
    /// The three player ids by slot after a swap (0 for an empty slot).
    void requestChangeTeamPos(std::int64_t teamId, const std::vector<std::int64_t>& playerIds);
    void requestInvitationFriend(const std::vector<std::int64_t>& playerIds);
    /// Answer 0 accepts, 1 refuses.
    void requestJoinTeamByInvitation(std::int64_t teamId, int answer);
    void sendTeamChatMsg(std::optional<std::int64_t> teamId, const std::string& text);
    void requestInspireTeam(std::int64_t teamId, std::int64_t playerId, int sycee);

    // --- openers ------------------------------------------------------------------------------------------------
    void openChatLayer();
    void openMyTeamLayer();
    void openInvitationLayer();

    /// A member's slot as the server writes it: a number or a text of one digit; 0 for anything else.
    static int positionOf(std::string_view text);

private:
    void onStatus(const s2c::CONTEST_STATUS_RESPONSE& message);
    void onContestTeamUpdate(const s2c::MY_CONTEST_TEAM_RESPONSE& message);
    void onTeamInviteMsg(const s2c::CONTEST_TEAM_INVITE_RESPONSE& message);
    void onContestInvitationMsg(const s2c::CONTEST_INVITATION_INFO_RESULT& message);
    void onRefuseSuccessMsg(const s2c::REFUSE_SUCCESS_RESPONSE& message);
    void onContestTeamChatMsg(const s2c::CONTEST_TEAM_CHAT_RESPONSE& message);
    /// The contest's own line-ups follow the team record; the attack one is the main line-up, which follows its own
    /// messages.
    void syncLineups(const ContestTeamRecord& record);
    bool mainLayerOpen() const;

    int activityState_ = 0;
    std::optional<ContestTeamRecord> myTeamInfo_;
    bool openMainLayerFlag_ = false;
    std::vector<chat::ChatMessage> invitationHistory_, teamChatList_;
    bool teamRedState_ = false;
    std::optional<std::pair<std::int64_t, int>> requestJoinTeamByInvitationMsg_;
};

}  // namespace nf::tournaments
