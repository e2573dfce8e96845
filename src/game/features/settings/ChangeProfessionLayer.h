#pragma once
// The main hero's change: the four leading heroes with the one played marked; the button asks the server to change
// to the chosen one, and the screen follows when the change is done.
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::settings {

class ChangeProfessionLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.setting.ChangeProfessionLayer";
    static constexpr std::string_view kLayout = "settings/ChangeProfessionLayer";

    ChangeProfessionLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void choose(int position);
    void change();
    int chosen() const { return chosen_; }

private:
    void refreshUI();
    int chosen_ = 1;
};

}  // namespace nf::settings
