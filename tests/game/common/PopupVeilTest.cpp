// The popups whose openers give the stack's default mode stand over a veil, so that the town, the hall or the list
// beneath them takes no tap beside them.
#include <gtest/gtest.h>

#include <functional>

#include "game/common/AlertManager.h"
#include "game/features/retirement/RetirePage.h"
#include "game/features/top_up/RechargeTicketManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/MainPlayer.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKPanel.h"

namespace nf::test {
namespace {

TEST(PopupVeil, ThePopupsOfTheDefaultModeAreVeiled) {
    const std::pair<const char*, std::function<void()>> openers[] = {
        {"SmithyMainLayer", [] { the<model::EquipmentManager>().OpenSmithyMainLaye(); }},
        {"TicketBagLayer", [] { the<top_up::RechargeTicketManager>().openTicketLayer(); }},
        {"HermitHelp", [] { retirement::openHermitHelp(); }},
    };
    for (const auto& [name, open] : openers) {
        SCOPED_TRACE(name);
        JourneyPlayer player;
        the<model::MainPlayer>().setLevel(30, 0);
        open();
        ASSERT_TRUE(player.waitFor(name));
        player.settle();
        const auto& veil = player.top()->parentPanel();
        ASSERT_NE(veil, nullptr);
        EXPECT_EQ(veil->getBackGroundColorType(), BackGroundColorType::Solid);
        EXPECT_GT(veil->getBackGroundColorOpacity(), 0);
        EXPECT_TRUE(veil->isSwallowTouch());
    }
}

}  // namespace
}  // namespace nf::test
