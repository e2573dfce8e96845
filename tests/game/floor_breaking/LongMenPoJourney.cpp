// Floor breaking as a player meets it from the town's button while the event runs: the day's first run is free, a
// chest opens the reward list and the next floor slides in; a trap with a revive allowed but no revive item asks,
// opens the item shop, and the purchase revives at once; the reset's question, shop and purchase deal the floor
// anew; a trap with no second chance left ends the run back on floor 0; the next start confirms its ingots. With a
// pick made on floor 9 the re-roll is refused, and the event's end closes the screen with the shop over it.
#include <gtest/gtest.h>

#include <algorithm>

#include "Server.h"
#include "engine/Armature.h"
#include "floor_breaking/FloorBreaking.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseLayer.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/floor_breaking/LongMenPoLayer.h"
#include "game/features/floor_breaking/LongMenPoManager.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/ScreenBoxes.h"
#include "widgets/QKArmature.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

using floor_breaking::LongMenPoLayer;
using floor_breaking::LongMenPoManager;

constexpr int kLevel = 40;
constexpr int kChest = 0, kTrap = 2;
/// The events' fortnight begins at 00:00 UTC+8 of the first login's day; the journeys start at 08:00 of it.
constexpr double kSpanLeftAtStart = 14 * 86400.0 - 8 * 3600.0;
constexpr double kLeft = 60;

JourneyOptions floorsAccount(int reveals = 0) {
    return {.start = JourneyOptions::Start::Game, .prepare = [reveals](server::Server& s) {
                addCharacter(s, "floors", kLevel);
                if (reveals > 0) giveBagItems(s, "floors", {{LongMenPoManager::kRevealItem, reveals}});
            }};
}

LongMenPoLayer* openFloors(JourneyPlayer& player) {
    if (!enterTownAs(player, "floors")) return nullptr;
    if (!player.tap("btn_longmenpo") || !player.waitFor("LongMenPoLayer", kNet)) return nullptr;
    player.settle();
    return dynamic_cast<LongMenPoLayer*>(player.top());
}

/// The first cell (from 1) of the kind on the account's floor whose box still stands closed.
int cellOf(JourneyPlayer& player, int kind) {
    const auto cells = server::floor_breaking::cellsOf(player.server(), the<model::MainPlayer>().getPlayerId());
    for (int i = 0; i < int(cells.size()); ++i)
        if (cells[std::size_t(i)] == kind &&
            player.find("panel_1.panel_box.node_" + std::to_string(i + 1))->isVisible())
            return i + 1;
    return 0;
}

bool pick(JourneyPlayer& player, int cell) {
    return cell > 0 && player.tap("panel_1.panel_box.node_" + std::to_string(cell));
}

std::string say(std::string_view key, const auto&... args) {
    return data::stringUtils::format(data::text(key), args...).value_or("");
}

TEST(LongMenPoJourney, AFreeRunAChestATrapRevivedBoughtAResetAndTheEndOfTheRun) {
    JourneyPlayer player(floorsAccount());
    auto* screen = openFloors(player);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->floorId(), 0);
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("btn_pozhen.txt_numb"))->getText(), data::text("common_free"));
    EXPECT_TRUE(the<LongMenPoManager>().haveFreeChance());

    // Floor 0 takes no pick.
    ASSERT_TRUE(player.tap("panel_1.panel_box.node_1"));
    EXPECT_TRUE(toastSays(player, data::text("LongMenPoLayer_txt9")));

    // The free start, then a chest: the reward list, and the second floor slides in once it is closed.
    ASSERT_TRUE(player.tap("btn_pozhen"));
    ASSERT_TRUE(player.waitFor([&] { return screen->floorId() == 1; }, "the first floor", kNet));
    EXPECT_EQ(player.topName(), "LongMenPoLayer") << "a free start asks nothing";
    ASSERT_TRUE(pick(player, cellOf(player, kChest)));
    ASSERT_TRUE(player.waitFor("RewardListMessage", kNet));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(
        player.waitFor([&] { return screen->floorId() == 2 && !screen->isDealBox(); }, "the second floor", kNet));

    // A trap, a revive allowed and none held: the question, the shop, and the purchase revives at once.
    ASSERT_TRUE(pick(player, cellOf(player, kTrap)));
    ASSERT_TRUE(player.waitFor("OperateSure", kNet));
    EXPECT_TRUE(screen->isRevive());
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("LongMenPoShoppingLayer", kNet));
    ASSERT_TRUE(player.tap("btn_buy"));
    ASSERT_TRUE(
        player.waitFor([&] { return toastSays(player, data::text("LongMenPoLayer_txt11")); }, "the revive", kNet));
    EXPECT_EQ(the<LongMenPoManager>().getCurInfo().reviveCount, 1);
    EXPECT_FALSE(screen->isDealBox()) << "the player picks again";
    EXPECT_EQ(the<model::BagManager>().getItemNumById(LongMenPoManager::kReviveItem), 0) << "the bought one is used";

    // Another trap: the revive is spent, so the reset's question; bought, the floor is dealt anew.
    ASSERT_TRUE(pick(player, cellOf(player, kTrap)));
    ASSERT_TRUE(player.waitFor("OperateSure", kNet));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("LongMenPoShoppingLayer", kNet));
    ASSERT_TRUE(player.tap("btn_buy"));
    ASSERT_TRUE(
        player.waitFor([&] { return toastSays(player, data::text("LongMenPoLayer_txt12")); }, "the reset", kNet));
    player.wait(LongMenPoLayer::kNextWait + 1);
    EXPECT_EQ(screen->floorId(), 2);
    EXPECT_FALSE(screen->isDealBox());
    EXPECT_TRUE(the<LongMenPoManager>().getCurInfo().point.value_or(std::vector<int>{}).empty());
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("panel_xhd.txt_num1"))->getText(), "0/1")
        << "the run's one reset is used";

    // A trap again: the revive (renewed by the reset) is bought once more; then a trap with neither left ends the
    // run, and the grid goes back to floor 0.
    ASSERT_TRUE(pick(player, cellOf(player, kTrap)));
    ASSERT_TRUE(player.waitFor("OperateSure", kNet));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("LongMenPoShoppingLayer", kNet));
    ASSERT_TRUE(player.tap("btn_buy"));
    ASSERT_TRUE(player.waitFor([&] { return !screen->isDealBox() && player.topName() == "LongMenPoLayer"; },
                               "the second revive", kNet));
    ASSERT_TRUE(pick(player, cellOf(player, kTrap)));
    ASSERT_TRUE(player.waitFor([&] { return screen->floorId() == 0 && !screen->isDealBox(); }, "the run's end", kNet));
    EXPECT_EQ(player.topName(), "LongMenPoLayer") << "no question without a second chance";
    EXPECT_EQ(the<LongMenPoManager>().getCurInfo().start.value_or(0), 0);

    // The second run of the day asks for its ingots.
    const auto sycee = the<model::MainPlayer>().getResValueByType(data::EnumDropType::SYCEE);
    ASSERT_TRUE(player.tap("btn_pozhen"));
    ASSERT_TRUE(player.waitFor("OperateSureTip", kNet));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return screen->floorId() == 1; }, "the second run", kNet));
    EXPECT_TRUE(player.waitFor(
        [&] { return the<model::MainPlayer>().getResValueByType(data::EnumDropType::SYCEE) == sycee - 20; },
        "the start's price", kNet));
}

TEST(LongMenPoJourney, FloorNineRefusesTheRerollAfterAPickAndTheEventsEndClosesTheShopAndTheScreen) {
    JourneyPlayer player(floorsAccount(1));
    ASSERT_TRUE(enterTownAs(player, "floors"));
    // A run standing on floor 9, a minute before the event ends.
    const auto account = the<model::MainPlayer>().getPlayerId();
    server::floor_breaking::cellsOf(player.server(), account);
    player.server().db().exec(
        "INSERT OR REPLACE INTO floor_state (account, day, runs, start, floor, die, points, mined, revived, resets, "
        "deals, cells, rolls) VALUES (?, 0, 1, 1, 9, 0, '', 0, 0, 0, 1, '0,1,2,0,2,2,2,1,2', '')",
        {account});
    ASSERT_TRUE(player.moveServerClockAndReLogin(kSpanLeftAtStart - player.now() - kLeft));
    ASSERT_TRUE(player.waitFor(
        [&] {
            auto* button = player.find("btn_longmenpo");
            return button && button->isVisible();
        },
        "the town's floor-breaking button", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_longmenpo"));
    ASSERT_TRUE(player.waitFor("LongMenPoLayer", kNet));
    player.settle();
    auto* screen = dynamic_cast<LongMenPoLayer*>(player.top());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->floorId(), 9);
    // The reveal uncovers a trap of the floor; the re-roll is then refused, and a second reveal too.
    ASSERT_TRUE(player.tap("btn_sy"));
    ASSERT_TRUE(player.waitFor("OperateSure", kNet));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return the<LongMenPoManager>().floorClicked(); }, "the reveal", kNet));
    player.settle();
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("panel_jz.txt_num1"))->getText(), "0/1");
    ASSERT_TRUE(player.tap("btn_shuaxin"));
    EXPECT_TRUE(toastSays(player, data::text("LongMenPoLayer_txt14")));
    EXPECT_EQ(player.topName(), "LongMenPoLayer");
    ASSERT_TRUE(player.tap("btn_sy"));
    EXPECT_TRUE(toastSays(player, data::text("LongMenPoLayer_txt2"))) << "the floor's one reveal is used";

    // The revive item's shop stands open when the event ends: both close, once.
    ASSERT_TRUE(player.tap("btn_add_1")) << "the revive item's counter in the top bar";
    ASSERT_TRUE(player.waitFor("LongMenPoShoppingLayer", kNet));
    EXPECT_LE(screen->timeLeft(), kLeft);
    ASSERT_TRUE(player.waitFor([&] { return toastSays(player, data::text("treasureMain_tiemout")); }, "the event's end",
                               int(kLeft * 2 * 60)));
    player.settle();
    for (BaseLayer* open : the<AlertManager>().openLayers()) {
        EXPECT_NE(open->className(), "LongMenPoLayer");
        EXPECT_NE(open->className(), "LongMenPoShoppingLayer");
    }
}

// While a floor is played each closed chest glows to be picked: the light rings the chest from behind, out over its
// tile, where drawn over the chest it washed the picture pale.
TEST(LongMenPoJourney, EachClosedChestGlowsFromBehindOutOverItsTile) {
    constexpr int kLoopFrames = 48, kFramesApart = 4;
    constexpr float kRing = 6, kGap = 6;  // tiles stand 12 apart
    JourneyPlayer player(floorsAccount());
    auto* screen = openFloors(player);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(player.tap("btn_pozhen"));
    ASSERT_TRUE(player.waitFor([&] { return screen->floorId() == 1; }, "the first floor", kNet));
    player.settle();
    for (int cell = 1; cell <= LongMenPoManager::kCells; ++cell) {
        SCOPED_TRACE(cell);
        const engine::Node* box = player.find("panel_1.panel_box.node_" + std::to_string(cell));
        const auto* glow = dynamic_cast<const QKArmature*>(box->getChildByName("box_idle"));
        ASSERT_TRUE(glow && glow->getEngineArmature());
        EXPECT_TRUE(drawsBehindTheRest(*glow)) << "the glow over the chest";
    }
    const engine::Node* first = player.find("panel_1.panel_box.node_1");
    const engine::Rect chest = first->getChildByName("img")->getWorldBoundingBox();
    const engine::Rect tile = player.find("panel_1.panel_item.img_1")->getWorldBoundingBox();
    const auto* glow = dynamic_cast<const QKArmature*>(first->getChildByName("box_idle"));
    bool beyond = false;
    for (int frame = 0; frame < kLoopFrames; frame += kFramesApart, player.frames(kFramesApart))
        for (const engine::Rect& piece : glow->getEngineArmature()->getWorldPieceBoxes()) {
            // Round the chest on every side, and not beyond the gap to the next tile.
            beyond = beyond || (piece.minX() < chest.minX() - kRing && piece.maxX() > chest.maxX() + kRing &&
                                piece.minY() < chest.minY() - kRing && piece.maxY() > chest.maxY() + kRing);
            EXPECT_TRUE(piece.minX() >= tile.minX() - kGap && piece.maxX() <= tile.maxX() + kGap &&
                        piece.minY() >= tile.minY() - kGap && piece.maxY() <= tile.maxY() + kGap)
                << piece << " past the tile " << tile << " at frame " << frame;
        }
    EXPECT_TRUE(beyond) << "a ring in sight round the chest";
}

}  // namespace
}  // namespace nf::test
