/*
 * Owns the fighters of one battle in a map keyed by slot and answers questions about them as a
 * group by walking that map in ascending slot order. CreateAllRole() clears the former battle,
 * fills the map and sets both angers, while addNewRoleIntoFight() adds to it later; both go
 * through place() and then refreshMaxHp(). The fighters call back in here: SetHp() asks for its
 * side's hit point raise, Die() has the maximums worked out again and AddCommonAnger() changes the
 * side's anger. Raw pointers handed out stay good until dispose().
 */
#include "game/fight/battle/BattleRoleManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "framework/core/Log.h"
#include "game/data/ConstantTable.h"
#include "game/data/SkillLevelData.h"
#include "game/fight/FightManager.h"
#include "game/fight/battle/BattleRoleDisplay.h"
#include "game/fight/view/MapLayer.h"

namespace nf::fight {

namespace {

constexpr int kOwnPet = 18, kEnemyPet = 19, kFirstEnemy = 9, kLastEnemy = 17;

// The same split that BattleRoleDisplay::create() writes into bEnemyRole; the two must agree. Slot
// 8 is own, 9 and 17 are enemy, 18 is own again and 19 enemy.
bool enemySlot(int slot) { return (slot >= kFirstEnemy && slot <= kLastEnemy) || slot == kEnemyPet; }
constexpr int kMaxHpAttribute = 1;

}  // namespace

BattleRoleManager::BattleRoleManager() = default;
BattleRoleManager::~BattleRoleManager() = default;

void BattleRoleManager::place(std::unique_ptr<BattleRoleDisplay> fighter) {
    const int slot = fighter->pos();
    // A figure is attached only when there is a layer; without one the fighter is still registered
    // and takes part.
    if (roleLayer_)
        if (FighterView* figure = fighter->figure())
            roleLayer_->addChild(figure->rolePanel().shared(), figure->rolePanel().getLocalZOrder());
    auto& held = map_[slot];
    // The replaced fighter leaves the map, so speed changes, maximum refreshes and the group
    // queries no longer reach it, while pointers to it remain valid.
    if (held) replaced_.push_back(std::move(held));
    held = std::move(fighter);
}

void BattleRoleManager::CreateAllRole(const std::vector<std::shared_ptr<FightRoleInfo>>& rolelist, engine::Node* layer,
                                      FighterStage* stage) {
    // Comes before the layer and stage are stored, since dispose() sets both to null.
    dispose();
    roleLayer_ = layer;
    stage_ = stage;
    const FightManager* fights = Game::current().find<FightManager>();
    const int type = fights && fights->description() ? fights->description()->fighttype : 0;
    const std::vector<int> bosses = fights ? fights->getBossIndex() : std::vector<int>{};
    for (const auto& entry : rolelist) {
        if (!entry) continue;
        if (entry->posindex < 0 || entry->posindex >= kSlots) {
            logWarning("battle: a fighter on slot " + std::to_string(entry->posindex) + " is left out");
            continue;
        }
        // The fighter writes into its record: each showing starts from a copy of the description's.
        auto record = std::make_shared<FightRoleInfo>(*entry);
        record->isboss = false;
        // Boss indexes count from 1 on the enemy's grid: index 1 is slot 9 and index 9 is slot 17.
        // The lower bound keeps an index of 0 or less from marking an own fighter.
        for (const int index : bosses)
            if (index + 8 == record->posindex && index + 8 >= kFirstEnemy) record->isboss = true;
        // The world boss's side is all boss, its pet too; the own pet (18) stays as it is.
        const bool worldBoss = type == kWorldBossFight && enemySlot(record->posindex);
        if (worldBoss) record->isboss = true;
        auto fighter = BattleRoleDisplay::create(record, *this, stage);
        // A record whose table row is missing leaves its slot empty, and the other fighters are
        // still made.
        if (!fighter) continue;
        if (worldBoss) fighter->setScale(kWorldBossScale);
        place(std::move(fighter));
    }
    // Run once after the loop, so that each maximum is worked out with the whole list registered.
    refreshMaxHp();
    fullAnger = data::ConstantData().getValue("Fight.FullAnger");
    const FightBeginInfo* info = fights ? fights->description() : nullptr;
    // Set directly, not through AddAnger(); the limits apply from the first change on. Without a
    // description both sides start at 0.
    enemyAnger = info ? info->angerEnemy : 0;
    selfAnger = info ? info->angerSelf : 0;
}

BattleRoleDisplay* BattleRoleManager::addNewRoleIntoFight(std::shared_ptr<FightRoleInfo> record) {
    if (!record || record->posindex < 0 || record->posindex >= kSlots) return nullptr;
    // Unlike in CreateAllRole() the record is not copied, so this flag, the side and a missing
    // name are written into the caller's own object.
    record->isboss = false;
    auto made = BattleRoleDisplay::create(std::move(record), *this, stage_);
    if (!made) return nullptr;
    BattleRoleDisplay* fighter = made.get();
    place(std::move(made));
    if (fighter->GetSummoned() != 0) fighter->SetRoleVisible(false);
    refreshMaxHp();
    if (fighter->GetSummoned() == 0) {
        // A fighter that walks on starts outside the screen at its home height: slots below 9 at x
        // -100, the others 100 beyond the right edge. Its originPos stays the home place.
        const float x = fighter->pos() < kFirstEnemy ? -kScreenOffset : MapLayer::screenWidth() + kScreenOffset;
        fighter->setPosition({x, fighter->originPos.y});
        // joinWalk may be unset, and pet slots get no walk from here.
        if (joinWalk && fighter->pos() < kOwnPet) joinWalk(*fighter);
    }
    return fighter;
}

// Changes the maximum and the label but not currHp; hit points above a lowered maximum are dealt
// with at the next SetHp().
void BattleRoleManager::refreshMaxHp() {
    for (auto& [slot, fighter] : map_) {
        fighter->maxhp = fighter->GetAttrNum(kMaxHpAttribute);
        if (FighterView* figure = fighter->figure()) figure->changeHpLabel();
    }
}

void BattleRoleManager::dispose() {
    // The figures are taken down while all fighters in the map still exist. The destructors then
    // call dispose() again, so a view must bear being disposed twice. Replaced fighters are
    // disposed only through their destructors.
    for (auto& [slot, fighter] : map_) fighter->dispose();
    map_.clear();
    replaced_.clear();
    roleLayer_ = nullptr;
    stage_ = nullptr;
}

void BattleRoleManager::OnRoundStart() {
    for (auto& [slot, fighter] : map_) {
        fighter->haveAttack = false;
        fighter->OnRoundChange();
    }
}

void BattleRoleManager::OnActionEnd() {
    for (auto& [slot, fighter] : map_) fighter->OnActionEnd();
}

void BattleRoleManager::OnFightSpeedChange() {
    const FightManager* fights = Game::current().find<FightManager>();
    SetAllRoleSpeed(fights ? fights->fightSpeed : kSpeed0);
}

void BattleRoleManager::SetAllRoleSpeed(double factor) {
    for (auto& [slot, fighter] : map_) fighter->SetSpeed(factor);
}

// Null for an empty slot. The manager keeps ownership of what it returns.
BattleRoleDisplay* BattleRoleManager::GetRoleByGirdIndex(int slot) const {
    const auto it = map_.find(slot);
    return it == map_.end() ? nullptr : it->second.get();
}

BattleRoleDisplay* BattleRoleManager::GetPetByIndex(int k) const {
    if (k != 1 && k != 2) return nullptr;
    return GetRoleByGirdIndex(k == 1 ? kOwnPet : kEnemyPet);
}

bool BattleRoleManager::AllRoleBack(const BattleRoleDisplay* fighter) {
    for (auto& [slot, other] : map_) {
        // A null argument leaves nobody out. Fallen fighters are passed over even if they lie away
        // from home.
        if (other.get() == fighter || !other->IsLive() || !other->isNeedBack()) continue;
        other->ReturnBack();
        // Leaves the loop after one fighter: without a figure ReturnBack() ends the action at
        // once, which may run other code before it comes back here. False tells the caller that
        // nobody is left to send home.
        return true;
    }
    return false;
}

std::vector<BattleRoleDisplay*> BattleRoleManager::GetAllLiveRole(bool enemySide, bool skipFullHp,
                                                                  bool skipFrozen) const {
    std::vector<BattleRoleDisplay*> out;
    for (const auto& [slot, fighter] : map_) {
        if (fighter->side() != enemySide || !fighter->IsLive()) continue;
        if (skipFullHp && fighter->currHp == fighter->maxhp) continue;
        if (skipFrozen && fighter->GetBuffByType(BattleBuffType::Frozen)) continue;
        out.push_back(fighter.get());
    }
    return out;
}

bool BattleRoleManager::IsSameSide(const std::vector<const BattleRoleDisplay*>& list) {
    // An empty list is on no side, while a single fighter always passes. The entries must not be
    // null.
    if (list.empty()) return false;
    const bool first = list.front()->side();
    return std::all_of(list.begin(), list.end(), [first](const BattleRoleDisplay* f) { return f->side() == first; });
}

void BattleRoleManager::AddAnger(bool enemySide, double amount) {
    (enemySide ? enemyAnger : selfAnger) += amount;
    // The inner max keeps the upper limit from falling below 0, as std::clamp needs ordered
    // limits. With a full anger of 100, 90 plus 20 stops at 100; while fullAnger is 0 both angers
    // stay 0.
    enemyAnger = std::clamp(enemyAnger, 0.0, std::max(0.0, fullAnger));
    selfAnger = std::clamp(selfAnger, 0.0, std::max(0.0, fullAnger));
}

double BattleRoleManager::GetTotalHaloAttrAdd(bool enemySide, int attr) const {
    // These are the two sides as seen on the field, not relative to the side asked for; both are
    // summed and one is picked at the end.
    double own = 0, enemy = 0;
    for (const auto& [slot, fighter] : map_) {
        if (!fighter->IsLive()) continue;
        for (const auto& [type, vector] : fighter->haloTypeList) {
            const auto it = vector.find(attr);
            // Only the size of the table value counts; the halo's type decides whether it adds or
            // takes away.
            const double v = it == vector.end() ? 0 : std::abs(it->second);
            if (v <= 0) continue;
            const bool ownerSide = fighter->side();
            // A gain goes to the owner's side, while any other type is taken from the opposite
            // side. An own gain of 30 and an enemy cut of 10 on the same attribute give the own
            // side 20 and the enemy 0. A total can be negative.
            if (type == BattleRoleDisplay::kGainHalo)
                (ownerSide ? enemy : own) += v;
            else
                (ownerSide ? own : enemy) -= v;
        }
    }
    return enemySide ? enemy : own;
}

double BattleRoleManager::GetSkillAddMaxHpByRole(bool enemySide) const {
    // Holders do not add up: the living one on the lowest slot decides alone. When it falls, the
    // next living holder takes over, or the share drops to 0 and SetHp() turns to its remembered
    // factor.
    for (const BattleRoleDisplay* fighter : GetAllLiveRole(enemySide))
        if (const data::SkillLevelRecord* row = fighter->getPassiveSkillInfoByEffect(kMaxHpPassive))
            return row->effect_value / 100;
    return 0;
}

// Includes the fallen, but not fighters replaced on their slot.
std::vector<BattleRoleDisplay*> BattleRoleManager::all() const {
    std::vector<BattleRoleDisplay*> out;
    for (const auto& [slot, fighter] : map_) out.push_back(fighter.get());
    return out;
}

}  // namespace nf::fight
