#pragma once
// A sky book's breakthrough: the count reached, the growth factor now and after, the fragments and the extra item the
// next one takes, and the power it would give.
#include <string_view>

#include "game/features/growth/SkyBookScreen.h"

namespace nf::growth {

class TianshuTupoLayer final : public SkyBookScreen {
public:
    static constexpr std::string_view kPath = "logic.tianshu.TianshuTupoLayer";
    TianshuTupoLayer() : SkyBookScreen("TianshuTupoLayer") {}

protected:
    Content content() override;
};

}  // namespace nf::growth
