// The screen stack and the veil as a player meets them in the town: three popups stay as they were under a scene
// pushed over the town and answer taps once it is popped; three requests in flight keep every tap from the town
// until the third answer.
#include <gtest/gtest.h>

#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/LoadingLayer.h"
#include "game/common/OperateSure.h"
#include "game/common/RuleLayer.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test::screens_journey {
namespace {

std::vector<std::string> stackNames() {
    std::vector<std::string> names;
    for (auto* layer : the<AlertManager>().openLayers()) names.push_back(layer->className());
    return names;
}

TEST(ScreensJourney, ThreePopupsWaitUnderAPushedSceneAndAnswerTapsWhenItIsPopped) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(player.loginAs("stack"));
    player.settle();
    // The stamina "+" opens the buy-back; a rule and a confirmation go over it.
    ASSERT_TRUE(player.tap("btn_add_1"));
    ASSERT_TRUE(player.waitFor("ReplyLayer"));
    RuleLayer::open("bangpaizhan");
    ASSERT_TRUE(player.waitFor("RuleLayer"));
    bool confirmed = false;
    OperateSure::open([&](const std::any&) { confirmed = true; });
    ASSERT_TRUE(player.waitFor("OperateSure"));
    const auto before = stackNames();
    ASSERT_EQ(before, (std::vector<std::string>{"ReplyLayer", "RuleLayer", "OperateSure"}));

    auto& alerts = the<AlertManager>();
    BaseScene* town = player.scene();
    alerts.changeScene(engine::ScenePtr(std::make_shared<BaseScene>()), {}, QKSceneChangeType_PushBack);
    ASSERT_TRUE(player.waitFor([&] { return player.scene() != town && player.top() == nullptr; }, "the pushed scene"));
    alerts.changeScene(std::string(SceneType::HOME), {}, QKSceneChangeType_PopBack);
    ASSERT_TRUE(player.waitFor([&] { return player.scene() == town; }, "the town again"));
    player.settle();
    EXPECT_EQ(stackNames(), before);

    ASSERT_TRUE(player.tap("btn_ok"));
    EXPECT_TRUE(confirmed);
    ASSERT_TRUE(player.waitFor("RuleLayer"));
    player.back();
    ASSERT_TRUE(player.waitFor("ReplyLayer"));
}

TEST(ScreensJourney, ThreeRequestsInFlightSwallowEveryTapUntilTheThirdAnswer) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(player.loginAs("veil"));
    player.settle();
    auto& loading = the<LoadingService>();
    auto& common = the<connection::CommonManager>();
    // Three stamina purchases at once: a new player may make two, so the server refuses the third.
    for (int i = 0; i < 3; ++i) common.reply(data::EnumRecoverableResType::PUSH_MAP);
    ASSERT_EQ(loading.loadingCount(), 3);
    int taps = 0;
    // The mail button opens the mail box: while a wait is left, no tap may reach it.
    const auto mailBoxOpen = [] {
        return the<AlertManager>().getLayerByName("logic.notify.NotifyInfoLayer") != nullptr;
    };
    while (loading.loadingCount() > 0 && taps < kNet) {
        player.tapAt(player.find("infoBtn")->convertToWorldSpace({10, 10}));
        ++taps;
        EXPECT_FALSE(mailBoxOpen()) << "a tap reached the town with " << loading.loadingCount() << " waits left";
    }
    ASSERT_EQ(loading.loadingCount(), 0);
    player.wait(3);  // the answers' toasts go
    ASSERT_TRUE(player.tap("infoBtn"));
    EXPECT_TRUE(player.waitFor("NotifyInfoLayer"));
}

}  // namespace
}  // namespace nf::test::screens_journey
