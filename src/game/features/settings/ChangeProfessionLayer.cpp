/*
 * Shows four heroes and asks the server to switch the player's profession to the chosen one.
 * Choosing only changes chosen_ and the pictures; the mark follows the player's profession and is
 * redrawn when the settings manager reports success.
 */
#include "game/features/settings/ChangeProfessionLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/features/settings/SettingManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::settings {
namespace {

ScreenRegistration<ChangeProfessionLayer> changeProfessionLayerRegistration{std::string(ChangeProfessionLayer::kPath)};

// Turns a slot number, counted from 1, into a role id: 1 reads heroes[0]. A slot outside the list
// gives 0, which change() treats as no hero.
int heroAt(int position) {
    const auto& heroes = data::GetPlayerRoleList();
    return position >= 1 && position <= static_cast<int>(heroes.size()) ? heroes[static_cast<std::size_t>(position - 1)]
                                                                        : 0;
}

int profession() {
    const auto* player = Game::current().find<model::MainPlayer>();
    return player ? player->getProfession() : 0;
}

}  // namespace

ChangeProfessionLayer::ChangeProfessionLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("ChangeProfessionLayer");
}

void ChangeProfessionLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (int i = 1; i <= 4; ++i) {
        const std::string slot = "slot_hero" + std::to_string(i);
        find<QKImage>(slot + ".img_hero")->setTexture("ui_new/createplayer/g" + std::to_string(i) + ".png");
        const auto* hero = data::RoleData().objectByID(heroAt(i));
        find<QKLabel>(slot + ".txt_hero")->setText(hero ? hero->name : std::string());
        // The hero being played starts out chosen; if no slot matches, chosen_ keeps its earlier
        // value.
        if (heroAt(i) == profession()) chosen_ = i;
    }
    refreshUI();
}

void ChangeProfessionLayer::refreshUI() {
    for (int i = 1; i <= 4; ++i) {
        const std::string slot = "slot_hero" + std::to_string(i);
        find(slot + ".img_mark")->setVisible(heroAt(i) == profession());
        // The chosen hero has the plain picture and the rest the one with a b: with slot 2 chosen,
        // g2.png stands beside g1b.png, g3b.png and g4b.png.
        find<QKImage>(slot + ".img_hero")
            ->setTexture("ui_new/createplayer/g" + std::to_string(i) + (i == chosen_ ? "" : "b") + ".png");
    }
}

void ChangeProfessionLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    for (int i = 1; i <= 4; ++i) onClick("slot_hero" + std::to_string(i), [this, i] { choose(i); });
    onClick("btn_change", [this] { change(); });
    listen(SettingManager::changeProfessionSuccess, [this] { refreshUI(); });
}

void ChangeProfessionLayer::onShow() {
    BaseLayer::onShow();
    // Redraws on each showing, because the profession may have changed meanwhile; without a layout
    // there are no widgets to draw on.
    if (ui()) refreshUI();
}

void ChangeProfessionLayer::choose(int position) {
    chosen_ = position;
    refreshUI();
}

void ChangeProfessionLayer::change() {
    const int hero = heroAt(chosen_);
    // Tested before the comparison below, since profession() also gives 0 when there is no player
    // and the same-hero toast would then appear for an empty slot.
    if (hero == 0) return;
    if (hero == profession()) return (void)toastMessage(data::text("changeProfession_same"));
    the<SettingManager>().requestChangeProfession(hero);
}

}  // namespace nf::settings
