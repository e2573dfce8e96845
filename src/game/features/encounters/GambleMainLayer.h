#pragma once
// Stone gambling's screen: the shared betting screen over GambleManager, with the VIP gates of levels 4 and 5 (their
// uses left shown in the questions), the one-key batch from VIP 7 through its size chooser, and the batch's end when
// its first arrival has played or the screen closes, which lets the held reward list out with its count line.
#include <string_view>

#include "game/features/encounters/BettingScreen.h"

namespace nf::encounters {

class GambleMainLayer final : public BettingScreen {
public:
    static constexpr std::string_view kLayout = "encounters/DushiLayer";
    static constexpr std::string_view kSlotLayout = "encounters/DushiIcon";
    /// The VIP privilege of one-key gambling.
    static constexpr int kOneKeyBenefit = 8100;

    GambleMainLayer();
    void registerEvents() override;
    void removeEvents() override;
    /// Ends a running batch: the grid again, and the held reward list with its count line.
    void setBatchBetAutoFalse();

protected:
    std::optional<LevelPrice> priceOf(int level) const override;
    std::optional<LevelPrice> pickPrice() const override;
    double held(int type) const override;
    void sendBet(int level) override;
    void sendPick() override;
    void sendPickup() override;
    bool blocked() const override;
    bool passesGate(int level) override;
    std::optional<std::string> usesLine(int level, bool tokenRoad) const override;
    void onArrivalEffect(BetSlot& slot, bool batchRunning) override;

private:
    void oneKey();
    void releaseHeldRewards();
};

/// The one-key gambling sizes: the three constants "GambleOneKeyTime" 1 to 3.
class GambleChoose final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.qiyu.GambleChoose";
    static constexpr std::string_view kLayout = "encounters/DushiChoose";
    static constexpr int kSizes = 3;

    GambleChoose();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    /// The batch size of a button (1 to 3).
    static int sizeOf(int button);
};

}  // namespace nf::encounters
