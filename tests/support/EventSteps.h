#pragma once
// The events centre as journeys play it: opened from the town's button, an activity's tab chosen, a row's claim
// button, and an activity's shortcut into the feature it runs.
#include <algorithm>
#include <string_view>

#include "game/features/events/Activity_common.h"
#include "game/features/events/OpenServiceHomeLayer.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKButton.h"

namespace nf::test {

inline events::OpenServiceHomeLayer* centre(JourneyPlayer& player) {
    return dynamic_cast<events::OpenServiceHomeLayer*>(player.top());
}

/// The common page on show in the centre, or null.
inline events::Activity_common* page(JourneyPlayer& player) {
    auto* c = centre(player);
    return c ? dynamic_cast<events::Activity_common*>(c->currentDetailsLayer()) : nullptr;
}

/// The centre from the town's events button, on a common page.
inline bool openCentre(JourneyPlayer& player) {
    if (!player.tap("btn_huodong") || !player.waitFor("OpenServiceHomeLayer", kNet)) return false;
    player.settle();
    return page(player) != nullptr;
}

/// The tab of an activity, scrolled to and tapped; false when the centre lists no such activity.
inline bool chooseTab(JourneyPlayer& player, int activity) {
    auto* c = centre(player);
    if (!c) return false;
    const auto& ids = c->activityIndex();
    const auto it = std::ranges::find(ids, activity);
    if (it == ids.end()) return false;
    const int position = int(it - ids.begin()) + 1;
    c->scrollToTab(position);
    player.settle();
    QKWidget* tab = c->tab(position);
    auto* button = tab ? dynamic_cast<QKWidget*>(tab->findDescendant("btn_tab")) : nullptr;
    if (!button || !player.tap(*button)) return false;
    player.settle();
    return c->selectedtype() == activity;
}

/// The claim button of the row of an entry (its position from 1) on the shown page.
inline QKButton* claimButton(JourneyPlayer& player, int position) {
    auto* p = page(player);
    if (!p) return nullptr;
    const auto& order = p->order();
    const auto it = std::ranges::find(order, position);
    QKWidget* row = it == order.end() ? nullptr : p->row(int(it - order.begin()));
    return row ? dynamic_cast<QKButton*>(row->findDescendant("btn_get")) : nullptr;
}

/// From the open centre: the activity's tab, then its page's shortcut into the feature; false when either is missing.
inline bool takeShortcut(JourneyPlayer& player, int activity) {
    if (!chooseTab(player, activity)) return false;
    auto* shortcut = centre(player)->currentDetailsLayer()->find("btn_shortcut");
    return shortcut && player.tap(*shortcut);
}

}  // namespace nf::test
