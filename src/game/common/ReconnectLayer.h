#pragma once
// The one-button dialog after the connection to the game server was lost: the player must answer it, and its button
// connects and logs in again.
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

private:
    void confirm();
};

}  // namespace nf
