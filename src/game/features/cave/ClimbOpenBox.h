#pragma once
// A confirmation to open the round's chest: a tap anywhere asks for it.
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::cave {

class ClimbOpenBox final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.climb.ClimbOpenBox";
    static constexpr std::string_view kLayout = "cave/ClimbOpenBox";

    ClimbOpenBox();
    void registerEvents() override;
};

}  // namespace nf::cave
