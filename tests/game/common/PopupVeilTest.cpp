// The popups whose openers give the stack's default mode, or none, stand over a veil, so that the town, the hall or
// the list beneath them takes no tap beside them; the journeys' check finds one that lets such a tap through.
#include <gtest/gtest.h>

#include <functional>

#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/features/friends/FriendRecall.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/features/retirement/RetirePage.h"
#include "game/features/top_up/RechargeTicketManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/MainPlayer.h"
#include "support/JourneyPlayer.h"
#include "support/PopupLayout.h"
#include "widgets/QKPanel.h"

namespace nf::test {
namespace {

TEST(PopupVeil, ThePopupsOfTheDefaultModeAreVeiled) {
    const std::pair<const char*, std::function<void()>> openers[] = {
        {"SmithyMainLayer", [] { the<model::EquipmentManager>().OpenSmithyMainLaye(); }},
        {"TicketBagLayer", [] { the<top_up::RechargeTicketManager>().openTicketLayer(); }},
        {"HermitHelp", [] { retirement::openHermitHelp(); }},
        {"FriendRecall", [] { friends::FriendRecall::open(1); }},
        {"HireTeamLayer", [] { the<mercenaries::EmployManager>().openHireTeamLayer(1, {}); }},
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

// The scene's own screen, as the town is: a ground over the whole window that counts the taps it takes.
int& groundUnderPopups(JourneyPlayer& player) {
    static int taps;
    taps = 0;
    auto ground = makeLayer<BaseLayer>();
    ground->setSize(player.designSize());
    ground->setTouchEnabled(true);
    ground->addZQListener(QKWIDGET_CLICK, [] { ++taps; });
    player.scene()->addLayer(ground);
    return taps;
}

constexpr std::string_view kRules = "logic.hermit.HermitHelp";
constexpr Vec2 kBeside{20, 20};

TEST(PopupVeil, APopupOpenedWithoutAModeIsVeiledAndTakesTheTapsBesideIt) {
    JourneyPlayer player;
    int& taps = groundUnderPopups(player);
    player.tapAt(kBeside);
    ASSERT_EQ(taps, 1);
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kRules);
    alerts.show();
    ASSERT_TRUE(player.waitFor("HermitHelp"));
    player.settle();
    EXPECT_EQ(tapThroughFaults(player), std::vector<std::string>{});
    EXPECT_EQ(lonePopupFaults(player), std::vector<std::string>{});
    player.tapAt(kBeside);
    EXPECT_EQ(taps, 1) << "the tap beside the popup reached the screen beneath";
}

TEST(PopupVeil, TheJourneysFindAPopupThatLetsATapThrough) {
    JourneyPlayer player;
    int& taps = groundUnderPopups(player);
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kRules, LayerMode::None);
    alerts.show();
    ASSERT_TRUE(player.waitFor("HermitHelp"));
    player.settle();
    const auto faults = tapThroughFaults(player);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("HermitHelp lets a tap at (4, 4) through to"), std::string::npos) << faults[0];
    player.tapAt(kBeside);
    EXPECT_EQ(taps, 1);
    // Over its veil the same popup takes it.
    alerts.close();
    alerts.addLayerByFile(kRules, LayerMode::Block);
    alerts.show();
    ASSERT_TRUE(player.waitFor("HermitHelp"));
    player.settle();
    EXPECT_EQ(tapThroughFaults(player), std::vector<std::string>{});
    alerts.close();
    player.takeFaults();  // both undimmed over the town
}

}  // namespace
}  // namespace nf::test
