#pragma once
// The two month cards (top-up rows 7 and 11): what the server reports of each, the button status and days left
// worked out from the server clock in UTC+8 days, the daily claims, and the card state the heroes' month-card
// bonuses read. A card is bought on the top-up road; it changes only when the server's card record says so.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "framework/core/Event.h"
#include "game/common/Manager.h"

namespace s2c {
struct CONTRACT_INFO;
struct BUY_CONTRACT_RESULT;
struct GET_CONTRACT_DAILY_REWARD_RESULT;
}  // namespace s2c

namespace nf::top_up {

/// What one card's panel shows; the double-card record holds only its status.
struct CardStatus {
    int btnStatus = 1;
    int day = 30;
    int id = 1;
    std::int64_t startTime = 1, endTime = 1, lastGotRewardTime = 1;  // ms; 1: never reported
    int RMB = 0, sycee = 0;
    std::int64_t YB = 0;
};

class MonthCardManager final : public Manager {
public:
    static constexpr int BTN_STATUS_PAY = 1, BTN_STATUS_GET = 2, BTN_STATUS_GOT = 3;
    static constexpr int CARD_TYPE_1 = 1, CARD_TYPE_2 = 2, CARD_TYPE_3 = 3;
    static constexpr int kOfferDays = 30;
    static constexpr std::string_view kMonthCardLayer = "logic.pay.MonthCardLayer";

    static constexpr Event<> MONTH_CARD_INFO_UPDATE{"MonthCardManager.MONTH_CARD_INFO_UPDATE"};
    /// The claimed card's id.
    static constexpr Event<int> MONTH_CARD_LINGQU_COMPELTE{"MonthCardManager.MONTH_CARD_LINGQU_COMPELTE"};
    static constexpr Event<> MONTH_CARD_RefeshAttr{"MonthCardManager.MONTH_CARD_RefeshAttr"};
    /// A card was bought: its id.
    static constexpr Event<int> BUY_CONTRACT_SUCCESS{"MonthCardManager.BUY_CONTRACT_SUCCESS"};

    MonthCardManager();

    /// Buys a card: kind 1 the small card, any other the big one.
    void chongzhi(int kind);
    void lingqu(int kind);
    void getDoubleBuffReward();
    /// The card's record (3: the double-card reward, whose status is the pay state before the first recomputation).
    const CardStatus& getBtnStatus(int kind) const;
    void openMonthCardLayer();
    void CheckMonthCardStatus();
    bool IsMonthCardCanGet();
    /// Kind 3: both cards are in force.
    bool isExistMonthCard(int kind) const;
    /// Bit 1 the small card in force, bit 2 the big one.
    int getCardState() const;
    std::int64_t getYuanbaoNum(int kind) const;
    void buyBigMonthCardSuccess();
    void refreshMonthCard() { buyBigMonthCardSuccess(); }
    bool hasDoubleRecord() const { return hasDouble_; }

    void restart() override;
    void dailyReset() override { refreshMonthCard(); }

private:
    void onContractInfo(const s2c::CONTRACT_INFO& info);
    void onBuyContract(const s2c::BUY_CONTRACT_RESULT& reply);
    void onDailyReward(const s2c::GET_CONTRACT_DAILY_REWARD_RESULT& reply);
    std::int64_t nowSeconds() const;

    std::array<CardStatus, 3> cards_{};
    bool hasDouble_ = false;
    std::optional<std::int64_t> lastDoubleBuffRewardTime_;
};

/// The UTC+8 day of a time in seconds.
std::int64_t serverDay(std::int64_t seconds);

}  // namespace nf::top_up
