/*
 * Lets a player enter an invite code before registration, on a layout shared with another code
 * screen whose half is hidden in initUI. onShow asks QiyuManager whether the player is already
 * invited and shows either a fixed notice or the input field with a suggested placeholder.
 * Confirming hands the field's text back to QiyuManager and closes the popup; no request is sent
 * from here.
 */
#include "game/features/encounters/JiayuanLoginCodeLayer.h"

#include "framework/platform/QKDeviceInfo.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/ConstantTable.h"
#include "game/data/DropTables.h"
#include "game/data/Texts.h"
#include "game/features/encounters/InviteCode.h"
#include "game/features/encounters/QiyuManager.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTextField.h"

namespace nf::encounters {
namespace {
ScreenRegistration<JiayuanLoginCodeLayer> jiayuanLoginCodeLayerRegistration{std::string(QiyuManager::kLoginCodeLayer)};

/// The first half of the shared layout belongs to the homestead's own code entry.
constexpr std::string_view kHomesteadHalf[] = {"txt_shurukuang1", "txt_inviteddesc", "btn_woyao",
                                               "btn_reward",      "img_di1",         "txt_wenben1"};
}  // namespace

// The reward id comes from the constant table and the list from the reward configuration; an id
// without a list gives an empty vector, so the strip gets no rewards.
std::vector<data::RewardDisplay> acceptRewards() {
    const int id = int(data::ConstantData().getValue("Invite.Receive.RewardId"));
    const auto list = data::RewardConfigureData().GetRewardItemListById(id);
    return list ? std::vector<data::RewardDisplay>(list->begin(), list->end()) : std::vector<data::RewardDisplay>{};
}

std::optional<std::string> JiayuanLoginCodeLayer::placeholderFor(
    const std::optional<std::string>& kept, const std::function<std::optional<std::string>()>& clipboard) {
    // A kept value wins even when no code can be read from it: the clipboard is then not tried and
    // the result is nullopt. The clipboard function is called just when nothing is kept.
    const auto candidate = kept ? kept : clipboard();
    if (!candidate) return data::text("InFriendAccLayer_input_invite_code");
    if (inviteCodeOf(*candidate)) return *candidate;
    // A shared message such as "join me #12345# today" yields "12345".
    if (const auto code = inviteCodeInHashes(*candidate)) return std::to_string(*code);
    return std::nullopt;
}

JiayuanLoginCodeLayer::JiayuanLoginCodeLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("JiayuanLoginCodeLayer");
}

void JiayuanLoginCodeLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (std::string_view name : kHomesteadHalf) find(name)->setVisible(false);
    field_ = find<QKTextField>("txt_shurukuang2");
    field_->setMaxLengthEnabled(true);
    field_->setMaxLength(kMaxCharacters);
    rewards_ = kit::RewardStrip(*find("panel_reward"), {.cell = {120, 150}, .scale = 0.8f});
}

void JiayuanLoginCodeLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("btn_queding", [this] { confirm(); });
}

void JiayuanLoginCodeLayer::onShow() {
    BaseLayer::onShow();
    const auto& qiyu = the<QiyuManager>();
    auto* invited = find<QKLabel>("txt_inviteddesc2");
    const bool done = qiyu.GetInviteCodeData().invited;
    // The field and the notice share one state and are set to opposite visibility, so one of them
    // shows at a time.
    field_->setVisible(!done);
    invited->setVisible(done);
    if (done) {
        invited->setText(data::text("InFriendAccLayer_invite"));
    } else {
        const auto clipboard = [] {
            const auto* device = Game::current().find<QKDeviceInfo>();
            // Without a device service this counts as an empty clipboard, and placeholderFor()
            // falls back to the prompt.
            return device ? device->getClipBoardText() : std::nullopt;
        };
        if (const auto shown = placeholderFor(qiyu.getLoginAcceptCode(), clipboard)) field_->setPlaceHolder(*shown);
    }
    rewards_.show(acceptRewards());
}

void JiayuanLoginCodeLayer::confirm() {
    // The text is read before the layer closes, because field_ points into this layer's own
    // widgets.
    the<QiyuManager>().setLoginAcceptCode(field_->getText());
    the<AlertManager>().closeLayer(*this);
}

}  // namespace nf::encounters
