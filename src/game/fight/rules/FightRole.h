#pragma once
// One fighter of a computed fight: a hero, an NPC or a battle pet on one slot of the grid. It keeps what the rules
// need of it (side, rows, hit points, anger, skills, cooldowns, attribute sets, halo contributions, buffs and the
// counters its triggered skills read) and answers the attribute sums that every formula reads. It draws nothing;
// the fight's view shows it.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/QKArray.h"
#include "game/fight/rules/FightBuff.h"
#include "game/fight/rules/FightRecords.h"
#include "game/fight/rules/FightTriggerResult.h"

namespace nf::data {
struct SkillRow;
struct SkillLevelRecord;
struct RoleRow;
struct NPCRow;
struct BattlePetRow;
struct BuffLevelRecord;
}  // namespace nf::data

namespace nf::fight {

class FightRoleManager;
class FightActionPlayer;

/// The kinds of the attribute sets that getEffectExtraAttrNum sums.
enum class EnumFightAttributeType { Immune = 1, Effect_extra = 2, Be_effect_extra = 3, Xinfa_effect = 4 };

/// Effect-extra ids that the fighter's own formulas read.
inline constexpr int FightEffectType_HurtGain = 44;
inline constexpr int FightEffectType_GoodAttr = 46;
inline constexpr int FightEffectType_BadAttr = 47;
inline constexpr int FightEffectType_DotNoHurt = 51;
/// The heart-method cut of cooldowns, per 10000.
inline constexpr int XinFaSpecialType_SillCD = 503;

using AttrTable = std::map<int, double>;

/// A buff a roll gave: its id and level; {0, 0} is none.
struct FightBuffRoll {
    int id = 0;
    int level = 0;
    bool operator==(const FightBuffRoll&) const = default;
};

/// The second active effect that a skill of trigger type 21 carries: its number and amount, applied unrolled.
struct FightSecondEffect {
    int activeEffect = 0;
    double value = 0;
};

/// The active effect a skill's roll gave (0 for none), with its second effect when it has one.
struct FightActiveRoll {
    int effect = 0;
    std::optional<FightSecondEffect> second;
};

/// A passive skill of a fighter (an entry of its passiveSkill) with both its rows.
struct FightPassiveRows {
    const FightSkillRef* ref = nullptr;
    const data::SkillRow* base = nullptr;
    const data::SkillLevelRecord* level = nullptr;
};

class FightRole {
public:
    /// Builds the fighter of a description entry on the given grid (which answers halo totals and team anger).
    FightRole(FightRoleManager& grid, std::shared_ptr<FightRoleInfo> info);
    ~FightRole();
    FightRole(const FightRole&) = delete;
    FightRole& operator=(const FightRole&) = delete;

    FightRoleManager& grid() const { return *grid_; }
    int pos() const { return logicInfo->posindex; }
    bool side() const { return logicInfo->bEnemyRole; }

    // Attribute sums.
    double GetAttrNum(int id) const;
    double getEffectExtraAttrNum(int kind, int id, const FightRole* other = nullptr) const;

    // Life and place.
    /// Pets count as alive only when the caller asks.
    bool IsLive(bool petCounts = false) const;
    bool IsAlive(bool petCounts = false) const { return IsLive(petCounts); }
    /// Alive and not untargetable.
    bool IsValidTarget(bool petCounts = false) const;
    double getCurrHp() const { return currHp + hasDunBuff(); }
    double getMaxHp() const { return maxhp; }
    int GetRowIndex() const;
    int GetColumnIndex() const;
    int GetSummoned() const { return summoned; }
    void addManualActionNum() { ++manualActionNum; }
    void addAttackNum() { ++attackNum; }
    void addBeHurtNum() { ++beHurtNum; }

    // Hit points, death and revival. Every change of hit points goes through SetHp.
    void SetHp(double hp, bool die = true, bool fromBuff = false);
    /// Applies a change of hit points: shared among holders of buff 78 (rounded up), damage through the shields
    /// first; nothing in a skill demonstration.
    void ShowFightTextOut(double amount, bool die = true, bool fromBuff = false);
    void OnHpChange();
    void Die(bool fromBuff = false);
    bool ReLive(double hp);
    bool _ReLive(double hp);
    bool ReLiveOut(double hp);
    /// The one-time revive passive, when it is still ready: its value.
    std::optional<double> HaveReliveSkill() const;
    /// The damage left after the shields, which absorb it in list order.
    double calculateDunHurt(double damage);
    // Skill triggers: each test decides and reports in the caller's result; only the counters it names change.
    // A silenced fighter (buff 63, 86 or 509) answers no passive test; a sealed one (buff 10) starts no own skill.
    /// A passive of a passive effect fires on a hit (its chance plus extra, its hit-point term).
    bool TriggerPassiveEffect(int effect, FightTriggerResult* result = nullptr, double extraRate = 0);
    /// Several passive effects at once: effect -> result of those that fired (a later passive replaces an earlier).
    std::map<int, FightTriggerResult> TriggerPassiveEffectList(const std::vector<int>& effects,
                                                               const std::map<int, double>& extras = {});
    /// A passive of the effect whose hit count (beHurtNum) has reached its effect_rate; no roll.
    bool TriggerBeHitPassiveEffect(int effect, FightTriggerResult* result = nullptr);
    /// Effect 25: at most two uses a fight, the first one certain.
    bool TrigerXianTianGongSkill(int effect, FightTriggerResult* result = nullptr);
    /// The rescue from death (effect 37) this fighter can still give, by its counted uses.
    bool TrigerHurtMianyiEffect(int effect, FightTriggerResult* result = nullptr);
    const data::SkillLevelRecord* getTrigerHurtMianyiEffectSkillId(int effect) const;
    /// Asked of a fighter about to die: the ally (or itself) of highest agility that rescues it, in targetRole.
    bool TrigerHurtMianyiSkill(int effect, FightTriggerResult* result = nullptr);
    /// One counted use of a skill's effect, while its special_num allows.
    bool TrigerCountSkilleEffect(int effect, const data::SkillRow* base);
    /// Triggered skills: rolled when hit (types 1, 2, 3, 9), by hits taken (8, 15), by own attacks (6), by the
    /// attacks of a side (10 own, 11 the other).
    bool TriggerBeHurtUseSkill(int type, FightTriggerResult* result = nullptr);
    bool TriggerBeHitUseSkill(int type, FightTriggerResult* result = nullptr);
    bool TriggerBeAttackSkill(FightTriggerResult* result = nullptr);
    bool TriggerTeamAttackSkill(FightTriggerResult* result = nullptr);
    /// The pet's progress towards its next team attack, 0 to 100.
    double getPetAttackTime() const;
    /// Every triggered skill of skill type 7 and one of the trigger types that wins its roll, in passive order.
    std::vector<FightTriggerResult> TriggerSkill(const std::vector<int>& skillTypes, const std::vector<int>& types);
    /// The skill's level row when its trigger hurt type is the given one and the roll (10000 without one) passes
    /// its rate; a draw is made either way.
    const data::SkillLevelRecord* GetTriggerBySkillHurtType(const FightSkillRef& skill, int hurtType, bool roll) const;
    /// The acting skill adds a skill (types 14, 19, 22): true or false once rolled, nothing when it does not apply.
    std::optional<bool> TriggerActiveAddSkillEffect(const FightSkillRef& skill, int type,
                                                    FightTriggerResult* result = nullptr);
    // Use counts of triggered skills, by skill id; never below 0.
    void addTriggerSkillCount(int skillId, int amount = 1, std::optional<int> value = {});
    int getTriggerSkillCountBySkill(int skillId) const;
    bool TriggerSkillIdCount(int skillId, int limit, bool count);
    // Lookups, no roll.
    const data::SkillRow* HasTriggerSkillBySkillType(int type) const;
    const data::SkillLevelRecord* getTriggerSkillBySkillType(int type) const;
    const data::SkillLevelRecord* HasTriggerSkillByType(int type) const;
    const data::SkillLevelRecord* HasTriggerSkillBySkill(const FightSkillRef& skill, int type) const;
    const data::SkillLevelRecord* getPassiveSkillInfoByEffect(int effect) const;
    /// The first valid buff whose value names a skill.
    FightBuff* getBuffByTriggerSkillId(int skillId) const;
    /// The skill of this fighter that gives a buff: its active skill, else the first passive; {0, 0} when none.
    FightSkillRef getskillInfoByDzxy(int buffId) const;
    /// A queued revive of this fallen fighter was dropped: it is shown dead again.
    void fuHuoFeated();

    // Skills (rows of the active skill; 0 without a row).
    int GetActiveSkillType() const;
    int GetActiveSkillTargetType() const;

    // Anger, costs and cooldowns.
    double GetSkillAnger() const;
    void AddCommonAnger(double amount);
    double AddOtherAnger(double amount);
    void addRoleAnger(double amount);
    void initExtAnger();
    bool CanReleaseManualSkill() const;
    bool CanReleaseAngerManualSkill() const;
    double GetSkillCD() const;
    void setConsumptionSkillReleaseState(bool add, bool anger);
    bool isConsumptionManual() const { return (nConsumptionSkillRelease & 2) != 0; }
    bool isConsumptionAngerManual() const { return (nConsumptionSkillRelease & 4) != 0; }

    /// Puts on the permanent buff of a hidden passive and renews the buffs this fighter spreads.
    void OnAddPermanentBuf();

    // Skill lookups.
    /// The skill of the fighter's normal action: a plain-attack replacement that wins its draw, else the empty one.
    FightSkillRef GetNormalSkill();
    const data::SkillRow* getPermanentBufSkill() const;
    /// The red (own-anger) skill after replacement, and its level.
    std::optional<std::pair<const data::SkillRow*, int>> getUseSelfAngerSkill() const;
    const data::SkillRow* getBuffSkill(const data::SkillRow* row) const;
    const data::SkillLevelRecord* getBuffSkill(const FightSkillRef& ref) const;
    const data::SkillRow* getBuffSkillById(int skillId) const;

    /// Force and magic after the fighter's conversion passive and shared-force buffs.
    std::pair<double, double> getChangeAttrSkill(double force, double magic, double agility) const;

    // Buff queries (valid records only).
    FightBuff* GetBuffByType(int type) const;
    /// For each listed type that is held, the last valid record of that type.
    std::map<int, FightBuff*> GetBuffListByType(const std::vector<int>& types) const;
    bool hasBuffType(int type) const { return GetBuffByType(type) != nullptr; }
    bool HaveBuff(int buffId) const;
    bool HaveBadBuff() const;
    bool HaveForbidAttackBuff() const;
    bool HaveTriggerType6AttackBuff() const;
    bool HaveForbidBackAttackBuff() const;
    bool HaveForbidManualSkillBuff() const;
    bool IsCanYuaHuBuff() const;
    bool HaveDzxyBuff() const;
    bool HaveFrozenBuff(bool forAi) const;
    bool canTriggerDzxy() const;
    /// Passives silenced (buff types 63, 86, 509).
    bool isCanNotTriggerBeiDong() const;
    /// Adds a buff from a source; false when it is refused. True also when a held buff of the type only had its
    /// count set back (stacking rule 2).
    bool AddBuff(FightRole* source, int buffId, int level, double hurt);
    /// Holding both death marks (25, 26) removes them and kills the fighter, or leaves it 1 under undying (56).
    void TestDieBuff();

    // Expiry and the bookkeeping of rounds and actions.
    /// Start of a round after the first: a dead fighter's revival passive, regeneration and per-round buffs.
    void OnRoundChange();
    /// End of a played action: per-action buffs and their ticks, partner and teammate buffs, repeat buffs.
    void OnActionEnd(FightActionPlayer* player);
    /// Counts every valid record of an expiry kind; those that reach their count end.
    void OnBuffTrigger(int kind = 3);
    /// Counts one use of every valid buff of a type, whatever its kind; those that reach their count end.
    void OnBuffTriggerByType(int type);
    /// Counts one record when its expiry kind is the given one; it ends without its end trigger.
    void OnBuffLastTypeTrigger(FightBuff* buff, int kind);
    /// Counts the buffs that expire per own attack (kind 4) or per help attack (kind 5).
    void OnAttackBuffTrigger() { OnBuffTrigger(4); }
    void OnHelpAttackBuffTrigger() { OnBuffTrigger(5); }
    /// The end trigger of a buff that ends: an end-trigger buff's source casts its skill. False for a record no
    /// longer valid that is no shield.
    bool dunBufTrigger(FightBuff& buff);
    /// Repeat buffs that enough copies of fire their buff or their source's skill, and all copies go.
    void repeatBufTrigger();
    int getRepeatBuffTriggerTime(const FightBuff& buff) const;
    static bool isBuffTypeChangeHp(int type) {
        return type == 1 || type == 2 || type == 17 || type == 50 || type == 502;
    }
    /// The change of hit points of one tick of a buff (negative: damage), credited to its source in the report.
    double ShowHpChangeBuff(FightBuff& buff);

    /// Removes the cleansable buffs of the highest tier: the good ones for a cleanser of the other side, the bad
    /// ones for a cleanser of the own side.
    void CleanBuff(FightRole* cleanser);
    /// Removes every valid cleansable buff that is good (true) or bad (false).
    void cleanBuffByGood(bool good);
    void RemoveBuffByIndex(int index);
    /// Removes every valid shield; the execute strike breaks them.
    void removeZhanShaBuff();
    /// The amount of a shield row given by a source.
    static double calculateDunNum(const data::BuffLevelRecord& row, const FightRole& source);

    // Rolls of the acting fighter's skill against a target (a plain attack asks its passives).
    /// The chance of the skill's buff (per 10000), or nothing without a level row.
    std::optional<double> CalculateBufferTriggerRate(const FightRole& target, const data::SkillLevelRecord* level,
                                                     const data::SkillRow* base = nullptr) const;
    std::optional<double> CalculateExtraBufferTriggerRate(const FightRole& target, const data::SkillLevelRecord* level,
                                                          const data::SkillRow* base = nullptr) const;
    FightBuffRoll GetTriggerBufferID(const FightSkillRef& skill, FightRole& target);
    FightBuffRoll GetTriggerExtraBufferID(const FightSkillRef& skill, FightRole& target);
    bool TriggerActiveEffect(const FightSkillRef& skill, int effect, FightTriggerResult* result);
    FightActiveRoll TriggerActiveEffectList(const FightSkillRef& skill, const std::vector<int>& effects,
                                            FightTriggerResult* result);
    /// 26 beheaded, 21 resisted or above the threshold, 0 for a skill without the beheading effect.
    int TriggerActiveZhanShaEffect(const FightSkillRef& skill, FightTriggerResult* result, double hpPerTenThousand,
                                   double resist);
    /// The buff type of the target that deepens the skill's damage, or 0.
    int TriggerBuffHurt(const FightRole& target, const FightSkillRef& skill, FightTriggerResult* result);
    int TriggerBuffHurtBackAttack(const FightRole& target, FightTriggerResult* result);

    /// On the same screen row as another fighter (their standing places differ by less than 10 in height).
    bool IsSameRow(const FightRole& other) const;
    // Removal: a removed record stays in the list, no longer valid, until CleanRemove.
    void RemoveBuffByInfo(FightBuff& buff);
    void RemoveBuffByType(int type);
    /// Removes every valid record; the free-release state goes with them.
    void RemoveAllBuff();
    void RemoveFrozenBuff();
    void removeForbidAttackBuff();
    void CleanRemove();
    /// Tells the controls whether the fighter's buffs forbid its skills (types 10 to 15), after a buff came or went.
    void TestReleaseManualSkill();
    static bool isDunBuff(int type) { return type == 57 || type == 58 || type == 85; }
    /// The shield amount left over every valid shield record.
    double hasDunBuff() const;

    // Model (every field lives for the whole fight).
    std::shared_ptr<FightRoleInfo> logicInfo;
    bool ispet = false;
    const data::RoleRow* roleRow = nullptr;
    const data::NPCRow* npcRow = nullptr;
    const data::BattlePetRow* petRow = nullptr;
    int soundRoleId = 0;
    int quality = 1;
    int profession = 1;
    int sex = 1;
    bool directional_sensitivity = false;
    int summoned = 0;
    std::optional<int> normalAttackSkillID;
    std::string image;
    double currHp = 0;
    double maxhp = 0;
    double lastHurtHp = 0;
    bool haveAttack = false;
    double role_anger = 0;
    double role_angerMax = 100;
    double specialSkillAnger = -1;
    double extAnger = 0;
    FightSkillRef skillID;
    std::vector<FightSkillRef> passiveSkill;
    double skillCD = 0;
    double angerSkillCD = 0;
    double angerSkillMaxCD = 0;
    int nConsumptionSkillRelease = 0;
    AttrTable immuneAttribute, effectExtraAttribute, beEffectExtraAttribute;
    std::optional<AttrTable> passiveSkillAttrAdd;
    std::map<int, AttrTable> haloTypeList;
    AttrTable haloImmuneAttr, haloEffectExtraAttr, haloBeEffectExtraAttr;
    QKArray<FightBuffPtr> buffList, removeList;
    FightRole* defianceTarget = nullptr;
    bool bMrllBack = false;
    int manualActionNum = 0;
    int attackNum = 0;
    int beHurtNum = 0;
    int haveXianTianGong = 0;
    std::map<int, int> triggerPassiveSkillData;
    int teamAttackNum = 0;
    int specialSkillTime = 0, _specialSkillTime = 0, fuhuoSkillTime = 0;
    std::optional<double> saveAddHpPercent;
    bool haveRelive = false;

    /// A skill's row and its record at its level, from the fight's rows (null for id 0 or a missing row).
    const data::SkillRow* skillRow(const FightSkillRef& ref) const;
    const data::SkillLevelRecord* skillLevel(const FightSkillRef& ref) const;
    /// The passives of passiveSkill that have both rows, in order; found again only when passiveSkill changes.
    const std::vector<FightPassiveRows>& passiveRows() const;

private:
    void CreateHalo();
    /// The log lines of a revival (console, and the hit-point fight logs when one listens).
    void logReLive(double hp) const;
    /// The buff fight log's line of a buff put on or taken off.
    void logBuff(const char* what, const FightBuff& buff) const;
    FightRoleManager* grid_;
    // What passiveRows found, and for which passives.
    mutable std::vector<FightSkillRef> passiveRowsOf_;
    mutable const FightSkillRef* passiveRowsAt_ = nullptr;
    mutable std::vector<FightPassiveRows> passiveRows_;
    mutable bool passiveRowsFound_ = false;
};

using FightRolePtr = std::shared_ptr<FightRole>;

}  // namespace nf::fight
