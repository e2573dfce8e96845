#pragma once
// What the window shows when the start-up road fails (a damaged table, a malformed layout, a layout without a widget
// the first screen needs): the reason, on screen, where the window would otherwise stay black. It is made of plain
// nodes, since layouts, tables or the text catalogue are what may have failed.
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "framework/core/SceneManager.h"

namespace nf {

class StartupFailureScene final : public ManagedScene {
public:
    StartupFailureScene(engine::Size size, std::string reason);
    const std::string& reason() const { return reason_; }

    /// The catalogue's text of a key, or the text given when the catalogue cannot be read.
    static std::string textOr(std::string_view key, std::string_view fallback);

private:
    std::string reason_;
};

}  // namespace nf
