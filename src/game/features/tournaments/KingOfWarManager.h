#pragma once
// The cross-server team contest: teams of three, of several servers, fight score fights and a final on a weekly
// timetable the server announces. The manager keeps the stage and the week's clock of the final, the player's team
// and its record, the invitations he received, the team's chat with its red point and the copy of his contest
// defence line-up into the line-up store (KingOfWarManager.cpp); the score and final records with the views the fight
// screens draw, bets, the win count and its two boxes, red packets, the report feeds and the champion history
// (KingOfWarFights.cpp). It sends the contest's requests and opens its screens.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/FeatureCalls.h"
#include "game/common/Manager.h"
#include "game/features/chat/ChatMessage.h"
#include "game/features/tournaments/TournamentFeeds.h"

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
struct CONTEST_TEAM_RANKING_RESPONSE;
struct CONTEST_FINALS_RESPONSE;
struct CONTEST_BET_RESPONSE;
struct RESPONSE_BET_INFO;
struct REPONSE_WIN_COUNT;
struct CONTEST_TEAM_GRAND_RESPONSE;
struct CONTEST_RED_PACKET_RESPONSE;
struct CONTEST_RED_PACKET_CLAIMED;
struct CONTEST_HISTORY_LEI_ZHU_RESPONSE;
struct CONTEST_HISTORY_ALL_LEI_ZHU_RESPONSE;
struct OTHER_CONTEST_TEAM_RESPONSE;
struct ContestTeam;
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

/// One fight between two teams: duel i is member i of each side; result[i] 0 the attacker won it, anything else the
/// defender; shorter while duels are pending.
struct ContestFight {
    std::optional<ContestTeam> atkTeam, defTeam;
    std::vector<int> result;
    std::vector<std::int64_t> replayId;
    std::int64_t createTime = 0;  // ms
};

struct ContestRankTeam {
    std::int64_t id = 0;
    std::string name;
    int integral = 0;
    std::string serverName;
    int serverId = 0;
};

/// The score stage's record as last received.
struct ContestScoreRecord {
    std::vector<ContestRankTeam> info;
    std::vector<ContestFight> replays;
    int atkWin = 0, atkLost = 0, atkWinStreak = 0, defWin = 0, defLost = 0, defWinStreak = 0;
    int ranking = 0, integral = 0;
    std::optional<std::int64_t> leizhu;
    std::optional<std::string> atkFormation, defFromation;
};

/// One duel of a fight, flattened: member i of each side and the team around him.
struct ContestDuel {
    std::int64_t atkPlayerId = 0;
    std::string atkName;
    long long atkPower = 0;
    int atkUseIcon = 0, atkFrameId = 0, atkVipLevel = 0, atkLevel = 0, atkInspireNum = 0, atkSeverId = 0;
    std::string atkTeamName;
    std::int64_t atkTeamId = 0, atkTeamLeader = 0;
    std::int64_t defPlayerId = 0;
    std::string defName;
    long long defPower = 0;
    int defUseIcon = 0, defFrameId = 0, defVipLevel = 0, defLevel = 0, defInspireNum = 0, defSeverId = 0;
    std::string defTeamName;
    std::int64_t defTeamId = 0, defTeamLeader = 0;
    /// Absent while the duel is undecided.
    std::optional<int> result;
    std::int64_t replayId = 0;
};

/// A line of the score screen's fight list.
struct ContestFightSummary {
    std::string atkName, defNam;
    bool atkWin = false;
    std::int64_t createTime = 0;
    int atkUseIcon = 0, atkFrameId = 0, defUseIcon = 0, defFrameId = 0;
};

/// One fight of the final as the viewer may know it: fightResult stays absent while it is undecided for him.
struct ContestFinalEntry {
    std::optional<int> fightResult;
    std::string atkTeamName, defTeamName;
    bool atkIsMe = false, defIsMe = false;
    int LeizhuCount = 0;
    int atkInspireNum = 0, defInspireNum = 0;
    /// The leaders' heads, on the first entry only.
    std::optional<int> atkUseIcon, defUseIcon;
    std::optional<int> betWho;
};

struct ContestChampionMember {
    std::int64_t playerId = 0;
    std::string name;
    int roleId = 0, redPacket = 0;
    std::optional<int> suitNum;
    int useIcon = 0, frameId = 0;
};

struct ContestChampion {
    std::string name;
    int serverId = 0;
    std::int64_t leaderId = 0;
    std::vector<ContestChampionMember> member;
    int number = 0;
};

struct ContestHistory {
    std::optional<ContestChampion> leizhu;
    int leizhuCount = 0;
    std::int64_t lastTime = 0;  // ms, 0 when none
};

struct ContestRedPacket {
    std::int64_t id = 0;
    std::optional<int> serverId;
    std::string name;
};

using ContestGrandEntry = GrandEntry;

/// Where the final stands for one of its fights by the clock.
struct ContestFightState {
    bool finished = false;
    int duel = 0;
    std::int64_t secondsLeft = 0;
    bool operator==(const ContestFightState&) const = default;
};

class KingOfWarManager final : public Manager {
public:
    static constexpr Event<> NeedSwitchLayerMsg{"KingOfWarManager.NeedSwitchLayerMsg"};
    static constexpr Event<> UpdateActivityState{"KingOfWarManager.UpdateActivityState"};
    static constexpr Event<> UpdateTeamInfoMsg{"KingOfWarManager.UpdateTeamInfoMsg"};
    static constexpr Event<> UpdateInvitationMsg{"KingOfWarManager.UpdateInvitationMsg"};
    static constexpr Event<> UpdateNewChatMsg{"KingOfWarManager.UpdateNewChatMsg"};
    static constexpr Event<> UpdateScoreRankMsg{"KingOfWarManager.UpdateScoreRankMsg"};
    static constexpr Event<> UpdateFinalFightMsg{"KingOfWarManager.UpdateFinalFightMsg"};
    static constexpr Event<> UpdateBetMsg{"KingOfWarManager.UpdateBetMsg"};
    static constexpr Event<> UpdateLastHistoryMsg{"KingOfWarManager.UpdateLastHistoryMsg"};
    static constexpr Event<> UpdateAllLastHistoryMsg{"KingOfWarManager.UpdateAllLastHistoryMsg"};
    static constexpr Event<> UpdateRedPacketMsg{"KingOfWarManager.UpdateRedPacketMsg"};
    static constexpr Event<ContestTeam> OtherContestTeamMsg{"KingOfWarManager.OtherContestTeamMsg"};
    /// The bet ratio of the side asked, in hundredths of a percent.
    static constexpr Event<int> BETRATE{"KingOfWarManager.betrate"};
    static constexpr Event<> REPONSE_WIN_COUNT{"KingOfWarManager.REPONSE_WIN_COUNT"};
    /// Raised by the fight details when they show a fight's third duel decided; the final pane redraws.
    static constexpr Event<> UpdateResultMsg{"KingOfWarManager.UpdateResultMsg"};
    static constexpr int ActivityState_unOpen = 0, ActivityState_SignUp = 1, ActivityState_Score = 2,
                         ActivityState_Betting = 3, ActivityState_Final = 4, ActivityState_Result = 5,
                         ActivityState_End = 6;
    /// The function-open id of the contest's level gate, and the name a created team gets without one.
    static constexpr int kOpenFunction = 2217;
    static constexpr const char* kDefaultTeamName = "王者争霸";
    static constexpr std::string_view kMainPath = "logic.kingofwar.KingWarMainLayer";
    static constexpr std::string_view kRedPackPath = "logic.kingofwar.KingWarRedPackLayer";
    static constexpr std::string_view kRewardPath = "logic.kingofwar.KingWarRewardLayer";
    static constexpr std::string_view kDetailsPath = "logic.kingofwar.KingWarFightDetailsLayer";
    static constexpr std::string_view kOtherTeamPath = "logic.kingofwar.KingWarOtherTeamLayer";
    static constexpr std::string_view kMyTeamPath = "logic.kingofwar.KingWarMyTeamLayer";
    /// The contest's rows of the tournaments' reward table, and its two box kinds.
    static constexpr int kRewardType = 11, kWinBox = 5, kStreakBox = 6;
    /// A feed keeps this many reports.
    static constexpr int kFeedLength = 20;

    KingOfWarManager();
    void restart() override;

    /// The stage last announced, 0 until then.
    int getActivityState() const { return activityState_; }
    /// The contest's screen: nothing while no contest runs, a toast below the opening level.
    void openMainLayer();
    /// The newest red packet waiting opens over the screen when it is the top one.
    void checkRedPacketState(const BaseLayer& screen);

    // --- the clock (week seconds of the server clock, Monday 00:00 UTC+8 = 0) ----------------------------------
    std::int64_t getCurrSecond() const;
    std::int64_t getScoreRankStartCutDownTime() const;
    std::int64_t getScoreRankCutDownTime() const;
    std::int64_t getBetCutDownTime() const;
    std::int64_t getFinalViewEndCutDownTime() const;
    /// Fight k of the final (1-3) by the clock; k = 0 counts as finished.
    ContestFightState getStateByTeamIndex(int fight) const;
    /// The final's fight being fought or last fought for which data is held; absent before the final.
    std::optional<int> getCurrFightRound() const;
    /// The time to the start of the fight after fight k, and that k (lowered once when it is a fight further on).
    std::pair<std::int64_t, int> getFinalFightRoundCutDownTime(int fight = 1) const;
    /// "hh:mm:ss", hours not wrapped; "mm:ss", minutes not wrapped.
    static std::string showTime(std::int64_t seconds);
    static std::string showTimeWithOutHour(std::int64_t seconds);
    /// The same, at a given week second (tests, and the pieces above).
    ContestFightState stateByTeamIndexAt(int fight, std::int64_t weekSecond) const;
    std::optional<int> currFightRoundAt(std::int64_t weekSecond) const;
    std::pair<std::int64_t, int> finalFightRoundCutDownTimeAt(int fight, std::int64_t weekSecond) const;

    // --- fights, bets, boxes, red packets, feeds and history ----------------------------------------------------
    const std::optional<ContestScoreRecord>& getScoreRankInfo() const { return scoreRankInfo_; }
    const std::vector<ContestRankTeam>& getFinalFightRankInfo() const { return finalFightRank_; }
    int getFinalFightMyRank() const { return finalFightMyRank_; }
    int getFinalFightMyScore() const { return finalFightMyScore_; }
    int getFinalFightLeizhuCount() const { return finalFightLeizhuCount_; }
    bool checkIsFirst() const { return finalFightFirst_ == 1; }
    bool checkIsInFinalFight() const;
    /// The duels of fight k, else of k - 1, else of k - 2, with the fight's number; nothing when none is held.
    std::pair<const std::vector<ContestDuel>*, std::optional<int>> getFinalFightDataByIndex(std::optional<int> k) const;
    /// One entry per fight of the final, its result as far as the clock and the watched duels tell; absent before
    /// the first final message.
    std::optional<std::vector<ContestFinalEntry>> getFinalFightPlayerInfo() const;
    std::optional<std::vector<ContestFinalEntry>> finalFightPlayerInfoAt(std::int64_t weekSecond) const;
    static ContestFightSummary transformProgramData(const ContestFight& fight);
    static std::vector<ContestDuel> transformProgramMemberData(const ContestFight& fight);
    const std::vector<ContestGrandEntry>& getReport(int kind) const {
        return kind == 1 ? personGrandList_ : publicGrandList_;
    }
    const std::optional<ContestHistory>& getLastHistoryInfo() const { return lastHistoryInfo_; }
    const std::optional<std::vector<ContestChampion>>& getAllChampionTeamInfo() const { return allLastHistoryInfo_; }
    bool checkFightVideoPlayed(std::optional<std::int64_t> replayId) const;
    void setFightVideoPlayed(std::int64_t replayId);
    bool checkNeedShowSkip() const { return showSkipInFight_; }
    void setNeedShowSkip(bool flag) { showSkipInFight_ = flag; }
    const std::vector<ContestRedPacket>& redPackets() const { return redPacketList_; }
    /// The player's fight wins and streak; the boxes of kinds 5 and 6 opened, absent until the first answer.
    int winCount = 0, winStreak = 0;
    std::optional<std::array<int, 2>> boxes;

    void requestScoreRankInfo();
    void requestFinalFightInfo();
    /// Side 0 the attacking team, 1 the defending one.
    void BetRateInfo(int side);
    void requestBet(int coin, int sycee, int side);
    void sendrequestBetRate();
    /// Kind 5 the wins' box, 6 the streak's.
    void openBox(int kind);
    void requestRedPacket();
    void requestContestHistory();
    void requestAllContestHistory();
    void requestOtherContestTeam(std::int64_t teamId, int serverId);
    /// A duel's replay, played as the server computed it.
    void requestWatchReplay(std::int64_t replayId);

    void openRuleLayer();
    void openRewardLayer();
    void openAtkArmyLayer();
    void openDefArmyLayer();
    void openScoreFightDetailLayer(std::int64_t createTime);
    void openFinalFightDetailLayer();
    /// "atk" or "def": that team of the final's first fight.
    void openOtherTeamLayer(std::string_view side);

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
    /// A team as received.
    static ContestTeam teamOf(const s2c::ContestTeam& team);

private:
    void onStatus(const s2c::CONTEST_STATUS_RESPONSE& message);
    void onContestTeamUpdate(const s2c::MY_CONTEST_TEAM_RESPONSE& message);
    void onTeamInviteMsg(const s2c::CONTEST_TEAM_INVITE_RESPONSE& message);
    void onContestInvitationMsg(const s2c::CONTEST_INVITATION_INFO_RESULT& message);
    void onRefuseSuccessMsg(const s2c::REFUSE_SUCCESS_RESPONSE& message);
    void onContestTeamChatMsg(const s2c::CONTEST_TEAM_CHAT_RESPONSE& message);
    void onContestScoreRankInfo(const s2c::CONTEST_TEAM_RANKING_RESPONSE& message);
    void onContestFinalsInfo(const s2c::CONTEST_FINALS_RESPONSE& message);
    void onContestBetMsg(const s2c::CONTEST_BET_RESPONSE& message);
    void updataBetRate(const s2c::RESPONSE_BET_INFO& message);
    void requestWinCount(const s2c::REPONSE_WIN_COUNT& message);
    void grand(const s2c::CONTEST_TEAM_GRAND_RESPONSE& message);
    void onRedPacketMsg(const s2c::CONTEST_RED_PACKET_RESPONSE& message);
    void onRedPacketClaimed(const s2c::CONTEST_RED_PACKET_CLAIMED& message);
    void onContestHistoryMsg(const s2c::CONTEST_HISTORY_LEI_ZHU_RESPONSE& message);
    void onAllContestHistoryMsg(const s2c::CONTEST_HISTORY_ALL_LEI_ZHU_RESPONSE& message);
    void onOtherContestTeamResponse(const s2c::OTHER_CONTEST_TEAM_RESPONSE& message);
    void registerFights();
    void restartFights();
    /// The contest's own line-ups follow the team record; the attack one is the main line-up, which follows its own
    /// messages.
    void syncLineups(const std::optional<std::string>& defFromation);
    bool mainLayerOpen() const;
    /// The result and the end fall in the week after the final, whose clock starts again: every final fight is
    /// over then.
    bool pastFinal() const { return activityState_ == ActivityState_Result || activityState_ == ActivityState_End; }

    int activityState_ = 0;
    std::optional<ContestTeamRecord> myTeamInfo_;
    bool openMainLayerFlag_ = false;
    std::vector<chat::ChatMessage> invitationHistory_, teamChatList_;
    bool teamRedState_ = false;
    std::optional<std::pair<std::int64_t, int>> requestJoinTeamByInvitationMsg_;

    std::optional<ContestScoreRecord> scoreRankInfo_;
    bool hasFinals_ = false;
    std::vector<ContestRankTeam> finalFightRank_;
    int finalFightMyScore_ = 0, finalFightMyRank_ = 0, finalFightFirst_ = 1, finalFightLeizhuCount_ = 0;
    std::vector<std::vector<ContestDuel>> finalFightDetails_;
    /// The first final fight's two teams as received (the team views open them).
    std::optional<ContestTeam> finalAtkTeam_, finalDefTeam_;
    std::optional<int> msgBet_;
    std::vector<ContestRedPacket> redPacketList_;
    std::vector<ContestGrandEntry> personGrandList_, publicGrandList_;
    std::vector<std::int64_t> fightVideoList_;
    bool showSkipInFight_ = false;
    std::optional<ContestHistory> lastHistoryInfo_;
    std::optional<std::vector<ContestChampion>> allLastHistoryInfo_;
};

/// The running game's contest of kings, as its screens reach it.
inline KingOfWarManager& contest() { return the<KingOfWarManager>(); }

}  // namespace nf::tournaments
