// A popup frame folding the rows a screen hides: what lay below comes up by the row and the gap above it, the frame
// shrinks by as much, what lies above keeps its place from the top, and showing the rows again restores the layout.
#include <gtest/gtest.h>

#include "game/common/kit/FoldingFrame.h"
#include "widgets/QKPanel.h"

namespace nf::kit {
namespace {

// A frame 400 high, y up: a head at the top, two rows of 40 with gaps of 10, and a button at the bottom.
struct Folding : ::testing::Test {
    Folding() {
        frame->setSize({300, 400});
        head = add("head", 330, 40);
        row1 = add("row1", 280, 40);
        row2 = add("row2", 230, 40);
        button = add("button", 20, 40);
        folding = FoldingFrame(*frame, {row1, row2});
    }
    QKWidget* add(const char* name, float bottom, float height) {
        auto w = QKPanel::create();
        w->setName(name);
        w->setAnchorPoint({0, 0});
        w->setSize({200, height});
        w->setPosition({50, bottom});
        frame->addChild(w);
        return w.get();
    }
    // How far a child stands below the frame's top.
    float fromTop(const QKWidget* w) const { return frame->getSize().height - w->getPositionY(); }

    std::shared_ptr<QKPanel> frame = QKPanel::create();
    QKWidget *head, *row1, *row2, *button;
    FoldingFrame folding;
};

TEST_F(Folding, AHiddenRowGivesBackItsHeightAndTheGapAboveIt) {
    struct Case {
        bool first, second;
        float folded;
    };
    // Both rows: the whole band from under the head to the second row's bottom.
    const Case cases[] = {{true, true, 0}, {false, true, 50}, {true, false, 50}, {false, false, 100}};
    for (const auto& c : cases) {
        row1->setVisible(c.first);
        row2->setVisible(c.second);
        folding.refit();
        SCOPED_TRACE(testing::Message() << c.first << c.second);
        EXPECT_FLOAT_EQ(folding.folded(), c.folded);
        EXPECT_FLOAT_EQ(frame->getSize().height, 400 - c.folded);
        EXPECT_FLOAT_EQ(fromTop(head), 70) << "the head keeps its place from the top";
        EXPECT_FLOAT_EQ(button->getPositionY(), 20) << "the button keeps its place on the bottom";
        if (c.second) {
            EXPECT_FLOAT_EQ(fromTop(row2), 170 - (c.first ? 0 : 50)) << "the second row comes up";
        }
    }
}

TEST_F(Folding, TheFramesOwnBackgroundStaysUnderTheFrameHoweverOftenItFolds) {
    // A frame folded the same way twice keeps its size, so it lays out nothing again: its background (drawn by a node
    // of its own, not a part of the layout) must not have been moved with the parts. The top-up result met it: from
    // its second showing on, its paper stood a fold lower than its contents.
    frame->setBackGroundImage("frame.png");
    folding = FoldingFrame(*frame, {row1, row2});
    row2->setVisible(false);
    for (int showing = 1; showing <= 2; ++showing) {
        folding.refit();
        int backgrounds = 0;
        for (const auto& child : frame->getChildren()) {
            if (!frame->isRenderer(child.get())) continue;
            ++backgrounds;
            SCOPED_TRACE(testing::Message() << "showing " << showing);
            EXPECT_FLOAT_EQ(child->getPositionY(), 0) << "the background starts at the frame's foot";
            EXPECT_FLOAT_EQ(child->getContentSize().height, 350) << "and is as tall as the folded frame";
        }
        EXPECT_EQ(backgrounds, 1);
    }
}

TEST(FoldingFrameRule, ARowThatIsNoChildOfTheFrameIsRefused) {
    auto frame = QKPanel::create();
    auto stranger = QKPanel::create();
    EXPECT_THROW(FoldingFrame(*frame, {stranger.get()}), std::logic_error);
}

}  // namespace
}  // namespace nf::kit
