// The two purchase dialogs on a plain scene: the count runs within what is left, the total follows the rising price
// and turns red when short, a bought-up row or a sold-out commodity offers nothing, and the manager's events close
// the dialog itself, not whatever screen stands above it; opened from the mall, each stands over the shop's frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/data/RoleTable.h"
#include "game/features/mall/GiftsShopPage.h"
#include "game/features/mall/MallGroups.h"
#include "game/features/mall/MallLayer.h"
#include "game/features/mall/MallManager.h"
#include "game/features/mall/NormalShopPage.h"
#include "game/features/mall/RandomStoreShoppingLayer.h"
#include "game/features/mall/ShoppingLayer.h"
#include "game/model/MainPlayer.h"
#include "messages/bag.h"
#include "messages/login.h"
#include "messages/mall.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/PopupLayout.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKSlider.h"

namespace nf::test::purchase_dialogs_test {
namespace {

using mall::MallManager;

// Runs the dialogs inside a whole game held by a JourneyPlayer: server messages go in through the
// protocol, the manager opens the dialog, and labels, colours and buttons are read back by widget
// name. Rows, counts and money are dispatched before a dialog opens, because a catalogue push
// closes an open fixed-store dialog, whereas a random store's record updates its dialog in place.
// Each screen is waited for and settled before its widgets are read. The last test builds its own
// player for each window width and starts from the mall itself. This number serves both as a row's
// currency and as the resource id of the balance.
constexpr int kSycee = 4;
// One id is used for every pushed row, so a new push replaces the earlier row instead of adding
// another.
constexpr int kRow = 900;
constexpr Color3 kRed{255, 0, 0}, kWhite{255, 255, 255};

struct PurchaseDialogs : ::testing::Test {
    // Members are initialised before this body runs, so player, and with it the game that the<>
    // reaches into, already exists here.
    PurchaseDialogs() { the<model::MainPlayer>().setLevel(20, 0); }

    /// A row of base price 10 rising by 2, at most seven units.
    void pushRow(int goods = 30010) {
        // Push the row before opening its dialog: the same push raises the catalogue event, which
        // closes a fixed-store dialog already open.
        s2c::GiftInfo row;
        row.id = kRow, row.type = 2, row.resType = 1, row.resId = goods, row.number = 1, row.consumeType = kSycee;
        row.consumeNumber = 10, row.consumeAdd = 2, row.isLimited = 1, row.limitType = 1, row.maxType = 1;
        row.maxNum = 7;
        the<net::Protocol>().dispatch(s2c::SHOP_GIFT_INFO{row});
    }
    // The number is the total bought so far, not an addition: 3 of the row's 7 units leave 4.
    void bought(int units) {
        the<net::Protocol>().dispatch(s2c::GET_HAS_PURCHASED{std::vector<s2c::PurchasedCount>{{kRow, units}}});
    }
    void hold(std::vector<std::pair<int, int>> goods) {
        s2c::GET_BAG message;
        std::vector<s2c::BagItemRecord> items;
        for (const auto& [id, n] : goods) items.push_back({id, n});
        message.ItemInfo = items;
        the<net::Protocol>().dispatch(message);
    }
    void holdSycee(std::int64_t amount) {
        the<net::Protocol>().dispatch(s2c::RESOURCE_UPDATE{std::vector<s2c::ResourceAmount>{{kSycee, amount}}});
    }
    // The commodity stays flagged as enabled even with 0 left, so the sold-out state in the dialog
    // has to follow from the number of units. Calling this again is a refresh that rewrites the
    // same entry.
    void store(int left) {
        s2c::RandomStoreRecord record;
        record.type = 1, record.nextAutoRefreshTime = 5400000, record.nextRefreshCost = 20;
        record.manualRefreshCount = 0;
        record.commodity = std::vector<s2c::RandomCommodityRecord>{{1, left, true}};
        the<net::Protocol>().dispatch(s2c::RANDOM_STORE{record.type, record.nextAutoRefreshTime, record.nextRefreshCost,
                                                        record.manualRefreshCount, record.opentime, record.commodity});
    }

    // Gives null when nothing of that name and type is found; expectButtons uses the result
    // directly, so it may be called only while a dialog is on screen.
    QKButton* button(std::string_view name) { return dynamic_cast<QKButton*>(player.find(name)); }
    // The question mark tells a missing label from one that is present but empty. A dotted path
    // names a child within its parent.
    std::string text(std::string_view path) {
        auto* label = dynamic_cast<QKLabel*>(player.find(path));
        return label ? label->getString() : "?";
    }
    Color3 colour(std::string_view path) {
        auto* label = dynamic_cast<QKLabel*>(player.find(path));
        return label ? label->getColor() : Color3{};
    }
    // The three flags stand for raising the count, lowering it and buying, in that order.
    void expectButtons(bool plus, bool minus, bool buy) {
        EXPECT_EQ(button("btn_add")->isEnabled(), plus);
        EXPECT_EQ(button("btn_reduce")->isEnabled(), minus);
        EXPECT_EQ(button("btn_buy")->isEnabled(), buy);
    }

    JourneyPlayer player;
};

// With three units bought the next costs 10 + 3 * 2 = 16, and all four left cost 16 + 18 + 20 + 22
// = 76. The balance of 50 lies between the two, so the price starts white and turns red as the
// count grows.
TEST_F(PurchaseDialogs, TheFixedStoreCountRunsToWhatIsLeftAndTheTotalFollowsTheRisingPrice) {
    pushRow();
    bought(3);
    holdSycee(50);
    the<MallManager>().openShoppingLayer(kRow);
    ASSERT_TRUE(player.waitFor("ShoppingLayer"));
    player.settle();
    EXPECT_EQ(text("txt_remaining_num"), "4");
    // A share is named by its goods and count, so that its line is not read as a price.
    EXPECT_EQ(text("lbl_each") + text("txt_number"), "每份：" + text("txt_name") + "×1");
    // The two labels are laid out separately, so the number must begin at or beyond the right edge
    // of the words before it.
    EXPECT_GE(player.find("txt_number")->getBoundingBox().minX(), player.find("lbl_each")->getBoundingBox().maxX());
    EXPECT_EQ(text("img_price_bg.txt_price"), "16") << "the fourth unit's price";
    EXPECT_EQ(colour("img_price_bg.txt_price"), kWhite);
    // The count starts at 1, its lowest value while units are left, so only the minus button is
    // off.
    expectButtons(true, false, true);
    // Three taps take the count from 1 to 4, the number left, which then switches the plus button
    // off.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(player.tap("btn_add"));
    EXPECT_EQ(text("txt_numnow"), "4");
    EXPECT_EQ(text("img_price_bg.txt_price"), "76");
    EXPECT_EQ(colour("img_price_bg.txt_price"), kRed) << "50 sycee do not pay 76";
    // Lack of money colours the price but neither caps the count nor disables buying.
    expectButtons(false, true, true);

    // Bought up: nothing to choose and nothing to press.
    player.back();
    player.settle();
    // All seven are now bought. The counts change while no dialog is open, so the new dialog
    // starts from them, with a count of 0 instead of the usual 1.
    bought(7);
    the<MallManager>().openShoppingLayer(kRow);
    ASSERT_TRUE(player.waitFor("ShoppingLayer"));
    player.settle();
    EXPECT_EQ(text("txt_remaining_num"), "0");
    EXPECT_EQ(colour("txt_remaining_num"), kRed);
    EXPECT_EQ(text("txt_numnow"), "0");
    EXPECT_EQ(text("img_price_bg.txt_price"), "0");
    expectButtons(false, false, false);
}

// A gift pack lists its contents as half-size tiles whose names and amounts still read (they stood at 9 px), all
// of them above the count's row.
TEST_F(PurchaseDialogs, AGiftPacksContentsReadAndStandAboveTheCount) {
    constexpr int kVipBox1 = 5201;
    pushRow(kVipBox1);
    the<MallManager>().openShoppingLayer(kRow);
    ASSERT_TRUE(player.waitFor("ShoppingLayer"));
    player.settle();
    auto* contents = player.find("panel_giftDesc");
    ASSERT_TRUE(contents && contents->isVisible());
    // Heights grow upwards here, so the highest upper edge among the slider and its two buttons is
    // the line the contents must stay above.
    const float countTop = std::max({player.find("btn_reduce")->getWorldBoundingBox().maxY(),
                                     player.find("slider_shop")->getWorldBoundingBox().maxY(),
                                     player.find("btn_add")->getWorldBoundingBox().maxY()});
    int labels = 0;
    // The lambda receives itself as its first argument so that it can recurse. A hidden widget is
    // skipped together with everything under it, since its labels are not seen either.
    auto visit = [&](auto& self, const QKWidget& widget) -> void {
        for (const QKWidget* child : widget.widgetChildren()) {
            if (!child->isVisible()) continue;
            auto* label = dynamic_cast<const QKLabel*>(child);
            if (label && !label->getString().empty()) {
                SCOPED_TRACE(label->getString());
                float scale = 1;
                // The size on screen is the font size times the scale of the label and of every
                // ancestor: 24 at half size gives 12 and passes, 18 gives 9 and fails.
                for (const engine::Node* node = label; node; node = node->getParent()) scale *= node->getScale();
                EXPECT_GE(label->getFontSize() * scale, 12.f) << "too small to read";
                EXPECT_GE(label->getWorldBoundingBox().minY(), countTop) << "behind the count's row";
                ++labels;
            }
            self(self, *child);
        }
    };
    visit(visit, *contents);
    // Without this count an empty panel would pass, as the checks above run only for labels that
    // were found.
    EXPECT_GE(labels, 3) << "each entry's name at least";
}

// Both kinds of goods are souls, but only one belongs to a hero. That one shows the number held
// against the number its hero needs to merge, and the other shows the plain number.
TEST_F(PurchaseDialogs, TheHeldCountNamesAnExperienceSoulAsAnyGoodsAndAHerosSoulAgainstItsMerge) {
    constexpr int kSmallExpSoul = 1003, kFangSuwenSoul = 4014, kFangSuwen = 14;
    const auto* hero = data::RoleData().objectByID(kFangSuwen);
    ASSERT_NE(hero, nullptr);
    hold({{kSmallExpSoul, 3}, {kFangSuwenSoul, 5}});
    bought(0);
    // The merge number is read from the role table, so the expected text follows the table when
    // its balance changes.
    const std::pair<int, std::string> cases[] = {
        {kSmallExpSoul, "3"},  // a soul of no hero: the dialog wrote nothing after "拥有："
        {kFangSuwenSoul, "5/" + std::to_string(hero->merge_card_num)},
    };
    for (const auto& [goods, held] : cases) {
        pushRow(goods);
        the<MallManager>().openShoppingLayer(kRow);
        ASSERT_TRUE(player.waitFor("ShoppingLayer"));
        player.settle();
        EXPECT_EQ(text("txt_own_num"), held) << "goods " << goods;
        // The dialog is closed before the next pass pushes other goods into the same row, so each
        // pass reads a dialog opened for its own goods.
        player.back();
        player.settle();
    }
}

// The coin dialog is put on top so that closing the dialog itself can be told from closing the
// topmost screen. The second push must remove the shopping dialog from beneath it.
TEST_F(PurchaseDialogs, ACataloguePushClosesTheDialogItselfAndLeavesTheScreenAboveIt) {
    pushRow();
    bought(0);
    the<MallManager>().openShoppingLayer(kRow);
    ASSERT_TRUE(player.waitFor("ShoppingLayer"));
    the<AlertManager>().addLayerByFile("logic.mall.BuyCoinLayer", LayerMode::BlockAndGray);
    the<AlertManager>().show();
    ASSERT_TRUE(player.waitFor("BuyCoinLayer"));
    pushRow();
    player.settle();
    EXPECT_EQ(player.topName(), "BuyCoinLayer");
    // With the coin dialog gone, whatever lay under it comes to the top, which shows whether the
    // shopping dialog was really removed or merely hidden.
    player.back();
    player.settle();
    EXPECT_NE(player.topName(), "ShoppingLayer") << "the pushed catalogue ended the dialog beneath";
}

// Both events close the dialog, so its closing alone does not prove a purchase; the toast is what
// tells them apart.
TEST_F(PurchaseDialogs, APurchaseSaysItWentThroughAndACataloguePushSaysNothing) {
    pushRow();
    bought(0);
    the<MallManager>().openShoppingLayer(kRow);
    ASSERT_TRUE(player.waitFor("ShoppingLayer"));
    pushRow();
    player.settle();
    EXPECT_FALSE(toastSays(player, "购买成功")) << "a pushed catalogue bought nothing";
    // The push above has closed the first dialog, so the purchase needs a new one.
    the<MallManager>().openShoppingLayer(kRow);
    ASSERT_TRUE(player.waitFor("ShoppingLayer"));
    s2c::BUY_SUCCESS_NOTIFY notice;
    notice.commodityId = kRow, notice.num = 1;
    the<net::Protocol>().dispatch(notice);
    player.settle();
    EXPECT_NE(player.topName(), "ShoppingLayer");
    EXPECT_TRUE(toastSays(player, "购买成功"));
}

// The dialog stays open through both refreshes, and its count has to shrink with the stock: 5
// chosen of 5, then 1 of 1, then 0.
TEST_F(PurchaseDialogs, TheRandomStoreDialogFollowsTheUnitsLeftThroughARefresh) {
    store(5);
    // This entry is fetched once and handed to the dialog. The later records rewrite it in place,
    // which is how the dialog learns of the new number.
    auto commodity = the<MallManager>().getRandomStoreByType(1)->getCommodity(1);
    ASSERT_TRUE(commodity);
    the<MallManager>().openRandomStoreShoppingLayer(1, commodity);
    ASSERT_TRUE(player.waitFor("RandomStoreShoppingLayer"));
    player.settle();
    expectButtons(true, false, true);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(player.tap("btn_add"));
    EXPECT_EQ(text("txt_numnow"), "5");
    expectButtons(false, true, true);

    // The refresh leaves one unit in that place: the count is cut to it, and the slider stands at its end.
    store(1);
    player.settle();
    EXPECT_EQ(text("txt_numnow"), "1");
    // With a single unit left the count is at its lowest and its highest at once, so both step
    // buttons are off while buying is still possible.
    expectButtons(false, false, true);
    EXPECT_EQ(dynamic_cast<QKSlider*>(player.find("slider_shop"))->getPercent(), 100);

    // Then none: zeros, and nothing to press.
    store(0);
    player.settle();
    EXPECT_EQ(text("txt_numnow"), "0");
    EXPECT_EQ(text("img_price_bg.txt_price"), "0");
    EXPECT_EQ(colour("img_price_bg.txt_price"), kRed);
    expectButtons(false, false, false);
}

// Opened from a tile of the mall's gift packs or of its store, each dialog stands over the shop's frame, inside the
// window and clear of the marquee's band, alone on a dark veil: centred on the window it ran past that frame, over
// the group tabs and the column.
TEST(PurchaseDialogPlace, ADialogOpenedFromAShopStandsOverTheShopsFrame) {
    // Every width and dialog pairing starts a game of its own, so no screen or store is carried
    // over from the pass before.
    for (const int width : {960, 1136})
        for (const auto& [subButton, dialog] : {std::pair{2, "ShoppingLayer"}, {3, "RandomStoreShoppingLayer"}}) {
            SCOPED_TRACE(::testing::Message() << width << " " << dialog);
            JourneyPlayer player({.width = width});
            the<model::MainPlayer>().setLevel(20, 0);
            // The empty count list and the store's goods arrive before the mall opens, so the page
            // has tiles to tap.
            the<net::Protocol>().dispatch(s2c::GET_HAS_PURCHASED{std::vector<s2c::PurchasedCount>{}});
            s2c::RandomStoreRecord normal;
            normal.type = 1, normal.nextAutoRefreshTime = 5400000, normal.nextRefreshCost = 20;
            normal.manualRefreshCount = 0;
            normal.commodity = std::vector<s2c::RandomCommodityRecord>{{1, 3, true}, {2, 1, true}};
            the<net::Protocol>().dispatch(s2c::ALL_RANDOM_STORE{std::vector<s2c::RandomStoreRecord>{normal}});
            the<MallManager>().openMallLayerByType(data::EnumMallType::NormalMall, subButton);
            ASSERT_TRUE(player.waitFor("MallLayer"));
            player.settle();
            auto* mall = dynamic_cast<mall::MallLayer*>(player.top());
            ASSERT_TRUE(mall && mall->currentGroup() && mall->currentGroup()->currentLayer());
            BaseLayer* page = mall->currentGroup()->currentLayer();
            const kit::RowList* rows = nullptr;
            // The page is one of two unrelated classes, so the cast that fits supplies the rows;
            // if neither fits, rows stays null and the assertion below ends the test.
            if (auto* gifts = dynamic_cast<mall::GiftsShopPage*>(page)) rows = &gifts->rows();
            if (auto* goods = dynamic_cast<mall::NormalShopPage*>(page)) rows = &goods->rows();
            ASSERT_TRUE(rows && rows->itemAt(0));
            // The dialog is opened by tapping the first tile, not through the manager, because its
            // place depends on the mall it is opened from.
            ASSERT_TRUE(player.tap(*dynamic_cast<QKWidget*>(rows->itemAt(0)->findDescendant("btn_node"))));
            ASSERT_TRUE(player.waitFor(dialog));
            player.settle();
            const QKWidget* frame = topPopupFrame(player);
            ASSERT_TRUE(frame);
            // The layout helpers report what they find wrong, so an empty string or list is a pass
            // and a failure prints the widgets concerned.
            EXPECT_EQ(outsideOfFrameBelow(*frame, *dynamic_cast<QKWidget*>(mall->find("panel_frame"))), "");
            EXPECT_GE(frame->getWorldBoundingBox().minY(), kMarqueeBandTop + 3)
                << "the dialog's foot in the marquee's band";
            EXPECT_EQ(marqueeBandButtons(player), std::vector<std::string>{});
            EXPECT_EQ(stackFaults(player), std::vector<std::string>{});
            EXPECT_EQ(popupLayoutFaults(*frame), std::vector<std::string>{});
        }
}

}  // namespace
}  // namespace nf::test::purchase_dialogs_test
