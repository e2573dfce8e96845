// The shared close button and back key, and replies served again from the cache within their lifetime.
#include "game/common/ScreenFunctions.h"

#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/InputRouter.h"
#include "widgets/TouchDispatcher.h"

namespace nf {
namespace {

// Registers a bare BaseLayer under this path so that addLayerByFile can build it; the tests need
// no widgets from a layout.
ScreenRegistration<BaseLayer> regPopup{"test.functions.Popup"};

struct ScreenFunctionsTest : test::ScreenFixture {
    ScreenFunctionsTest() {
        cache = &game.emplace<ViewDataCache>();
        town = run();
    }
    // Opening takes two steps: the layer is queued first and reaches the stack with show().
    BaseLayer& open() {
        BaseLayer& layer = alerts->addLayerByFile("test.functions.Popup", LayerMode::BlockAndGray);
        alerts->show();
        return layer;
    }
    ViewDataCache* cache = nullptr;
    std::shared_ptr<BaseScene> town;
};

TEST_F(ScreenFunctionsTest, CloseButtonClosesItsOwnScreenOrElseTheTop) {
    BaseLayer& first = open();
    auto button = QKPanel::create();
    first.addChild(button);
    ADD_ALERT_CLOSE_LISTENER(first, *button);
    BaseLayer& second = open();
    button->performClick();
    // The button belongs to the first screen, so that one closes although the second lies over it.
    EXPECT_EQ(alerts->openLayers(), std::vector<BaseLayer*>{&second});

    // A panel that is no screen on the stack closes the top one.
    auto pane = std::make_shared<BaseLayer>();
    auto other = QKPanel::create();
    pane->addChild(other);
    // The pane was never given to the alert manager, so the click falls to the second screen, the
    // one still open.
    ADD_ALERT_CLOSE_LISTENER(*pane, *other);
    other->performClick();
    EXPECT_TRUE(alerts->openLayers().empty());
}

TEST_F(ScreenFunctionsTest, BackKeyClosesTheTopScreenButNotADialogToAnswer) {
    auto root = QKPanel::create();
    town->addLayer(makeLayer<BaseLayer>());
    auto& bottom = *town->getButtomLayer();
    bottom.addChild(root);
    // The listener sits on the town's own bottom layer, not on the dialog, and still acts on the
    // top of the stack.
    ADD_KEYBOARD_CLOSE_LISTENER(bottom, *root);
    TouchDispatcher touches{town};
    const int back = static_cast<int>(engine::KeyCode::Back);
    BaseLayer& dialog = open();
    dialog.isCanNotClose = true;
    touches.key(false, back);
    EXPECT_EQ(alerts->getTopLayer(), &dialog);
    dialog.isCanNotClose = false;
    // The dialog may be closed by now, so its staying open shows that another key is ignored.
    touches.key(false, static_cast<int>(engine::KeyCode::Space));
    EXPECT_EQ(alerts->getTopLayer(), &dialog);
    touches.key(false, back);
    EXPECT_EQ(alerts->getTopLayer(), nullptr);
}

constexpr Event<std::vector<int>> kPlayerList{"ArenaManager.requestPlayerList"};

TEST_F(ScreenFunctionsTest, CachedReplyComesThroughItsEventUntilItExpires) {
    int requests = 0;
    std::vector<std::vector<int>> shown;
    Scope scope;
    director->listen(scope, kPlayerList, [&](const std::vector<int>& list) { shown.push_back(list); });
    // Stands in for a server call that answers at once: it stores the reply and then sends it
    // through the event.
    auto request = [&] {
        ++requests;
        cache->setCache(kPlayerList, std::vector<int>{1, 2, 3});
        director->dispatch(kPlayerList, std::vector<int>{1, 2, 3});
    };
    getDynamicData(kPlayerList, request);
    // Served from the cache: the listener hears the list a second time, but no second request is
    // made.
    getDynamicData(kPlayerList, request);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(loading->loadingCount(), 0);

    // Advanced by exactly the lifetime, so a reply of just that age already counts as expired.
    clock->advance(ViewDataCache::kDefaultLifetime);
    getDynamicData(kPlayerList, request);
    EXPECT_EQ(requests, 2);
    // The reply stored a moment ago is still fresh, so the third request comes from restart()
    // emptying the cache.
    cache->restart();
    getDynamicData(kPlayerList, request);
    EXPECT_EQ(requests, 3);

    cache->setCache(kPlayerList, std::vector<int>{7}, ViewDataCache::Forever);
    clock->advance(1e6);
    EXPECT_EQ(cache->getCache(kPlayerList), std::vector<int>{7});
}

}  // namespace
}  // namespace nf
