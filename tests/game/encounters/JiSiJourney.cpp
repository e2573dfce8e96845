// The incense sacrifice against the stand-in, from the town through the hub's sacrifice tab: the day's spirit is lit,
// claimed and grey, and lit again after the daily reset; offerings by spirit and, once the censer opened level 4, by
// its tokens, asked for in the cost popup with the day's uses left; one-key offers twenty (or the free places);
// one-key devour plays its animation and redraws; the pick-up opens the sacrifice's reward popup; the destiny-stone
// bag opens; a full altar toasts. The one-key size and the daily claim's day follow their own rules.
#include <algorithm>

#include <gtest/gtest.h>

#include "Server.h"
#include "game/features/encounters/JiSiMainLayer.h"
#include "game/features/encounters/JiSiManager.h"
#include "support/EncounterSteps.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"

namespace nf::test::ji_si_journey {
namespace {

using encounters::JiSiMainLayer;
using encounters::JiSiManager;

constexpr int kLevel = 40;  // the hub's sacrifice tab opens at 40
constexpr int kIncense = 30193, kLevelFourTokens = 2;

TEST(JiSiRules, TheOneKeySizeAndTheDailyClaimsDay) {
    for (const auto& [count, size] : {std::pair{0, 20}, {40, 20}, {41, 19}, {59, 1}, {60, 0}, {61, 0}})
        EXPECT_EQ(JiSiMainLayer::batchSizeFor(count), size) << count;
    // 2027-01-31 10:00 and 23:00, 2027-02-01 00:30, all UTC+8.
    constexpr double kJan31 = 1801360800, kJan31Late = kJan31 + 13 * 3600, kFeb1 = kJan31 + 14.5 * 3600;
    EXPECT_TRUE(JiSiMainLayer::claimDue(kFeb1, std::int64_t(kJan31Late * 1000)));
    EXPECT_FALSE(JiSiMainLayer::claimDue(kJan31Late, std::int64_t(kJan31 * 1000))) << "claimed earlier today";
    EXPECT_TRUE(JiSiMainLayer::claimDue(kJan31, 0)) << "never claimed";
}

class JiSiJourney : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "priest")); }
    JiSiManager& jisi() { return player.game().get<JiSiManager>(); }
    JiSiMainLayer* screen() { return dynamic_cast<JiSiMainLayer*>(player.top()); }
    void openScreen() {
        auto* tab = openEncounterTab(player, 7, kNet);
        ASSERT_TRUE(tab);
        ASSERT_TRUE(player.tap(*tab->find("btn_go")));
        ASSERT_TRUE(player.waitFor("JiSiMainLayer", kNet));
        player.settle();
    }
    bool live(std::string_view path) {
        auto* w = player.find(path);
        return w && w->isVisible() && w->isTouchEnabled();
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
                              addCharacter(s, "priest", kLevel);
                              giveBagItems(s, "priest", {{kIncense, kLevelFourTokens}});
                              s.db().exec("UPDATE players SET vip = 3");
                              s.db().exec("UPDATE resources SET amount = 2000 WHERE kind = 4");
                          }}};
};

TEST_F(JiSiJourney, OfferingsDevourPickUpAndTheDailySpirit) {
    openScreen();
    EXPECT_FALSE(player.find("btn_yjts")->isVisible()) << "an empty altar hides devour and pick-up";
    EXPECT_FALSE(player.find("btn_qbsq")->isVisible());

    ASSERT_TRUE(live("btn_mrlq")) << "never claimed: the day's spirit is due";
    ASSERT_TRUE(player.tap("btn_mrlq"));
    ASSERT_TRUE(player.waitFor([&] { return !player.find("btn_mrlq")->isTouchEnabled(); }, "the claim", kNet));
    player.settle();

    ASSERT_TRUE(player.tap("btn_1"));  // spirit: no question
    ASSERT_TRUE(player.waitFor([&] { return jisi().getBagNum() == 1; }, "the offering", kNet));
    player.settle();
    EXPECT_TRUE(player.find("btn_yjts")->isVisible()) << "the first arrival shows devour and pick-up";
    // Level 1 gives incense ash or a plain stone, all of quality 2: never a stone of the higher levels.
    ASSERT_TRUE(screen());
    const auto& first = screen()->allPanels();
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](const auto& slot) {
        return slot.stone_index == 1 && slot.quality.value_or(0) == 2;
    })) << "the level-1 offering drew from the list of its level";
    EXPECT_EQ(player.topName(), "JiSiMainLayer");

    // The censer, in ingots, opens level 4, whose tokens are asked for with the day's uses left.
    ASSERT_TRUE(player.tap("btn_zhenxuan"));
    ASSERT_TRUE(player.waitFor("OperateSureTip", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return jisi().getStateByIndex(4); }, "level 4 open", kNet));
    player.settle();
    EXPECT_FALSE(player.find("btn_zhenxuan")->isTouchEnabled());
    ASSERT_TRUE(player.tap("btn_4"));
    ASSERT_TRUE(player.waitFor("GambleZXSure", kNet));
    player.settle();
    auto* uses = dynamic_cast<QKLabel*>(player.find("txt_numb"));
    ASSERT_TRUE(uses && uses->isVisible()) << "the token's question tells the uses left";
    EXPECT_FALSE(uses->getText().empty());
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return jisi().getBagNum() == 2; }, "the token offering", kNet));
    player.settle();

    ASSERT_TRUE(player.tap("btn_yjjs"));
    ASSERT_TRUE(player.waitFor([&] { return jisi().batchBetAutoCount > 0; }, "the one-key sacrifice", kNet));
    player.settle();
    EXPECT_EQ(jisi().getBagNum(), 2 + jisi().batchBetAutoCount);
    EXPECT_LE(jisi().batchBetAutoCount, JiSiMainLayer::kBatch);

    // The offerings of levels 1 to 3 draw mostly stones of quality 2 and 3: the devour takes them into the first.
    const int before = jisi().getBagNum();
    ASSERT_TRUE(player.tap("btn_yjts"));
    ASSERT_TRUE(
        player.waitFor([&] { return sentCount(player, "REQUEST_SACRIFICE_MERGE_AUTO") == 1; }, "the devour", kNet));
    ASSERT_TRUE(player.waitFor([&] { return screen() && !screen()->playeffect && jisi().getBagNum() < before; },
                               "the devour's end", kNet));
    player.settle();

    ASSERT_TRUE(player.tap("btn_qbsq"));
    ASSERT_TRUE(player.waitFor("RewardListMessage", kNet)) << "the sacrifice's reward popup";
    EXPECT_EQ(jisi().getBagNum(), 0);
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    player.settle();

    ASSERT_TRUE(player.tap("btn_tmbb"));
    ASSERT_TRUE(player.waitFor("TianMingBag", kNet));
    player.settle();
}

TEST_F(JiSiJourney, TheDailyClaimIsLitAgainAfterTheResetAndAFullAltarToasts) {
    openScreen();
    ASSERT_TRUE(player.tap("btn_mrlq"));
    ASSERT_TRUE(player.waitFor([&] { return !player.find("btn_mrlq")->isTouchEnabled(); }, "the claim", kNet));
    // The next day in the server's zone; the re-login brings the client's clock along.
    ASSERT_TRUE(player.moveServerClockAndReLogin(16 * 3600));
    player.settle();
    if (player.topName() != "JiSiMainLayer") openScreen();
    ASSERT_TRUE(player.waitFor([&] { return live("btn_mrlq"); }, "the claim lit again", kNet));

    // Sixty places: offerings and one-key are refused on the screen.
    const auto account = player.account("priest")->id;
    for (int pos = 1; pos <= JiSiManager::bagMaxNum; ++pos)
        player.server().db().exec("INSERT OR REPLACE INTO betting_bags VALUES (?, 2, ?, 1, 8803, 1, 0, 0)",
                                  {account, std::int64_t(pos)});
    ASSERT_TRUE(player.reLogin(kNet));
    ASSERT_TRUE(player.waitFor([&] { return jisi().getBagNum() == JiSiManager::bagMaxNum; }, "the full altar", kNet));
    player.settle();
    if (player.topName() != "JiSiMainLayer") openScreen();
    ASSERT_TRUE(player.tap("btn_1"));
    EXPECT_TRUE(toastSays(player, JiSiMainLayer::kFullText));
    const int offered = sentCount(player, "REQUEST_SACRIFICE_BY_TYPE");
    ASSERT_TRUE(player.tap("btn_yjjs"));
    EXPECT_EQ(sentCount(player, "REQUEST_BATCH_SACRIFICE_AUTO"), 0);
    EXPECT_EQ(sentCount(player, "REQUEST_SACRIFICE_BY_TYPE"), offered);
}

}  // namespace
}  // namespace nf::test::ji_si_journey
