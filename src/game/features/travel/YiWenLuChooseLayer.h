#pragma once
// The travel album by area: the area's places, each with its treasure, those taken marked, and the take of a
// treasure that the treasure bag holds; the areas as tabs, and the way to the album bag.
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::travel {

class YiWenLuChooseLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "travel/YiWenLuChooseLayer";
    static constexpr int kPlaces = 6, kAreaTabs = 4;

    YiWenLuChooseLayer();
    void registerEvents() override;
    /// Opens at an area (0: the first) with a treasure to look for (0: none).
    void setData(int areaId, int treasureId);
    int areaId() const { return areaId_; }

private:
    void redraw();

    int areaId_ = 0, treasureId_ = 0;
};

}  // namespace nf::travel
