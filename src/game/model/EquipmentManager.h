#pragma once
// Every piece of equipment the player owns, worn or loose, in order of arrival: the finders and sort orders the
// screens use, putting pieces on and taking them off heroes, removal, the per-quality index, and the client end of
// the smithy's growth operations (intensify, gems and holes, refine, practice, breach, star up, recast, transfer,
// order experience) with the screens that the smithy opens and its red points.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/core/Event.h"
#include "framework/core/QKArray.h"
#include "game/common/Manager.h"
#include "game/model/HeroIds.h"

namespace s2c {
struct HeroEquipRecord;
struct EquipRecastRecord;
struct EQUIP_OPERATION;
struct UNEQUIP_OPERATION;
struct EQUIPMENT_INFO;
struct ALL_EQUIPMENT_GEM_SOLT_NUMBER_CHANGED;
struct EQUIPMENT_INTENSIFY_RESULT;
struct EQUIPMENT_SELL_RESULT;
struct EQUIPMENT_EXPLODE_RESULT;
struct GEM_MOSAIC_RESULT;
struct GEM_UN_MOSAIC_RESULT;
struct UNLOCK_EQUIPMENT_HOLE_RESULT;
struct EQUIPMENT_REFINING_RESULT;
struct EQUIP_PRACTICE_RESULT;
struct REFINE_BREACH_RESULT;
struct EQUIPMENT_STAR_UP_RESULT;
struct EQUIPMENT_TRANSLATE_SUCCESS;
}  // namespace s2c

namespace nf {
class QKWidget;
}

namespace nf::data {
struct ItemRow;
}

namespace nf::model {
class CardEquipment;
class CardRole;
class GameItem;
struct RecastRecord;
}  // namespace nf::model

namespace nf::smithy {
class SmithyBaseLayer;
}

namespace nf::model {

using EquipPtr = std::shared_ptr<CardEquipment>;
using EquipList = QKArray<EquipPtr>;

/// EQUIP_OPERATION's payload, in one of three shapes: a put-on names the hero (`gmId`) and the piece; an intensify
/// names the wearer's template id (`id`) and the piece; a bag record has neither and carries the record itself.
struct EquipOperation {
    HeroGmId gmId = 0;
    int id = 0;
    EquipPtr equip;
    std::shared_ptr<const s2c::HeroEquipRecord> record;
};

/// A take-off: the hero and the piece.
struct UnequipOperation {
    HeroGmId gmId = 0;
    EquipPtr equip;
};

/// What an intensify gave: levels gained and the gain of each levelled base attribute.
struct IntensifyGain {
    std::int64_t gmid = 0;
    int level = 0;
    std::map<int, double> change_attr;
};

/// What a refine or practice changed in the extra attributes.
struct RefineChange {
    std::int64_t gmId = 0;
    std::map<int, double> change_attr;
};

struct GemUnMosaicInfo {
    std::optional<int> gemid;
    std::int64_t userid = 0;
};

struct GemChange {
    std::int64_t userid = 0;
    int pos = 0;
    std::optional<int> id;
};

struct StarUpOutcome {
    bool success = false;
    std::int64_t gmid = 0;
};

struct BreachOutcome {
    std::int64_t instanceId = 0;
    int refineLevel = 0;
};

class EquipmentManager final : public Manager {
public:
    static constexpr Event<EquipOperation> EQUIP_OPERATION{"EquipmentManager.EQUIP_OPERATION"};
    static constexpr Event<UnequipOperation> UNEQUIP_OPERATION{"EquipmentManager.UNEQUIP_OPERATION"};
    static constexpr Event<int> DEL_EQUIP{"EquipmentManager.DEL_EQUIP"};
    static constexpr Event<IntensifyGain> EQUIPMENT_INTENSIFY_RESULT{"EquipmentManager.EQUIPMENT_INTENSIFY_RESULT"};
    static constexpr Event<std::int64_t> EQUIPMENT_SELL_RESULT{"EquipmentManager.EQUIPMENT_SELL_RESULT"};
    static constexpr Event<std::int64_t> EQUIPMENT_EXPLODE_RESULT{"EquipmentManager.EQUIPMENT_EXPLODE_RESULT"};
    static constexpr Event<GemChange> GEM_MOSAIC_RESULT{"EquipmentManager.GEM_MOSAIC_RESULT"};
    static constexpr Event<GemUnMosaicInfo> GEM_UN_MOSAIC_RESULT{"EquipmentManager.GEM_UN_MOSAIC_RESULT"};
    static constexpr Event<int> UNLOCK_EQUIPMENT_HOLE_RESULT{"EquipmentManager.UNLOCK_EQUIPMENT_HOLE_RESULT"};
    static constexpr Event<RefineChange> EQUIPMENT_REFINING_RESULT{"EquipmentManager.EQUIPMENT_REFINING_RESULT"};
    static constexpr Event<RefineChange> EQUIPMENT_PRACTICE_RESULT{"EquipmentManager.EQUIPMENT_PRACTICE_RESULT"};
    static constexpr Event<BreachOutcome> EQUIPMENT_TUPO_RESULT{"EquipmentManager.EQUIPMENT_TUPO_RESULT"};
    static constexpr Event<StarUpOutcome> EQUIPMENT_STAR_UP_RESULT{"EquipmentManager.EQUIPMENT_STAR_UP_RESULT"};
    static constexpr Event<> EQUIP_SMIRITI{"EquipmentManager.EQUIP_SMIRITI"};
    static constexpr Event<int> ALL_EQUIPMENT_GEM_SOLT_NUMBER_CHANGED{
        "EquipmentManager.ALL_EQUIPMENT_GEM_SOLT_NUMBER_CHANGED"};
    static constexpr Event<int> SELECT_GEM_POS{"EquipmentManager.SELECT_GEM_POS"};
    static constexpr Event<> EquipmentChangeEnd{"EquipmentChangeEnd"};

    static constexpr int SortEquipmentType = 1, SortEquipmentQuality = 2;
    static constexpr int kMaxExtraAttributeSize = 4;
    static constexpr int kMaxStarLevel = 10, kMaxStarLevelOld = 5, kTenStarNeedLevel = 100;
    static constexpr int kGemMergeSrcNum = 4, kGemMergeTargetNum = 2, kGemMergeMaxLevel = 20, kGemMergeTargetIndex = 5,
                         kGemMergeTotalNum = kGemMergeSrcNum + kGemMergeTargetNum;
    static constexpr int orderAddAttrNum = 3;
    static constexpr int SmithyBase_Intensify = 1, SmithyBase_StarUp = 2, SmithyBase_Practice = 3,
                         SmithyBase_Refining = 4, SmithyBase_Recast = 5, SmithyBase_Upgrade = 6, SmithyBase_Gem = 7,
                         SmithyBase_GemBuild = 8;
    static constexpr int EquipFromSelf = 1, EquipFromOthen = 2;
    static constexpr int Function_Intensify = 101, Function_StarUp = 102, Function_Refining = 103,
                         Function_Gem_Mount = 104, Function_Gem_Merge = 105, Function_Parctice = 107,
                         Function_Recast = 108, Function_UpGrade = 2211;
    /// Function 800 + a slot kind is that slot.
    static constexpr int Function_EquipSlot = 800;
    static constexpr int gemEnoughRPM = 4224, newRefinStoneRPM = 4225, newGemRPM = 4226;
    static constexpr int kSlots = 5;
    static constexpr int kQualities = 6;
    /// The server's failure compensation is in hundredths of a percent.
    static constexpr int kFailUnit = 100;

    EquipmentManager();
    ~EquipmentManager() override;
    void restart() override;

    /// Builds a piece from a server record, in the order the record's fields depend on each other.
    static EquipPtr buildPiece(const s2c::HeroEquipRecord& record);
    /// A new piece of a template as the server grants one: its base and extra attributes, grown by the template's
    /// factor, at +0 and owned by nobody (the codex shows its power).
    static EquipPtr templatePiece(int itemId);
    /// The recast slots of a record's list (none when it lists none).
    static std::vector<RecastRecord> recastOf(const std::optional<std::vector<s2c::EquipRecastRecord>>& list);

    // --- the list
    // -----------------------------------------------------------------------------------------------------
    /// False (logged) for an object that is not equipment.
    bool AddEquipment(const EquipPtr& piece);
    EquipPtr getEquipByGmid(std::int64_t instanceId) const;
    /// Off its hero, out of the list, released; DEL_EQUIP with its slot kind. False when no piece has the id.
    bool DelEquipmentByGmid(std::int64_t instanceId);
    int getEquipNumberByID(int templateId) const;
    int GetEquipByIdToCount(int templateId) const { return getEquipNumberByID(templateId); }
    const EquipList& list() const { return list_; }
    int length() const { return list_.length(); }

    // --- filtered lists (slot 0 or absent: every slot kind)
    // -----------------------------------------------------------
    EquipList GetEquipByType(std::optional<int> slot) const;
    EquipList GetEquipByTypeAndUsed(std::optional<int> slot, std::optional<bool> worn, bool noSort = false,
                                    std::optional<bool> special = std::nullopt) const;
    EquipList GetEquipByUsed(std::optional<bool> worn) const;
    EquipList GetOtherEquipByUsed(std::int64_t instanceId, std::optional<bool> worn, bool noSort = false) const;
    /// Appends the loose pieces and those worn by heroes outside the ids (entries 1 to 9) and sorts it all.
    EquipList GetEquipExclude(std::optional<int> slot, const std::vector<int>& heroTemplateIds,
                              EquipList list = {}) const;
    EquipList GetEquipExcludeInWarSide(std::optional<int> slot) const;
    EquipList GetAllEquipInWarSideFirst(std::optional<int> slot) const;
    /// Loose pieces of a template other than the given one, by power ascending.
    EquipList getEquipListByID(int templateId, std::int64_t instanceId, bool ordinaryOnly = false) const;

    /// The comparators of the sort modes.
    static bool beforeBySlot(const EquipPtr& a, const EquipPtr& b);
    static bool beforeByQuality(const EquipPtr& a, const EquipPtr& b);
    bool beforeInMode(const EquipPtr& a, const EquipPtr& b) const;
    bool beforeWornFirst(const EquipPtr& a, const EquipPtr& b) const;
    void sortList(EquipList& list) const;

    // --- index and caches
    // ---------------------------------------------------------------------------------------------
    void initQualityMap();
    bool isQualityMapEmpty(std::optional<int> slot = std::nullopt) const;
    /// Whether a loose piece of the slot kind exists; recomputed when refresh is true, the list or a wearer changed.
    bool getIsHaveEquip(int slot, bool refresh = false);
    /// Set id -> number of the hero's worn pieces in it; absent without the hero.
    std::optional<std::map<int, int>> getSuitEquipInfo(std::int64_t heroId, int from = EquipFromSelf) const;

    // --- putting on and taking off
    // ------------------------------------------------------------------------------------
    /// Sends nothing for a piece whose slot has not opened at the player's level: it toasts that level instead.
    void EquipmentChange(int heroTemplateId, std::int64_t pieceGmId);
    /// Each slot kind opens at the level of function 800 + kind (open when the row is missing). A closed slot toasts
    /// the level it opens at and answers false.
    static bool slotGate(int slot);
    /// The same opening, asked silently.
    static bool isSlotOpen(int slot);
    void unEquipmentChange(int heroTemplateId, std::int64_t pieceGmId);

    // --- growth requests
    // ----------------------------------------------------------------------------------------------
    void EquipmentIntensify(std::int64_t instanceId);
    void EquipmentIntensifyToTop(std::int64_t instanceId);
    void EquipmentSell(const std::vector<std::int64_t>& pieces);
    void EquipmentExplode(const std::vector<std::int64_t>& pieces);
    void GemMosaic(std::int64_t instanceId, int hole, int gemId);
    void GemUnMosaic(std::int64_t instanceId, int hole);
    void UnlockEquipmentHole(std::int64_t instanceId);
    void EquipmentRefining(std::int64_t instanceId, int times, bool oneKey = false);
    void EquipPractice(std::int64_t instanceId, int kind);
    void EquipmentTupo(std::int64_t instanceId);
    void EquipmentStarUp(std::int64_t instanceId, int useGold, const std::vector<std::int64_t>& materials = {});
    void EquipSmriti(std::int64_t from, std::int64_t to);
    void requestRecastEquip(std::int64_t instanceId, const std::vector<int>& locked);
    void equipIncreaseExp(std::int64_t instanceId, const std::map<int, int>& materials);
    void equipStepsThrough(std::int64_t instanceId);
    /// A piece's record arrived: the overlay of a request that has no reply of its own (recast, order) comes down.
    void onPieceRecord(std::int64_t instanceId);

    // --- consumables, checks and red points
    // ---------------------------------------------------------------------------
    const data::ItemRow* getRefinStone();
    const data::ItemRow* getPracticeStone();
    const data::ItemRow* getTupoStone();
    std::shared_ptr<GameItem> getHoldRefinStone() const;
    std::shared_ptr<GameItem> getHoldPracticeStone() const;
    std::shared_ptr<GameItem> getHoldTupoStone() const;
    static bool isFunctionOpen(int functionId);
    static bool isIntensifyEnable() { return isFunctionOpen(Function_Intensify); }
    /// The piece can be strengthened a level: it is below the player's cap and the table has a cost for the next level
    /// (coins aside). The strengthening panel offers its button then, and the smithy leads there.
    static bool canIntensify(const CardEquipment& piece);
    /// The worn piece the strengthening guide leads to: one that can be strengthened on a hero of the main line-up
    /// (the template ids on its positions), the main hero's before the others', in the worn list's order; null when
    /// none can (a piece on a hero off the line-up adds nothing to a fight).
    EquipPtr pieceToStrengthen(std::span<const int> lineUp) const;
    static bool isStarUpEnable() { return isFunctionOpen(Function_StarUp); }
    static bool isRefiningEnable() { return isFunctionOpen(Function_Refining); }
    static bool isGemMountEnable() { return isFunctionOpen(Function_Gem_Mount); }
    static bool isGemMergeEnable() { return isFunctionOpen(Function_Gem_Merge); }
    bool isHaveNewRefinStone();
    void onIntoRefinLayer();
    bool isHaveNewGem();
    void onIntoGemLayer();
    bool isGemEnough(int templateId) const;
    bool isHaveGemEnough() const;
    bool checkPVEStrategyEquip() const;

    // --- opening the smithy
    // -------------------------------------------------------------------------------------------
    /// The smithy's front screen, behind the equipment level gate.
    void OpenSmithyMainLaye();
    /// The operations screen on a piece, paging through a list (worn pieces of its hero, or the line-up's first).
    bool openSmithyLayer(std::int64_t instanceId, std::optional<EquipList> list = std::nullopt,
                         std::optional<int> slot = std::nullopt, bool lineUp = false,
                         const std::function<void()>& beforeOpen = nullptr);
    bool showEquipDetailsDialog(std::int64_t instanceId, std::optional<EquipList> list = std::nullopt,
                                std::optional<int> slot = std::nullopt, bool lineUp = false) {
        return openSmithyLayer(instanceId, std::move(list), slot, lineUp);
    }
    void OpenEquipmentIntensify(std::int64_t instanceId);
    /// The operations screen on a piece, handed to the caller.
    std::shared_ptr<smithy::SmithyBaseLayer> OpenOperationLayer(std::int64_t instanceId);
    void OpenEquipmentStarUp(std::int64_t instanceId);
    void OpenEquipmentRefining(std::int64_t instanceId);
    void OpenGemMosaicLayer(std::int64_t instanceId);
    void OpenGemBuildLayer();
    static int getEquipOpenLevel();

    // --- computations
    // -------------------------------------------------------------------------------------------------
    /// The recast bonus of a piece's extra attributes, in hundredths of a percent.
    static double getExtraPercentByRecast(const std::vector<RecastRecord>& recastInfo);
    /// How many refines stand between the piece's best extra attribute and its base.
    static int checkIsJinglian(const CardEquipment* piece);
    int getGemMinLevel(const data::ItemRow* gem) const;
    static std::optional<bool> checkIsOpenTenStar(const CardEquipment* piece) {
        return piece ? std::optional<bool>(true) : std::nullopt;
    }
    void BindEffectOnEquip(QKWidget* widget, const CardEquipment* piece) const;

    int sortType = SortEquipmentType;
    /// quality 1..6 -> slot kind -> loose pieces.
    std::map<int, std::map<int, EquipList>> qualityMap;
    std::optional<std::map<int, bool>> isHaveEquip;
    bool newRefinStoneMark = false, newGemMark = false;

private:
    void onEquip(const s2c::EQUIP_OPERATION& reply);
    void onUnequip(const s2c::UNEQUIP_OPERATION& reply);
    void onEquipmentInfo(const s2c::EQUIPMENT_INFO& message);
    void onHoleCount(const s2c::ALL_EQUIPMENT_GEM_SOLT_NUMBER_CHANGED& message);
    void onIntensified(const s2c::EQUIPMENT_INTENSIFY_RESULT& reply);
    void onSold(const s2c::EQUIPMENT_SELL_RESULT& reply);
    void onExploded(const s2c::EQUIPMENT_EXPLODE_RESULT& reply);
    void onGemSet(const s2c::GEM_MOSAIC_RESULT& reply);
    void onGemTaken(const s2c::GEM_UN_MOSAIC_RESULT& reply);
    void onHoleOpened(const s2c::UNLOCK_EQUIPMENT_HOLE_RESULT& reply);
    void onRefined(const s2c::EQUIPMENT_REFINING_RESULT& reply);
    void onPractised(const s2c::EQUIP_PRACTICE_RESULT& reply);
    void onBreached(const s2c::REFINE_BREACH_RESULT& reply);
    void onStarUp(const s2c::EQUIPMENT_STAR_UP_RESULT& reply);
    void onTranslated(const s2c::EQUIPMENT_TRANSLATE_SUCCESS& reply);
    void listenToBag();
    std::optional<RefineChange> applyExtra(std::int64_t instanceId, const std::string& extra);
    /// A piece's wearer, when it is worn by a hero in the list.
    std::shared_ptr<CardRole> wearerOf(const CardEquipment& piece) const;
    const data::ItemRow* constantGoods(const char* key, const data::ItemRow*& cache);
    bool levelGate() const;

    EquipList list_;
    const data::ItemRow* refinStone_ = nullptr;
    const data::ItemRow* practiceStone_ = nullptr;
    const data::ItemRow* tupoStone_ = nullptr;
    /// Pieces whose request has no reply of its own: their next record takes the overlay down.
    std::map<std::int64_t, int> awaitingRecord_;
};

}  // namespace nf::model
