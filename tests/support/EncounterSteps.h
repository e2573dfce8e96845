#pragma once
// The way a journey reaches an encounter's tab: the town's encounters button once it shows, the hub, then the tab
// of the encounter's kind.
#include <string>

#include <gtest/gtest.h>

#include "game/features/encounters/QiyuHomeLayer.h"
#include "support/JourneyPlayer.h"

namespace nf::test {

/// Taps the hub's tab of the kind. The strip shows a few tabs at a time: it is dragged up until the tab is in sight.
inline bool tapEncounterTab(JourneyPlayer& player, int kind) {
    const std::string name = "qiyuButton_" + std::to_string(kind);
    for (int drags = 0; drags < 4; ++drags) {
        auto* tab = player.find(name);
        auto* strip = player.find("scrollView");
        if (!tab || !strip || !player.whyNotTappable(*tab)) break;
        const auto size = strip->getSize();
        player.drag(strip->convertToWorldSpace({size.width / 2, size.height * 0.25f}),
                    strip->convertToWorldSpace({size.width / 2, size.height * 0.75f}));
        player.settle();
    }
    return player.tap(name);
}

/// The hub's screen of the kind's tab, or null (with a failure) when a step did not come.
inline BaseLayer* openEncounterTab(JourneyPlayer& player, int kind, int budget) {
    const bool shows = player.waitFor([&] { return player.find("qiyuBtn") && player.find("qiyuBtn")->isVisible(); },
                                      "the encounters button", budget);
    EXPECT_TRUE(shows);
    player.settle();
    if (!shows || !player.tap("qiyuBtn") || !player.waitFor("QiyuHomeLayer", budget)) return nullptr;
    player.settle();
    if (!tapEncounterTab(player, kind)) return nullptr;
    player.settle();
    auto* hub = dynamic_cast<encounters::QiyuHomeLayer*>(player.top());
    EXPECT_TRUE(hub && hub->selectedKind() == kind);
    return hub ? hub->currQiyuLayer() : nullptr;
}

}  // namespace nf::test
