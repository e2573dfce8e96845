// The sweep result: the totals of a batch (each drop once, where it first came, coins last), the grid's size, and the
// screen's reveal, skip, summary and target item over records handed to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/RedPoint.h"
#include "game/common/RewardManager.h"
#include "game/data/GameEnums.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/campaign/QuickPassReslutListLayer.h"
#include "game/fight/FightManager.h"
#include "messages/login.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKScrollView.h"

namespace nf::test {
namespace {

using campaign::QuickPassReslutListLayer;
using campaign::SweepFight;
using campaign::SweepRecord;

constexpr int kGoods = int(data::EnumDropType::GOODS), kCoin = int(data::EnumDropType::COIN);

data::DropRecord goods(int id, long long n) { return {kGoods, id, n}; }

TEST(SweepTotals, EachDropHasOneCellWhereItFirstCameAndCoinsComeLast) {
    const std::vector<SweepFight> rows = {
        {1, 1, 10, 100, {goods(1001, 1), goods(1003, 2)}},
        {1, 1, 10, 0, {}},
        {1, 2, 10, 50, {goods(1003, 3), goods(1001, 4), {kCoin, std::nullopt, 7}}},
    };
    const auto totals = campaign::sweepTotals(rows, true);
    ASSERT_EQ(totals.size(), 4u);
    EXPECT_EQ(totals[0], goods(1001, 5));
    EXPECT_EQ(totals[1], goods(1003, 5));
    EXPECT_EQ(totals[2].number, 7) << "coins a fight dropped are a drop like any other";
    EXPECT_EQ(totals[3], (data::DropRecord{kCoin, std::nullopt, 150}));
    EXPECT_EQ(rows[0].itemlist[0].number, 1) << "summing never changes a fight's own record";
    // The tower's grid has no coin cell.
    EXPECT_EQ(campaign::sweepTotals(rows, false).size(), 3u);
    EXPECT_TRUE(campaign::sweepTotals({}, true).empty());
}

TEST(SweepTotals, TheTravellingMerchantComesWithinItsWindowOnceFlagged) {
    using campaign::travellingMerchantDue;
    EXPECT_TRUE(travellingMerchantDue(true, 100, 200, true, 100));  // both ends count
    EXPECT_TRUE(travellingMerchantDue(true, 100, 200, true, 200));
    EXPECT_FALSE(travellingMerchantDue(true, 100, 200, true, 201));  // ended: the flag stays for later
    EXPECT_FALSE(travellingMerchantDue(true, 100, 200, false, 150));
    EXPECT_FALSE(travellingMerchantDue(false, 100, 200, true, 150));
    EXPECT_FALSE(travellingMerchantDue(true, std::nullopt, 200, true, 150));
}

TEST(SweepTotals, TheGridHasAtLeastTwelveCellsInWholeRows) {
    struct Case {
        int entries, columns, cells, rows;
    };
    for (const Case& c :
         {Case{0, 3, 12, 4}, Case{12, 3, 12, 4}, Case{13, 3, 13, 5}, Case{5, 4, 12, 3}, Case{14, 4, 14, 4}})
        EXPECT_EQ(campaign::sweepGridSize(c.entries, c.columns), std::make_pair(c.cells, c.rows))
            << c.entries << " entries in " << c.columns << " columns";
    EXPECT_EQ(campaign::sweepLevelText(12, 14), "(LV12-LV14)");
}

struct QuickPassResultTest : ::testing::Test {
    QuickPassReslutListLayer& open(SweepRecord record) {
        auto& layer = QuickPassReslutListLayer::open(QuickPassReslutListLayer::kPath, record);
        player.frames(2);
        return layer;
    }
    std::string label(std::string_view name) {
        auto* l = dynamic_cast<QKLabel*>(player.find(name));
        return l ? l->getText() : "(none)";
    }
    bool shown(std::string_view name) { return player.find(name) && player.find(name)->isVisible(); }
    QKScrollView* scroller(std::string_view host) {
        for (const auto& child : player.find(host)->getChildren())
            if (auto* view = dynamic_cast<QKScrollView*>(child.get())) return view;
        return nullptr;
    }

    JourneyPlayer player;
};

TEST_F(QuickPassResultTest, FightsAreRevealedInTurnAndTheSummarySpansTheBatch) {
    // Levels rise in the third of five fights; the last brings nothing.
    SweepRecord record{5, {}};
    for (int i = 1; i <= 5; ++i) {
        const int before = i <= 3 ? 12 : 13, after = i < 3 ? 12 : 13;
        record.rows.push_back({before, after, 40, i == 5 ? 0 : 100,
                               i == 5 ? std::vector<data::DropRecord>{} : std::vector{goods(1001, 1)}});
    }
    auto& layer = open(record);
    EXPECT_EQ(layer.rowCount(), 5);
    EXPECT_EQ(label("txt_addExp"), "200");
    EXPECT_EQ(label("txt_addLevel"), "(LV12-LV13)");
    EXPECT_FALSE(shown("txt_tongbi"));
    EXPECT_FALSE(layer.revealDone());
    // Two icons at 0.2 s each and 0.75 s between fights: well under six seconds for all five.
    ASSERT_TRUE(player.waitFor([&] { return layer.revealDone(); }, "the reveal", 60 * 8));
    EXPECT_FALSE(shown("panel_tiaoguo"));
    EXPECT_FALSE(layer.isSkip());
}

TEST_F(QuickPassResultTest, ASkipShowsEverythingOnceAndClosingReleasesTheHeldDrops) {
    auto& rewards = the<RewardManager>();
    rewards.setStopGodDropShow(true);
    SweepRecord record{1, {}};
    for (int i = 0; i < 6; ++i) record.rows.push_back({3, 3, 10, 5, {goods(1001, 2)}});
    auto& layer = open(record);
    ASSERT_TRUE(player.tap("panel_tiaoguo"));
    EXPECT_TRUE(layer.isSkip());
    EXPECT_TRUE(layer.revealDone());
    EXPECT_FALSE(shown("panel_tiaoguo"));
    player.wait(2);  // no row timer is left to start another fight
    EXPECT_TRUE(rewards.stopGodDropShow());
    ASSERT_TRUE(player.tap("btn_close"));
    player.settle();
    EXPECT_FALSE(rewards.stopGodDropShow());
    EXPECT_NE(player.topName(), "QuickPassReslutListLayer");
}

TEST_F(QuickPassResultTest, TheHintSkipsTheRevealThenClosesTheScreen) {
    auto& layer = open({1, {{3, 3, 10, 5, {goods(1001, 2)}}, {3, 3, 10, 5, {goods(1001, 2)}}}});
    ASSERT_TRUE(player.tap("img_tiaoguo"));
    EXPECT_TRUE(layer.isSkip());
    EXPECT_EQ(player.topName(), "QuickPassReslutListLayer");
    ASSERT_TRUE(player.tap("img_tiaoguo"));
    player.settle();
    EXPECT_NE(player.topName(), "QuickPassReslutListLayer");
}

// Three fights stand whole in the list whichever way it was scrolled to the last, and twelve totals in their grid
// with none of it scrolled out of sight.
TEST_F(QuickPassResultTest, ThreeRowsAndAFullGridShowWhole) {
    SweepRecord record{1, {}};
    for (const int id : {1001, 1003, 30003}) record.rows.push_back({3, 3, 10, 5, {goods(id, 1)}});
    auto& layer = QuickPassReslutListLayer::open(QuickPassReslutListLayer::kNorthCavePath, record);
    player.frames(2);
    ASSERT_TRUE(player.tap("panel_tiaoguo"));
    player.settle();
    QKScrollView* totals = scroller("panel_all");
    ASSERT_TRUE(totals);
    EXPECT_LE(totals->getInnerContainerSize().height, totals->getSize().height);
    // Every cell of the grid stands on its ground, a filled one too, so that its rows line up whatever they hold.
    std::vector<engine::Vec2> grounds, filled;
    for (const auto& child : totals->getInnerContainer()->getChildren()) {
        const auto* image = dynamic_cast<const QKImage*>(child.get());
        (image && image->getTexture() == "ui_new/mission/img_bg_cell.png" ? grounds : filled)
            .push_back(child->getPosition());
    }
    EXPECT_EQ(grounds.size(), 12u);
    ASSERT_GE(filled.size(), 3u);
    for (const engine::Vec2& at : filled)
        EXPECT_TRUE(std::find(grounds.begin(), grounds.end(), at) != grounds.end()) << at.x << "," << at.y;
    QKScrollView* list = scroller("panel_list");
    ASSERT_TRUE(list);
    for (const float offset : {0.f, list->getSize().height - list->getInnerContainerSize().height}) {
        for (const auto& row : list->getInnerContainer()->getChildren()) {
            const auto* widget = dynamic_cast<QKWidget*>(row.get());
            ASSERT_TRUE(widget);
            const float bottom = widget->getPosition().y + offset;
            EXPECT_GE(bottom, 0) << offset;
            EXPECT_LE(bottom + widget->getSize().height, list->getSize().height) << offset;
        }
    }
    EXPECT_EQ(layer.rowCount(), 3);
}

TEST_F(QuickPassResultTest, OneFightStandsAtTheTopOfTheListNotUnderAnEmptyArea) {
    open({1, {{3, 3, 10, 5, {goods(1001, 1)}}}});
    ASSERT_TRUE(player.tap("panel_tiaoguo"));
    player.settle();
    QKScrollView* list = scroller("panel_list");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->getInnerContainer()->getChildren().size(), 1u);
    const auto* row = dynamic_cast<QKWidget*>(list->getInnerContainer()->getChildren().front().get());
    ASSERT_TRUE(row);
    const float top = row->getPosition().y + row->getSize().height + list->getInnerContainer()->getPosition().y;
    EXPECT_LE(top, list->getSize().height);
    EXPECT_GE(top, list->getSize().height - 2 * 20) << "the row stands at the list's top";
}

// Each mode's totals grid stands from the top of its host, every cell's ground whole inside it and the grid as far
// from its left edge as from its right: the tower's four columns stood at the host's foot under an empty area, the
// fourth cut at its right edge. The fight list keeps as much room above its first row as below its third.
TEST_F(QuickPassResultTest, EveryModesGridStandsWholeFromTheTopOfItsHost) {
    SweepRecord record{1, {}};
    for (const int id : {1001, 1003, 30003}) record.rows.push_back({3, 3, 10, 5, {goods(id, 1)}});
    for (const std::string_view path :
         {QuickPassReslutListLayer::kPath, QuickPassReslutListLayer::kTowerPath, QuickPassReslutListLayer::kCarbonPath,
          QuickPassReslutListLayer::kNorthCavePath}) {
        auto& layer = QuickPassReslutListLayer::open(path, record);
        player.frames(2);
        ASSERT_TRUE(player.tap("panel_tiaoguo")) << path;
        player.settle();
        QKScrollView* totals = scroller("panel_all");
        ASSERT_TRUE(totals) << path;
        const auto view = totals->getSize();
        const auto offset = totals->getInnerContainer()->getPosition();
        float left = view.width, right = 0, top = 0;
        int grounds = 0;
        for (const auto& child : totals->getInnerContainer()->getChildren()) {
            const auto* image = dynamic_cast<const QKImage*>(child.get());
            if (!image || image->getTexture() != "ui_new/mission/img_bg_cell.png") continue;
            ++grounds;
            const auto box = child->getBoundingBox();
            EXPECT_GE(box.minX() + offset.x, 0) << path;
            EXPECT_LE(box.maxX() + offset.x, view.width) << path;
            EXPECT_GE(box.minY() + offset.y, 0) << path;
            EXPECT_LE(box.maxY() + offset.y, view.height) << path;
            left = std::min(left, box.minX() + offset.x), right = std::max(right, box.maxX() + offset.x);
            top = std::max(top, box.maxY() + offset.y);
        }
        EXPECT_EQ(grounds, 12) << path;
        EXPECT_NEAR(left, view.width - right, 1) << path << ": the grid stands in the middle across";
        EXPECT_GE(top, view.height - 4) << path << ": the grid stands from the top";
        QKScrollView* list = scroller("panel_list");
        ASSERT_TRUE(list) << path;
        const auto rows = list->getInnerContainer()->getChildren();
        ASSERT_EQ(rows.size(), 3u) << path;
        float highest = 0, lowest = list->getSize().height;
        for (const auto& row : rows) {
            const auto* widget = dynamic_cast<QKWidget*>(row.get());
            ASSERT_TRUE(widget);
            const float bottom = widget->getPosition().y + list->getInnerContainer()->getPosition().y;
            highest = std::max(highest, bottom + widget->getSize().height), lowest = std::min(lowest, bottom);
        }
        // A row's ground fills its top 128 of 132: the room above the first is the list's top less its top.
        EXPECT_NEAR(list->getSize().height - highest, lowest + 4, 1) << path;
        the<AlertManager>().closeLayer(layer);
        player.settle();
    }
}

TEST_F(QuickPassResultTest, TheTargetItemShowsWhatTheBagHoldsOfIt) {
    the<campaign::MissionManager>().quickPassToGetFGoods(1001, 10);
    open({1, {{1, 1, 10, 0, {goods(1001, 1)}}}});
    EXPECT_TRUE(shown("bg_mubiao"));
    EXPECT_EQ(label("bg_mubiao.LabelBMFont_QuickPassReslutListLayer_1"), "0/10");
}

TEST_F(QuickPassResultTest, NoFightsEndAtOnce) {
    auto& layer = open({1, {}});
    EXPECT_TRUE(layer.revealDone() || player.waitFor([&] { return layer.revealDone(); }, "the end", 120));
    EXPECT_EQ(label("txt_addExp"), "0");
    EXPECT_FALSE(shown("txt_addLevel"));
}

// Each mode marks the drops worth having where its look says: the campaign and the cave on rows and totals, the side
// stages on the totals alone, the tower nowhere.
TEST_F(QuickPassResultTest, DropsWorthHavingAreMarkedWhereTheModeMarksThem) {
    the<fight::FightManager>().modes.rewardRedPoint = [](const fight::FightDropInfo& d) { return d.itemid == 1001; };
    const SweepRecord record{1, {{1, 1, 10, 5, {goods(1001, 1), goods(1003, 1)}}, {1, 1, 10, 5, {goods(1001, 2)}}}};
    std::function<int(const QKWidget&)> marks = [&](const QKWidget& w) {
        int n = 0;
        for (const QKWidget* child : w.widgetChildren()) n += hasRedPoint(*child) + marks(*child);
        return n;
    };
    struct Case {
        std::string_view path;
        int rowMarks, totalMarks;
    };
    for (const Case& c :
         {Case{QuickPassReslutListLayer::kPath, 2, 1}, Case{QuickPassReslutListLayer::kCarbonPath, 0, 1},
          Case{QuickPassReslutListLayer::kTowerPath, 0, 0}, Case{QuickPassReslutListLayer::kNorthCavePath, 2, 1}}) {
        auto& layer = QuickPassReslutListLayer::open(c.path, record);
        player.frames(2);
        ASSERT_TRUE(player.tap("panel_tiaoguo"));
        EXPECT_EQ(marks(*player.find("panel_list")), c.rowMarks) << c.path;
        EXPECT_EQ(marks(*player.find("panel_all")), c.totalMarks) << c.path;
        the<AlertManager>().closeLayer(layer);
        player.settle();
    }
}

}  // namespace
}  // namespace nf::test
