/*
 * Turns the server's switches into a column of tab buttons and shows the chosen encounter's screen
 * beside them. initUI fixes the list of offered kinds in qiyuList_, and buildTabs makes one button
 * for each, named after its kind; taps, red points and lookups find the buttons by that name, so
 * it must run before them. A place counts from 1 along this list, while a kind is the fixed number
 * behind tabOf, and the two differ as soon as a kind is left out. Selection goes through
 * OnQiyuBtnClick, whether it comes from a tap or from select.
 */
#include "game/features/encounters/QiyuHomeLayer.h"

#include <algorithm>
#include <array>

#include "framework/core/Game.h"
#include "framework/core/LocalStore.h"
#include "game/common/AlertManager.h"
#include "game/common/RedPoint.h"
#include "game/common/ToastMessage.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/encounters/EncountersShared.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKScrollView.h"

namespace nf::encounters {
namespace {

ScreenRegistration<QiyuHomeLayer> qiyuHomeLayerRegistration{std::string(QiyuManager::kHomeLayer)};

constexpr float kTabScale = 0.9f;
constexpr float kTabX = 6;
constexpr int kTabZ = 10, kStripZ = 11;
// The tabs' marks sit at their top right corners, inside the strip.
constexpr Vec2 kPointOffset{-6, -6};
constexpr std::string_view kPointKey = "qiuyu";
constexpr int kGuideStill = 3;

using T = data::QiYuType;

// The hub's own gates: stone gambling, the sacrifice and the shop take each other's function ids here.
constexpr std::array<QiyuTab, 9> kTabs{{
    {1, "ui_new/qiyu/eatpig_btn.png", "ui_new/qiyu/eatpig_btn_s.png", "logic.qiyu.EatPigLayer", 901},
    {2, "ui_new/qiyu/yqm_anniu.png", "ui_new/qiyu/yqm_anniu_press.png", "logic.qiyu.JiayuanCodeLayer", 902},
    {3, "ui_new/qiyu/yabiao/yb_biaoju1.png", "ui_new/qiyu/yabiao/yb_biaoju.png", "logic.qiyu.EscortTranLayer", 903},
    {4, "ui_new/qiyu/hj_hujia1.png", "ui_new/qiyu/hj_hujia.png", "logic.qiyu.EscortingLayer", 904},
    {5, "ui_new/qiyu/btn_sign.png", "ui_new/qiyu/btn_sign_hl.png", "logic.qiyu.NewSignLayer", 905},
    {6, "ui_new/qiyu/btn_dushi.png", "ui_new/qiyu/btn_dushi_hl.png", "logic.qiyu.GambleLayer", 907},
    {7, "ui_new/qiyu/btn_jisi.png", "ui_new/qiyu/btn_jisi_h.png", "logic.qiyu.JiSiLayer", 909},
    {8, "ui_new/qiyu/identify/btn_jsjd1.png", "ui_new/qiyu/identify/btn_jsjd2.png", "logic.qiyu.IdentifyBaseLayer",
     908},
    {9, "ui_new/qiyu/btn_tmall.png", "ui_new/qiyu/btn_tmall_hl.png", "logic.qiyu.TmallLayer", 906},
}};

// The name ties a button to its kind and not to its place, so kind 4 is qiyuButton_4 even when it
// is the second tab.
std::string tabName(int kind) { return "qiyuButton_" + std::to_string(kind); }

}  // namespace

const QiyuTab& QiyuHomeLayer::tabOf(int kind) {
    // The table is indexed by kind less one, so its rows must stay in kind order. A kind outside
    // it is clamped: 0 gives the first row and 12 the ninth.
    return kTabs.at(std::size_t(std::clamp(kind, 1, int(kTabs.size())) - 1));
}

QiyuHomeLayer::QiyuHomeLayer() : TopBarScreen("encounters/QiyuHomeLayer") { setClassName("QiyuHomeLayer"); }

void QiyuHomeLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    guider_ = false;
    addTopBar(data::ModuleType::Qiyu, {data::HeadResType::COIN, data::HeadResType::SYCEE});
    // Hidden tabs keep listening, so that a hidden sign-in tab redraws at the daily reset.
    panes_ = kit::HostedPanes(find("panel_tab"), true, kit::HostedPanes::Hidden::Listening);
    // The tabs are those the server offers now; a later change of its switches leaves an open hub as it is.
    const auto& qiyu = the<QiyuManager>();
    for (int kind = 1; kind < static_cast<int>(T::Max); ++kind)
        if (qiyu.QiyuFuctionIsOpenByIndex(kind)) qiyuList_.push_back(kind);
    buildTabs();
}

void QiyuHomeLayer::buildTabs() {
    scrollView_ = find<QKScrollView>("scrollView");
    scrollView_->setTouchEnabled(true);
    scrollView_->setLocalZOrder(kStripZ);
    auto* strip = find("scrollView.panel_button");
    // The container is never shorter than the view: 3 tabs in a view 600 high need 420 and get
    // 600, while 7 tabs need 980 and get it. The strip's origin goes to the top edge, and tabs
    // hang below it at 0, -140, -280.
    const float height = std::max(kTabStep * float(qiyuList_.size()), scrollView_->getSize().height);
    scrollView_->setInnerContainerSizeForHeight(height);
    strip->setPosition(0, height);
    for (std::size_t i = 0; i < qiyuList_.size(); ++i) {
        const QiyuTab& tab = tabOf(qiyuList_[i]);
        auto tabButton = QKButton::create(std::string(tab.btnNormal));
        tabButton->setName(tabName(tab.index));
        tabButton->setAnchorPoint({0, 1});
        tabButton->setScale(kTabScale);
        tabButton->setPosition(kTabX, -kTabStep * float(i));
        strip->addChild(tabButton);
    }
}

QKWidget* QiyuHomeLayer::button(int place) const {
    // Place 0, which selected_ holds before the first selection, gives null here, and callers rely
    // on that.
    if (place < 1 || place > int(qiyuList_.size())) return nullptr;
    return find(tabName(qiyuList_[std::size_t(place - 1)]));
}

void QiyuHomeLayer::registerEvents() {
    TopBarScreen::registerEvents();
    for (std::size_t i = 0; i < qiyuList_.size(); ++i)
        onClick(tabName(qiyuList_[i]), [this, place = int(i + 1)] { OnQiyuBtnClick(place); });
    panes_.registerEvents();
}

void QiyuHomeLayer::removeEvents() {
    // The pane's screens let go before the hub does, the reverse of the order in registerEvents;
    // dispose keeps the same order.
    panes_.removeEvents();
    TopBarScreen::removeEvents();
}

void QiyuHomeLayer::onShow() {
    TopBarScreen::onShow();
    panes_.onShow();
}

void QiyuHomeLayer::dispose() {
    panes_.dispose();
    TopBarScreen::dispose();
}

void QiyuHomeLayer::select(int kind) {
    const auto it = std::ranges::find(qiyuList_, kind);
    // The position found counts from 0 and places from 1, hence the added one. With no tabs at
    // all, place 1 has no button and the tap does nothing.
    OnQiyuBtnClick(it == qiyuList_.end() ? 1 : int(it - qiyuList_.begin()) + 1);
}

void QiyuHomeLayer::OnQiyuBtnClick(int place) {
    if (!button(place) || place == selected_) return;
    const QiyuTab& tab = tabOf(qiyuList_[std::size_t(place - 1)]);
    // A function without a row is open.
    const int level = data::FunctionOpenConfigure().getOpenLevel(tab.funId).value_or(0);
    // The level is tested before anything changes, so a refused tap leaves the old tab, its
    // picture and its screen as they were.
    if (the<model::MainPlayer>().getLevel() < level) {
        toastMessage(data::stringUtils::format(data::text("common_function_openlevel"), level).value_or(""));
        return;
    }
    // On the first selection there is no earlier button, the cast yields null and no picture is
    // put back. This must come before selected_ moves on, since selectedKind reads it.
    if (auto* before = dynamic_cast<QKButton*>(button(selected_)))
        before->setTextureNormal(std::string(tabOf(selectedKind()).btnNormal));
    dynamic_cast<QKButton*>(button(place))->setTextureNormal(std::string(tab.btnSelect));
    selected_ = place;
    if (tab.index == static_cast<int>(T::Tmall))
        if (auto* store = Game::current().find<LocalStore>(); store && !store->getBool(kTouchTmallKey, false)) {
            store->setBool(kTouchTmallKey, true);
            store->flush();
        }
    // The builder may hold the tab by reference because tabOf returns a row of the static table.
    // The hub is set on the new screen before the pane receives it.
    panes_.show(tab.index, [this, &tab] {
        LayerPtr made = buildScreen(tab.layerName);
        made->setLocalZOrder(kTabZ);
        if (auto* screen = dynamic_cast<QiyuTabScreen*>(made.get())) screen->logic = this;
        return made;
    });
}

void QiyuHomeLayer::redraw() {
    const auto& qiyu = the<QiyuManager>();
    for (int kind : qiyuList_)
        setRedPoint(*find(tabName(kind)), qiyu.isHaveRedPointWithIndex(kind), kPointKey, kPointOffset);
    if (!guider_) setTableViewJumpTop();
}

void QiyuHomeLayer::setTableViewJumpTop() {
    if (!scrollView_) return;
    // The offset is the view's height less the tabs' height: 7 tabs in a view 600 high give 600 -
    // 980 = -380, which shows the first tab at the top.
    scrollView_->setContentOffset(
        {0, scrollView_->getSize().height - kTabStep * float(std::max<std::size_t>(qiyuList_.size(), 1))});
}

void QiyuHomeLayer::setTableViewTop(int mode) {
    if (mode != kGuideStill || !scrollView_) return;
    // From here on redraw leaves the strip where the tutorial put it. Offset 0 is the far end,
    // where the last tabs are.
    guider_ = true;
    scrollView_->setContentOffset({0, 0});
    scrollView_->setInertiaScrollEnabled(false);
}

void QiyuHomeLayer::setTableViewTopEnd() {
    if (scrollView_) scrollView_->setInertiaScrollEnabled(true);
}

}  // namespace nf::encounters
