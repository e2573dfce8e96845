#pragma once
// What the world New-Year beast's chests can hold: the items of its drop group as a grid of icons.
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::new_year_beast {

/// The grid's arithmetic: the step between icons, the columns (at least one), and the place of item i (from 0).
struct DropGrid {
    float step = 1, areaHeight = 0, frameHeight = 0;
    int columns = 1;
    static DropGrid of(float areaWidth, float areaHeight, float frameWidth, float frameHeight);
    Vec2 at(int i) const;
};

class jiangliyulanLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.nianshou.jiangliyulanLayer";
    static constexpr std::string_view kLayout = "new_year_beast/DaNianShouCheck";

    jiangliyulanLayer();
    void initUI(const WidgetPtr& ui) override;
};

}  // namespace nf::new_year_beast
