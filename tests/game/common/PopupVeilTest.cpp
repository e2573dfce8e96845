// The popups whose openers give the stack's default mode, or none, stand over a veil, so that the town, the hall or
// the list beneath them takes no tap beside them; the journeys' check finds one that lets such a tap through. A
// passing card (a strengthening's result) stands whole over the screen it tells of, which stays in sight.
#include <gtest/gtest.h>

#include <functional>

#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/features/friends/FriendRecall.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/features/retirement/RetirePage.h"
#include "game/features/top_up/RechargeTicketManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/MainPlayer.h"
#include "messages/heroes.h"
#include "messages/smithy.h"
#include "support/JourneyPlayer.h"
#include "support/PopupLayout.h"
#include "widgets/QKImage.h"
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

TEST(PopupVeil, TheStrengtheningsCardStandsWholeInTheMiddleOverTheStrengtheningItTellsOf) {
    // 一键强化 took a sword up six levels: its card stood at the window's bottom left, cut by its foot, and the
    // strengthening it told of went out of sight as a popup under another does, leaving a veiled town.
    constexpr std::int64_t kSword = 501;
    JourneyPlayer player;
    the<model::MainPlayer>().setLevel(30, 0);
    s2c::HeroEquipRecord sword;
    sword.id = 2004;
    sword.userid = kSword;
    sword.level = 10;
    sword.grow = 100;
    sword.base_attr = "1_300|3_62";
    s2c::HeroRecord hero;
    hero.id = 33;
    hero.userid = 1001;
    hero.level = 30;
    hero.equiplist = std::vector<s2c::HeroEquipRecord>{sword};
    auto& protocol = the<net::Protocol>();
    protocol.dispatch(s2c::GET_ROLE{std::vector<s2c::HeroRecord>{hero}});
    the<model::EquipmentManager>().OpenEquipmentIntensify(kSword);
    ASSERT_TRUE(player.waitFor("SmithyIntensify"));
    player.settle();
    protocol.dispatch(s2c::EQUIPMENT_INTENSIFY_RESULT{0, s2c::LevelChangedRecord{kSword, 6}});
    ASSERT_TRUE(player.waitFor("EquipmentIntensifyResult"));
    player.settle(10);
    ASSERT_EQ(player.topName(), "EquipmentIntensifyResult") << "the card stays a moment";
    EXPECT_EQ(stackFaults(player), std::vector<std::string>{});
    const auto opened = the<AlertManager>().openLayers();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(inSight(*opened[0])) << "the strengthening stays in sight under its card";
    const auto* card = player.find("panel_card");
    ASSERT_NE(card, nullptr);
    const auto box = card->getWorldBoundingBox();
    const auto window = player.designSize();
    EXPECT_NEAR(box.minX() + box.size.width / 2, window.width / 2, 1);
    EXPECT_NEAR(box.minY() + box.size.height / 2, window.height / 2, 1);
    // Each gain wears the picture of its attribute's name, 气血 and 防御 here, which the art draws apart.
    EXPECT_EQ(dynamic_cast<QKImage*>(player.find("img_1"))->getTexture(), "ui_new/item/zbqh_attr_1.png");
    EXPECT_EQ(dynamic_cast<QKImage*>(player.find("img_2"))->getTexture(), "ui_new/item/zbqh_attr_3.png");
    EXPECT_FALSE(player.find("img_3")->isVisible());
    ASSERT_TRUE(player.waitFor([&] { return player.topName() == "SmithyIntensify"; }, "the card away"));

    // The next one is tapped on itself, as soon as it shows: it goes at once, as at a tap beside it, where the tap was
    // taken by the card and it stayed its time.
    protocol.dispatch(s2c::EQUIPMENT_INTENSIFY_RESULT{0, s2c::LevelChangedRecord{kSword, 1}});
    ASSERT_TRUE(player.waitFor("EquipmentIntensifyResult"));
    player.frames(2);
    ASSERT_TRUE(player.tap("panel_card"));
    player.frames(10);  // a sixth of a second: the card's own time is more than a second
    EXPECT_EQ(player.topName(), "SmithyIntensify") << "a tap on the card puts it away";
    EXPECT_EQ(the<AlertManager>().openLayers().size(), 1u);
}

}  // namespace
}  // namespace nf::test
