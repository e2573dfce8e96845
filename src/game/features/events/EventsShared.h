#pragma once
// What the activities' pages and managers share: the activities' manager, how a page opens its popups, a rank read
// from the server's text, the clock's units and where a tab's red point stands.
#include <charconv>
#include <string_view>

#include "engine/Math.h"
#include "framework/core/Game.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseLayer.h"
#include "game/features/events/OperationActivitiesManager.h"

namespace nf::events {

inline OperationActivitiesManager& events() { return the<OperationActivitiesManager>(); }

/// Opens a popup over the page, the screen behind it grayed.
inline void openPopup(const LayerPtr& layer) {
    auto& alerts = the<AlertManager>();
    alerts.addLayer(layer, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
}

/// A rank the server wrote as a text, read as a whole number (0 for none).
inline int rankOf(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

/// Milliseconds in a second: the server gives its times in milliseconds.
inline constexpr double kMs = 1000;
/// A countdown's tick, in timer milliseconds.
inline constexpr double kTickMs = 1000;
/// Server amounts given in ten-thousandths.
inline constexpr double kTenThousand = 10000;
/// A tab's red point, from the tab's top right corner.
inline constexpr engine::Vec2 kPointOffset{-12, -10};

}  // namespace nf::events
