#pragma once
// The tower's page in the activity hub: a picture of the tower and the way in to its floor list.
#include <optional>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/features/tower/ClimbManager.h"

namespace nf::tower {

class ClimbHomeLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.climb.ClimbHomeLayer";
    static constexpr std::string_view kLayout = "tower/ClimbHomeLayer";

    ClimbHomeLayer();
    /// Keeps the record; the page shows no floor data.
    void loadHomeData(const ClimbInfo& info) { info_ = info; }
    void registerEvents() override;

private:
    std::optional<ClimbInfo> info_;
};

}  // namespace nf::tower
