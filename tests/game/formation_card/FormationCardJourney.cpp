// A formation card as a player raises and dresses it, by taps from the town: the power examination leads to the
// cards the main line-up may wear, their list and a card's star-up and intensify panel, each step taking its
// materials; then the card is worn and the line-up's heroes grow stronger; all of it there again after a re-login.
#include <gtest/gtest.h>

#include "Server.h"
#include "game/connection/CommonManager.h"
#include "game/features/examination/KaojiaoLayer.h"
#include "game/features/formation_card/StrategyCardManager.h"
#include "game/features/formation_card/StrategyCardScreens.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/model/MainPlayer.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test::formation_card_journey {
namespace {

constexpr int kLevel = 60;
constexpr int kCard = 6001, kPiece = 6101, kPill = 1001, kFeed = 6201;

struct FormationCardJourney : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(enterTownAs(player, "tactician"));
        const auto account = player.account("tactician");
        ASSERT_TRUE(account);
        auto& db = player.server().db();
        for (const auto& [item, count] : {std::pair{kPiece, 10}, std::pair{kPill, 5}, std::pair{kFeed, 3}})
            db.exec("INSERT OR REPLACE INTO bag_items VALUES (?, ?, ?)",
                    {account->id, std::int64_t{item}, std::int64_t{count}});
        db.exec(
            "CREATE TABLE IF NOT EXISTS cards (account INTEGER NOT NULL, gmid INTEGER NOT NULL, item INTEGER NOT NULL, "
            "level INTEGER NOT NULL DEFAULT 0, star INTEGER NOT NULL DEFAULT 0, free_num INTEGER NOT NULL DEFAULT 0, "
            "positions TEXT NOT NULL DEFAULT '', deduce TEXT NOT NULL DEFAULT '', research TEXT NOT NULL DEFAULT '', "
            "ratio TEXT NOT NULL DEFAULT '', PRIMARY KEY (account, gmid))");
        db.exec("INSERT INTO cards VALUES (?, ?, ?, 0, 0, 0, '4,1', '0,0', '0,0', '0,0')",
                {account->id, account->id * 1000 + 1, std::int64_t{kCard}});
        // The town shows the examination's button from its level at the login.
        player.climbTo(account->id, kLevel);
        ASSERT_TRUE(player.reLogin());
    }

    bool settleOn(std::string_view screen) { return test::settleOn(player, screen, kNet); }

    formation_card::StrategyCardManager& cards() { return player.game().get<formation_card::StrategyCardManager>(); }
    formation_card::CardPtr card() { return cards().getCardByIndex(1); }
    long long power() { return player.game().get<lineup::StrategyManager>().getPower(); }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game}};
};

TEST_F(FormationCardJourney, ACardIsRaisedAStarAndALevelThenDressedAndTheLineUpGrowsStronger) {
    ASSERT_TRUE(card());
    // From the town: the examination finds the main line-up without a card and leads to the cards it may wear.
    ASSERT_TRUE(settleOn("MenuLayer"));
    ASSERT_TRUE(player.tap("btn_kaojiao"));
    ASSERT_TRUE(settleOn("KaojiaoLayer"));
    player.wait(2);  // the entry and the count-up
    player.settle();
    auto* exam = dynamic_cast<examination::KaojiaoLayer*>(player.top());
    ASSERT_TRUE(exam);
    // The overview scrolls: a cell below the fold is opened through its handler.
    if (QKWidget* cell = player.find("cell_4_1"); cell && !player.whyNotTappable(*cell))
        ASSERT_TRUE(player.tap(*cell));
    else
        exam->cellClickHandle(4, 1);
    player.settle();
    ASSERT_TRUE(player.tap("row_1.btn_tisheng"));
    ASSERT_TRUE(settleOn("EquipZhenFaLayer"));

    // The card list, opened on the card, and its star-up and intensify panel.
    ASSERT_TRUE(player.tap("btn_manage"));
    ASSERT_TRUE(settleOn("ZhenFaMainLayer"));
    EXPECT_EQ(dynamic_cast<formation_card::ZhenFaMainLayer*>(player.top())->selected(), card()->getGmId());
    ASSERT_TRUE(player.tap("btn_starup"));
    ASSERT_TRUE(settleOn("ZhenFaPanelLayer"));
    ASSERT_TRUE(player.tap("btn_operate"));
    ASSERT_TRUE(player.waitFor([&] { return card()->getStarLevel() == 1; }, "the star", kNet));
    ASSERT_TRUE(settleOn("ZhenFaPanelLayer"));
    // Nothing is left for a second star: the panel says so and sends nothing.
    ASSERT_TRUE(player.tap("btn_operate"));
    player.settle();
    EXPECT_EQ(card()->getStarLevel(), 1);

    ASSERT_TRUE(player.tap("tab_intensify"));
    ASSERT_TRUE(player.tap("btn_operate"));
    ASSERT_TRUE(player.waitFor([&] { return card()->getLevel() == 1; }, "the level", kNet));
    ASSERT_TRUE(settleOn("ZhenFaPanelLayer"));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(settleOn("ZhenFaMainLayer"));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(settleOn("EquipZhenFaLayer"));

    const long long bare = power();
    auto& dressing = *dynamic_cast<formation_card::EquipZhenFaLayer*>(player.top());
    ASSERT_EQ(dressing.cards().length(), 1);
    ASSERT_TRUE(player.tap("btn_dress"));
    ASSERT_TRUE(player.waitFor([&] { return cards().getStrategyCardByStrategyType(1) != nullptr; }, "the dress", kNet));
    EXPECT_GT(power(), bare);

    const long long dressed = power();
    ASSERT_TRUE(player.reLogin());
    ASSERT_TRUE(card());
    EXPECT_EQ((std::pair(card()->getStarLevel(), card()->getLevel())), (std::pair(1, 1)));
    EXPECT_EQ(cards().getStrategyCardByStrategyType(1), card());
    EXPECT_EQ(power(), dressed);
}

}  // namespace
}  // namespace nf::test::formation_card_journey
