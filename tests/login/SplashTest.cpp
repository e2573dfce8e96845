// The splash: how long each display list lasts, the fades, the pictures stretched to the window, and the hand-over.
#include <gtest/gtest.h>

#include "engine/Assets.h"
#include "engine/FileUtils.h"
#include "game/common/ScreenFixture.h"
#include "game/features/login/DefaultLayer.h"
#include "support/Content.h"
#include "widgets/QKImage.h"

namespace nf::login {
namespace {

struct SplashTest : test::ScreenFixture {
    std::shared_ptr<DefaultLayer> start(std::vector<std::string> pictures) {
        auto scene = run();
        auto splash = std::make_shared<DefaultLayer>(std::move(pictures), [this] { leftAt = clock->now(); });
        scene->addChild(splash);
        started = clock->now();
        splash->start();
        return splash;
    }
    /// Seconds from the start until the splash handed over (frames of 1/60 s, at most 10 s).
    double runToLeave() {
        for (int i = 0; i < 600 && !leftAt; ++i) frame();
        return leftAt ? *leftAt - started : -1;
    }
    double started = 0;
    std::optional<double> leftAt;
};

TEST_F(SplashTest, EachListLastsItsFadesAndThenHandsOver) {
    const struct {
        std::vector<std::string> pictures;
        double seconds;
    } cases[] = {{{}, 0.1}, {{"default/daxia.png"}, 1.5}, {{"default/daxia.png", "default/daxiaz.png"}, 3.5}};
    for (const auto& c : cases) {
        leftAt.reset();
        start(c.pictures);
        EXPECT_NEAR(runToLeave(), c.seconds, 0.1) << c.pictures.size() << " pictures";
    }
}

TEST_F(SplashTest, TheFirstPictureHoldsThenFadesAndTheNextFadesIn) {
    auto splash = start({"default/daxia.png", "default/daxiaz.png"});
    ASSERT_NE(splash->showImage(), nullptr);
    EXPECT_EQ(splash->showImage()->getOpacity(), 255);
    while (clock->now() - started < 1.0) frame();  // half a second held, half of the fade out
    EXPECT_LT(splash->showImage()->getOpacity(), 200);
    EXPECT_GT(splash->showImage()->getOpacity(), 60);
    while (clock->now() - started < 1.6) frame();  // the second picture, just begun to fade in (eased)
    EXPECT_EQ(splash->picIndex(), 2);
    EXPECT_LT(splash->showImage()->getOpacity(), 30);
    EXPECT_EQ(splash->getChildrenCount(), 1u);  // the first picture went
}

TEST_F(SplashTest, APictureIsStretchedToTheWindowInBothDirections) {
    engine::FileUtils files;
    files.addSearchPath(test::contentDir().string());
    engine::Assets assets;
    ASSERT_TRUE(assets.loadAtlasIndex("art/index.json"));
    scenes->stack().setWinSize({1000, 500});
    auto splash = start({"default/daxia.png"});
    auto* image = splash->showImage();
    const Size own = image->getContentSize();
    ASSERT_GT(own.width, 0);
    EXPECT_FLOAT_EQ(own.width * image->getScaleX(), 1000);
    EXPECT_FLOAT_EQ(own.height * image->getScaleY(), 500);
    EXPECT_EQ(image->getPosition(), (Vec2{500, 250}));
}

}  // namespace
}  // namespace nf::login
