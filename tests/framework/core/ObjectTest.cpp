/*
 * Checks that Object and engine::Node draw their ids from one running counter, and that copying
 * gives a new id.
 */
#include "framework/core/Object.h"

#include <gtest/gtest.h>

#include "engine/Node.h"
#include "framework/core/Macros.h"

namespace nf {
namespace {

TEST(Object, IdsComeFromTheCounterThatNodesShareAndClassNamesCanChange) {
    Object first;
    const auto node = engine::Node::create();
    Object second("BaseLayer");
    // The node was created between the two objects, so it takes the id between theirs.
    EXPECT_EQ(node->id(), first.id() + 1);
    EXPECT_EQ(second.id(), node->id() + 1);
    EXPECT_EQ(first.className(), NONE_CLASS);
    EXPECT_EQ(NONE_CLASS.size(), 9u);

    Object copy = second;  // a new instance
    EXPECT_GT(copy.id(), second.id());
    EXPECT_EQ(copy.className(), "BaseLayer");
    copy.setClassName("ReconnectLayer");
    EXPECT_EQ(copy.className(), "ReconnectLayer");
    const auto kept = copy.id();
    // Assignment leaves the target's id alone; only construction draws a new one.
    copy = second;
    EXPECT_EQ(copy.id(), kept);
}

}  // namespace
}  // namespace nf
