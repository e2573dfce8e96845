/*
 * Covers the director's node lookup, its update loop, the clearing of caches and handlers, plugins
 * and two device settings. Time advances only by the seconds handed to update, which keeps the
 * timer tests exact. Several calls are static or reach other services without being given them, so
 * those tests first create the Game, Assets or WidgetHost that the call acts on.
 */
#include "framework/core/Director.h"

#include <gtest/gtest.h>

#include "engine/Assets.h"
#include "engine/Node.h"
#include "framework/core/Clock.h"
#include "framework/net/Protocol.h"
#include "framework/ui/MCLoader.h"
#include "host/Window.h"
#include "messages/connection.h"
#include "widgets/WidgetHost.h"

namespace nf {
namespace {

using engine::Node;
using engine::NodePtr;

NodePtr named(const std::string& name) {
    auto node = Node::create();
    node->setName(name);
    return node;
}

TEST(Director, LookupIsDepthFirstAndPathsStopAtTheFirstMissingName) {
    auto root = Node::create();
    auto first = named("first");
    auto deep = named("wanted");
    auto second = named("wanted");
    root->addChild(first);
    root->addChild(second);
    first->addChild(deep);
    auto leaf = named("leaf");
    deep->addChild(leaf);

    // The deeper node wins over its namesake directly under the root, because the first branch is
    // searched to its end before the second.
    EXPECT_EQ(Director::getChildByName(root.get(), "wanted"), deep.get());
    EXPECT_EQ(Director::getChildByName(root.get(), "none"), nullptr);
    EXPECT_EQ(Director::getChildByName(nullptr, "wanted"), nullptr);
    EXPECT_EQ(Director::getChildByPath(root.get(), "first.wanted.leaf"), leaf.get());
    // A path step looks through all descendants, not just direct children, so the leaf is found
    // three levels down.
    EXPECT_EQ(Director::getChildByPath(root.get(), "leaf"), leaf.get());
    // The leaf exists, but a step that fails ends the search instead of being skipped.
    EXPECT_EQ(Director::getChildByPath(root.get(), "missing.leaf"), nullptr);
    EXPECT_EQ(Director::getChildByPath(root.get(), "first.missing"), nullptr);
}

TEST(Director, UpdatesTimersBeforePerFrameCallbacksOnlyWhileRunning) {
    auto clock = std::make_unique<SteppedClock>();
    Director director(std::move(clock));
    Scope owner;
    std::vector<std::string> order;
    director.addTimer(owner, 0, -1, nullptr, [&](double) { order.push_back("timer"); });
    director.enterFrame().add(owner, [&](double) { order.push_back("frame"); });
    director.update(0.1);  // paused until started
    EXPECT_TRUE(order.empty());
    director.start();
    director.update(0.1);  // the timer joins at the end of this update
    director.update(0.1);
    // The first running update yields only "frame", as the timer has not joined yet; the next one
    // yields "timer" and then "frame".
    EXPECT_EQ(order, (std::vector<std::string>{"frame", "timer", "frame"}));
}

TEST(Director, TimeScaleSpeedsTimersAndResetForgetsEverything) {
    Director director(std::make_unique<SteppedClock>());
    director.start();
    Scope owner;
    int ticks = 0;
    director.addTimer(owner, 1000, -1, nullptr, [&](double) { ++ticks; });
    // An update of no length lets the timer join without using up any of its interval.
    director.update(0);
    director.setTimeScale(2);
    // Half a second at double speed is 1000 ms of timer time, exactly one interval.
    director.update(0.5);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(director.nameCount(), 1);
    director.reset();
    // Ten seconds would be time enough for further ticks had the timer survived the reset.
    director.update(10);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(director.nameCount(), 1);
    // Numbering starts over after a reset, so a timer number kept from before may name a different
    // timer.
    EXPECT_EQ(director.addTimer(owner, 0, 1, nullptr, nullptr), 1);
}

TEST(Director, ResetAlsoForgetsServerMessageHandlers) {
    using Group = s2c::SERVER_GROUP_ID;
    Game game;
    auto& director = game.emplace<Director>(std::make_unique<SteppedClock>());
    auto& protocol = game.emplace<net::Protocol>();
    Scope owner;
    protocol.add<Group>(owner, [](const Group&) {});
    // The owner is still alive here, so it is the reset that drops the handler, reaching the
    // protocol beside it in the same game.
    director.reset();
    EXPECT_EQ(protocol.count(Group::code), 0u);
}

TEST(Director, CachesEmptyWholeOrOnlyOfWhatNothingHolds) {
    Game game;
    engine::Assets assets;
    auto& clips = game.emplace<MCLoader>();
    const auto picture = [] { return std::make_shared<engine::Texture>(2, 2, std::vector<std::uint8_t>(16, 255)); };
    auto held = picture();
    assets.addTexture("held", held);
    assets.addTexture("loose", picture());
    auto frame = std::make_shared<engine::SpriteFrame>();
    frame->name = "atlas_frame";
    assets.addFrame(frame);
    clips.registerPage(R"({"frames": {"a": {"frameNum": 0}}, "actions": {}})", "clip.png", 0, false);

    const auto listing = assets.describeTextures();
    // One line for each of the two textures, then the summary; the registered clip page adds no
    // texture here.
    ASSERT_EQ(listing.size(), 3u);
    // Searching backwards from position 0 can match only at the start, so this compares the prefix
    // and leaves the rest of the line free.
    EXPECT_EQ(listing[0].rfind("\"held\" 2x2 uses 1", 0), 0u) << listing[0];
    EXPECT_EQ(listing[2].rfind("textures: 1 in use", 0), 0u) << listing[2];

    Director::removeUnusedTextures();
    EXPECT_EQ(assets.countTextures().all, 1);
    // Unlike the call above, this also drops the held texture from the cache; shared ownership
    // keeps it valid for its holder.
    Director::removeAllTextures();
    EXPECT_EQ(assets.countTextures().all, 0);
    EXPECT_EQ(held->width(), 2) << "a picture in use stays with its holder";

    Director::removeUnusedSpriteFrames();
    EXPECT_TRUE(assets.findAtlasFrame("atlas_frame")) << "atlas frames stay when only the unused go";
    Director::removeSpriteFrames();
    EXPECT_EQ(assets.frameCount(), 0u);

    // Clip pages are a cache of their own, untouched by the clearing of textures and frames.
    EXPECT_EQ(clips.cached(), 1u);
    Director::clearMovieClipCache();
    EXPECT_EQ(clips.cached(), 0u);
}

TEST(Director, PluginsStartInNameOrderAndNoneIsRegisteredByDefault) {
    Director director(std::make_unique<SteppedClock>());
    director.initPlugins();  // nothing registered: nothing happens
    std::string order;
    // Each plugin adds its letter to the shared string, which so records who started and in what
    // order.
    struct Named final : Director::Plugin {
        Named(std::string& order, char name) : order(order), name(name) {}
        void init() override { order += name; }
        std::string& order;
        char name;
    };
    director.addPlugin("b", std::make_shared<Named>(order, 'b'));
    director.addPlugin("a", std::make_shared<Named>(order, 'a'));
    // Registering a name again replaces the earlier plugin: only 'A' starts, not 'a'.
    director.addPlugin("a", std::make_shared<Named>(order, 'A'));
    // A null plugin is accepted and passed over at the start.
    director.addPlugin("c", nullptr);
    director.initPlugins();
    EXPECT_EQ(order, "Ab");
}

TEST(Director, TouchDelayGoesToTheWidgetsAndIsNeverNegative) {
    // The host must exist before the static setter runs, since the delay is stored on it.
    WidgetHost host;
    Director::setTouchBeganDefaultDelay(0.15);
    EXPECT_DOUBLE_EQ(host.touchBeganDelay, 0.15);
    Director::setTouchBeganDefaultDelay(-1);
    EXPECT_DOUBLE_EQ(host.touchBeganDelay, 0);
}

TEST(Director, KeepingTheDisplayAwakeTurnsTheScreenSaverOffAndOn) {
    if (!host::Window::videoAvailable(true)) GTEST_SKIP() << "no video here";
    // The argument says whether sleep is disabled, so false lets the screen saver run.
    Director::disableDiviceSleep(false);
    EXPECT_FALSE(host::Window::isDisplayKeptAwake());
    Director::disableDiviceSleep(true);  // as a window has it from its opening
    EXPECT_TRUE(host::Window::isDisplayKeptAwake());
}

}  // namespace
}  // namespace nf
