#pragma once
// After a round's chest: three attribute buffs with their token prices, the buffs held in this run, and the choice of
// one buff or of none. It cannot be dismissed without a choice; the cave closes it when the server confirms.
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::cave {

class ClimbInspireLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.climb.ClimbInspireLayer";
    static constexpr std::string_view kLayout = "cave/ClimbInspire";
    static constexpr float kHeldStep = 202, kHeldRow = 30;
    static constexpr int kHeldPerRow = 3, kHeldFont = 20;

    ClimbInspireLayer();

    void onShow() override;
    /// The buff chosen (1 to 3), none (0).
    int selected() const { return selected_; }
    void select(int buff);
    void unselect(int buff);
    void clickBuff(int buff);
    void touchCheckBox(int buff);
    void next();

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

private:
    void drawHeld();
    void drawBuff(int buff, bool chosen);

    int selected_ = 0;
};

}  // namespace nf::cave
