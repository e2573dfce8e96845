#pragma once
// The supreme gold card: the card the server says the player holds (its top-up row, end and last daily claim, and
// its three reward terms), whether the town shows its entry and red point, the daily claim and the card's screen.
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/data/DropRecord.h"

namespace s2c {
struct GOLDEN_CARD_INFO;
struct RESPONSE_GOLDEN_REWARD;
}  // namespace s2c

namespace nf::events {

struct GoldenCardRewardInfo {
    int type = 0;
    /// The ratio: the received ten-thousandths over 10000.
    double radio = 0;
    std::vector<data::DropRecord> item;
};

struct GoldenCardInfo {
    int commodityId = 0;
    /// The card's end and the last claim, ms; absent or 0 for none.
    std::optional<std::int64_t> endTime, lastTime;
    std::vector<GoldenCardRewardInfo> rewardInfo;
};

class GoldenCardManager final : public Manager {
public:
    static constexpr int Type_VIP = 1, Type_Team = 2, Type_QHP = 3;
    static constexpr Event<> RefreshLayer{"GoldenCardManager.RefreshLayer"};

    GoldenCardManager();

    const std::optional<GoldenCardInfo>& getGoldenCardInfo() const { return card_; }
    /// The entry shows during the gold card's sales window, or without one while a bought card runs.
    bool isShowGoldenCard() const;
    /// The daily reward waits: the last claim fell on another calendar date of the device's zone. Writes the town's
    /// cached point off otherwise.
    bool isRedPoint() const;
    void openMainLayer();
    void requestGoldenCardReward();
    void showRuleLayer();
    /// The next account does not see the last one's card.
    void restart() override { card_.reset(); }

private:
    void onReceiveCardInfo(const s2c::GOLDEN_CARD_INFO& message);
    void onReceiveCardReward(const s2c::RESPONSE_GOLDEN_REWARD& message);

    std::optional<GoldenCardInfo> card_;
};

}  // namespace nf::events
