/*
 * Sets the player's two line-ups against another player's two and starts the battle. setData
 * stores the line-up types, the opponent and the fight type, and draws the enemy side once from
 * that snapshot. The player's own side goes through drawMine, which reads the live line-ups and
 * runs again at each onShow. Both buttons work from the stored values, so setData has to come
 * before a click.
 */
#include "game/features/travel/ShaLuArmyVSLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/Part.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::travel {
namespace {

ScreenRegistration<ShaLuArmyVSLayer> shaLuArmyVSLayerRegistration{std::string(AdventureManager::kVersusLayer)};

constexpr std::string_view kEmptyCell = "theme/slot_q0.png";

// Positions count from 0 and the cell widgets from 1: position 0 draws img_cell1. No template id,
// or one the role table lacks, gives the empty picture, which also wipes a hero drawn there
// earlier.
void drawCell(QKWidget& side, int position, std::optional<int> templateId) {
    auto* cell = kit::part<QKImage>(side, "img_cell" + std::to_string(position + 1));
    const auto* hero = templateId ? data::RoleData().objectByID(*templateId) : nullptr;
    cell->setTexture(hero ? hero->getIconPath() : std::string(kEmptyCell));
}

}  // namespace

ShaLuArmyVSLayer::ShaLuArmyVSLayer() : BaseLayer(std::string(kLayout)) { setClassName("ShaLuArmyVSLayer"); }

void ShaLuArmyVSLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("btn_lineup", [this] {
        if (!types_.empty()) the<lineup::ZhengbaManager>().openArmyLayer(types_.front(), false);
    });
    onClick("btn_challenge", [this] {
        auto& travel = the<AdventureManager>();
        // Without the double strategy the request goes out at once and this handler leaves the
        // layer open.
        if (!travel.checkIsDoubleStrategy()) return travel.requestBattle(fightType_, versus_.playerId);
        // Id and type are copied out first, so that the request after closeLayer reads no member
        // of a closed layer.
        const auto id = versus_.playerId;
        const int type = fightType_;
        the<AlertManager>().closeLayer(*this);
        travel.requestBattle(type, id);
    });
}

void ShaLuArmyVSLayer::onShow() {
    BaseLayer::onShow();
    drawMine();  // the line-ups may have changed in the editor
}

void ShaLuArmyVSLayer::setData(std::vector<int> lineupTypes, const AdventureVersus& versus, int fightType) {
    types_ = std::move(lineupTypes);
    versus_ = versus;
    fightType_ = fightType;
    find<QKLabel>("txt_enemy_name")->setText(versus.playerName);
    // In role_list's order: side 0 shows power, side 1 secondPower.
    const long long powers[] = {versus.power, versus.secondPower};
    for (std::size_t side = 0; side < versus.role_list.size(); ++side) {
        auto* panel = find("panel_enemy" + std::to_string(side + 1));
        for (std::size_t p = 0; p < versus.role_list[side].size(); ++p) {
            const auto& entry = versus.role_list[side][p];
            drawCell(*panel, int(p), entry ? std::optional<int>(entry->id) : std::nullopt);
        }
        kit::part<QKLabel>(*panel, "txt_power")->setText(std::to_string(powers[side]));
    }
    drawMine();
}

void ShaLuArmyVSLayer::drawMine() {
    auto& lineups = the<lineup::ZhengbaManager>();
    const auto& heroes = the<model::CardRoleManager>();
    // Only panel_mine1 and panel_mine2 are filled, so further types are ignored. Before setData
    // the list is empty and an early onShow draws nothing here.
    for (std::size_t i = 0; i < types_.size() && i < 2; ++i) {
        auto* panel = find("panel_mine" + std::to_string(i + 1));
        const auto& record = lineups.getFightList(types_[i]);
        for (int p = 0; p < lineup::kGridCells; ++p) {
            // The record counts its places from 1: p = 0 looks up place 1 and draws img_cell1. A
            // place whose gmid finds no role is drawn empty.
            const auto hero = heroes.getRoleByGmid(record.at(p + 1));
            drawCell(*panel, p, hero ? std::optional<int>(hero->id) : std::nullopt);
        }
        kit::part<QKLabel>(*panel, "txt_power")->setText(std::to_string(lineups.getPower(types_[i])));
    }
}

}  // namespace nf::travel
