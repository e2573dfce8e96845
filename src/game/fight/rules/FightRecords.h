#pragma once
// The records of a fight: its description as the server sends it (or a scripted fight builds it), the actions the
// round loop computes, and the end report that goes back. Grid positions are 0..19 throughout: 0-8 the own side,
// 9-17 the enemy side, 18 the own pet and 19 the enemy pet.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nf::fight {

class FightRole;

/// A skill as a fighter holds it; skillId 0 is a plain attack (or no skill).
struct FightSkillRef {
    int skillId = 0;
    int level = 0;
    bool operator==(const FightSkillRef&) const = default;
};

/// One fighter of a fight description.
struct FightRoleInfo {
    int posindex = 0;
    /// 2: an NPC row; anything else: a hero row. Slots 18 and 19 are pets whatever it says.
    int typeid_ = 1;
    int roleId = 0;
    int level = 1;
    /// Starting hit points; a pet carries its quality here.
    double maxhp = 0;
    std::optional<double> anger;
    /// Attribute values by attribute type (1 the maximum hit points, 5 the agility). Absent differs from 0.
    std::map<int, double> attr;
    std::optional<std::string> immune, effectActive, effectPassive;
    FightSkillRef spellId;
    std::vector<FightSkillRef> passiveskill;
    std::optional<std::string> name;
    std::optional<int> skill1, skill2;
    // Set when the fighter is created.
    bool bEnemyRole = false;
    double beginHp = 0;
    bool isboss = false;

    std::optional<double> attrAt(int id) const {
        const auto it = attr.find(id);
        return it == attr.end() ? std::nullopt : std::optional<double>(it->second);
    }
};

/// The description of one fight.
struct FightBeginInfo {
    int fighttype = 1;
    /// The fighters in the order the server listed them; each names its own slot in posindex.
    std::vector<std::shared_ptr<FightRoleInfo>> rolelist;
    double angerSelf = 0, angerEnemy = 0;
    std::optional<int> index, total;
    std::optional<int> myBattlearrayId, enemyBattlearrayId;
    std::optional<std::string> suppress;
    bool bGuideFight = false;
    bool bPrologue = false;
    bool bSkillShowFight = false;
    bool bPetSkillShowFight = false;
    std::map<int, long long> hurtList;
};

/// The result of an action on one target.
struct FightTargetResult {
    int targetpos = 0;
    int effect = 0;
    double hurt = 0;
    int triggerBufferID = 0, triggerBufferLevel = 0;
    int passiveEffect = 0;
    double passiveEffectValue = 0;
    int activeEffect = 0;
    double activeEffectValue = 0;

    // Kept on the client only.
    bool isExtra = false;
    int deepHurtType = 0;
    int tagBuffId = 0;
    FightSkillRef triggerSkill;
    int triggerSkillType = 0;
    FightSkillRef activeTriggerSkill;
    int activeTriggerSkillType = 0;
};

/// A buff applied while an action played, reported as seven numbers in this order.
struct FightBuffEntry {
    int frompos = 0;
    int targetpos = 0;
    int stateId = 0;
    int skillId = 0;
    int skillLevel = 0;
    int bufferId = 0;
    int bufferLevel = 0;
    bool operator==(const FightBuffEntry&) const = default;
};

/// One action of a fight.
struct FightActionRecord {
    bool bManualAction = false;
    bool bAngerManualAction = false;
    bool unExecute = true;
    int roundIndex = 0;
    int attackerpos = 0;
    FightSkillRef skillid;
    std::optional<bool> bBackAttack;
    std::optional<int> triggerType;
    /// Absent until the action is computed (queued skills: until they start).
    std::optional<std::vector<FightTargetResult>> targetlist;
    std::vector<FightBuffEntry> buffList;

    // Kept on the client only.
    FightRole* backTarget = nullptr;
    bool isDZXY = false;
    int insertTag = 0;
    bool bConsume = false;
    int helpBuffTypeId = 0;
    std::optional<std::vector<FightRole*>> _targetlist;
    bool isbackAttack = false;
    bool bMrllBack = false;
    bool started = false;
};

using FightActionPtr = std::shared_ptr<FightActionRecord>;

struct FightExpInfo {
    int typeid_ = 0;
    int oldLev = 0, currLev = 0;
    int oldExp = 0, currExp = 0, addExp = 0;
};

struct FightDropInfo {
    int type = 0;
    int itemid = 0;
    int num = 0;
};

struct FightChampionsInfo {
    int atkWinStreak = 0;
    int score = 0;
};

/// The result of a fight: the server's, or one the client sets itself ({result} alone: 0 a defeat, 3 a victory).
struct FightResultInfo {
    /// 0 a defeat; 1 to 3 a victory with that many stars.
    int result = 0;
    std::optional<int> rank;
    std::optional<int> climblev;
    std::optional<FightExpInfo> teamexp;
    std::vector<FightExpInfo> explist;
    std::vector<FightDropInfo> reslist, itemlist;
    std::optional<FightChampionsInfo> championsInfo;
};

/// The grid slot seen from the other side, for replays of a fight the viewer defended.
int mirrorPosition(int pos);

}  // namespace nf::fight
