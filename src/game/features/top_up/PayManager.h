#pragma once
// Top-up: the rows the player can buy, the road of a purchase (a bill from the server, the platform's payment, the
// server's confirmation), the ingots a confirmed purchase shows, the purchases per row, the first-top-up gift, the
// double-top-up offers, the VIP progress and gifts, and the openers of every top-up screen. The server decides the
// payment, the ingots credited and the VIP level; this manager only works out what the screens show.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/Event.h"
#include "framework/core/QKArray.h"
#include "game/common/AlertManager.h"
#include "game/common/Manager.h"
#include "game/data/RewardDisplay.h"
#include "game/data/TopUpTables.h"

namespace s2c {
struct PAY_BILL_NO;
struct PAY_COMPLETE;
struct PAY_RECORD_LIST;
struct FIRST_RECHARGE_STATE;
struct GET_FIRST_RECHARGE_SUCCESS;
struct DOUBLE_RECHARGE_INFO_LIST;
struct VIP_REWARD_LIST;
struct GET_VIP_REWARD_RESULT;
struct VIPTRUST;
struct REPONSE_VIP_SHOP;
struct VIPINFOMATION;
struct RECHARGE_CARD_RESPONSE;
struct RECHARGE_CARD_BUY_RESPONSE;
struct RECHARGE_CARD_REFRESH_RESPONSE;
struct RECHARGE_PUSH_RESPONSE;
struct RechargeCardConfig;
struct RechargeCardBoardConfig;
struct RechargeCardUser;
struct RechargeCardBoard;
struct RechargeCardOpened;
}  // namespace s2c

namespace nf {
class SorvelSdkAndroid;
}

namespace nf::top_up {

/// What one confirmed purchase shows: its ingots, the bonus on top, whether the offers still stand, a ticket's part.
struct PayResult {
    std::int64_t base = 0, bonus = 0;
    bool showMultiple = false;
    std::int64_t ticketSycee = 0;
    int icon = 5;
    int vipBefore = 0, vipAfter = 0;
};

/// One good of the VIP shop as the screen shows it: the item and count one purchase gives, the discount in tenths
/// (10 is none), the full price and the cost in VIP points, and the purchases since the last refresh.
struct VipShopGood {
    int id = 0, itemId = 0, number = 0, type = 0;
    int discountPercent = 100;
    std::int64_t price = 0, cost = 0;
    int purchaseNum = 0;
    double discount() const { return discountPercent / 10.0; }
};

/// A card-flip reward read from its text "kind,id,count": the drop, the big-prize mark and, for an opened card,
/// its position from 0.
struct FlipReward {
    int itemType = 0, itemId = 0;
    std::int64_t itemNum = 0;
    int maxMark = 0;
    std::optional<int> index;
};

/// The card-flip boards: 1 the lucky board, 2 the high-lucky board (messages carry the board minus 1).
inline constexpr int kFlipBoards = 2, kFlipCards = 10;

class PayManager final : public Manager {
public:
    static constexpr std::string_view kPayLayer = "logic.pay.PayLayer";
    static constexpr std::string_view kNeedFirstPayLayer = "logic.pay.NeedFirstPayLayer";
    static constexpr std::string_view kNeedPayLayer = "logic.pay.NeedPayLayer";
    static constexpr std::string_view kPayResultLayer = "logic.pay.PayResultLayer";
    static constexpr std::string_view kVipLayer = "logic.pay.VipLayer";
    static constexpr std::string_view kVipChangeLayer = "logic.pay.VipChangeLayer";
    static constexpr std::string_view kCardJihuoLayer = "logic.pay.CardJihuoLayer";
    static constexpr std::string_view kTicketSuccessLayer = "logic.pay.TicketSuccessLayer";
    static constexpr std::string_view kVipShopLayer = "logic.pay.VipShopLayer";
    static constexpr std::string_view kVipQQLayer = "logic.pay.VipQQLayer";
    static constexpr std::string_view kChaoJiFanLiLayer = "logic.pay.ChaoJiFanLiLayer";
    static constexpr std::string_view kRechargePaiLayer = "logic.pay.RechargePaiLayer";
    static constexpr std::string_view kRechargeRewardLayer = "logic.pay.RechargeRewardLayer";
    /// The VIP rule of the VIP shop's daily refreshes.
    static constexpr int kVipShopRefreshRule = 8888;
    /// The month cards' rows.
    static constexpr int kSmallCardRow = 7, kBigCardRow = 11;
    /// The customer-service threshold of the town's VIP guest entry.
    static constexpr int kGuestTotal = 1000;

    static constexpr Event<s2c::PAY_COMPLETE> EVENT_PAY_COMPLETE{"PayManager.EVENT_PAY_COMPLETE"};
    /// The purchases per row, from the cache or the server; also the key they are cached under.
    static constexpr Event<s2c::PAY_RECORD_LIST> RECORD_LIST{"PayManager.updateRecordList"};
    static constexpr Event<> GET_FIRST_CHARGE_REWARD_RESULT{"PayManager.GET_FIRST_CHARGE_REWARD_RESULT"};
    /// The VIP gifts claimed, from the cache or the server; also their cache key.
    static constexpr Event<s2c::VIP_REWARD_LIST> VIP_REWARD_LIST{"PayManager.updateVipRewardList"};
    static constexpr Event<> GET_VIP_REWARD_RESULT{"PayManager.GET_VIP_REWARD_RESULT"};
    static constexpr Event<> refreshVIPShop{"PayManager.REFRESH_VIP_SHOP"};
    static constexpr Event<> RECHARGE_RECHARGE_INFO{"PayManager.RECHARGE_RECHARGE_INFO"};
    static constexpr Event<s2c::RECHARGE_CARD_BUY_RESPONSE> RECHARGE_PAI_BUY_CARD{"PayManager.RECHARGE_PAI_BUY_CARD"};
    static constexpr Event<s2c::RECHARGE_CARD_REFRESH_RESPONSE> RECHARGE_PAI_RESET{"PayManager.RECHARGE_PAI_RESET"};

    PayManager();
    ~PayManager() override;

    // --- rows and purchases ---------------------------------------------------------------------------------
    const data::RechargeList& rechargeList() const { return rechargeList_; }
    /// The rows the top-up list shows.
    int rechargeNum() const { return rechargeNum_; }
    void setPaySource(int source) { paySource_ = source; }
    int paySource() const { return paySource_; }
    /// Starts a purchase: the bill is asked for; the payment follows it, the confirmation comes from the server.
    void pay(int rechargeId, std::optional<int> index = std::nullopt);
    /// Asks for the purchases per row.
    void updateRecordList();
    bool isHavePay(int rechargeId) const;
    /// The money spent by the cached purchases (not the player record's total).
    std::int64_t getTotalRecharge() const;
    bool IsUserFirstPay() const;
    bool IsFirstPayMore(int amount) const;
    /// The ingots one purchase of the row shows: its own, and the bonus (the first purchase's, else the repeat's).
    std::pair<std::int64_t, std::int64_t> getSyceeNumDetail(int rechargeId) const;
    /// The ingots one purchase gives in all, the first purchase's multiple included.
    std::int64_t getSyceeNumForPayCompelete(int rechargeId) const;
    static std::int64_t firstMultiple();

    // --- the first-top-up gift ------------------------------------------------------------------------------
    bool getFirstChargeState() const { return firstChargeStatus_; }
    void requestFirstChargeReward();
    bool isOpenFirstPay() const { return openFirstPay_; }
    void setOpenFirstPay(bool open) { openFirstPay_ = open; }
    QKArray<data::RewardDisplay> getRewardListForFirstPay() const;
    void showFirstPayResultLayer(int rechargeId);

    // --- VIP ------------------------------------------------------------------------------------------------
    /// The next level, -1 at the top.
    int getNextVip() const;
    std::int64_t getNextVipNeedMoney() const;
    std::int64_t getNextNeedMoney() const;
    std::int64_t getNeedMoneyVip(int level) const;
    /// The level's gift.
    QKArray<data::RewardDisplay> getReward(int level) const;
    bool isOpenVIPShop() const;
    void updateVipRewardList();
    void getVipReward(int level);
    bool isHaveGetVipReward(int level) const;
    /// The server's VIP guest mark.
    bool IsAuthenticateUser() const { return authenticated_; }
    /// Whether the town offers the VIP guest contact: the switch, and a big purchase, a big total or the mark.
    bool isVipGuest() const;
    /// The VIP guest contact screen.
    void showVipQQLayer();
    /// Leaves the player's own contact number with the service (no telephone number is asked for).
    void upgradeVipInfo(const std::string& contact);

    // --- the VIP shop ---------------------------------------------------------------------------------------
    void updateVipShopInfo();
    void sendVipShoppingData(int goodId, int count);
    void sendVipShopInfo();
    /// The good at a place from 1 to 10, or none.
    const VipShopGood* getVipShopData(int place) const;
    const std::vector<VipShopGood>& getVipShopList() const { return vipShop_; }
    /// The VIP points of the last shop reply; unset before one.
    std::optional<std::int64_t> getVipIntegral() const { return vipIntegral_; }
    /// The VIP shop's daily refreshes at a VIP level.
    static int vipShopRefreshAllowance(int vipLevel);
    /// The lowest level above the player's whose allowance exceeds the player's own; none up to the top level.
    static std::optional<int> nextVipShopRefreshLevel(int vipLevel);

    // --- the card-flip board --------------------------------------------------------------------------------
    void requestRechargeCardInfo();
    /// Board type and position both count from 0, as the message does.
    void requestRechargeBuyCard(int boardType, int position);
    /// The board counts from 1.
    void requestResetCard(int board);
    void openRechargePaiLayer();
    /// The super rebate: its state and offer are asked for, then the screen opens and draws as they come.
    void openChaoJiFanLiLayer();
    const s2c::RechargeCardBoardConfig* getRechargeCardConfig(int board) const;
    /// The player's record of both boards; the board screen writes the board it shows into cardType().
    s2c::RechargeCardUser* getRechargeCardUserInfo();
    s2c::RechargeCardBoard* getByCardTypeRechargeUserInfo(int board);
    int getRechargeCardCount(int board);
    std::int64_t getRechargeCardScore() const { return rechargeCardScore_; }
    void setRechargeCardScore(std::int64_t score) { rechargeCardScore_ = score; }
    int getRechargeConfigMaxCount() const;
    std::int64_t getRechargeResetClost() const;
    std::vector<FlipReward> getRechargeCardConfigItemList(int board) const;
    std::vector<FlipReward> getRechargeCardUserItemList(int board);
    void addRechargeCardItem(int board, const s2c::RechargeCardOpened& entry);
    /// The board the board screen shows (1 or 2).
    int cardType() const { return cardType_; }
    void setCardType(int board) { cardType_ = board; }

    // --- double offers --------------------------------------------------------------------------------------
    const std::map<int, double>& doubleRechargeInfo() const { return doubleRechargeInfo_; }
    int getDoubleRechargeListNum() const;
    /// The i-th (from 1) row with an offer, by ascending row id, and its bonus ratio; (0, 0) when none.
    std::pair<int, double> getDoubleRechargeByIndex(int i) const;

    // --- openers --------------------------------------------------------------------------------------------
    void showPayLayer(std::function<void()> closeCallback = nullptr, std::optional<LayerTween> tween = std::nullopt,
                      bool firstPay = false);
    void showPayHomeLayer(std::optional<LayerTween> tween = std::nullopt);
    void showFirstPayLayer(std::optional<LayerTween> tween = std::nullopt);
    /// The ingot shortage prompt: the first-top-up gift for a player who never topped up.
    void showNeedSycee(std::optional<LayerTween> tween = std::nullopt);
    void showVipLayer(std::optional<LayerTween> tween = std::nullopt);
    void showVipChangeLayer();
    void showVipShopLayer(std::optional<LayerTween> tween = std::nullopt);
    /// The ticket bag, and the ticket mark of the list's row at a position from 1 (its icon number).
    void openTicketLayer();
    std::optional<int> ticketIconAt(int position) const;
    /// The result of a confirmed purchase; a result that comes while another is open waits for it.
    void showPayResult(std::int64_t base, std::int64_t bonus, bool showMultiple, std::int64_t ticketSycee);
    /// The result screen went away: the ticket's result when a ticket added ingots, then the level-up screen when
    /// the level changed (once the ticket's result has gone), then the next waiting result.
    void resultClosed(const PayResult& shown);
    const std::deque<PayResult>& waitingResults() const { return results_; }

    void restart() override;
    /// A re-login to the same account: what restart clears of the offers and marks, but the results still to be
    /// shown and the VIP shop are this account's and stay.
    void reload();
    void dailyReset() override { resetFreeTime(); }
    void resetFreeTime();

private:
    friend void PayManagerPaySDKCallBack(int result);
    void onBillNo(const s2c::PAY_BILL_NO& bill);
    /// The publisher SDK's payment of a bill, where a build binds the SDK.
    void paySdk(SorvelSdkAndroid& sdk, const s2c::PAY_BILL_NO& bill);
    void onPayComplete(const s2c::PAY_COMPLETE& record);
    void onRecordList(const s2c::PAY_RECORD_LIST& record);
    void onFirstRechargeState(const s2c::FIRST_RECHARGE_STATE& state);
    void onFirstRechargeReward(const s2c::GET_FIRST_RECHARGE_SUCCESS& reply);
    void onDoubleRechargeList(const s2c::DOUBLE_RECHARGE_INFO_LIST& list);
    void onReceiveVipRewardList(const s2c::VIP_REWARD_LIST& list);
    void onReceiveVipRewardResult(const s2c::GET_VIP_REWARD_RESULT& reply);
    void onReceiveVIPInfo(const s2c::VIPTRUST& trust);
    void onReceiveVIPShopInfo(const s2c::REPONSE_VIP_SHOP& reply);
    void onReceiveRechargeCardInfo(const s2c::RECHARGE_CARD_RESPONSE& reply);
    void onReceiveRechargeBuyCard(const s2c::RECHARGE_CARD_BUY_RESPONSE& reply);
    void onReceiveResetCard(const s2c::RECHARGE_CARD_REFRESH_RESPONSE& reply);
    void onReceiveBuyAddScoreCard(const s2c::RECHARGE_PUSH_RESPONSE& reply);
    void clearRechargeCards();
    void showMonthCardNotice(int rechargeId, std::int64_t base);
    void showNextResult();
    void onResultClosed(const PayResult& shown);
    void showVipChange(const PayResult& shown);
    std::optional<std::int64_t> buyTimes(int rechargeId) const;
    bool antiAddictionBars();

    data::RechargeList rechargeList_;
    int rechargeNum_ = 0;
    int paySource_ = 0;
    std::optional<int> vipLevelBeforePay_;
    std::optional<int> index_;
    bool firstChargeStatus_ = false;
    bool openFirstPay_ = false;
    bool authenticated_ = false;
    std::map<int, double> doubleRechargeInfo_;
    std::deque<PayResult> results_;
    bool resultOpen_ = false;
    std::vector<VipShopGood> vipShop_;
    std::optional<std::int64_t> vipIntegral_;
    // The card-flip board as the server last reported it; shared so that the message types stay out of this header.
    std::shared_ptr<s2c::RechargeCardConfig> rechargeCardCardConfig_;
    std::shared_ptr<s2c::RechargeCardUser> rechargeCardUserInfo_;
    std::int64_t rechargeCardScore_ = 0;
    int cardType_ = 1;
};

/// The publisher SDK's answer to a payment: logged, and the loading veil hidden once; the result itself is the
/// server's confirmation.
void PayManagerPaySDKCallBack(int result);

/// A card-flip reward text "kind,id,count" read into a reward; missing parts read as 0.
FlipReward parseFlipReward(std::string_view text, int maxMark);
/// The cost of a VIP-shop good: its price at the discount (a percent), rounded down.
std::int64_t vipShopCost(std::int64_t price, int discountPercent);
/// The discount mark's picture, the tenths written without a needless fraction: z8.png, z7.5.png.
std::string discountPicture(int discountPercent);

/// The icon number of a row's ingots: the month cards have their own, rows 8 to 10 follow on from row 6.
int iconOfRow(int rechargeId);

}  // namespace nf::top_up
