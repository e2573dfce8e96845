#include "framework/core/Director.h"

#include <gtest/gtest.h>

#include "engine/Node.h"
#include "framework/core/Clock.h"
#include "framework/net/Protocol.h"
#include "messages/connection.h"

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

    EXPECT_EQ(Director::getChildByName(root.get(), "wanted"), deep.get());
    EXPECT_EQ(Director::getChildByName(root.get(), "none"), nullptr);
    EXPECT_EQ(Director::getChildByName(nullptr, "wanted"), nullptr);
    EXPECT_EQ(Director::getChildByPath(root.get(), "first.wanted.leaf"), leaf.get());
    EXPECT_EQ(Director::getChildByPath(root.get(), "leaf"), leaf.get());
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
    EXPECT_EQ(order, (std::vector<std::string>{"frame", "timer", "frame"}));
}

TEST(Director, TimeScaleSpeedsTimersAndResetForgetsEverything) {
    Director director(std::make_unique<SteppedClock>());
    director.start();
    Scope owner;
    int ticks = 0;
    director.addTimer(owner, 1000, -1, nullptr, [&](double) { ++ticks; });
    director.update(0);
    director.setTimeScale(2);
    director.update(0.5);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(director.nameCount(), 1);
    director.reset();
    director.update(10);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(director.nameCount(), 1);
    EXPECT_EQ(director.addTimer(owner, 0, 1, nullptr, nullptr), 1);
}

TEST(Director, ResetAlsoForgetsServerMessageHandlers) {
    using Group = s2c::SERVER_GROUP_ID;
    Game game;
    auto& director = game.emplace<Director>(std::make_unique<SteppedClock>());
    auto& protocol = game.emplace<net::Protocol>();
    Scope owner;
    protocol.add<Group>(owner, [](const Group&) {});
    director.reset();
    EXPECT_EQ(protocol.count(Group::code), 0u);
}

}  // namespace
}  // namespace nf
