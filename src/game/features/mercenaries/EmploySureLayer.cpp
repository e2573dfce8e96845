/*
 * Decides whether a hire is sent at once or waits for the player to accept its fee. hire() either
 * sends the request itself or opens the dialog, fills it through setLayerInfo and leaves the
 * sending to the callback that OK runs. The DayRemind is shared by pointer between the asking
 * screen and that callback, so a ticked answer reaches the same object the screen passes to its
 * next hire.
 */
#include "game/features/mercenaries/EmploySureLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/kit/ConfirmDialog.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKCheckBox.h"
#include "widgets/QKLabel.h"

namespace nf::mercenaries {
namespace {

ScreenRegistration<EmploySureLayer> employSureLayerRegistration{std::string(EmploySureLayer::kPath)};

double sureNow() { return the<model::MainPlayer>().getNowtime(); }

}  // namespace

EmploySureLayer::EmploySureLayer() : BaseLayer(std::string(kLayout)) { setClassName("EmploySureLayer"); }

EmploySureLayer& EmploySureLayer::open() {
    auto& alerts = the<AlertManager>();
    auto& dialog = alerts.addLayerByFile<EmploySureLayer>(kPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
    return dialog;
}

void EmploySureLayer::setLayerInfo(const std::string& name, long long fee, std::function<void(bool)> confirm) {
    // A text that can't be formatted leaves its label empty instead of stopping the dialog.
    find<QKLabel>("txt_content")
        ->setText(data::stringUtils::format(data::text("EmSureLayer_text1"), name).value_or(""));
    find<QKLabel>("txt_des")->setText(data::stringUtils::format(data::text("EmSureLayer_text2"), name).value_or(""));
    find<QKLabel>("txt_num")->setText(std::to_string(fee));
    confirm_ = std::move(confirm);
}

void EmploySureLayer::registerEvents() {
    onClick("btn_ok", [this] {
        // The box is read before closeLayer, because it belongs to the dialog being closed.
        const bool ticked = find<QKCheckBox>("CheckBox_Game_1")->getSelectedState();
        auto confirm = confirm_;  // the dialog is gone once it closes
        the<AlertManager>().closeLayer(*this);
        if (confirm) confirm(ticked);
    });
    onClick("btn_cancel", [this] { the<AlertManager>().closeLayer(*this); });
}

std::shared_ptr<kit::DayRemind> EmploySureLayer::readRemind() {
    return std::make_shared<kit::DayRemind>(kit::DayRemind::read(std::string(kRemindKey), sureNow()));
}

void EmploySureLayer::hire(const EmployRoleOffer& offer, int fightType, const std::shared_ptr<kit::DayRemind>& remind,
                           std::function<void()> sent) {
    auto& employ = the<EmployManager>();
    const std::int64_t owner = offer.playerId;
    const HeroGmId id = offer.gmId;
    // A null remind never silences, so such a caller gets the dialog for each hire after the
    // first.
    if (employ.isFirstHire() || (remind && remind->silenced())) {
        employ.employSingleRoleRequest(owner, id, fightType);
        if (sent) sent();
        return;
    }
    // The confirmation runs after the dialog closed: it holds values, not the asking screen.
    const auto confirm = [owner, id, fightType, remind, sent](bool ticked) {
        // The manager is looked up again when OK is tapped, and if it is gone the hire is dropped:
        // no request, no stored answer and no call to sent.
        auto* manager = Game::current().find<EmployManager>();
        if (!manager) return;
        manager->employSingleRoleRequest(owner, id, fightType);
        if (remind) remind->answered(ticked, sureNow());
        if (sent) sent();
    };
    EmploySureLayer::open().setLayerInfo(offer.name, hireFee(offer.power), confirm);
}

}  // namespace nf::mercenaries
