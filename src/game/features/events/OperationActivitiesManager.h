#pragma once
// The events centre: the timed activities the server announces (login, online-time, VIP and level goals, top-ups and
// spending, casino bets, exchanges, score rankings, shops, the fund, group buys, rebates, the anniversary), kept as
// records in the server's order of weight, each with its reward entries read by its type's grammar, its progress
// and what was claimed; the local progress of top-ups, spending, level and VIP between the server's reports; the
// claims; the red points; the online-time countdown; the fund; and the super rebate's offer and state.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/data/RewardDisplay.h"

namespace s2c {
struct ACTIVITY_INFO_LIST;
struct ACTIVITY_INFO;
struct ActivityInfoRecord;
struct ActivityProgressRecord;
struct ACTIVITY_PROGRESS_LIST;
struct ACTIVITY_PROGRESS;
struct GOT_ACTIVITY_REWARD_RESULT;
struct SUPER_REBATE_CONFIG_RESPONSE;
struct SUPER_REBATE_STAUS;
struct FUND_DATA;
struct BUY_FUND_RESPONSE;
struct REWARD_FUND_RESPONSE;
struct LIMIT_HOT_INFO_RESPONSE;
struct GROUPON_INFO_REPONSE;
struct GROUPON_BUY_REPONSE;
struct GROUPON_SETTLE_REPONSE;
struct LIMIT_HOT_BUY_REPONSE;
struct BUY_BACK_INFO_RESPONSE;
struct BUY_BACK_BUY_REPONSE;
}  // namespace s2c

namespace nf::data {
struct RechargeRow;
struct FundRow;
}  // namespace nf::data

namespace nf::events {

/// A casino turn: what one bet costs and in which resource.
struct CasinoTurn {
    int Num = 0, resType = 0;
};
/// An exchange: the inputs to pick one of and the cost (triple lists as texts), what comes out, the discount level
/// and how often it was made.
struct ExchangeTerms {
    std::string input, cost, out;
    int discount = 0, changeTime = 0;
};
/// A rank band of a score ranking: its ranks as the server wrote them, the extra reward for a score threshold, and
/// the band's holder as the last report named it. `status` and the scores stay absent until a report.
struct ScoreBand {
    std::string minlevel, maxlevel;
    int extraStatus = 0;
    std::vector<data::RewardDisplay> extraReward;
    std::optional<int> minScore, maxScore;
    std::string userName, serverName;
};
/// A recruit-count goal: recruits of each kind it needs.
struct EmployGoal {
    struct Condition {
        int employType = 0, employNum = 0;
    };
    std::vector<Condition> condition;
};
/// An anniversary mission (its progress in `status`, taken or not) or an anniversary exchange (made `count` times).
struct AnniversaryMission {
    int Id = 0, Istake = 0;
};
struct AnniversaryExchange {
    int Id = 0, count = 0;
};
/// A gathering event's discounted goods: the price, the goods, how many are offered and the discount.
struct GatheringGoods {
    int nPrice = 0, type = 0, itemId = 0, nCount = 0, nDiscount = 0;
    std::int64_t number = 0;
};
/// A goods of the shops whose goods come by a message of their own (limited hot shop, full cut): its prices in sycee,
/// its badge, the server-wide stock and the player's limit, and what is sold and bought of them.
struct ShopGoods {
    int price = 0, nowPrice = 0;
    std::optional<int> discount;
    int serverNumMax = 0, selfNumMax = 0, serverBuyNum = 0, selfBuyNum = 0;
    int serverLeft() const { return serverNumMax - serverBuyNum; }
    int selfLeft() const { return selfNumMax - selfBuyNum; }
};
/// A step of a group buy's ladder: from `num` units bought on the server, a unit costs `price`.
struct GrouponPriceTier {
    int num = 0, price = 0;
};
/// Who bought how many units of a group buy's goods (the units are the buyer's total).
struct GrouponBuyer {
    std::int64_t playerId = 0;
    std::string name, guildName;
    int num = 0;
};
/// A group buy's goods: its base price (paid at purchase), the ladder in the server's order, its badge, what the
/// player may hold and holds, the server-wide count (the ladder's end) and units bought, whether it is over, and the
/// buyers in the order they first bought.
struct GrouponGoods {
    int price = 0;
    std::vector<GrouponPriceTier> priceTbl;
    std::optional<int> discount;
    int selfBuyLimitNum = 0, selfBuyCurrentNum = 0, serverBuyLimitNum = 0, serverBuyCurrentNum = 0;
    bool isEnd = false;
    std::vector<GrouponBuyer> playerList;
    int selfLeft() const { return std::max(selfBuyLimitNum - selfBuyCurrentNum, 0); }
};
/// A money shop's goods of one tier bought: the day or goal and its rewards; status 1 open, 0 claimed.
struct MoneyShopTier {
    int shopType = 0, shopCost = 0;
    struct Entry {
        int id = 0, status = 1;
        std::vector<data::RewardDisplay> reward;
    };
    std::vector<Entry> rewardData;
};

/// One reward entry of an activity. `id` is the goal the player's value must reach (a day, a level, an amount, the
/// online seconds; for a single top-up the amount of one qualifying top-up), `key` the key the entry is looked up by
/// (the goal, or its position for the kinds keyed by position), `index` its position from 1. What only one grammar
/// carries is in `terms`.
struct ActivityRewardEntry {
    int id = 0, key = 0, index = 0;
    std::vector<data::RewardDisplay> reward;
    /// Claims open (single top-up), the server's marks (by type, see getActivityRewardStatus); absent for a score
    /// band before its first report.
    std::optional<int> status = 0;
    /// Single top-up: the most top-ups the tier counts, the claims made, the qualifying top-ups so far.
    int maxtime = 0, gottime = 0, nowPayTimes = 0;
    /// Day-by-day top-up: the amount the day also needs.
    int minRecharge = 0;
    /// Timed goods of the shops by message: their window in server seconds (absent: always).
    std::optional<std::int64_t> beginTime, endTime;
    std::variant<std::monostate, CasinoTurn, ExchangeTerms, ScoreBand, EmployGoal, AnniversaryMission,
                 AnniversaryExchange, GatheringGoods, ShopGoods, GrouponGoods>
        terms;

    int statusOr(int absent) const { return status.value_or(absent); }
    template <class T>
    const T* as() const {
        return std::get_if<T>(&terms);
    }
    template <class T>
    T* as() {
        return std::get_if<T>(&terms);
    }
};

/// Drop triples "kind,item,amount" joined by the separator; a triple whose item the tables do not know is left out.
std::vector<data::RewardDisplay> rewardTriples(std::string_view text, char separator);

/// A money-back threshold of the full cut as the popup shows it: reached (state 1) once the spending is the total.
struct MoneyBackRow {
    int id = 0;
    std::string title;
    int currNum = 0, totalNum = 0, state = 0;
};
/// A line of the full cut's history: the goods' first item and when (ms).
struct FullCutHistory {
    data::RewardDisplay item;
    std::int64_t time = 0;
};

/// The reward status of an entry, as pages and red points read it.
enum ActivityRewardStatus : int {
    Status_CanGet = 0,
    Status_NotStarted = 1,
    Status_Ended = 3,
    Status_AllOnlineGot = 4,
    Status_Got = 5,
    Status_Counting = 6,
    Status_NoSuch = 7,
    Status_CanNotGet = 8,
};

/// One activity as the centre keeps it: its texts, its visibility, its show group and its span in server-clock
/// seconds (absent: unbounded), its sort weight and the player's progress.
struct ActivityRecord {
    int id = 0, type = 0;
    std::string name, title, details, reward, resetCron;
    /// 0 hidden, 1 always shown, anything else shown inside its window; absent counts as 2 (and reads as long-term
    /// on the pages).
    std::optional<int> status;
    bool multiSever = false;
    /// 0 ordinary, 1 featured, 2 limited store, 3 exchange.
    int import_show = 0;
    /// The shops by message: their goods are still to be asked for.
    bool sendDataFlag = false;
    std::optional<std::int64_t> beginTime, endTime;
    int show_weight = 1;
    /// The player's progress: amount topped up or spent, level, VIP level, bets placed, or the day's top-up.
    std::int64_t value = 0;
    /// Continuous, day-by-day and recruit-count kinds: the current day (from 1) or the progress number; extend the
    /// server's extension number.
    std::int64_t progress = 0, extend = 0;
    /// The gathering goods' progress: a number per goods.
    std::vector<std::int64_t> progressList;
    /// Score rankings: the player's rank, 0 when unranked; absent before the first report.
    std::optional<int> rank;
    /// Exchanges: the discount item kinds accepted.
    std::vector<int> discountTypeList;
    /// Money shop: its tiers by number, and the tier bought (0 none).
    std::map<int, MoneyShopTier> AllMoneyShopData;
    int shopType = 0;
    /// Recruit counts by recruit kind.
    std::map<int, int> employStatus;
    /// The reward entries in text order.
    std::vector<ActivityRewardEntry> activityReward;
    /// The reward text is absent (as opposed to empty).
    bool rewardAbsent = false;
    /// Full cut: the buy-back ratio (absent for an empty one), the spending so far, the money-back rows (not reached
    /// first) and the history of goods bought and given back, newest first.
    std::optional<int> buyNumber, backNumber;
    int consumeNum = 0;
    std::vector<MoneyBackRow> moneyBackList;
    std::vector<FullCutHistory> buyList, buyBackList;

    /// 1 or absent: long-term, as the pages show it.
    bool longTerm() const { return !status || *status == 1; }
};

/// One second of the online-time rewards' countdown, as a listener is told it: the time left as text and in
/// seconds, and whether a reward can be claimed now.
struct OnlineRewardTick {
    std::string desc;
    std::int64_t timeCount = 0;
    bool bPrize = false;
    int id = 0;
};

/// The online-time rewards' state: claims made, seconds to the next reward (absent before any report), and the
/// seconds as last set (0 once the countdown ran out).
struct OnlineRewardData {
    int onlineRewardCount = 0;
    std::optional<std::int64_t> timeCount;
    std::int64_t onlineRewardRemainingTimes = 0;
};

/// What the super rebate offers: the picture of its amount and up to five goods.
struct SuperRebateOffer {
    int kind = 0;
    struct Item {
        int goodId = 0, num = 0, type = 0;
    };
    std::vector<Item> items;
};

class OperationActivitiesManager final : public Manager {
public:
    static constexpr int Type_Normal_Login = 1, Type_Continue_Login = 2, Type_Online = 3, Type_VIP = 4,
                         Type_Team_Level = 5, Type_Total_Recharge = 6, Type_Single_Recharge = 7, Type_Total_Consume = 8,
                         Type_Casino = 9, Type_Exchange = 10, Type_Ten_Card = 11, Type_More_RedBag = 12,
                         Type_Pay_Back_RedBag = 13, Type_Score_Exchange = 14, Type_Hit_Egg = 15, Type_Score_Egg = 16,
                         Type_Money_Shop = 17, Type_Continue_Recharge = 18, Type_Shop_Employ = 19,
                         Type_Active_XunBao = 20, Type_Score_XunBao = 21, Type_Total_YuanBao = 22, Type_Ten_Orange = 23,
                         Type_JiangHuSheLi = 24, Type_LongMenPo = 25, Type_jianghumoney = 26,
                         Type_New_Continue_Recharge = 27, Type_Day_Recharge = 28, Type_Tian_Ji_Lun = 29,
                         Type_Tian_Ji_Lun_SCORE = 30, Type_Pub_Recruit_SCORE = 31, Type_Xia_Ke_Xing = 32,
                         Type_Xia_Ke_Xing_SCORE = 33, Type_Limit_Shop = 34, Type_Full_Cut = 35, Type_Group_On = 36,
                         Type_Recharge_Cord = 37, Type_LangHuan = 39, Type_ChaoJiFanLi = 40, Type_ZhouNianH = 41,
                         Type_ZhouNianK = 42, Type_ZhouNianD = 43, Type_ShiXinTai = 44, Type_GoldenCard = 50,
                         Type_NianShou = 51, Type_DaNianShou = 52, Type_JiangHuJuHui = 54;
    /// Registered by the town as events that nothing raises.
    static constexpr int GET_ACITIVTY_REWARD_SUCCESS = 1, ACITIVTY_REWARD_RECORD = 2;
    /// The fund's tiers, from 1.
    static constexpr int kFundTiers = 3;
    /// The town's online-time listener; an online page's row k listens as kRowListenerBase + k.
    static constexpr int kTownListener = 1001, kRowListenerBase = 3000;

    static constexpr Event<> MSG_ACTIVITY_UPDATE{"GameActivitiesManager.MSG_ACTIVITY_UPDATE"};
    static constexpr Event<> MSG_ACTIVITY_PROGRESS_UPDATE{"GameActivitiesManager.MSG_ACTIVITY_PROGRESS_UPDATE"};
    /// A claim was granted: the activity id and the entry's index as the claim named it.
    static constexpr Event<int, int> MSG_ACTIVITY_GET_REWARD{"GameActivitiesManager.MSG_ACTIVITY_GET_REWARD"};
    static constexpr Event<> MSG_ACTIVITY_FUND_DATA_UPDATE{"GameActivitiesManager.MSG_ACTIVITY_FUND_DATA_UPDATE"};
    static constexpr Event<> MSG_LIMIT_HOT_UPDATE{"GameActivitiesManager.MSG_LIMIT_HOT_UPDATE"};
    static constexpr Event<> MSG_FULL_CUT_UPDATE{"GameActivitiesManager.MSG_FULL_CUT_UPDATE"};
    static constexpr Event<> MSG_GROUP_ON_UPDATE{"GameActivitiesManager.MSG_GROUP_ON_UPDATE"};
    static constexpr Event<> SUPER_REBATE_CONFIG_RESPONSE{"GameActivitiesManager.SUPER_REBATE_CONFIG_RESPONSE"};
    static constexpr Event<> SUPER_REBATE_STAUS{"GameActivitiesManager.SUPER_REBATE_STAUS"};
    /// The my-cultivation panel's pages to keep: left and right, -1 unchanged.
    static constexpr Event<int, int> SAVE_MYTRAIN_SCENE{"GameActivitiesManager.SAVE_MYTRAIN_SCENE"};

    OperationActivitiesManager();
    ~OperationActivitiesManager() override;

    // --- the activity list ----------------------------------------------------------------------------------
    /// Every activity, heavier first, then by ascending id. A push or a sort moves records: keep ids, not pointers.
    const std::vector<ActivityRecord>& activities() const { return list_; }
    const ActivityRecord* getActivityInfo(int id) const;
    const ActivityRecord* getActivityData(int id) const { return getActivityInfo(id); }
    /// The first activity of the type in list order, shown or not.
    const ActivityRecord* getActivityInfoByType(int type) const;
    /// The first activity of the type (with running, the first whose end lies after now; no end counts as running).
    std::optional<ActivityRecord> ActivityWithType(int type, bool running = false) const;
    /// Shown now. Asking may send a shop's goods request once its window opens (which is why it is not const).
    bool isActivityShowWithInfo(const ActivityRecord* record);
    /// False, with a log line, for an id not in the list.
    bool isActivityShow(int id);
    /// True when now lies before the start or after the end (both ends belong to the window).
    bool checkTimeIsExpired(std::optional<std::int64_t> begin, std::optional<std::int64_t> end) const;
    bool ActivityTypeIsOpen(int type);
    static bool ActivitgIsOpen(int /*any*/) { return false; }
    /// The ids of every shown activity, in list order.
    std::vector<int> getOpenActivityList();
    /// The ids of the shown activities of one show group, leaving out types that are never listed.
    std::vector<int> getOpenAndShowActivityList(int group);
    /// The end, in seconds, of the first shown activity of the type; 0 when none is shown or it has no end.
    std::int64_t getActivityOnLineTime(int type);
    /// The anniversary's switches closed: its activities (ids 41 and 42, or 43) leave the list, which is told.
    void removeAnniversaryActicity();
    void removeAnniversaryActicityD();
    /// An anniversary exchange, behind the veil.
    void ExchangeRewardRequest(int exchangeId);

    // --- reward entries ---------------------------------------------------------------------------------------
    /// Rebuilds the record's entries from its reward text, by the grammar of its type.
    void updateActivityRewardData(ActivityRecord& record);
    /// The record's entries; none for an unknown id.
    const std::vector<ActivityRewardEntry>& getActivityRewardList(int id) const;
    /// The entry stored under the key, or null.
    const ActivityRewardEntry* getActivityRewardData(int id, int key) const;
    std::int64_t getActivityVaule(int id) const;
    static bool getRewardCondition(const ActivityRecord& record, std::int64_t goal) { return goal <= record.value; }
    /// The entries whose own window holds now (start inclusive, end exclusive; an unbounded entry always).
    std::vector<ActivityRewardEntry> getRewardItemByActivityType(int id) const;
    /// The two texts every reward row of the type carries (keys of the catalogue), empty for other types.
    static std::pair<std::string, std::string> getRewardItemDesc(int type);
    /// The money shop's tier, or null.
    const MoneyShopTier* moneyShopTier(int id, int tier) const;

    // --- progress and claims ----------------------------------------------------------------------------------
    void updateSingleActivityProgess(const s2c::ActivityProgressRecord& record);
    /// The status of the entry stored under the key (ActivityRewardStatus).
    int getActivityRewardStatus(int id, int key) const;
    /// Claims an entry behind the veil (its position from 1; the money shop's goal in the tier bought; a purchase its
    /// count); spending marks a casino bet, whose sycee counts towards no spending activity until its result.
    void sendMsgToGetActivityReward(int id, int index, bool spending = false, int discountId = 0,
                                    const std::string& input = {}, int count = 0);
    void sendMsgToGetActivityUpdate(int id);
    /// The casino's bet mark is set (tests, and the casino page's own checks).
    bool skipSyceeExpendMark() const { return skipSyceeExpendMark_; }

    // --- red points ---------------------------------------------------------------------------------------------
    /// Whether an activity of the show group has a reward to claim now.
    bool isHaveRewardCanGet(int group = 0);
    bool isHaveRewardCanGetByActivity(const ActivityRecord* record);
    bool isHaveRewardCanGetByActivityId(int id);
    /// The next bet of the casino can be placed now.
    bool isCanCasino(int id) const;
    /// A gold-egg event is announced and has not begun.
    bool bShowGoldEgg() const;

    // --- local progress -------------------------------------------------------------------------------------
    /// One purchase of a top-up row counts towards the single, total and continuous top-ups; no row, nothing.
    void SysceeSupply(int rechargeId, const data::RechargeRow* row);
    /// One top-up of the amount for a single-top-up record: its tier of that exact amount gains a claim.
    void UpdateActityDanbiChongzhiRewaerd(ActivityRecord& record, std::int64_t amount);
    /// The VIP activities take the new level.
    void vipChanged(int level);
    /// Sycee spent (held minus the new amount) counts towards the spending activities.
    void SysceeExpend(std::int64_t spent);
    /// The level activities take the player's new level, and the fund's tiers are worked out again.
    void levelChanged(int level);
    /// One claim applied to the entry at a position (from 1): its open claims drop by one.
    static void UpdateActityReward(ActivityRecord& record, int position);
    /// The daily reset: the activities' reset schedules go to the log.
    void dailyReset() override;

    // --- online-time rewards -------------------------------------------------------------------------------------
    /// Registers or replaces the listener under the id (its place kept); it is told the countdown once a second
    /// while rewards remain. Nothing, and the countdown stopped, while the activity is hidden or fully claimed.
    void addOnlineRewardListener(const void* owner, int id, std::function<void(const OnlineRewardTick&)> handler);
    void removeOnlineRewardTimer(int id);
    void stopTimerAndRemoveListener();
    void onlineRewardTimerUpdate();
    int getOnlineRewardCount() const;
    bool AllOnlineRewardIsReceived() const { return getOnlineRewardCount() <= online_.onlineRewardCount; }
    bool ActivityOnlineIsOpen() { return isActivityShow(onlineActivityId_); }
    /// Claims the next online-time reward, or tells why not.
    void requestReceiveOnlineReward();
    const OnlineRewardData& onlineRewardData() const { return online_; }
    bool bOnlineRewardOnTime() const { return onlineDue_; }
    int onlineActivityId() const { return onlineActivityId_; }
    bool onlineTimerRunning() const { return onlineTimer_.has_value(); }
    /// The countdown of a row (its position from 1), or absent.
    std::optional<std::int64_t> onlineRowCountdown(int position) const;

    // --- the fund ---------------------------------------------------------------------------------------------
    /// The tier's rows, claimed last, then by id.
    std::vector<const data::FundRow*> getfundDataByType(int tier) const;
    /// A row's status: 0 not bought, 1 bought, 2 claimed; absent before the server named it.
    std::optional<int> fundStatus(int fundId) const;
    void requestBuyFundDataEvent(int tier);
    void requestRewardFundDataEvent(int fundId);
    bool getFundDataRedPointForMenuLayer() const;
    bool getFundDataRedPointByType(int tier) const;
    void resetFundDataRedPointInVisible(int tier);
    /// Some row of another tier is bought and unclaimed.
    bool isBuyOtherFundData(int tier) const;
    /// The tier of the first bought, unclaimed row in table order; 1 when none.
    int getFundDataActivityIndex() const;

    // --- the shops by message ---------------------------------------------------------------------------------
    /// Buys a money-shop tier behind the veil; the next progress names the tier bought.
    void sendMsgToBuyMoneyShop(int id, int tier);
    /// Buys units of a limited hot shop's goods; the buy dialog closes on the goods update that follows.
    void sendLimitHotInfoBuyMsg(int goodsId, int count);
    /// True once after a purchase was sent (the flag is cleared): the buy dialog closes.
    bool checkNeedCloseLimitHotShopLayer();
    /// Buys units of a group buy's goods (the caller shows the veil); its buy dialog closes on the update that follows.
    void requestGrouponBuy(int goodsId, int count);
    /// True once after a group-buy purchase was sent (the flag is cleared): the buy dialog closes.
    bool checkNeedCloseGrouponShopLayer();
    /// The group buy's goods the player holds units of, in the server's order (copies).
    std::vector<ActivityRewardEntry> getMyGrouponList() const;
    /// The buyers of a group buy's goods; none when the activity or the goods is missing.
    std::vector<GrouponBuyer> getGrouponHistoryList(int goodsId) const;
    /// Buys pieces of a full-cut goods behind the veil.
    void requestFullCutBuyMsg(int goodsId, int count);
    /// The day's change for the full cut's money back: the spending counts from 0 again.
    void moneyBackReset_24();
    /// A shop's activity has ended under its page: after the current call every screen closes, with the time-out
    /// toast, once however many pages and dialogs find it.
    void closeAllForTimeout();

    // --- the centre -----------------------------------------------------------------------------------------
    /// Opens the centre for a show group; with no activity at all, a toast.
    void openHomeLayer(int group = 0);

    // --- the super rebate -----------------------------------------------------------------------------------
    void requestSuperRebateConfig();
    void requestRebateStausdRequst();
    void requestRebateRewardRequst();
    const std::optional<SuperRebateOffer>& SuperRebateConfigReward() const { return superRebate_; }
    /// 0 not yet earned, 1 claimable, 2 claimed; none before the first report.
    std::optional<int> ChaojiFanLiLq() const { return superRebateState_; }

    void restart() override;

    /// "00:00:00" for 0 or less, else hours (beyond 24 too), minutes and seconds, two digits at least.
    static std::string TimeConvertString(std::int64_t seconds);
    /// An activity's window as a page shows it: long-term for status 1 or absent, else start " - " end.
    static std::string getDateString(std::optional<std::int64_t> begin, std::optional<std::int64_t> end,
                                     std::optional<int> status);
    /// The show group of an activity: limited store, then exchange, then featured, else ordinary.
    static int showGroupOf(int type, bool limitStore, bool show);

private:
    struct OnlineListener {
        int id = 0;
        const void* logic = nullptr;  // the owner, kept only; owners remove their ids when their events end
        std::function<void(const OnlineRewardTick&)> handler;
    };

    void updateActivityListEvent(const s2c::ACTIVITY_INFO_LIST& message);
    void updateSingleActivityEvent(const s2c::ACTIVITY_INFO& message);
    void updateSingleActivityData(const s2c::ActivityInfoRecord& info);
    void updateActivityListProgressEvent(const s2c::ACTIVITY_PROGRESS_LIST& message);
    void updateSingleActivityProgressEvent(const s2c::ACTIVITY_PROGRESS& message);
    void recvActivityRewardResultEvent(const s2c::GOT_ACTIVITY_REWARD_RESULT& message);
    void fundDataEvent(const s2c::FUND_DATA& message);
    void buyFundDataEvent(const s2c::BUY_FUND_RESPONSE& message);
    void rewardFundDataEvent(const s2c::REWARD_FUND_RESPONSE& message);
    ActivityRecord* record(int id);
    void activityInfoListSort();
    void SuperRebateConfigInfoEvent(const s2c::SUPER_REBATE_CONFIG_RESPONSE& message);
    void SuperRebateStausInfoEvent(const s2c::SUPER_REBATE_STAUS& message);
    /// Sends the goods request of a shop by message, once per announcement.
    void requestShopGoods(ActivityRecord& record);
    void applyOnlineProgress(ActivityRecord& record, const std::string& extend);
    void applyOnlineClaim(const ActivityRecord& record);
    void registerRefusals();
    void limitHotInfoResponseEvent(const s2c::LIMIT_HOT_INFO_RESPONSE& message);
    void limitHotInfoBuyUpdateEvent(const s2c::LIMIT_HOT_BUY_REPONSE& message);
    void grouponInfoEvent(const s2c::GROUPON_INFO_REPONSE& message);
    void grouponBuyEvent(const s2c::GROUPON_BUY_REPONSE& message);
    /// Registered and read nowhere: a settled goods arrives in the buy reply.
    void grouponSettleEvent(const s2c::GROUPON_SETTLE_REPONSE&) {}
    void fullCutInfoEvent(const s2c::BUY_BACK_INFO_RESPONSE& message);
    void fullCutBuyEvent(const s2c::BUY_BACK_BUY_REPONSE& message);
    std::int64_t now() const;

    std::vector<ActivityRecord> list_;
    std::optional<SuperRebateOffer> superRebate_;
    std::optional<int> superRebateState_;
    /// While set, sycee spent is a casino bet and counts towards no spending activity.
    bool skipSyceeExpendMark_ = false;
    /// A limited hot shop purchase was sent: its buy dialog closes on the next goods update.
    bool closeLimitHotShop_ = false;
    /// A group-buy purchase was sent: its buy dialog closes on the next goods update.
    bool closeGrouponShopLayerFlag_ = false;
    bool timeoutPending_ = false;

    int onlineActivityId_ = 0;
    OnlineRewardData online_;
    bool onlineDue_ = false;
    /// Per row (its position from 1): seconds to its threshold.
    std::map<int, std::int64_t> onlineRows_;
    std::vector<OnlineListener> onlineListeners_;
    std::optional<int> onlineTimer_;

    std::map<int, int> fundStatus_;
    bool fundRedPoint_[kFundTiers] = {false, false, false};
    std::optional<int> buyFundTier_, rewardFundId_;
};

}  // namespace nf::events
