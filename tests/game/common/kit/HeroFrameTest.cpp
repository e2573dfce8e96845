// The hero screens' frame: a screen without a next step gives its facts the whole column, and one that has a next
// step again gets the facts' pane as laid out.
#include "game/common/kit/HeroFrame.h"

#include <gtest/gtest.h>

#include "game/common/AlertManager.h"
#include "support/JourneyPlayer.h"

namespace nf::test {
namespace {

class StepsFrame final : public kit::HeroFrame {
public:
    StepsFrame() : HeroFrame("StepsFrame") {}
    std::vector<std::string> steps;

private:
    Content content() override { return {.title = "frame", .facts = {"a fact"}, .steps = steps}; }
};
ScreenRegistration<StepsFrame> registration{"test.heroframe.StepsFrame"};

TEST(HeroFrame, TheFactsFillTheColumnOnlyWhenThereIsNoNextStep) {
    JourneyPlayer player;
    auto& frame = the<AlertManager>().addLayerByFile<StepsFrame>("test.heroframe.StepsFrame", LayerMode::BlockAndGray);
    frame.steps = {"the next step"};
    the<AlertManager>().show();
    player.settle();
    const auto* facts = frame.find("panel_facts");
    const auto* next = frame.find("panel_next");
    const engine::Rect laidOut = facts->getBoundingBox();
    EXPECT_GT(laidOut.minY(), next->getBoundingBox().maxY()) << "the facts above the next step";

    frame.steps.clear();
    frame.refresh();
    EXPECT_FALSE(next->isVisible());
    EXPECT_FLOAT_EQ(facts->getBoundingBox().minY(), next->getBoundingBox().minY());
    EXPECT_FLOAT_EQ(facts->getBoundingBox().maxY(), laidOut.maxY()) << "the top stays";

    frame.steps = {"a step again"};
    frame.refresh();
    EXPECT_TRUE(next->isVisible());
    EXPECT_FLOAT_EQ(facts->getBoundingBox().minY(), laidOut.minY());
    EXPECT_FLOAT_EQ(facts->getBoundingBox().size.height, laidOut.size.height);
}

}  // namespace
}  // namespace nf::test
