/*
 * Builds the mining home screen around a two-page view, and the hub pane that leads to it. The
 * pane's button only sends a request; the manager opens the screen when the answer arrives and
 * calls loadData with the page to start on. The page view builds its pages through addPage, which
 * keeps a raw pointer to each in pageItems_ so that later refreshes can reach them. Page changes
 * come back through onPageChange, which tells the manager the page and redraws it. Closing resets
 * the manager's open flag and stops both pages and the sound.
 */
#include "game/features/mines/MiningLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/hubs/HubPanes.h"
#include "game/features/mines/LootMineralItem.h"
#include "game/features/mines/MiningItem.h"
#include "game/features/mines/MiningManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"
#include "widgets/TPageView.h"

namespace nf::mines {
namespace {

ScreenRegistration<MiningLayer> miningLayerRegistration{std::string(kMiningLayerPath)};
hubs::PaneRegistration<MiningHomeLayer> pane{std::string(MiningHomeLayer::kPath)};

// Pages are numbered from 1 but stored from 0, so page 2 is pageItems_[1].
constexpr int kRobPage = 1, kMinesPage = 2, kPages = 2;
constexpr int kPageZ = 2, kButtonZ = 3, kItemZ = 3;

/// The page turned from the my-mines page stops the mining sound and its loop at once.
void stopSound() {
    // The effect now playing and the timer that replays it are separate: stopping just the effect
    // would let the loop start a new one within two seconds.
    auto& mining = the<MiningManager>();
    mining.stopMiningSound();
    mining.stopMiningLoop();
}

}  // namespace

MiningLayer::MiningLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("MiningLayer");
    setLayerName(std::string(kMiningLayerPath));
}

void MiningLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::Mining,
              {data::HeadResType::JIEKUANGLING, data::HeadResType::COIN, data::HeadResType::SYCEE}, 10);
    find("bg_guyongcishu")->setVisible(false);
    find("bg_leijishouru")->setVisible(false);
    kit::setLabelText(find("txt_jrybgy"), data::text("MiningLayer_text1"));
    find("btn_last")->setLocalZOrder(kButtonZ);
    find("btn_next")->setLocalZOrder(kButtonZ);
    auto* area = find("panel_list");
    pages_ = TPageView::create();
    pages_->setTouchEnabled(true);
    pages_->setBounceEnabled(false);
    pages_->setSize(area->getSize());
    pages_->setAnchorPoint({0, 0});
    pages_->setPosition(0, 0);
    // Both callbacks are set before loadData gives the view its length and start index, since the
    // pages come from addPage.
    pages_->setAddFunc([this](int page) { return addPage(page); });
    pages_->setChangeFunc([this] { onPageChange(); });
    area->addChild(pages_, kPageZ);
    showUIData();
}

void MiningLayer::registerEvents() {
    TopBarScreen::registerEvents();
    onClick("btn_lqyj", [] { the<MiningManager>().requestBrokerage(); });
    onClick("btn_guizhe", [] { the<connection::CommonManager>().showRuleLyaer("caikuang"); });
    onClick("btn_zhandoujilu", [] { the<MiningManager>().gotoFightReport(); });
    onClick("btn_djbz", [] { the<MiningManager>().EnterMainArmy(); });
    // No check is needed here: on page 1 this asks for page 0, which turnTo ignores.
    onClick("btn_last", [this] { turnTo(pageIndex_ - 1); });
    onClick("btn_next", [this] { turnTo(pageIndex_ + 1); });
    onClick("btn_hkRecord", [] { the<MiningManager>().gotoMiningResult(); });
    // New mine data redraws the totals and the page in view; the other page is redrawn when the
    // player turns to it.
    listen(MiningManager::EVENT_UPDATE_MINERALINFO, [this] {
        showUIData();
        showInfoForPage(pageIndex_);
    });
}

void MiningLayer::removeEvents() {
    // A cached screen is not removed when it closes, only silenced: what its removal would do happens here, so that
    // the next mines open it again and no sound outlives it.
    auto& mining = the<MiningManager>();
    mining.setIsOpenMiningLayer(false);
    // An entry stays null until addPage has built that page, so closing early stops just the pages
    // that exist.
    for (auto* page : pageItems_)
        if (page) page->stopPage();
    stopSound();
    TopBarScreen::removeEvents();
}

void MiningLayer::onShow() {
    TopBarScreen::onShow();
    // Index 0 means loadData has not run yet and there is nothing to redraw. A screen shown again
    // still has its last index and refreshes that page.
    if (pageIndex_ != 0) showInfoForPage(pageIndex_);
}

void MiningLayer::loadData(int page) {
    // The raw pointers are cleared before the pages they point into are removed, so no refresh can
    // follow a stale one.
    pageItems_ = {};
    pages_->_removeAllPages();
    pages_->setMaxLength(kPages);
    pages_->InitIndex(page);
    showInfoForPage(page);
    if (page == kRobPage) stopSound();
}

void MiningLayer::showUIData() {
    // Before the first mine answer, or when a field is missing, both totals read 0 and the claim
    // button is off.
    const auto& info = the<MiningManager>().getRoleMineInfo();
    const long long brokerage = info ? info->brokerageTotal.value_or(0) : 0;
    kit::setLabelText(find("txt_guyongcishu"), std::to_string(info ? info->hireTime.value_or(0) : 0));
    kit::setLabelText(find("txt_leijishouru"), std::to_string(brokerage));
    // Greyed and untouchable while there is nothing to claim.
    if (auto* claim = find<QKButton>("btn_lqyj")) claim->setEnabled(brokerage > 0);
    if (auto* records = find<QKButton>("btn_hkRecord"))
        records->setTextureNormal(brokerage > 0 ? "ui_new/mining/img_qianxiang1.png"
                                                : "ui_new/mining/img_qianxiang2.png");
}

void MiningLayer::showInfoForPage(int page) {
    find("btn_last")->setVisible(page == kMinesPage);
    find("btn_next")->setVisible(page == kRobPage);
    find("btn_djbz")->setVisible(page == kRobPage);
    // The index is recorded even when that page has not been built; its item is then null and the
    // refresh is skipped.
    pageIndex_ = page;
    if (page >= 1 && page <= kPages)
        if (auto* item = pageItems_[std::size_t(page - 1)]) item->setData();
}

engine::NodePtr MiningLayer::addPage(int page) {
    auto* area = find("panel_list");
    auto holder = QKPanel::create();
    holder->setSize(area->getSize());
    LayerPtr item;
    if (page == kRobPage) {
        auto rob = makeLayer<LootMineralItem>();
        // The array does not own the page. The local pointer ends with this call, and the item
        // lives on as a child of its holder.
        pageItems_[0] = rob.get();
        item = rob;
    } else {
        auto mines = makeLayer<MiningItem>();
        pageItems_[1] = mines.get();
        item = mines;
    }
    holder->addChild(item, kItemZ);
    // Fills the page at once, so that it does not stay blank until the next mine event.
    if (auto* p = pageItems_[std::size_t(page - 1)]) p->setData();
    return holder;
}

void MiningLayer::onPageChange() {
    const int page = pages_->_getCurPageIndex();
    the<MiningManager>().setPage(page);
    showInfoForPage(page);
    if (page == kRobPage) stopSound();
}

void MiningLayer::turnTo(int page) {
    if (page < 1 || page > kPages) return;
    the<MiningManager>().setPage(page);
    // Scrolling takes a position from 0, while InitIndex and _getCurPageIndex work with page
    // numbers from 1: turning to page 2 passes 1. pageIndex_ is left alone here and follows in
    // onPageChange.
    pages_->scrollToPage(page - 1);
}

// --- the hub's pane -----------------------------------------------------------------------------------------------

MiningHomeLayer::MiningHomeLayer() : BaseLayer(std::string(kLayout)) { setClassName("MiningHomeLayer"); }

LayerPtr MiningHomeLayer::panel() { return LayerPtr(makeLayer<MiningHomeLayer>()); }

std::shared_ptr<BaseScene> MiningHomeLayer::scene() { return BaseScene::sceneOf<MiningHomeLayer>(); }

void MiningHomeLayer::registerEvents() {
    onClick("btn_go", [] {
        auto& mining = the<MiningManager>();
        const int level = mining.getMineOpenLevel();
        // Below the opening level the click shows the level needed and sends nothing. With an
        // opening level of 20, level 19 gets the message and level 20 sends the request.
        if (the<model::MainPlayer>().getLevel() < level) {
            toastMessage(data::stringUtils::format(data::text("common_function_openlevel"), level).value_or(""));
            return;
        }
        mining.requestMiningInfo();
    });
}

}  // namespace nf::mines
