#pragma once
// One fighter of a battle that the server computed. It computes nothing of the fight: its hit points, states and
// anger follow what the round record says, and it shows them on its figure (the fighter view that the computed
// fights use, with the battle's movements). Its moves, strikes and flinches report to the battle's action player.
//
// The figure is optional: a fighter without one (no battlefield to stand on) ends every movement at once, so that
// a battle always reaches its end.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "game/fight/rules/FightRecords.h"
#include "game/fight/view/FighterView.h"

namespace nf::data {
struct BuffLevelRecord;
struct SkillLevelRecord;
}  // namespace nf::data

namespace s2c {
struct BattleStateCycle;
}

namespace nf::fight {

class BattleRoleManager;

/// One state on a battle fighter. Removed states stay in the list, invalid: walks keep their places.
struct BattleBuffEntry {
    const data::BuffLevelRecord* config = nullptr;
    bool bValid = true;
    int lastNum = 0;
    double hurt = 0;
    int id() const;
    int type() const;
};

/// State types the battle fighter tests.
namespace BattleBuffType {
inline constexpr int Poison = 1, Burn = 2, Bleed = 50, Taunt = 18, NoAnger = 16, Frozen = 14, DieA = 25, DieB = 26,
                     KeepOneHp = 56, ShieldA = 57, ShieldB = 58, MirrorCounter = 83, PassiveName = 99;
}

class BattleRoleDisplay final : public FighterModel {
public:
    static constexpr int kPetSlots[] = {18, 19};
    /// The halo skills' base types: a gain for the own side, a cut on the other.
    static constexpr int kGainHalo = 5, kCutHalo = 6;
    static constexpr int kHaloEffect = 50;

    /// The fighter of a record, on a stage (null: no figure); null when the record's row is missing.
    static std::unique_ptr<BattleRoleDisplay> create(std::shared_ptr<FightRoleInfo> record, BattleRoleManager& registry,
                                                     FighterStage* stage);
    ~BattleRoleDisplay() override;
    BattleRoleDisplay(const BattleRoleDisplay&) = delete;
    BattleRoleDisplay& operator=(const BattleRoleDisplay&) = delete;

    // Identity.
    std::shared_ptr<FightRoleInfo> logicInfo;
    bool ispet = false;
    int quality = 1;
    std::string armatureID;
    int profession = 1, sex = 1;
    int normalAttackSkillID = 0;
    int summoned = 0;
    bool directional_sensitivity = false;
    std::string headPath, iconPath;
    int pos() const { return logicInfo->posindex; }
    bool side() const { return logicInfo->bEnemyRole; }
    int GetSummoned() const { return summoned; }

    // Hit points.
    double currHp = 0, maxhp = 0;
    std::optional<double> saveAddHpPercent;
    bool IsLive() const { return currHp > 0; }
    void SetHp(double hp, bool mayDie = true);
    void Die();
    void fuHuoActionEnd();
    bool ReLive(double hp);
    void AddCommonAnger(double amount);

    // Marks the other players write.
    bool haveAttack = false;
    /// The figure of the last fighter whose hit this one took ("" none): a mirror counter borrows it.
    std::string hitRoleDisPlay;
    /// The slot of the fighter that taunted this one.
    std::optional<int> defianceTarget;

    // Place and motion.
    engine::Vec2 originPos;
    bool isreturn = true;
    bool isNeedBack() const { return !isreturn; }
    engine::Vec2 getPosition() const;
    void setPosition(engine::Vec2 p);
    void setScale(float factor);
    void UpdateZOrder();
    bool IsSameRow(const BattleRoleDisplay& other) const;
    void SetSpeed(double factor);
    void SetRoleVisible(bool visible);
    void SetHpBarVisible(bool visible);
    bool HaveAnim(const std::string& name) const;
    /// Walks to a target for a melee strike; its arrival shows the current action's attack.
    void MoveToRole(BattleRoleDisplay* target, std::optional<double> gap, const std::string& beforeMoveAnim);
    void MoveToPosition(engine::Vec2 to);
    /// Walks back and ends the action (at once when it stands in place, or when a counter attack waits for it).
    void ReturnBack();
    /// The walk back after a counter attack; nothing ends with it.
    void _ReturnBack();
    void PlayAttackAnim(bool normal, const std::string& animName);
    void PlayStandAnim();
    void PlayHitAnim(bool last);
    void DoHitBackAction();
    void DoAvoidAction();
    void PlayYuanHuAnim(engine::Vec2 point);
    void setTiHuanRole(const std::string& armatureId);
    void showSelfDisplay();
    bool attackAnimEnd() const;
    void setNeedReturnBack();

    // Effects and floating texts.
    void AddBodyEffect(const std::string& name, bool loop, bool behind, float x = 0, float y = 0, bool mirror = false);
    void RemoveBodyEffect(const std::string& name);
    void RemoveAllBodyEffect();
    bool PlaySkillEffect(const std::string& name, int placement = 0, float offsetX = 0, float offsetY = 0,
                         float scale = 1, bool mirror = true, BattleRoleDisplay* target = nullptr);
    /// The light before a skill; the current action begins its attack when it ends (at once without it).
    void PlaySkillNameEffect();
    void addYuanHuEffect();
    /// A change of hit points with its number (and text effect), or a text effect alone for 0.
    void ShowFightText(const std::string& textEffect, double amount, bool mayDie = true, bool arc = false);
    void ShowEffectName(const std::string& name);
    /// A name picture by its path, rising over the fighter.
    void showNameImage(const std::string& path);

    // States.
    std::vector<std::shared_ptr<BattleBuffEntry>> buffList;
    std::map<int, std::map<int, double>> haloTypeList;
    std::vector<FightSkillRef> passiveSkill;
    void AddBuff(int buffId, int level, double hurt);
    void RemoveBuffByIndex(std::size_t index);
    void RemoveBuffByType(int type);
    void RemoveBuffById(int buffId);
    void RemoveAllBuff();
    void RemoveZhanShaBuff();
    static bool isDunBuff(int type) { return type == BattleBuffType::ShieldA || type == BattleBuffType::ShieldB; }
    void CleanBuff(const BattleRoleDisplay& source);
    const BattleBuffEntry* GetBuffByType(int type) const;
    bool HaveBuff(int buffId) const;
    bool HaveForbidAttackBuff() const;
    bool HaveForbidManualSkillBuff() const;
    void TestReleaseManualSkill();
    void TestDieBuff();
    void ShowBufferName(int type, int buffId);
    bool addBuffDisplay(int effectId, bool loop);
    bool RemoveBuffDisplay(int effectId);
    /// One tick of a periodic state: its name for poison, burn and bleed; the tick's change, which the caller sums.
    double ShowHpChangeBuff(const s2c::BattleStateCycle& cycle);
    double GetAttrNum(int attrIndex) const;
    const data::SkillLevelRecord* getPassiveSkillInfoByEffect(int effect) const;
    void OnRoundChange() {}
    void OnActionEnd() {}
    /// The buff icons on the bar, by buff id.
    std::vector<int> buffIcons() const;

    FighterView* figure() const { return view_.get(); }
    void dispose();

    // FighterModel.
    int slot() const override { return pos(); }
    bool enemySide() const override { return side(); }
    bool isPet() const override { return ispet; }
    bool isBoss() const override { return logicInfo->isboss; }
    int roleId() const override { return logicInfo->roleId; }
    std::string figureImage() const override { return armatureID; }
    int professionId() const override { return profession; }
    bool directional() const override { return directional_sensitivity; }
    int summonedKind() const override { return summoned; }
    double hp() const override { return currHp; }
    double maxHp() const override { return maxhp; }
    bool alive() const override { return IsLive(); }
    std::vector<int> standDisplays() const override;
    std::vector<int> hitDisplays() const override;
    bool actingForbidden() const override { return HaveForbidAttackBuff(); }

private:
    BattleRoleDisplay(std::shared_ptr<FightRoleInfo> record, BattleRoleManager& registry);
    void CreateHalo();
    void removeEntry(BattleBuffEntry& entry);
    void reachedTarget();
    void afterHit(bool last);
    /// The end of a walk back, or of the wait beside a target that a counter attack keeps it at: ends the action.
    void returned();
    void endAction() const;

    BattleRoleManager* registry_;
    std::unique_ptr<FighterView> view_;
    /// The death has been shown since the last revival.
    bool fallen_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace nf::fight
