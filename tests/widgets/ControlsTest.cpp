/*
 * Drives the controls as a player would and checks what they show, where they stand and which
 * events they raise. Touches enter a TouchDispatcher over a root panel, which finds the widget
 * under the point; typed text goes to the field that holds the keyboard. Some tests send mouse and
 * key events through the engine's InputRouter instead, which must first be attached to the
 * dispatcher. Picture sizes, errors and work put off until a press ends go through a WidgetHost,
 * built before the widgets that need it. Listeners write to counters or to a string log, so that
 * the order of events is tested too.
 */
#include <gtest/gtest.h>

#include "widgets/GroupButtonManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKButtonGroup.h"
#include "widgets/QKCheckBox.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKListView.h"
#include "widgets/QKLoadingBar.h"
#include "widgets/QKPanel.h"
#include "widgets/QKSlider.h"
#include "widgets/QKTextField.h"
#include "widgets/TouchDispatcher.h"
#include "widgets/WidgetHost.h"

namespace nf {
namespace {

/// A host whose pictures are "a.png" (40 x 20) and "big.png" (200 x 100); every other picture is missing.
struct Host {
    WidgetHost host;
    std::vector<std::string> errors;
    Host() {
        // An empty answer is how a picture is reported missing, and QKImage::create then returns
        // null.
        host.setPictureSize([](std::string_view path) -> std::optional<Size> {
            if (path == "a.png") return Size{40, 20};
            if (path == "big.png") return Size{200, 100};
            return std::nullopt;
        });
        // The sink holds this object's address, so a Host must stay where it was built.
        host.setErrorSink([this](std::string_view m) { errors.emplace_back(m); });
    }
};

// A 960 x 640 root panel with a dispatcher over it. The root is declared first because the
// dispatcher is built from it.
struct Screen {
    std::shared_ptr<QKPanel> root = QKPanel::create();
    TouchDispatcher touches{root};
    Screen() { root->setSize(960, 640); }
    template <class W>
    std::shared_ptr<W> put(std::shared_ptr<W> w, Vec2 at) {
        // Anchoring at the lower left makes the given point the widget's corner, so the touch
        // points in the tests can be read straight off the position and size.
        w->setAnchorPoint({0, 0});
        w->setPosition(at);
        root->addChild(w);
        return w;
    }
    // A press and a release at the same point, which is what makes a click.
    void tap(Vec2 p) { touches.touchBegan(p), touches.touchEnded(p); }
};

TEST(Widgets, PicturesSizeImagesAndButtonsAndMissingOnesGiveNoImage) {
    Host h;
    auto image = QKImage::create("a.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getSize(), (Size{40, 20}));
    EXPECT_EQ(QKImage::create("missing.png"), nullptr);
    // From here the image keeps the size it is given; without nine-slicing it took its size from
    // the picture.
    image->setScale9Enabled(true);
    image->setSize(300, 50);
    image->setTexture("big.png");  // nine-sliced: keeps its size
    EXPECT_EQ(image->getSize(), (Size{300, 50}));
    auto button = QKButton::create("big.png");
    EXPECT_EQ(button->getSize(), (Size{200, 100}));
    EXPECT_TRUE(button->isTouchEnabled());
    button->setText("挑战");
    // The title is placed at the middle of the 200 x 100 button.
    EXPECT_EQ(button->getLabel()->getPosition(), (Vec2{100, 50}));
}

TEST(Widgets, ButtonShowsPressedAndDisabledPicturesAndGreyKeepsItTouchable) {
    Host h;
    Screen s;
    auto b = s.put(QKButton::create("a.png"), {0, 0});
    // The host has no size for this picture or the disabled one. shownTexture still gives their
    // names, so the test sees which picture was chosen, not whether it could be loaded.
    b->setTexturePressed("p.png");
    b->setTextureDisabled("d.png");
    int clicks = 0;
    b->addZQListener(QKWIDGET_CLICK, [&] { ++clicks; });
    s.touches.touchBegan({5, 5});
    EXPECT_EQ(b->shownTexture(), "p.png");
    s.touches.touchEnded({5, 5});
    EXPECT_EQ(b->shownTexture(), "a.png");
    b->setGrayEnabled(true);
    EXPECT_TRUE(b->isGrayEnabled());
    // Grey changes only the look: this tap is the second click. After setEnabled(false) the count
    // stays at 2.
    s.tap({5, 5});
    EXPECT_EQ(clicks, 2);
    b->setEnabled(false);
    EXPECT_EQ(b->shownTexture(), "d.png");
    s.tap({5, 5});
    EXPECT_EQ(clicks, 2);
}

TEST(Widgets, GreyReachesWidgetChildrenUnlessAskedNot) {
    auto panel = QKPanel::create();
    auto child = QKImage::create();
    panel->addChild(child);
    // The second argument keeps the grey to the panel itself; left out, it goes down to the
    // children.
    panel->setGrayEnabled(true, false);
    EXPECT_FALSE(child->isGrayEnabled());
    panel->setGrayEnabled(true);
    EXPECT_EQ(child->getShaderProgram(), "GrayShader");
    // Going back to the default shader reaches the child as well, just as the grey did.
    panel->setShaderProgramDefault(true);
    EXPECT_EQ(child->getShaderProgram(), "");
}

TEST(Widgets, CloneCopiesPropertiesAndChildrenButNotHandlers) {
    auto panel = QKPanel::create();
    panel->setName("row");
    panel->setSize(300, 80);
    panel->setBackGroundColorType(QK_LAYOUT_COLOR_SOLID);
    panel->setBackGroundColor({10, 20, 30});
    panel->setTouchEnabled(true);
    // Listeners stay behind with the original, so whoever clones a template has to add them to
    // each copy, even though the copy can be touched.
    panel->addZQListener(QKWIDGET_CLICK, [] {});
    auto label = QKLabel::create();
    label->setName("txt_name");
    label->setText("沈无涯");
    label->enableStroke({0, 0, 0}, 2);
    panel->addChild(label, 3);
    auto copy = std::static_pointer_cast<QKPanel>(panel->clone());
    EXPECT_EQ(copy->getName(), "row");
    EXPECT_EQ(copy->getSize(), (Size{300, 80}));
    EXPECT_EQ(copy->getBackGroundColor(), (Color3{10, 20, 30}));
    EXPECT_TRUE(copy->isTouchEnabled());
    EXPECT_FALSE(copy->hasZQListener(QKWIDGET_CLICK));
    auto* l = dynamic_cast<QKLabel*>(copy->getChildByName("txt_name"));
    ASSERT_NE(l, nullptr);
    // The child is a new label with the same text, stroke and order, so changing the copy leaves
    // the template alone.
    EXPECT_NE(l, label.get());
    EXPECT_EQ(l->getText(), "沈无涯");
    EXPECT_TRUE(l->isStrokeEnabled());
    EXPECT_EQ(l->getLocalZOrder(), 3);
    // Passing false copies the widget without its children.
    EXPECT_EQ(panel->clone(false)->widgetChildren().size(), 0u);
    auto button = QKButton::create();
    button->setText("领取");
    auto buttonCopy = std::static_pointer_cast<QKButton>(button->clone());
    EXPECT_EQ(buttonCopy->getText(), "领取");
    // A button's title is a label of its own making. The copy must carry the text over but not
    // share the label.
    EXPECT_NE(buttonCopy->getLabel(), button->getLabel());
}

TEST(Widgets, RetainedTemplatesOutliveTheirLayout) {
    engine::NodeRef ref;
    {
        auto panel = QKPanel::create();
        auto cell = QKPanel::create();
        // A weak reference: it tells whether the cell is still alive without keeping it so.
        ref = engine::NodePtr(cell);
        panel->addChild(cell);
        // Retained before it leaves its parent. Past the closing brace both shared pointers are
        // gone and only this count holds the cell, until release below gives it up.
        cell->retain();
        cell->removeFromParent();
    }
    // Flushed before each check, so that the reference shows whether the cell is still held and
    // not merely whether it was still waiting to be cleared.
    engine::Graveyard::flush();
    ASSERT_FALSE(ref.expired());
    ref.lock<QKWidget>()->release();
    engine::Graveyard::flush();
    EXPECT_TRUE(ref.expired());
}

TEST(Widgets, LabelsSizeToTheirTextOrWrapInTheirArea) {
    auto label = QKLabel::create();
    label->setFontSize(20);
    label->setText("abcd");
    const Size one = label->getSize();
    EXPECT_GT(one.width, 0);
    // A height of 0 fixes the width alone: the text wraps at half its length and the label grows
    // taller. With both sides set, as below, the label takes exactly that size.
    label->setTextAreaSize({one.width / 2, 0});
    EXPECT_EQ(label->getSize().width, one.width / 2);
    EXPECT_GT(label->getSize().height, one.height);
    label->setTextAreaSize({100, 30});
    EXPECT_EQ(label->getSize(), (Size{100, 30}));
    // Numbers are written without needless decimals, so 120.0 becomes "120".
    label->setText(12.5);
    EXPECT_EQ(label->getText(), "12.5");
    label->setText(120.0);
    EXPECT_EQ(label->getText(), "120");
}

TEST(Widgets, CheckBoxTogglesAndReportsAndClickTypeOneOnlyTicks) {
    Screen s;
    auto box = QKCheckBox::create();
    box->setSize(40, 40);
    s.put(box, {0, 0});
    std::string log;
    box->addZQListener(QKCHECKBOX_SELECTED, [&] { log += "on;"; });
    box->addZQListener(QKCHECKBOX_UNSELECTED, [&] { log += "off;"; });
    s.tap({5, 5});
    s.tap({5, 5});
    EXPECT_EQ(log, "on;off;");
    // With click type 1 a tap can tick the box but not clear it. The box is off here, so the first
    // tap adds "on;" and the second adds nothing.
    box->setClickType(1);
    s.tap({5, 5});
    s.tap({5, 5});
    EXPECT_EQ(log, "on;off;on;");
    EXPECT_TRUE(box->getSelectedState());
}

TEST(Widgets, ButtonGroupSelectsOneAndLaysOutFromItsCorner) {
    Screen s;
    auto group = s.put(QKButtonGroup::create(), {0, 0});
    for (int i = 0; i < 3; ++i) {
        auto b = QKGroupButton::create();
        b->setSize(50, 30);
        b->setSelectedColor({255, 0, 0});
        group->addGroupButton(b);
    }
    group->setHGap(10);
    // Three cells of 50 and two gaps of 10 make 170.
    EXPECT_EQ(group->getSize(), (Size{170, 30}));
    // Positions are the buttons' centres: the second cell starts at 50 + 10 = 60, so its centre is
    // at 60 + 25 = 85.
    EXPECT_EQ(group->getGroupButtonByIndex(1)->getPosition(), (Vec2{85, 15}));
    group->setLayoutDirect("right_top");
    // Filling now starts at the right edge, and the first button's centre is at 170 - 25 = 145.
    // The indexes stay with the buttons, not with the places.
    EXPECT_EQ(group->getGroupButtonByIndex(0)->getPosition(), (Vec2{145, 15}));
    int changes = 0;
    group->addZQListener(QKBUTTONGROUP_CHANGED, [&] { ++changes; });
    s.tap({80, 10});  // the middle cell
    EXPECT_EQ(group->getSelectedIndex(), 1);
    EXPECT_EQ(group->getGroupButtonByIndex(1)->getLabel()->getColor(), (Color3{255, 0, 0}));
    // Tapping the selected button neither clears it nor raises a change.
    s.tap({80, 10});
    EXPECT_EQ(group->getSelectedIndex(), 1);
    EXPECT_EQ(changes, 1);
    s.tap({30, 10});  // filled from the right: the left-hand cell holds the last button
    EXPECT_EQ(group->getSelectedIndex(), 2);
    // The button that lost the selection goes back to the normal colour.
    EXPECT_EQ(group->getGroupButtonByIndex(1)->getLabel()->getColor(), (Color3{255, 255, 255}));
    // Moving a button renumbers it: the one now found at index 2 must also report 2. An index past
    // the end gives null.
    group->changeGroupButtonIndex(0, 2);
    EXPECT_EQ(group->getGroupButtonByIndex(2)->getGroupIndex(), 2);
    EXPECT_EQ(group->getGroupButtonByIndex(7), nullptr);
    // Taking a button out of the tree is enough for the group to stop counting it.
    group->getGroupButtonByIndex(0)->removeFromParent();
    EXPECT_EQ(group->getGroupButtonCount(), 2);
}

TEST(Widgets, GroupButtonManagerKeepsOneButtonSelected) {
    auto a = QKButton::create(), b = QKButton::create();
    GroupButtonManager group({a, b});
    // The selected button is shown pressed and takes no touches, so it cannot be tapped again.
    // Selecting another one makes it touchable once more.
    group.selectBtn(b.get());
    EXPECT_EQ(group.getSelectButton(), b.get());
    EXPECT_TRUE(b->isShownPressed());
    EXPECT_FALSE(b->isTouchEnabled());
    group.selectIndex(0);
    EXPECT_TRUE(b->isTouchEnabled());
    // Buttons are looked up by their place in the list, counted from 0, and a place past the end
    // gives null.
    EXPECT_EQ(group.btnDic(0), a.get());
    EXPECT_EQ(group.btnDic(5), nullptr);
}

TEST(Widgets, ATextFieldShowsItsPlaceholderInItsOwnColourAndWhatIsTypedInItsFill) {
    Host h;
    auto field = QKTextField::create();
    field->setFontFillColor({43, 36, 32});
    field->setPlaceHolderColor({150, 150, 150});
    field->setPlaceHolder("输入名字");
    // Borrowed from the field, which owns the label it draws its text with.
    const QKLabel* shown = nullptr;
    for (const auto& child : field->getChildren())
        if (auto* label = dynamic_cast<const QKLabel*>(child.get())) shown = label;
    ASSERT_NE(shown, nullptr);
    // What the glyphs are drawn in: their fill times the label's tint.
    const auto drawn = [&] {
        const Color3 f = shown->getFontFillColor(), t = shown->getColor();
        // The product is worked out as an int, so 255 * 255 does not overflow before the division.
        const auto times = [](std::uint8_t a, std::uint8_t b) { return std::uint8_t(a * b / 255); };
        return Color3{times(f.r, t.r), times(f.g, t.g), times(f.b, t.b)};
    };
    // Fill and tint multiply, so both have to suit the placeholder. A tint of 150 over the fill's
    // 43 would come out as 43 * 150 / 255 = 25, almost black.
    EXPECT_EQ(drawn(), (Color3{150, 150, 150})) << "the placeholder, not grey over ink";
    field->setText("剑客");
    EXPECT_EQ(drawn(), (Color3{43, 36, 32}));
    EXPECT_EQ(field->getFontFillColor(), (Color3{43, 36, 32}));
    // Emptying the text brings the placeholder back, and its colour with it.
    field->setText("");
    EXPECT_EQ(drawn(), (Color3{150, 150, 150}));
}

TEST(Widgets, TextFieldTakesTheKeyboardOnATapAndKeepsToItsLength) {
    Host h;
    Screen s;
    auto field = QKTextField::create();
    field->setSize(200, 40);
    s.put(field, {0, 0});
    field->setPlaceHolder("输入名字");
    field->setMaxLengthEnabled(true);
    // The limit counts characters, not bytes: "剑客ab" is 4 characters but 8 bytes in UTF-8, and it
    // is taken whole.
    field->setMaxLength(4);
    std::string log;
    field->addZQListener(QKTEXTFIELD_ATTACH, [&] { log += "attach;"; });
    field->addZQListener(QKTEXTFIELD_DETACH, [&] { log += "detach;"; });
    field->addZQListener(QKTEXTFIELD_TEXTCHANGE,
                         [&](QKWidget& w) { log += static_cast<QKTextField&>(w).getText() + ";"; });
    EXPECT_EQ(field->shownText(), "输入名字");
    s.tap({10, 10});
    EXPECT_TRUE(field->isCaretShown());
    field->tick(0.6f);  // the caret blinks
    EXPECT_FALSE(field->isCaretShown());
    s.touches.textInput("剑客ab");
    s.touches.textInput("c");  // beyond four characters: nothing changes
    s.touches.backspace();
    // The field draws its text in a box as wide as itself; the caret stands after the text, not at the box's end.
    field->setTextAreaSize({200, 40});
    // The caret stands one unit after the measured width of the text. At the end of the box it
    // would be near 200, which the next check rules out.
    EXPECT_FLOAT_EQ(field->caretX(),
                    1 + WidgetHost::measureText("剑客a", field->getFontName(), field->getFontSize(), 0).width);
    EXPECT_LT(field->caretX(), 100);
    s.tap({500, 500});  // elsewhere: the keyboard goes
    // The refused "c" raised no change, so the log goes straight from the full text to the
    // shortened one.
    EXPECT_EQ(log, "attach;剑客ab;剑客a;detach;");
    EXPECT_FALSE(field->isCaretShown());
    field->setPasswordEnabled(true);
    // One star for each of the three characters left.
    EXPECT_EQ(field->shownText(), "***");
    // The field lost the keyboard with the tap outside, so this text reaches nobody.
    s.touches.textInput("x");
    EXPECT_EQ(field->getText(), "剑客a");
}

// A press away from the field takes the keyboard as it begins (the field's detach comes first), and what waits for
// the press moves only after its widgets heard its end: the button pressed under a raised box still clicks, and the
// box drops after the click. On bare ground nothing is pressed and what waits runs at once.
TEST(Widgets, WhatWaitsForThePressMovesAfterTheButtonPressedClicked) {
    Host h;
    Screen s;
    auto box = s.put(QKPanel::create(), {0, 0});
    box->setSize(400, 100);
    auto field = QKTextField::create();
    field->setSize(200, 40);
    field->setAnchorPoint({0, 0});
    box->addChild(field);
    auto send = QKButton::create("a.png");
    send->setAnchorPoint({0, 0});
    send->setPosition({250, 0});
    box->addChild(send);
    std::string log;
    send->addZQListener(QKWIDGET_CLICK, [&] { log += "click " + field->getText() + ";"; });
    // Taking the keyboard lifts the box by 400, as a screen does to keep its field in view. The
    // send button, 40 x 20 at x 250, then covers x 250 to 290 and y 400 to 420, which is where
    // (270, 410) lands.
    field->addZQListener(QKTEXTFIELD_ATTACH, [&] { box->setPosition({0, 400}); });
    field->addZQListener(QKTEXTFIELD_DETACH, [&] {
        log += "detach;";
        // Moving the box right here would pull the button from under the finger before its
        // release, and the click would be lost. afterPress holds the move back until the press is
        // over.
        h.host.afterPress([&] { log += "down;", box->setPosition({0, 0}); });
    });
    s.tap({10, 10});
    s.touches.textInput("剑");
    ASSERT_EQ(box->getPositionY(), 400);
    s.tap({270, 410});
    EXPECT_EQ(log, "detach;click 剑;down;");
    EXPECT_EQ(box->getPositionY(), 0);

    log.clear();
    s.tap({10, 10});
    s.touches.touchBegan({270, 410});
    EXPECT_EQ(box->getPositionY(), 400) << "held up while pressed";
    s.touches.touchMoved({600, 600});  // dragged off: no click
    s.touches.touchEnded({600, 600});
    EXPECT_EQ(log, "detach;down;");

    log.clear();
    // The field takes the keyboard again, so the box is up once more when the next tap misses it.
    s.tap({10, 10});
    s.tap({900, 600});
    EXPECT_EQ(log, "detach;down;") << "bare ground";
    EXPECT_EQ(box->getPositionY(), 0);
}

TEST(Widgets, LoadingBarAcceptsAnyPercentAndSliderFollowsTheFinger) {
    Screen s;
    auto bar = QKLoadingBar::create();
    bar->setSize(200, 20);
    // The bar keeps the percent as given, and only the drawn part stops at the full width.
    bar->setPercent(150);
    EXPECT_EQ(bar->getPercent(), 150);
    EXPECT_EQ(bar->filledRect().size.width, 200);
    bar->setPercent(25);
    bar->setDirection(QKLOADINGBAR_RIGHT);
    // A quarter of 200 is 50, and filling from the right starts it at 200 - 50 = 150.
    EXPECT_EQ(bar->filledRect(), (Rect{{150, 0}, {50, 20}}));
    auto slider = QKSlider::create();
    slider->setSize(200, 20);
    s.put(slider, {100, 100});
    int moves = 0;
    slider->addZQListener(QKWIDGET_TOUCHMOVED, [&] { ++moves; });
    // The press alone sets the value: 150 is 50 into a slider that starts at 100, and 50 / 200 is
    // 25 percent.
    s.touches.touchBegan({150, 110});
    EXPECT_EQ(slider->getPercent(), 25);
    // Past the slider's end at 300, but the press began on it, so it keeps following and stops at
    // 100. This is the one move raised; press and release add none.
    s.touches.touchMoved({500, 110});
    s.touches.touchEnded({500, 110});
    EXPECT_EQ(slider->getPercent(), 100);
    EXPECT_EQ(moves, 1);
    // Unlike the bar, the slider limits the value itself.
    slider->setPercent(-5);
    EXPECT_EQ(slider->getPercent(), 0);
}

TEST(Widgets, ListViewStacksItemsWithMargins) {
    auto list = QKListView::create();
    list->setSize(200, 100);
    list->setItemsMargin(5);
    for (int i = 0; i < 3; ++i) {
        auto item = QKWidget::create();
        item->setSize(100, 40);
        list->pushBackCustomItem(item);
    }
    // Three items of 40 and two margins of 5 make 130.
    EXPECT_EQ(list->getInnerContainerSize().height, 130);
    // Items stack from the top and are placed by their centres: the first at 130 - 20 = 110, the
    // last at 130 - 2 * 45 - 20 = 20.
    EXPECT_EQ(list->getItem(0)->getPosition(), (Vec2{100, 110}));
    EXPECT_EQ(list->getItem(2)->getPosition(), (Vec2{100, 20}));
    list->removeItem(0);
    EXPECT_EQ(list->getItems().size(), 2u);
    // Two items need only 40 + 5 + 40 = 85, so the view's height of 100 holds.
    EXPECT_EQ(list->getInnerContainerSize().height, 100);  // never below the view
    EXPECT_EQ(list->getIndex(list->getItem(1)), 1);
}

}  // namespace
}  // namespace nf

#include "engine/InputRouter.h"
#include "engine/LayerColor.h"

namespace nf {
namespace {

TEST(Widgets, TheEngineInputReachesTheTreeAndTypedTextTheFocusedField) {
    WidgetHost host;
    Screen s;
    engine::InputRouter router;
    s.touches.attach(router);
    auto b = s.put(QKButton::create(), {0, 0});
    b->setSize(50, 50);
    int clicks = 0;
    b->addZQListener(QKWIDGET_CLICK, [&] { ++clicks; });
    auto field = QKTextField::create();
    field->setSize(100, 40);
    s.put(field, {200, 0});
    using T = host::InputEvent::Type;
    auto mouse = [&](T type, float x, float y) {
        host::InputEvent e;
        e.type = type, e.x = x, e.y = y, e.button = 1;
        router.handle(e);
    };
    mouse(T::MouseDown, 10, 10), mouse(T::MouseUp, 10, 10);
    EXPECT_EQ(clicks, 1);
    mouse(T::MouseDown, 210, 10), mouse(T::MouseUp, 210, 10);
    // Giving a field the keyboard also turns on the router's text input, and closeIME turns it off
    // again.
    EXPECT_TRUE(router.isTextInputActive());
    host::InputEvent text;
    text.type = T::Text, text.text = "侠";
    router.handle(text);
    EXPECT_EQ(field->getText(), "侠");
    field->closeIME();
    EXPECT_FALSE(router.isTextInputActive());
    // The router is declared after the screen and so is destroyed first; the dispatcher lets go of
    // it before that. The click that follows must reach no widget.
    s.touches.detach();
    mouse(T::MouseDown, 10, 10), mouse(T::MouseUp, 10, 10);
    EXPECT_EQ(clicks, 1);
}

// Ctrl+A selects the whole text, shown on a highlight: typing replaces it, the back space or Delete clears it, any
// other key lets it go, and so does the keyboard's end. A password is never copyable.
TEST(Widgets, CtrlASelectsAFieldsWholeTextForTypingToReplaceOrTheBackSpaceToClear) {
    WidgetHost host;
    engine::InputRouter router;  // outlives the screen, which lets go of it
    Screen s;
    s.touches.attach(router);
    auto field = QKTextField::create();
    field->setSize(200, 40);
    s.put(field, {0, 0});
    std::vector<std::string> changes;
    field->addZQListener(QKTEXTFIELD_TEXTCHANGE,
                         [&](QKWidget& w) { changes.push_back(static_cast<QKTextField&>(w).getText()); });
    using T = host::InputEvent::Type;
    // Presses and releases one key, with Ctrl held for both events if asked.
    const auto key = [&](host::KeyCode code, bool ctrl = false) {
        host::InputEvent e;
        e.type = T::KeyDown, e.key = code, e.ctrl = ctrl;
        router.handle(e);
        e.type = T::KeyUp;
        router.handle(e);
    };
    // Letter keys are coded by their lower-case character.
    const auto letter = [](char c) { return static_cast<host::KeyCode>(c); };
    // As the desktop reports typing: the key first, then the text it makes.
    const auto type = [&](const char* text) {
        // The same key stands for whatever text follows. It arrives while the selection is still
        // up and must leave it up, or the text would be added instead of replacing what was
        // selected.
        key(letter('x'));
        host::InputEvent e;
        e.type = T::Text, e.text = text;
        router.handle(e);
    };
    // The selection's ground, once drawn: a renderer child under the text.
    const auto highlighted = [&] {
        // The width test keeps a narrow layer from being taken for the highlight.
        for (const auto& child : field->getChildren())
            if (dynamic_cast<engine::LayerColor*>(child.get()) && child->isVisible() &&
                child->getContentSize().width > 2)
                return true;
        return false;
    };

    key(letter('a'), true);
    EXPECT_FALSE(field->isAllSelected()) << "not attached";
    s.tap({10, 10});
    key(letter('a'), true);
    EXPECT_FALSE(field->isAllSelected()) << "nothing to select";
    type("剑客");
    key(letter('a'), true);
    EXPECT_TRUE(field->isAllSelected());
    EXPECT_TRUE(highlighted());
    EXPECT_EQ(field->getText(), "剑客") << "Ctrl+A types nothing";
    type("侠");
    EXPECT_EQ(field->getText(), "侠");
    EXPECT_FALSE(field->isAllSelected());
    EXPECT_FALSE(highlighted());

    // The selection is gone, so this is added after "侠" and makes "侠客行".
    type("客行");
    key(letter('a'), true);
    // One press clears the whole selection, not just the last character.
    key(host::KeyCode::BackSpace);
    EXPECT_EQ(field->getText(), "");
    type("ab");
    key(letter('a'), true);
    key(host::KeyCode::Delete);
    EXPECT_EQ(field->getText(), "");

    type("ab");
    key(letter('a'), true);
    key(host::KeyCode::Left);  // the caret moves: the selection goes, the text stays
    EXPECT_FALSE(field->isAllSelected());
    // With nothing selected the letter is added, making "abc", and the back space takes only that
    // letter away.
    type("c");
    key(host::KeyCode::BackSpace);
    EXPECT_EQ(field->getText(), "ab");
    // Replacing a selection raises one change with the final text: "剑客" is followed by "侠", with
    // no empty text between them.
    EXPECT_EQ(changes, (std::vector<std::string>{"剑客", "侠", "侠客行", "", "ab", "", "ab", "abc", "ab"}));

    key(letter('a'), true);
    field->closeIME();
    EXPECT_FALSE(field->isAllSelected());
    EXPECT_FALSE(highlighted());
    EXPECT_EQ(field->copyableText(), "ab");
    field->setPasswordEnabled(true);
    // A password gives no value at all, rather than its stars.
    EXPECT_EQ(field->copyableText(), std::nullopt);
}

// Enter through the input router: on the desktop a field whose screen listens for it keeps the keyboard and tells the
// screen; a field nobody listens on, and any field under a phone's keyboard (whose Enter is its done key), lets the
// keyboard go.
TEST(Widgets, EnterGoesToTheFieldsListenerOnTheDesktopAndPutsAPhonesKeyboardAway) {
    // The first two fields set the case up, and the last two are what must come of it.
    struct Case {
        bool screenKeyboard, listened, heard, attached;
    };
    for (const Case c :
         {Case{false, true, true, true}, Case{false, false, false, false}, Case{true, true, false, false}}) {
        WidgetHost host;
        // Set before the field takes the keyboard, since this is what tells a phone from the
        // desktop.
        host.screenKeyboard = c.screenKeyboard;
        engine::InputRouter router;
        Screen s;
        s.touches.attach(router);
        auto field = QKTextField::create();
        field->setSize(200, 40);
        s.put(field, {0, 0});
        int heard = 0;
        if (c.listened) field->addZQListener(QKTEXTFIELD_RETURN, [&] { ++heard; });
        s.tap({10, 10});
        ASSERT_TRUE(field->isAttached());
        host::InputEvent e;
        e.type = host::InputEvent::Type::KeyDown, e.key = host::KeyCode::Enter;
        router.handle(e);
        SCOPED_TRACE(::testing::Message() << "screen keyboard " << c.screenKeyboard << ", listened " << c.listened);
        // In the third case a listener is there but must stay silent, because Enter only closes a
        // phone's keyboard.
        EXPECT_EQ(heard, c.heard ? 1 : 0);
        EXPECT_EQ(field->isAttached(), c.attached);
    }
}

}  // namespace
}  // namespace nf

namespace nf {
namespace {

TEST(Widgets, SizeChangesAreRaisedOnTheWidgetWhileItIsOnScreen) {
    WidgetHost host;
    std::vector<std::pair<std::uint64_t, std::string>> raised;
    // The sink gets the widget's id and the event's name, so events can be matched to their widget
    // without a listener on it.
    host.setEventSink([&](std::uint64_t target, std::string_view name) { raised.emplace_back(target, name); });
    auto w = QKWidget::create();
    w->setSize(10, 10);  // not on screen yet
    // Called by hand to put the widget on screen without a scene. Of the three sizes set, only the
    // change from 10 to 20 wide, made after this, counts.
    w->onEnter();
    w->setSize(20, 10);
    w->setSize(20, 10);  // unchanged: nothing
    w->onExit();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].first, w->id());
    EXPECT_EQ(raised[0].second, "SIZE_CHANGE");
}

}  // namespace
}  // namespace nf

namespace nf {
namespace {

TEST(Widgets, EditorHitHelpers) {
    auto w = QKWidget::create();
    w->setAnchorPoint({0, 0});
    w->setSize(100, 50);
    // The rectangle covers x 90 to 110 and y 40 to 60, so it overlaps the widget's upper right
    // corner by 10 x 10. The next one starts just past the right edge.
    EXPECT_TRUE(w->intersectsRect({{90, 40}, {20, 20}}));
    EXPECT_FALSE(w->intersectsRect({{101, 0}, {5, 5}}));
    // Counts all children, not only widgets, so an outline left behind after hiding would show up
    // here.
    const auto before = w->getChildrenCount();
    w->showHitRange(true);
    EXPECT_TRUE(w->isHitRangeShown());
    EXPECT_TRUE(w->widgetChildren().empty());  // the outline is the widget's own drawing
    w->showHitRange(false);
    EXPECT_EQ(w->getChildrenCount(), before);
}

}  // namespace
}  // namespace nf

namespace nf {
namespace {

TEST(Widgets, EnterFrameHandlersRunEveryFrameUntilRemovedAndGreyReachesButtonTitles) {
    auto w = QKWidget::create();
    float seconds = 0;
    w->addZQListener(QKWIDGET_ENTERFRAME, [&](QKWidget&, float dt) { seconds += dt; });
    // The handler is given each frame's seconds: 0.5 + 0.25 is 0.75, and the full second after its
    // removal must add nothing.
    w->tick(0.5f), w->tick(0.25f);
    w->removeZQListener(QKWIDGET_ENTERFRAME);
    w->tick(1);
    EXPECT_FLOAT_EQ(seconds, 0.75f);
    auto b = QKButton::create();
    b->setGrayEnabled(true);
    // The title is a separate label, so the button has to pass the grey on to it, and take it off
    // again.
    EXPECT_TRUE(b->getLabel()->isGrayEnabled());
    b->setGrayEnabled(false);
    EXPECT_FALSE(b->getLabel()->isGrayEnabled());
}

}  // namespace
}  // namespace nf

namespace nf {
namespace {

TEST(Widgets, ALabelKnowsWhenItsTextOverflowsItsBox) {
    auto label = QKLabel::create();
    label->setFontSize(20);
    label->setText("挑战");
    EXPECT_FALSE(label->overflows());
    // Until this is switched off the label takes its size from its text and cannot overflow.
    // Afterwards a box of 10 x 10 is too small for text of size 20.
    label->ignoreContentAdaptWithSize(false);
    label->setSize(10, 10);
    EXPECT_TRUE(label->overflows());
    label->setTextAreaSize({200, 0});  // wraps, and grows to its text
    EXPECT_FALSE(label->overflows());
}

}  // namespace
}  // namespace nf
