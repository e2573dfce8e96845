// The top bar: counters filled from the right by kind, "+" only where a kind can be bought, numbers that follow the
// player's resources while its events are bound, a return button that closes the screen it stands on, and the
// screen base that carries the bar through its host's life.
#include "game/common/kit/TopBar.h"

#include <gtest/gtest.h>

#include "../LayoutScreenFixture.h"
#include "framework/core/SceneManager.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/data/ResourceUtil.h"
#include "game/model/MainPlayer.h"
#include "messages/login.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf {
namespace {

using data::HeadResType;
using data::ModuleType;

struct FakeBarSource final : Service, data::TopBarSource {
    double coin = 1200, sycee = 35;
    std::optional<double> playerField(data::PlayerField field) const override {
        if (field == data::PlayerField::coin) return coin;
        if (field == data::PlayerField::sycee) return sycee;
        return 0.0;
    }
    std::pair<int, int> counter(data::EnumRecoverableResType) const override { return {86, 120}; }
    int bagCount(int) const override { return 0; }
    double northDiamond() const override { return 0; }
    long long playerId() const override { return 7; }
    std::optional<std::vector<data::TrialTeam>> trialTeams() const override { return std::nullopt; }
};

// A feature screen with the widget that receives the bar, and nothing of its own.
class HostScreen final : public kit::TopBarScreen {
public:
    explicit HostScreen(std::vector<HeadResType> kinds) : TopBarScreen("test/Host"), kinds_(std::move(kinds)) {
        setClassName("HostScreen");
    }
    void initUI(const WidgetPtr& ui) override {
        TopBarScreen::initUI(ui);
        addTopBar(ModuleType::Mall, kinds_);
    }

private:
    std::vector<HeadResType> kinds_;
};

struct TopBarTest : test::LayoutScreenFixture {
    TopBarTest() {
        source = &game.emplace<FakeBarSource, data::TopBarSource>();
        trees["test/Host"] = [] {
            auto root = QKPanel::create();
            root->setSize({1136, 640});
            auto head = QKPanel::create();
            head->setName("panel_head");
            head->setSize({1136, 80});
            head->setPosition(0, 560);
            root->addChild(head);
            return WidgetPtr(root);
        };
        scene = run();
        open({});
    }
    // Shows a host screen whose bar starts with the kinds given (none: the tests lay the counters out).
    void open(std::vector<HeadResType> kinds) {
        auto layer = makeLayer<HostScreen>(std::move(kinds));
        screen = layer.get();
        alerts->addLayer(layer, LayerMode::BlockAndGray, LayerTween::None);
        alerts->show();
        bar = &screen->topBar();
    }
    bool slotShown(int slot) const { return bar->find<QKWidget>("img_res_bg_" + std::to_string(slot))->isVisible(); }
    std::string number(int slot) const { return bar->find<QKLabel>("txt_number_" + std::to_string(slot))->getText(); }
    QKButton* add(int slot) const { return bar->find<QKButton>("btn_add_" + std::to_string(slot)); }

    FakeBarSource* source = nullptr;
    std::shared_ptr<BaseScene> scene;
    HostScreen* screen = nullptr;
    kit::TopBar* bar = nullptr;
};

TEST_F(TopBarTest, CountersFillFromTheRight) {
    struct Case {
        std::vector<HeadResType> kinds;
        std::array<bool, 3> shown;
    };
    const Case cases[] = {
        {{HeadResType::COIN, HeadResType::SYCEE}, {false, true, true}},
        {{HeadResType::SYCEE}, {false, false, true}},
        {{HeadResType::PUSH_MAP, HeadResType::COIN, HeadResType::SYCEE}, {true, true, true}},
        {{}, {false, false, false}},
    };
    for (const Case& c : cases) {
        bar->buyButtonEventBound = false;
        for (int i = 1; i <= 3; ++i) bar->setResVisibleByIndex(i, false);
        bar->setData(ModuleType::Mall, c.kinds);
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(slotShown(i), c.shown[i - 1]) << c.kinds.size() << " kinds, slot " << i;
    }
    EXPECT_EQ(number(1), "86/120");
    EXPECT_EQ(number(2), "1200");
    EXPECT_EQ(number(3), "35");
    EXPECT_EQ(bar->find<QKImage>("img_res_icon_3")->getTexture(),
              data::GetResourceIconForGeneralHead(HeadResType::SYCEE));
}

TEST_F(TopBarTest, TitleFollowsTheModuleAndAbsentTitlesHide) {
    bar->setData(ModuleType::Bag, {HeadResType::COIN});
    EXPECT_TRUE(bar->find<QKImage>("img_title")->isVisible());
    EXPECT_EQ(bar->find<QKImage>("img_title")->getTexture(), "ui_new/common/xx_beibao_title.png");
    bar->setData(ModuleType::None, {HeadResType::COIN});
    EXPECT_FALSE(bar->find<QKImage>("img_title")->isVisible());
    EXPECT_TRUE(bar->find<QKButton>("btn_return")->isVisible());
    bar->setData(ModuleType::ShiXinTai, {HeadResType::COIN});
    EXPECT_FALSE(bar->find<QKButton>("btn_return")->isVisible());
}

TEST_F(TopBarTest, ASecondSetDataKeepsTheCountersAndRefreshesEachFromItsOwnKind) {
    bar->setData(ModuleType::Mall, {HeadResType::COIN, HeadResType::SYCEE});
    bar->setData(ModuleType::Bag, {HeadResType::PUSH_MAP});
    EXPECT_EQ(bar->find<QKImage>("img_title")->getTexture(), "ui_new/common/xx_beibao_title.png");
    EXPECT_TRUE(slotShown(2));
    source->coin = 5000;
    bar->refreshUI();
    EXPECT_EQ(number(2), "5000") << "slot 2 still shows coins, the kind it was laid out with";
    EXPECT_EQ(number(3), "35");
}

TEST_F(TopBarTest, PlusButtonsOnlyForKindsThatCanBeBought) {
    bar->setData(ModuleType::Mall, {HeadResType::XIAYI, HeadResType::HERO_SCORE, HeadResType::COIN});
    EXPECT_FALSE(add(1)->isVisible());
    EXPECT_FALSE(add(1)->hasZQListener(QKWIDGET_CLICK));
    EXPECT_FALSE(add(2)->isVisible());
    EXPECT_TRUE(add(3)->isVisible());
    EXPECT_TRUE(add(3)->hasZQListener(QKWIDGET_CLICK));
}

TEST_F(TopBarTest, NumbersFollowTheEventsUntilTheyAreRemoved) {
    bar->setData(ModuleType::Mall, {HeadResType::COIN});
    source->coin = 2500000;
    director->dispatch(model::MainPlayer::ResourceUpdateNotifyBatch, std::vector<s2c::ResourceAmount>{});
    EXPECT_NE(number(3).find("250"), std::string::npos) << number(3) << ": shown in ten-thousands";
    screen->removeEvents();
    EXPECT_FALSE(bar->registerEventsCalled());
    EXPECT_FALSE(bar->buyButtonEventBound);
    source->coin = 10;
    director->dispatch(model::MainPlayer::ChallengeTimesChange, 0);
    EXPECT_NE(number(3), "10");
    // Binding again lays the counters out again, once.
    bar->registerEvents();
    EXPECT_TRUE(bar->buyButtonEventBound);
    EXPECT_EQ(number(3), "10");
}

TEST_F(TopBarTest, TheScreenBaseCarriesTheBarThroughTheScreensLife) {
    open({HeadResType::COIN, HeadResType::SYCEE});
    // Shown: the bar fills the screen's head area, which spans the window's top, with the screen's counters.
    const Size window = the<SceneManager>().stack().getWinSize();
    auto* host = screen->find("panel_head");
    EXPECT_EQ(bar->getParent(), host);
    EXPECT_FLOAT_EQ(host->getSize().width, window.width);
    EXPECT_FLOAT_EQ(host->getPositionY() + host->getSize().height, window.height);
    EXPECT_EQ(bar->find<QKImage>("img_title")->getTexture(), "ui_new/common/title_shop.png");
    EXPECT_EQ(number(2), "1200");
    EXPECT_TRUE(add(3)->hasZQListener(QKWIDGET_CLICK));

    // Shown again: the numbers are read afresh.
    source->coin = 3000;
    screen->onShow();
    EXPECT_EQ(number(2), "3000");

    // Events removed with the screen's: the bar stops listening; bound again with them, it listens again.
    screen->removeEvents();
    EXPECT_FALSE(bar->registerEventsCalled());
    source->coin = 40;
    director->dispatch(model::MainPlayer::ChallengeTimesChange, 0);
    EXPECT_EQ(number(2), "3000");
    screen->registerEvents();
    director->dispatch(model::MainPlayer::ChallengeTimesChange, 0);
    EXPECT_EQ(number(2), "40");
    EXPECT_TRUE(add(3)->hasZQListener(QKWIDGET_CLICK));

    // Disposed with the screen: the bar lets go of its layout and of its events.
    const std::shared_ptr<kit::TopBar> kept = std::dynamic_pointer_cast<kit::TopBar>(bar->shared());
    ASSERT_TRUE(kept);
    screen->dispose();
    EXPECT_FALSE(screen->hasTopBar());
    EXPECT_EQ(kept->ui(), nullptr);
    EXPECT_FALSE(kept->registerEventsCalled());
    EXPECT_NO_THROW(
        director->dispatch(model::MainPlayer::ResourceUpdateNotifyBatch, std::vector<s2c::ResourceAmount>{}));
}

TEST_F(TopBarTest, ReturnClosesTheScreenItStandsOn) {
    bar->setData(ModuleType::Mall, {HeadResType::COIN});
    ASSERT_EQ(alerts->getTopLayer(), screen);
    bar->find<QKButton>("btn_return")->performClick();
    frame();
    EXPECT_EQ(alerts->getTopLayer(), nullptr);
}

}  // namespace
}  // namespace nf
