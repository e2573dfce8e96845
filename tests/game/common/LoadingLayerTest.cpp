// The counted loading veil: waits in parallel, the long wait of a login, draining with its scene, and taps that
// reach no screen while it is up.
#include "game/common/LoadingLayer.h"

#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/FileUtils.h"
#include "engine/SkeletonData.h"
#include "support/Content.h"
#include "widgets/TouchDispatcher.h"

namespace nf {
namespace {

struct LoadingLayerTest : test::ScreenFixture {
    LoadingLayerTest() {
        files.setSearchPaths({test::contentDir().string() + "/"});
        town = run();
    }
    bool up() const { return loading->loading() != nullptr; }
    std::shared_ptr<BaseScene> town;
    engine::FileUtils files;
    engine::ArmatureDataCache animations;
};

TEST_F(LoadingLayerTest, CountsWaitsAndGoesAtZero) {
    for (int i = 0; i < 3; ++i) loading->showLoading();
    loading->hideLoading();
    loading->hideLoading();
    EXPECT_TRUE(up());
    EXPECT_EQ(loading->loading()->getParent(), town->getBaseLayer());
    EXPECT_EQ(loading->loading()->look(), 1);
    EXPECT_NE(loading->loading()->getChildByName("loading_animation"), nullptr);
    loading->hideLoading();
    EXPECT_FALSE(up());
    EXPECT_TRUE(loading->hide());  // a fourth does nothing
    EXPECT_EQ(loading->loadingCount(), 0);
}

TEST_F(LoadingLayerTest, LongWaitOutlastsUnmatchedAnswersUntilAllIsHidden) {
    loading->showLongLoading();
    for (int i = 0; i < 50; ++i) loading->hideLoading();
    EXPECT_TRUE(up());
    // The long wait runs the fighter over the dark veil, half way up the design height.
    EXPECT_EQ(loading->loading()->look(), LoadingService::kLongLook);
    const auto* fighter = loading->loading()->getChildByName("loading_animation");
    ASSERT_NE(fighter, nullptr);
    EXPECT_FLOAT_EQ(fighter->getPositionY(), 320);
    loading->showLoading();  // a short wait meanwhile keeps the look
    EXPECT_EQ(loading->loading()->look(), LoadingService::kLongLook);
    loading->hideAllLoading();
    EXPECT_FALSE(up());
    EXPECT_EQ(loading->loadingCount(), 0);
}

TEST_F(LoadingLayerTest, PushedSceneDrainsTheVeilBelowAndGetsItsOwn) {
    loading->showLoading();
    loading->showLoading();
    auto fight = std::make_shared<BaseScene>();
    scenes->changeScene(engine::ScenePtr(fight), {}, QKSceneChangeType_PushBack);
    frame();
    EXPECT_FALSE(up());
    loading->hideLoading();  // a late answer
    EXPECT_EQ(loading->loadingCount(), 0);
    loading->showLoading();
    ASSERT_TRUE(up());
    EXPECT_EQ(loading->loading()->toScene.lock().get(), fight.get());
    EXPECT_EQ(town->getTopLayer(), nullptr);  // the veil never counts as a screen
}

TEST_F(LoadingLayerTest, VeilSwallowsTapsUntilTheThirdAnswer) {
    auto screen = makeLayer<BaseLayer>();
    auto button = QKPanel::create();
    button->setSize({200, 200});
    screen->addChild(button);
    town->addLayer(screen);
    int clicks = 0;
    screen->onClick(*button, [&] { ++clicks; });
    TouchDispatcher touches{town};
    auto tap = [&] {
        touches.touchBegan({100, 100});
        touches.touchEnded({100, 100});
    };
    for (int i = 0; i < 3; ++i) loading->showLoading();
    for (int answers = 0; answers < 3; ++answers) {
        tap();
        EXPECT_EQ(clicks, 0) << answers;
        loading->hideLoading();
        frame();
    }
    tap();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace nf
