#pragma once
// The way a journey reaches an encounter's tab: the town's encounters button once it shows, the hub, then the tab
// of the encounter's kind.
#include <string>

#include <gtest/gtest.h>

#include "game/features/encounters/QiyuHomeLayer.h"
#include "support/JourneyPlayer.h"

namespace nf::test {

/// The hub's screen of the kind's tab, or null (with a failure) when a step did not come.
inline BaseLayer* openEncounterTab(JourneyPlayer& player, int kind, int budget) {
    const bool shows = player.waitFor([&] { return player.find("qiyuBtn") && player.find("qiyuBtn")->isVisible(); },
                                      "the encounters button", budget);
    EXPECT_TRUE(shows);
    player.settle();
    if (!shows || !player.tap("qiyuBtn") || !player.waitFor("QiyuHomeLayer", budget)) return nullptr;
    player.settle();
    if (!player.tap("qiyuButton_" + std::to_string(kind))) return nullptr;
    player.settle();
    auto* hub = dynamic_cast<encounters::QiyuHomeLayer*>(player.top());
    EXPECT_TRUE(hub && hub->selectedKind() == kind);
    return hub ? hub->currQiyuLayer() : nullptr;
}

}  // namespace nf::test
