/*
 * Fills six ticket slots from the recharge ticket manager and switches them between two tabs.
 * Nothing but the tab is kept here: each redraw asks the manager for the counts again, so a ticket
 * change, a game reset or a new showing just calls refreshUI. The top-up sizes do not depend on
 * the tab and are written once, in initUI.
 */
#include "game/features/top_up/TicketBagLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/RedPoint.h"
#include "game/common/ScreenFunctions.h"
#include "game/connection/CommonManager.h"
#include "game/data/BaseDataManager.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TopUpTables.h"
#include "game/features/top_up/RechargeTicketManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::top_up {
namespace {

const ScreenRegistration<TicketBagLayer> ticketBagLayerRegistration{std::string(RechargeTicketManager::kBagPath)};
constexpr Vec2 kRedPointOffset{10, 5};

// Slots count from 1, as do the table rows and icon files that go with them.
std::string slot(int i) { return "img_quan" + std::to_string(i); }

}  // namespace

TicketBagLayer::TicketBagLayer() : BaseLayer(std::string(kLayout)) { setClassName("TicketBagLayer"); }

void TicketBagLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (int i = 1; i <= kMaxTicketNum; ++i) {
        // The slot number is also the row's id in the recharge table; a missing row shows a size
        // of 0.
        const auto* row = data::db().table<data::RechargeTable>().objectByID(i);
        find<QKLabel>(slot(i) + ".txt_size" + std::to_string(i))
            ->setText(data::stringUtils::format(data::text("RechargeTicket_size"), row ? row->sycee : 0).value_or(""));
    }
}

void TicketBagLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("btn_today", [this] { selectTab(kToday); });
    onClick("btn_tomorrow", [this] { selectTab(kTomorrow); });
    onClick("btn_help", [] { the<connection::CommonManager>().showRuleLyaer("bonusticket"); });
    listen(model::MainPlayer::GAME_RESET, [this] { refreshUI(); });
    listen(RechargeTicketManager::RECHARGE_TICKET_CHANGE_RESPONSE, [this](const auto&) { refreshUI(); });
}

void TicketBagLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void TicketBagLayer::selectTab(int tab) {
    // A tap on the open tab redraws nothing.
    if (tab == tab_) return;
    tab_ = tab;
    refreshUI();
}

int TicketBagLayer::countAt(int i) const {
    // The tab number is cast straight to the manager's type, so kToday and kTomorrow must keep the
    // values of TicketUseType.
    const auto list = the<RechargeTicketManager>().getListByType(TicketUseType(tab_));
    return RechargeTicketManager::getBagLayerNeedData(list, i);
}

void TicketBagLayer::refreshUI() {
    find<QKButton>("btn_today")
        ->setTextureNormal(tab_ == kToday ? "ui_new/pay/btn_jinri.png" : "ui_new/pay/btn_jinri2.png");
    find<QKButton>("btn_tomorrow")
        ->setTextureNormal(tab_ == kTomorrow ? "ui_new/pay/btn_mingri1.png" : "ui_new/pay/btn_mingri2.png");
    for (int i = 1; i <= kMaxTicketNum; ++i) {
        find<QKImage>(slot(i) + ".img_icon")->setTexture("ui_new/pay/ticket_icon" + std::to_string(i) + ".png");
        const int count = countAt(i);
        find<QKLabel>(slot(i) + ".txt_shuliang")->setText(std::to_string(count));
        // Called for slots without a point too, so that leaving today's tab or using the last
        // ticket takes the old point away.
        setRedPoint(*find(slot(i) + ".img_iconbg"), count > 0 && tab_ == kToday, "RechargeTicket" + std::to_string(i),
                    kRedPointOffset);
    }
    find<QKLabel>("txt-shuoming")
        ->setText(data::text(tab_ == kToday ? "RechargeTicket_shuoming_today" : "RechargeTicket_shuoming_tomorrow"));
}

}  // namespace nf::top_up
