// The treasure hunt as a player meets it from the town's button while the event runs: the configuration's reply
// opens the main screen; the free hunt lights a cell and shows its result; token hunts reach the first box, which
// opens from the ladder; the own records page by ten and everyone's records and the ranking show; after the event's
// end the opener only toasts.
#include <gtest/gtest.h>

#include "Server.h"
#include "game/common/AlertManager.h"
#include "game/data/Texts.h"
#include "game/features/treasure_hunt/TreasureManager.h"
#include "game/features/treasure_hunt/TreasureScreens.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"

namespace nf::test::treasure_journey {
namespace {

using treasure_hunt::TreasureManager;

constexpr int kLevel = 30, kToken = 30320, kTokens = 10, kNotEnough = 5;
constexpr double kFortnight = 14 * 86400.0;
constexpr std::int64_t kSyceeHeld = 70, kSyceeHunt = 50;  // one sycee hunt, and twenty over

JourneyOptions hunter() {
    return {.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
                addCharacter(s, "hunter", kLevel);
                giveBagItems(s, "hunter", {{kToken, kTokens}});
            }};
}

/// One hunt from its button, its result closed again.
bool huntOnce(JourneyPlayer& player, std::string_view button) {
    if (!player.tap(button) || !player.waitFor("TreasureResult", kNet)) return false;
    player.settle();
    if (!player.tap("btn_ok") || !player.waitFor("TreasureMain", kNet)) return false;
    player.settle();
    return true;
}

TEST(TreasureHuntJourney, HuntFreeAndWithTokensOpenTheBoxPageTheRecordsAndSeeTheRanking) {
    JourneyPlayer player(hunter());
    ASSERT_TRUE(enterTownAs(player, "hunter"));
    ASSERT_TRUE(player.find("btn_xunbao")->isVisible());
    ASSERT_TRUE(player.tap("btn_xunbao"));
    ASSERT_TRUE(player.waitFor("TreasureMain", kNet));
    player.settle();
    auto* main = dynamic_cast<treasure_hunt::TreasureMain*>(player.top());
    ASSERT_TRUE(main);
    ASSERT_TRUE(player.find("btn_free")->isVisible()) << "the day's free hunt";

    ASSERT_TRUE(huntOnce(player, "btn_free"));
    ASSERT_GE(main->selected(), 1) << "the hunt lit its cell";
    const Rect cell = player.find("panel_item" + std::to_string(main->selected()))->getBoundingBox();
    const Rect light = player.find("img_select")->getBoundingBox();
    EXPECT_NEAR(light.minX() + light.size.width / 2, cell.minX() + cell.size.width / 2, 1) << "centred on its cell";
    EXPECT_NEAR(light.minY() + light.size.height / 2, cell.minY() + cell.size.height / 2, 1) << "centred on its cell";
    EXPECT_FALSE(player.find("btn_free")->isVisible());
    ASSERT_TRUE(player.find("btn_goods")->isVisible());
    EXPECT_FALSE(player.game().get<TreasureManager>().bFreeRed) << "the reply that followed the hunt put it out";

    // Four token hunts reach the first box (five hunts).
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(huntOnce(player, "btn_goods")) << "hunt " << i;
    EXPECT_EQ(main->config()->count, 5);
    EXPECT_TRUE(player.find("img_box_red")->isVisible());
    EXPECT_TRUE(player.game().get<TreasureManager>().isRedPoint());
    ASSERT_TRUE(player.tap("btn_box"));
    ASSERT_TRUE(player.waitFor("TreasureBox", kNet));
    player.settle();
    ASSERT_TRUE(player.find("panel_box1.btn_get")->isVisible());
    EXPECT_FALSE(player.find("panel_box2.btn_get")->isVisible());
    ASSERT_TRUE(player.tap("panel_box1.btn_get"));
    ASSERT_TRUE(closeRewardsBackTo(player, "TreasureBox"));
    EXPECT_FALSE(player.find("panel_box1.btn_get")->isVisible()) << "the box opened";
    EXPECT_EQ(player.game().get<TreasureManager>().lastConfig()->boxIndex, 1);
    EXPECT_FALSE(player.game().get<TreasureManager>().bRed) << "the next box is due at ten";
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("TreasureMain", kNet));
    player.settle();

    // Six more token hunts make eleven own records: the list asks its first page of ten afresh, then one more.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(huntOnce(player, "btn_goods")) << "hunt " << i + 5;
    const auto& records = player.game().get<TreasureManager>().recordList();
    ASSERT_TRUE(player.waitFor([&] { return records.held(1) == 10; }, "the first page", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_more"));
    ASSERT_TRUE(player.waitFor([&] { return records.held(1) == 11; }, "the second page", kNet));
    player.settle();
    EXPECT_FALSE(player.find("btn_more")->isVisible()) << "a short page ends the paging";
    ASSERT_TRUE(player.tap("tab_all"));
    ASSERT_TRUE(player.waitFor([&] { return records.held(2) > 11; }, "everyone's records with the cast's", kNet));

    ASSERT_TRUE(player.tap("tab_rank"));
    const auto& hunt = player.game().get<TreasureManager>();
    ASSERT_TRUE(player.waitFor([&] { return !hunt.rankList().empty(); }, "the ranking", kNet));
    ASSERT_TRUE(hunt.myRank());
    EXPECT_GT(hunt.myRank()->rank.value_or(0), 0);
    EXPECT_EQ(hunt.myRank()->score, 110) << "eleven hunts of ten";
    player.settle();
    EXPECT_TRUE(player.find("txt_myrank")->isVisible());
}

/// Drags over the records' list by a height, in steps: one step is a flick that goes on after the finger leaves.
void dragRecords(JourneyPlayer& player, float by, int steps) {
    const QKWidget& area = *player.find("panel_list");
    const engine::Vec2 centre = area.convertToWorldSpace({area.getSize().width / 2, area.getSize().height / 2});
    player.drag({centre.x, centre.y - by / 2}, {centre.x, centre.y + by / 2}, steps);
}
/// The list scrolled to its end, then flung back towards its start: the first rows come into view again while the
/// list slows down.
void flingRecordsBack(JourneyPlayer& player) {
    dragRecords(player, 300, 20);
    player.settle();
    dragRecords(player, -30, 1);
}

// The records' rows are filled as they scroll into view, also behind the ranking and after a hunt forgot them.
TEST(TreasureHuntJourney, FlungRecordsDrawOnlyTheRecordsHeld) {
    JourneyPlayer player(hunter());
    ASSERT_TRUE(enterTownAs(player, "hunter"));
    ASSERT_TRUE(player.tap("btn_xunbao"));
    ASSERT_TRUE(player.waitFor("TreasureMain", kNet));
    player.settle();
    ASSERT_TRUE(huntOnce(player, "btn_free"));
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(huntOnce(player, "btn_goods")) << "hunt " << i;
    const auto& records = player.game().get<TreasureManager>().recordList();
    ASSERT_TRUE(player.waitFor([&] { return records.held(1) == 10; }, "a page of own records", kNet));
    player.settle();

    // The ranking shows while the own records still scroll behind it; everyone's were never asked.
    flingRecordsBack(player);
    ASSERT_TRUE(player.tap("tab_rank"));
    player.settle();
    EXPECT_TRUE(player.faults().empty());
    EXPECT_EQ(records.held(2), 0);

    // A hunt forgets the own records and asks them afresh; refused, the list holds none, flung or not.
    ASSERT_TRUE(player.tap("tab_mine"));
    player.settle();
    player.refuseNext<c2s::TREASURE_HUNT_HISTORY_LIST>(kNotEnough);
    ASSERT_TRUE(huntOnce(player, "btn_goods"));
    flingRecordsBack(player);
    player.settle();
    EXPECT_TRUE(player.faults().empty());
    EXPECT_EQ(records.held(1), 0);
    EXPECT_TRUE(player.find("txt_empty")->isVisible());
}

TEST(TreasureHuntJourney, HuntAgainAsksWhatTheMainScreenWouldOffer) {
    JourneyPlayer player(
        {.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
             addCharacter(s, "hunter", kLevel);
             giveBagItems(s, "hunter", {{kToken, kTokens}});
             const auto account = s.db().scalar("SELECT id FROM accounts WHERE user_id = ?", {"hunter"}).value_or(0);
             s.db().exec("UPDATE resources SET amount = ? WHERE account = ? AND kind = 4", {kSyceeHeld, account});
         }});
    ASSERT_TRUE(enterTownAs(player, "hunter"));
    ASSERT_TRUE(player.tap("btn_xunbao"));
    ASSERT_TRUE(player.waitFor("TreasureMain", kNet));
    player.settle();
    const auto& hunt = player.game().get<TreasureManager>();
    const auto hunts = [&] { return hunt.lastConfig() ? hunt.lastConfig()->count : -1; };
    ASSERT_TRUE(player.tap("btn_free"));
    ASSERT_TRUE(player.waitFor("TreasureResult", kNet));
    player.settle();
    ASSERT_EQ(hunts(), 1);

    // The day's free hunt is spent: again is the token hunt, which the server takes.
    const auto& bag = player.game().get<model::BagManager>();
    ASSERT_TRUE(player.tap("btn_again"));
    ASSERT_TRUE(player.waitFor([&] { return hunts() == 2; }, "the second hunt", kNet));
    ASSERT_TRUE(player.waitFor("TreasureResult", kNet));
    player.settle();
    EXPECT_EQ(bag.getItemNumById(kToken), kTokens - 1);
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("TreasureMain", kNet));
    player.settle();

    // A sycee hunt once; again, with too little sycee left, offers the top-up and asks nothing.
    ASSERT_TRUE(player.tap("btn_sycee1"));
    ASSERT_TRUE(player.waitFor([&] { return hunts() == 3; }, "the sycee hunt", kNet));
    ASSERT_TRUE(player.waitFor("TreasureResult", kNet));
    player.settle();
    // The account's draws are the same each run: none of them brought the sycee back to a second hunt's price.
    ASSERT_LT(player.game().get<model::MainPlayer>().getSycee(), kSyceeHunt);
    ASSERT_TRUE(player.tap("btn_again"));
    ASSERT_TRUE(player.waitFor("NeedFirstPayLayer", kNet));
    player.settle();
    EXPECT_EQ(hunts(), 3);
    EXPECT_EQ(hunt.lastKind(), TreasureManager::kFirstSyceeHunt) << "nothing more was asked";
}

TEST(TreasureHuntJourney, AfterTheEventTheOpenerOnlyToasts) {
    JourneyPlayer player(hunter());
    ASSERT_TRUE(enterTownAs(player, "hunter"));
    ASSERT_TRUE(player.moveServerClockAndReLogin(kFortnight));
    player.settle();
    EXPECT_FALSE(player.find("btn_xunbao")->isVisible());
    auto& hunt = player.game().get<TreasureManager>();
    hunt.requestConfigMessage();
    ASSERT_TRUE(
        player.waitFor([&] { return toastSays(player, data::text("TreasureManager_text1")); }, "the toast", kNet));
    EXPECT_EQ(player.game().get<AlertManager>().getLayerByName("TreasureMain"), nullptr);
    EXPECT_FALSE(hunt.bRed) << "the flags followed the reply: no box is due";
    EXPECT_TRUE(hunt.bFreeRed);
}

}  // namespace
}  // namespace nf::test::treasure_journey
