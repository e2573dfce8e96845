#pragma once
// The side stages' page in the activity hub: what they are and the way in to their list.
#include <optional>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/features/tower/ClimbManager.h"

namespace nf::tower {

class CarbonHomeLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.climb.CarbonHomeLayer";
    static constexpr std::string_view kLayout = "tower/CarbonHomeLayer";

    CarbonHomeLayer();
    /// Keeps the record; the page draws nothing from it.
    void loadHomeData(const ClimbInfo& info) { info_ = info; }
    void registerEvents() override;

private:
    std::optional<ClimbInfo> info_;
};

}  // namespace nf::tower
