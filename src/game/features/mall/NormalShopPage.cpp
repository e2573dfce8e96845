/*
 * Draws a random store as a grid of goods cells and runs its refresh button. A redraw copies the
 * store's commodity list from MallManager and then sets the row count, and fillCell turns an index
 * into that list into a bound cell. Taps and refreshes go out through MallManager, whose events
 * lead back to refreshUI, so the page never changes goods itself. The next-refresh text ticks with
 * the page's events, while the closing countdown has a scope of its own that removeUI must clear.
 */
#include "game/features/mall/NormalShopPage.h"

#include <fmt/format.h>

#include "engine/WhileAlive.h"
#include "framework/core/LocalStore.h"
#include "framework/core/Log.h"
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/Part.h"
#include "game/connection/CommonManager.h"
#include "game/data/ItemTable.h"
#include "game/data/ResourceUtil.h"
#include "game/data/RewardTables.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/data/TownTables.h"
#include "game/data/VipTable.h"
#include "game/features/mall/MallManager.h"
#include "game/features/mall/ShopGoodsView.h"
#include "game/features/top_up/VipRuleManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKScrollRichText.h"

namespace nf::mall {
namespace {

using data::RandomStoreType;

constexpr int kRecommended = 4;
// Goods whose hero depends on the player: isGoodsHeroInLineup resolves them through the player's
// profession.
constexpr int kMainHeroSoul = 2000;
/// The heart item keeps its name still on a scrolling page.
constexpr std::string_view kNameStrip = "scroll_name";
constexpr Vec2 kStripSize{90, 50};
constexpr float kStripSpeed = 0.3f;

using kit::part;

/// The page options of a store: the rare and treasure stores their own token rows and closing countdowns.
ShopPageOptions optionsOf(int storeType) {
    // The bare values fill tokenRow, closingCountdown and scrollNames in that order, so {4, true,
    // false} means token row 4, a countdown and still names. Reordering the struct's fields would
    // silently change these stores.
    switch (RandomStoreType(storeType)) {
        case RandomStoreType::Xiyou:
            return {3, true, false};
        case RandomStoreType::Zhenbao:
            return {4, true, false};
        case RandomStoreType::XinFa:
            return {1, false, true};
        case RandomStoreType::Role:
        case RandomStoreType::Role2:
            return {.heroMarks = true};
        default:
            return {};
    }
}

/// The name on a goods cell: plain, or as a strip scrolling through the label's place; a cell never shows both.
void showName(QKLabel& label, const std::string& name, bool scrolling) {
    // Cells are bound again at each redraw, so the strip of an earlier binding is looked up by
    // name and reused or removed rather than stacked.
    auto* strip = dynamic_cast<QKScrollRichText*>(label.getChildByName(kNameStrip));
    if (!scrolling) {
        if (strip) strip->removeFromParent();
        label.setText(name);
        return;
    }
    // The label is blanked so that its own text does not show behind the strip.
    label.setText("  ");
    if (!strip) {
        auto made = QKScrollRichText::create();
        made->setName(std::string(kNameStrip));
        made->setSize({kStripSize.x, kStripSize.y});
        // Centres the strip in the label: a label 120 wide puts the 90-wide strip at x = 15.
        made->setPosition({(label.getSize().width - kStripSize.x) / 2, (label.getSize().height - kStripSize.y) / 2});
        made->setSpeed(kStripSpeed);
        label.addChild(made);
        strip = made.get();
    }
    strip->setText(name);
}

}  // namespace

void bindShopItemCell(QKWidget& cell, const CommodityPtr& commodity, int storeType, bool scrollName) {
    const auto* item = commodity ? commodity->getTemplate() : nullptr;
    // A cell without a commodity, or whose goods have no item template, is hidden and left
    // otherwise untouched, so everything below may rely on the item.
    cell.setVisible(item != nullptr);
    if (!item) return;
    drawItem(cell, *item, "btn_icon", "img_icon", "txt_name");
    showName(*part<QKLabel>(cell, "txt_name"), item->name, scrollName && item->id != kHeartItem);
    markPiece(*part(cell, "img_icon"), item->id);
    part<QKLabel>(cell, "txt_number")->setText("1");
    // One flag decides the sold-out mark, the worth-having mark and whether the cell takes taps,
    // so the three cannot disagree.
    const bool can = commodity->isEnabled();
    drawPrice(cell, commodity->getPrice(), commodity->priceType(), heldOf(commodity->priceType()));
    drawSoldOut(cell, !can);
    markWorthHaving(*part(cell, "img_icon"), item->id, can);
    for (const char* hidden : {"img_zhekou", "bg_time"}) part(cell, hidden)->setVisible(false);
    auto* tap = part(cell, "btn_node");
    tap->setTouchEnabled(can);
    // The handler captures its own copy of the commodity pointer and store type, so a tap does not
    // depend on the page's list, which a redraw replaces.
    tap->addZQListener(QKWIDGET_CLICK, [commodity, storeType] {
        play_press();
        the<MallManager>().openRandomStoreShoppingLayer(storeType, commodity);
    });
}

// Options passed by a host replace the store's defaults as a whole, not field by field: passing
// only a token row also turns off the countdown, scrolling names and hero marks.
NormalShopPage::NormalShopPage(int storeType, std::optional<ShopPageOptions> options)
    : BaseLayer(std::string(kLayout)), type_(storeType), options_(options.value_or(optionsOf(storeType))) {
    setClassName("NormalShopPage");
}

void NormalShopPage::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The row list must exist before refreshUI below, which sets its count.
    rows_ = kit::RowList(*find("panel_list"), *find("img_cell"), [this](QKWidget& cell, int i) { fillCell(cell, i); },
                         {.perRow = kPerRow, .rowGap = 12, .itemGap = 20});
    for (const char* closing : {"img_close_word", "end_time"}) find(closing)->setVisible(options_.closingCountdown);
    mallRefreshTip_ = the<LocalStore>().getBool(kRefreshTipKey, false);
    refreshUI();
    // Comes after the loop above, since it may hide again the caption and time that the loop has
    // just shown.
    if (options_.closingCountdown) refreshOpenState();
}

void NormalShopPage::registerEvents() {
    onClick("btn_refresh", [this] { refresh(); });
    // A record without a type counts as type 0. Updates of other stores are ignored here, while
    // the two listeners below redraw whatever the store.
    listen(MallManager::RefreshSingleRandomStore, [this](const s2c::RANDOM_STORE& record) {
        if (record.type.value_or(0) == type_) refreshUI();
    });
    listen(MallManager::RefreshAllRandomStore, [this] { refreshUI(); });
    listen(MallManager::BuySuccessFromRandomStore,
           [this](const s2c::RANDOM_STORE_BUY_SUCCESS_NOTIFY&) { refreshUI(); });
    // Written once now so that the text does not wait for the first tick of the timer.
    writeRefreshTime();
    addTimer(data::kMsPerSecond, Timers::kForever, nullptr, [this](double) { writeRefreshTime(); });
}

void NormalShopPage::removeUI() {
    // Stops the closing countdown first: its callback holds a plain pointer to the time label,
    // which must not be used once the widgets are gone.
    countdown_.clear();
    endTimer_.reset();
    rows_ = {};
    BaseLayer::removeUI();
}

void NormalShopPage::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

// Changes only the store that is read. The options stay those of construction and the closing
// countdown is not started anew, so this suits stores that share the same options.
void NormalShopPage::setType(int storeType) {
    type_ = storeType;
    refreshUI();
}

void NormalShopPage::setRefreshButtonEnabled(bool on) {
    auto* button = find<QKButton>("btn_refresh");
    button->setTouchEnabled(on);
    button->setGrayEnabled(!on);
}

void NormalShopPage::setRefreshButtonVisiable(bool on) { find("btn_refresh")->setVisible(on); }

void NormalShopPage::refreshUI() {
    auto* store = the<MallManager>().getRandomStoreByType(type_);
    if (!store) logInfo(fmt::format("找不到随机商店信息 : {}", type_));
    // An unknown store gives an empty list and so no rows. The list has to be replaced before
    // setCount, because fillCell reads it.
    itemlist_ = store ? store->getCommodityList() : std::vector<CommodityPtr>{};
    rows_.setCount(int(itemlist_.size()));
    writeRefreshTime();
}

void NormalShopPage::fillCell(QKWidget& cell, int index) {
    // An index past the goods gives a null commodity, which hides the cell: with six goods in rows
    // of four, positions 6 and 7 stay empty.
    const CommodityPtr commodity = index < int(itemlist_.size()) ? itemlist_[index] : nullptr;
    bindShopItemCell(cell, commodity, type_, options_.scrollNames);
    const auto* entry = commodity ? commodity->getShopEntry() : nullptr;
    part(cell, "img_tuijian")->setVisible(options_.heroMarks && index < kRecommended);
    part(cell, "img_chuzhan")->setVisible(options_.heroMarks && entry && isGoodsHeroInLineup(entry->goods_id));
}

RoleShopPage::RoleShopPage(int storeType) : NormalShopPage(storeType, ShopPageOptions{.heroMarks = true}) {
    setClassName("RoleShopPage");
}

FactionShopPage::FactionShopPage(int storeType) : NormalShopPage(storeType) { setClassName("FactionShopPage"); }

bool isGoodsHeroInLineup(int goodsId) {
    const auto* goods = data::ItemData().objectByID(goodsId);
    if (!goods) return false;
    // The goods' usable field is read as a role id. The profession is tried only when that finds
    // no role and the goods are the main hero's soul.
    const auto* role = data::RoleData().objectByID(goods->usable);
    if (!role && goodsId == kMainHeroSoul) role = data::RoleData().objectByID(the<model::MainPlayer>().getProfession());
    if (!role) return false;
    const auto hero = the<model::CardRoleManager>().getRoleById(role->id);
    // A hero the player does not own, or one at position 0, counts as outside the line-up.
    return hero && hero->pos != 0;
}

void NormalShopPage::writeRefreshTime() {
    auto* label = findOptional<QKLabel>("txt_refresh_time");
    if (!label) return;
    auto* store = the<MallManager>().getRandomStoreByType(type_);
    label->setText(store ? store->getAutoRefreshTimeAsString(static_cast<std::int64_t>(data::GetGameTime())) : "");
}

// Minutes are not carried into hours, so 3605 seconds read "60:05".
std::string NormalShopPage::closingText(std::int64_t secondsLeft) {
    const std::int64_t s = std::max<std::int64_t>(secondsLeft, 0);
    return fmt::format("{:02}:{:02}", s / 60, s % 60);
}

int NormalShopPage::refreshRuleCode(int storeType) {
    switch (RandomStoreType(storeType)) {
        case RandomStoreType::XinFa:
            return 8419;
        case RandomStoreType::WeiWang:
            return 8422;
        case RandomStoreType::JINGPO:
            return 8424;
        default:
            // Stores without a case of their own derive the code from their type: type 7 would
            // give 8407.
            return 8400 + storeType;
    }
}

void NormalShopPage::refreshOpenState() {
    auto* store = the<MallManager>().getRandomStoreByType(type_);
    if (!store) return logInfo(fmt::format("找不到随机商店信息 : {}", type_));
    const auto* config = store->configure();
    auto* caption = find("img_close_word");
    auto* countdown = find<QKLabel>("end_time");
    // A player at the store's openVip level keeps it open for good, as in RandomStore::isOpen, so
    // there is no closing to announce.
    if (!config || the<model::MainPlayer>().getVipLevel() >= config->openVip) {
        caption->setVisible(false);
        countdown->setVisible(false);
        return;
    }
    caption->setVisible(true);
    // Without an opening time there is nothing to count from, and the caption stands alone.
    if (!store->getOpentime()) return countdown->setVisible(false);
    // Both terms are in milliseconds, which is why the game time below is scaled up from seconds
    // before subtracting.
    const std::int64_t closesAt = *store->getOpentime() + config->showTime;
    // Shows the time left; false once the store has closed.
    const auto show = [closesAt, countdown] {
        const auto nowMs = static_cast<std::int64_t>(data::GetGameTime() * data::kMsPerSecond);
        // Whole seconds, rounded down: 90500 ms left shows "01:30", and the last 999 ms already
        // count as closed.
        const std::int64_t left = (closesAt - nowMs) / 1000;
        countdown->setText(closingText(left));
        return left > 0;
    };
    // A store that has already closed shows 00:00 and needs no timer.
    if (!show()) return;
    // Not among the page's events, which a host ends while another page is shown: the countdown would stand still.
    endTimer_ =
        the<Director>().addTimer(countdown_, data::kMsPerSecond, Timers::kForever, nullptr, [this, show](double) {
            // Runs until the time is up, then removes its own timer. The id is checked first
            // because it is needed for the removal.
            if (show() || !endTimer_) return;
            the<Director>().removeTimer(*endTimer_);
            endTimer_.reset();
        });
}

// Only sends the request; the new goods appear when the manager's refresh event reaches the page.
void NormalShopPage::sendRefresh() { the<MallManager>().requestRefreshRandomStoreByType(type_); }

// Passes one gate after another, and the order decides what the player pays with: the rule's
// allowance, then tokens, then currency. Each gate that stops or takes over the refresh returns,
// so at most one request leaves per press.
void NormalShopPage::refresh() {
    auto& mall = the<MallManager>();
    auto* store = mall.getRandomStoreByType(type_);
    if (!store) return;
    const int code = refreshRuleCode(type_);
    auto& player = the<model::MainPlayer>();
    if (!the<top_up::VipRuleManager>().showUsedGoldTimeLayer(player.getVipRuleTimesByCode(code), code,
                                                             data::text("RandomStore_RefreshText1")))
        return;
    // The confirmations below may outlive the page (its group or tab replaced meanwhile): their answers hold it weakly.
    if (mall.isEnoughRefrshTool(engine::whileAlive(*this, [this] { sendRefresh(); }), options_.tokenRow)) return;
    const int cost = store->getRefreshCost();
    // Checked before the dialog, so a player who is short is never asked to confirm.
    if (!player.isEnough(costType_, cost)) return;
    if (mallRefreshTip_) return sendRefresh();
    // The ticked box is the device's choice: kept even when the page has gone meanwhile.
    const auto setSilenced = engine::whileAlive(*this, [this] { mallRefreshTip_ = true; });
    const auto remember = [setSilenced](bool ticked) {
        // An unticked box leaves the stored choice as it is; it does not clear it.
        if (!ticked) return;
        setSilenced();
        auto& store = the<LocalStore>();
        store.setBool(kRefreshTipKey, true);
        store.flush();
    };
    // The cancel handler needs the dialog, which does not exist until the call below returns. This
    // shared slot is captured empty and filled afterwards.
    auto dialog = std::make_shared<BaseLayer*>(nullptr);
    auto& tip = the<connection::CommonManager>().showOperateSureTipLayer(
        [refresh = engine::whileAlive(*this, [this] { sendRefresh(); }), remember](const std::any&, bool ticked) {
            refresh();
            remember(ticked);
        },
        [remember, dialog](const std::any&, bool ticked) {
            // Cancelling also remembers a ticked box, so the next press refreshes without asking.
            if (*dialog) the<AlertManager>().closeGivenOrTop(*dialog);
            remember(ticked);
        },
        {.title = data::text("common_pay_tips_2"),
         .msg = data::stringUtils::format(data::text("common_pay_tips_3"), store->getManualRefreshCount(), cost,
                                          data::GetResourceName(costType_)),
         .showtype = LayerMode::BlockAndGray});
    *dialog = &tip;
    // Adds the number of refreshes left when the VIP level has a rule: a benefit of 10 with 3 used
    // shows 7. Without a rule or a formatted text the line is omitted.
    if (const auto* rule = data::VipData().getVipItemByTypeAndVip(code, player.getVipLevel()))
        if (auto extra =
                data::stringUtils::format(data::text("RandomStore_RefreshText"),
                                          static_cast<int>(rule->benefit_value) - player.getVipRuleTimesByCode(code)))
            tip.showFreshTip(*extra);
}

}  // namespace nf::mall
