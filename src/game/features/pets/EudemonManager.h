#pragma once
// The player's battle pets: one object per owned pet, the pet requests and the server's answers, each line-up's pet
// (a line-up type has at most one; a pet may serve several) with the recomputation of the heroes it affects, and the
// rules the pet screens need: upgrade steps and prices, the release refund, the exchange cost, red points, the codex
// lists, the hole-quality glow on a pet's icon and the openers of the pet screens (EudemonScreens.cpp).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Event.h"
#include "framework/core/QKArray.h"
#include "game/common/Manager.h"
#include "game/data/DropRecord.h"
#include "game/data/GameEnums.h"
#include "game/data/StringUtil.h"
#include "game/features/codex/IllustrationManager.h"
#include "game/model/CardEudemon.h"
#include "game/model/HeroIds.h"

namespace s2c {
struct BATTLE_PET_RESPONSE;
struct BATTLE_PET_UP_RESPONSE;
struct BATTLE_PET_TRAINER_REPLACE_RESPONSE;
struct BATTLE_PET_EQUIP_FORMATION_RESPONSE;
struct BATTLE_PET_FREE_RESPONSE;
struct BATTLE_PET_EXCHANGE_RESPONSE;
struct BATTLE_PET_GET_HOLE_RESPONSE;
}  // namespace s2c

namespace nf {
class QKWidget;
class BaseLayer;
}  // namespace nf
namespace nf::data {
struct BattlePetQualityRow;
}

namespace nf::pets {

/// The drop type of goods.
inline constexpr int kGoods = static_cast<int>(data::EnumDropType::GOODS);
/// The main line-up's type.
inline constexpr int kMainLineup = static_cast<int>(data::EnumFightStrategyType::StrategyType_PVE);

using model::CardEudemon;
using PetPtr = std::shared_ptr<CardEudemon>;
using PetList = QKArray<PetPtr>;

/// What a release gives back: drop kind -> goods id -> count.
using FreeAward = std::map<int, std::map<int, long long>>;

/// The fodder an exchange takes: num pets of a template at quality 1 and star 0.
struct ExchangeCost {
    int num = 0;
    int eudemonTypeId = 0;
    /// The pet whose template sets the cost.
    std::int64_t eudemonId = 0;
};

/// One step of a pet's upgrade ladder: what it costs and where it leads.
struct UpgradeStep {
    /// 1 a quality breakthrough, 2 a star (the request's kinds).
    int kind = 0;
    std::vector<data::DropRecord> costs;
    int toQuality = 0, toStar = 0;
};

/// The pets' descending order: quality, then star, then instance id, each higher first.
bool petOrder(const PetPtr& a, const PetPtr& b);

class EudemonManager final : public Manager {
public:
    static constexpr int MAX_LEVEL = 5;
    static constexpr int MAX_STAR_LEVEL = CardEudemon::kMaxStarLevel;
    static constexpr int MAX_QUALITY = CardEudemon::kMaxQuality;
    static constexpr int MIN_QUALITY = CardEudemon::kMinQuality;
    static constexpr int kDefaultOpenTrainingQuality = 5;
    /// The development panel's tabs.
    static constexpr int select_type_1 = 1, select_type_2 = 2;
    /// Request kinds of an upgrade.
    static constexpr int kQualityStep = 1, kStarStep = 2;
    /// Assignment actions.
    static constexpr int kAssign = 1, kWithdraw = 2;
    static constexpr int kTamingFunction = 2224, kDefaultTamingLevel = 78;
    static constexpr int kLineupPetFunction = 2222;
    /// Quality badges 1..5, and the main attribute's badge (defence, or might for every other type).
    static const std::vector<std::string> img_quality;
    static std::string ImgEudemonType(int attributeType);

    /// Kind: 1 a star (or no visible change), 2 a quality.
    static constexpr Event<int> upStarTupo{"EudemonManager.upStarTupo"};
    /// The pet whose trainer changed.
    static constexpr Event<std::int64_t> EudemonRole{"EudemonManager.EudemonRole"};
    /// 1 assigned, otherwise withdrawn.
    static constexpr Event<int> EquipTeamEudemon{"EudemonManager.EquipTeamEudemon"};
    static constexpr Event<> EudemonFree{"EudemonManager.EudemonFree"};
    static constexpr Event<> EudemonExchange{"EudemonManager.EudemonExchange"};
    static constexpr Event<> EudemonHole{"EudemonManager.EudemonHole"};

    EudemonManager();
    ~EudemonManager() override;
    void restart() override;

    /// The lowest quality at which a pet takes a trainer; the constant table may replace the default.
    int OPEN_TRAINING_QUALITY = kDefaultOpenTrainingQuality;

    // ---- requests ----
    void sendEudemonUpStar(int kind, std::int64_t instanceId);
    void sendEudemonUpHole(std::int64_t instanceId, int hole);
    void sendSetEudemonRole(std::int64_t instanceId, model::HeroGmId trainer);
    void sendEudemonEquipBattle(std::int64_t instanceId, int lineupType, int action);
    /// Nothing is sent when an id names no owned pet, or when a named pet serves a line-up (it is toasted).
    void sendEudemonBattleFree(const std::vector<std::int64_t>& ids);
    void sendEudemonBattleExchange(std::int64_t first, std::int64_t second);

    // ---- the list ----
    PetList& getEudemonList() { return eudemonList; }
    const PetList& getEudemonList() const { return eudemonList; }
    int getEudemonCount() const { return eudemonList.length(); }
    PetPtr getEudemonById(std::int64_t instanceId) const;
    /// The 1-based position of the pet in the list; the list's length when no pet matches.
    int getEudemonPosition(std::int64_t instanceId) const;
    /// The first pet in list order serving a line-up type; 0 / null when none.
    std::int64_t getEudemonByFightId(int lineupType) const;
    PetPtr getEudemonInfoByFightId(int lineupType) const;
    /// Whether the hero stands in the line-up of the type, or without a type in any line-up 1..13.
    static bool isEudemonRoleIdFight(model::HeroGmId gmId, std::optional<int> lineupType = std::nullopt);
    /// Owns a pet of the template at least that quality.
    bool isHaveEudemon(int templateId, int quality) const;
    static void sortLevelList(PetList& list, bool ascending = false);
    /// Pets serving a line-up first, then the others, each group in the descending order.
    static PetList onDutyFirst(const PetList& list);

    // ---- tables ----
    static const data::BattlePetQualityRow* getBattlePetQualityData(int quality, int templateId, int star);
    /// The breakthrough attributes: the template's team attributes times the step's growth, rounded down.
    static data::AttrMap getEudemonTeamAttr(int quality, int templateId, int star);
    /// Every owned hero of a line-up recomputes its totals.
    static void refreshRoleAttr(int lineupType);
    /// The next step of a pet at (quality, star); absent at the top.
    static std::optional<UpgradeStep> nextStep(int templateId, int quality, int star);
    /// What releasing one pet gives back.
    static FreeAward getEudemonFreeAward(int templateId, int quality, int star);
    std::optional<ExchangeCost> getEudemonExchareItemInfo(std::int64_t first, std::int64_t second) const;
    /// Owned pets of a template at quality 1 and star 0, the given ids left out.
    int getByEudemonTypeIdNum(const std::vector<std::int64_t>& leaveOut, int templateId) const;
    /// Owned pets the goods id stands for.
    int getByEudemonTypeNum(int itemTypeId) const;

    // ---- red points and gates ----
    bool isShowEudemonRedPoint(std::int64_t instanceId) const;
    bool isShowRedPoint() const;
    bool isShowRedPointOpenTraining(int lineupType) const;
    static bool isOpenXunhua();
    static int tamingOpenLevel();

    // ---- codex ----
    codex::QualityList getAllEudemonQualityList() const;
    static std::optional<std::vector<codex::QualityCount>> CountNumInList(
        const std::optional<codex::QualityList>& list);

    // ---- looks ----
    /// The glow of the pet's best hole quality on a widget, at its centre.
    void BindEffectOnEquip(QKWidget* widget, std::int64_t instanceId) const;
    /// The same.
    void BindEffectOnEquip1(QKWidget* widget, std::int64_t instanceId) const;

    // ---- openers (EudemonScreens.cpp) ----
    /// The pet main screen; null while pets are switched off.
    BaseLayer* OpemEudemonMainLayer(std::optional<std::int64_t> petId = std::nullopt,
                                    std::optional<int> lineupType = std::nullopt, bool display = false,
                                    std::optional<int> goodsId = std::nullopt);
    void OpemEudemonTrainingLayer(std::int64_t petId, int tab, int lineupType);
    void OpemEudemonXunHuaLayer(std::int64_t petId, int tab, int lineupType);
    void openSkillInfo(int skillId);
    void openPreviewLayer(int templateId, int quality);
    void openRoleEudemonInfoLayer(int lineupType);
    void openEudemonListLayer();
    void openEudemonFreeListLayer();
    void openEudemonExchangeLayer();
    /// The pet picker for the exchange: side 0 the left slot, 2 the right; the other slot's pet is left out.
    void openEudemonListExchangeLayer(std::int64_t otherId, int side, std::function<void(std::int64_t)> onPick);
    /// The trainer picker for a pet, without the heroes of the line-up.
    void openEudemonRoleSelectLayer(std::int64_t petId, model::HeroGmId trainer, int lineupType);
    /// The trainer picker's heroes (template ids): all but the line-up's, the current trainer first.
    static QKArray<int> trainerCandidates(model::HeroGmId trainer, int lineupType);

private:
    void updateEudemonList(const s2c::BATTLE_PET_RESPONSE& message);
    void updateEudemonUpStar(const s2c::BATTLE_PET_UP_RESPONSE& message);
    void updateEudemonRole(const s2c::BATTLE_PET_TRAINER_REPLACE_RESPONSE& message);
    void updateEudemonTeam(const s2c::BATTLE_PET_EQUIP_FORMATION_RESPONSE& message);
    void updateEudemonFree(const s2c::BATTLE_PET_FREE_RESPONSE& message);
    void updateEudemonExchange(const s2c::BATTLE_PET_EXCHANGE_RESPONSE& message);
    void updateEudemonHole(const s2c::BATTLE_PET_GET_HOLE_RESPONSE& message);

    /// The pet serving the line-up type gives it up silently: no recomputation, no hero refresh.
    void clearEudemonFightState(int lineupType);
    /// The pet with the record's id, appended first when new.
    PetPtr applyRecord(const model::EudemonRecord& record);
    void removePet(std::int64_t instanceId);

    PetList eudemonList;
};

}  // namespace nf::pets
