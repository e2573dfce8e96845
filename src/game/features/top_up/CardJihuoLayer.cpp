/*
 * Puts up two popups: one shows a caller's text in a rich-text widget, the other a ticket's amount
 * and icon. The first builds that widget in initUI, so setTextMsg with a text needs the UI built.
 * The second only stores what its setters get and draws it in onShow, so values must be set before
 * the showing. Its close callback runs from removeEvents.
 */
#include "game/features/top_up/CardJihuoLayer.h"

#include <utility>

#include "game/common/AlertManager.h"
#include "game/common/kit/LayoutActions.h"
#include "game/features/top_up/PayManager.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKRichText.h"
#include "widgets/RichMarkup.h"

namespace nf::top_up {
namespace {

ScreenRegistration<CardJihuoLayer> notice{std::string(PayManager::kCardJihuoLayer)};
ScreenRegistration<TicketSuccessLayer> ticket{std::string(PayManager::kTicketSuccessLayer)};

constexpr std::string_view kTextOpen = R"(<p style="text-align:center"><font color="#2B2420" fontSize="24">)";
constexpr std::string_view kTextClose = "</font></p>";

}  // namespace

CardJihuoLayer::CardJihuoLayer() : BaseLayer(std::string(kLayout)) { setClassName("CardJihuoLayer"); }

void CardJihuoLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* panel = find("txt_panel");
    // The panel is emptied first, so the rich text is its one child and no layout placeholder
    // shows beneath it.
    panel->removeAllChildren();
    auto rich = QKRichText::create(panel->getSize());
    rich->setName("txt_rich");
    rich->setAnchorPoint({0.5f, 0.5f});
    rich->setPosition({panel->getSize().width / 2, panel->getSize().height / 2});
    panel->addChild(rich);
    rich_ = rich.get();
}

void CardJihuoLayer::registerEvents() {
    onClick("btn_ok", [] { the<AlertManager>().close(LayerTween::None); });
}

void CardJihuoLayer::setTextMsg(const std::string& text) {
    if (text.empty()) return;
    text_ = text;
    // The text is escaped before it goes between the tags, so markup characters in it are not read
    // as tags of their own.
    rich_->setText(std::string(kTextOpen) + richEscaped(text) + std::string(kTextClose));
}

TicketSuccessLayer::TicketSuccessLayer() : BaseLayer(std::string(kLayout)) { setClassName("TicketSuccessLayer"); }

void TicketSuccessLayer::registerEvents() {
    // A tap anywhere closes it: on the popup itself, whose frame takes the taps, as outside it.
    for (QKWidget* area : {ui(), find("panel_frame")})
        onClick(*area, [this] { the<AlertManager>().closeLayer(*this); });
}

void TicketSuccessLayer::removeEvents() {
    firstShow_ = true;
    // The member is emptied before the call, so a second removal, even one the callback sets off,
    // does not run it again.
    if (auto callback = std::exchange(closeCallback_, nullptr)) callback();
    BaseLayer::removeEvents();
}

void TicketSuccessLayer::onShow() {
    BaseLayer::onShow();
    find<QKLabel>("txt_result1")->setText(std::to_string(value_));
    find<QKLabel>("txt_result2")->setText(std::to_string(value_));
    find<QKImage>("img_rz_icon")->setTexture("ui_new/pay/VIP_yb" + std::to_string(icon_) + ".png");
    constexpr int kOpeningRounds = 10;
    if (std::exchange(firstShow_, false)) kit::playLayoutAnimation(*this, "Action0", nullptr, kOpeningRounds);
}

}  // namespace nf::top_up
