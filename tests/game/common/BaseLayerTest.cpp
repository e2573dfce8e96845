// Screens: two-phase building from a layout, child screens and forwarded life-cycle calls, the dispose order, widget
// lookup and click handlers that end with the screen's events.
#include "game/common/BaseLayer.h"

#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf {
namespace {

using Log = std::vector<std::string>;

// A screen that writes down the calls it gets.
class Probe : public BaseLayer {
public:
    // The log is held by reference and must outlive the probe. Without a layout name the screen
    // builds no layout, so such a probe notes "register" but no "initUI".
    Probe(std::string tag, Log& log, std::string layout = {})
        : BaseLayer(std::move(layout)), tag_(std::move(tag)), log_(log) {}
    // The comma runs the note before the base call. A screen's own line therefore stands ahead of
    // whatever the base call sets off in its children, and the order of the log shows the order of
    // the calls.
    void onSceneExit() override { note("exit"), BaseLayer::onSceneExit(); }
    void onShow() override { note("show"), BaseLayer::onShow(); }
    void initUI(const WidgetPtr& ui) override { note("initUI"), BaseLayer::initUI(ui); }
    void registerEvents() override { note("register"); }
    void removeEvents() override { note("remove"), BaseLayer::removeEvents(); }
    void removeUI() override { note("removeUI"), BaseLayer::removeUI(); }
    void note(const std::string& what) { log_.push_back(tag_ + " " + what); }

private:
    std::string tag_;
    Log& log_;
};

// Leaves its parent while it handles the exit, as a toast does.
class SelfRemoving final : public Probe {
public:
    using Probe::Probe;
    // A plain pointer, since the parent already holds this child and an owning one would close a
    // circle. It must be set before onSceneExit() runs, which uses it unchecked.
    BaseLayer* owner = nullptr;
    void onSceneExit() override {
        // The exit is noted before the removal, which disposes the screen in the middle of its
        // parent's forwarding loop.
        Probe::onSceneExit();
        owner->removeLayer(*this);
    }
};

struct BaseLayerTest : test::ScreenFixture {
    // Builds a 400 by 300 root with a title directly below it and a button one level deeper in
    // panel_box, so that lookups can be tried both at the top and along a dotted path. The percent
    // counts only for SizeType::Percent.
    WidgetPtr tree(SizeType type, Vec2 percent = {}) {
        auto root = QKPanel::create();
        root->setSize({400, 300});
        if (type == SizeType::Percent) root->setSizeType(SizeType::Percent), root->setSizePercent(percent);
        auto title = std::make_shared<QKLabel>();
        title->setName("txt_title");
        root->addChild(title);
        auto box = QKPanel::create();
        box->setName("panel_box");
        auto button = QKButton::create();
        button->setName("btn_ok");
        box->addChild(button);
        root->addChild(box);
        return root;
    }
    Log log;
};

TEST_F(BaseLayerTest, BuildsInTwoPhasesAndNumbersScreensFromZero) {
    // The layout is entered under its name before the screen is made, because makeLayer builds the
    // layout by that name on the spot.
    trees["ui.common.Probe"] = [this] { return tree(SizeType::Absolute); };
    auto first = makeLayer<Probe>("a", log, "ui.common.Probe");
    auto second = makeLayer<Probe>("b", log);
    EXPECT_EQ(first->creationIndex(), 0);
    EXPECT_EQ(second->creationIndex(), 1);
    // The overridden calls run after construction: layout first, then the events.
    EXPECT_EQ(log, (Log{"a initUI", "a register", "b register"}));
    EXPECT_EQ(first->getSize(), (Size{400, 300}));
    EXPECT_EQ(first->ui()->getParent(), first.get());
}

TEST_F(BaseLayerTest, PercentRootGivesItsShareToTheScreenAndFillsIt) {
    // Read from an untouched screen instead of written out, so the absolute case proves that
    // init() leaves the screen's own size type as it was.
    const SizeType before = BaseLayer().getSizeType();
    struct Case {
        SizeType type;
        Vec2 percent;
        SizeType screenType;
        Vec2 screenPercent, rootPercent;
    } cases[] = {
        {SizeType::Absolute, {}, before, {0, 0}, {0, 0}},
        {SizeType::Percent, {0.5f, 1}, SizeType::Percent, {0.5f, 1}, {1, 1}},
    };
    // In the percent case the root's share {0.5, 1} moves to the screen and the root is set to {1,
    // 1}. Had the root kept its 0.5 as well, it would cover only 0.5 * 0.5 = 0.25 of the width
    // available to the screen.
    for (const auto& c : cases) {
        auto layer = std::make_shared<BaseLayer>();
        layer->init(tree(c.type, c.percent));
        EXPECT_EQ(layer->getSizeType(), c.screenType);
        EXPECT_EQ(layer->getSizePercent(), c.screenPercent);
        EXPECT_EQ(layer->ui()->getSizePercent(), c.rootPercent);
    }
}

TEST_F(BaseLayerTest, FindNamesLayoutAndWidgetWhenMissingOrOfAnotherKind) {
    trees["ui.common.Probe"] = [this] { return tree(SizeType::Absolute); };
    auto layer = makeLayer<Probe>("a", log, "ui.common.Probe");
    EXPECT_NE(layer->find<QKButton>("panel_box.btn_ok"), nullptr);
    EXPECT_NE(layer->find<QKLabel>("txt_title"), nullptr);
    // The second path names a label that does exist, but directly under the root and not inside
    // panel_box: a path is followed step by step, with no search through the whole tree. The
    // message has to carry the full path, not just its last part.
    for (const char* path : {"txt_missing", "panel_box.txt_title"}) {
        try {
            layer->find<QKLabel>(path);
            ADD_FAILURE() << path;
        } catch (const MissingWidget& e) {
            EXPECT_NE(std::string(e.what()).find("ui.common.Probe"), std::string::npos);
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
        }
    }
    // The widget is there but is a label, and the wrong kind counts as missing.
    EXPECT_THROW(layer->find<QKButton>("txt_title"), MissingWidget);
    EXPECT_EQ(layer->findOptional<QKLabel>("nothing"), nullptr);
    // An unknown layout already fails while the screen is being made, so no half-built screen is
    // handed out.
    EXPECT_THROW(makeLayer<Probe>("b", log, "ui.common.Unknown"), MissingWidget);
}

TEST_F(BaseLayerTest, ClickHandlersReplaceAndEndWithTheEvents) {
    trees["ui.common.Probe"] = [this] { return tree(SizeType::Absolute); };
    auto layer = makeLayer<Probe>("a", log, "ui.common.Probe");
    int first = 0, second = 0;
    layer->onClick("panel_box.btn_ok", [&] { ++first; });
    layer->onClick("panel_box.btn_ok", [&] { ++second; });  // binding again replaces
    // The pointer stays good after removeEvents(), which ends the handlers but leaves the widgets
    // in place; that is what allows the second click below.
    auto* button = layer->find<QKButton>("panel_box.btn_ok");
    button->performClick();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    layer->removeEvents();
    button->performClick();
    EXPECT_EQ(second, 1);
}

TEST_F(BaseLayerTest, RemoveLayerDisposesUnlessToldNotToAndDetachesTheParentPanel) {
    auto parent = std::make_shared<BaseLayer>();
    auto kept = makeLayer<Probe>("kept", log);
    auto wrapped = makeLayer<Probe>("wrapped", log);
    auto panel = QKPanel::create();
    panel->addChild(wrapped);
    // With a parent panel set, addLayer() and removeLayer() attach and detach the panel in place
    // of the screen, while childLayers() still lists the screen itself.
    wrapped->setParentPanel(panel);
    parent->addLayer(kept);
    parent->addLayer(wrapped);
    EXPECT_EQ(kept->getParent(), parent.get());
    EXPECT_EQ(panel->getParent(), parent.get());
    EXPECT_EQ(parent->childLayers().back(), wrapped);
    // Drops the notes from building, so that only the removals are compared.
    log.clear();

    // With false the screen is only detached: no "kept" line appears in the log, and it could be
    // added elsewhere. The default also runs its dispose, which gives the two "wrapped" lines.
    parent->removeLayer(*kept, false);
    parent->removeLayer(*wrapped);
    EXPECT_EQ(log, (Log{"wrapped remove", "wrapped removeUI"}));
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_TRUE(parent->childLayers().empty());
}

TEST_F(BaseLayerTest, ForwardingReachesEveryChildThoughOneLeavesMeanwhile) {
    auto parent = std::make_shared<BaseLayer>();
    auto a = makeLayer<Probe>("a", log);
    auto toast = makeLayer<SelfRemoving>("toast", log);
    toast->owner = parent.get();
    auto b = makeLayer<Probe>("b", log);
    // The list is spelled with LayerPtr because a braced list needs one element type, and the
    // three pointers have two.
    for (const auto& layer : {LayerPtr(a), LayerPtr(toast), LayerPtr(b)}) parent->addLayer(layer);
    log.clear();
    // The toast stands in the middle on purpose. A loop by index over the live list [a, toast, b]
    // would find b moved to place 1 after the removal, go on to place 2 and never tell b about the
    // exit.
    parent->onSceneExit();
    EXPECT_EQ(log, (Log{"a exit", "toast exit", "toast remove", "toast removeUI", "b exit"}));
    EXPECT_EQ(parent->childLayers().size(), 2u);
}

TEST_F(BaseLayerTest, DisposeReleasesEventsThenLayoutThenChildren) {
    auto parent = makeLayer<Probe>("parent", log);
    parent->addLayer(makeLayer<Probe>("child", log));
    log.clear();
    parent->dispose();
    // The parent lets go of its own events and layout before it turns to its children, so the
    // child's lines come last.
    EXPECT_EQ(log, (Log{"parent remove", "parent removeUI", "child remove", "child removeUI"}));
    EXPECT_TRUE(parent->childLayers().empty());
}

TEST_F(BaseLayerTest, SceneOfGivesIndependentScenesOverNewScreens) {
    // Both scenes are kept alive until the comparison, so different addresses really mean
    // different screens and not memory used again.
    auto one = BaseScene::sceneOf<BaseLayer>();
    auto two = BaseScene::sceneOf<BaseLayer>();
    ASSERT_NE(one->getButtomLayer(), nullptr);
    ASSERT_NE(two->getButtomLayer(), nullptr);
    EXPECT_NE(one->getButtomLayer(), two->getButtomLayer());
}

}  // namespace
}  // namespace nf
