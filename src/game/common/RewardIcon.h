#pragma once
// A reward cell that other popups embed: the icon on its quality frame and "x" with the amount.
#include "game/common/BaseLayer.h"
#include "game/data/DropRecord.h"

namespace nf {

class RewardIcon : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "common/RewardIcon";
    RewardIcon();
    /// Shows one drop record; a record without a display leaves the cell as it was.
    void setReward(const data::DropRecord& record);
};

}  // namespace nf
