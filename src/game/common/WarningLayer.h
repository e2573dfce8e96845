#pragma once
// The one-button dialog after an error reached the top of a release build: its button forgets the cached screens,
// closes the connection and starts the game again at the login scene.
#include "game/common/BaseLayer.h"

namespace nf {

class WarningLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.common.WarningLayer";
    static constexpr std::string_view kLayout = "common/mistatetips";
    static constexpr std::string_view kRestartMode = "CompleteUpdate";

    WarningLayer();
    void registerEvents() override;

    /// Opens the dialog over the current scene.
    static WarningLayer& open();
};

}  // namespace nf
