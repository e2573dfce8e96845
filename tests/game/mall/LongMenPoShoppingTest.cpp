// The floor-breaking item dialog (the mall opens it once the event's manager gives its prices): 1 to 99 with "-", "+"
// and the slider, the purchase with its callbacks, and the result (granted or refused) that closes the dialog itself
// without the close callback.
#include <gtest/gtest.h>

#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/features/mall/LongMenPoShoppingLayer.h"
#include "messages/mall.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKSlider.h"

namespace nf::test {
namespace {

constexpr int kReviveItem = 30133;

struct LongMenPoShopping : ::testing::Test {
    LongMenPoShopping() {
        EXPECT_TRUE(player.loginAs("lmp_buyer"));
        player.settle();
    }
    void open() {
        mall::LongMenPoShoppingLayer::open(
            kReviveItem, [this] { ++buys; }, [this] { ++closes; });
        ASSERT_TRUE(player.waitFor("LongMenPoShoppingLayer"));
        player.settle();
    }
    QKButton* button(std::string_view name) { return dynamic_cast<QKButton*>(player.find(name)); }
    QKSlider* slider() { return dynamic_cast<QKSlider*>(player.find("slider_shop")); }
    /// Drags the slider's ball to a share of its length (beyond the ends is allowed).
    void slide(float share) {
        QKSlider* s = slider();
        const float w = s->getSize().width, h = s->getSize().height;
        player.drag(s->convertToWorldSpace({w * float(s->getPercent()) / 100, h / 2}),
                    s->convertToWorldSpace({w * share, h / 2}));
        player.settle();
    }
    std::string count() { return dynamic_cast<QKLabel*>(player.find("txt_numnow"))->getString(); }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game}};
    int buys = 0, closes = 0;
};

TEST_F(LongMenPoShopping, TheCountRunsFromOneToNinetyNine) {
    open();
    EXPECT_EQ(count(), "1");
    EXPECT_EQ(slider()->getPercent(), 2) << "ceil(1 / 99 x 100)";
    EXPECT_FALSE(button("btn_reduce")->isEnabled());
    EXPECT_TRUE(button("btn_add")->isEnabled());
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("txt_name"))->getString(), "昆仑玉");
    EXPECT_FALSE(player.find("img_newprice_bg")->isVisible());
    EXPECT_FALSE(player.find("txt_remaining_num")->isVisible());

    slide(1.1f);
    EXPECT_EQ(count(), "99") << "the slider's end";
    EXPECT_FALSE(button("btn_add")->isEnabled());
    ASSERT_TRUE(player.tap("btn_reduce"));
    EXPECT_EQ(count(), "98");
    ASSERT_TRUE(player.tap("btn_add"));
    EXPECT_EQ(count(), "99");
    EXPECT_FALSE(button("btn_add")->isEnabled());
    slide(-0.1f);
    EXPECT_EQ(count(), "1") << "the slider's start";
}

TEST_F(LongMenPoShopping, TheResultClosesTheDialogWithoutTheCloseCallback) {
    open();
    ASSERT_TRUE(player.tap("btn_add"));
    ASSERT_TRUE(player.tap("btn_buy"));
    EXPECT_EQ(buys, 1) << "the buy callback runs as the purchase goes out";
    player.settle();
    EXPECT_GE(sentCount(player, "PURCHASE_ORDER_FOR_LONG_MEN_BREAK"), 1);
    EXPECT_NE(player.topName(), "LongMenPoShoppingLayer");
    EXPECT_EQ(closes, 0);

    // A refused result closes it too; the close button calls back.
    open();
    the<net::Protocol>().dispatch(s2c::LONG_MEN_BREAK_BUY_RESULT{1, kReviveItem});
    player.settle();
    EXPECT_NE(player.topName(), "LongMenPoShoppingLayer");
    EXPECT_EQ(closes, 0);
    open();
    ASSERT_TRUE(player.tap("btn_close"));
    player.settle();
    EXPECT_NE(player.topName(), "LongMenPoShoppingLayer");
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace nf::test
