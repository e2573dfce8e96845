#pragma once
// The encounters hub: which encounters the server switches on and the player's level opens, the hub that shows
// them and its red points, the function switches the server sends after the entry (which decide the town's
// events-centre button), the month-card switch, the monthly sign-in record, the meals' state, the homestead's
// level, turntable and invite codes with the sharing of the invitation, the escort convoy and the escort challenge.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"

namespace s2c {
struct FACTION_SWITH_LIST;
struct GET_SIGN;
struct SIGN_RESULT;
struct GET_DINING;
struct DINING;
struct MY_INVITE_CODE_INFO;
struct MY_INVITE_CODE;
struct VERIFY_INVITE_CODE_RESULT;
struct MY_NEW_INVITE_CODE_INFO;
struct HOME_LEVEL_REPONSE;
struct OPEN_HOME_REPONSE;
struct HOME_TURNTABLE_REPONSE;
struct YABIAO;
struct REFRESH_YABIAO_RESULT;
struct YABIAO_RESULT;
struct GET_YABIAO_REWARD_RESULT;
struct CLEAR_YABIAO_CDNOTIFY;
struct ESCORTING_INFO;
struct ESCORTING_FINISH;
}  // namespace s2c

namespace nf::encounters {

/// The monthly sign-in as the server last sent it: the last day signed of the month, and whether today is done.
struct SignRecord {
    int monthDay = 0;
    int month = 1;
    std::optional<bool> isSign;
    int monthDaySum = 0;
};

/// A reward of the last sign-in.
struct SignReward {
    int type = 0;
    int itemId = 0;
    long long number = 0;
};

/// One meal's state: 1 not yet, 2 open now, 3 taken, 4 over.
struct MealState {
    int type = 0;
    int status = 0;
};

/// The player's invite code and the invitations' state. `getRewardRecord` lists "id_earned_claimed" entries joined
/// by "&" (the older message: claimed ids joined by ",").
struct InviteCodeRecord {
    std::int64_t myCode = 0;
    std::int64_t code = 0;
    bool invited = false;
    std::string invitedAward;
    int inviteCount = 0;
    std::string getRewardRecord;
};

/// The homestead's level and experience.
struct JiayuanRecord {
    int level = 0;
    int exp = 0;
};

/// The escort convoy as the server last sent it: the cart's grade (1 to 5), its journey in milliseconds of the
/// server's clock, its status (0 waiting, 1 under way, any other arrived), the free re-rolls and journeys left and
/// the sycee of the next paid re-roll. Journeys left unset: the record says nothing yet.
struct YabiaoRecord {
    int id = 1;
    std::int64_t startTime = 0, endTime = 0;
    int status = 0;
    int leftFreeRefreshTime = 0;
    std::optional<int> leftYabiaoTime;
    int nextRefreshCostSysee = 0;
};

/// The escort challenge as the server last sent it, with the server time (seconds) at which the wait ends.
struct EscortingRecord {
    int type = 0, times = 0, days = 0;
    std::int64_t remainWaitTime = 0;
    std::int64_t enableTime = 0;
};

/// The contract card: the month-card service's card of the first top-up card row, times in milliseconds.
struct ContractRecord {
    bool OwnMonthCard = false;
    int id = 0;
    std::int64_t startTime = 0, endTime = 0, lastGotRewardTime = 0;
};

/// The homestead screen as the manager drives it: redrawn on every homestead answer while open, and the turntable
/// opened over it when it opens afresh.
class JiayuanScreen {
public:
    virtual ~JiayuanScreen() = default;
    virtual void refreshUI(bool levelRose) = 0;
    virtual void onZhuanpanClickHandle() = 0;
};

class QiyuManager final : public Manager {
public:
    /// A function switch as the server last sent it.
    struct FunctionSwitch {
        int id = 0;
        bool isOpen = false;
    };

    static constexpr std::string_view kHomeLayer = "logic.qiyu.QiyuHomeLayer";
    static constexpr std::string_view kLoginCodeLayer = "logic.qiyu.JiayuanLoginCodeLayer";
    static constexpr std::string_view kInviteSendLayer = "logic.qiyu.JiayuanInviteSendLayer";
    static constexpr std::string_view kShareLayer = "logic.qiyu.JiayuanShareLayer";
    static constexpr std::string_view kInviteSuccessLayer = "logic.qiyu.JiayuanInviteSuccess";
    static constexpr std::string_view kMonthCardBuyLayer = "logic.qiyu.MonthCardBuyLayer";
    static constexpr std::string_view kMonthCardGetLayer = "logic.qiyu.MonthCardGetLayer";
    /// Encounter kinds run from 1 (meals) to 9; kind n is gated by the function 900 + n.
    static constexpr int kKinds = 9, kFunctionBase = 900;
    /// The invitation's share and the level-up's.
    static constexpr int kInviteShare = 1, kLevelUpShare = 2;

    static constexpr Event<> getSignRequest{"getSignRequest"};
    static constexpr Event<> signResult{"signResult"};
    static constexpr Event<> monthCardUpdate{"monthCardUpdate"};
    static constexpr Event<> eatPigInfo{"eatPigInfo"};
    static constexpr Event<> UpdateInviteCodeInfo{"UpdateInviteCodeInfo"};
    static constexpr Event<> CheckInviteCodeEvent{"CheckInviteCode"};
    /// The contract card was bought; today's contract reward was granted.
    static constexpr Event<> BuyMonthCardPrize{"BuyMonthCardPrize"};
    static constexpr Event<> GetMonthCardPrize{"GetMonthCardPrize"};
    /// The turntable's drawn cell.
    static constexpr Event<int> HOME_TURNTABLE_REPONSE{"QiyuManager.HOME_TURNTABLE_REPONSE"};
    /// The convoy's record arrived or its coins were claimed; a re-roll went through; a journey started.
    static constexpr Event<> rewardYaBiao{"rewardYaBiao"};
    static constexpr Event<> refreshYaBiao{"refreshYaBiao"};
    static constexpr Event<> beginYaBiao{"beginYaBiao"};
    static constexpr Event<> EscortingInfoUpdate{"QiyuManager.EscortingInfoUpdate"};
    static constexpr Event<> EscortingFinish{"QiyuManager.EscortingFinish"};

    static constexpr std::string_view kJiayuanLayer = "logic.qiyu.JiayuanLayer";
    /// The escort challenge's status: waiting for the next challenge, one may be fought, (never given), today's
    /// challenges used up.
    static constexpr int Escorting_Status_Coming = 1, Escorting_Status_Can_Challenge = 2, Escorting_Status_Finished = 3,
                         Escorting_Status_TodayTimes_Is_Zero = 4;

    QiyuManager();

    /// Whether the server offers an encounter kind (stone gambling always), or for 12 the month card; any other
    /// index counts as open.
    bool QiyuFuctionIsOpenByIndex(int index) const;
    /// Some encounter of kinds 1 to 6 is offered: always, as stone gambling is.
    bool QiyuFuctionIsOpen() const;
    bool SignIsOpen() const;
    /// The switch of index i + 10; the online reward's (15) is always open.
    bool ActivityFuctionIsOpenByIndex(int i) const { return QiyuFuctionIsOpenByIndex(i + 10); }
    bool ActivityFuctionOnlineReward() const { return ActivityFuctionIsOpenByIndex(5); }

    /// True when some function switch from 11 to 20 is present and open: the town shows its events button.
    bool ActivityFuctionIsOpen() const;
    /// The month-card server switch: the town shows its month-card button by it.
    bool MonthCardIsOpen() const;
    const std::map<int, FunctionSwitch>& FunctionSwitchList() const { return switches_; }
    /// The shop tab is offered and this device has not chosen it yet.
    bool isTouchTmall() const;

    /// Opens the hub on a kind's tab; a kind the server does not offer falls back to the last offered of 1 to 5
    /// (none: a toast); below the tab's open level nothing opens.
    void OpenHomeLayer(int kind = 1);
    /// The hub on the sign-in tab, unless a tutorial step is showing.
    void OpenSignLayer();

    /// A kind's red point, false below its open level; the hub's is any kind's.
    bool isHaveRedPointWithIndex(int kind) const;
    bool isHaveRedPoint() const;

    // The monthly sign-in.
    const std::optional<SignRecord>& GetSignRequest() const { return sign_; }
    const std::vector<SignReward>& SignResult() const { return signResult_; }
    /// A sign-in record is held and today's sign-in is not done.
    bool IsSignToday() const;
    void GetSignStatus();
    void SignRequest();
    /// The daily reset: the record moves on a day (a new month starts with no day signed), today is not signed.
    void resetQiyuData();

    // The contract card.
    const ContractRecord& ContractInfo() const { return contract_; }
    /// Drops a card that ran out, then opens the claim popup while a card is in force and the buy popup otherwise.
    void EntryMonthCard();
    /// Claims today's contract reward.
    void GetContractPrize();

    // The meals.
    /// The state of a meal type, 4 (over) when the server has not named it.
    int getEatPigState(int type) const;
    bool CanEatPig() const;
    /// Seconds until 70 s after the edge of the first meal that is not yet open or open now: its window's start or
    /// end in the UTC+8 day; 1 once that is past; none without such a meal.
    std::optional<int> getEatPigCutDown() const;
    void SengQueryEatPigMsg();
    void requestDining();
    const std::string& lastDietTime() const { return lastDietTime_; }

    // The homestead and invitations.
    const JiayuanRecord& getJiayuanData() const { return jiayuan_; }
    int getJiayuanLevel() const { return jiayuan_.level; }
    void setJiayuanLevel(int level) { jiayuan_.level = level; }
    /// The homestead's attribute bonus to every line-up hero, by attribute id; and the next level's.
    std::map<int, double> getJiayuanAttr() const;
    std::map<int, double> getJiayuanNextAttr() const;
    /// Enters the homestead (the screen opens on the answer); refused with a toast while the server has it off. The
    /// flag (the turntable wished for) changes nothing: the turntable opens over every fresh homestead.
    void requestOpenJiayuan(bool lunpan = false);
    void requestJiayuanLunpan();
    /// Feeds experience goods: {goods id, count} pairs.
    void requestJiayuanLevelUp(const std::vector<std::pair<int, int>>& items);
    bool isOpenLunpan() const { return isOpenLunpan_; }
    const InviteCodeRecord& GetInviteCodeData() const { return invite_; }
    /// The player may still enter an inviter's code: at most the invite level and not invited yet.
    bool canBeInvited() const;
    bool checkJiayuanRedPoint() const;
    bool checkBeInviteRedPoint() const;
    void VerifyInviteCode(std::int64_t code);
    void CheckInviteCode(std::int64_t code);
    void requestInviteCodeGift(int id);
    void GetInviteCodePrizeRequest(int id) { requestInviteCodeGift(id); }
    /// The older screens' ask for the record, which asks the server nothing: the record comes at login.
    void GetInviteCodeDataRequest() const {}
    void requestHomeShare();

    /// Keeps a code typed before the character exists; none and the empty text leave the kept one.
    void setLoginAcceptCode(std::optional<std::string> code);
    /// The code typed in the invite popup at the character's creation, if any.
    std::optional<std::string> getLoginAcceptCode() const { return loginAcceptCode_; }
    /// Opens the popup in which a new player types an invite code.
    void openLoginAcceptLayer();
    /// The accept reward's popup, once an invited player is in the town.
    void openInviteSuccessLayer();
    /// The invitation text popup for a kind of share (1 the invitation, 2 a level-up).
    void goShare(int shareType = kInviteShare);
    /// The share channel popup.
    void goShare2();
    /// Shares on a channel: without the publisher's SDK the share request goes at once; with it, once the SDK
    /// reports the share done.
    void share(int channel);
    int shareType() const { return shareType_.value_or(kInviteShare); }
    /// The share text: the four catalogue pieces around the server's name, the player's and the own code.
    std::string shareText() const;
    /// The current server's name in brackets, as the invitation names it.
    static std::string bracketedServerName();

    // The escort convoy.
    const std::optional<YabiaoRecord>& yabiaoData() const { return yabiao_; }
    void RequestYaBiaoInfo();
    void RequestRefreshYaBiao();
    void RequestBeginYaBiao();
    void RequestClearYaBiaoCD();
    void RequestGetYaBiaoReward();
    /// Journeys known and: the cart waits with journeys left, its journey is over, or its coins wait.
    bool YABIAOIsHaveRedPoint() const;

    // The escort challenge.
    const std::optional<EscortingRecord>& escortingInfo() const { return escorting_; }
    bool escortingFinishMark() const { return escortingFinishMark_; }
    /// Seconds until the next challenge may start, 0 when none is to wait for.
    int getEscortingWaitTime() const;
    /// The status and, while waiting, the wait in seconds; none before the first record or without its escort's row.
    std::optional<std::pair<int, int>> getEscortingStatus() const;
    bool EscortingHaveRedPoint() const;
    /// Fights the next challenge, unless today's are used up or the wait still runs (a toast says which).
    void requestChallengeEscorting(int value = 0);
    /// Claims the final reward once the escort is over (before it, a toast).
    void requestGetEscortingReward();

    void restart() override;
    void dailyReset() override { resetQiyuData(); }

private:
    void FunctionSwitchMsgHandle(const s2c::FACTION_SWITH_LIST& message);
    void onReceiveSignStatus(const s2c::GET_SIGN& message);
    void onReceiveSignResult(const s2c::SIGN_RESULT& message);
    void EatPigStateMsgHandle(const s2c::GET_DINING& message);
    void EatPigMsgHandle(const s2c::DINING& message);
    void InviteCodeInfoMsgHandle(const s2c::MY_INVITE_CODE_INFO& message);
    void GetCodeMsgHandle(const s2c::MY_INVITE_CODE& message);
    void CheckInviteCodeMsgHandle(const s2c::VERIFY_INVITE_CODE_RESULT& message);
    void onReceiveInviteCodeEvent(const s2c::MY_NEW_INVITE_CODE_INFO& message);
    void onReceiveJiayuanLevel(const s2c::HOME_LEVEL_REPONSE& message);
    void onReceiveOpenJiayuan(const s2c::OPEN_HOME_REPONSE& message);
    void onReceiveJiayuanLunpan(const s2c::HOME_TURNTABLE_REPONSE& message);
    void onReceiveYaBiaoInfo(const s2c::YABIAO& message);
    void onReceiveRefreshYaBiao(const s2c::REFRESH_YABIAO_RESULT& message);
    void onReceiveBeginYaBiao(const s2c::YABIAO_RESULT& message);
    void onReceiveRewardYaBiao(const s2c::GET_YABIAO_REWARD_RESULT& message);
    void onReceiveClearCDYaBiao(const s2c::CLEAR_YABIAO_CDNOTIFY& message);
    void onReceiveEscortingInfo(const s2c::ESCORTING_INFO& message);
    void onReceiveEscortingFinish(const s2c::ESCORTING_FINISH& message);
    void sendShare();
    void readContract();

    /// Kept by id until the server sends the id again; a logout keeps them too.
    std::map<int, FunctionSwitch> switches_;
    std::optional<SignRecord> sign_;
    std::vector<SignReward> signResult_;
    std::string lastDietTime_;
    std::optional<std::vector<MealState>> meals_;
    JiayuanRecord jiayuan_;
    InviteCodeRecord invite_;
    std::optional<std::string> loginAcceptCode_;
    std::optional<int> shareType_;
    ContractRecord contract_;
    bool isOpenLunpan_ = false;
    std::optional<YabiaoRecord> yabiao_;
    std::optional<EscortingRecord> escorting_;
    bool escortingFinishMark_ = false;
};

}  // namespace nf::encounters
