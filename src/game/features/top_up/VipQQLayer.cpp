/*
 * Shows the service's contact number for copying and sends the number the player types to the pay
 * manager. initUI must run first, since the keyboard handling and submit use the field it finds. A
 * sent number is acknowledged by a server message, and only that reply brings the confirming
 * toast.
 */
#include "game/features/top_up/VipQQLayer.h"

#include "framework/core/Settings.h"
#include "framework/net/Protocol.h"
#include "framework/platform/QKDeviceInfo.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingView.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/KeyboardLift.h"
#include "game/data/Texts.h"
#include "game/features/top_up/PayManager.h"
#include "game/model/MainPlayer.h"
#include "messages/login.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTextField.h"

namespace nf::top_up {
namespace {

ScreenRegistration<VipQQLayer> vipQQLayerRegistration{std::string(PayManager::kVipQQLayer)};

constexpr int kLights = 4;

}  // namespace

VipQQLayer::VipQQLayer() : BaseLayer(std::string(kLayout)) { setClassName("VipQQLayer"); }

void VipQQLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    field_ = find<QKTextField>("input_qq");
    field_->setCursorEnabled(true);
    field_->setMaxLengthEnabled(true);
    // At most 12 characters can be typed; nothing else about the input is checked on this side.
    field_->setMaxLength(kMaxLength);
    box_ = find("bg");
    for (int i = 1; i <= kLights; ++i) {
        auto* node = find("effect_" + std::to_string(i));
        // Each light is placed at the middle of its own node, half the node's width and height
        // from its corner.
        kit::EffectPlayer::play(*node, "effect/guibin.xml",
                                {.at = {node->getSize().width / 2, node->getSize().height / 2}, .scale = kLightScale});
    }
}

void VipQQLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("btn_djfz", [] {
        if (const auto* device = Game::current().find<QKDeviceInfo>())
            device->copyToPasteBord(the<Settings>().vipServiceContact);
        toastMessage(data::text("vipQQLayer_copy_suc"));
    });
    onClick("btn_tj", [this] { submit(); });
    // While the keyboard is up the box rises above it.
    kit::liftWithKeyboard(*field_, *box_, kKeyboardLift);
    // submit does not wait for an answer; the reply arrives here as a separate message.
    the<net::Protocol>().add<s2c::VIPINFOMATION>(scope(),
                                                 [this](const s2c::VIPINFOMATION& reply) { onSubmitted(reply); });
}

void VipQQLayer::onShow() {
    BaseLayer::onShow();
    // Read again at each showing, so a contact changed in the settings appears the next time the
    // screen opens.
    find<QKLabel>("txt_qq")->setText(the<Settings>().vipServiceContact);
    const std::string& mine = the<model::MainPlayer>().getQQ();
    // A number already on record appears only as the placeholder, so the field itself is not
    // filled with it and the player types a new one in full.
    field_->setPlaceHolder(mine.empty() ? std::string(data::text("vipQQLayer_title1")) : mine);
}

void VipQQLayer::submit() {
    const std::string typed = field_->getText();
    // An empty field sends nothing and asks for input instead.
    if (typed.empty()) {
        toastMessage(data::text("vipQQLayer_please_input"));
        return;
    }
    // Digits and length are the server's to judge.
    the<PayManager>().upgradeVipInfo(typed);
}

void VipQQLayer::onSubmitted(const s2c::VIPINFOMATION&) {
    // The loading view may not exist, so it is tested before it is hidden.
    if (auto* view = loadingView()) view->hideLoading();
    toastMessage(data::text("vipQQLayer_submit"));
}

}  // namespace nf::top_up
