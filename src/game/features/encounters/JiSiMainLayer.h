#pragma once
// The incense sacrifice's screen: the shared betting screen over JiSiManager, paid mostly in spirit, its bag of
// destiny stones showing their level and experience, the one-key sacrifice of 20 (or the free places), the one-key
// devour with the stones flying into the first, the daily spirit claim, the destiny-stone bag and the reward popup
// of a pick-up. No batch ever blocks its controls.
#include <string_view>

#include "game/features/encounters/BettingScreen.h"
#include "game/features/encounters/JiSiManager.h"

namespace nf::encounters {

class JiSiMainLayer final : public BettingScreen {
public:
    static constexpr std::string_view kLayout = "encounters/JisiLayer";
    static constexpr std::string_view kSlotLayout = "encounters/JisiIcon";
    static constexpr int kBatch = 20;
    static constexpr const char* kFullText = "没有多余的空位了";
    static constexpr std::string_view kRewardPath = "logic.common.RewardListMessageJiSi";

    JiSiMainLayer();
    void registerEvents() override;
    void refreshBagView() override;
    void refreshButtoState() override;
    void playeEatEffect();
    void showRewardList(const JiSiRewardList& list);
    bool playeffect = false;

    /// The one-key sacrifice's size for a bag of c: 20, or the free places; 0 when the bag is full.
    static int batchSizeFor(int count);
    /// Whether the daily claim is due: the day of now (server seconds) is after the last claim's (milliseconds).
    static bool claimDue(double now, std::int64_t lastClaimMs);

protected:
    std::optional<LevelPrice> priceOf(int level) const override;
    std::optional<LevelPrice> pickPrice() const override;
    double held(int type) const override;
    void sendBet(int level) override;
    void sendPick() override;
    void sendPickup() override;
    bool mayBet(int level) override;
    std::optional<std::string> usesLine(int level, bool tokenRoad) const override;
    void fillSlot(QKWidget& slot, BetSlot& state, const BetBagItem* item) override;

private:
    void oneKey();
    void eatEnded();
    void stopDevour();
};

}  // namespace nf::encounters
