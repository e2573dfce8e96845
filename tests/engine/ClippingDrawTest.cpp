// Clipping by rectangle and by stencil shape, nested and inverted, read back from a render target.
#include <gtest/gtest.h>

#include "GfxFixture.h"
#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/LayerColor.h"

namespace nf::engine::test {
namespace {

constexpr Color4 kGreen{0, 255, 0, 255};
constexpr Color4 kClear{0, 0, 0, 0};

using ClippingDraw = GfxTest;

// A green layer filling the whole 64x64 target, under a clipping node.
std::shared_ptr<ClippingNode> clipOverGreen(Node& root) {
    auto clip = ClippingNode::create();
    clip->addChild(LayerColor::create(kGreen, {64, 64}));
    root.addChild(clip);
    return clip;
}

TEST_F(ClippingDraw, RectangleShowsChildrenOnlyInsideIt) {
    auto root = Node::create();
    auto clip = clipOverGreen(*root);
    clip->setContentSize({20, 10});
    clip->setPosition(10, 10);  // covers x 10..30, y up 10..20, so rows 44..54 from the top
    auto target = draw(*root);
    // Pixel rows count from the top while node y counts up, so row 50 lies inside rows 44..54 and
    // row 40 lies above the rectangle.
    EXPECT_EQ(target->pixelAt(*renderer_, 15, 50), (Color4{0, 255, 0, 255}));
    EXPECT_EQ(target->pixelAt(*renderer_, 5, 50), kClear);
    EXPECT_EQ(target->pixelAt(*renderer_, 35, 50), kClear);
    EXPECT_EQ(target->pixelAt(*renderer_, 15, 40), kClear);
    // Nested rectangles intersect.
    auto inner = ClippingNode::create();
    inner->setContentSize({64, 64});
    // The region is in the inner node's own space, which starts at x 10 in the target. It
    // therefore begins at 25, and the outer edge at 30 leaves only x 25..30: 28 is green and 12 is
    // not.
    inner->setClippingRegion({{15, 0}, {64, 64}});
    clip->removeAllChildren();
    clip->addChild(inner);
    inner->addChild(LayerColor::create(kGreen, {64, 64}));
    auto nested = draw(*root);
    EXPECT_EQ(nested->pixelAt(*renderer_, 12, 50), kClear);
    EXPECT_EQ(nested->pixelAt(*renderer_, 28, 50), kGreen);
}

TEST_F(ClippingDraw, StencilShapeMasksAndInvertedMaskShowsTheRest) {
    auto disc = DrawNode::create();
    // The disc spans x 22..42 on the middle row, so 38 is inside it and 45 outside. Both rounds of
    // the loop share this one node.
    disc->drawSolidCircle({32, 32}, 10, 0, 48, {1, 1, 1, 1});
    for (const bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted" : "plain");
        auto root = Node::create();
        auto clip = clipOverGreen(*root);
        clip->setStencil(disc);
        clip->setInverted(inverted);
        auto target = draw(*root);
        const Color4 inside = inverted ? kClear : kGreen, outside = inverted ? kGreen : kClear;
        EXPECT_EQ(target->pixelAt(*renderer_, 32, 32), inside);
        EXPECT_EQ(target->pixelAt(*renderer_, 38, 32), inside);
        EXPECT_EQ(target->pixelAt(*renderer_, 45, 32), outside);
        EXPECT_EQ(target->pixelAt(*renderer_, 2, 2), outside);
    }
    // Every mask level entered must be left again, or later drawing would still be masked.
    EXPECT_EQ(renderer_->stencilDepth(), 0);
}

TEST_F(ClippingDraw, NestedStencilsIntersect) {
    auto left = DrawNode::create();
    // The left mask covers x 0..40 and the right one 24..64, so only 24..40 passes both. The
    // samples at 10 and 50 each lie in just one of them.
    left->drawSolidRect({0, 0}, {40, 64}, {1, 1, 1, 1});
    auto right = DrawNode::create();
    right->drawSolidRect({24, 0}, {64, 64}, {1, 1, 1, 1});
    auto root = Node::create();
    auto outer = ClippingNode::create(left);
    auto inner = ClippingNode::create(right);
    inner->addChild(LayerColor::create(kGreen, {64, 64}));
    outer->addChild(inner);
    root->addChild(outer);
    // A sibling after the nested masks is not clipped at all.
    auto after = LayerColor::create(kGreen, {4, 4});
    // It sits in the bottom left corner, outside the overlap, so its pixel at row 62 is green only
    // if both masks have been lifted.
    root->addChild(after);
    auto target = draw(*root);
    EXPECT_EQ(target->pixelAt(*renderer_, 30, 30), kGreen);
    EXPECT_EQ(target->pixelAt(*renderer_, 10, 30), kClear);
    EXPECT_EQ(target->pixelAt(*renderer_, 50, 30), kClear);
    EXPECT_EQ(target->pixelAt(*renderer_, 1, 62), kGreen);
}

}  // namespace
}  // namespace nf::engine::test
