#pragma once
// The settings screen: the player and the server, the music, effect and chat switches, the reminder switches, the
// three things others may see, and the ways to the other settings screens and back to the login road.
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::settings {

class SettingLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.setting.SettingLayer";
    static constexpr std::string_view kLayout = "settings/SettingLayer";
    static constexpr int kPushRows = 4, kDisplayRows = 3, kActions = 8;

    SettingLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    /// Draws every switch from the manager's state.
    void refreshUI();

private:
    void drawPlayer();
    void bindRow(const std::string& row, std::function<void()> toggle);
    static void setTicked(QKWidget& row, bool on);
};

}  // namespace nf::settings
