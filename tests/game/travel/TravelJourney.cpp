// Travel from the town against the stand-in: the cast stand at six spots of the map; a challenge without two travel
// line-ups is refused before anything is sent; with them a nearby player is fought in two rounds, the second asked
// for from the result screen, and the battle log replays both rounds; an enemy is challenged from the enemy list;
// the book pavilion sells a book for its currency.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "framework/core/Director.h"
#include "game/data/Texts.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/travel/AdventureHomeLayer.h"
#include "game/features/travel/AdventureManager.h"
#include "game/features/travel/AdventureMissionManager.h"
#include "game/model/BagManager.h"
#include "game/model/CardRoleManager.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test::travel_journey {
namespace {

using travel::AdventureManager;

/// The book pavilion's currency of its first tab, whose first book costs five.
constexpr int kPavilionCoin = 30099, kFirstBookPrice = 5;

// Enters the town with an account that the prepare step has set up, and collects each fight-end
// event from the start, so that a test can wait for one without missing it.
struct TravelJourney : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(enterTownAs(player, "traveller"));
        player.game().get<Director>().listen(scope, AdventureManager::fightEndMessage,
                                             [this](const travel::AdventureFightEnd& end) { ends.push_back(end); });
    }
    AdventureManager& travel() { return player.game().get<AdventureManager>(); }
    // Counts the messages of one name that the client has sent. A count of 0 shows that a refusal
    // was made in the client, and a difference of two counts shows what one action sent.
    int sent(std::string_view name) { return sentCount(player, name); }
    // The qualified name is needed: inside the class the plain name would find this member itself
    // and not the shared helper.
    void setTravelLineups() { ASSERT_TRUE(test::setTravelLineups(player)); }
    /// The nearby player of least power, whom the account can beat.
    std::int64_t weakest() {
        // The list is kept in a local variable because the iterator points into it; only the id is
        // copied out. There has to be at least one player. Power is summed over both line-ups,
        // since a challenge is fought in two rounds with one each.
        const auto players = travel().getOtherPlayerInfo().second;
        return std::ranges::min_element(players, {}, [](const auto& o) { return o.power + o.secondPower; })->id;
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
                              addAdvancedCharacter(s, "traveller");
                              // 50 of the currency pay for ten books at a price of five, so a
                              // purchase cannot fail for lack of it.
                              giveBagItems(s, "traveller", {{kPavilionCoin, 50}});
                          }}};
    Scope scope;
    std::vector<travel::AdventureFightEnd> ends;
};

TEST_F(TravelJourney, TheCastStandOnTheMapAndANearbyPlayerIsFoughtInTwoRoundsThatTheLogReplays) {
    ASSERT_TRUE(player.tap("btn_youli"));
    ASSERT_TRUE(player.waitFor("AdventureHomeLayer", kNet));
    player.settle();
    const auto [left, opponents] = travel().getOtherPlayerInfo();
    ASSERT_EQ(opponents.size(), 6u);
    ASSERT_TRUE(left.has_value());
    EXPECT_GT(*left, 0);
    // A set drops duplicates, so two players on one spot would leave fewer than six entries.
    std::set<int> spots;
    for (const auto& o : opponents) {
        ASSERT_TRUE(travel().spotOf(o.id).has_value()) << o.name;
        spots.insert(*travel().spotOf(o.id));
        EXPECT_FALSE(o.formation.empty()) << "each brings two line-ups";
        EXPECT_FALSE(o.secondFormation.empty());
    }
    EXPECT_EQ(spots.size(), 6u) << "six players on six spots";

    const std::int64_t target = weakest();
    // The panel is named after the spot and not after the player: a target on spot 3 is reached by
    // "panel_player3".
    ASSERT_TRUE(player.tap("panel_player" + std::to_string(*travel().spotOf(target))));
    ASSERT_TRUE(player.waitFor("ShaLuNearbyInfoLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(player.waitFor("ShaLuArmyVSLayer", kNet));
    player.settle();
    // The same button name is used on two layers: on the player's information it opened the
    // line-up comparison, and here it asks for the fight.
    ASSERT_TRUE(player.tap("btn_challenge"));
    EXPECT_TRUE(toastSays(player, data::text("youli_DoubleStrategyNo")));
    EXPECT_EQ(sent("ADVENTURE_PLAYER_BATTLE"), 0);
    // The layer stays open after the refusal, which is why the same button can be tapped again
    // once the line-ups are set.
    EXPECT_EQ(player.topName(), "ShaLuArmyVSLayer");

    setTravelLineups();
    ASSERT_TRUE(player.tap("btn_challenge"));
    // Read straight after the tap, before the countdown has had time to fall below its full value.
    const auto coolDown = travel().getOtherPlayerInfo().first;
    ASSERT_TRUE(coolDown.has_value());
    EXPECT_EQ(*coolDown, 300) << "a nearby challenge moves the refresh to the cool-down, 300 s without its constant";
    ASSERT_TRUE(skipFightToResult(player));
    ASSERT_TRUE(player.tap("leaveBtn")) << "the first round won leads to the second";
    ASSERT_TRUE(skipFightToResult(player));
    ASSERT_TRUE(player.tap("leaveBtn"));
    // The end of the challenge is an event, told once both rounds are over and not after each of
    // them, so it is awaited only after the second result has been left.
    ASSERT_TRUE(player.waitFor([&] { return !ends.empty(); }, "the challenge's end", kNet));
    EXPECT_EQ(ends.back().type, AdventureManager::fightType_0);
    EXPECT_EQ(ends.back().playerId, target);

    player.settle();
    travel().requestFightRecord();
    ASSERT_TRUE(player.waitFor("ShaLuRecordLayer", kNet));
    player.settle();
    // The two rounds share one entry in the log, each with its own record id.
    ASSERT_EQ(travel().fightRecordInfo().size(), 1u);
    // A copy, so that the record ids compared further down do not depend on what the manager's
    // list holds by then.
    const auto log = travel().fightRecordInfo().front();
    EXPECT_NE(log.firstRecordId, 0);
    EXPECT_NE(log.secondRecordId, 0) << "both rounds were fought";
    // The count is taken before the replay, so that the check at the end measures only the two
    // requests made from here on.
    const int replays = sent("PLAY_ARENA_TOP_BATTLE_REPORT");
    ASSERT_TRUE(player.tap("record1.btn_replay"));
    ASSERT_TRUE(skipFightToResult(player));
    // While the first round is shown, the manager holds the second round's id as the next one.
    // Leaving the result uses it up, and the 0 at the end means that nothing follows.
    EXPECT_EQ(travel().getNextReportId(), log.secondRecordId);
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(skipFightToResult(player));
    EXPECT_EQ(sent("PLAY_ARENA_TOP_BATTLE_REPORT"), replays + 2) << "the second round follows the first";
    EXPECT_EQ(travel().getNextReportId(), 0);
}

TEST_F(TravelJourney, AnEnemyIsChallengedFromTheEnemyListAndAPlayerOfAnotherListIsRefused) {
    travel().openAdventureEnemyLayer();
    ASSERT_TRUE(player.waitFor("AdventureEnemyLayer", kNet));
    player.settle();
    ASSERT_FALSE(travel().getEnemyList().empty());
    ASSERT_TRUE(player.tap("enemy1.btn_challenge"));
    ASSERT_TRUE(player.waitFor("ShaLuArmyVSLayer", kNet));
    // Set before the challenge is tapped, since without both travel line-ups the client would
    // refuse and no fight would start.
    setTravelLineups();
    player.settle();
    ASSERT_TRUE(player.tap("btn_challenge"));
    // Checked while the fight is on: the manager remembers that the opponent came from the enemy
    // list and not from the nearby players.
    EXPECT_TRUE(travel().isFightingEnemy());
    ASSERT_TRUE(skipFightToResult(player));

    std::vector<travel::AdventureRefusal> refusals;
    player.game().get<Director>().listen(scope, AdventureManager::unableToChallenge,
                                         [&](const travel::AdventureRefusal& r) { refusals.push_back(r); });
    // Calls the manager directly, past the screens. The id is that of an enemy moved by 1000000
    // and is asked for as a nearby challenge, the type that the refusal must then name.
    travel().requestBattle(AdventureManager::fightType_0, travel().getEnemyList().front().id + 1000000);
    ASSERT_TRUE(player.waitFor([&] { return !refusals.empty(); }, "the refusal", kNet));
    EXPECT_EQ(refusals.front().type, AdventureManager::fightType_0);
}

TEST_F(TravelJourney, ATravelMissionIsFoughtFromItsDetailAndItsStarsComeByTheCampaignsUpdate) {
    // The detail opens over the travel home, which it leaves dimmed under the stack's veil.
    ASSERT_TRUE(player.tap("btn_youli"));
    ASSERT_TRUE(player.waitFor("AdventureHomeLayer", kNet));
    player.settle();
    travel().openAdventureMissionDetailLayer(20001);
    ASSERT_TRUE(player.waitFor("AdventureMissionDetailLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_challenge"));
    // The campaign's manager carries the travel mission's fight: the tap stores the mission's id
    // there, and the first-pass mark is set because the mission has no star yet.
    EXPECT_EQ(player.game().get<campaign::MissionManager>().attackMissionId, 20001);
    EXPECT_TRUE(player.game().get<campaign::MissionManager>().isFirstTimesPass) << "no star yet";
    ASSERT_TRUE(skipFightToResult(player));
    // The pointer is taken once and read again on each turn of the wait, which relies on the
    // update changing the mission in place and not replacing it.
    const auto* mission = player.game().get<travel::AdventureMissionManager>().getMissionById(20001);
    ASSERT_TRUE(player.waitFor([&] { return mission->starLevel == 3; }, "the mission's stars", kNet));
    EXPECT_EQ(mission->challengeCount, 1);
}

TEST_F(TravelJourney, TheBookPavilionSellsABookForItsCurrency) {
    ASSERT_TRUE(player.tap("btn_youli"));
    ASSERT_TRUE(player.waitFor("AdventureHomeLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_shop"));
    // The button is looked up anew on each try and may not exist yet, so its presence is tested
    // before its visibility.
    ASSERT_TRUE(player.waitFor([&] { return player.find("btn_node") && player.find("btn_node")->isVisible(); },
                               "the pavilion's books", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_node"));
    ASSERT_TRUE(player.waitFor("AdventureShoppingLayer", kNet));
    player.settle();
    const auto& bag = player.game().get<model::BagManager>();
    // Taken before the tap, so that the wait can look for the exact difference: a bag of 50 has to
    // reach 45.
    const auto before = bag.getItemNumById(kPavilionCoin);
    ASSERT_TRUE(player.tap("btn_buy"));
    ASSERT_TRUE(player.waitFor([&] { return bag.getItemNumById(kPavilionCoin) == before - kFirstBookPrice; },
                               "the purchase", kNet));
    // Gives the dialog time to close, which may come after the bag's change that ended the wait
    // above.
    player.settle();
    EXPECT_NE(player.topName(), "AdventureShoppingLayer") << "the dialog closes after the purchase";
}

TEST(AdventurePlacement, SpotsStayWhileEveryIdHasOneAndANewIdReshufflesAll) {
    const std::vector<std::int64_t> six{1, 2, 3, 4, 5, 6};
    // The last argument feeds the draw: the same ids with the same value give the same places,
    // which is what lets a test repeat the result.
    const auto placed = AdventureManager::placeOpponents(six, {}, 1798848000);
    std::set<int> spots;
    for (const auto& [id, spot] : placed) spots.insert(spot);
    // Spots count from 1 to 6, and six players use each of them once.
    EXPECT_EQ(spots, (std::set<int>{1, 2, 3, 4, 5, 6}));
    // Both ids already have a spot, so the earlier placement comes back whole, all six entries of
    // it, and the new draw value 7 has no effect.
    EXPECT_EQ(AdventureManager::placeOpponents({2, 4}, placed, 7), placed) << "ids that left keep theirs too";
    // 9 has no spot yet, and that one id is enough to draw all six again. Player 6 drops out, so
    // the size stays at 6 and does not grow to 7.
    const auto again = AdventureManager::placeOpponents({1, 2, 3, 4, 5, 9}, placed, 1798848001);
    EXPECT_EQ(again.size(), 6u);
    EXPECT_FALSE(again.contains(6)) << "a reshuffle starts afresh";
    // There are more ids than spots, and the one left out is the last in the list, not one chosen
    // by the draw.
    const auto seven = AdventureManager::placeOpponents({1, 2, 3, 4, 5, 6, 7}, {}, 5);
    EXPECT_FALSE(seven.contains(7)) << "a seventh player has no spot";
    EXPECT_EQ(AdventureManager::placeOpponents(six, {}, 1798848000), placed) << "the same second, the same draw";
}

TEST(AdventureHomeLayer, CountdownsReadAsMinutesAndSecondsAndHoursOnceThereAreHours) {
    EXPECT_EQ(travel::AdventureHomeLayer::clock(0), "00:00");
    // 125 s are 2 minutes and 5 seconds; the hours are left out while they are zero. 3661 s are 1
    // hour, 1 minute and 1 second, which adds the third part.
    EXPECT_EQ(travel::AdventureHomeLayer::clock(125), "02:05");
    EXPECT_EQ(travel::AdventureHomeLayer::clock(3661), "01:01:01");
    // A countdown that has run past its end reads as zero and shows no minus sign.
    EXPECT_EQ(travel::AdventureHomeLayer::clock(-5), "00:00");
}

}  // namespace
}  // namespace nf::test::travel_journey
