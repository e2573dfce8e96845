// The busy overlay, moved between parents and restyled, and the touchable skeleton.
#include <gtest/gtest.h>

#include "engine/SkeletonData.h"
#include "framework/core/Game.h"
#include "framework/ui/QKLoading.h"
#include "framework/ui/QKTouchSkeleton.h"
#include "widgets/QKImage.h"
#include "widgets/QKPanel.h"

namespace nf {
namespace {

TEST(BusyOverlay, OneVeilMovesBetweenParentsAndTakesTheLastLook) {
    Game game;
    auto& loading = game.emplace<QKLoading>();
    // The veil and spinner are built by this first call even with nowhere to put them, so the
    // checks below can read the default look.
    loading.show();  // no parent and no scene: prepared, shown nowhere
    ASSERT_TRUE(loading.isInit());
    EXPECT_FALSE(loading.panel()->getParent());
    EXPECT_EQ(loading.panel()->getBackGroundColorType(), BackGroundColorType::Solid);
    EXPECT_EQ(loading.loadingImg()->getTexture(), "zqloading.png");

    auto a = QKPanel::create(), b = QKPanel::create();
    loading.show(a.get());
    EXPECT_EQ(loading.panel()->getParent(), a.get());
    EXPECT_EQ(loading.panel()->getLocalZOrder(), QKLoading::kZOrder);
    // The same panel leaves a for b, and the pictures given here replace the earlier look: with a
    // veil picture the solid colour is switched off.
    loading.show(b.get(), "ui/veil.png", "ui/spin.png");
    EXPECT_EQ(loading.panel()->getParent(), b.get());
    EXPECT_EQ(a->getChildrenCount(), 0u);
    EXPECT_EQ(loading.panel()->getBackGroundColorType(), BackGroundColorType::None);
    EXPECT_EQ(loading.loadingImg()->getTexture(), "ui/spin.png");

    const float before = loading.loadingImg()->getRotation();
    // One tick turns the spinner by 4, whose angle is read beforehand because the earlier calls
    // fix no starting value.
    loading.panel()->tick(0.1f);
    EXPECT_EQ(loading.loadingImg()->getRotation(), before + 4) << "the spinner turns every frame";
    loading.hide();
    EXPECT_FALSE(loading.panel()->getParent());
}

TEST(TouchSkeleton, TapsThroughItsPanelOnceTouchIsOnAndIgnoresStopAndResume) {
    // The cache is not passed to IMSpCreate; the armature is found by the file name without folder
    // and extension, so hero_anim must be added first, and an unknown name gives null.
    engine::ArmatureDataCache cache;
    ASSERT_TRUE(cache.addArmaturesFromText(R"({"armatures": {"hero_anim": {
      "fps": 10, "size": [60, 90], "bones": [{"name": "root"}], "parts": {}, "slots": [],
      "movements": [{"name": "idle", "frames": 4, "loop": true}]}}})",
                                           "test"));
    EXPECT_FALSE(IMSpCreate("skeleton/nobody.json"));
    auto hero = IMSpCreate("skeleton/hero_anim.json");
    ASSERT_TRUE(hero);
    ASSERT_TRUE(hero->touchPanel());
    EXPECT_EQ(hero->touchPanel()->getAnchorPoint(), (Vec2{0.5f, 0}));
    EXPECT_FALSE(hero->touchPanel()->isTouchEnabled());
    int taps = 0;
    hero->addClickListener([&](QKWidget&) { ++taps; });
    // performClick runs the listener although the panel's touch is still off. The listener was
    // added to the skeleton, so the count also shows that the panel passes its clicks on.
    hero->touchPanel()->performClick();
    EXPECT_EQ(taps, 1);
    hero->setTouchEnabled(true);
    EXPECT_TRUE(hero->touchPanel()->isTouchEnabled());
    EXPECT_TRUE(hero->isTouchEnabled());

    hero->play("idle");
    // The call goes through the base type, as code that knows only QKArmature would make it. The
    // idle movement loops, so it does not end by itself.
    QKArmature& asArmature = *hero;
    asArmature.stop();
    EXPECT_TRUE(hero->isPlaying()) << "code written for armatures may stop it safely";
}

}  // namespace
}  // namespace nf
