// The wooden-man journey as a player meets it from the town's button while the event runs: the progress's reply
// opens the main screen; the free play shows its distance and rewards; charm plays reach the first chest, which
// opens from its detail, and the first special reward, which is claimed; the own and everyone's records and the
// ranking show, and show again after a re-login; after the event's end the opener only toasts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Server.h"
#include "game/common/AlertManager.h"
#include "game/data/Texts.h"
#include "game/features/wooden_man/WoodActivityManager.h"
#include "game/features/wooden_man/WoodScreens.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::test::wood_journey {
namespace {

using wooden_man::WoodActivityManager;

constexpr int kLevel = 30, kCharm = 30440, kCharms = 20;
constexpr int kFirstChest = 50, kFirstSpecial = 150;
constexpr double kFortnight = 14 * 86400.0;

JourneyOptions walker() {
    return {.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
                addCharacter(s, "walker", kLevel);
                giveBagItems(s, "walker", {{kCharm, kCharms}});
            }};
}

bool playOnce(JourneyPlayer& player, std::string_view button) {
    if (!player.tap(button) || !player.waitFor("XiakexingReward", kNet)) return false;
    player.settle();
    if (!player.tap("btn_ok") || !player.waitFor("WoodActivityLayer", kNet)) return false;
    player.settle();
    return true;
}

TEST(WoodJourney, PlayOpenTheFirstChestClaimTheSpecialRewardAndSeeRecordsAndRanking) {
    JourneyPlayer player(walker());
    ASSERT_TRUE(enterTownAs(player, "walker"));
    ASSERT_TRUE(player.find("btn_murenzhuang")->isVisible());
    ASSERT_TRUE(player.tap("btn_murenzhuang"));
    ASSERT_TRUE(player.waitFor("WoodActivityLayer", kNet));
    player.settle();
    auto& wood = player.game().get<WoodActivityManager>();
    ASSERT_TRUE(player.find("btn_free")->isVisible());

    ASSERT_TRUE(playOnce(player, "btn_free"));
    const int first = wood.getDisOneTime();
    EXPECT_GE(first, 10);
    EXPECT_EQ(wood.getTotalDis(), first) << "the progress followed the play";
    EXPECT_FALSE(wood.bFreeRed);
    ASSERT_TRUE(player.find("btn_goods")->isVisible());

    while (wood.getTotalDis() < kFirstChest) ASSERT_TRUE(playOnce(player, "btn_goods"));
    EXPECT_TRUE(player.find("panel_box1.img_red")->isVisible());
    EXPECT_TRUE(wood.bRed);
    EXPECT_NEAR(player.find("img_man")->getPositionX(), player.find("bar_dis_track")->getBoundingBox().maxX(), 1)
        << "with the chest due the wooden man stands at the bar's end";
    ASSERT_TRUE(player.tap("panel_box1.btn_box"));
    ASSERT_TRUE(player.waitFor("XiakexingBaoxiang", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_get"));
    ASSERT_TRUE(closeRewardsBackTo(player, "WoodActivityLayer")) << "the detail closes on the box's answer";
    EXPECT_EQ(wood.getBoxIndex(), 1);
    EXPECT_FALSE(player.find("panel_box1.img_red")->isVisible());

    while (wood.getTotalDis() < kFirstSpecial) ASSERT_TRUE(playOnce(player, "btn_goods"));
    ASSERT_TRUE(player.find("btn_special")->isVisible());
    ASSERT_TRUE(player.tap("btn_special"));  // one reward: a toast, no list
    ASSERT_TRUE(player.waitFor([&] { return wood.getSpecialLength() == kFirstSpecial; }, "the special reward", kNet));
    player.settle();
    ASSERT_TRUE(wood.getNextNewDis());
    EXPECT_EQ(wood.getNextNewDis()->kind, 2) << "the next group is still ahead";
    EXPECT_FALSE(player.find("btn_special")->isVisible());

    const auto& records = wood.recordList();
    ASSERT_TRUE(player.waitFor([&] { return records.held(1) > 0; }, "the own records", kNet));
    ASSERT_TRUE(player.tap("tab_all"));
    ASSERT_TRUE(player.waitFor([&] { return records.held(2) > records.held(1); }, "everyone's records", kNet));
    ASSERT_TRUE(player.tap("tab_rank"));
    ASSERT_TRUE(player.waitFor([&] { return !wood.rankList().empty() && wood.myRank(); }, "the ranking", kNet));
    EXPECT_EQ(wood.myRank()->score, wood.getTotalDis());
}

/// The list the side pane shows (the ranking's or the records'): two lie in its area, one of them visible.
const QKTableView* shownList(JourneyPlayer& player) {
    const QKWidget* area = player.find("panel_list");
    if (!area) return nullptr;
    for (const auto& child : area->getChildren())
        if (const auto* table = dynamic_cast<const QKTableView*>(child.get()); table && table->isVisible())
            return table;
    return nullptr;
}

/// The names on the rows the side pane's list shows, in order.
std::vector<std::string> shownNames(JourneyPlayer& player) {
    std::vector<std::string> names;
    const QKTableView* table = shownList(player);
    for (int i = 0; table && i < table->numberOfCells(); ++i)
        if (const auto* cell = table->cellAtIndex(i))
            for (const auto& item : cell->getChildren())
                if (item->isVisible())
                    if (const auto* name = dynamic_cast<const QKLabel*>(item->getChildByName("txt_name")))
                        names.push_back(name->getText());
    return names;
}

/// A fling over the pane's list and a tap on it, as a player's hand does: the rows that come into view are filled.
/// Then the list comes to rest.
void handleTheList(JourneyPlayer& player) {
    const auto* table = shownList(player);
    if (!table) return;
    const engine::Vec2 centre = centreOf(*table);
    player.drag({centre.x, centre.y + 150}, {centre.x, centre.y - 150}, 3);
    player.tapAt(centre);
    player.waitFor([&] { return !table->isScrolling(); }, "the list at rest");
}

// A re-login empties the ranking and the records under the open screen before the screen hears of it: the rows never
// read past what is held, and the pane asks again for what the re-login forgot.
TEST(WoodJourney, AReloginUnderTheOpenRankingAsksItAgain) {
    JourneyPlayer player(walker());
    ASSERT_TRUE(enterTownAs(player, "walker"));
    ASSERT_TRUE(player.tap("btn_murenzhuang"));
    ASSERT_TRUE(player.waitFor("WoodActivityLayer", kNet));
    player.settle();
    ASSERT_TRUE(playOnce(player, "btn_free"));
    auto& wood = player.game().get<WoodActivityManager>();
    ASSERT_TRUE(player.waitFor([&] { return wood.recordList().held(1) > 0; }, "the own records", kNet));
    ASSERT_TRUE(player.tap("tab_rank"));
    ASSERT_TRUE(player.waitFor([&] { return wood.rankList().size() >= 4; }, "the ranking", kNet));
    player.settle();
    std::vector<std::string> ranked;
    for (const auto& row : wood.rankList()) ranked.push_back(row.name.value_or(""));
    ASSERT_EQ(shownNames(player), ranked);

    ASSERT_TRUE(player.reLogin());
    handleTheList(player);
    EXPECT_TRUE(player.takeFaults().empty()) << "no row read past the emptied ranking";
    ASSERT_TRUE(player.waitFor([&] { return wood.rankList().size() == ranked.size(); }, "the ranking again", kNet));
    player.settle();
    EXPECT_EQ(shownNames(player), ranked);
    EXPECT_FALSE(player.find("txt_empty")->isVisible());
    ASSERT_TRUE(player.tap("tab_mine"));
    EXPECT_TRUE(player.waitFor([&] { return wood.recordList().held(1) > 0; }, "the own records again", kNet));

    ASSERT_TRUE(player.tap("tab_rank"));
    ASSERT_TRUE(player.waitFor([&] { return wood.rankList().size() == ranked.size(); }, "the ranking", kNet));
    player.settle();
    wood.restart();  // the re-login's reload, whose completion has not reached the pane yet
    handleTheList(player);
    EXPECT_TRUE(player.takeFaults().empty()) << "no row read past the emptied ranking";
}

TEST(WoodJourney, AfterTheEventTheOpenerOnlyToasts) {
    JourneyPlayer player(walker());
    ASSERT_TRUE(enterTownAs(player, "walker"));
    ASSERT_TRUE(player.moveServerClockAndReLogin(kFortnight));
    player.settle();
    EXPECT_FALSE(player.find("btn_murenzhuang")->isVisible());
    auto& wood = player.game().get<WoodActivityManager>();
    wood.requestActivityInfo(true);
    ASSERT_TRUE(
        player.waitFor([&] { return toastSays(player, data::text("WoodActivity_not_open")); }, "the toast", kNet));
    EXPECT_EQ(player.game().get<AlertManager>().getLayerByName("WoodActivityLayer"), nullptr);
    EXPECT_FALSE(wood.bRed) << "the flags followed the reply";
    EXPECT_TRUE(wood.getLayerOpen());
}

}  // namespace
}  // namespace nf::test::wood_journey
