#pragma once
// The west tower's page in the activity hub: what the season tower is and the way in (while a season runs).
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::tower {

class XilingHomeLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.westClimb.XilingHomeLayer";
    static constexpr std::string_view kLayout = "tower/XilingHomeLayer";

    XilingHomeLayer();
    void registerEvents() override;
};

}  // namespace nf::tower
