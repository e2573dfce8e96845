#pragma once
// The round's chest on the cave floor panel: a tap previews it, asks for it or says why not, by the run's state.
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::cave {

class ClimbMountainItembox final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "cave/ClimbMountainItembox";

    ClimbMountainItembox();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
};

}  // namespace nf::cave
