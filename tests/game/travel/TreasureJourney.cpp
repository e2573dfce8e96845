// Travel's treasures and album from the town against the stand-in: the cast's buried treasures light the travel
// button; a spot's dig panel shows once its three replies are in, a dig plays and finds the treasure, the records and
// a treasure's story open; a treasure of the bag is buried at another spot; the album takes four treasures, one is
// thrown away and three are traded in for their reward.
#include <gtest/gtest.h>

#include <string>

#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/common/RedPoint.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/travel/AdventureManager.h"
#include "game/features/travel/AdventureTreasureManager.h"
#include "game/features/travel/TreasureLook.h"
#include "game/model/MainPlayer.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test::treasure_journey {
namespace {

using travel::AdventureManager;
using travel::AdventureTreasureManager;

// The album test digs once at each spot and later counts on exactly four finds: four album
// entries, then the throw of bag4 that leaves three to trade.
constexpr int kSpots = 4;

// Each test gets its own player, already in town as the seeker when the body starts. The helpers
// read the managers' state through that player's game and drive the screens by widget name, so a
// check can compare what the game holds with what it shows.
struct TreasureJourney : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "seeker")); }
    AdventureTreasureManager& treasures() { return player.game().get<AdventureTreasureManager>(); }
    AdventureManager& travel() { return player.game().get<AdventureManager>(); }
    int sent(std::string_view name) { return sentCount(player, name); }
    // Adds up the amounts and not the entries, so two of one treasure count as 2 even in a single
    // entry; an entry without an amount adds 0.
    int held() {
        int n = 0;
        for (const auto& h : treasures().getMyBagBoxList()) n += h.num.value_or(0);
        return n;
    }
    // False for a widget that is hidden and also for one that isn't there, so an EXPECT_FALSE on
    // it doesn't prove that the widget exists.
    bool panelShown(std::string_view name) {
        const auto* panel = player.find(name);
        return panel && panel->isVisible();
    }
    /// Every reply waited for has come: the veil is down.
    void answered() {
        // A failed ASSERT here leaves only this helper, not the test that called it: the failure
        // is recorded and the test goes on with its next line. The same holds for openHome and
        // digAt.
        ASSERT_TRUE(player.waitFor([&] { return player.game().get<LoadingService>().loadingCount() == 0; },
                                   "the replies", kNet));
        player.settle();
    }
    void openHome() {
        ASSERT_TRUE(player.tap("btn_youli"));
        ASSERT_TRUE(player.waitFor("AdventureHomeLayer", kNet));
        player.settle();
    }
    /// Digs at a spot of the dig mode: its panel, the dig, the find told.
    void digAt(int spot) {
        ASSERT_TRUE(player.tap("spot" + std::to_string(spot) + ".btn_spot"));
        ASSERT_TRUE(player.waitFor([&] { return panelShown("panel_dig"); }, "the dig panel", kNet));
        // Read before the dig, so the wait looks for one more than was held, whatever the earlier
        // digs brought: at the third spot it waits for 2 to become 3.
        const int before = held();
        ASSERT_TRUE(player.tap("panel_dig.btn_dig_go"));
        ASSERT_TRUE(player.waitFor([&] { return held() == before + 1; }, "the find in the bag", kNet));
        answered();
    }

    // As a member it is built before SetUp runs, and its prepare step names the same seeker that
    // SetUp enters the town with.
    JourneyPlayer player{{.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& s) { addAdvancedCharacter(s, "seeker"); }}};
};

TEST_F(TreasureJourney, TheCastsTreasuresAreDugTheRecordsOpenAndATreasureIsBuriedAgain) {
    ASSERT_TRUE(player.find("btn_youli"));
    EXPECT_TRUE(hasRedPoint(*player.find("btn_youli"))) << "the cast's treasures wait at the spots";
    openHome();
    ASSERT_TRUE(player.tap("btn_dig"));
    EXPECT_FALSE(panelShown("panel_buttons")) << "the map's own controls give way to the spots";
    EXPECT_FALSE(treasures().GetDigRedPoint()) << "seeing the spots puts the mark out";

    // Entering the dig mode may have asked already, so only the difference counts. The check comes
    // straight after the tap with no wait: the request has to leave within the tap itself.
    const int asked = sent("ALL_TREASURE_INFO");
    ASSERT_TRUE(player.tap("spot1.btn_spot"));
    EXPECT_EQ(sent("ALL_TREASURE_INFO"), asked + 1);
    ASSERT_TRUE(player.waitFor([&] { return panelShown("panel_dig"); }, "the dig panel", kNet));
    ASSERT_TRUE(treasures().digStartData());
    ASSERT_EQ(treasures().digStartData()->treasure->size(), 1u) << "a cast player buried one here";
    // A copy, not a reference: the dig panel is asked again after the dig, and the toast check
    // below still needs the treasure as it was before.
    const auto found = treasures().digStartData()->treasure->front();
    ASSERT_TRUE(player.tap("panel_dig.btn_dig_go"));
    ASSERT_TRUE(player.waitFor([&] { return held() == 1; }, "the find in the bag", kNet));
    // The bag can fill before the other replies are in; the toast, the totals and the dig list are
    // read only once none is outstanding.
    answered();
    EXPECT_TRUE(toastSays(
        player, data::stringUtils::format(data::text("youli_dig_found"), travel::treasureName(*found.treasureId))
                    .value_or("")));
    EXPECT_EQ(treasures().digTotalTimes(), 1);
    EXPECT_EQ(treasures().giveAchievementId(), 101) << "the first dig reaches the first row";
    EXPECT_EQ(treasures().getMyDigBoxList().size(), 1u) << "the panel was asked again";

    ASSERT_TRUE(player.tap("panel_dig.btn_dig_record"));
    ASSERT_TRUE(player.waitFor("WaBaoRecordLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("record1.btn_detail"));
    ASSERT_TRUE(player.waitFor("WaBaoRecordXiangLayer", kNet));
    player.settle();
    // The first close takes away the treasure's story, the second the records under it; the settle
    // between them lets the upper layer go before the same button name is looked up again.
    ASSERT_TRUE(player.tap("btn_close"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_close"));
    player.settle();
    ASSERT_TRUE(player.tap("panel_dig.btn_dig_achieve"));
    ASSERT_TRUE(player.waitFor("WaBaoChengJiuLayer", kNet));
    player.settle();
    EXPECT_TRUE(player.find("achievement1.txt_state")->isVisible());
    ASSERT_TRUE(player.tap("btn_close"));
    player.settle();

    ASSERT_TRUE(player.tap("btn_return"));
    EXPECT_EQ(player.topName(), "AdventureHomeLayer") << "the return leaves the treasure mode only";
    EXPECT_TRUE(panelShown("panel_buttons"));
    ASSERT_TRUE(player.tap("btn_bury"));
    ASSERT_TRUE(player.tap("spot2.btn_spot"));
    ASSERT_TRUE(player.waitFor([&] { return panelShown("panel_bury"); }, "the bury panel", kNet));
    // The bag holds just the one find from the first spot, so the first row is that treasure and
    // burying it brings the count from 1 to 0.
    ASSERT_TRUE(player.tap("treasure1.btn_bury_go"));
    ASSERT_TRUE(player.waitFor([&] { return held() == 0; }, "the treasure out of the bag", kNet));
    answered();
    EXPECT_TRUE(toastSays(player, data::text("youli_bury_done")));
    EXPECT_EQ(treasures().getMyBuryBoxList().size(), 1u) << "the bury panel was asked again";
    EXPECT_EQ(treasures().buriedTotalTimes(), 1);
    ASSERT_TRUE(player.tap("panel_bury.btn_bury_record"));
    ASSERT_TRUE(player.waitFor("MaiBaoRecordLayer", kNet));
}

TEST_F(TreasureJourney, TheAlbumTakesTreasuresOneIsThrownAwayAndThreeAreTradedIn) {
    openHome();
    ASSERT_TRUE(player.tap("btn_dig"));
    // The dig mode stays open between the spots; each dig waits for its replies before the next
    // spot is tapped.
    for (int spot = 1; spot <= kSpots; ++spot) digAt(spot);
    ASSERT_TRUE(player.tap("btn_return"));
    player.settle();

    ASSERT_TRUE(player.tap("btn_album"));
    ASSERT_TRUE(player.waitFor("YiWenLuChooseLayer", kNet));
    player.settle();
    // Takes every treasure the bag holds, area by area.
    for (int area = 1; area <= 2; ++area) {
        ASSERT_TRUE(player.tap("btn_area" + std::to_string(area)));
        for (int place = 1; place <= 6; ++place) {
            const std::string take = "panel_place" + std::to_string(place) + ".btn_take";
            if (!panelShown(take)) continue;
            // Two areas of six places make twelve, but only four treasures are held, so places
            // without a take button are passed over. The size is read afresh for each take because
            // every one adds an entry.
            const auto bag = travel().getYiWeiLuBagList().size();
            ASSERT_TRUE(player.tap(take));
            ASSERT_TRUE(
                player.waitFor([&] { return travel().getYiWeiLuBagList().size() == bag + 1; }, "the take", kNet));
            answered();
            EXPECT_FALSE(panelShown(take)) << "a taken place offers no take";
        }
    }
    // Taking moves a treasure from one bag to another: the album's list grows to four while the
    // treasure bag that held() counts runs empty.
    ASSERT_EQ(travel().getYiWeiLuBagList().size(), 4u);
    EXPECT_EQ(held(), 0);
    EXPECT_TRUE(travel().isGetYiWenLuExchange());
    EXPECT_TRUE(player.find("img_bag_red")->isVisible()) << "the bag makes a trade";

    ASSERT_TRUE(player.tap("btn_bag"));
    ASSERT_TRUE(player.waitFor("YiWenLuMainLayer", kNet));
    player.settle();
    // The last of the four entries goes. The three left must still make a combination, which the
    // reward check below confirms before the trade is tapped.
    ASSERT_TRUE(player.tap("bag4.btn_drop"));
    ASSERT_TRUE(player.waitFor([&] { return travel().getYiWeiLuBagList().size() == 3u; }, "the throw", kNet));
    answered();
    ASSERT_NE(travel().getCheakExchangeReward(), nullptr);
    // Taken by value before the trade, as the reward is checked only as a rise over it and not as
    // a fixed amount.
    const auto sycee = player.game().get<model::MainPlayer>().getSycee();
    ASSERT_TRUE(player.tap("btn_trade"));
    ASSERT_TRUE(player.waitFor([&] { return travel().getYiWeiLuBagList().empty(); }, "the trade", kNet));
    answered();
    EXPECT_GT(player.game().get<model::MainPlayer>().getSycee(), sycee) << "the combination's reward";
    // The state and the flag run opposite ways: with nothing to trade the state is other than 0
    // while the flag is false.
    EXPECT_NE(travel().yiWenLuExChangeState(), 0) << "no trade is ready with an empty bag";
    EXPECT_FALSE(travel().isGetYiWenLuExchange());
}

}  // namespace
}  // namespace nf::test::treasure_journey
