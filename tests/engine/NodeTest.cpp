/*
 * Checks the node tree's child order and name lookup, the delayed release of removed nodes, and
 * the conversion between a node's own space and the world's.
 */
#include "engine/Node.h"

#include <gtest/gtest.h>

namespace nf::engine {
namespace {

TEST(Node, ChildrenDrawInZOrderThenArrivalAndNamesResolveDirectChildrenFirst) {
    auto root = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create(), deep = Node::create();
    root->addChild(a, 2, "a");
    root->addChild(b, -1, "b");
    root->addChild(c, 2, "c");
    a->addChild(deep, 0, "c");
    ASSERT_EQ(root->getChildren().size(), 3u);
    EXPECT_EQ(root->getChildren()[0], b);
    EXPECT_EQ(root->getChildren()[1], a);
    EXPECT_EQ(root->getChildren()[2], c);
    // The nested node also named c sits under a, which comes earlier in the list, yet root's own
    // child wins.
    EXPECT_EQ(root->findDescendant("c"), c.get());
}

TEST(Node, RemovedNodeLivesToTheEndOfTheFrame) {
    auto root = Node::create();
    NodeRef ref;
    {
        auto child = Node::create();
        ref = child;
        // Once this block ends the tree is the sole owner, so after the removal only the graveyard
        // can keep the child alive.
        root->addChild(child);
    }
    root->getChildren().front()->removeFromParent();
    EXPECT_FALSE(ref.expired());
    Graveyard::flush();
    EXPECT_TRUE(ref.expired());
}

TEST(Node, WorldTransformComposesAnchorScaleAndParents) {
    auto parent = Node::create(), child = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    child->setContentSize({10, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(5, 5);
    parent->addChild(child);
    // The anchor puts the child's centre (5, 5) on its position (5, 5); the parent then gives 100
    // + 2 * 5 = 110 and 50 + 2 * 5 = 60.
    const Vec2 centre = child->convertToWorldSpace({5, 5});
    EXPECT_FLOAT_EQ(centre.x, 110);
    EXPECT_FLOAT_EQ(centre.y, 60);
    const Vec2 back = child->convertToNodeSpace(centre);
    EXPECT_NEAR(back.x, 5, 1e-4);
}

}  // namespace
}  // namespace nf::engine
