#pragma once
// The player's heroes: one CardRole per owned hero, keyed by template id and kept in a display order, built from the
// server's hero records and kept current by its hero messages. Answers the lookups every feature makes (by template
// id, by instance id, by line-up position), sorts the list for the hero screens, and holds the refresh lock that
// keeps totals from being computed while the login lists arrive.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "framework/core/Event.h"
#include "framework/core/QKArray.h"
#include "game/common/Manager.h"
#include "game/model/HeroIds.h"

namespace s2c {
struct HeroRecord;
struct HeroEquipRecord;
struct GET_ROLE;
struct LEVEL_INFO;
struct EXP_CHANGED;
struct OBTAIN_PARTNER;
struct REMOVE_PARTNER;
}  // namespace s2c

namespace nf::model {
class CardRole;
class CardEquipment;
}  // namespace nf::model

namespace nf::heroes {

using model::CardRole;
using model::HeroGmId;
using HeroPtr = std::shared_ptr<CardRole>;

/// The qimen chart's node and breach level, kept across restarts and applied to every hero built.
struct QimenInfo {
    std::optional<int> idx;
    std::optional<int> level;
};

class CardRoleManager final : public Manager {
public:
    // Events: "CardRoleManager." followed by the constant's name.
    static constexpr Event<s2c::GET_ROLE> GET_ROLE{"CardRoleManager.GET_ROLE"};
    static constexpr Event<> LEVEL_INFO{"CardRoleManager.LEVEL_INFO"};
    static constexpr Event<HeroPtr> EXP_CHANGED{"CardRoleManager.EXP_CHANGED"};
    static constexpr Event<HeroPtr> OBTAIN_PARTNER{"CardRoleManager.OBTAIN_PARTNER"};
    static constexpr Event<HeroGmId> REMOVE_PARTNER{"CardRoleManager.REMOVE_PARTNER"};

    /// Sort types of the hero list; the line-up store uses the same numbers.
    static constexpr int SORT_TYPE_POS = 1;
    static constexpr int SORT_TYPE_QUALITY = 1;
    static constexpr int SORT_TYPE_POWER = 2;
    /// Kinds of hero upgrade effect.
    enum class UpEffectType { roleUpBartial = 1, roleUpStar, roleUpGrade, skyBookUp, factionUp };

    CardRoleManager();
    ~CardRoleManager() override;

    void restart() override;

    // --- the list -------------------------------------------------------------------------------------------------
    /// Builds, files and returns a hero from a server record; a newly gained one is also recorded in the codex.
    HeroPtr addCardRole(const s2c::HeroRecord& record, bool newlyGained = false);
    void removeCardRole(const s2c::HeroRecord& record);
    /// Takes the hero out of the map and the order (the object itself lives on for whoever holds it).
    void removeRoleByGmid(HeroGmId gmId);
    int getRoleNum() const { return cardRoleList.length(); }
    HeroPtr getRoleById(int templateId) const;
    HeroPtr getModleRoleById(int templateId) const { return getRoleById(templateId); }
    HeroPtr getRoleByGmid(HeroGmId gmId) const;
    HeroPtr getRoleByPos(int pos) const;
    /// The 1-based place of the hero in cardRoleList (-1 when not there); 0 when no hero has the instance id.
    int getIndexByGmid(HeroGmId gmId) const;
    HeroPtr getRoleByBibleInstanceId(std::int64_t instanceId) const;
    HeroPtr getRoleByXinFaInstanceId(std::int64_t instanceId) const;
    /// Every hero in ascending template id.
    std::vector<HeroPtr> allHeroes() const;

    // --- sorting --------------------------------------------------------------------------------------------------
    std::optional<int> getSortType() const { return sort_type; }
    /// Sorts cardRoleList by a sort type (default the last one, else 1) unless nothing changed since the last sort.
    void reSortStrategy(std::optional<int> sortType = std::nullopt);
    void reSortRoleByPos();
    void reSortRoleByPower();
    void reSortRoleByLevel();
    void reSortRoleByStar();
    void reSortRoleByQuality();

    /// The list the hero detail screens page through: the line-up's own heroes in the line-up store's order, then
    /// every other hero once in the list's order after a sort by the sort type (the current one when absent).
    QKArray<int> getSortStrategy(int fightType, std::optional<int> sortType = std::nullopt);
    /// The main line-up editor, with an open-info flag (absent: on) and the tower's own-power flag.
    void openRoleList(std::optional<bool> canOpenInfo = std::nullopt, bool selfPower = false);
    /// The flag the skill list screens are built with: quality 6, or quality 5 with a grade-up row.
    bool skillListFlag(HeroGmId gmId) const;

    /// The heroes of the main line-up, by power, descending (the manager's own array).
    QKArray<HeroPtr>& getUsedCardList();
    /// Heroes out of the main line-up that have been developed in some way.
    QKArray<HeroPtr> getNotUsedAndNotDevelop(bool mainHero) const;
    /// A piece of another player's hero, built from its record and filed nowhere.
    std::shared_ptr<model::CardEquipment> getOtherPlayerEquip(const s2c::HeroEquipRecord* record) const;
    /// Builds the new main hero after a profession change and drops the old one.
    void updateCardRoleByChangeProfession(int oldTemplateId, const s2c::HeroRecord& record);

    // --- totals ---------------------------------------------------------------------------------------------------
    /// Every hero recomputes its totals (UpdatePower).
    void refreshAllRolePower();
    /// Every hero (or those given) re-assesses its fates.
    void UpdateRoleFate(const std::vector<HeroPtr>& heroes = {});
    /// Clears the refresh lock: the town does so when it is entered, and so does a completed re-login.
    void unlockRefresh() { freshLock = false; }
    bool isRefreshLocked() const { return freshLock; }
    void markAttributesChanged() { cardRoleAttriChanged = true; }

    // --- growth rules the hero object reads -----------------------------------------------------------------------
    /// The skill in force for a skill at a star level (or skill-star level), and the star that replaced it (0).
    std::pair<int, int> isSkillReplace(int templateId, int starLevel, int skillId,
                                       std::optional<int> skillStarLevel = std::nullopt) const;
    int getReplaceOldSkill(int templateId, int starLevel, int skillId) const;
    /// True when a quality grade-up row has the hero's template id and current quality.
    bool getShengPingByCard(const CardRole* hero) const;
    const std::optional<QimenInfo>& getQimenInfo() const { return qimenInfo; }

    // --- state others read and write ------------------------------------------------------------------------------
    std::map<int, HeroPtr> cardRoleDataList;  // by template id
    QKArray<int> cardRoleList;                // display order of template ids
    QKArray<HeroPtr> usedCardList;
    bool updateUsedCardList = true;
    bool freshLock = true;
    std::optional<int> sort_type;
    std::optional<bool> cardRoleAttriChanged;
    int openArmyIndex = 1;
    int sort_fight_type = 1;
    bool isOnlySelfPower = false;
    std::optional<QimenInfo> qimenInfo;
    int bloodLvLimit = 0;
    int sortblood_type = 1;

private:
    void onGetRole(const s2c::GET_ROLE& message);
    void onLevelInfo(const s2c::LEVEL_INFO& message);
    void onExpChanged(const s2c::EXP_CHANGED& message);
    void onObtainPartner(const s2c::OBTAIN_PARTNER& message);
    void onRemovePartner(const s2c::REMOVE_PARTNER& message);
    void sortList(bool (*before)(const CardRole&, const CardRole&));
};

}  // namespace nf::heroes
