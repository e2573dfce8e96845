// Toasts: one at a time of a kind, sized to their text, rising to the centre and gone with their scene.
#include "game/common/ToastMessage.h"

#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "widgets/QKLabel.h"

namespace nf {
namespace {

// The layout tree is built in code and stored under the toast's layout key before the scene runs.
// Its children must be named "bg" and "text", the names the tests look up, and its width of 600 is
// the upper limit the width test expects.
struct ToastMessageTest : test::ScreenFixture {
    ToastMessageTest() {
        trees[std::string(ToastMessage::kLayout)] = [] {
            auto root = QKPanel::create();
            root->setSize({600, 56});
            auto bg = QKPanel::create();
            bg->setName("bg");
            bg->setSize({600, 56});
            root->addChild(bg);
            auto text = std::make_shared<QKLabel>();
            text->setName("text");
            root->addChild(text);
            return WidgetPtr(root);
        };
        town = run();
    }
    // Steps the scene in frames of 0.05 s. Rounding in the running sum can add one frame, so
    // checks leave some slack around the moments they test.
    void wait(double seconds) {
        for (double t = 0; t < seconds; t += 0.05) frame(0.05);
    }
    // Counts by class name among the base layer's direct children, each match adding 1, so a toast
    // of either kind is included.
    int toasts() const {
        int n = 0;
        for (const auto& layer : town->getBaseLayer()->childLayers()) n += layer->className() == "ToastMessage";
        return n;
    }
    std::shared_ptr<BaseScene> town;
};

TEST_F(ToastMessageTest, ANewToastRemovesTheOneBeforeAtOnce) {
    toastMessage("第一");
    wait(0.5);
    ToastMessage* second = toastMessage("第二");
    EXPECT_EQ(toasts(), 1);  // not merely hidden
    EXPECT_EQ(town->findDescendant("ToastMessage"), second);
    EXPECT_EQ(town->findDescendant("ToastMessage_old"), nullptr);
    EXPECT_EQ(town->getTopLayer(), nullptr);  // a toast never counts as a screen
}

TEST_F(ToastMessageTest, ToastOfAnotherKindOrForcedLeavesTheRunningOneAlone) {
    toastMessage("升");
    toastMessageHide("留");
    // The last argument forces the toast through, so the first one survives although both are of
    // the same kind.
    toastMessage("新", std::nullopt, std::nullopt, std::nullopt, true);
    EXPECT_EQ(toasts(), 3);
}

TEST_F(ToastMessageTest, BackgroundFitsTheTextBetween400AndTheLayoutWidth) {
    // The widths fit 30 per character, held between 400 and 600: 5 give 150, raised to 400; 16
    // give 480; 30 give 900, cut to 600.
    struct Case {
        int characters;
        float width;
    } cases[] = {{5, 400}, {16, 480}, {20, 600}, {30, 600}};
    for (const auto& c : cases) EXPECT_EQ(toastWidth(600, c.characters), c.width) << c.characters;
    ToastMessage* toast = toastMessage("五个字的话");
    EXPECT_EQ(toast->find("bg")->getSize().width, 400);
    EXPECT_EQ(toast->find<QKLabel>("text")->getText(), "五个字的话");
    // A size passed in is taken as it is, even below the minimum of 400.
    toast = toastMessage("x", std::nullopt, Size{300, 90});
    EXPECT_EQ(toast->find("bg")->getSize(), (Size{300, 90}));
}

TEST_F(ToastMessageTest, RisesToTheCentreOrStopsBelowTheTopAndGoesAfterItsTime) {
    const Size win = scenes->stack().getWinSize();
    ToastMessage* toast = toastMessage("到中间");
    EXPECT_EQ(toast->getPosition(), (Vec2{win.width / 2, win.height / 2 - 80}));
    wait(0.3);
    EXPECT_NEAR(toast->getPositionY(), win.height / 2, 1.5);
    wait(1.5);
    EXPECT_EQ(toasts(), 0);

    // Starting 100 below the top, it climbs only 50 and stops short of the edge.
    toast = toastMessage("顶上", Vec2{100, win.height - 100});
    wait(0.3);
    EXPECT_NEAR(toast->getPositionY(), win.height - 50, 1.5);
    // The rising toast is still up here but runs out during the next wait, which leaves only this
    // one to count.
    toastMessageHide("停住");
    wait(2.5);
    EXPECT_EQ(toasts(), 1);  // the stay-and-fade toast lasts 3 s
    wait(0.6);
    EXPECT_EQ(toasts(), 0);
}

TEST_F(ToastMessageTest, ChangingSceneTakesTheToastAlong) {
    toastMessage("走了");
    auto next = run();
    // Neither scene may hold the toast: it is not carried into the new one, and the old one, kept
    // alive by the fixture's pointer, has let it go.
    EXPECT_EQ(next->findDescendant("ToastMessage"), nullptr);
    EXPECT_EQ(town->findDescendant("ToastMessage"), nullptr);
}

}  // namespace
}  // namespace nf
