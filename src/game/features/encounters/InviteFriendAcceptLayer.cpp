/*
 * Runs the popup for entering a friend's code on one half of a layout shared with
 * JiayuanLoginCodeLayer. initUI() hides the other half and sets up the field and the reward strip,
 * onShow() switches between the typing and the already-invited look by the manager's record, and
 * verify() either toasts a refusal or hands the parsed code to QiyuManager. Both registered
 * screens run this same code and differ in class name only.
 */
#include "game/features/encounters/InviteFriendAcceptLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"
#include "game/features/encounters/InviteCode.h"
#include "game/features/encounters/JiayuanLoginCodeLayer.h"
#include "game/features/encounters/QiyuManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTextField.h"

namespace nf::encounters {
namespace {

ScreenRegistration<InviteFriendAcceptLayer> inviteFriendAcceptLayerRegistration{"logic.qiyu.InviteFriendAcceptLayer"};
ScreenRegistration<JiayuanInviteAcceptLayer> homeRegistration{"logic.qiyu.JiayuanInviteAcceptLayer"};

/// The second half of the shared layout belongs to the entry at the character's creation.
constexpr std::string_view kOtherHalf[] = {"txt_wenben2", "panel_code", "btn_queding", "btn_reward"};

}  // namespace

InviteFriendAcceptLayer::InviteFriendAcceptLayer() : BaseLayer(std::string(JiayuanLoginCodeLayer::kLayout)) {
    setClassName("InviteFriendAcceptLayer");
}

std::optional<std::string> InviteFriendAcceptLayer::refusalOf(bool invited, const std::string& typed) {
    // The first failing test decides the toast: an invited player is told so whatever is typed,
    // and an empty field gets the prompt rather than the text for a malformed code.
    if (invited) return data::text("InFriendAccLayer_already");
    if (typed.empty()) return data::text("InFriendAccLayer_input_invite_code");
    if (!inviteCodeOf(typed)) return data::text("InFriendAccLayer_char");
    return std::nullopt;
}

void InviteFriendAcceptLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (std::string_view name : kOtherHalf) find(name)->setVisible(false);
    field_ = find<QKTextField>("txt_shurukuang1");
    field_->setMaxLengthEnabled(true);
    field_->setMaxLength(kMaxCharacters);
    rewards_ = kit::RewardStrip(*find("panel_reward"), {.cell = {120, 150}, .scale = 0.8f});
}

void InviteFriendAcceptLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("btn_woyao", [this] { verify(); });
    field_->addZQListener(QKTEXTFIELD_ATTACH, [this] {
        // Only the first touch clears the field; touched_ is not reset, so text typed before a
        // later touch stays.
        if (touched_) return;
        touched_ = true;
        field_->setText("");
    });
}

void InviteFriendAcceptLayer::onShow() {
    BaseLayer::onShow();
    const bool invited = the<QiyuManager>().GetInviteCodeData().invited;
    auto* verifyButton = find<QKButton>("btn_woyao");
    verifyButton->setTouchEnabled(!invited);
    verifyButton->setGrayEnabled(invited);
    field_->setVisible(!invited);
    auto* desc = find<QKLabel>("txt_inviteddesc");
    desc->setVisible(invited);
    if (invited)
        desc->setText(data::text("InFriendAccLayer_invite"));
    else
        field_->setPlaceHolder(data::text("InFriendAccLayer_input_invite_code"));
    rewards_.show(acceptRewards());
}

void InviteFriendAcceptLayer::verify() {
    const std::string typed = field_->getText();
    if (const auto refusal = refusalOf(the<QiyuManager>().GetInviteCodeData().invited, typed)) {
        toastMessage(*refusal);
        return;
    }
    // refusalOf() returns nothing only when inviteCodeOf() accepted this same text, so the
    // optional holds a value here.
    the<QiyuManager>().VerifyInviteCode(*inviteCodeOf(typed));
}

}  // namespace nf::encounters
