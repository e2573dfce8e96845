// Marks on icons and heads: set again on a reused widget they replace themselves, set off they go; a player's head
// shows picture, frame and level and its tap goes to the player's information only while it is bound.
#include "game/common/kit/IconMarks.h"

#include <gtest/gtest.h>

#include "../KitFixture.h"
#include "engine/SkeletonData.h"
#include "game/common/kit/PlayerHead.h"
#include "support/ScreenBoxes.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::kit {
namespace {

// Puts marks on hand-made icons and heads and looks at the children that result. A frame is a
// sibling of its head, so the head needs a parent first, while stars, suit lights and the vip glow
// hang under the widget they mark. Setting each mark twice and then off shows that it leaves one
// child and then none. Most cases work on loose widgets; the player's head is added to the running
// town because its tap has to travel through real touches.
struct IconMarksTest : test::KitFixture {
    IconMarksTest() { town = run(); }
    // Counts direct children by name. A lookup by name would find the first match and hide a
    // duplicate; the count tells one mark from two.
    static int named(const QKWidget& parent, std::string_view name) {
        int n = 0;
        for (const auto& child : parent.getChildren()) n += child->getName() == name;
        return n;
    }
    // Searches the town at any depth, so it stays true for as long as an earlier toast is still in
    // the tree.
    bool toasted() const { return town->findDescendant("ToastMessage") != nullptr; }
    std::shared_ptr<BaseScene> town;
    engine::ArmatureDataCache effects;
};

TEST_F(IconMarksTest, FramesAndStarsReplaceThemselvesAndGoWhenSetOff) {
    auto holder = QKPanel::create();
    auto head = QKImage::create();
    head->setName("img_head");
    head->setSize({80, 80});
    head->setAnchorPoint({0.5f, 0.5f});
    head->setPosition({100, 100});
    holder->addChild(head);
    addFrameImg(*head, 3);
    // The last two arguments shift the ring from the head's position: 100 + 2 and 100 + 4 give the
    // (102, 104) below.
    addFrameImg(*head, 5, true, 2, 4);
    ASSERT_EQ(named(*holder, "img_head_frame@img_head"), 1) << "one frame, over the head's edge";
    auto* frame = dynamic_cast<QKImage*>(holder->getChildByName("img_head_frame@img_head"));
    EXPECT_EQ(frame->getTexture(), headFramePath(5));
    EXPECT_EQ(frame->getPosition(), (Vec2{102, 104}));
    EXPECT_GT(frame->getLocalZOrder(), head->getLocalZOrder());
    EXPECT_NEAR(frame->getSize().width, 80 * 1.04, 0.01);
    // The ring follows the scaled size of the head: 80 * 0.5 = 40, and 40 * 1.04 = 41.6. It is
    // read through the pointer taken before, so the mark has to be updated in place.
    head->setScale(0.5f);  // a smaller head, a smaller ring
    addFrameImg(*head, 5);
    EXPECT_NEAR(frame->getSize().width, 40 * 1.04, 0.01);
    EXPECT_EQ(headFramePath(99), headFramePath(1)) << "an unknown frame shows the first";
    addFrameImg(*head, std::nullopt, false);
    EXPECT_EQ(named(*holder, "img_head_frame@img_head"), 0);

    addStarImg(*head, 5);
    // Fewer stars than before: three children must remain, not the five of the first call nor
    // eight together.
    addStarImg(*head, 3);
    ASSERT_EQ(named(*head, "img_stars"), 1);
    EXPECT_EQ(head->getChildByName("img_stars")->getChildren().size(), 3u);
    // Zero stars takes the holder itself away, not just the stars in it.
    addStarImg(*head, 0);
    EXPECT_EQ(named(*head, "img_stars"), 0);

    addZhenFaIconForArmy(*head, 1);
    EXPECT_EQ(named(*head, "img_zhenfa"), 0) << "no line-up has a card while formation cards are not built";
}

TEST_F(IconMarksTest, AHeadShowsItsPlayerAndItsTapLastsWhileBound) {
    WidgetPtr node = PlayerHead::create({.icon = PlayerHead::heroHead(2), .frameId = 4, .level = 37, .playerId = 9001});
    town->addChild(node);
    node->setPosition({300, 300});
    // Kept across the load below, which therefore has to refill the same label instead of building
    // a new one.
    auto* level = dynamic_cast<QKLabel*>(node->getChildByName("txt_level"));
    EXPECT_EQ(level->getText(), "37");
    EXPECT_EQ(dynamic_cast<QKImage*>(node->getChildByName("img_head"))->getTexture(), "icon/head/liuhanyan.png");
    EXPECT_TRUE(node->getChildByName("img_head_frame@img_head"));
    tap(*node);
    EXPECT_TRUE(toasted()) << "the player's information is not built yet: the player is told";

    // Frame, level and player are left out here. Load must undo what the first record set: hide
    // the level, remove the ring and unbind the tap.
    PlayerHead::load(*node, {.icon = PlayerHead::heroHead(1)});
    EXPECT_FALSE(level->isVisible());
    EXPECT_FALSE(node->getChildByName("img_head_frame@img_head"));
    // Without these frames the toast of the first tap would still be found and the last check
    // would fail.
    frame(3);  // the toast is gone
    tap(*node);
    EXPECT_FALSE(toasted()) << "a head without a player has no tap";
}

TEST_F(IconMarksTest, TheBestSuitWornLightsTheModelOnceAndFewerThanTwoPiecesNone) {
    struct Case {
        int pieces;
        int tier;
    };
    // The count of pieces rounds down to a tier of 2, 4 or 5: three pieces still give 2, and six
    // give 5. Below two the tier is 0.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 2}, Case{3, 2}, Case{4, 4}, Case{5, 5}, Case{6, 5}})
        EXPECT_EQ(suitEffectTier(c.pieces), c.tier) << c.pieces;
    auto model = QKPanel::create();
    OtherPlayEffectOnRole(*model, {{1, 2}, {3, 4}}, Vec2{0, 10});
    // No position is passed, so the light stands at (0, 0) and keeps nothing of the (0, 10) given
    // before.
    PlayEffectOnRole({{2, 5}}, *model);
    ASSERT_EQ(named(*model, "effect_suit"), 1) << "the second light replaces the first";
    EXPECT_EQ(model->getChildByName("effect_suit")->getPosition(), (Vec2{0, 0}));
    PlayEffectOnRole({{2, 4}}, *model, Vec2{5, 5}, 2);
    EXPECT_FLOAT_EQ(model->getChildByName("effect_suit")->getScaleX(), 0.7f);
    // The second number of each pair is the count of pieces. Counts of different suits are not
    // added: 1 and 1 light nothing, and the old light goes.
    OtherPlayEffectOnRole(*model, {{1, 1}, {2, 1}});
    EXPECT_EQ(named(*model, "effect_suit"), 0);
}

TEST_F(IconMarksTest, AHighVipBadgeGlowsBehindItsCrownAndALevelOfNoneHasNoGlow) {
    auto crown = QKImage::create("ui_new/chat/img_vip.png");
    crown->setSize({57, 24});
    addVipEffect(*crown, 17, 0.85f);
    addVipEffect(*crown, 17, 0.85f);
    ASSERT_EQ(named(*crown, "effect_vip"), 1) << "set again, the glow replaces itself";
    EXPECT_TRUE(test::drawsBehindTheRest(*crown->getChildByName("effect_vip")))
        << "the glow drew over the crown's own picture and washed it pale";
    // Level 0 has to clear a glow left by an earlier level, since the crown may be reused.
    addVipEffect(*crown, 0, 0.85f);
    EXPECT_EQ(named(*crown, "effect_vip"), 0);
}

TEST_F(IconMarksTest, RichTextTakesTheLabelsPlaceAndText) {
    auto parent = QKPanel::create();
    auto label = QKLabel::create();
    label->setName("txt_desc");
    label->setText("旧");
    label->setPosition({20, 30});
    parent->addChild(label);
    // The rich text becomes a child of the label's parent, so the label must already have one. The
    // label is hidden and stays in the tree.
    QKWidget* rich = createRichtextHB(*label, "新的说明");
    ASSERT_TRUE(rich);
    EXPECT_EQ(rich->getParent(), parent.get());
    EXPECT_EQ(rich->getPosition(), (Vec2{20, 30}));
    EXPECT_FALSE(label->isVisible());
}

}  // namespace
}  // namespace nf::kit
