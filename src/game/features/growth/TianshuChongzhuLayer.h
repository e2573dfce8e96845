#pragma once
// A sky book's practice: the five slots with their level and grade, the bonus once all five reach the high grade,
// the chosen slot's next level with its cost and power, and the button that raises it.
#include <string_view>

#include "game/features/growth/SkyBookScreen.h"

namespace nf::growth {

class TianshuChongzhuLayer final : public SkyBookScreen {
public:
    static constexpr std::string_view kPath = "logic.tianshu.TianshuChongzhuLayer";
    TianshuChongzhuLayer() : SkyBookScreen("TianshuChongzhuLayer") {}
    int slot() const { return slot_; }

protected:
    Content content() override;

private:
    int slot_ = 1;
};

}  // namespace nf::growth
