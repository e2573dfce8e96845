/*
 * Shows two month cards and a panel for holding both, all read from the month card manager. initUI
 * writes what does not depend on a card's status, and refreshUI sets the days, buttons and
 * pictures, on each showing and whenever the manager reports new card records. Taps only call the
 * manager; the buttons change when its update event comes back. refreshUI does not recompute any
 * status, so the manager must have done that beforehand, as it does when it opens this screen or
 * takes in a report.
 */
#include "game/features/top_up/MonthCardLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/RedPoint.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/top_up/MonthCardManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::top_up {
namespace {

ScreenRegistration<MonthCardLayer> monthCardLayerRegistration{std::string(MonthCardManager::kMonthCardLayer)};

using M = MonthCardManager;

/// What holding both cards gives each day, shown by the pair panel's icon.
constexpr int kPairRewardGoods = 40343;

// Builds the dotted path to a widget inside one card's panel: kind 2 with "Btn_buy" gives
// "Card2.Btn_buy".
std::string cardPath(int kind, std::string_view widget) {
    return "Card" + std::to_string(kind) + "." + std::string(widget);
}

std::string daysText(int days) {
    // If the text cannot be formatted, the label is left empty.
    return data::stringUtils::format(data::text("MonthCardLayer_text1"), days).value_or("");
}

}  // namespace

MonthCardLayer::MonthCardLayer() : BaseLayer(std::string(kLayout)) { setClassName("MonthCardLayer"); }

void MonthCardLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto& cards = the<M>();
    for (int kind : {M::CARD_TYPE_1, M::CARD_TYPE_2}) {
        const CardStatus& card = cards.getBtnStatus(kind);
        find<QKLabel>(cardPath(kind, "txt_price"))->setText(std::to_string(card.RMB));
        find<QKLabel>(cardPath(kind, "Label_Card_1"))->setText(std::to_string(card.sycee));
        find<QKLabel>(cardPath(kind, "txt_name"))
            ->setText(
                data::text(kind == M::CARD_TYPE_1 ? std::string_view("MonthCardLayer_small") : "MonthCardLayer_big"));
        find<QKLabel>(cardPath(kind, "txt_desc"))
            ->setText(data::text(kind == M::CARD_TYPE_1 ? std::string_view("MonthCardLayer_small_desc")
                                                        : "MonthCardLayer_big_desc"));
        find<QKImage>(cardPath(kind, "img_icon"))
            ->setTexture(kind == M::CARD_TYPE_1 ? "ui_new/pay/VIP_yb2.png" : "ui_new/pay/VIP_yb3.png");
        kit::addBtnWaterEffect(*find(cardPath(kind, "Btn_buy")), true);
        find(cardPath(kind, "btn_xufei"))->setVisible(false);
        // This button only marks a reward as taken, so it takes no touches.
        find(cardPath(kind, "Btn_got"))->setTouchEnabled(false);
    }
    find("img_weijihuo")->setVisible(true);
    find("img_yijihuo")->setVisible(false);
    find("panel_sykd")->setVisible(false);  // the double-card reward stays hidden
}

void MonthCardLayer::registerEvents() {
    onClick("Btn_Close", [] { the<AlertManager>().close(); });
    for (int kind : {M::CARD_TYPE_1, M::CARD_TYPE_2}) {
        onClick(cardPath(kind, "Btn_buy"), [kind] { the<M>().chongzhi(kind); });
        // Renewing goes the same way as buying; the two buttons differ only in when refreshUI
        // shows them.
        onClick(cardPath(kind, "btn_xufei"), [kind] { the<M>().chongzhi(kind); });
        onClick(cardPath(kind, "Btn_get"), [kind] { the<M>().lingqu(kind); });
    }
    onClick("panel_sykd.bg_icon", [] { ShowItemTipLayer(kPairRewardGoods, int(data::EnumDropType::GOODS)); });
    onClick("panel_sykd.btn_get", [] {
        // The status is read at the tap, so a bound listener never acts on an old one. A reward
        // already taken matches neither branch, and the tap does nothing.
        const int status = the<M>().getBtnStatus(M::CARD_TYPE_3).btnStatus;
        if (status == M::BTN_STATUS_GET)
            the<M>().getDoubleBuffReward();
        else if (status == M::BTN_STATUS_PAY)
            toastMessage(data::text("MonthCardLayer_shuangyueka"));
    });
    listen(M::MONTH_CARD_INFO_UPDATE, [this] { refreshUI(); });
    listen(M::MONTH_CARD_LINGQU_COMPELTE, [](int id) {
        play_chongzhichenggong();
        // The toast's amount comes from the card's own record, since the event carries only the
        // id.
        const auto daily = the<M>().getBtnStatus(id == 1 ? M::CARD_TYPE_1 : M::CARD_TYPE_2).YB;
        toastMessage(data::stringUtils::format(data::text("common_get_gold"), daily).value_or(""));
    });
}

void MonthCardLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void MonthCardLayer::refreshUI() {
    auto& cards = the<M>();
    for (int kind : {M::CARD_TYPE_1, M::CARD_TYPE_2}) {
        const CardStatus& card = cards.getBtnStatus(kind);
        // The pay status alone decides between an offered card and a held one: the buy button and
        // the renew button are never visible together.
        const bool offer = card.btnStatus == M::BTN_STATUS_PAY;
        // An offered card shows the full 30 days, whatever its record holds; a held one shows the
        // days worked out for it.
        find<QKLabel>(cardPath(kind, "txt_day"))->setText(daysText(offer ? M::kOfferDays : card.day));
        find(cardPath(kind, "Btn_get"))->setVisible(card.btnStatus == M::BTN_STATUS_GET);
        find(cardPath(kind, "Btn_got"))->setVisible(card.btnStatus == M::BTN_STATUS_GOT);
        find(cardPath(kind, "Btn_buy"))->setVisible(offer);
        find(cardPath(kind, "btn_xufei"))->setVisible(!offer);
        find(cardPath(kind, "Img_jihuo"))->setVisible(!offer);
        find(cardPath(kind, "Img_morepay"))->setVisible(offer);
    }
    // Before the first recomputation there is no pair record to trust, so the pair counts as
    // unpaid.
    const int pair = cards.hasDoubleRecord() ? cards.getBtnStatus(M::CARD_TYPE_3).btnStatus : M::BTN_STATUS_PAY;
    auto* pairButton = find<QKButton>("panel_sykd.btn_get");
    const std::string picture = pair == M::BTN_STATUS_GET   ? "ui_new/pay/btn_lingqu3.png"
                                : pair == M::BTN_STATUS_GOT ? "ui_new/pay/btn_lingqu5.png"
                                                            : "ui_new/pay/btn_lingqu4.png";
    pairButton->setTextureNormal(picture);
    setRedPoint(*pairButton, pair == M::BTN_STATUS_GET, "btn_sykdget");
    // This asks the cards' end times, not the pair's status. With both cards in force but no pair
    // claim time reported, the pair's status is still pay while the activated picture shows.
    const bool both = cards.isExistMonthCard(M::CARD_TYPE_3);
    find("img_yijihuo")->setVisible(both);
    find("img_weijihuo")->setVisible(!both);
}

}  // namespace nf::top_up
