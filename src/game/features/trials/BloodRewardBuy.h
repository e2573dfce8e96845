#pragma once
// A bloody-battle box's chests: first three face down, of which the player opens one for free (no way out but a
// pick), then the three rewards with the taken ones marked and an offer to buy the rest together.
#include <map>
#include <string_view>

#include "framework/core/Timers.h"
#include "game/common/BaseLayer.h"
#include "game/features/trials/BloodFightManager.h"

namespace nf::trials {

class BloodRewardBuy final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.bloodFight.BloodRewardBuy";
    static constexpr std::string_view kLayout = "trials/BloodybattleAwardBuy";
    static constexpr int kChoices = 3;
    /// After a pick: the chest's opening plays this long before the rewards show, and the won reward toasts later.
    static constexpr double kRevealMs = 500, kToastMs = 1000;

    BloodRewardBuy();
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

    void loadBoxData(int box, const std::map<int, BloodChoice>& choices, int costType, int cost);
    int boxIndex() const { return boxIndex_; }
    /// True once any choice is taken: the rewards show face up.
    bool gotBefore() const { return bIsGotBefore_; }

private:
    void draw();
    void drawPick();
    void drawTaken();
    void pick(int choice);
    void onPicked(int choice);
    void revealPicked(int choice);
    void buyRest();
    void stopTimers();

    int boxIndex_ = 0;
    std::map<int, BloodChoice> boxData_;
    int costType_ = 0, cost_ = 0;
    bool bIsGotBefore_ = false;
    /// The chest whose opening animation runs, 0 for none.
    int effectNode_ = 0;
    TimerId revealTimer_ = 0;
    std::map<int, TimerId> toastTimers_;
};

}  // namespace nf::trials
