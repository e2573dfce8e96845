#pragma once
// Gift codes: the field and the button. The publisher's platform redeems a code, through its SDK where the build
// binds one; a build without it says so.
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::settings {

class ExchangeLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.setting.ExchangeLayer";
    static constexpr std::string_view kLayout = "settings/ExchangeLayer";
    static constexpr int kMaxCharacters = 20;

    ExchangeLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

private:
    void redeem();
};

}  // namespace nf::settings
