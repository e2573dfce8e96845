/*
 * Two variants of the shared line-up editor, each fixing the line-up type and overriding which
 * heroes are listed. The mine variant has the manager prepare its role list on construction and
 * hands that list to the sorting in listedHeroes. The hit-point variant also overrides the drawing
 * of entries and cells, reading the carried points from MiningManager at each drawing and keeping
 * no copy of its own.
 */
#include "game/features/mines/MiningArmyLayer.h"

#include <cmath>
#include <string>

#include "game/common/AlertManager.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/GameEnums.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/mines/MiningManager.h"
#include "game/features/mines/MiningScreens.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLoadingBar.h"

namespace nf::mines {
namespace {

ScreenRegistration<MiningArmyLayer> miningArmyLayerRegistration{std::string(kMiningArmyPath)};
ScreenRegistration<MiningMainArmyLayer> bloodRegistration{std::string(MiningMainArmyLayer::kPath)};

constexpr int kArmyCells = 9;

// Mine 1 gives StrategyType_MINE1_DEF itself and mine 2 the value after it, so the two mines'
// defence types must stay adjacent in the enum.
int armyDefenceType(int mineIndex) { return mineIndex - 1 + int(data::EnumFightStrategyType::StrategyType_MINE1_DEF); }

QKWidget* child(QKWidget& parent, std::string_view name) {
    return dynamic_cast<QKWidget*>(Director::getChildByName(&parent, name));
}

}  // namespace

MiningArmyLayer::MiningArmyLayer() : MiningArmyLayer(the<MiningManager>().getPendingMineIndex()) {}

// An index other than 2 counts as mine 1. The check is made twice because the base class needs the
// type before mineIndex_ is set.
MiningArmyLayer::MiningArmyLayer(int mineIndex)
    : ArmyNewLayer(FixedType{armyDefenceType(mineIndex == 2 ? 2 : 1)}), mineIndex_(mineIndex == 2 ? 2 : 1) {
    setClassName("MiningArmyLayer");
    setLayerName(std::string(kMiningArmyPath));
    // listedHeroes reads the role list this call prepares for the mine, so it has to come before
    // the heroes are listed.
    the<MiningManager>().updateRoleList(mineIndex_);
}

QKArray<int> MiningArmyLayer::listedHeroes(int sortType) {
    QKArray<int> otherMine = the<MiningManager>().getRoleList();
    return the<lineup::ZhengbaManager>().getSortStrategy(fightType(), sortType, &otherMine);
}

// --- the hit-point variant ------------------------------------------------------------------------------------

MiningMainArmyLayer::MiningMainArmyLayer() : MiningMainArmyLayer(int(data::EnumFightStrategyType::StrategyType_PVE)) {}

MiningMainArmyLayer::MiningMainArmyLayer(int type) : ArmyNewLayer(FixedType{type}, kLayout) {
    setClassName("MiningMainArmyLayer");
    setLayerName(std::string(kPath));
}

double MiningMainArmyLayer::fullBlood(const model::CardRole& hero) {
    return hero.getTotalAttribute(int(data::EnumAttributeType::Blood));
}

// Looked up by the hero's gmId, not by a grid position, so the list entry and the grid cell of one
// hero show the same state.
double MiningMainArmyLayer::currentBlood(const model::CardRole& hero) {
    return the<MiningManager>().getOwnBloodByPos(hero.gmId);
}

QKArray<int> MiningMainArmyLayer::listedHeroes(int sortType) {
    // Every own hero, placed ones first; the hero list's own order is left as it is.
    QKArray<int> heroes = the<model::CardRoleManager>().cardRoleList;
    the<lineup::ZhengbaManager>().reSortStrategy(fightType(), heroes, sortType);
    return heroes;
}

int MiningMainArmyLayer::initialSort() const { return lineup::ZhengbaManager::sortByQuality; }

void MiningMainArmyLayer::decorateEntry(QKWidget& entry, const model::CardRole& hero) {
    ArmyNewLayer::decorateEntry(entry, hero);
    const double full = fullBlood(hero), current = currentBlood(hero);
    if (auto* track = child(entry, "bar_xuetiao_track")) track->setVisible(true);
    if (auto* bar = dynamic_cast<QKLoadingBar*>(child(entry, "bar_xuetiao"))) {
        bar->setVisible(true);
        // 300 points of 1200 fill the bar to 25. Points below zero count as none, and a full value
        // of zero gives an empty bar instead of a division by zero.
        bar->setPercent(full <= 0 ? 0.f : float(std::max(0.0, current) / full * 100));
    }
    // Set both ways at each drawing, so an entry that was grey before clears again for a hero with
    // points left.
    if (auto* button = dynamic_cast<QKButton*>(child(entry, "btn_pingzhianniu")))
        button->setGrayEnabled(current <= 0, true);
}

void MiningMainArmyLayer::decorateCells() {
    auto& lineups = the<lineup::ZhengbaManager>();
    for (int p = 1; p <= kArmyCells; ++p) {
        const std::string button = "btn_icon" + std::to_string(p);
        auto* face = findOptional<QKImage>(button + ".img_touxiang");
        if (face) kit::addLianTiEffect(*face, 0, false);
        const auto hero = lineups.getRoleByIndex(fightType(), p);
        // An empty cell has no hero and so is never dead. With a fallen hero in cell 4, btn_icon4
        // greys and img_death4 appears; both are set on every pass, so the mark goes when another
        // hero takes the cell.
        const bool dead = hero && currentBlood(*hero) <= 0;
        find<QKButton>(button)->setGrayEnabled(dead, true);
        find("img_death" + std::to_string(p))->setVisible(dead);
    }
}

}  // namespace nf::mines
