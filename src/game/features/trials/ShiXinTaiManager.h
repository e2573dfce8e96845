#pragma once
// The team revenge dungeon: teams of a leader, members and assist members challenge the copies of a chapter, take
// revenge on the targets holding them, sweep, draw lotteries and claim a daily box. The manager keeps what the
// server last sent, sends the dungeon's requests, tells the screens of changes and opens them; it also answers what
// the chat, the friend list, the town, the activity hub and the resource counters ask about teams and invitations.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/data/DropRecord.h"
#include "game/data/RewardDisplay.h"
#include "game/features/chat/ChatMessage.h"

namespace s2c {
struct MY_TEAM_REPONSE;
struct TEAM_REVENGE_DATA;
struct CHAPTER_STATUS_DATA_RESPONSE;
struct LOTTERY_RESPONSE;
struct RANDOM_REVENGE_REPONSE;
struct REVENGE_FORMATION_REPONSE;
struct REVENGE_SWEEP_REPONSE;
struct RESPONSE_TEAMMATE_HP;
struct INVITE_INFO_REPONSE;
struct AVOID_WAR_REPONSE;
struct REVENGE_BATTLE_REPORT_RESPONSE;
struct REVENGE_STATE_REPONSE;
struct REWARD_BOX_REPONSE;
struct TEAM_INVITATION;
struct PASS_CHAPTER_RESPONSE;
}  // namespace s2c

namespace nf {
class QKWidget;
}

namespace nf::data {
struct JapanTeamChapterRow;
struct JapanTeamCopyRow;
}  // namespace nf::data

namespace nf::trials {

struct RevengeMember {
    std::int64_t playerId = 0;
    int isAssist = 0;
    int serverId = 0;
    std::string name;
    int level = 0;
    std::int64_t power = 0;
    int icon = 0;
};

/// A team as the server reports it; the player's own team has a teamId.
struct RevengeTeam {
    std::optional<std::int64_t> teamId;
    std::optional<int> chapterId;
    std::optional<std::int64_t> leader;
    std::vector<RevengeMember> member;
    int stamina = 0;
    int minLevel = 0, maxLevel = 0;
};

/// The team slot: nothing yet, the teams open to join, or the player's own team (empty when he has none).
using TeamSlot = std::variant<std::monostate, std::vector<RevengeTeam>, RevengeTeam>;

struct RevengeCopyState {
    int copyId = 0;
    int status = 0;
};

struct RevengeTarget {
    std::int64_t playerId = 0;
    std::string name;
    int level = 0;
    std::int64_t power = 0;
    int icon = 0;
    int copyId = 0;
};

/// A chapter's copies and targets as its last status message gave them.
struct ChapterStatus {
    std::vector<RevengeCopyState> copy;
    std::vector<RevengeTarget> data;
};

struct RevengeTargets {
    int copyId = 0;
    std::vector<RevengeTarget> targets;
    int changesLeft = 0;
};

/// A target's line-up: hero templates at grid positions 1-9.
struct RevengeFormation {
    std::int64_t playerId = 0;
    std::string name;
    std::int64_t power = 0;
    std::map<int, std::pair<int, int>> fighters;  // position -> template, level
};

struct TeammateHeroes {
    std::int64_t playerId = 0;
    std::string name;
    struct Hero {
        int templateId = 0, level = 0;
        double share = 1;
    };
    std::vector<Hero> heroes;
};

struct RevengeReport {
    std::int64_t time = 0;
    std::string attacker, defender;
    bool win = false;
};

/// A swept copy's rewards.
struct RevengeSweep {
    int copyId = 0;
    std::vector<data::DropRecord> items;
};

class ShiXinTaiManager final : public Manager {
public:
    enum EnumTeamStatus { PREPARE = 0, FIGHTING = 1, FIGHTEND = 2, NONE = 3 };
    enum EnumCopyStatus { NOT_CHALLENGE = 1, CHALLENGING = 2, TRUSTING = 3, PASSED = 4 };
    static constexpr int VIP_CODE = 9001, MAX_SEC = 9;
    /// The create-team request is also written to the debug log.
    static constexpr bool IS_TEST = true;
    /// The function the hub gates the dungeon by.
    static constexpr int kFunction = 2225;

    static constexpr Event<> MY_TEAM_REPONSE{"ShiXinTaiManager.MY_TEAM_REPONSE"};
    static constexpr Event<> TEAM_REVENGE_DATA{"ShiXinTaiManager.TEAM_REVENGE_DATA"};
    static constexpr Event<std::vector<data::DropRecord>, std::optional<std::vector<data::DropRecord>>>
        LOTTERY_RESPONSE{"ShiXinTaiManager.LOTTERY_RESPONSE"};
    static constexpr Event<> UpdateNewChatMsg{"ShiXinTaiManager.UpdateNewChatMsg"};
    static constexpr Event<> UpdateInvitationMsg{"ShiXinTaiManager.UpdateInvitationMsg"};
    static constexpr Event<> UpdateTeamInfoMsg{"ShiXinTaiManager.UpdateTeamInfoMsg"};
    static constexpr Event<> CHAPTER_STATUS_DATA_RESPONSE{"ShiXinTaiManager.CHAPTER_STATUS_DATA_RESPONSE"};
    static constexpr Event<> REFRESH_LAST_TIME{"ShiXinTaiManager.REFRESH_LAST_TIME"};
    static constexpr Event<> RESPONSE_TEAMMATE_HP{"ShiXinTaiManager.RESPONSE_TEAMMATE_HP"};
    static constexpr Event<> TEAM_DISSOLVE{"ShiXinTaiManager.TEAM_DISSOLVE"};
    static constexpr Event<> RANDOM_REVENGE_REPONSE{"ShiXinTaiManager.RANDOM_REVENGE_REPONSE"};
    static constexpr Event<> REVENGE_SWEEP_REPONSE{"ShiXinTaiManager.REVENGE_SWEEP_REPONSE"};
    static constexpr Event<> INVITE_INFO_REPONSE{"ShiXinTaiManager.INVITE_INFO_REPONSE"};
    static constexpr Event<> AVOID_WAR_REPONSE{"ShiXinTaiManager.AVOID_WAR_REPONSE"};
    static constexpr Event<> REVENGE_FORMATION_REPONSE{"ShiXinTaiManager.REVENGE_FORMATION_REPONSE"};
    static constexpr Event<> REVENGE_BATTLE_REPORT_RESPONSE{"ShiXinTaiManager.REVENGE_BATTLE_REPORT_RESPONSE"};
    static constexpr Event<> REVENGE_STATE_REPONSE{"ShiXinTaiManager.REVENGE_STATE_REPONSE"};

    static constexpr std::string_view kMainPath = "logic.shixintai.ShiXinTaiMain";
    static constexpr std::string_view kMainLayerPath = "logic.shixintai.ShiXinTaiMainLayer";
    static constexpr std::string_view kCreatePath = "logic.shixintai.ShiXinTaiCreateTeam";
    static constexpr std::string_view kTeamPath = "logic.shixintai.ShiXinTaiTeam";
    static constexpr std::string_view kFriendPath = "logic.shixintai.ShiXinTaiFriendTeam";
    static constexpr std::string_view kMyTeamPath = "logic.shixintai.ShiXinTaiMyTeamShowLayer";
    static constexpr std::string_view kArmyPath = "logic.shixintai.ShiXinTaiArmyLayer";
    static constexpr std::string_view kFightPath = "logic.shixintai.ShiXinTaiFightMain";
    static constexpr std::string_view kVsPath = "logic.shixintai.ShiXinTaiVSLayer";
    static constexpr std::string_view kInfoPath = "logic.shixintai.ShiXinTaiInfoLayer";
    static constexpr std::string_view kAchievePath = "logic.shixintai.ShiXinTaiAchieveLayer";
    static constexpr std::string_view kPrizePath = "logic.shixintai.ShiXinTaiPrize";
    static constexpr std::string_view kSweepPath = "logic.shixintai.SXQuickPassReslutListLayer";

    ShiXinTaiManager();
    void restart() override;

    // --- requests ------------------------------------------------------------------------------------------------
    void requestTeamData(int chapterId);
    void requestCreateTeam(int chapterId, const std::string& levelRange);
    /// An operation on a team; the leader is the caller's, else the held invitation's, else the team's the player
    /// belongs to in the team list. With none known nothing is sent.
    void requestOperateTeam(int operation, std::int64_t target = 0, std::optional<std::int64_t> leader = std::nullopt);
    /// Answers an invitation (0 accepts, 1 refuses): the one of that leader, else the latest held; with none held
    /// nothing is sent.
    void refuseInvite(int answer, std::optional<std::int64_t> leader = std::nullopt);
    void requestInvite();
    void requestTeamChat(const std::string& text);
    void requestTeammateInfo(std::int64_t playerId);
    void lookPlayerInfo(std::int64_t playerId);
    void requestQiangDuoData(int copyId);
    void requestOneQiangduoData(std::int64_t playerId);
    void requestChangeTarget(int copyId);
    void requestFight(int chapterId, int copyId, std::int64_t target, int lineup, std::optional<int> skip = {});
    void requestOneKeyQD(int chapterId);
    void requestMianzhanData();
    void sendMianZhan();
    void requestReport();
    void requestBoxState();
    void requestByAllItem();

    // --- screens -------------------------------------------------------------------------------------------------
    void openMainShiXinTaiLayer();
    void openCreateEditLayer();
    void openCreateTeamLayer(const RevengeTeam& team);
    void openInvitationLayer();
    void openMyTeamShowLayer();
    void openArmyLayer(const RevengeFormation& formation);
    void openFightMainLayer();
    void openVSLayer(const RevengeFormation& formation);
    void openTeammateInfoLayer(const TeammateHeroes& record, std::optional<int> extra = std::nullopt);
    void openAchievementLayer();
    void showBoxLayer(std::optional<int> chapterId);
    void showQuickPassReslutListLayer(const std::vector<RevengeSweep>& list);
    void openRuleLayer();
    void openChatLayer();

    // --- the team slot -------------------------------------------------------------------------------------------
    const TeamSlot& getAllTeam() const { return myTeamData; }
    const TeamSlot& getMyTeamData() const { return myTeamData; }
    const TeamSlot& getTeamInfo() const { return myTeamData; }
    const TeamSlot& clearTeam();
    int getTeamStatus() const { return teamStatus; }
    /// The slot read as a list: no entries while it holds a record.
    const std::vector<RevengeTeam>& teamList() const;
    /// The slot read as a record: none while it holds a list or nothing.
    const RevengeTeam* myTeam() const;
    std::optional<std::int64_t> getMyTeamId() const;
    const std::vector<RevengeMember>* getTeamMemInfo() const;
    std::optional<int> getChallengingChapId() const;
    bool checkIsInTeam() const;
    bool isLeader() const;
    bool isTeamLegal() const;
    bool isAssistPlayer(std::int64_t playerId) const;
    bool checkIsInMyTeamByPlayerID(std::int64_t playerId) const;
    const RevengeMember* getMyTeamByPlayerID(std::int64_t playerId) const;
    bool checkIsInMyTeamByServerID(std::int64_t playerId) const;
    bool canJoin(const RevengeTeam& team) const;

    // --- the dungeon ---------------------------------------------------------------------------------------------
    std::vector<const data::JapanTeamCopyRow*> getSectionInfoByChapId(int chapterId) const;
    const data::JapanTeamCopyRow* getWarSideData(int copyId) const;
    int getMapId() const;
    std::vector<data::RewardDisplay> getDropItemListByChapInfo(const data::JapanTeamChapterRow& row) const;
    int getTimes() const;
    bool checkBaoXiangState() const;
    int getActivityStatus() const;
    bool isFirst();
    const std::optional<RevengeTargets>& getqiangduoData() const { return qiangduoData; }
    const std::optional<RevengeFormation>& getoneQiangduo() const { return oneQiangduo; }
    std::int64_t getMainzhanTime() const { return time; }
    const std::vector<RevengeReport>& getReport() const { return ReportData; }
    const std::vector<std::int64_t>& getInviteMsg() const { return InviteData; }
    /// The resource counter's challenges: the own counter, or the stamina of the team the player belongs to.
    int challengesShown() const;
    /// Whether more challenges may be bought: with no team, or as the leader of the first team of the list.
    bool mayBuyChallenges() const;

    // --- invitations and chat ------------------------------------------------------------------------------------
    bool isInvited() const { return myTeaminfo != nullptr; }
    std::shared_ptr<chat::ChatMessage> onGetInviteMsg() const { return myTeaminfo; }
    const std::vector<std::shared_ptr<chat::ChatMessage>>& getRefuseSuccessMsg() const { return invitationHistory; }
    void deleteInvitationMsg(std::int64_t leaderId);
    bool checkNeedViewTeamBtn() const { return checkIsInTeam() || !invitationHistory.empty(); }
    const std::vector<chat::ChatMessage>& getTeamChatList() const { return teamChatList; }
    const std::vector<chat::ChatMessage>& getTeamChatMsg() const { return teamChatList; }
    bool getTeamChatRedState() const { return teamRedState; }
    void setTeamChatRedState(bool on) { teamRedState = on; }
    bool needShowChatRed() const { return showChatRed; }
    void setChatRedState(bool on) { showChatRed = on; }
    bool checkNeedShowSkip() const { return showSkipInFight; }
    void setNeedShowSkip(bool on) { showSkipInFight = on; }
    void clearAchieveRed();

    // --- red points and tips -------------------------------------------------------------------------------------
    static void setIslandRedPoint(QKWidget* widget, bool show, std::pair<float, float> offset = {0, 0});
    static void setShiXinTaiRedPoint(QKWidget* widget, bool show, std::pair<float, float> offset = {0, 0});
    void showTip(bool before, bool after);
    bool isHaveTip(bool before) const;

    // --- state ---------------------------------------------------------------------------------------------------
    TeamSlot myTeamData;
    int teamStatus = NONE;
    int passedChap = 0;
    std::shared_ptr<chat::ChatMessage> myTeaminfo;
    std::vector<std::shared_ptr<chat::ChatMessage>> invitationHistory;
    std::vector<chat::ChatMessage> teamChatList;
    bool teamRedState = false, showChatRed = false;
    std::map<int, ChapterStatus> enemyList;
    std::optional<RevengeTargets> qiangduoData;
    std::optional<RevengeFormation> oneQiangduo;
    std::int64_t time = 0;
    std::optional<std::int64_t> lastTime;
    std::vector<RevengeReport> ReportData;
    std::vector<std::int64_t> InviteData;
    int activityState = 1;
    bool isShowBox = true;
    std::map<std::string, bool> achievementList;
    bool first = true;
    bool showSkipInFight = false;
    int challengingCopyId = 0;
    bool isFirstLoaded = false, isEnterTeam = false, isEnterFightMain = false;

private:
    void onMyTeam(const s2c::MY_TEAM_REPONSE& message);
    void onTeams(const s2c::TEAM_REVENGE_DATA& message);
    void onChapterStatus(const s2c::CHAPTER_STATUS_DATA_RESPONSE& message);
    void onLottery(const s2c::LOTTERY_RESPONSE& message);
    void onTargets(const s2c::RANDOM_REVENGE_REPONSE& message);
    void onFormation(const s2c::REVENGE_FORMATION_REPONSE& message);
    void onSweep(const s2c::REVENGE_SWEEP_REPONSE& message);
    void onTeammate(const s2c::RESPONSE_TEAMMATE_HP& message);
    void onInviteInfo(const s2c::INVITE_INFO_REPONSE& message);
    void onAvoidWar(const s2c::AVOID_WAR_REPONSE& message);
    void onReports(const s2c::REVENGE_BATTLE_REPORT_RESPONSE& message);
    void onState(const s2c::REVENGE_STATE_REPONSE& message);
    void onBox(const s2c::REWARD_BOX_REPONSE& message);
    void onInvitation(const s2c::TEAM_INVITATION& message);
    void onPassChapter(const s2c::PASS_CHAPTER_RESPONSE& message);
};

}  // namespace nf::trials
