#pragma once
// The share channels of the homestead's invitation and of a level-up; a tap anywhere else closes it.
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::encounters {

class JiayuanShareLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "encounters/FamilyFenXiang";
    /// The publisher's share channels, in the order of the buttons.
    enum SHARE_INDEX { PYQ = 1, KJ = 2, WB = 3, WX = 4, QQ = 5 };

    JiayuanShareLayer();
    void registerEvents() override;
    /// What a channel's button does: the QQ group is not offered, every other channel shares.
    static void choose(int channel);
};

}  // namespace nf::encounters
