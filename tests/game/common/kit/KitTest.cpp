// The kit's choosers and clocks: the quantity picker's counts, slider and buttons; tabs; the countdown; and the
// confirmation that a ticked box silences.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "../DialogFixture.h"
#include "framework/core/LocalStore.h"
#include "game/common/kit/ConfirmDialog.h"
#include "game/common/kit/Countdown.h"
#include "game/common/kit/QuantityPicker.h"
#include "game/common/kit/Tabs.h"
#include "widgets/QKCheckBox.h"
#include "widgets/QKLabel.h"
#include "widgets/QKSlider.h"

namespace nf::kit {
namespace {

// Checks the kit's choosers and clocks, first the picker's arithmetic alone and then the widgets
// through taps, drags and frames. The picker, the tabs and the countdown are built over one shown
// layer and share its widgets. Taps and drags change a count or a selection, which comes back as
// button states, label text and callbacks. Calling removeEvents on the layer cuts off the tabs and
// the countdown. The confirmation reads and writes its "do not ask" answer through a stored key or
// a flag of the caller.
TEST(QuantityPickerRule, SliderPositionsAndCountsMapByWholeNumberCeilings) {
    struct Case {
        int percent, max, count;
    };
    // The count is percent * max / 100 rounded up, and at least 1: 50 * 7 / 100 = 3.5 gives 4, and
    // 0 gives 1. The case 28 of 25 is exactly 7; in floating point 0.28 * 25 comes out a hair
    // above 7 and would round up to 8.
    const Case cases[] = {{50, 7, 4}, {0, 7, 1}, {100, 7, 7}, {28, 25, 7}, {1, 1000, 10}, {99, 3, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(QuantityPicker::countAt(c.percent, c.max), c.count) << c.percent << "/" << c.max;
    // 4 / 7 is 57.1 %, rounded up to 58. The two mappings are not inverses: 58 % of 7 is 4.06,
    // which countAt rounds up to 5. A count must therefore not be read back from a slider that was
    // set to match it.
    EXPECT_EQ(QuantityPicker::percentOf(4, 7), 58);
    EXPECT_EQ(QuantityPicker::percentOf(7, 25), 28);
    EXPECT_EQ(QuantityPicker::percentOf(1, 1), 100);
    // A maximum of zero gives 0 instead of a division by zero.
    EXPECT_EQ(QuantityPicker::percentOf(3, 0), 0);
}

// A layer with loose widgets in place of a real screen. The root owns the widgets, so the raw
// pointers below hold while the owner layer keeps its root.
struct KitTest : test::DialogFixture {
    KitTest() {
        owner = makeLayer<BaseLayer>();
        auto root = QKPanel::create();
        root->setSize({600, 300});
        // Hands the widget to the root and returns a plain pointer. The static casts below are
        // right because each call passes the very type it is cast to.
        const auto add = [&](WidgetPtr w, const char* name, Vec2 at, Size size) {
            w->setName(name);
            w->setSize(size);
            w->setPosition(at);
            root->addChild(w);
            return w.get();
        };
        plus = static_cast<QKButton*>(add(QKButton::create(), "plus", {500, 150}, {60, 60}));
        minus = static_cast<QKButton*>(add(QKButton::create(), "minus", {60, 150}, {60, 60}));
        slider = static_cast<QKSlider*>(add(QKSlider::create(), "slider", {100, 60}, {400, 20}));
        count = static_cast<QKLabel*>(add(std::make_shared<QKLabel>(), "count", {300, 250}, {80, 30}));
        ofMax = static_cast<QKLabel*>(add(std::make_shared<QKLabel>(), "ofMax", {300, 220}, {80, 30}));
        bubble = add(QKPanel::create(), "bubble", {100, 100}, {40, 30});
        owner->init(root);
        // The layer has to be shown and a frame run before touches can reach its widgets.
        alerts->addLayer(owner, LayerMode::None);
        alerts->show();
        frame();
    }
    // Both positions are in the slider's own coordinates, whose track is 400 wide: x = 200 is 50
    // %. The touch stays at half the slider's height of 20.
    void drag(float fromX, float toX) {
        const float y = slider->convertToWorldSpace({0, 10}).y;
        const auto at = [&](float x) { return slider->convertToWorldSpace({x, 10}); };
        touches->touchBegan({at(fromX).x, y});
        touches->touchMoved({at(toX).x, y});
        // Read before the finger lifts, so a test can compare the count shown during the drag with
        // the one after release.
        dragged = count->getText();
        touches->touchEnded({at(toX).x, y});
        frame();
    }
    std::shared_ptr<BaseLayer> owner;
    QKButton *plus, *minus;
    QKSlider* slider;
    QKLabel *count, *ofMax;
    QKWidget* bubble;
    std::string dragged;
};

TEST_F(KitTest, ThePickerStartsAtOneAndTheButtonsStopAtTheEnds) {
    std::vector<int> seen;
    QuantityPicker picker(*owner, {plus, minus, slider, count, ofMax, bubble}, 7, [&](int n) { seen.push_back(n); });
    EXPECT_EQ(ofMax->getText(), "1/7");
    EXPECT_FALSE(minus->isEnabled());
    EXPECT_TRUE(plus->isEnabled());
    // Six steps from the starting 1 reach the maximum of 7, where plus goes gray.
    for (int i = 0; i < 6; ++i) tap(*plus);
    EXPECT_EQ(picker.count(), 7);
    EXPECT_EQ(count->getText(), "7");
    EXPECT_FALSE(plus->isEnabled());
    EXPECT_TRUE(plus->isGrayEnabled());
    EXPECT_EQ(slider->getPercent(), 100);
    tap(*minus);
    EXPECT_EQ(picker.count(), 6);
    EXPECT_TRUE(plus->isEnabled());
    EXPECT_EQ(seen.back(), 6);
}

TEST_F(KitTest, DraggingTheSliderChoosesACountThatReleasingSnapsTo) {
    QuantityPicker picker(*owner, {plus, minus, slider, count, ofMax, bubble}, 7);
    drag(10, 200);  // half way
    EXPECT_EQ(dragged, "4");
    EXPECT_EQ(picker.count(), 4);
    // Half way is 50 %, which chooses 4; on release the handle moves to percentOf(4, 7) = 58 while
    // the count stays 4.
    EXPECT_EQ(slider->getPercent(), 58);
    EXPECT_FALSE(bubble->isVisible());
    drag(200, -50);  // past the start: never 0
    EXPECT_EQ(picker.count(), 1);
    EXPECT_EQ(ofMax->getText(), "1/7");
    // The copy shares its state with the first picker: a tap handled for one is seen through the
    // other.
    QuantityPicker copy = picker;  // the handlers follow the picker wherever it is kept
    tap(*plus);
    EXPECT_EQ(copy.count(), 2);
}

TEST_F(KitTest, ASliderOfItsOwnScaleDragsToThatScaleWhileThePlusButtonGoesOnToTheMaximum) {
    // 150 left of goods whose slider stops at 99.
    QuantityPicker picker(*owner, {plus, minus, slider, count, ofMax, bubble}, 150);
    // The slider's full length now stands for 99 while the buttons keep the maximum of 150.
    picker.setSliderScale(99);
    drag(10, 500);  // to the end
    EXPECT_EQ(picker.count(), 99);
    // Measured against the maximum, 99 of 150 would put the handle at 66.
    EXPECT_EQ(slider->getPercent(), 100) << "released on the slider's own scale";
    EXPECT_TRUE(plus->isEnabled());
    for (int i = 0; i < 51; ++i) tap(*plus);
    EXPECT_EQ(picker.count(), 150);
    EXPECT_FALSE(plus->isEnabled());
    // Half of 99 is 49.5, rounded up to 50. With the scale taken away again, half of 150 is 75.
    drag(10, 200);  // half way
    EXPECT_EQ(picker.count(), 50);
    picker.setSliderScale(std::nullopt);
    drag(10, 200);
    EXPECT_EQ(picker.count(), 75);
}

TEST_F(KitTest, APickerFromZeroStepsByFiveAndItsSliderGivesAnyWholeCount) {
    // A picker may have no callback. With a least count of 0 it starts at 0 instead of 1.
    QuantityPicker picker(*owner, {plus, minus, slider, count, ofMax, bubble}, 100, nullptr, {.least = 0, .step = 5});
    EXPECT_EQ(picker.count(), 0);
    EXPECT_FALSE(minus->isEnabled()) << "at the least count";
    tap(*plus);
    tap(*plus);
    EXPECT_EQ(picker.count(), 10);
    // A count that is set is not rounded to the step. From 98 a step of 5 would give 103 and is
    // held at 100.
    picker.setCount(98);
    tap(*plus);
    EXPECT_EQ(picker.count(), 100) << "a step stops at the maximum";
    EXPECT_FALSE(plus->isEnabled());
    // 148 of 400 is 37 %, so the count is 37: the step of 5 binds the buttons, not the slider.
    drag(200, 148);  // 37 % of the track
    EXPECT_EQ(picker.count(), 37);
    drag(200, -50);
    EXPECT_EQ(picker.count(), 0) << "the slider reaches the least count";
}

TEST_F(KitTest, TabsSelectOnceAndShowTheSelectedLook) {
    std::vector<int> selected;
    Tabs tabs(*owner, {plus, minus}, [&](int i) { selected.push_back(i); });
    EXPECT_EQ(tabs.selected(), -1);
    tabs.select(0);
    tap(*plus);  // the selected tab again
    tap(*minus);
    // There are two tabs, so index 5 is ignored. Choosing the selected tab again reports nothing
    // either, which leaves just 0 and 1.
    tabs.select(5);
    EXPECT_EQ(selected, (std::vector<int>{0, 1}));
    EXPECT_TRUE(minus->isShownPressed());
    EXPECT_FALSE(plus->isShownPressed());
    owner->removeEvents();
    // Plus is the tab not selected now, so this tap would be reported if the handler were still
    // there.
    tap(*plus);
    EXPECT_EQ(selected.size(), 2u) << "removeEvents silences the tabs";
}

TEST_F(KitTest, TheCountdownTicksToZeroOnceAndARestartReplacesIt) {
    int ends = 0;
    Countdown countdown(*owner, count);
    // 3661 seconds are 3600 + 60 + 1, shown at once, before the first tick.
    countdown.start(3661, [&] { ++ends; });
    EXPECT_EQ(count->getText(), "01:01:01");
    // The restart drops the first count with its callback. The sum tells them apart: 10 means the
    // second ended once, while 1, 11 or 20 would mean a stray end.
    countdown.start(2, [&] { ends += 10; });
    // 305 frames, about five seconds at 60 a second, run well past the two-second count to catch a
    // second end.
    for (int i = 0; i < 5; ++i) {
        for (int f = 0; f < 61; ++f) frame();
    }
    EXPECT_EQ(count->getText(), "00:00:00");
    EXPECT_EQ(ends, 10);
    EXPECT_FALSE(countdown.running());
    countdown.start(100);
    owner->removeEvents();
    // Over two seconds of frames: a clock still running would have left 00:01:40.
    for (int f = 0; f < 130; ++f) frame();
    EXPECT_EQ(count->getText(), "00:01:40") << "removeEvents stops it";
}

TEST_F(KitTest, ACountdownThatEndsAfterZeroShowsZeroForAWholeTick) {
    int ends = 0;
    // In this mode the tick that reaches zero only shows it; the next tick finds zero and ends the
    // count.
    Countdown countdown(*owner, count, nullptr, Countdown::Ending::TickAfterZero);
    // Half a tick past each second, so that no tick falls on a check.
    const auto seconds = [&](double s) {
        for (int f = 0; f < int(s * 60); ++f) frame();
    };
    countdown.start(1, [&] { ++ends; });
    // The tick at one second brings the clock to zero. The end comes with the tick at two seconds,
    // inside the next wait.
    seconds(1.5);
    EXPECT_EQ(count->getText(), "00:00:00");
    EXPECT_EQ(ends, 0) << "zero reached, not yet found";
    seconds(1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(countdown.running());
    countdown.start(0, [&] { ends += 10; });
    seconds(1.5);
    EXPECT_EQ(ends, 11) << "a count started at zero ends on its first tick";
}

TEST_F(KitTest, ATickedBoxSilencesTheConfirmationWhereTheFeatureKeepsIt) {
    // The process id keeps test runs at the same time from sharing one store file.
    const auto file = std::filesystem::temp_directory_path() / ("nf-kit-store-" + std::to_string(::getpid()) + ".json");
    LocalStore& store = game.emplace<LocalStore>(file.string());
    store.remove("mall_refresh_tip");
    int done = 0;
    // Returns the dialog when it asks. When the answer was silenced it returns null and runs the
    // action at once, as the checks below show.
    auto* dialog = ConfirmDialog::ask(Remind::stored("mall_refresh_tip"), {.msg = "刷新？"}, [&] { ++done; });
    ASSERT_TRUE(dialog);
    tap(*dialog->checkBox());
    // Cancel with the box ticked does not run the action but still stores the tick, so the next
    // ask goes straight through and done becomes 1.
    tap(*dialog, "btn_cancel");
    EXPECT_EQ(done, 0);
    EXPECT_EQ(alerts->getTopLayer(), owner.get()) << "cancel closes the dialog";
    EXPECT_TRUE(store.getBool("mall_refresh_tip")) << "a ticked box is kept on cancel too";
    EXPECT_FALSE(ConfirmDialog::ask(Remind::stored("mall_refresh_tip"), {}, [&] { ++done; }));
    EXPECT_EQ(done, 1);
    store.remove("mall_refresh_tip");

    // The session form writes the answer into this flag, so the flag has to outlive the dialog.
    bool skip = false;
    auto* again = ConfirmDialog::ask(Remind::session(skip), {}, [&] { ++done; });
    tap(*again, "btn_ok");
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(skip) << "an unticked answer keeps asking";
    again = ConfirmDialog::ask(Remind::session(skip), {}, [&] { ++done; });
    tap(*again->checkBox());
    tap(*again, "btn_ok");
    EXPECT_TRUE(skip);
    // The fourth run: one silenced by the store, two by the ok button, and this one silenced by
    // the flag.
    EXPECT_FALSE(ConfirmDialog::ask(Remind::session(skip), {}, [&] { ++done; }));
    EXPECT_EQ(done, 4);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace nf::kit
