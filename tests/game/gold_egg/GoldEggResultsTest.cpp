// The golden eggs' result screens over the real game: rewards the tables do not know end the reveal with a way out
// (the item screen over an empty frame, the hero screen with its return button at once, the multi-result screen
// without the icon), the colour egg's result of several offers the colour chances, and the hero screen's attributes.
#include <gtest/gtest.h>

#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/data/RoleTable.h"
#include "game/features/gold_egg/GoldEggItemResultLayer.h"
#include "game/features/gold_egg/GoldEggManager.h"
#include "game/features/gold_egg/GoldEggRoleResultLayer.h"
#include "game/features/gold_egg/GoldEggTenRoleResultLayer.h"
#include "messages/gold_egg.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKLabel.h"

namespace nf::test::gold_egg_results_test {
namespace {

using gold_egg::GoldEggManager;

constexpr int kGoods = 1, kHero = 2;
// Ids that the tables do not hold; the first test allows the same digits in the log.
constexpr int kNoSuchItem = 999999, kNoSuchHero = 99999;
// The limit for each waitFor, so a reveal that never ends fails its assertion.
constexpr int kBudget = 600;

// Dispatches the configuration straight into the running game's protocol, so each test builds its
// JourneyPlayer first. The silver and gold eggs have no free smash left here.
void configured() {
    s2c::GOLD_EGG_INFO info;
    info.configList = std::vector<s2c::EggConfig>{{1, "1,1001", kGoods, 30410, 1, 10, 0},
                                                  {2, "1,30010", kGoods, 30411, 1, 20, 0},
                                                  {3, "", 0, 0, 0, 30, std::nullopt}};
    the<net::Protocol>().dispatch(info);
}

// Hands the manager a result. The tests then call showResult(), which picks the screen: a single
// item opens the item result, a single hero the hero result, several rewards the multi-result.
void result(int type, std::vector<s2c::EggReward> rewards, int colourLeft = 0) {
    the<net::Protocol>().dispatch(s2c::GOLD_EGG_RESULT{type, std::move(rewards), colourLeft, 100});
}

template <class T>
T* topAs(JourneyPlayer& player) {
    // Null when another screen is on top, so the callers wait for the screen's name first.
    return dynamic_cast<T*>(player.top());
}

TEST(GoldEggResults, AnUnknownRewardStillEndsEachRevealWithAWayOut) {
    JourneyPlayer player;
    // Looking up the missing ids is expected to log them, so both are allowed before the first
    // result arrives.
    player.allowLog("999999");
    player.allowLog("99999");
    configured();

    result(1, {{kGoods, kNoSuchItem, 1, 0}});
    the<GoldEggManager>().showResult();
    ASSERT_TRUE(player.waitFor("GoldEggItemResultLayer", kBudget));
    auto* item = topAs<gold_egg::GoldEggItemResultLayer>(player);
    // The return button stays hidden while the reveal runs, so its visibility can only be checked
    // after this wait.
    ASSERT_TRUE(player.waitFor([&] { return item->revealed(); }, "the reveal", kBudget));
    player.settle();
    EXPECT_TRUE(player.find("returnBtn")->isVisible());
    EXPECT_TRUE(player.find("getCardBtn")->isVisible());
    // Each part leaves its screen before the next result is shown, so the next wait finds a newly
    // opened one.
    ASSERT_TRUE(player.tap("returnBtn"));
    player.settle();

    // An unknown hero has no details to play, yet the screen must reach the state in which it
    // accepts taps, or the player could not leave it.
    result(1, {{kHero, kNoSuchHero, 0, 0}});
    the<GoldEggManager>().showResult();
    ASSERT_TRUE(player.waitFor("GoldEggRoleResultLayer", kBudget));
    auto* hero = topAs<gold_egg::GoldEggRoleResultLayer>(player);
    ASSERT_TRUE(player.waitFor([&] { return hero->acceptsTaps(); }, "the way out", kBudget));
    player.settle();
    ASSERT_TRUE(player.tap("returnBtn"));
    player.settle();

    // Two known items stand around an unknown item and an unknown hero. The reveal has to step
    // over both gaps and end without a tap from the test, which leaves icons for 1001 and 30010
    // only.
    result(1, {{kGoods, 1001, 2, 0}, {kGoods, kNoSuchItem, 1, 0}, {kHero, kNoSuchHero, 0, 0}, {kGoods, 30010, 3, 0}});
    the<GoldEggManager>().showResult();
    ASSERT_TRUE(player.waitFor("GoldEggTenRoleResultLayer", kBudget));
    auto* multi = topAs<gold_egg::GoldEggTenRoleResultLayer>(player);
    ASSERT_TRUE(player.waitFor([&] { return multi->getCardCompelete(); }, "the end of the reveal", kBudget));
    EXPECT_EQ(multi->icons().size(), 2u) << "only the known rewards have icons";
    player.settle();
    EXPECT_TRUE(player.find("returnBtn")->isVisible());
    player.takeFaults();
}

TEST(GoldEggResults, AColourResultOfSeveralOffersTheColourChancesLeft) {
    JourneyPlayer player;
    configured();
    // Two rewards are enough for the multi-result screen; the 4 is the number of colour chances
    // left after this smash.
    result(3, {{kGoods, 1001, 5, 0}, {kGoods, 30010, 2, 0}}, 4);
    the<GoldEggManager>().showResult();
    ASSERT_TRUE(player.waitFor("GoldEggTenRoleResultLayer", kBudget));
    auto* multi = topAs<gold_egg::GoldEggTenRoleResultLayer>(player);
    ASSERT_TRUE(player.waitFor([&] { return multi->getCardCompelete(); }, "the end of the reveal", kBudget));
    player.settle();
    // For the colour egg the times come from the chances left, not from hammers: 4 here.
    EXPECT_EQ(multi->smashAgain().times(), 4);
    EXPECT_FALSE(player.find("getTenCardBtn")->isVisible()) << "the colour egg smashes one at a time";
    // The button shows the count of chances in the place where the other eggs show their cost.
    EXPECT_TRUE(player.find("getCardBtn.txt_cishu")->isVisible());
    EXPECT_FALSE(player.find("getCardBtn.img_cost")->isVisible());
    ASSERT_TRUE(player.tap("getCardBtn"));
    player.frames(2);
    EXPECT_FALSE(the<AlertManager>().getLayerByName(GoldEggManager::kTenRoleResultLayer))
        << "chances are left: the smash goes out and the screen closes";
}

TEST(GoldEggResults, TheHeroCardShowsItsStrengthenedAttributes) {
    JourneyPlayer player;
    configured();
    // Hero 13 comes with the number 30, and the mark for a hero turned into souls is expected
    // below.
    result(1, {{kHero, 13, 30, 0}});
    the<GoldEggManager>().showResult();
    ASSERT_TRUE(player.waitFor("GoldEggRoleResultLayer", kBudget));
    auto* hero = topAs<gold_egg::GoldEggRoleResultLayer>(player);
    ASSERT_TRUE(player.waitFor([&] { return hero->acceptsTaps(); }, "the details", kBudget));
    player.settle();
    // The expected values come from the screen's own calculation, so this checks that the label
    // shows them and not the formula itself. The lookup is dereferenced at once, so hero 13 must
    // stay in the role table.
    const auto values = gold_egg::GoldEggRoleResultLayer::attributeValues(*data::RoleData().objectByID(13));
    // The cast gives null if the widget is missing or is no label, which the next assertion
    // catches before the text is read.
    auto* blood = dynamic_cast<QKLabel*>(player.find("attrImg1.numberLabel"));
    ASSERT_TRUE(blood);
    EXPECT_EQ(blood->getText(), std::to_string(values[0]));
    EXPECT_TRUE(player.find("gxhdImg")->isVisible()) << "turned into souls";
    EXPECT_TRUE(player.find("getCardBtn")->isVisible()) << "a single result offers to smash again";
    ASSERT_TRUE(player.tap("returnBtn"));
}

}  // namespace
}  // namespace nf::test::gold_egg_results_test
