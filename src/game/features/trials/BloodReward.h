#pragma once
// A bloody-battle box before its free pick: the three rewards face up, and the draw that shuffles them into three
// chests, after which the choose-and-buy screen opens in its pick state.
#include <map>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/features/trials/BloodFightManager.h"

namespace nf::trials {

/// Fills choice i (1-3) of a box screen from its record: the reward's picture (a hero's icon for a hero), its quality
/// frame (the fragment frame for pieces), its number, and the tap that opens its tip.
void drawBoxChoice(BaseLayer& screen, int i, const BloodChoice& choice);

class BloodReward final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.bloodFight.BloodReward";
    static constexpr std::string_view kLayout = "trials/BloodybattleAward";
    static constexpr int kChoices = 3;

    BloodReward();
    void registerEvents() override;
    void onShow() override;

    void loadBoxData(int box, const std::map<int, BloodChoice>& choices);
    int boxIndex() const { return boxIndex_; }

private:
    void draw();
    void drawRewards();
    void tweenDone();

    int boxIndex_ = 0;
    std::map<int, BloodChoice> boxData_;
    int count_ = 0;
};

}  // namespace nf::trials
