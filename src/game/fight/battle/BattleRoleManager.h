#pragma once
// The fighters of a battle that the server computed, by grid slot: made from the battle's description when the
// battle scene builds its fighters' layer, joined by summons, with both sides' anger and the answers the round
// player, the action player and the fighters ask of them as a group. The server chose every actor and target, so
// nothing here chooses any.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "framework/core/Game.h"
#include "game/fight/rules/FightRecords.h"

namespace nf::engine {
class Node;
}

namespace nf::fight {

class BattleRoleDisplay;
class FighterStage;

class BattleRoleManager final : public Service {
public:
    static constexpr int kSlots = 20;
    static constexpr float kScreenOffset = 100;
    /// The world boss's enemies are drawn this much larger.
    static constexpr float kWorldBossScale = 1.5f;
    static constexpr int kWorldBossFight = 10;
    /// The passive effect that raises a side's maximum hit points by its value in percent.
    static constexpr int kMaxHpPassive = 69;

    BattleRoleManager();
    ~BattleRoleManager() override;

    /// Makes every fighter of the list at its place; on a stage (the fighters' layer) each gets its figure.
    void CreateAllRole(const std::vector<std::shared_ptr<FightRoleInfo>>& rolelist, engine::Node* layer,
                       FighterStage* stage);
    /// A fighter joining the battle (a summon): hidden when of a summoned kind, else it walks on.
    BattleRoleDisplay* addNewRoleIntoFight(std::shared_ptr<FightRoleInfo> record);
    void refreshMaxHp();
    void dispose();

    void OnRoundStart();
    void OnActionEnd();
    void OnFightSpeedChange();
    void SetAllRoleSpeed(double factor);

    BattleRoleDisplay* GetRoleByGirdIndex(int slot) const;
    /// 1: the own pet (18), 2: the enemy's (19).
    BattleRoleDisplay* GetPetByIndex(int k) const;
    /// Sends back the first living fighter other than the given one that still stands away from its place.
    bool AllRoleBack(const BattleRoleDisplay* fighter);
    /// The living fighters of a side (true: the enemy's), pets included, by ascending slot.
    std::vector<BattleRoleDisplay*> GetAllLiveRole(bool enemySide, bool skipFullHp = false,
                                                   bool skipFrozen = false) const;
    static bool IsSameSide(const std::vector<const BattleRoleDisplay*>& list);
    /// Changes a side's anger, held between 0 and the full anger.
    void AddAnger(bool enemySide, double amount);
    /// The halos' total on one attribute for a side: gain halos of its own fighters, cut halos of the other's.
    double GetTotalHaloAttrAdd(bool enemySide, int attr) const;
    /// The share (1 = 100%) by which a side's passive of effect 69 raises its maximum hit points.
    double GetSkillAddMaxHpByRole(bool enemySide) const;

    double fullAnger = 0, selfAnger = 0, enemyAnger = 0;
    /// The fighters' layer walks a joining fighter (not a summoned kind, not a pet) onto the field; its arrival
    /// ends the action that brought it.
    std::function<void(BattleRoleDisplay&)> joinWalk;
    engine::Node* roleLayer() const { return roleLayer_; }
    FighterStage* stage() const { return stage_; }
    /// Every fighter by ascending slot.
    std::vector<BattleRoleDisplay*> all() const;

private:
    void place(std::unique_ptr<BattleRoleDisplay> fighter);

    std::map<int, std::unique_ptr<BattleRoleDisplay>> map_;
    /// Fighters replaced on their slot by a newcomer: kept until the battle ends, since an action may hold them.
    std::vector<std::unique_ptr<BattleRoleDisplay>> replaced_;
    engine::Node* roleLayer_ = nullptr;
    FighterStage* stage_ = nullptr;
};

}  // namespace nf::fight
