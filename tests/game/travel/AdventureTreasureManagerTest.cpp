// Travel's treasures and album in the client: the panels' data handed to the home screen once all has come (in any
// order), the marks that only the server lights, the achievement ids seen, everything back to the start at a logout,
// the album bag's trade by its combinations, and the take's changed place.
#include <gtest/gtest.h>

#include "framework/core/Director.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/data/EventTables.h"
#include "game/features/travel/AdventureManager.h"
#include "game/features/travel/AdventureTreasureManager.h"
#include "game/model/MainPlayer.h"
#include "messages/travel.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test {
namespace {

using travel::AdventureManager;
using travel::AdventureTreasureManager;
using travel::AlbumPlace;
using travel::AlbumTaken;

struct AdventureTreasureTest : ::testing::Test {
    // The name has to be the one that the prepare step below gives its character. When this
    // assertion fails, the test body is not run.
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "digger")); }
    AdventureTreasureManager& treasures() { return player.game().get<AdventureTreasureManager>(); }
    AdventureManager& travel() { return player.game().get<AdventureManager>(); }
    // Dispatches a message inside the client as if it had just arrived, which lets a test choose
    // the order of the replies and look at the state between two of them.
    template <class M>
    void receive(const M& message) {
        player.game().get<net::Protocol>().dispatch(message);
    }
    // Also false while the home screen is not open. When it is open, the panel has to exist in it,
    // because the search result is used directly.
    bool shown(std::string_view panel) {
        auto* home = player.game().get<AlertManager>().getLayerByName(AdventureManager::kHomeLayer);
        return home && home->find(panel)->isVisible();
    }
    /// The home screen open in a treasure mode, its own panel requests answered and the panels hidden again.
    void openHomeIn(int mode) {
        // Mode 1 digs and any other value buries. The closing settle matters: replies still on
        // their way could otherwise count towards the gathering that a test starts next.
        ASSERT_TRUE(player.tap("btn_youli"));
        ASSERT_TRUE(player.waitFor("AdventureHomeLayer", kNet));
        ASSERT_TRUE(player.tap(mode == 1 ? "btn_dig" : "btn_bury"));
        player.settle();
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& s) { addAdvancedCharacter(s, "digger"); }}};
};

TEST_F(AdventureTreasureTest, APanelsDataReachTheHomeScreenOnceWithTheLastReplyInAnyOrder) {
    openHomeIn(AdventureTreasureManager::openDigAchievement);
    // Kept in a variable because it is sent twice: first as the reply that completes the
    // gathering, then as a late one that must change nothing on the screen.
    const s2c::ALL_TREASURE_INFO around{140, 420, std::vector<s2c::BuriedTreasure>{{9, 39104, "沈砚秋", 1, 140, 420}}};
    // The three replies of a dig preparation, answered here before the stand-in's own.
    treasures().changeToBuryLayerOrDigLayer(1, {140, 420});
    receive(s2c::REFRESH_DIG_HISTORY{std::vector<s2c::TreasureHistory>{}});
    receive(s2c::HAS_BURIED{std::vector<s2c::BuriedTreasure>{}});
    EXPECT_FALSE(shown("panel_dig")) << "two of three replies are not enough";
    receive(around);
    EXPECT_TRUE(shown("panel_dig"));
    // The panel is hidden by hand, since it is already visible and a second handover could not be
    // noticed otherwise.
    player.game()
        .get<AlertManager>()
        .getLayerByName(AdventureManager::kHomeLayer)
        ->find("panel_dig")
        ->setVisible(false);
    receive(around);
    EXPECT_FALSE(shown("panel_dig")) << "a reply after the gathering ended hands nothing over";

    ASSERT_TRUE(player.tap("btn_return"));  // the top bar leaves digging for burying
    ASSERT_TRUE(player.tap("btn_bury"));
    player.settle();
    treasures().changeToBuryLayerOrDigLayer(2, {140, 420});
    // This message is a part of both preparations. Burying waits for two replies, this one and the
    // bag, where digging waited for three, and what the dig gathered does not carry over.
    receive(s2c::HAS_BURIED{std::vector<s2c::BuriedTreasure>{}});
    EXPECT_FALSE(shown("panel_bury"));
    receive(s2c::TREASURE_BAG{std::vector<s2c::TreasureHold>{{39101, 2}}});
    EXPECT_TRUE(shown("panel_bury")) << "the bury panel comes with the second reply";
    receive(s2c::TREASURE_BAG{std::vector<s2c::TreasureHold>{{39101, 2}, {39102, 1}}});
    // The size counts kinds, not pieces: two of 39101 and one of 39102 make 2 entries, not 3.
    EXPECT_EQ(treasures().getMyBagBoxList().size(), 2u) << "outside a gathering a reply only updates its list";
}

TEST_F(AdventureTreasureTest, MarksOnlyLightAndAchievementsSeenKeepTheFirstMessageUntilLookedAtAndALogoutForgetsAll) {
    auto& t = treasures();
    // Both marks are put out first, so that whatever is lit afterwards comes from the messages
    // below.
    t.setDigRedPoint(false);
    t.setBuryRedPoint(false);
    receive(s2c::SEND_RED_POINT{1, 0});
    receive(s2c::SEND_RED_POINT{0, 0});
    EXPECT_TRUE(t.GetDigRedPoint()) << "0 leaves a lit mark lit";
    EXPECT_FALSE(t.GetBuryRedPoint());
    // The travel button's mark follows from the other marks: it is lit while digging is lit, and
    // goes dark with it because burying is dark too.
    EXPECT_TRUE(travel().isYouLiRedPoint());
    t.setDigRedPoint(false);
    EXPECT_FALSE(travel().isYouLiRedPoint());

    // The seen ids are kept from the first message after a start, so without this restart the
    // message below might not count as the first.
    t.restart();  // as a new run starts
    // The first field is the digging achievement and the second the burying one. After both
    // messages the current ids are 104 and 202, while the seen ids stay at 102 and 201.
    receive(s2c::SEND_PLAYER_ADVENTURE_INFO{102, 201, 2, 1});
    receive(s2c::SEND_PLAYER_ADVENTURE_INFO{104, 202, 4, 2});
    EXPECT_EQ(t.giveAchievementId(), 104) << "without a kind: digging";
    EXPECT_EQ(t.giveAchievementId(2), 202);
    EXPECT_EQ(t.giveAchievementId(3), std::nullopt);
    EXPECT_EQ(t.giveOldAchievementId(), 102) << "the seen ids keep the first message";
    EXPECT_EQ(t.giveOldAchievementId(2), 201);
    // Looking at one kind moves only that kind's seen id up to the current one: burying goes from
    // 201 to 202, digging stays at 102.
    t.upDataAchievementId(2);
    EXPECT_EQ(t.giveOldAchievementId(2), 202);
    EXPECT_EQ(t.giveOldAchievementId(1), 102);

    // Both marks are lit before the logout, so that finding them dark afterwards proves the reset.
    receive(s2c::SEND_RED_POINT{1, 1});
    player.game().get<model::MainPlayer>().restart();  // the logout's fan-out
    EXPECT_FALSE(t.GetDigRedPoint()) << "the next account's button is dark";
    EXPECT_FALSE(t.GetBuryRedPoint());
    // The two ids start differently: the current one is 0, but the seen one is an empty optional,
    // which is what tells "no message yet" from an id.
    EXPECT_EQ(t.giveAchievementId(), 0);
    EXPECT_EQ(t.giveOldAchievementId(), std::nullopt) << "the next account's first message sets its own seen ids";
    EXPECT_TRUE(t.getMyBagBoxList().empty());
}

TEST(AlbumTrade, TheFirstRowThatThreeTreasuresMatchElseTheLastRowWithoutItems) {
    // Rows 1 and 3 are both without items, so that the fallback can be seen to take the last of
    // them, index 3, and not the first.
    const std::vector<std::string> rows{"1|2|3", "", "10|10|20", "", "4|5|6"};
    struct Case {
        std::vector<int> bag;
        std::optional<std::size_t> trade;
    } cases[] = {
        {{10, 20}, std::nullopt},    // two treasures trade nothing
        {{10, 10, 20}, 2},           // a, a and b match a row listing a, a and b
        {{10, 20, 99}, 3},           // two matches fall back on the last row without items
        {{1, 2, 3, 10, 10, 20}, 0},  // rows in table order
        {{20, 10, 10}, 2},           // the bag's order does not matter
        {{10, 20, 20}, 3},           // one 10 held counts once against two wanted
    };
    // The result is an index into the rows. For the bag 10, 20, 20 against "10|10|20" one 10 and
    // one 20 match, which makes two of three, so the answer is the fallback 3. A failure prints
    // the bag concerned.
    for (const Case& c : cases) EXPECT_EQ(data::preciousTrade(rows, c.bag), c.trade) << ::testing::PrintToString(c.bag);
    EXPECT_EQ(data::preciousTrade({"1|2|3"}, {7, 8, 9}), std::nullopt) << "no row without items: nothing";
}

TEST_F(AdventureTreasureTest, TheAlbumTellsTheChangedPlaceCountsItsBagAndTellsATradeBeforeItsNewCounter) {
    std::vector<AlbumTaken> taken;
    std::vector<int> counterAtTrade;
    // Declared after the two vectors and so destroyed before them; the listeners bound to it write
    // into those vectors.
    Scope scope;
    auto& events = player.game().get<Director>();
    events.listen(scope, AdventureManager::YIWENLURAWAD, [&](const AlbumTaken& t) { taken.push_back(t); });
    // The counter is read inside the handler, because only there can the value at the moment of
    // the event be caught; after the dispatch it has already moved.
    events.listen(scope, AdventureManager::YIWENLUBAG,
                  [&] { counterAtTrade.push_back(travel().yiWenLuExChangeState()); });

    const std::vector<s2c::AlbumPlace> before{{1, 1, 39107, false}, {1, 2, 39108, false}, {2, 1, 39105, false}};
    // The last field is the trade counter, 2, which the trade further down changes. The two bag
    // entries have their own ids but hold the same treasure.
    receive(s2c::TREASURES_OF_ADVENTURE{before, std::vector<s2c::AlbumBagEntry>{{1, 39101}, {2, 39101}}, 2});
    EXPECT_EQ(travel().getYiWeiLuInfoById(1)->size(), 2u);
    EXPECT_EQ(travel().getYiWeiLuInfoById(3), nullptr);
    EXPECT_EQ(travel().getYiWenLuBagNumById(39101), 2) << "duplicates count";
    EXPECT_EQ(travel().getCheakExchangeReward(), nullptr) << "two treasures make no trade";

    // The manager finds the taken place by comparing with the rows it holds: area 1, place 2 turns
    // from not taken to taken, which gives treasure 39108 and place 2.
    receive(s2c::REQUEST_GOT_TREASURE{std::vector<s2c::AlbumPlace>{{1, 1, 39107, false}, {1, 2, 39108, true}},
                                      std::vector<s2c::AlbumBagEntry>{{1, 39101}, {2, 39101}, {3, 39108}}});
    receive(s2c::REQUEST_GOT_TREASURE{std::vector<s2c::AlbumPlace>{{1, 1, 39107, false}, {1, 2, 39108, true}},
                                      std::vector<s2c::AlbumBagEntry>{{1, 39101}, {2, 39101}, {3, 39108}}});
    receive(s2c::REQUEST_GOT_TREASURE{std::vector<s2c::AlbumPlace>{{3, 1, 39101, true}}, std::nullopt});
    // Each of the three replies raises one event, even when no place changed; the listener then
    // gets a default AlbumTaken.
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0], (AlbumTaken{39108, 2}));
    EXPECT_EQ(taken[1], AlbumTaken{}) << "no place changed";
    EXPECT_EQ(taken[2], AlbumTaken{}) << "an area without earlier rows";
    EXPECT_TRUE(travel().getYiWeiLuBagList().empty()) << "an absent bag is an empty one";
    // The reply for area 3 left the rows of area 1 as they were, so its second place, index 1, is
    // still taken.
    EXPECT_TRUE(travel().getYiWeiLuInfoById(1)->at(1).isGot);

    // The field is the new counter. The listener still sees 2, and after the dispatch the counter
    // reads 0.
    receive(s2c::REQUEST_GOT_REWARD{0});
    ASSERT_EQ(counterAtTrade.size(), 1u);
    EXPECT_EQ(counterAtTrade[0], 2) << "the trade is told before the counter moves";
    EXPECT_EQ(travel().yiWenLuExChangeState(), 0);
    EXPECT_TRUE(travel().isGetYiWenLuExchange()) << "the stand-in switches the album on";
    travel().restart();
    // The start value is -1, since 0 is a counter that a trade can really bring.
    EXPECT_EQ(travel().yiWenLuExChangeState(), -1);
    EXPECT_FALSE(travel().isGetYiWenLuExchange());
}

}  // namespace
}  // namespace nf::test
