#pragma once
// The grid of a computed fight: 20 slots, 0-8 the player's heroes, 9-17 the enemy's, 18 and 19 the two pets. It
// owns every fighter created in the fight (a summon that takes over a dead one's slot leaves the old one alive in
// memory, since records may still name it), answers side and life questions, picks the next normal attacker and
// implements the target selectors. It also keeps each side's team anger, the halo totals and the damage tally.
// Every walk over the grid goes in ascending slot order.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/core/QKArray.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRows.h"

namespace nf {
class Random;
class Value;
}  // namespace nf
namespace nf::data {
struct SkillRow;
}

namespace nf::fight {

class FightRoundManager;
class FightActionPlayer;
class FightHost;
class FightRoleView;

using RoleList = std::vector<FightRole*>;
using RoleArray = QKArray<FightRole*>;

class FightRoleManager {
public:
    static constexpr int kSlots = 20;

    /// rules: the generator of everything that decides the fight.
    explicit FightRoleManager(Random& rules);
    ~FightRoleManager();

    Random& random() const { return *random_; }
    /// The skill and buff rows the fight reads.
    const FightRows& rows() const { return rows_; }
    /// The display of the fighters, when there is one.
    FightRoleView* view = nullptr;
    /// The round loop, when one runs (selectors that look at queued actions and anger reactions need it).
    FightRoundManager* rounds = nullptr;
    /// The controller of the round loop, when one runs (the rules tell the fight's controls through it).
    FightHost* fightHost() const;
    /// The player of the action being played (the controller's, else the round loop's), or null between actions.
    const FightActionPlayer* playingAction() const;
    /// The desktop fight logs (FightHost::addFightLog): whether one listens, and one line for a kind's log; callers
    /// ask first, so a fight without logs builds no line.
    bool fightLogOpen() const;
    void fightLog(std::string_view kind, const std::vector<Value>& values, bool testOnly = false) const;
    /// The last lines of a fight's hit-point log: each fighter's slot, name and hit points left, the player's side
    /// first (at once), the enemy side's together after it.
    void FightEndHpLog() const;
    int fighttype = 1;
    bool isReplayFight = false;
    /// Enemy positions counted from 1 that the fight marks as bosses.
    std::vector<int> bossIndex;
    /// Floor options of the north cave in force (fight type 16); their extra costs raise the own side's skills.
    std::vector<int> floorOptions;

    // Creation and life cycle.
    /// Builds every fighter of the description, in ascending slot order.
    void CreateAllRole(const FightBeginInfo& info);
    FightRole* addNewRoleIntoFight(std::shared_ptr<FightRoleInfo> info);
    /// Takes the first summoned fighter in grid order off the grid (a demonstration played again starts without
    /// it); its object lives on with the registry. Null when there is none.
    FightRole* RemoveFirstSummoned();
    void refreshMaxHp();
    void dispose();

    // Hooks forwarded to every fighter.
    void OnRoundStart();
    void OnActionEnd(FightActionPlayer* player);
    void OnAddPermanentBuf();
    void OnActionbuffType(bool sideA, const std::vector<int>& kindsA, bool sideB, const std::vector<int>& kindsB);
    void RemoveRoleBuff(bool sideA, const std::vector<int>& typesA, std::optional<bool> sideB = {},
                        const std::vector<int>& typesB = {});
    /// The bookkeeping when a queued manual or own-anger skill starts (cost, cooldown, free release).
    void OnExecuteManualAction(FightActionRecord& record);
    void OnExecuteAngerManualAction(FightActionRecord& record);
    /// A queued skill was dropped: the controls reset its icon and its waiting mark goes.
    void OnRemoveManualAction(const FightActionRecord& record);
    void OnRemoveAngerManualAction(const FightActionRecord& record);
    void resetAllForbidAttackBuff();
    /// Every fighter's uses of a rescue within the action being computed go back to 0.
    void clearSpecialTime();

    // Lookups, side and life tests.
    FightRole* GetRoleByGirdIndex(int slot) const;
    FightRole* GetPetByIndex(int which) const;
    FightRole* GetRoleById(bool side, int roleId) const;
    static bool IsSameSide(const RoleList& roles);
    static bool IsSelfTeam(int a, int b);
    static int GetConverterTeam(int slot);
    bool IsEnemyAllDie() const;
    bool IsSelfAllDie() const;
    bool isAllHpPercent(bool side, double percent) const;
    /// Every occupied slot's fighter, in grid order.
    RoleList allRoles() const;

    // Fighter lists, built afresh in grid order.
    RoleArray GetAllLiveRole(bool side, bool leaveOutFullHp = false, bool targetableOnly = false) const;
    RoleArray getAllCanUserSkillRole(bool targetableOnly) const;
    RoleArray GetValidTargets(bool side) const;
    RoleArray getHasBuffRole(bool side, int buffType) const;
    std::pair<int, int> getHasBuffNum(bool side, int buffType) const;
    /// Over live, non-summoned, targetable holders of a buff type: the first of the player's side, the first of the
    /// enemy side, and the first valid buff of the type of each.
    std::tuple<FightRole*, FightRole*, FightBuff*, FightBuff*> GetAllHaveBuffRoleByType(int buffType) const;
    /// The first live fighter of the side whose active skill has the spell effect, and that skill's row.
    std::optional<std::pair<FightRole*, const data::SkillRow*>> GetSelfLiveRoleSkillInfoByEffect(bool side,
                                                                                                 int effect) const;
    /// The live fighters whose passives are not silenced and whose active skill (or, without one, a passive) has the
    /// trigger type: the enemy side first, then the player's.
    RoleArray GetAllRoleBySkill(int triggerType) const;
    std::optional<RoleList> getRoleSummonedByRole(const FightRole& summoner, bool side) const;
    std::optional<RoleList> getEnemyMaxHpList(const FightRole& role) const;
    int GetFrontRoleNum(const FightRole& target, const RoleList& targets) const;
    bool IsAttackAfter(const FightRole& role, int slot) const;
    std::optional<int> getUsableMapIndexByRoleId(bool side) const;
    bool CleanFrozenBuffRole(bool side);

    // Normal turn and targets.
    FightRole* GetNormalAttackRole() const;
    RoleList GetSingleTarget(const FightRole& attacker) const;
    RoleList GetRowTarget(const FightRole& attacker, bool opposing = true) const;
    RoleList GetColumnTarget(const FightRole& attacker) const;
    RoleList GetSelfColumnTarget(const FightRole& attacker) const;
    RoleList GetAwardTenTarget(const FightRole& attacker) const;
    static std::vector<int> GetNearIndex(int slot);
    RoleList GetScreenTarget(bool side) const;
    RoleList GetRandomTarget(bool side, int count) const;
    RoleList GetRandomTargetDouble(const FightRoleInfo& info, bool side, int count, const data::SkillRow* row,
                                   const std::vector<FightActionPtr>& queued) const;
    std::optional<RoleList> GetTargetByAttr(int attr, bool side, bool descending, int count,
                                            const FightRole* leaveOut = nullptr) const;
    RoleList GetSelfAndSummoned(const FightRole& attacker, RoleList list, std::optional<int> max = {}) const;
    std::optional<RoleList> GetBuffTarget(const FightBuff& buff, bool side) const;
    FightRole* GetCharmActionTarget(const FightRole& attacker, bool includeUntargetable = true) const;
    FightRole* GetDefianceTarget(const FightRole& role) const;

    // Team anger, halos and tallies.
    double fullAnger = 0;
    double selfAnger = 0;
    double enemyAnger = 0;
    std::map<int, double> hurtReport;
    int selfAttackTime = 0;
    int enemyAttackTime = 0;
    /// The slot of the summoned fighter created last on each side (false: the player's side).
    std::map<bool, int> summonedIndex;

    double anger(bool side) const { return side ? enemyAnger : selfAnger; }
    void AddAnger(bool side, double amount, bool skipCap = false);
    double FindMinAnger(bool side) const;
    /// Caps a hit on a fighter by its allies' passives (effect 76): the last that applies sets the damage.
    void ChangeHaloEffectHurt(const FightRole& target, FightTargetResult& result) const;
    /// The factor by which a side's fighters may exceed their maximum hit points (a passive of effect 69).
    double GetSkillAddMaxHpByRole(bool side) const;
    /// Set while a skill demonstration runs: hit points do not change.
    bool bSkillShowFight = false;
    double GetTotalHaloAttrAdd(bool side, int entry) const;
    double GetTotalHaloEffectAttrAdd(int kind, bool side, int id) const;
    /// Credits damage dealt (a negative amount) to a fighter's tally, rounded towards zero; nothing in replays.
    void addHurtReport(int slot, double amount);
    void addAttackNum(bool side) { ++(side ? enemyAttackTime : selfAttackTime); }
    int getTeamAttackNum(bool side) const { return side ? enemyAttackTime : selfAttackTime; }

private:
    /// A half's fighter at local slot k (0-8): the player's half or the enemy's.
    FightRole* at(bool enemyHalf, int k) const;
    bool targetable(const FightRole* role) const;
    /// The half that the position-based selectors search for an attacker: the opposing one unless own is set.
    static bool halfOf(const FightRole& attacker, bool own);

    FightRows rows_;
    Random* random_;
    std::array<FightRole*, kSlots> map_{};
    std::vector<FightRolePtr> owned_;
};

}  // namespace nf::fight
