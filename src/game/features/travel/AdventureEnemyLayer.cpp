/*
 * Shows the travel opponents as rows and lets the player challenge one of them. The list is not
 * stored here: redraw and fillRow both read it from AdventureManager, and redraw sets the row
 * count for which the row list calls fillRow. initUI has to build that row list before onShow or a
 * list event can redraw it.
 */
#include "game/features/travel/AdventureEnemyLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerHead.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/travel/AdventureManager.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::travel {
namespace {
ScreenRegistration<AdventureEnemyLayer> adventureEnemyLayerRegistration{std::string(AdventureManager::kEnemyLayer)};
}

AdventureEnemyLayer::AdventureEnemyLayer() : BaseLayer(std::string(kLayout)) { setClassName("AdventureEnemyLayer"); }

void AdventureEnemyLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    rows_ = kit::RowList(*find("panel_list"), *find("img_cellbg"), [this](QKWidget& row, int i) { fillRow(row, i); });
}

void AdventureEnemyLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    // The list carried by the event is ignored, because redraw reads the manager's current one.
    listen(AdventureManager::enemyListData, [this](const std::vector<AdventureOpponent>&) { redraw(); });
}

void AdventureEnemyLayer::onShow() {
    BaseLayer::onShow();
    redraw();
}

void AdventureEnemyLayer::redraw() {
    const auto& enemies = the<AdventureManager>().getEnemyList();
    find("txt_empty")->setVisible(enemies.empty());
    rows_.setCount(int(enemies.size()));
}

void AdventureEnemyLayer::fillRow(QKWidget& row, int index) {
    const auto& enemies = the<AdventureManager>().getEnemyList();
    // An index past the end, as after the list has shrunk, leaves the row as it is instead of
    // reading out of bounds.
    if (index >= int(enemies.size())) return;
    const AdventureOpponent& enemy = enemies[std::size_t(index)];
    row.setName("enemy" + std::to_string(index + 1));
    kit::part<QKImage>(row, "img_head")->setTexture(kit::PlayerHead::heroHead(enemy.icon));
    kit::part<QKLabel>(row, "txt_name")->setText(enemy.name);
    kit::part<QKLabel>(row, "txt_power")
        ->setText(
            data::stringUtils::format(data::text("youli_enemy_power"), enemy.power, enemy.secondPower).value_or(""));
    // The id is copied into the handler because enemy is a mere reference into the list read
    // above, which may have changed by the time of the tap.
    onClick(*kit::part(row, "btn_challenge"),
            [id = enemy.id] { the<AdventureManager>().openShaluVsLayer(id, AdventureManager::fightType_1); });
}

}  // namespace nf::travel
