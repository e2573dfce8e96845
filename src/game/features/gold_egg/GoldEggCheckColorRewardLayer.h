#pragma once
// What the colour egg can give: its pool six to a row, each reward won in this cycle marked, the grand prize, and
// the button that draws the grand prize anew for sycee (asked first unless the player said not to ask again). A tap
// outside closes it.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::gold_egg {

class GoldEggCheckColorRewardLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.gameactivity.GoldEgg.GoldEggCheckColorRewardLayer";
    static constexpr std::string_view kLayout = "gold_egg/ZaDanCheck2";
    static constexpr int kPerRow = 6;

    GoldEggCheckColorRewardLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void removeUI() override;

    const kit::RowList& rows() const { return rows_; }
    bool isPlayEffect() const { return isPlayEffect_; }

private:
    void drawGrandPrize();
    void brush();
    void send();

    WidgetPtr iconTemplate_;
    kit::RowList rows_;
    bool isPlayEffect_ = false;
};

}  // namespace nf::gold_egg
