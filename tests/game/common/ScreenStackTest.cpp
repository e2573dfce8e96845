// The screen stack and scenes: opening in two steps, closing in every way, the cache, backdrops, finding the top
// screen, and stacks that survive a pushed scene and are closed with the scene that is left.
#include "game/common/AlertManager.h"

#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "game/common/BaseScene.h"
#include "game/common/ScreenCacheBudget.h"
#include "widgets/PopupFrame.h"
#include "widgets/TouchDispatcher.h"

namespace nf {
namespace {

using Log = std::vector<std::string>;
Log* screenLog = nullptr;  // where the registered test screens write

// A screen that writes down its life-cycle calls under its class name.
class Noting : public BaseLayer {
public:
    explicit Noting(std::string name) { setClassName(std::move(name)); }
    void onShow() override { note("show"); }
    void onHide() override { note("hide"); }
    void onSceneExit() override { note("exit"); }
    void onSceneEnter() override { note("enter"); }
    void registerEvents() override { note("register"); }
    void removeEvents() override {
        note("remove");
        BaseLayer::removeEvents();
    }
    void note(const std::string& what) {
        if (screenLog) screenLog->push_back(className() + " " + what);
    }
};

template <char... C>
struct Named : Noting {
    Named() : Noting(std::string{C...}) {}
};
using A = Named<'A'>;
using B = Named<'B'>;
using Cc = Named<'C'>;
using D = Named<'D'>;

ScreenRegistration<A> regA{"test.stack.A"};
ScreenRegistration<B> regB{"test.stack.B"};
ScreenRegistration<Cc> regC{"test.stack.C"};
ScreenRegistration<D> regD{"test.stack.D"};
ScreenRegistration<A> regWithExtension{"test.stack.A.lua"};

// Cached screens enough to pass the cache's budget of closed ones, each counting its buildings.
int cachedBuilt = 0;
std::string cachedPath(std::size_t i) { return "test.stack.cached." + std::to_string(i); }
const bool cachedRegistered = [] {
    for (std::size_t i = 0; i < kClosedScreensKept + 3; ++i)
        registerScreen(cachedPath(i), [] {
            ++cachedBuilt;
            return LayerPtr(makeLayer<Noting>("Cached"));
        });
    return true;
}();

struct ScreenStackTest : test::ScreenFixture {
    ScreenStackTest() {
        screenLog = &log;
        town = run();
        bottom = makeLayer<Noting>("Town");
        town->addLayer(bottom);
        log.clear();
    }
    ~ScreenStackTest() override { screenLog = nullptr; }

    BaseLayer& open(std::string_view path, std::optional<LayerMode> mode = LayerMode::BlockAndGray) {
        BaseLayer& layer = alerts->addLayerByFile(path, mode);
        alerts->show();
        return layer;
    }
    std::string stack() const {
        std::string names;
        for (auto* layer : alerts->openLayers()) names += layer->className();
        return names;
    }
    Log take() { return std::exchange(log, {}); }

    Log log;
    std::shared_ptr<BaseScene> town;
    LayerPtr bottom;
};

TEST_F(ScreenStackTest, ShowSendsHideBelowAndShowToTheNewTop) {
    open("test.stack.A");
    open("test.stack.B");
    EXPECT_EQ(take(), (Log{"A register", "A show", "B register", "A hide", "B show"}));
    EXPECT_EQ(alerts->getTopLayer()->className(), "B");
    EXPECT_EQ(town->getTopLayer()->className(), "B");
    EXPECT_TRUE(alerts->getTopLayer()->isShow);
    EXPECT_EQ(alerts->getTopLayer()->toScene.lock().get(), town.get());
    alerts->close();
    EXPECT_EQ(take(), (Log{"B remove", "A show"}));
    alerts->show();  // nothing waiting
    EXPECT_EQ(stack(), "A");
}

TEST_F(ScreenStackTest, AddCloseThenShowClosesTheOldTopAndShowsTheNewOne) {
    open("test.stack.A");
    alerts->addLayerByFile("test.stack.B");
    alerts->close();
    EXPECT_TRUE(alerts->isInQueueByKey("test.stack.B"));
    alerts->show();
    EXPECT_EQ(stack(), "B");
}

TEST_F(ScreenStackTest, ClosingOperationsLeaveTheRightScreens) {
    struct Case {
        const char* name;
        std::function<void(AlertManager&, BaseLayer&)> op;
        const char* left;
    } cases[] = {
        {"closeAllToLayer", [](AlertManager& m, BaseLayer& b) { m.closeAllToLayer(b); }, "A"},
        {"closeAllBeforLayer", [](AlertManager& m, BaseLayer& b) { m.closeAllBeforLayer(b); }, "AB"},
        {"closeLayer", [](AlertManager& m, BaseLayer& b) { m.closeLayer(b); }, "ACD"},
        {"closeLayerByName", [](AlertManager& m, BaseLayer&) { m.closeLayerByName("test.stack.C"); }, "ABD"},
        {"closeAll", [](AlertManager& m, BaseLayer&) { m.closeAll(); }, ""},
    };
    for (const auto& c : cases) {
        open("test.stack.A");
        BaseLayer& b = open("test.stack.B");
        open("test.stack.C");
        open("test.stack.D");
        c.op(*alerts, b);
        EXPECT_EQ(stack(), c.left) << c.name;
        alerts->closeAll();
        EXPECT_EQ(town->getTopLayer(), bottom.get()) << c.name;  // the town's own screen stays
    }
    alerts->close();  // nothing open: nothing happens
    EXPECT_EQ(town->getTopLayer(), bottom.get());
}

TEST_F(ScreenStackTest, CachedScreenComesBackWithItsEventsBoundOnceMore) {
    BaseLayer& first = alerts->addLayerToQueueAndCacheByFile("test.stack.A");
    alerts->show();
    alerts->close();
    // The scene's own screen is on top again and is told so.
    EXPECT_EQ(take(), (Log{"A register", "A show", "A remove", "Town show"}));
    EXPECT_EQ(first.getParent(), nullptr);
    BaseLayer& second = alerts->addLayerToQueueAndCacheByFile("test.stack.A");
    EXPECT_EQ(&first, &second);
    alerts->show();
    EXPECT_EQ(take(), (Log{"A register", "A show"}));
    EXPECT_EQ(stack(), "A");
}

// Of the closed cached screens the cache keeps the last few to close; the least recently closed are built anew when
// next opened, but not one that something else holds, nor one open again.
TEST_F(ScreenStackTest, ClosedCachedScreensPastTheirBudgetGoLeastRecentlyClosedFirst) {
    const auto openAndClose = [&](std::size_t i) -> BaseLayer& {
        BaseLayer& layer = alerts->addLayerToQueueAndCacheByFile(cachedPath(i));
        alerts->show();
        alerts->close();
        frame();  // what the frame removed is let go at its end
        return layer;
    };
    const LayerPtr held = std::static_pointer_cast<BaseLayer>(openAndClose(0).shared());  // a manager's hold
    BaseLayer& open = alerts->addLayerToQueueAndCacheByFile(cachedPath(1));
    alerts->show();
    for (std::size_t i = 2; i < kClosedScreensKept + 3; ++i) openAndClose(i);
    EXPECT_EQ(cachedBuilt, int(kClosedScreensKept) + 3);
    EXPECT_TRUE(alerts->isCached(*held));
    EXPECT_TRUE(alerts->isCached(open));
    EXPECT_EQ(stack(), "Cached");
    // Of the others, the last kClosedScreensKept to close come back as they were; the one before them was let go and
    // is built anew, which lets the least recently closed go in its turn.
    const int before = cachedBuilt;
    for (std::size_t i = kClosedScreensKept + 2; i >= 4; --i) openAndClose(i);
    EXPECT_EQ(cachedBuilt, before);
    openAndClose(2);
    openAndClose(3);
    EXPECT_EQ(cachedBuilt, before + 2);
    EXPECT_EQ(&openAndClose(0), held.get());
}

TEST_F(ScreenStackTest, CachedScreenOpenedWhileOpenWaitsForItsClosing) {
    alerts->addLayerToQueueAndCacheByFile("test.stack.A");
    alerts->show();
    open("test.stack.B");
    alerts->addLayerToQueueAndCacheByFile("test.stack.A");
    alerts->show();
    EXPECT_EQ(stack(), "AB");  // never attached twice
    take();
    alerts->closeLayerByName("test.stack.A");
    EXPECT_EQ(stack(), "BA");
    EXPECT_EQ(take(), (Log{"A remove", "A register", "B hide", "A show"}));
}

TEST_F(ScreenStackTest, NamesAreTheModulePathsAsPassed) {
    open("test.stack.A.lua");
    EXPECT_NE(alerts->getLayerByName("test.stack.A.lua"), nullptr);
    EXPECT_EQ(alerts->getLayerByName("test.stack.A"), nullptr);
    EXPECT_THROW(alerts->addLayerByFile("test.stack.Nothing"), std::logic_error);
    auto own = makeLayer<Noting>("Chat");
    own->setLayerName("ChatMainLayer");
    alerts->addLayer(own);
    alerts->show();
    EXPECT_EQ(alerts->getLayerByName("ChatMainLayer"), own.get());
}

TEST_F(ScreenStackTest, ShowLayerByNameBringsAScreenForward) {
    open("test.stack.A");
    open("test.stack.B");
    take();
    alerts->showLayerByName("test.stack.A");
    EXPECT_EQ(stack(), "BA");
    EXPECT_EQ(town->getTopLayer()->className(), "A");
    EXPECT_EQ(take(), (Log{"B hide", "A show"}));
}

// Two popups (a frame centred in a root that fills the window): the one brought forward is the one in sight, on the
// veil of a popup over another, and the one it now covers goes out of sight.
class FramedPopup : public BaseLayer {
public:
    FramedPopup() : BaseLayer("test.stack.framed") {}
};
ScreenRegistration<FramedPopup> regFramedOne{"test.stack.framed.1"};
ScreenRegistration<FramedPopup> regFramedTwo{"test.stack.framed.2"};

TEST_F(ScreenStackTest, AScreenBroughtForwardIsTheOneInSight) {
    trees["test.stack.framed"] = [] {
        auto root = QKPanel::create();
        root->setSizeType(SizeType::Percent);
        root->setSizePercent({1, 1});
        auto frame = QKPanel::create();
        frame->setSize({300, 200});
        root->addChild(frame);
        return root;
    };
    BaseLayer& one = open("test.stack.framed.1");
    BaseLayer& two = open("test.stack.framed.2");
    ASSERT_TRUE(one.parentPanel() && two.parentPanel());
    EXPECT_FALSE(one.parentPanel()->isVisible());
    EXPECT_TRUE(two.parentPanel()->isVisible());
    alerts->showLayerByName("test.stack.framed.1");
    EXPECT_EQ(alerts->getTopLayer(), &one);
    EXPECT_TRUE(one.parentPanel()->isVisible());
    EXPECT_FALSE(two.parentPanel()->isVisible());
    EXPECT_EQ(one.parentPanel()->getBackGroundColorOpacity(), two.parentPanel()->getBackGroundColorOpacity());
}

// Popups as the layouts build them: a frame centred in a root that fills the window, a title ribbon riding over its
// top edge and a close button on its top right corner.
class Sized : public BaseLayer {
public:
    explicit Sized(std::string name) : BaseLayer(std::move(name)) {}
};
template <char... C>
struct SizedAs : Sized {
    SizedAs() : Sized("test.stack.sized." + std::string{C...}) {}
};
ScreenRegistration<SizedAs<'p'>> regPanel{"test.stack.sized.panel"};
ScreenRegistration<SizedAs<'q'>> regPanelTwo{"test.stack.sized.panel2"};
ScreenRegistration<SizedAs<'b'>> regBand{"test.stack.sized.band"};
ScreenRegistration<SizedAs<'d'>> regDialog{"test.stack.sized.dialog"};
ScreenRegistration<SizedAs<'c'>> regChooser{"test.stack.sized.chooser"};
ScreenRegistration<SizedAs<'t'>> regTall{"test.stack.sized.tall"};

WidgetPtr framed(Size size, bool titled, bool closable, bool cornerOption = false) {
    auto root = QKPanel::create();
    root->setSizeType(SizeType::Percent);
    root->setSizePercent({1, 1});
    auto frame = QKPanel::create();
    frame->setName("panel_frame");
    frame->setSize(size);
    frame->setAnchorPoint({0.5f, 0.5f});
    frame->setPositionType(PositionType::Percent);
    frame->setPositionPercent({0.5f, 0.5f});
    // A part centred where it stands on the frame.
    const auto add = [&](WidgetPtr part, std::string name, Size box, Vec2 at) {
        part->setName(std::move(name));
        part->setSize(box);
        part->setAnchorPoint({0.5f, 0.5f});
        part->setPosition(at);
        frame->addChild(part);
    };
    if (titled) add(QKPanel::create(), "img_title_bg", {300, 50}, {size.width / 2, size.height - 4});
    // A large button of its own that reaches the corner, as the last of three options side by side does.
    if (cornerOption) add(QKButton::create(), "btn_option", {200, 300}, {size.width - 100, size.height - 180});
    if (closable) add(QKButton::create(), "btn_close", {52, 52}, {size.width - 6, size.height - 6});
    root->addChild(frame);
    return root;
}

// Over a popup, one smaller than it that stands across its middle (a reward band, a question) leaves it in sight,
// dim under the veil, with no close button of its own in sight; one as tall or taller, or one whose title rises level
// with its title (the smithy's hero choice), takes it out of sight. When the top one closes, the one beneath is as it
// was, its close button back.
TEST_F(ScreenStackTest, APopupBeneathASmallerOneStaysInSightWithoutItsClose) {
    trees["test.stack.sized.p"] = [] { return framed({860, 580}, true, true); };
    trees["test.stack.sized.q"] = [] { return framed({860, 580}, true, true); };
    trees["test.stack.sized.b"] = [] { return framed({1136, 380}, false, false); };
    trees["test.stack.sized.d"] = [] { return framed({420, 240}, true, true); };
    trees["test.stack.sized.c"] = [] { return framed({760, 520}, true, true); };
    trees["test.stack.sized.t"] = [] { return framed({600, 620}, false, true); };
    struct Case {
        const char* top;
        bool beneathInSight;
    };
    for (const Case c : {Case{"band", true}, Case{"dialog", true}, Case{"chooser", false}, Case{"tall", false},
                         Case{"panel2", false}}) {
        SCOPED_TRACE(c.top);
        BaseLayer& panel = open("test.stack.sized.panel");
        auto* close = dynamic_cast<QKButton*>(panel.ui()->findDescendant("btn_close"));
        ASSERT_TRUE(close && close->isVisible());
        BaseLayer& top = open(std::string("test.stack.sized.") + c.top);
        EXPECT_TRUE(top.parentPanel()->isVisible());
        EXPECT_EQ(panel.parentPanel()->isVisible(), c.beneathInSight);
        EXPECT_EQ(close->isVisible(), !c.beneathInSight) << "one close button in sight, the top one's";
        frame();
        EXPECT_EQ(panel.parentPanel()->isVisible(), c.beneathInSight) << "as it stands once the top one has grown";
        alerts->close();
        EXPECT_TRUE(panel.parentPanel()->isVisible());
        EXPECT_TRUE(close->isVisible());
        alerts->close(LayerTween::None);
        EXPECT_EQ(stack(), "");
    }
    // Three deep: the dialog over the band over the panel leaves both in sight; the band, which has none, hides no
    // close, and the panel's stays hidden.
    BaseLayer& panel = open("test.stack.sized.panel");
    BaseLayer& band = open("test.stack.sized.band");
    open("test.stack.sized.dialog");
    EXPECT_TRUE(panel.parentPanel()->isVisible() && band.parentPanel()->isVisible());
    EXPECT_FALSE(panel.ui()->findDescendant("btn_close")->isVisible());
    alerts->closeAll();
    // A cached panel closed while covered opens again with its close button.
    BaseLayer& cached = alerts->addLayerToQueueAndCacheByFile("test.stack.sized.panel", LayerMode::BlockAndGray);
    alerts->show();
    open("test.stack.sized.dialog");
    ASSERT_FALSE(cached.ui()->findDescendant("btn_close")->isVisible());
    alerts->closeLayer(cached);
    alerts->close(LayerTween::None);
    EXPECT_EQ(&alerts->addLayerToQueueAndCacheByFile("test.stack.sized.panel", LayerMode::BlockAndGray), &cached);
    alerts->show();
    EXPECT_TRUE(cached.ui()->findDescendant("btn_close")->isVisible());
    alerts->closeAll();
    // Under the dialog a panel's option that reaches its corner stays in sight: only the close button on it goes.
    trees["test.stack.sized.q"] = [] { return framed({860, 580}, true, true, true); };
    BaseLayer& options = open("test.stack.sized.panel2");
    open("test.stack.sized.dialog");
    EXPECT_TRUE(options.ui()->findDescendant("btn_option")->isVisible());
    EXPECT_FALSE(options.ui()->findDescendant("btn_close")->isVisible());
    alerts->closeAll();
    // A panel whose way out is a back button at its foot rather than a close on its corner (the strategy editor's
    // 返回) loses it under the dialog, and has it back when the dialog closes.
    trees["test.stack.sized.q"] = [] {
        WidgetPtr root = framed({860, 580}, true, false);
        auto back = QKButton::create();
        back->setName("btn_fanhui");
        back->setSize({132, 52});
        back->setAnchorPoint({0.5f, 0.5f});
        back->setPosition({780, 50});
        markBackButton(*back);
        popupFrame(*root)->addChild(back);
        return root;
    };
    BaseLayer& editor = open("test.stack.sized.panel2");
    auto* back = editor.ui()->findDescendant("btn_fanhui");
    ASSERT_TRUE(back && back->isVisible());
    open("test.stack.sized.dialog");
    EXPECT_TRUE(editor.parentPanel()->isVisible());
    EXPECT_FALSE(back->isVisible()) << "one way out in sight, the dialog's close";
    alerts->close(LayerTween::None);
    EXPECT_TRUE(back->isVisible());
}

TEST_F(ScreenStackTest, BackdropTapClosesOnlyWhatMayBeClosed) {
    TouchDispatcher touches{town};
    auto tapOutside = [&] {
        const Vec2 far{900, 600};
        touches.touchBegan(far);
        touches.touchEnded(far);
    };
    BaseLayer& a = open("test.stack.A", LayerMode::BlockAndGrayClose);
    a.setSize({100, 100});
    a.isCanNotClose = true;
    tapOutside();
    EXPECT_EQ(stack(), "A");
    a.isCanNotClose = false;
    tapOutside();
    EXPECT_EQ(stack(), "");
}

TEST_F(ScreenStackTest, OpeningTweensEndWhereTheScreenRestsAndClosingFadesOnlyTheVeil) {
    auto settle = [&] {
        for (int i = 0; i < 30; ++i) frame();
    };
    // The usual popup grows about its middle and comes to rest at scale 1 where it was placed.
    BaseLayer& a = alerts->addLayerByFile("test.stack.A", LayerMode::BlockAndGray, LayerTween::Tween1);
    a.setSize({200, 100});
    alerts->show();
    EXPECT_LT(a.getScaleX(), 1.0f);
    const Vec2 middle = a.convertToWorldSpace({100, 50});
    frame();
    EXPECT_NEAR(a.convertToWorldSpace({100, 50}).x, middle.x, 0.5f);
    settle();
    EXPECT_FLOAT_EQ(a.getScaleX(), 1.0f);
    EXPECT_EQ(a.getPosition(), Vec2{});
    // The second animation fades in; none shows the screen as it is at once.
    BaseLayer& b = alerts->addLayerByFile("test.stack.B", LayerMode::BlockAndGray, LayerTween::Tween0);
    alerts->show();
    EXPECT_EQ(b.getOpacity(), 0);
    settle();
    EXPECT_EQ(b.getOpacity(), 255);
    BaseLayer& c = alerts->addLayerByFile("test.stack.C", LayerMode::Block, LayerTween::None);
    alerts->show();
    EXPECT_FLOAT_EQ(c.getScaleX(), 1.0f);
    EXPECT_EQ(c.getNumberOfRunningActions(), 0u);

    // Over other screens even the plain block mode dims, and darker than a veil over the town alone.
    EXPECT_GT(c.parentPanel()->getBackGroundColorOpacity(), a.parentPanel()->getBackGroundColorOpacity());
    EXPECT_EQ(c.parentPanel()->getBackGroundColorType(), BackGroundColorType::Solid);

    // Closed at once, also half way through its opening; of a dimmed screen only a veil that takes no tap fades.
    alerts->close();
    alerts->close();
    auto* fading = dynamic_cast<QKWidget*>(town->getBaseLayer()->getChildByName("AlertBackdropFading"));
    ASSERT_NE(fading, nullptr);
    EXPECT_FALSE(fading->isTouchEnabled());
    EXPECT_EQ(stack(), "A");
    settle();
    EXPECT_EQ(town->getBaseLayer()->getChildByName("AlertBackdropFading"), nullptr);
    alerts->close(LayerTween::None);
    // Over the town alone the plain block mode has no veil to fade.
    alerts->addLayerByFile("test.stack.C", LayerMode::Block, LayerTween::None);
    alerts->show();
    alerts->close();
    EXPECT_EQ(town->getBaseLayer()->getChildByName("AlertBackdropFading"), nullptr);
    BaseLayer& again = alerts->addLayerByFile("test.stack.D", LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts->show();
    alerts->close(LayerTween::None);
    EXPECT_EQ(town->getBaseLayer()->getChildByName("AlertBackdropFading"), nullptr);
    EXPECT_FLOAT_EQ(again.getScaleX(), 1.0f);
}

// A tap on a popup's button while the popup still grows lands on the button where it stands at rest: the popup comes
// to rest first, where the press met its smaller frame below the button and was lost.
TEST_F(ScreenStackTest, APressOnAPopupStillOpeningLandsWhereItsButtonsRest) {
    TouchDispatcher touches{town};
    AlertManager::finishOpeningsBeforePresses(touches);
    BaseLayer& a = alerts->addLayerByFile("test.stack.A", LayerMode::BlockAndGray, LayerTween::Tween1);
    a.setSize({200, 100});
    // A flat button along the popup's foot, as a poster's 前往.
    auto button = QKWidget::create();
    button->setContentSize({80, 10});
    button->setPosition({60, 0});
    button->setTouchEnabled(true);
    int clicks = 0;
    button->addZQListener(QKWIDGET_CLICK, [&] { ++clicks; });
    a.addChild(button);
    alerts->show();
    ASSERT_LT(a.getScaleX(), 1.0f) << "still growing";
    const Vec2 atRest{100, 5};  // the button's middle, the popup at scale 1 where it was placed
    touches.touchBegan(atRest);
    touches.touchEnded(atRest);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(a.getScaleX(), 1.0f);
    EXPECT_EQ(a.getPosition(), Vec2{});
}

TEST_F(ScreenStackTest, TopLayerSkipsToastsBannersAndTheVeil) {
    auto named = [](const char* name) { return makeLayer<Noting>(name); };
    town->addLayer(named("Popup"));
    for (const char* overlay : {"ToastMessage", "NotifyMessageLayer", "FateMessage", "LoadingLayer"})
        town->addLayer(named(overlay));
    EXPECT_EQ(town->getTopLayer()->className(), "Popup");
    auto onlyToast = std::make_shared<BaseScene>();
    onlyToast->addLayer(named("ToastMessage"));
    EXPECT_EQ(onlyToast->getTopLayer(), nullptr);
}

TEST_F(ScreenStackTest, ThreePopupsSurviveAPushedSceneAndComeBack) {
    open("test.stack.A");
    open("test.stack.B");
    open("test.stack.C");
    take();
    auto fight = std::make_shared<BaseScene>();
    alerts->changeScene(engine::ScenePtr(fight), {}, QKSceneChangeType_PushBack);
    frame();
    EXPECT_EQ(take(), (Log{"Town exit", "A exit", "B exit", "C exit"}));
    EXPECT_EQ(stack(), "");  // the fight has none
    open("test.stack.D");
    take();

    alerts->changeScene(std::string(), {}, QKSceneChangeType_PopBack);
    frame();
    // The fight's screens close with it; the town's are all there.
    EXPECT_EQ(take(), (Log{"D exit", "D remove", "Town enter", "A enter", "B enter", "C enter"}));
    EXPECT_EQ(stack(), "ABC");
    EXPECT_TRUE(fight->isLeft());
    EXPECT_EQ(fight->getTopLayer(), nullptr);
    fight->onExit();     // a late exit does nothing
    alerts->closeAll();  // after the pop it reaches the town
    EXPECT_EQ(stack(), "");
}

TEST_F(ScreenStackTest, ReplacingASceneClosesItsScreensButNotTheNewOnes) {
    open("test.stack.A");
    take();
    auto next = std::make_shared<BaseScene>();
    alerts->changeScene(engine::ScenePtr(next));
    EXPECT_EQ(take(), (Log{"Town exit", "A exit", "A remove", "Town remove"}));
    EXPECT_TRUE(town->isLeft());
    frame();
    open("test.stack.B");
    EXPECT_EQ(stack(), "B");
}

TEST_F(ScreenStackTest, ClearLetsACachedScreenOutliveItsScene) {
    BaseLayer& cached = alerts->addLayerToQueueAndCacheByFile("test.stack.A");
    alerts->show();
    open("test.stack.B");
    alerts->clear();
    alerts->changeSceneForce(engine::ScenePtr(std::make_shared<BaseScene>()));
    frame();
    take();
    BaseLayer& again = alerts->addLayerToQueueAndCacheByFile("test.stack.A");
    EXPECT_EQ(&again, &cached);
    alerts->show();
    EXPECT_EQ(take(), (Log{"A register", "A show"}));
    EXPECT_EQ(stack(), "A");
}

}  // namespace
}  // namespace nf
