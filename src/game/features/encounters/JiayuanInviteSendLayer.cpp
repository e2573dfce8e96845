/*
 * Shows an invitation text in a popup and puts the same text on the clipboard. InviteTextLayer
 * does the shared work, while each subclass supplies the text through pieces(), its own step
 * through share(), and the name of the share button it uses. Both popups use one layout and differ
 * in those three points.
 */
#include "game/features/encounters/JiayuanInviteSendLayer.h"

#include "framework/platform/QKDeviceInfo.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKRichText.h"

namespace nf::encounters {
namespace {
ScreenRegistration<JiayuanInviteSendLayer> jiayuanInviteSendLayerRegistration{
    std::string(QiyuManager::kInviteSendLayer)};
ScreenRegistration<InviteFriendSendLayer> plainRegistration{"logic.qiyu.InviteFriendSendLayer"};

constexpr float kFontSize = 20;
constexpr std::string_view kShareButtons[] = {"btn_fenxiang", "btn_pyquan"};

std::string ownCode() { return std::to_string(the<QiyuManager>().GetInviteCodeData().myCode); }

}  // namespace

InviteTextLayer::InviteTextLayer(std::string_view shareButton)
    : BaseLayer(std::string(kLayout)), shareButton_(shareButton) {}

void InviteTextLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The layout holds both share buttons; the one named by the subclass stays visible.
    for (std::string_view name : kShareButtons) find(name)->setVisible(name == shareButton_);
    auto* area = find("panel_textarea");
    auto rich = QKRichText::create(area->getSize());
    rich->setName("txt_rich");
    rich->setFontSize(kFontSize);
    // Anchored at its top centre and placed at the area's top edge, the text hangs down from
    // there.
    rich->setAnchorPoint({0.5f, 1});
    rich->setPosition({area->getSize().width / 2, area->getSize().height});
    area->addChild(rich);
    // The pointer does not own the text; the area holds it as a child.
    rich_ = rich.get();
}

void InviteTextLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("btn_fuzhi", [this] {
        copy();
        toastMessage(data::text("vipQQLayer_copy_suc"));
    });
    // The copy comes first, so the text is already on the clipboard when share() runs.
    onClick(shareButton_, [this] {
        copy();
        share();
    });
}

void InviteTextLayer::onShow() {
    BaseLayer::onShow();
    if (!rich_->getText().empty()) return;  // written once, at the first showing
    rich_->setText(inviteMarkup(pieces()));
}

// Builds the text anew from pieces() instead of reading the label, which holds markup. Without a
// device service nothing is copied.
void InviteTextLayer::copy() const {
    if (const auto* device = Game::current().find<QKDeviceInfo>()) device->copyToPasteBord(plainText(pieces()));
}

JiayuanInviteSendLayer::JiayuanInviteSendLayer() : InviteTextLayer("btn_fenxiang") {
    setClassName("JiayuanInviteSendLayer");
}

std::vector<InvitePiece> JiayuanInviteSendLayer::pieces() const {
    return homesteadInvitation(QiyuManager::bracketedServerName(), the<model::MainPlayer>().getPlayerName(), ownCode());
}

void JiayuanInviteSendLayer::share() { the<QiyuManager>().goShare2(); }

InviteFriendSendLayer::InviteFriendSendLayer() : InviteTextLayer("btn_pyquan") {
    setClassName("InviteFriendSendLayer");
}

std::vector<InvitePiece> InviteFriendSendLayer::pieces() const {
    return plainInvitation(QiyuManager::bracketedServerName(), ownCode());
}

void InviteFriendSendLayer::share() { toastMessage(data::text("InFriendSendLayer_share")); }

}  // namespace nf::encounters
