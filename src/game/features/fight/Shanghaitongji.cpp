/*
 * Fills a table of twelve rows with the damage each fighter dealt. A derived screen gathers pairs
 * of slot and damage in refreshUI and hands them to show, which has planHurtRows match them with
 * heads found by getRoleByIndex and passes the plan to the row widgets. Those widgets are created
 * in initUI, so show does nothing before that.
 */
#include "game/features/fight/Shanghaitongji.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/BattlePetTables.h"
#include "game/data/RoleTable.h"
#include "game/features/fight/FightResultRules.h"
#include "game/fight/FightManager.h"

namespace nf::fight {

namespace {
ScreenRegistration<Shanghaitongji> shanghaitongjiRegistration{std::string(Shanghaitongji::kPath)};
constexpr int kPetSlotOwn = 18, kPetSlotEnemy = 19;
}  // namespace

HurtCountScreen::HurtCountScreen() : BaseLayer(std::string(kLayout)) {}

// The layout numbers its heroes 1 to 10 without a gap, while the rows put a pet after each five:
// row 5 is Panel_role5, row 6 Panel_pet1 and row 7 Panel_role6.
QKWidget* HurtCountScreen::rowPanel(int row) const {
    if (row >= 1 && row <= 5) return findOptional("Panel_role" + std::to_string(row));
    if (row == 6) return findOptional("Panel_pet1");
    if (row >= 7 && row <= 11) return findOptional("Panel_role" + std::to_string(row - 1));
    if (row == 12) return findOptional("Panel_pet2");
    return nullptr;
}

void HurtCountScreen::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (int r = 1; r <= HurtRows::kRows; ++r)
        if (!rowPanel(r)) throw MissingWidget("layout " + layoutPath() + ": no row " + std::to_string(r));
    // Looked up with the rows so that a faulty layout shows itself while the screen is built.
    find("btn_close");
    rows_.emplace(scope(), [this](int row) { return rowPanel(row); });
}

void HurtCountScreen::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close")); }

void HurtCountScreen::removeEvents() {
    // The rows stop before the base class takes its own events down.
    if (rows_) rows_->stop();
    BaseLayer::removeEvents();
}

void HurtCountScreen::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void HurtCountScreen::show(std::vector<HurtPair> pairs, bool ownHeroes) {
    if (!rows_) return;
    const auto& fights = the<FightManager>();
    rows_->show(planHurtRows(std::move(pairs),
                             [&fights, ownHeroes](int slot) { return getRoleByIndex(fights, slot, ownHeroes); }));
}

std::optional<HurtHead> HurtCountScreen::getRoleByIndex(const FightManager& fights, int slot, bool ownHeroes) {
    const FightRoleInfo* record = roleAtSlot(fights.description(), slot);
    if (!record) return std::nullopt;
    // Tested before the fighter's type, because a pet's record is read differently: its maxhp
    // carries the quality, and its roleId points into the pet table.
    if (slot == kPetSlotOwn || slot == kPetSlotEnemy) {
        const int quality = int(record->maxhp);
        const data::BattlePetRow* pet = data::BattlePetData().objectByID(record->roleId);
        const auto icon = pet ? pet->getIconPath(quality) : std::nullopt;
        if (!icon) return std::nullopt;
        return HurtHead{*icon, quality, true};
    }
    if (record->typeid_ == 2) {
        const data::NPCRow* npc = data::NPCData().objectByID(record->roleId);
        if (!npc) return std::nullopt;
        return HurtHead{npc->getIconPath(), npc->quality, false};
    }
    // An enemy hero whose template the player owns shows the player's hero, as the game always has.
    if (ownHeroes && fights.modes.ownHero)
        if (auto hero = fights.modes.ownHero(record->roleId)) return HurtHead{hero->icon, hero->quality, false};
    const data::RoleRow* row = data::RoleData().objectByID(record->roleId);
    // Summoned fighters drop out only when ownHeroes is set; otherwise they are listed with their
    // template's head.
    if (!row || (ownHeroes && row->summoned != 0)) return std::nullopt;
    return HurtHead{row->getIconPath(), row->quality, false};
}

Shanghaitongji::Shanghaitongji() { setClassName("Shanghaitongji"); }

void Shanghaitongji::initUI(const WidgetPtr& ui) {
    HurtCountScreen::initUI(ui);
    // A tap outside the table closes it too.
    find("bg")->setTouchEnabled(true);
}

void Shanghaitongji::refreshUI() {
    auto& fights = the<FightManager>();
    // Without a finished fight there is no report, and the rows stay as they are.
    if (!fights.lastEndFightMsg) return;
    std::vector<HurtPair> pairs;
    // The pairs are copied out before the sort below, which reorders the stored report itself.
    // Entries with an equal posindex keep their order there, the sort being stable.
    for (const FightDamageEntry& entry : fights.lastEndFightMsg->damage) pairs.push_back({entry.posindex, entry.hurt});
    // The report's own list takes the order shown.
    std::stable_sort(fights.lastEndFightMsg->damage.begin(), fights.lastEndFightMsg->damage.end(),
                     [](const FightDamageEntry& a, const FightDamageEntry& b) { return a.posindex < b.posindex; });
    show(std::move(pairs), true);
}

}  // namespace nf::fight
