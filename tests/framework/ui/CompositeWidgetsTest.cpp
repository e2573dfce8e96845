// The composite widgets: icon label, scrolling text, big map, bag grid, the shared copy, and how layouts reach them.
#include <gtest/gtest.h>

#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/Game.h"
#include "framework/ui/QKBagCtrl.h"
#include "framework/ui/QKBigMap.h"
#include "framework/ui/QKIconLabel.h"
#include "framework/ui/QKScrollText.h"
#include "framework/ui/QKUIBase.h"
#include "framework/ui/ScriptComponents.h"
#include "widgets/QKLabel.h"

namespace nf {
namespace {

/// An icon of 40 x 40 and a label of 100 x 30 whose sizes stay put whatever they show.
std::shared_ptr<QKIconLabel> fixedIconLabel() {
    // Both parts stop following their content before they get a size. The expected positions below
    // can then be worked out by hand, whatever the font or the picture measures.
    auto w = QKIconLabel::create();
    w->getIcon()->ignoreContentAdaptWithSize(false);
    w->getIcon()->setSize(Size{40, 40});
    w->getLabel()->ignoreContentAdaptWithSize(false);
    w->getLabel()->setSize(Size{100, 30});
    return w;
}

// A label arranges its parts when it comes on screen, and the parts are placed by their centres.
// With the icon on the left the width is 40 + 5 + 100 = 145 and the height that of the taller
// part, 40; the icon's centre is at x 20 and the label's at 40 + 5 + 50 = 95.
TEST(IconLabel, LaysOutOnArrivalBesideOrAboveWithGapAndAnchor) {
    struct Case {
        int dir;
        Vec2 anchor;
        TextVAlign iconAlign;
        Size size;
        Vec2 icon, label;
    };
    // An anchor in the middle moves both parts back by half the size, 72.5 and 20. With the icon
    // on the right, the label's centre is at 50 and the icon's at 100 + 5 + 20 = 125. Bottom
    // alignment changes nothing here, because the icon is the taller part. With the icon above,
    // the height is 40 + 30 = 70: the gap of 5 takes no part.
    const Case cases[] = {
        {QKIconLabel_IconLeft, {0, 0}, TextVAlign::Center, {145, 40}, {20, 20}, {95, 20}},
        {QKIconLabel_IconLeft, {0.5f, 0.5f}, TextVAlign::Center, {145, 40}, {20 - 72.5f, 0}, {95 - 72.5f, 0}},
        {QKIconLabel_IconRight, {0, 0}, TextVAlign::Center, {145, 40}, {125, 20}, {50, 20}},
        {QKIconLabel_IconLeft, {0, 0}, TextVAlign::Bottom, {145, 40}, {20, 20}, {95, 20}},
        {QKIconLabel_IconUp, {0, 0}, TextVAlign::Center, {100, 70}, {50, 50}, {50, 15}},
    };
    for (const Case& c : cases) {
        auto parent = QKPanel::create();
        auto w = fixedIconLabel();
        w->setGap(5);  // off screen: stored only
        w->setIconDir(c.dir);
        w->setIconVAlign(c.iconAlign);
        w->setAnchorPoint(c.anchor);
        // Still empty after all the setters: nothing is arranged until the parent enters the
        // screen with the label in it.
        EXPECT_EQ(w->getSize(), (Size{0, 0}));
        parent->addChild(w);
        parent->onEnter();
        EXPECT_EQ(w->getSize(), c.size) << c.dir;
        EXPECT_EQ(w->getIcon()->getPosition(), c.icon) << c.dir;
        EXPECT_EQ(w->getLabel()->getPosition(), c.label) << c.dir;
    }
}

// The label is now the taller part, so the alignment of the icon shows: at the top its centre is
// at 60 - 40 / 2 = 40, while centred it would be at 30.
TEST(IconLabel, TopAlignedIconBesideATallerLabelAndAFixedSize) {
    auto parent = QKPanel::create();
    auto w = fixedIconLabel();
    w->getLabel()->setSize(Size{100, 60});
    w->setIconVAlign(TextVAlign::Top);
    parent->addChild(w);
    parent->onEnter();
    EXPECT_EQ(w->getIcon()->getPositionY(), 40);

    w->ignoreContentAdaptWithSize(false);
    w->setSize(Size{200, 50});
    EXPECT_EQ(w->getSize(), (Size{200, 50})) << "laid out within its own size, which stays";
    // Half of the fixed height of 50, not of the label's own 60.
    EXPECT_EQ(w->getLabel()->getPositionY(), 25);
    w->setGap(10);  // on screen: laid out at once
    EXPECT_EQ(w->getLabel()->getPositionX(), 40 + 10 + 50);
}

// The font size of 24 comes with a text given to create; with a picture alone the label keeps the
// size of a plain QKLabel.
TEST(IconLabel, CreateAndCloneKeepTheTwoChildren) {
    EXPECT_EQ(QKIconLabel::create("", "金币")->getLabel()->getFontSize(), 24);
    const float plain = QKLabel::create()->getFontSize();
    EXPECT_EQ(QKIconLabel::create("icons/coin.png")->getLabel()->getFontSize(), plain);

    auto w = fixedIconLabel();
    w->setGap(7);
    w->setIconDir(QKIconLabel_IconRight);
    w->setLayoutParameter(std::make_shared<QKGridLayoutParameter>());
    auto copy = w->cloneIconLabel();
    // A new icon label already has its two children. A copy that added the source's children to
    // them would have four.
    EXPECT_EQ(copy->widgetChildren().size(), 2u);
    EXPECT_EQ(w->clone(true)->widgetChildren().size(), 2u) << "a deep copy has the two as well";
    EXPECT_EQ(copy->getGap(), 7);
    EXPECT_EQ(copy->getIconDir(), QKIconLabel_IconRight);
    EXPECT_EQ(copy->getLabel()->getSize(), (Size{100, 30}));
    // The layout parameter has to come along too, or a copied label would lose its place in a
    // grid.
    EXPECT_TRUE(copy->getLayoutParameter(LayoutParameterKind::Grid));
}

// The label starts with its left edge on the right edge of the box, at 200 + 100 / 2 = 250, and is
// last seen at -50, where its right edge is at 0. At one point a frame that is 300 frames, and the
// next one takes it back to the start.
TEST(ScrollingText, MovesOnePointAFrameAndReentersFromTheFarSide) {
    Game game;
    auto& director = game.emplace<Director>();
    // The frames come from a started director, so the test drives the text through director.update
    // and not by calling step itself.
    director.start();
    auto box = QKScrollText::create("跑马灯");
    auto* label = box->getLabel();
    label->ignoreContentAdaptWithSize(false);
    label->setSize(Size{100, 20});
    label->setPosition(0, 0);
    box->setSize(Size{200, 40});  // the start position: just beyond the right edge
    EXPECT_EQ(label->getPosition(), (Vec2{250, 20}));

    auto parent = QKPanel::create();
    parent->addChild(box);
    parent->onEnter();
    box->start();  // a second start leaves one step running
    director.update(1.0 / 30);
    // Two steps running side by side would give 248 here.
    EXPECT_EQ(label->getPositionX(), 249);
    EXPECT_EQ(label->getSize(), (Size{100, 20}));
    // With the frame above this makes 300: 250 - 300 = -50.
    for (int i = 0; i < 299; ++i) director.update(1.0 / 30);
    EXPECT_EQ(label->getPositionX(), -50);
    director.update(1.0 / 30);
    EXPECT_EQ(label->getPosition(), (Vec2{250, 20})) << "back at the start on the 301st frame";

    parent->onExit();
    director.update(1.0 / 30);
    EXPECT_EQ(label->getPositionX(), 250) << "off screen nothing moves";
}

// Upwards the label starts in the middle of the box, at (200 / 2, 41 / 2) = (100, 20.5), and rises
// by the speed with each step. No director frames are used after the setup: the test calls step
// directly.
TEST(ScrollingText, VerticalStartsCentredAndReentersBelow) {
    Game game;
    game.emplace<Director>().start();
    auto box = QKScrollText::create();
    auto* label = box->getLabel();
    label->ignoreContentAdaptWithSize(false);
    label->setSize(Size{100, 100});
    label->setPosition(0, 0);
    box->setScrollDirection(QKScrollText::SCROLLVERTICAL);
    box->setSize(Size{200, 40});
    EXPECT_EQ(label->getPosition(), (Vec2{0, 0})) << "without a text the handler waits for the screen";
    box->setTextPos({0, 0});
    // One point higher than before, so that this is a real change of size, now that the text
    // position has been set.
    box->setSize(Size{200, 41});
    EXPECT_EQ(label->getPosition(), (Vec2{100, 20.5f}));
    box->setSpeed(3);
    float before = label->getPositionY();
    // Runs until a step takes the label down again, which is the re-entry. Its lower edge clears
    // the top of the box at 41 + 50 = 91, and 24 steps of 3 from 20.5 reach 92.5, so 30 turns are
    // enough. If it did not come back, the loop would still end and the last check would fail.
    for (int i = 0; i < 30 && label->getPositionY() >= before; ++i) {
        before = label->getPositionY();
        box->step();
        if (label->getPositionY() >= before) {
            EXPECT_EQ(label->getPositionY(), before + 3);
        }
    }
    // With its centre at 9 the label reaches from -41 to 59, which covers the box from 0 to 41.
    EXPECT_EQ(label->getPosition(), (Vec2{100, 50 - 41})) << "a tall label re-enters already covering the box";
}

// Tiles are named column, underscore, row, both counted from zero. Two columns and three rows give
// six tiles: 1_2 is the last one and 2_0 lies outside.
TEST(BigMap, TilesStripsFromTheTopDownAndTheLayoutReachesItByItsPath) {
    auto map = QKBigMap::create();
    map->setBigMapTexture("/map/bg_", "png", 2, 3);
    // A call with no columns leaves the six tiles standing, as the checks below show.
    map->setBigMapTexture("map/bg_", "png", 0, 3);
    ASSERT_TRUE(map->tile("1_0"));
    EXPECT_EQ(map->tile("1_2")->getTexture(), "map/bg_1_2.png");
    EXPECT_EQ(map->getPrefix(), "map/bg_") << "a leading slash is dropped";
    EXPECT_FALSE(map->tile("2_0"));
    EXPECT_EQ(map->widgetChildren().size(), 6u);

    Game game;
    auto& loader = game.emplace<QKUIBase>();
    // The key is spelled cloumn in the documents, so it has to stay that way here. The class name
    // says Panel, but the component path decides that a big map is built.
    loader.addDocument("v1", *Value::parseJson(R"({"version": 1, "components": [{"classname": "Panel", "components": [
        {"classname": "Panel", "name": "bg", "compPath": "scriptcomponents.common.ZQBigMap",
         "texturePath": "map/bg_", "format": "png", "cloumn": "2", "row": "3"}]}]})"));
    auto root = loader.createUIByLayout("v1");
    auto* built = dynamic_cast<QKBigMap*>(root->getChildByName("bg"));
    ASSERT_TRUE(built);
    EXPECT_TRUE(built->isBigMap());
    EXPECT_TRUE(built->tile("0_2"));

    loader.addDocument("huge", *Value::parseJson(R"({"version": 1, "components": [{"classname": "Panel",
        "name": "huge", "compPath": "scriptcomponents.common.QKBigMap",
        "texturePath": "map/bg_", "format": "png", "cloumn": "100000", "row": "100000"}]})"));
    // The loader has to refuse this size with a LayoutError instead of starting on the tiles.
    // Reaching ADD_FAILURE means that nothing was thrown, and an exception of another type fails
    // the test too.
    try {
        loader.createUIByLayout("huge");
        ADD_FAILURE() << "a map of ten billion tiles was built";
    } catch (const LayoutError& error) {
        EXPECT_NE(std::string(error.what()).find("huge"), std::string::npos) << error.what();
    }
}

// The bag hands its settings and items on to an inner grid, so an item's parent is that grid and
// not the bag. In the map of row paddings the rows count from 1.
TEST(BagGrid, ItemsStandInTheGridAndTapsReachTheCallbackOfTheMoment) {
    auto bag = QKBagCtrl::create();
    bag->setRow(2);
    bag->setColumn(3);
    bag->setRowPaddings(std::map<int, float>{{1, 10}, {2, 20}});
    EXPECT_EQ(bag->grid()->getRowPadding(1), 10);
    EXPECT_EQ(bag->grid()->getRowPadding(2), 20);
    EXPECT_EQ(bag->grid()->getLayoutType(), LayoutType::Grid);
    auto item = QKPanel::create();
    bag->addItem(item);
    EXPECT_EQ(item->getParent(), bag->grid());
    item->performClick();  // no callback yet: nothing
    QKWidget* clicked = nullptr;
    bag->bagGoodsCkickFunc = [&](QKWidget& w) { clicked = &w; };
    // The item was added before the callback was set and still reaches it: the callback is looked
    // up at the tap, not stored with the item.
    item->performClick();
    EXPECT_EQ(clicked, item.get());
}

TEST(NonPlayerCharacter, IsAnImageWithItsOwnEditorName) {
    auto npc = QKNPC::create("icon/roleicon/xiahun1.png");
    EXPECT_EQ(npc->getTexture(), "icon/roleicon/xiahun1.png");
    EXPECT_EQ(npc->getEditorDescription(), "QKNPC");
    // A copy made as a plain QKImage would fail this cast.
    EXPECT_TRUE(std::dynamic_pointer_cast<QKNPC>(npc->clone()));
}

// The target gets a parameter object of its own, so later changes to one widget's parameter don't
// reach the other. The relative name was not set on the parameter here; it comes out as the source
// widget's name.
TEST(CompositeCopy, LayoutParametersAreNewOfTheSourcesKinds) {
    auto source = QKPanel::create();
    source->setName("src");
    auto relative = std::make_shared<QKRelativeLayoutParameter>();
    relative->setRelativeToWidgetName("other");
    relative->setAlign(static_cast<RelativeAlign>(3));
    source->setLayoutParameter(relative);
    auto target = QKPanel::create();
    scriptComponentsCopyProperties(*target, *source);
    auto* copied = target->getLayoutParameterAs<QKRelativeLayoutParameter>(LayoutParameterKind::Relative);
    ASSERT_TRUE(copied);
    EXPECT_NE(copied, relative.get());
    EXPECT_EQ(copied->getRelativeName(), "src");
    EXPECT_EQ(copied->getRelativeToWidgetName(), "other");
    EXPECT_EQ(target->getName(), "src");
    // A kind that the source lacks stays empty in the target.
    EXPECT_FALSE(target->getLayoutParameter(LayoutParameterKind::Linear));
}

// Both records carry the same component path, so it is the Icon key that makes the difference. The
// number 3 in nIconAlign arrives as QKIconLabel_IconRight.
TEST(IconLabelLayout, ARecordWithAnIconIsAnIconLabelAndOneWithoutIsALabel) {
    Game game;
    auto& loader = game.emplace<QKUIBase>();
    loader.addDocument("v2", *Value::parseJson(R"({"version": 2, "components": [{"classname": "Panel",
        "components": [
          {"classname": "Label", "name": "coins", "compPath": "anything",
           "Icon": "icons/coin.png", "nGap": 4, "nIconAlign": 3, "text": "120"},
          {"classname": "Label", "name": "plain", "compPath": "anything", "text": "120"}]}]})"));
    auto root = loader.createUIByLayout("v2");
    auto* icon = dynamic_cast<QKIconLabel*>(root->getChildByName("coins"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->getGap(), 4);
    EXPECT_EQ(icon->getIconDir(), QKIconLabel_IconRight);
    EXPECT_EQ(icon->getIcon()->getTexture(), "icons/coin.png");
    EXPECT_TRUE(dynamic_cast<QKLabel*>(root->getChildByName("plain")));
}

}  // namespace
}  // namespace nf
