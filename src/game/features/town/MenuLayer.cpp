/*
 * Sets up the town screen's buttons, spreads its loading over timer ticks and opens the login
 * popups one by one. initUI makes the copied buttons, fills the three bar lists and records edges
 * and places from the layout. initLayer and onShow each give delayedLoad a list of stages, which
 * runs through runStage until the answer is -1. A show stage starts the popups, whose queue then
 * advances on its own timer while the town is uncovered. When a popup closes and the town shows
 * again, onShow guards it against stray taps.
 */
#include "game/features/town/MenuLayer.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/Log.h"
#include "framework/core/Settings.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/FeatureCalls.h"
#include "game/common/LoadingLayer.h"
#include "game/common/LoadingView.h"
#include "game/connection/CommonManager.h"
#include "game/data/Texts.h"
#include "game/features/arena/StarHeroManager.h"
#include "game/features/events/AnniversaryManager.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/features/login/SaveManager.h"
#include "game/features/new_year_beast/DaNianShouManager.h"
#include "game/features/new_year_beast/NianShouManager.h"
#include "game/features/tournaments/KingOfWarManager.h"
#include "game/features/town/TownPlayer.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"

namespace nf::town {

namespace {

// The first show after login marks the login complete and computes every hero's power once, now that the town has
// lifted the heroes' refresh lock.
void onShowRefresPower() {
    auto* connection = Game::current().find<connection::CommonManager>();
    auto* heroes = Game::current().find<model::CardRoleManager>();
    // While the heroes are still locked this leaves before the login is marked complete, so the
    // next show tries again. Once marked, later shows stop here and the power is not computed a
    // second time.
    if (!connection || connection->checkLoginCompleteState() || (heroes && heroes->isRefreshLocked())) return;
    connection->setLoginCompleteState(true);
    if (!heroes) return;
    heroes->refreshAllRolePower();
    heroes->reSortStrategy();
}

ScreenRegistration<MenuLayer> menuLayerRegistration{std::string(MenuLayer::kPath)};

// The top row, in the order that decides its layout.
constexpr std::string_view kTopRow[] = {"btn_pay",
                                        "btn_yueka",
                                        "btn_firstpay",
                                        "WeixinBtn",
                                        "btn_vip",
                                        "btn_mingrentang",
                                        "btn_goldEgg",
                                        "btn_xunbao",
                                        "btn_longmenpo",
                                        "btn_tianjilun",
                                        "btn_youfang",
                                        "btn_sevenDayPower",
                                        "btn_import_huodong",
                                        "btn_gonglue",
                                        "btn_murenzhuang",
                                        "btnTimeLimitMall",
                                        "btn_limitExchange",
                                        "btn_fcm",
                                        "rechargeCard",
                                        "btn_langHuan",
                                        "btn_goldenCard",
                                        "btn_kfdl",
                                        "btn_gns",
                                        "btn_dns",
                                        "btn_zhouNianQing",
                                        "btn_cjfl",
                                        "btn_jhjh"};
constexpr std::string_view kLeftDown[] = {"roleBtn", "equipBtn",    "bagBtn",      "mallBtn",     "zhaomuBtn",
                                          "taskBtn", "btn_friends", "btn_faction", "btn_paihang", "btn_employ"};
constexpr std::string_view kRightMiddle[] = {"qiyuBtn", "btn_huodong", "btn_wulin"};

// Buttons the screen makes as copies of layout buttons: the copy, its model and its picture (with its caption).
struct Copy {
    std::string_view name, model, picture;
};
constexpr Copy kCopies[] = {
    {"btnTimeLimitMall", "btn_import_huodong", "ui_new/home/main_xinhuodong1.png"},
    {"rechargeCard", "WeixinBtn", "ui_new/home/main_turncard.png"},
    {"btn_langHuan", "btn_gonglue", "ui_new/home/main_lhfd.png"},
    {"btn_goldenCard", "btn_gonglue", "ui_new/home/main_zzjk.png"},
    {"btn_kfdl", "btn_gonglue", "ui_new/home/main_kfdl.png"},
    {"btn_gns", "btn_gonglue", "ui_new/home/main_gns.png"},
    {"btn_dns", "btn_gonglue", "ui_new/home/main_dns.png"},
    {"btn_zhouNianQing", "btn_gonglue", "ui_new/home/main_cjhd.png"},
    {"btn_jhjh", "btn_gonglue", "ui_new/home/main_jhjh.png"},
    {"playerBackBtn", "sevenday", "ui_new/home/icon_huigui.png"},
};

constexpr float kClickArea = 100;

bool anniversaryShown() {
    return askFeature<events::AnniversaryManager>(false, [](auto& days) { return days.isShowInMenu(); });
}
bool starHeroOpen() {
    return askFeature<arena::StarHeroManager>(false, [](auto& stars) { return stars.IsOpen(); });
}

}  // namespace

// Steps count from 1 and the end is reported one call late: with six stages, step 6 runs the last
// one and gives 7, and the call with 7 runs nothing and gives -1. An empty list gives -1 at once.
std::pair<int, double> runStage(const std::vector<std::function<void()>>& stages, int step, double spent) {
    if (step < 1 || step > static_cast<int>(stages.size())) return {-1, spent};
    const auto& stage = stages[static_cast<std::size_t>(step - 1)];
    // An empty stage adds no time but still uses up its step, so the stages after it keep their
    // numbers.
    if (stage) {
        Clock& clock = the<Director>().clock();
        const double begin = clock.now();
        stage();
        spent += clock.now() - begin;
    }
    return {step + 1, spent};
}

MenuLayer::MenuLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("MenuLayer");
    setLayerName(std::string(kPath));
}

MenuLayer::~MenuLayer() = default;

void MenuLayer::initLayer() {
    BaseLayer::initLayer();
    delayedLoad(Load::addLoadTimer_2, [this](int step, double spent) { return constructionStage(step, spent); });
}

QKWidget* MenuLayer::widget(std::string_view name) const {
    if (const auto it = made_.find(name); it != made_.end()) return it->second.get();
    return findOptional<QKWidget>(name);
}

// Flags are kept by the widget's address, and a widget that was never given one counts as closed.
bool MenuLayer::isOpen(const QKWidget& widget) const {
    const auto it = openFlags_.find(&widget);
    return it != openFlags_.end() && it->second;
}

void MenuLayer::setOpen(const QKWidget& widget, bool open) { openFlags_[&widget] = open; }

void MenuLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find<QKWidget>("img_pd")->setVisible(false);
    find<QKWidget>("panel_1")->setVisible(false);
    // The hints beside the square show their items smaller than a cell does.
    constexpr float kHintSlotScale = 0.7f;
    for (std::string_view slot : {"panel_1.btn_icon", "Panel_daoqi.btn_icon"})
        find<QKWidget>(slot)->setScale(kHintSlotScale);
    // A chat line wider than the bubble scrolls inside its strip, never over the bubble's title or the chat button.
    find<QKPanel>("panel_chatclip")->setClippingEnabled(true);
    opennewPos_ = find<QKWidget>("btn_opennew")->getPosition();
    arenaPos_ = find<QKWidget>("pvpBtn")->getPosition();
    championshipPos_ = find<QKWidget>("btn_zhengbasai")->getPosition();
    for (std::string_view name : {"btn_chat", "setingBtn", "infoBtn", "btn_add_1", "btn_add_2", "btn_add_3"})
        find<QKWidget>(name)->setClickAreaLength(kClickArea);

    // The copies must exist before the lists are filled: kTopRow names several of them, widget()
    // would give null for those, and the loops below use each pointer unchecked.
    buildCopies();
    for (std::string_view name : kTopRow) btn_list_.push_back(widget(name));
    // Hidden by default until a refresh decides otherwise. The list includes btn_gns and btn_dns,
    // whose first visibility is worked out further down, so this loop has to run before those
    // lines.
    for (std::string_view name :
         {"btn_youfang", "btn_gonglue", "btn_longmenpo", "btn_tianjilun", "btn_murenzhuang", "btnTimeLimitMall",
          "rechargeCard", "btn_langHuan", "btn_goldenCard", "btn_kfdl", "btn_gns", "btn_dns", "btn_jhjh"})
        widget(name)->setVisible(false);
    // The first button's height becomes the height of the whole row, which lines up the copies
    // with it whatever model they were cloned from.
    const float rowY = btn_list_.front()->getPositionY();
    for (QKWidget* button : btn_list_) button->setPositionY(rowY);

    // First visibility of the buttons that only this screen decides.
    using S = data::ServerSwitchType;
    widget("btn_fcm")->setVisible(player::switchOn(S::FangCM) && player::realNameReward() != 1);
    // The New-Year beasts' buttons are decided here alone.
    widget("btn_gns")->setVisible(
        askFeature<new_year_beast::NianShouManager>(false, [](auto& beast) { return beast.activityOpenBool(true); }));
    widget("btn_dns")->setVisible(
        askFeature<new_year_beast::DaNianShouManager>(false, [](auto& beast) { return beast.activityOpenBool(); }));
    widget("btn_mingrentang")->setVisible(starHeroOpen());
    widget("btn_zhouNianQing")->setVisible(anniversaryShown());

    // The row's left and top edges are read from its first button, and taking half its size
    // presumes a centred anchor: at x 100 with a width of 80, the left edge is 60. This comes
    // after the row has been levelled, though the first button's own height does not change there.
    QKWidget* first = btn_list_.front();
    btn_list_pos_ = first->getPositionX() - first->getSize().width / 2;
    btn_list_top_ = first->getPositionY() + first->getSize().height / 2;

    for (std::string_view name : kLeftDown) {
        QKWidget* button = widget(name);
        leftDownBtnList_.push_back(button);
        // Laid out from their bottom edge: centre them and raise them by half their height.
        const float bottom = button->getPositionY() - button->getSize().height * (button->getAnchorPoint().y);
        // The bottom edge was measured with the old anchor, so the anchor may change only now. A
        // button at y 20 with height 60 and anchor y 0 has its bottom at 20 and its new centre at
        // 50; one already centred at y 50 gives the same bottom and stays where it is.
        button->setAnchorPoint({0.5f, 0.5f});
        button->setPositionY(bottom + button->getSize().height / 2);
        setOpen(*button, false);
    }
    leftDownPage_ = 1;

    for (std::string_view name : kRightMiddle) rightMiddleBtnList_.push_back(widget(name));
    QKWidget* qiyu = rightMiddleBtnList_.front();
    qiyu->setLocalZOrder(widget("btn_huodong")->getLocalZOrder() + 9);
    // The bar's upper edge, taken from its first button in the same way as the top row's edges.
    rightMiddleBtnList_pos_ = qiyu->getPositionY() + qiyu->getSize().height / 2;

    find<QKWidget>("btn_zaixian")->setVisible(false);
    antiState_ = 0;
    // Runs last because it works on the bar list, the open flags and the page number set above.
    refreshLeftDownBtnList();  // nothing is open before the first refresh
}

// Each copy is cloned from a button of the layout, given its own name and picture, and added
// beside its model under the same parent at the same depth. It is also kept in made_, where
// widget() looks before it searches the layout.
void MenuLayer::buildCopies() {
    for (const Copy& copy : kCopies) {
        auto* model = find<QKButton>(copy.model);
        auto made = std::static_pointer_cast<QKWidget>(model->clone());
        made->setName(std::string(copy.name));
        auto* button = dynamic_cast<QKButton*>(made.get());
        button->setTextureNormal(std::string(copy.picture));
        // A clone can bring along widgets that the model holds; these two are taken off where
        // present, so that a copy does not show its model's extras.
        for (std::string_view inner : {"img_fcm", "cjfltxt_time"})
            if (auto* extra = made->getChildByName(inner)) extra->removeFromParentAndCleanup(true);
        model->getParent()->addChild(made, model->getLocalZOrder());
        made_.emplace(std::string(copy.name), made);
    }
    // The returning-player button stands where the fourteen-day button stands.
    widget("playerBackBtn")->setPosition(find<QKWidget>("sevenday")->getPosition());
}

// ---- staged loading -------------------------------------------------------------------------------------------

bool MenuLayer::isLoading(Load key) const {
    return (key == Load::showDelayTimer_1 ? showDelay_ : addLoad_).has_value();
}

// Runs the stages from a repeating timer with no interval, one call per tick. The progress lives
// in a shared Run, so the callback can change it between ticks even though it captures by value.
// The timer's id sits in the key's own field, which is why the two loads can run side by side
// while a second start under the same key is ignored.
void MenuLayer::delayedLoad(Load key, StageFunction stages) {
    std::optional<TimerId>& field = loadField(key);
    if (field) return;
    struct Run {
        int step = 1;
        double spent = 0;
        bool rest = false;
    };
    auto run = std::make_shared<Run>();
    field = addTimer(0, Timers::kForever, nullptr, [this, key, run, stages = std::move(stages)](double) {
        // The tick after an expensive stretch does nothing but clear the total. For example,
        // stages of 0.02 s and 0.015 s add up to 0.035, over the 0.03 budget, so the next tick is
        // left free and counting starts again from 0.
        if (run->rest) {
            run->rest = false;
            run->spent = 0;
            return;
        }
        std::tie(run->step, run->spent) = stages(run->step, run->spent);
        if (run->spent > kStageBudgetSeconds) run->rest = true;
        // The field is looked up again by key and emptied once the timer is removed; if it stayed
        // set, isLoading would go on answering true and the next show could not start its stages.
        if (run->step == -1) {
            std::optional<TimerId>& own = loadField(key);
            if (own) the<Director>().removeTimer(*own);
            own.reset();
        }
    });
}

// The list is built anew at each call and only the stage numbered step runs, so its order is the
// order of loading and nothing is kept between calls except the step and the time.
std::pair<int, double> MenuLayer::constructionStage(int step, double spent) {
    const std::vector<std::function<void()>> stages{
        [this] { AddBgImgEffect(); },     [this] { onClockTick(); },  // the day or night ground
        [this] { showChatBubble(); },     [this] { delayedLoad_1(); },
        [this] { addResourceEffects(); }, [this] { addButtonEffects(); },
    };
    return runStage(stages, step, spent);
}

// The login stage has to come after the one that calls onShowRefresPower: it starts the popups
// only when the login is marked complete, and that mark is set there.
std::pair<int, double> MenuLayer::showStage(int step, double spent) {
    const std::vector<std::function<void()>> stages{
        [this] { refreshActivityBubbles(); }, [this] { refreshBaseUI(); }, [this] { refreshUI(); },
        [this] { refreshTaskInfo(); }, [this] { refreshZhengbaBtn(); },
        // The power that the town told a stage ago was the heroes' before it: it tells the new one.
        [this] {
            onShowRefresPower();
            setInfo();
        },
        [this] { loginStage(); }, [this] { refreshUIPayBtn(); }, [this] { refreshReward(); },
        nullptr,  // the island mark on the chat button
    };
    return runStage(stages, step, spent);
}

void MenuLayer::onShow() {
    BaseLayer::onShow();
    if (!isShow) return;
    // While the popups' row lasts, a show means that the town has come back from under a popup, so
    // taps are held off briefly. With the queue already empty this was the last return: it is
    // still guarded, and the row ends.
    if (loginRow_) {
        guardTaps();
        loginRow_ = !loginQueue_.empty();
    }
    find<QKWidget>("panel_rightDown")->setPositionX(0);
    // If the town is shown again while these stages are still running, the call is ignored and the
    // running list goes on from its present step.
    delayedLoad(Load::showDelayTimer_1, [this](int step, double spent) { return showStage(step, spent); });
}

// ---- login popups --------------------------------------------------------------------------------------------

void MenuLayer::loginStage() {
    auto* connection = Game::current().find<connection::CommonManager>();
    // timeId_ keeps a second show within the half second from starting another timer, and
    // loginPopupsDone_ keeps later shows from bringing the popups back. What follows this block
    // runs on each pass of the stage.
    if (connection && connection->checkLoginCompleteState() && !timeId_ && !loginPopupsDone_) {
        // The tutorial first; the popups wait half a second after it.
        if (auto* guides = Game::current().find<guide::PlayerGuideManager>()) guides->doGuide();
        timeId_ = addTimer(
            kLoginPopupDelayMs, 1,
            [this](double) {
                timeId_.reset();
                // Set before the popups are opened and whatever comes of them, so even when the
                // settings turn them off they are not tried again on this screen.
                loginPopupsDone_ = true;
                openLoginPopups();
            },
            nullptr);
    }
    if (auto* view = loadingView()) view->hideAllLoading();
    if (auto* kingWar = Game::current().find<tournaments::KingOfWarManager>()) kingWar->checkRedPacketState(*this);
}

void MenuLayer::openLoginPopups() {
    // Without a Settings object the popups are allowed; only an explicit false holds them back.
    if (const auto* settings = Game::current().find<Settings>(); settings && !settings->loginPopups) return;
    auto* connection = Game::current().find<connection::CommonManager>();
    if (!connection) return;
    ++loginPopupsOpened_;
    // The pictures, the daily notice and the poster wall are left out while a guide shows; the notice comes unless
    // the login page has shown it, the opening gift with its switch. They come in that order, one at a time, so
    // that the first is the first seen and a popup's way to its feature is not covered by the next.
    const auto* guides = Game::current().find<guide::PlayerGuideManager>();
    // The guide is checked once here, while the queue is filled. The conditions inside the queued
    // functions are checked only when their turn comes, so a notice read in the meantime is left
    // out.
    if (!guides || !guides->IsGuidePanelVisible()) {
        loginQueue_.emplace_back([connection] { connection->openSecondDayDrawing(); });
        loginQueue_.emplace_back([connection] { connection->openFirstDrawing(); });
        loginQueue_.emplace_back([connection] { connection->openWeixinDrawing(); });
        loginQueue_.emplace_back([connection] { connection->openEverydayNotice(); });
        loginQueue_.emplace_back([connection] { connection->openEverydayHaiBao(); });
    }
    loginQueue_.emplace_back([connection] {
        const auto* save = Game::current().find<login::SaveManager>();
        if (!save || !save->noticeRead()) connection->openNoticeLayer();
    });
    loginQueue_.emplace_back([connection] {
        if (player::switchOn(data::ServerSwitchType::KaiFuDaLi)) connection->openKaiFuDaLiLayer();
    });
    // Starting calm lets the first popup open within this call instead of a tick later. The timer
    // below is started only if something is still waiting after that.
    loginQueueCalm_ = true;
    loginRow_ = true;
    nextLoginPopup();
    if (!loginQueue_.empty())
        loginQueueTimer_ = addTimer(kLoginQueueTickMs, Timers::kForever, nullptr, [this](double) { nextLoginPopup(); });
}

// Opens popups until one covers the town, then returns and leaves the rest to later ticks. After a
// close, the first tick that finds the town uncovered only sets the calm flag and the next one
// opens, so with ticks 300 ms apart the following popup comes roughly 300 to 600 ms later.
void MenuLayer::nextLoginPopup() {
    const auto onTop = [this] {
        const BaseScene* scene = currentScene();
        const auto* guides = Game::current().find<guide::PlayerGuideManager>();
        const auto* veil = Game::current().find<LoadingService>();
        // A missing scene counts as covered, while a missing guide manager or loading service
        // counts as nothing in the way. A guide blocks the queue by its visible panel or merely by
        // having a step in progress.
        return scene && scene->getTopLayer() == this &&
               (!guides || (!guides->IsGuidePanelVisible() && !guides->now_step)) &&
               (!veil || veil->loadingCount() == 0);
    };
    while (!loginQueue_.empty()) {
        if (!onTop()) {
            // Anything found over the town restarts the wait, so an uncovered moment before it
            // does not count.
            loginQueueCalm_ = false;
            return;
        }
        // A popup that closed, or a feature it led to, may hand the town straight to a guide: wait a tick for it.
        if (!std::exchange(loginQueueCalm_, true)) return;
        // Taken off the queue before it runs, so whatever looks at the queue during or after the
        // opening, such as onShow, sees only the popups still to come.
        auto open = std::move(loginQueue_.front());
        loginQueue_.pop_front();
        open();
        // An opener that showed nothing leaves the town on top and the flag calm, so the loop goes
        // straight to the next one without losing a tick.
        if (!onTop()) loginQueueCalm_ = false;
    }
    // Reached as soon as the queue is empty, often with the last popup still open. In that case
    // loginRow_ stays true, so that onShow guards the return from that popup and then clears it.
    // On the first call from openLoginPopups there is no timer yet to remove.
    if (loginQueueTimer_) the<Director>().removeTimer(*loginQueueTimer_);
    loginQueueTimer_.reset();
    if (onTop()) loginRow_ = false;  // none of them opened
}

// Shows the panel that takes the taps and hides it again by a one-shot timer. Where the layout has
// no such panel, nothing is guarded and no timer starts.
void MenuLayer::guardTaps() {
    QKWidget* guard = widget("panel_tapguard");
    if (!guard) return;
    guard->setVisible(true);
    // An earlier timer is dropped so that the time counts from the latest return: guarded at 0 ms
    // and again at 200 ms, the panel lifts at 500 ms, where the old timer would have lifted it at
    // 300.
    if (tapGuardTimer_) the<Director>().removeTimer(*tapGuardTimer_);
    tapGuardTimer_ = addTimer(kTapGuardMs, 1, [this](double) {
        tapGuardTimer_.reset();
        if (QKWidget* lifted = widget("panel_tapguard")) lifted->setVisible(false);
    });
}

}  // namespace nf::town
