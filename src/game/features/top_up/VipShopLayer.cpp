/*
 * Draws the VIP shop's ten cells from the pay manager's list and turns taps into confirmations
 * followed by requests. initUI builds the cells once; refreshUI, run on the refreshVIPShop event,
 * refills them by place without rebuilding them. A tap passes from a cell to the shop's buy with
 * the cell's place, and both buy and refresh ask the player before the manager sends anything.
 * Nothing is changed here after a request, so the screen keeps its old figures until refreshUI
 * runs again. Places count from 1, the cells_ array from 0.
 */
#include "game/features/top_up/VipShopLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/CloseArea.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/connection/CommonManager.h"
#include "game/data/BaseDataManager.h"
#include "game/data/GameEnums.h"
#include "game/data/QualityUtil.h"
#include "game/data/ResourceUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/top_up/PayManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::top_up {
namespace {

ScreenRegistration<VipShopLayer> vipShopLayerRegistration{std::string(PayManager::kVipShopLayer)};

constexpr Color3 kRed{255, 0, 0}, kWhite{255, 255, 255};
constexpr int kNoDiscount = 100;
// At this level refresh() looks for no higher one, so a player who has used up the day's refreshes
// gets a plain toast instead of the way to the top-up list.
constexpr int kTopVip = 18;

using kit::part;

}  // namespace

// --- a good ------------------------------------------------------------------------------------------------------

VipGoodsCell::VipGoodsCell() : BaseLayer(std::string(kLayout)) { setClassName("VipGoodsCell"); }

void VipGoodsCell::initUI(const WidgetPtr& ui) {
    // All three marks start hidden because the cell has no good yet. setData brings back the
    // discount and sold-out marks where they apply; bg_time stays hidden.
    BaseLayer::initUI(ui);
    for (const char* hidden : {"img_zhekou", "bg_time", "img_sold_out"}) find(hidden)->setVisible(false);
    find<QKLabel>("txt_number")->setText("1");
}

Size VipGoodsCell::getSize() const { return ui()->getSize(); }

void VipGoodsCell::setData(int place) {
    place_ = place;
    const VipShopGood* good = the<PayManager>().getVipShopData(place);
    const auto reward = good ? data::db().getReward({good->type, good->itemId, good->number}) : std::nullopt;
    // A place with no good, or a good whose reward cannot be resolved, hides the whole cell, so
    // the early return leaves no half-drawn cell visible.
    setVisible(good && reward);
    if (!good || !reward) return;

    auto* mark = find<QKImage>("img_zhekou");
    // A percent of 100 means full price and shows no mark; 80, for example, shows the picture for
    // 80.
    mark->setVisible(good->discountPercent != kNoDiscount);
    if (good->discountPercent != kNoDiscount) mark->setTexture(discountPicture(good->discountPercent));
    find<QKLabel>("txt_name")->setText(reward->name.value_or(""));
    auto* icon = find<QKImage>("img_icon");
    icon->setTexture(reward->path.value_or(""));
    find<QKLabel>("txt_number")->setText(std::to_string(good->number));
    auto* frame = find<QKPanel>("btn_icon");
    frame->setBackGroundImage(data::GetColorIconByQuality(reward->quality.value_or(1)));
    find<QKImage>("img_res_icon")->setTexture(data::GetResourceIcon(data::HeadResType::VIPJF));
    auto* price = find<QKLabel>("txt_price");
    price->setText(std::to_string(good->cost));
    // Unknown points count as 0, so a good with a cost above 0 is then priced in red. The colour
    // only informs: the cell can still be tapped.
    price->setColor(the<PayManager>().getVipIntegral().value_or(0) < good->cost ? kRed : kWhite);
    kit::addPieceImg(*icon, kit::MarkedGoods{good->type, good->itemId});

    const bool soldOut = good->purchaseNum > 0;
    find("img_sold_out")->setVisible(soldOut);
    frame->setGrayEnabled(soldOut);
    // A cell is refilled with other goods later, so its touch state is set both ways here;
    // otherwise a place once sold out would stay dead after new goods arrive.
    auto* tap = find("btn_node");
    tap->setTouchEnabled(!soldOut);
    onClick(*tap, [this] {
        if (logic_) logic_->buy(place_);
    });
}

// --- the shop ----------------------------------------------------------------------------------------------------

VipShopLayer::VipShopLayer() : BaseLayer(std::string(kLayout)) { setClassName("VipShopLayer"); }

void VipShopLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* panel = find("panel_vip");
    for (int i = 0; i < maxGoodsNum; ++i) {
        auto cell = makeLayer<VipGoodsCell>();
        cell->setLogic(this);
        const Size size = cell->getSize();
        // Cell i = 7 (place 8) gets column 2 and row 1, the third of the lower row.
        const int column = i % kPerRow, row = i / kPerRow;
        // Goods 1 to 5 in the upper row, 6 to 10 below, left to right.
        cell->setPosition({kColumnGap + float(column) * (size.width + kColumnGap),
                           panel->getSize().height - kRowGap - float(row + 1) * size.height - float(row) * kRowGap});
        cell->setVisible(false);
        panel->addChild(cell);
        cells_[std::size_t(i)] = cell;
    }
}

void VipShopLayer::registerEvents() {
    auto* close = find<QKButton>("btn_close");
    close->setClickAreaLength(kit::kCloseArea);
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
    onClick("btn_refresh", [this] { refresh(); });
    onClick("btn_tq", [this] {
        the<PayManager>().showVipLayer(LayerTween::None);
        the<AlertManager>().closeLayer(*this);
    });
    onClick("btn_cz", [this] {
        the<PayManager>().showPayLayer(nullptr, LayerTween::None);
        the<AlertManager>().closeLayer(*this);
    });
    listen(PayManager::refreshVIPShop, [this] { refreshUI(); });
}

void VipShopLayer::refreshUI() {
    // Unknown points leave the label empty instead of showing 0, which would read as a real
    // balance.
    const auto points = the<PayManager>().getVipIntegral();
    find<QKLabel>("txt_price")->setText(points ? std::to_string(*points) : std::string());
    for (int place = 1; place <= maxGoodsNum; ++place) cells_[std::size_t(place - 1)]->setData(place);
}

VipGoodsCell* VipShopLayer::cell(int place) const {
    return place >= 1 && place <= maxGoodsNum ? cells_[std::size_t(place - 1)].get() : nullptr;
}

void VipShopLayer::buy(int place) {
    // The good is looked up again at the tap, so the message and the request follow the list as it
    // is now; a place that has become empty does nothing.
    const VipShopGood* good = the<PayManager>().getVipShopData(place);
    if (!good) return;
    const auto reward = data::db().getReward({good->type, good->itemId, good->number});
    const auto message = data::stringUtils::format(data::text("VipShop_Sure_tips2"), good->cost * good->number,
                                                   reward ? reward->name.value_or("") : std::string(), good->number);
    // The server judges the points; the client offers every good that is not sold out.
    const int id = good->id, count = good->number;
    // The closure holds copies of the id and count rather than the good's pointer, because the
    // manager's list may change while the confirmation is open.
    the<connection::CommonManager>().showOperateSureLayer(
        [id, count](auto&&...) { the<PayManager>().sendVipShoppingData(id, count); }, nullptr,
        {.msg = message.value_or("")});
}

void VipShopLayer::refresh() {
    const int level = the<model::MainPlayer>().getVipLevel();
    const int allowed = PayManager::vipShopRefreshAllowance(level);
    const int used = the<model::MainPlayer>().getVipRuleTimesByCode(PayManager::kVipShopRefreshRule);
    auto& common = the<connection::CommonManager>();
    // With 3 refreshes allowed and 3 used the way to a higher level is offered; with 3 allowed and
    // 1 used the confirmation below says 2 are left.
    if (allowed <= used) {
        const auto next = level < kTopVip ? PayManager::nextVipShopRefreshLevel(level) : std::nullopt;
        if (!next) {
            toastMessage(data::text("VipShop_Refresh"));
            return;
        }
        common.showOperateSureLayer(
            [](auto&&...) { the<PayManager>().showPayLayer(); }, nullptr,
            {.uiconfig = std::string("common/NeedTpPayLayer"),
             .title = std::string(data::text("common_up_vip")),
             .msg = data::stringUtils::format(data::text("vip_vipShopping_not_enough"), *next)});
        return;
    }
    common.showOperateSureLayer([](auto&&...) { the<PayManager>().sendVipShopInfo(); }, nullptr,
                                {.msg = data::stringUtils::format(data::text("VipShop_Sure_tips"), allowed - used)});
}

}  // namespace nf::top_up
