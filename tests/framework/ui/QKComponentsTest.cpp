// Behaviour components: one per class, life-cycle messages while enabled, coroutines and timers that advance only on
// their owner's passes, and the transform's properties.
#include "framework/ui/QKComponents.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/Game.h"
#include "framework/core/Log.h"
#include "framework/core/Value.h"
#include "framework/ui/QKUIBase.h"
#include "widgets/QKPanel.h"

namespace nf {
namespace {

/// Writes the messages it receives into a list that outlives it.
struct Recorder : QKScriptComponent {
    using QKScriptComponent::QKScriptComponent;
    // The overrides only append their names, so the list shows both which messages came and in
    // what order.
    void Awake() override { log->push_back("Awake"); }
    void Start(float) override { log->push_back("Start"); }
    void Update(float) override { log->push_back("Update"); }
    void OnEnable() override { log->push_back("OnEnable"); }
    void OnDisable() override { log->push_back("OnDisable"); }
    void OnDestroy() override { log->push_back("OnDestroy"); }
    // The list is shared, so a test that copies the pointer can still read it after the component
    // has been destroyed.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
};

// Adds nothing of its own; it serves as a second class beside Recorder and as one that a node does
// not have.
struct Other : QKScriptComponent {
    using QKScriptComponent::QKScriptComponent;
};

TEST(Components, OnePerClassWithItsLifeCycleWhileEnabled) {
    auto parent = QKPanel::create();
    auto node = QKPanel::create();
    auto* recorder = QKComponents::addComponent<Recorder>(*node);
    // This copies the shared pointer, not the list. The recorder is gone after removeComponent
    // below, and the OnDestroy entry can then be read only through this copy.
    const auto log = recorder->log;
    // Adding the class again returns the component already there, and the single Awake in the list
    // shows that no second one was made.
    EXPECT_EQ(QKComponents::addComponent<Recorder>(*node), recorder);
    EXPECT_EQ(*log, (std::vector<std::string>{"Awake"}));
    ASSERT_TRUE(recorder->transform());

    parent->addChild(node);
    // Entering the parent reaches the child and sends OnEnable. The first tick then sends Start in
    // place of Update, the second sends Update, and leaving sends OnDisable.
    parent->onEnter();
    node->tick(0.1f);
    node->tick(0.1f);
    parent->onExit();
    EXPECT_EQ(*log, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "OnDisable"}));

    log->clear();
    recorder->setEnable(false);
    // The repeated call changes nothing, so only one OnDisable is recorded. The tick and the
    // removal from the parent that follow add no entry either.
    recorder->setEnable(false);
    node->tick(0.1f);
    node->removeFromParentAndCleanup(true);
    EXPECT_EQ(*log, (std::vector<std::string>{"OnDisable"})) << "a disabled component hears no messages";
    EXPECT_TRUE(QKComponents::removeComponent<Recorder>(*node));
    EXPECT_EQ(log->back(), "OnDestroy") << "removal still destroys it";
    EXPECT_FALSE(QKComponents::removeComponent<Recorder>(*node));

    auto fresh = QKPanel::create();
    EXPECT_FALSE(QKComponents::removeComponent<Other>(*fresh));
    EXPECT_FALSE(QKComponents::getComponent<Other>(*fresh));
    EXPECT_TRUE(QKComponents::of(*fresh)->transform()) << "a lookup wires the node and gives it a transform";
}

TEST(Components, StartIsSentOncePerNodeAndFramesFollowTheUpdateSwitch) {
    auto node = QKPanel::create();
    auto* first = QKComponents::addComponent<Recorder>(*node);
    node->tick(0.1f);
    // Start has already gone out with the first tick. Adding another component does not send it
    // again to those present.
    auto* late = QKComponents::addComponent<Other>(*node);
    (void)late;
    auto& components = *QKComponents::of(*node);
    // With the switch off the second tick is lost, not saved up: the list ends with one Update,
    // which comes from the third tick.
    components.disableCompOPT(QKCOMPONENT_UPDATE);
    node->tick(0.1f);
    components.enableCompOPT(QKCOMPONENT_UPDATE);
    node->tick(0.1f);
    EXPECT_EQ(*first->log, (std::vector<std::string>{"Awake", "Start", "Update"}));
}

// Counts the two callbacks of a timer separately, so a test can tell a tick from the end.
struct Ticker : QKScriptComponent {
    using QKScriptComponent::QKScriptComponent;
    int ticks = 0, done = 0;
};

TEST(Components, TimersTickOnPassesOneDelayApartAndEndWithTheirCount) {
    Game game;
    auto node = QKPanel::create();
    auto* t = QKComponents::addComponent<Ticker>(*node);
    // The arguments are the delay, the count, the callback for the end and then the one for each
    // tick; the end callback comes before the tick callback.
    t->addTimer(
        1, 3, [t] { ++t->done; }, [t] { ++t->ticks; });
    node->tick(5);  // time alone runs nothing
    EXPECT_EQ(t->ticks, 0);
    // A pass has two halves in this order: the tick moves the node's time on, then
    // OnCoroutineResume runs whatever has become due.
    auto pass = [&](float seconds) {
        node->tick(seconds);
        t->OnCoroutineResume();
    };
    // The first tick needs no delay, only a pass, so zero seconds are enough.
    pass(0);
    EXPECT_EQ(t->ticks, 1);
    pass(0.5f);
    EXPECT_EQ(t->ticks, 1) << "the delay has not passed";
    // 0.5 + 0.6 = 1.1 seconds since the first tick exceed the delay of 1 and give the second; the
    // next 1.1 give the third.
    pass(0.6f);
    pass(1.1f);
    EXPECT_EQ(t->ticks, 3);
    EXPECT_EQ(t->done, 1) << "the end comes with the third tick";
    EXPECT_EQ(t->coroutineCount(), 1u) << "it still waits one delay before it ends";
    pass(1.1f);
    EXPECT_EQ(t->coroutineCount(), 0u);

    // The end callback may be null.
    auto once = t->addTimer(1, 0, nullptr, [t] { ++t->ticks; });
    pass(0);
    EXPECT_EQ(t->ticks, 4) << "count 0 ticks once";
    // The timer has ticked but still waits out its last delay; removing it drops it at once,
    // without another pass.
    t->removeTimer(once);
    EXPECT_EQ(t->coroutineCount(), 0u);
}

TEST(Components, RemovingATimerWakesItUnlessSilent) {
    auto node = QKPanel::create();
    auto* t = QKComponents::addComponent<Ticker>(*node);
    auto loud = t->addTimer(1, -1, nullptr, [t] { ++t->ticks; });
    // The tick runs inside removeTimer itself, so whatever the callback uses must still be valid
    // when a timer is removed.
    t->removeTimer(loud);
    EXPECT_EQ(t->ticks, 1) << "a timer without a pass yet runs its first tick when removed";
    auto silent = t->addTimer(1, -1, nullptr, [t] { ++t->ticks; });
    t->removeTimer(silent, true);
    // The comma keeps both halves of the pass in the loop body. Each pass of 2 seconds is longer
    // than the delay of 1, so a timer that had survived its removal would tick here.
    for (int i = 0; i < 3; ++i) node->tick(2), t->OnCoroutineResume();
    EXPECT_EQ(t->ticks, 1);
    EXPECT_EQ(t->coroutineCount(), 0u);
}

struct Failing : QKScriptComponent {
    using QKScriptComponent::QKScriptComponent;
    // It waits once before throwing, so the error arises while a pass resumes it and not when it
    // is started.
    ComponentCoroutine fail() {
        co_await QKWaitForSeconds(0);
        throw std::runtime_error("broken step");
    }
    // Counts before it waits, so steps equals the number of passes that ran it.
    ComponentCoroutine count() {
        for (;;) {
            ++steps;
            co_await QKWaitForSeconds(0);
        }
    }
    int steps = 0;
};

TEST(Components, AnErrorInACoroutineEndsItIsLoggedAndTheOthersGoOn) {
    std::vector<std::string> errors;
    // setLogSink returns the sink it replaces, which is kept so that it can be put back.
    const auto previous = setLogSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    auto node = QKPanel::create();
    auto* c = QKComponents::addComponent<Failing>(*node);
    c->StartCoroutine(c->fail());
    c->StartCoroutine(c->count());
    // Pass 1 brings both coroutines to their first wait, pass 2 makes fail throw, and pass 3 shows
    // count still running. StartCoroutine runs no step itself, or steps would be 4.
    for (int i = 0; i < 3; ++i) node->tick(0.1f), c->OnCoroutineResume();
    EXPECT_EQ(c->steps, 3);
    EXPECT_EQ(c->coroutineCount(), 1u);
    // The sink writes into a local list, so it is put back before the ASSERT below, which would
    // leave the test early on failure.
    setLogSink(previous);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken step"), std::string::npos);
}

TEST(Components, TheTransformForwardsToTheNode) {
    auto a = QKPanel::create(), b = QKPanel::create();
    auto node = QKPanel::create();
    a->addChild(node);
    auto* t = QKComponents::enableUseComponent(*node).transform();
    t->setAlpha(0.5f);
    // 0.5 x 255 = 127.5 is cut to 127, so the alpha read back is 127 / 255, about 0.498, and not
    // exactly 0.5.
    EXPECT_EQ(node->getOpacity(), 127);
    EXPECT_NEAR(t->alpha(), 127 / 255.0f, 1e-6);
    // Width and height are set one at a time, and each must leave the other as it is; the same
    // holds for the anchor's x and y.
    t->setWidth(40);
    t->setHeight(30);
    EXPECT_EQ(node->getSize(), (Size{40, 30}));
    t->setAnchorPointX(0.5f);
    EXPECT_EQ(node->getAnchorPoint(), (Vec2{0.5f, 0}));
    a->setPosition(100, 0);
    // The world position is turned into the parent's space: 110 - 100 = 10 across and 5 up, as the
    // parent stands at (100, 0).
    t->setWorldPosition({110, 5});
    EXPECT_EQ(node->getPosition(), (Vec2{10, 5}));
    // A null parent is ignored; it does not take the node out of its parent.
    t->setParent(nullptr);
    EXPECT_EQ(node->getParent(), a.get());
    t->setParent(b.get());
    EXPECT_EQ(node->getParent(), b.get());
}

struct Listener : QKScriptComponent {
    using QKScriptComponent::QKScriptComponent;
    bool OnMessage(std::string_view message, const Value& args) override {
        // Name and argument are joined into one string, so a single comparison shows that both
        // arrived.
        heard.push_back(std::string(message) + ":" + args["n"].asString());
        return true;
    }
    std::vector<std::string> heard;
};

TEST(Components, OtherMessagesReachEnabledComponentsWithTheirArguments) {
    auto node = QKPanel::create();
    auto* listener = QKComponents::addComponent<Listener>(*node);
    auto& components = *QKComponents::of(*node);
    components.sendCompMessage("Refresh", *Value::parseJson(R"({"n": "7"})"));
    // Messages sent by hand obey the enable switch as well, so the one carrying 8 is not heard.
    listener->setEnable(false);
    components.sendCompMessage("Refresh", *Value::parseJson(R"({"n": "8"})"));
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"Refresh:7"}));
}

TEST(Components, ByNameOnlyWhatIsRegistered) {
    Game game;
    auto& loader = game.emplace<QKUIBase>();
    // The name is registered in the loader's modules, though addComponent below gets only the node
    // and the name. A name that is not registered gives null and adds nothing.
    QKComponents::registerClass<Recorder>(loader.modules(), "comps.Recorder");
    auto node = QKPanel::create();
    EXPECT_TRUE(dynamic_cast<Recorder*>(QKComponents::addComponent(*node, "comps.Recorder")));
    EXPECT_FALSE(QKComponents::addComponent(*node, "os.remove"));
    EXPECT_TRUE(loader.modules().scriptComponent("comps.Recorder")) << "layouts may name it too";
}

}  // namespace
}  // namespace nf
