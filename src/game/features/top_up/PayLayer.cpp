/*
 * Draws the list of rows on sale and hands a tap on one to PayManager as a purchase. Setting up
 * the screen collects the row ids and builds the list, but nothing is drawn until a record list
 * arrives, since the badges depend on what was bought before. From then on a completed payment, a
 * ticket change or a game reset redraws everything from the managers' current state. Leaving the
 * screen resets the pay source and runs the opener's callback once.
 */
#include "game/features/top_up/PayLayer.h"

#include <cmath>

#include "game/common/AlertManager.h"
#include "game/common/AutoTestManager.h"
#include "game/common/RedPoint.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/CloseArea.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/Part.h"
#include "game/data/Texts.h"
#include "game/data/TopUpTables.h"
#include "game/features/top_up/PayManager.h"
#include "game/features/top_up/RechargeTicketManager.h"
#include "game/features/top_up/VipLayer.h"
#include "game/model/MainPlayer.h"
#include "messages/top_up.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::top_up {
namespace {

ScreenRegistration<PayLayer> payLayerRegistration{std::string(PayManager::kPayLayer)};

// Both ends are included: addVipEffect uses them for the loop that stops old effects and for the
// range check.
constexpr int kFirstAnimatedVip = 16, kLastAnimatedVip = 18;
constexpr int kVipEffectZ = 200;

using kit::part;

std::string effectName(int level) { return "vip_" + std::to_string(level); }

}  // namespace

// The node keeps no note of which level it shows, so all the possible effects are stopped first.
// Level 17 stops vip_16, vip_17 and vip_18, then plays vip_17 at the node's centre; level 12 just
// stops them.
void addVipEffect(QKWidget& node, int level) {
    for (int l = kFirstAnimatedVip; l <= kLastAnimatedVip; ++l) kit::EffectPlayer::stop(node, effectName(l));
    if (level < kFirstAnimatedVip || level > kLastAnimatedVip) return;
    const Size size = node.getSize();
    kit::EffectPlayer::play(node, effectName(level), {.at = {size.width / 2, size.height / 2}, .z = kVipEffectZ});
}

// An unknown row gives an empty badge. Take 300 ingots, 30 extra, a double ratio of 0.5 and a
// first multiple of 1: a first purchase promises 150 + 300 = 450, a repeat 150 + 30 = 180, and a
// month card 180 in both cases.
RechargeBadge rechargeBadge(int rechargeId, bool boughtBefore) {
    auto& pay = the<PayManager>();
    const auto* row = pay.rechargeList().objectByID(rechargeId);
    if (!row) return {};
    std::int64_t doubled = 0;
    // A stored ratio of 0 means no offer. Fractions round up, as in PayManager::onPayComplete:
    // half of 25 ingots counts as 13.
    if (const auto it = pay.doubleRechargeInfo().find(rechargeId); it != pay.doubleRechargeInfo().end() && it->second)
        doubled = static_cast<std::int64_t>(std::ceil(it->second * double(row->sycee)));
    RechargeBadge badge;
    badge.doubled = doubled != 0;
    if (boughtBefore) {
        // With neither extra nor doubled ingots the amount stays absent, so the cell hides the
        // badge instead of showing 0.
        if (row->extra_sycee > 0 || doubled > 0) badge.amount = doubled + row->extra_sycee;
        return badge;
    }
    badge.firstMark = true;
    // The month cards never get the first-purchase bonus: their badge promises what the completion gives.
    const bool card = rechargeId == PayManager::kSmallCardRow || rechargeId == PayManager::kBigCardRow;
    badge.amount = doubled + (card ? row->extra_sycee : std::int64_t(row->sycee) * PayManager::firstMultiple());
    return badge;
}

PayLayer::PayLayer() : BaseLayer(std::string(kLayout)) { setClassName("PayLayer"); }

// The list works with positions in shown_, which follow the table's order and are not row ids.
// RowList counts from 0 and fillRechargeNode from 1, hence the + 1. The gaps are what the item
// leaves of its slot: 275 - 260 = 15 across, 160 - 150 = 10 down.
void PayLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (const auto& row : the<PayManager>().rechargeList())
        if (row.is_show == 1) shown_.push_back(row.id);
    scrollView_ = find("panel_scrollview");
    rows_ = kit::RowList(
        *scrollView_, [] { return the<ScreenLayouts>().load("top_up/RechargeItem"); }, kItemSize,
        [this](QKWidget& node, int index) { fillRechargeNode(node, index + 1); },
        {.perRow = kColumns,
         .rowGap = LIST_ITEM_HEIGHT - kItemSize.height,
         .itemGap = LIST_ITEM_WIDTH - kItemSize.width});
}

void PayLayer::registerEvents() {
    // Arms the closing step in removeEvents.
    open_ = true;
    auto* close = find<QKButton>("btn_close");
    close->setClickAreaLength(kit::kCloseArea);
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
    onClick("btn_tq", [this] {
        the<PayManager>().showVipLayer(LayerTween::None);
        the<AlertManager>().closeLayer(*this);
    });
    onClick("btn_sc", [this] {
        the<PayManager>().showVipShopLayer(LayerTween::None);
        the<AlertManager>().closeLayer(*this);
    });
    onClick("btn_zengquanbag", [] { the<PayManager>().openTicketLayer(); });
    listen(PayManager::EVENT_PAY_COMPLETE, [this](const s2c::PAY_COMPLETE&) { refreshUI(); });
    // This listener alone can start the drawing; the others call refreshUI, which returns at once
    // until drawn_ is set.
    listen(PayManager::RECORD_LIST, [this](const s2c::PAY_RECORD_LIST& record) { loadRecordListata(record); });
    listen(model::MainPlayer::GAME_RESET, [this] { refreshUI(); });
    listen(RechargeTicketManager::RECHARGE_TICKET_CHANGE_RESPONSE, [this](const auto&) { refreshUI(); });
}

void PayLayer::removeEvents() {
    // The flag keeps a second removeEvents from repeating the closing work. The callback is taken
    // out of its field before it runs, so one that sets a new callback does not lose it.
    if (open_) {
        open_ = false;
        the<PayManager>().setPaySource(0);
        if (auto callback = std::exchange(closeCallback_, nullptr)) callback();
    }
    BaseLayer::removeEvents();
}

// The record itself is not read: the badges ask isHavePay, which looks in the cache that
// PayManager fills before it dispatches.
void PayLayer::loadRecordListata(const s2c::PAY_RECORD_LIST&) {
    drawn_ = true;
    refreshUI();
}

void PayLayer::refreshUI() {
    if (!drawn_) return;
    if (const auto* tests = Game::current().find<AutoTestManager>())
        tests->addAutoTestName(*scrollView_, "scroll_viewLen_" + std::to_string(the<PayManager>().rechargeNum()));
    // A redraw keeps the scroll offset; the first drawing shows the top of the list.
    if (rows_.count() != int(shown_.size()))
        rows_.setCount(int(shown_.size()));
    else
        rows_.refresh();
    drawVip();
    setRedPoint(*find("btn_zengquanbag"), the<RechargeTicketManager>().haveTodayUse(), "RechargeTicket", {10, 5});
}

void PayLayer::drawVip() {
    auto& pay = the<PayManager>();
    auto& player = the<model::MainPlayer>();
    // Decided at each drawing: the cached list must offer the shop once the player reaches its level.
    find("btn_sc")->setVisible(pay.isOpenVIPShop());
    // Judged by the player's own total, not by the purchase records that decide the badges.
    find("img_fisrtPay")->setVisible(player.getTotalRecharge() == 0);
    find("node_notVip")->setVisible(false);
    drawVipProgress(*find("node_vip"), *find("node_topVip"));
}

// Position picks the ticket and the ingot picture; the row id picks the price, the records and the
// purchase. With shown_ = {4, 7}, position 2 sells row 7 under the picture VIP_yb2.png. Nodes are
// filled again at each refresh, so whatever may be absent has to be hidden or emptied here.
void PayLayer::fillRechargeNode(QKWidget& node, int position) {
    auto& pay = the<PayManager>();
    const int rechargeId = shown_[std::size_t(position - 1)];
    const auto* row = pay.rechargeList().objectByID(rechargeId);
    if (const auto* tests = Game::current().find<AutoTestManager>())
        tests->addAutoTestName(node, "scroll_view_" + std::to_string(rechargeId));
    auto* bg = part(node, "bg");
    bg->setTag(rechargeId);
    onClick(*bg, [rechargeId, position] { the<PayManager>().pay(rechargeId, position); });

    auto* mark = part<QKImage>(node, "img_keyongzengquan");
    const auto ticket = pay.ticketIconAt(position);
    mark->setVisible(ticket.has_value());
    if (ticket) mark->setTexture("ui_new/pay/icon_zengquan" + std::to_string(*ticket) + ".png");
    const RechargeBadge badge = rechargeBadge(rechargeId, pay.isHavePay(rechargeId));
    part(node, "Img_shouci")->setVisible(badge.firstMark);
    auto* badgeImage = part<QKImage>(node, "img_fisrtPay");
    badgeImage->setVisible(badge.amount.has_value());
    part(node, "txt_num")->setVisible(badge.amount.has_value());
    // Stopped before the amount is tested, or a node that has lost its badge would keep the effect
    // running.
    kit::EffectPlayer::stop(*badgeImage, "effect/pay_item_effect.xml");
    if (badge.amount) {
        badgeImage->setTexture(badge.doubled ? "ui_new/pay/bg_zengsong.png" : "ui_new/pay/vip60.png");
        part<QKLabel>(node, "txt_num")->setText(std::to_string(*badge.amount));
        kit::EffectPlayer::play(*badgeImage, "effect/pay_item_effect.xml",
                                {.at = {badgeImage->getSize().width / 2, badgeImage->getSize().height / 2},
                                 .behindPicture = true,
                                 .scale = 0.8f});
    }
    part<QKImage>(node, "img_icon")->setTexture("ui_new/pay/VIP_yb" + std::to_string(position) + ".png");
    part<QKLabel>(node, "txt_sycee")->setText(row ? std::to_string(row->sycee) : std::string());
    part<QKLabel>(node, "txt_price")->setText(row ? std::to_string(row->price) : std::string());
}

QKWidget* PayLayer::rowNode(int position) const { return rows_.itemAt(position - 1); }

}  // namespace nf::top_up
