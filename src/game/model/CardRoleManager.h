#pragma once
// The player's heroes: one CardRole per owned hero, keyed by template id and kept in a display order, built from the
// server's hero records and kept current by its hero messages. Answers the lookups every feature makes (by template
// id, by instance id, by line-up position), sorts the list for the hero screens, and holds the refresh lock that
// keeps totals from being computed while the login lists arrive.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Event.h"
#include "framework/core/QKArray.h"
#include "game/common/Manager.h"
#include "game/model/CardRole.h"
#include "game/model/HeroIds.h"

namespace s2c {
struct HeroRecord;
struct OtherEquipRecord;
struct GET_ROLE;
struct LEVEL_INFO;
struct EXP_CHANGED;
struct OBTAIN_PARTNER;
struct REMOVE_PARTNER;
struct ROLE_TRANSFER_RESULT;
struct ROLE_PRACTICE_RESULT;
struct ROLE_BREAKTHROUGH_RESULT;
struct ROLE_HERMIT_RESULT;
struct ROLE_REBIRTH_RESULT;
struct LEADING_ROLE_SPELL_LIST;
struct SPELL_LEVEL_UP_NOTIFY;
struct ROLE_SPELL_ENABLE_NOTIFY;
struct SELECT_SPELL_RESULT;
struct UPDATE_ALL_ROLE_TRAIN_INFO;
struct UPDATE_ROLE_TRAIN_INFO;
struct RoleTrainRecord;
struct ACUPOINT_LEVEL_UP_RESULT;
struct ACUPOINT_BREACH_RESULT;
struct QUERY_QIMEN_MSG_RESULT;
struct QIMEN_INJECT_MSG_RESULT;
struct QIMEN_BREACH_MSG_RESULT;
struct CHECK_SENSITIVE_VOCABULARY_RESPONSE;
}  // namespace s2c

namespace nf::model {
class CardRole;
class CardEquipment;
}  // namespace nf::model

namespace nf {
class BaseLayer;
using LayerPtr = std::shared_ptr<BaseLayer>;
}  // namespace nf

namespace nf::model {

using HeroPtr = std::shared_ptr<CardRole>;

/// The qimen chart's node and breach level, kept across restarts and applied to every hero built.
struct QimenInfo {
    std::optional<int> idx;
    std::optional<int> level;
};

/// The meridian breakthrough clock as the server last told it.
struct BreachInfo {
    std::optional<std::int64_t> lastTime;  // milliseconds of the server clock
    std::optional<int> totalRate;          // 1/10000
    std::optional<int> waitRemain;
};

/// A skill level change, with the skill before and after.
struct SpellLevelChange {
    HeroGmId userid = 0;
    SpellRef oldId, newId;
};

/// An item and how many of it, as the growth requests send them.
struct ItemCount {
    int itemId = 0;
    int count = 0;
};

/// The success rate of a meridian breakthrough (1/10000) and the seconds until it next rises.
struct BreachCountdown {
    int rate = 0;
    int wait = 0;
};

/// The rate after the time since the last attempt: +500 for each full 30 minutes, up to 10000.
BreachCountdown breachCountdown(std::optional<std::int64_t> lastTimeMs, std::optional<int> totalRate,
                                double nowSeconds);

class CardRoleManager final : public Manager {
public:
    // Events: "CardRoleManager." followed by the constant's name.
    static constexpr Event<s2c::GET_ROLE> GET_ROLE{"CardRoleManager.GET_ROLE"};
    static constexpr Event<> LEVEL_INFO{"CardRoleManager.LEVEL_INFO"};
    static constexpr Event<HeroPtr> EXP_CHANGED{"CardRoleManager.EXP_CHANGED"};
    static constexpr Event<HeroPtr> OBTAIN_PARTNER{"CardRoleManager.OBTAIN_PARTNER"};
    static constexpr Event<HeroGmId> REMOVE_PARTNER{"CardRoleManager.REMOVE_PARTNER"};
    static constexpr Event<s2c::LEADING_ROLE_SPELL_LIST> LEADING_ROLE_SPELL_LIST{
        "CardRoleManager.LEADING_ROLE_SPELL_LIST"};
    static constexpr Event<SpellLevelChange> SPELL_LEVEL_UP_NOTIFY{"CardRoleManager.SPELL_LEVEL_UP_NOTIFY"};
    static constexpr Event<s2c::ROLE_SPELL_ENABLE_NOTIFY> ROLE_SPELL_ENABLE_NOTIFY{
        "CardRoleManager.ROLE_SPELL_ENABLE_NOTIFY"};
    static constexpr Event<s2c::SELECT_SPELL_RESULT> SELECT_SPELL_RESULT{"CardRoleManager.SELECT_SPELL_RESULT"};
    static constexpr Event<std::vector<s2c::RoleTrainRecord>> UPDATE_ALL_ROLE_TRAIN_INFO{
        "CardRoleManager.UPDATE_ALL_ROLE_TRAIN_INFO"};
    static constexpr Event<s2c::UPDATE_ROLE_TRAIN_INFO> UPDATE_ROLE_TRAIN_INFO{
        "CardRoleManager.UPDATE_ROLE_TRAIN_INFO"};
    static constexpr Event<> REFRESH_ACUPOINT_MSG_RESULT{"CardRoleManager.REFRESH_ACUPOINT_MSG_RESULT"};
    static constexpr Event<s2c::ACUPOINT_LEVEL_UP_RESULT> ACUPOINT_LEVEL_UP_RESULT{
        "CardRoleManager.ACUPOINT_LEVEL_UP_RESULT"};
    static constexpr Event<s2c::ACUPOINT_BREACH_RESULT> ACUPOINT_BREACH_RESULT{
        "CardRoleManager.ACUPOINT_BREACH_RESULT"};
    static constexpr Event<> ROLE_BREAKTHROUGH_RESULT{"CardRoleManager.ROLE_BREAKTHROUGH_RESULT"};
    static constexpr Event<s2c::ROLE_TRANSFER_RESULT> ROLE_TRANSFER_RESULT{"CardRoleManager.ROLE_TRANSFER_RESULT"};
    static constexpr Event<s2c::ROLE_PRACTICE_RESULT> ROLE_PRACTICE_RESULT{"CardRoleManager.ROLE_PRACTICE_RESULT"};
    static constexpr Event<s2c::ROLE_PRACTICE_RESULT> ROLE_PRACTICE_RESULT_SKILL{
        "CardRoleManager.ROLE_PRACTICE_RESULT_SKILL"};
    static constexpr Event<> ROLE_HERMIT_RESULT{"CardRoleManager.ROLE_HERMIT_RESULT"};
    static constexpr Event<> ROLE_REBIRTH_RESULT{"CardRoleManager.ROLE_REBIRTH_RESULT"};
    static constexpr Event<> QUERY_QIMEN_MSG_RESULT{"CardRoleManager.QUERY_QIMEN_MSG_RESULT"};
    static constexpr Event<> QIMEN_INJECT_SUCCESS{"CardRoleManager.QIMEN_INJECT_SUCCESS"};
    static constexpr Event<> QIMEN_BREACH_SUCCESS{"CardRoleManager.QIMEN_BREACH_SUCCESS"};
    static constexpr Event<std::vector<int>> CHECK_SENSITIVE_VOCABULARY_RESPONSE{
        "CardRoleManager.CHECK_SENSITIVE_VOCABULARY_RESPONSE"};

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
    int getUsedCardNum() { return getUsedCardList().length(); }
    /// Whether the hero stands on one of the nine places of the PvE, arena or either double-team line-up.
    bool isRoleUsed(HeroGmId gmId) const;
    /// The heroes isRoleUsed leaves free (the retirement hall's candidates).
    QKArray<HeroPtr> getNotUsed() const;
    /// Heroes out of the main line-up that have been developed in some way.
    QKArray<HeroPtr> getNotUsedAndNotDevelop(bool mainHero) const;
    /// The heroes out of the main line-up, but the one with that instance id.
    QKArray<HeroPtr> getOtherNotUsed(HeroGmId gmId) const;
    /// A piece of another player's hero, built from its record and filed nowhere.
    std::shared_ptr<CardEquipment> getOtherPlayerEquip(const s2c::OtherEquipRecord* record) const;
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

    // --- the hero screens (CardRoleScreens.cpp) ------------------------------------------------------------------
    void openRoleInfo(HeroGmId gmId, const std::function<void()>& callback = {});
    void openRoleInfoByFightType(HeroGmId gmId, int fightType, const std::function<void()>& callback = {},
                                 std::optional<int> sortType = std::nullopt);
    void openRoleInfoByIndex(int place, const std::function<void()>& callback = {});
    /// The detail screen over a level-1 copy of a template at a star, as the codex shows a hero the player may not
    /// own (at the star the codex last saw it at).
    void openCodexRole(int templateId, int starLevel = 0);
    /// The detail screen of another player's hero, rebuilt from his details, under the owner's name, paging through
    /// the heroes given.
    void openOtherRoleInfo(std::shared_ptr<CardRole> copy, std::string ownerName,
                           std::vector<std::shared_ptr<CardRole>> pages = {});
    /// The upgrade result, built and added but not shown: the caller shows it.
    LayerPtr openRoleUpLayer(int kind, HeroGmId gmId, long long powerBefore);
    void openRoleSimpleInfo(int templateId);
    void openSkillInfo(int heroId, int skillId, std::optional<int> level = std::nullopt);
    void openRoleSkillListLayer(HeroGmId gmId);
    void openMainSkillListLayer(HeroGmId gmId);
    void openFateDetail(HeroGmId gmId);
    void openMoreAttr(HeroGmId gmId);
    /// A new name for the hero (not a protagonist, whose name is the player's).
    void openRoleReName(HeroGmId gmId);
    void openTrainLayer(HeroGmId gmId);
    void openTrainLayerNew(HeroGmId gmId, const QKArray<int>& list, int fightType);
    void openRoleBreakResultLayer(HeroGmId gmId);
    void openRoleTransferLayer(HeroGmId gmId);
    void openRoleTransferLayerNew(HeroGmId gmId, const QKArray<int>& list, int fightType);
    void openTrainLayerBreakLayer(HeroGmId gmId);
    void openMainPlayerShuxingLayer(const HeroPtr& hero);
    void openMainRoleStarUpLayer();
    /// The star-up preview of a hero (the power examination's road to a star).
    void openRoleStarUpPreview(HeroGmId gmId);
    void openBloodFightRoleInfo() {}
    void addLayerToCache() {}

    // --- growth requests (CardRoleGrowth.cpp) ---------------------------------------------------------------------
    void roleTransfer(HeroGmId gmId, const std::vector<HeroGmId>& heroes, const std::vector<ItemCount>& items);
    /// kind 1 a star, any other kind a skill star; the kind decides how the answer is applied.
    void roleStarUp(HeroGmId gmId, int second = 0, int kind = 1, int fourth = 0);
    void roleBreakthrough(HeroGmId gmId);
    void roleHermit(const std::vector<HeroGmId>& heroes, const std::vector<ItemCount>& souls, bool confirmed = false);
    void roleRebirth(HeroGmId gmId, bool confirmed = false);
    void upLevelAcupont(HeroGmId gmId, int point);
    void upLevelAcupontToTop(HeroGmId gmId) { upLevelAcupont(gmId, 0); }
    void AcupointInfoLevelUp(HeroGmId gmId, int point);
    void upLevelSkill(HeroGmId gmId, int skill);
    void selectSpell(int skill);
    void requestQimenInject();
    void requestQimenInjectBreach();
    void requestQimenBreach();
    void requestCheckName(const std::string& text);

    // --- can-grow tests -------------------------------------------------------------------------------------------
    bool isCanStarUp(HeroGmId gmId) const { return checkRoleCanStarUp(getRoleByGmid(gmId).get()); }
    bool checkRoleCanStarUp(const CardRole* hero) const;
    bool isHaveCanStarUp() const;
    bool isCanBreakUp(HeroGmId) const { return false; }
    bool isHaveCanBreakUp() const { return false; }
    bool isCanTransfer(HeroGmId gmId) const;
    bool checkRoleCanEquip(const CardRole* hero) const;
    bool checkRoleCanChongXue(const CardRole* hero) const;
    bool checkRoleCanSkillUp(const CardRole* hero) const;
    bool checkRoleCanExpUp(const CardRole* hero) const;
    bool checkRoleCanStronger(const CardRole* hero) const;
    /// Some hero of the main line-up can grow (the town's red point on its hero button).
    bool isHaveBook();
    bool isHaveEquipBookAll() const;
    /// The goods is a martial book that some hero of the main line-up can learn (false, logged, for other goods).
    bool bookIsCanBeLearn(int itemId);
    BreachCountdown getBreachCutDownTime() const;
    static bool checkCanBreach(int pointId, int breachLevel);
    int getTrainMaxLevel(HeroGmId gmId) const;
    bool checkCanGradeUp(const CardRole* hero) const;
    void initQualityUpIdList();
    /// Developer aid: one more qimen point on the client alone.
    void test();
    /// The experience items the bag holds, in table order.
    static std::vector<int> experienceItems();

    int breakType = 1;
    /// The last retirement request, kept for the confirmed resend.
    struct HermitRequest {
        std::vector<HeroGmId> heroes;
        std::vector<ItemCount> souls;
        bool confirmed = false;
    };
    HermitRequest hermit_msg;
    std::optional<std::pair<HeroGmId, bool>> birth_msg;
    BreachInfo breachInfo;
    std::map<int, int> qualityUpIdList;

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
    void registerGrowth();
    void onTransfer(const s2c::ROLE_TRANSFER_RESULT& message);
    void onPractice(const s2c::ROLE_PRACTICE_RESULT& message);
    void onBreakthrough(const s2c::ROLE_BREAKTHROUGH_RESULT& message);
    void onHermit(const s2c::ROLE_HERMIT_RESULT& message);
    void onRebirth(const s2c::ROLE_REBIRTH_RESULT& message);
    void onLeadingSpells(const s2c::LEADING_ROLE_SPELL_LIST& message);
    void onSpellLevel(const s2c::SPELL_LEVEL_UP_NOTIFY& message);
    void onSpellEnable(const s2c::ROLE_SPELL_ENABLE_NOTIFY& message);
    void onSelectSpell(const s2c::SELECT_SPELL_RESULT& message);
    void onAllTrain(const s2c::UPDATE_ALL_ROLE_TRAIN_INFO& message);
    void onTrain(const s2c::UPDATE_ROLE_TRAIN_INFO& message);
    void onAcupointLevel(const s2c::ACUPOINT_LEVEL_UP_RESULT& message);
    void onAcupointBreach(const s2c::ACUPOINT_BREACH_RESULT& message);
    void onQimen(const s2c::QUERY_QIMEN_MSG_RESULT& message);
    void onQimenInject(const s2c::QIMEN_INJECT_MSG_RESULT& message);
    void onQimenBreach(const s2c::QIMEN_BREACH_MSG_RESULT& message);
    void onCheckName(const s2c::CHECK_SENSITIVE_VOCABULARY_RESPONSE& message);
    void sendHermit();
    void sendRebirth();
    void sortList(bool (*before)(const CardRole&, const CardRole&));
};

}  // namespace nf::model
