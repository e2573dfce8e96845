#pragma once
// The one-button dialog after the connection to the game server was lost: the player must answer it, and its button
// connects and logs in again.
#include <functional>
#include <string>

#include "game/common/BaseLayer.h"

namespace nf {

class ReconnectLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.common.ReconnectLayer";
    static constexpr std::string_view kLayout = "common/OperateSure2";

    ReconnectLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    /// Drops the loading waits and opens the dialog over the current scene.
    static ReconnectLayer& open();
    /// The same dialog with another message and caption, whose button closes it and runs onOk instead of
    /// reconnecting (the notice of a login from another device).
    static ReconnectLayer& open(std::string message, std::string okText, std::function<void()> onOk);

private:
    void confirm();
    /// During the tutorial the player goes back to a town with no screen open and the tutorial starts again.
    void leaveTutorial();
    std::string message_, okText_;
    std::function<void()> onOk_;
};

}  // namespace nf
