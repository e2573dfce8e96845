/*
 * Closes screens on a tap or the back key through the shared AlertManager, turns an elapsed time
 * into words and looks up cached records by age. Both listeners ask the manager when the event
 * arrives, so they act on the layers open at that moment. A cache lookup removes nothing: an
 * expired entry stays in the map until its key is stored again or restart clears it.
 */
#include "game/common/ScreenFunctions.h"

#include "engine/InputRouter.h"
#include "framework/core/Clock.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseLayer.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"

namespace nf {

void ADD_ALERT_CLOSE_LISTENER(BaseLayer& screen, QKWidget& widget) {
    const engine::NodeRef target = screen.shared();
    screen.onClick(widget, [target] {
        auto layer = target.lock<BaseLayer>();
        the<AlertManager>().closeGivenOrTop(layer.get());
    });
}

void ADD_KEYBOARD_CLOSE_LISTENER(BaseLayer& screen, QKWidget& root) {
    root.setKeyboardEnabled(true);
    root.addZQListener(QKWIDGET_KEYUP, [alive = screen.scope().weak()](QKWidget&, int code) {
        // The weak scope pointer silences the key once the screen is gone, even if the root widget
        // still reports it.
        if (alive.expired() || code != static_cast<int>(engine::KeyCode::Back)) return;
        auto& alerts = the<AlertManager>();
        BaseLayer* top = alerts.getTopLayer();
        if (top && !top->isCanNotClose) alerts.close();
    });
}

std::string getTimeString(double seconds) {
    // Truncates to whole units: 7199 seconds take the hour branch, and 7199 / 3600 = 1.99 becomes
    // 1.
    const auto whole = [&](double unit) { return static_cast<long long>(seconds / unit); };
    std::optional<std::string> text;
    if (seconds < data::kSecondsPerMinute)
        return data::text("common_time_just_now");
    else if (seconds < data::kSecondsPerHour)
        text = data::stringUtils::format(data::text("common_min_befor"), whole(data::kSecondsPerMinute));
    else if (seconds < data::kSecondsPerDay)
        text = data::stringUtils::format(data::text("common_hour_befor"), whole(data::kSecondsPerHour));
    else
        text = data::stringUtils::format(data::text("common_day_befor"), whole(data::kSecondsPerDay));
    return text.value_or("");
}

const std::any* ViewDataCache::find(std::string_view key) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    // The end moment itself already counts as expired; an entry without one, stored with Forever,
    // stays valid.
    if (it->second.until && now() >= *it->second.until) return nullptr;
    return &it->second.record;
}

double ViewDataCache::now() const { return the<Director>().clock().now(); }

}  // namespace nf
