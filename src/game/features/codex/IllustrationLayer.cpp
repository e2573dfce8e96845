/*
 * Runs the codex screen, whose tabs each show one page inside a common panel. A click stores the
 * new index, and drawDefault then swaps the visible page and repaints the buttons; initUI takes
 * the same path for the tab given at construction. Pages are built when first chosen and kept in
 * pages_, so returning to a tab only shows its page again.
 */
#include "game/features/codex/IllustrationLayer.h"

#include "framework/core/SceneManager.h"
#include "game/common/AlertManager.h"
#include "game/common/RedPoint.h"
#include "game/features/codex/IllustrationManager.h"
#include "game/features/codex/IllustrationPage.h"
#include "widgets/QKButton.h"

namespace nf::codex {
namespace {

ScreenRegistration<IllustrationLayer> illustrationLayerRegistration{
    std::string(IllustrationManager::kIllustrationLayer)};

// A tab's place in the table is its number in pages_, in pageConfig and in the click handlers, so
// entries cannot be reordered alone.
struct Tab {
    const char* widget;
    const char* normal;
    const char* selected;
};
// In the order of the tab constants. The formation pair is the other way round.
constexpr Tab kTabButtons[IllustrationLayer::kTabs] = {
    {"btn_role", "ui_new/handbook/tj_xiake11.png", "ui_new/handbook/tj_xiake1.png"},
    {"btn_equipment", "ui_new/handbook/tj_zhuangbei11.png", "ui_new/handbook/tj_zhuangbei1.png"},
    {"btn_tianshu", "ui_new/handbook/tj_tianshu11.png", "ui_new/handbook/tj_tianshu1.png"},
    {"btn_xinfa", "ui_new/handbook/tj_xf11.png", "ui_new/handbook/tj_xf1.png"},
    {"btn_zhenfa", "ui_new/handbook/tj_zf1.png", "ui_new/handbook/tj_zf11.png"},
    {"btn_zhanchong", "ui_new/handbook/tj_zhanchong11.png", "ui_new/handbook/tj_zhanchong1.png"},
    {"btn_miyao", "ui_new/handbook/tj_my11.png", "ui_new/handbook/tj_my1.png"},
};
// Only the heroes, equipment and sky books are offered; the other pages stay reachable by their constant.
constexpr const char* kHiddenButtons[] = {"btn_xklz", "btn_miyao", "btn_zhenfa", "btn_xinfa", "btn_zhanchong"};

}  // namespace

IllustrationLayer::IllustrationLayer(int defaultIndex)
    : TopBarScreen(std::string(kLayout)), defaultIndex_(defaultIndex) {
    setClassName("IllustrationLayer");
}

IllustrationLayer::~IllustrationLayer() = default;

void IllustrationLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    // The ground and the top bar span the window, whatever its width.
    const Size window = the<SceneManager>().stack().getWinSize();
    auto* bg = find("img_bg");
    bg->setPosition(window.width / 2, window.height / 2);
    addTopBar(data::ModuleType::HandBook, {data::HeadResType::COIN, data::HeadResType::SYCEE});
    for (const char* name : kHiddenButtons) find(name)->setVisible(false);
    // This builds the first page at once, so it has to follow the loading of the layout that holds
    // panel_content.
    drawDefault();
}

void IllustrationLayer::registerEvents() {
    TopBarScreen::registerEvents();
    // The tab is captured by value, because the loop variable is gone by the time of a click. The
    // hidden buttons get their handlers too.
    for (int tab = 0; tab < kTabs; ++tab) onClick(kTabButtons[tab].widget, [this, tab] { BtnClickHandle(tab); });
    onClick("btn_xklz", [this] { OnZhuanJiClick(); });
}

void IllustrationLayer::onShow() {
    TopBarScreen::onShow();
    // Evaluated on each show, so the mark can change after the player returns from another screen.
    setRedPoint(*find("btn_xklz"), the<IllustrationManager>().checkRedPoint(), "btn_zhuanji");
    find("btn_zhanchong")->setVisible(false);
}

void IllustrationLayer::dispose() {
    // Tabs that were never chosen have an empty slot.
    for (auto& page : pages_)
        if (page) page->dispose();
    TopBarScreen::dispose();
}

// Null for an index out of range and also for a tab not opened yet. The pointer is borrowed;
// pages_ keeps the page.
IllustrationPage* IllustrationLayer::page(int tab) const {
    return tab >= 0 && tab < kTabs ? pages_[static_cast<std::size_t>(tab)].get() : nullptr;
}

void IllustrationLayer::BtnClickHandle(int btnIndex) {
    // A click on the tab already open changes nothing.
    if (btnIndex == defaultIndex_) return;
    defaultIndex_ = btnIndex;
    drawDefault();
}

// An index out of range opens no page and paints all buttons as unselected, and a later click on
// any tab still works.
void IllustrationLayer::drawDefault() {
    if (defaultIndex_ >= 0 && defaultIndex_ < kTabs) choose(defaultIndex_);
    brushBtnState();
}

// The index must be in range, which drawDefault checks. The old page is hidden before the new one
// is shown, so choosing the same tab twice still ends with it visible.
void IllustrationLayer::choose(int tab) {
    if (current_) current_->setVisible(false);
    // Taken by reference, so that the page made below is stored in its slot.
    auto& holder = pages_[static_cast<std::size_t>(tab)];
    if (!holder) {
        holder = makeLayer<IllustrationPage>(pageConfig(tab));
        find("panel_content")->addChild(holder, 1);
    }
    current_ = holder.get();
    current_->setVisible(true);
}

// Repaints all the buttons, so the previously selected one need not be remembered.
void IllustrationLayer::brushBtnState() {
    for (int tab = 0; tab < kTabs; ++tab) {
        const Tab& button = kTabButtons[tab];
        find<QKButton>(button.widget)->setTextureNormal(tab == defaultIndex_ ? button.selected : button.normal);
    }
}

void IllustrationLayer::OnZhuanJiClick() { the<IllustrationManager>().openZhuanJi(); }

}  // namespace nf::codex
