#pragma once
// The escort race's sign-up stage: the own cart with its quality, the time left until the race starts, and the
// entries to the upgrade, the rewards, the rules, the defence line-up and the defenders' sign-up list.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/common/kit/TopBarScreen.h"

namespace nf::escort {

/// The cart picture and the quality label of a quality (1 to 4).
std::string cartPicture(int quality);
std::string qualityLabel(int quality);

class BiaoCheSignUpLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kLayout = "escort/BiaocheBaoMing";
    static constexpr double kTickMs = 1000;

    BiaoCheSignUpLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    void refreshUI();
    void refreshTime();

private:
    std::int64_t start_ = 0;
};

}  // namespace nf::escort
