/*
 * Shows the packs of one fixed-store list and keeps the clocks of timed packs current. refreshUI
 * takes the list's ids from MallManager, and fillCell looks each id up in the shop table when its
 * cell is drawn. A purchase and a minute timer both lead back to refreshUI. A tap passes only the
 * id to MallManager, which opens the shopping dialog.
 */
#include "game/features/mall/GiftsShopPage.h"

#include "game/common/kit/Countdown.h"
#include "game/common/kit/Part.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/TimeUtil.h"
#include "game/features/mall/MallManager.h"
#include "game/features/mall/ShopGoodsView.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::mall {
namespace {

constexpr double kMinuteMs = 60000;

using kit::part;

/// A pack can be bought: its row still exists and its limit is not reached.
bool packEnabled(int id) {
    const auto* row = data::ShopData().objectByID(id);
    if (!row) return false;
    auto& mall = the<MallManager>();
    // The limit depends on the VIP level: with a limit of 5, four bought leaves the pack on sale
    // and five closes it. A limited pack without a limit for that level counts as 0 and cannot be
    // bought.
    return !row->isLimited() ||
           mall.getPurchasedCount(id) < row->getMaxNum(the<model::MainPlayer>().getVipLevel()).value_or(0);
}

}  // namespace

GiftsShopPage::GiftsShopPage(int listType) : BaseLayer(std::string(kLayout)), listType_(listType) {
    setClassName(listType == kGiftList ? "GiftsShopPage" : "GiftsShopTimeLimitPage");
}

void GiftsShopPage::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    rows_ = kit::RowList(*find("panel_list"), *find("img_cell"), [this](QKWidget& cell, int i) { fillCell(cell, i); },
                         {.perRow = kPerRow, .rowGap = 12, .itemGap = 20});
}

void GiftsShopPage::registerEvents() {
    listen(MallManager::BuySuccessFromFixedStore, [this](int, int) { refreshUI(); });
    // The timer's handle is kept so that updateTime can remove it.
    minuteTimer_ = addTimer(kMinuteMs, Timers::kForever, nullptr, [this](double) { updateTime(); });
}

void GiftsShopPage::removeUI() {
    rows_ = {};
    BaseLayer::removeUI();
}

void GiftsShopPage::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void GiftsShopPage::refreshUI() {
    const QKArray<int> list = the<MallManager>().getFixedStoreCommodityList(listType_);
    commodityList_.assign(list.begin(), list.end());
    find("txt_empty")->setVisible(commodityList_.empty());
    // No scroll is asked for here, so the redraw each minute does not send the player back to the
    // top.
    rows_.setCount(int(commodityList_.size()));
}

void GiftsShopPage::updateTime() {
    const double now = data::GetGameTime();
    // A timed pack ending at 1000 is counting at 940 and ended at 1000. Either case asks for a
    // redraw; if neither occurs, the list has no timed pack and the timer is removed.
    bool counting = false, ended = false;
    for (int id : commodityList_) {
        const auto* row = data::ShopData().objectByID(id);
        if (!row || !row->isLimiteTime() || !row->endSeconds()) continue;
        (double(*row->endSeconds()) - now > 0 ? counting : ended) = true;
    }
    if (!counting && !ended && minuteTimer_) {
        the<Director>().removeTimer(*minuteTimer_);
        // Clearing the handle keeps a later call from removing the same timer twice.
        minuteTimer_.reset();
        return;
    }
    // A pack that has run out leaves the list at the redraw.
    if (counting || ended) refreshUI();
}

void GiftsShopPage::fillCell(QKWidget& cell, int index) {
    const int id = index < int(commodityList_.size()) ? commodityList_[index] : 0;
    const auto* row = data::ShopData().objectByID(id);
    const auto* item = row ? row->goodsTemplate() : nullptr;
    const auto* hero = row ? row->roleTemplate() : nullptr;
    cell.setVisible(item || hero);
    if (!row || (!item && !hero)) return;
    // The item wins if a row gives both; a hero has no item to draw, so its name, icon and quality
    // frame are set by hand.
    if (item) {
        drawItem(cell, *item, "btn_icon", "img_icon", "txt_name");
    } else {
        part<QKLabel>(cell, "txt_name")->setText(hero->getName());
        part<QKImage>(cell, "img_icon")->setTexture(hero->getIconPath());
        part<QKImage>(cell, "btn_icon")->setTexture(data::GetColorIconByQuality(hero->quality));
    }
    part<QKLabel>(cell, "txt_number")->setText(std::to_string(row->number));
    part(cell, "img_zhekou")->setVisible(row->old_price > 0);
    const auto end = row->isLimiteTime() ? row->endSeconds() : std::nullopt;
    const double now = data::GetGameTime();
    // The clock disappears at the very second the pack ends, since the end must lie strictly
    // ahead.
    part(cell, "bg_time")->setVisible(end && double(*end) > now);
    if (end && double(*end) > now)
        part<QKLabel>(cell, "LabelBMFont_ShopItemCell_1")
            ->setText(kit::countdownText(*end - std::int64_t(now), kit::ClockUnit::Minutes));
    // One result decides the sold-out look, the worth-having mark and whether the tile takes a
    // tap, so the three agree.
    const bool can = packEnabled(id);
    drawPrice(cell, the<MallManager>().getTotalPrice(id, 1).value_or(0), row->consume_type, heldOf(row->consume_type));
    drawSoldOut(cell, !can);
    // The marks read the pack's goods as an item, whatever it gives.
    markPiece(*part(cell, "img_icon"), row->res_id);
    markWorthHaving(*part(cell, "img_icon"), row->res_id, can);
    auto* tap = part(cell, "btn_node");
    tap->setTouchEnabled(can);
    tap->addZQListener(QKWIDGET_CLICK, [id] {
        play_press();
        the<MallManager>().openShoppingLayer(id);
    });
}

}  // namespace nf::mall
