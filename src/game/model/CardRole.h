#pragma once
// One hero: its template data, progression, skills, worn equipment, martial books and meridian points, the attribute
// layers that sum into its totals and power, its fates, and its totals per line-up. The hero manager builds one per
// owned hero from the server's record; another player's view builds them too and marks them otherPlayerCard (those
// never compute totals). Construction and progression live in CardRole.cpp, the layers and totals in
// CardRoleAttributes.cpp, fates in CardRoleFates.cpp, per-line-up totals in CardRoleLineUp.cpp.
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "framework/core/Event.h"
#include "framework/core/QKArray.h"
#include "game/data/PercentValue.h"
#include "game/model/GameAttributeData.h"
#include "game/model/GameObject.h"
#include "game/model/HeroIds.h"
#include "game/model/RoleEffectExtraData.h"
#include "game/model/RoleEquipment.h"

namespace nf::data {
struct SkillRow;
struct LeadingRoleSpellRow;
struct RoleTalentRow;
struct RoleFateRow;
struct RoleRow;
struct FateTarget;
struct MartialRow;
}  // namespace nf::data

namespace nf::model {

class CardEquipment;
class CardSkyBook;
class CardTianMing;
class CardXinFa;
class MartialInstance;

/// A skill and its level.
struct SpellRef {
    int skillId = 0;
    int level = 0;
    bool operator==(const SpellRef&) const = default;
};

/// One of a main hero's skills; `choice` marks those in use.
struct LeadingSpell {
    SpellRef spellId;
    bool choice = false;
};

/// A meridian point's record.
struct AcupointInfo {
    int level = 0;
    int position = 0;
    std::optional<int> breachLevel;
};

/// A guild practice entry: one practice type's level, the power that level gives, and the profession the entry was
/// last tagged with (the practice rows differ by profession).
struct FactionPracticeEntry {
    int type = 0;
    int level = 0;
    long long power = 0;
    int profession = 0;
};

/// A practice type and the level reached in it, as the practice ground reports a hero's practice.
struct PracticeLevel {
    int type = 0;
    int level = 0;
};

/// What a hero's body forging cost, for the rebirth refund: the forging goods of its quality with the sum of the
/// points' levels (absent below quality 4), and the coins the levels count for.
struct LianTiCost {
    struct Goods {
        int itemid = 0;
        int level = 0;
    };
    std::map<int, Goods> goods;  // by hero quality
    long long coins = 0;
};

/// A body-forging point.
struct LianTiPoint {
    int acupoint = 0;
    bool isOpen = false;
    int level = 0;
    int quality = 0;
};

/// A destiny-stone slot: what was copied from the stone when it was slotted.
struct TianMingSlot {
    std::int64_t id = 0;
    int level = 0;
    long long exp = 0;
    int quality = 0;
    long long power = 0;
    long long price = 0;
    EffectExtraData ir_tb, ea_tb, ep_tb;  // immune, active and passive effects
    EffectExtraData totalAttribute;       // the stone's combined map
};

/// A body-forging point record from the server.
struct LianTiRecord {
    std::optional<int> acupoint;
    std::optional<int> level;
};

/// The body-forging bonus reached by the points' qualities.
struct LianTiBonus {
    int meridians = 0;
    int breakthrough = 0;
    data::PercentMap attribute;  ///< kind -> {percent, value}
    double addNum = 0;
};

/// A potential-practice stage's values (or its pending re-roll): parallel lists of attribute and value.
struct QianXiuRecord {
    int stage = 0;
    std::vector<int> attIndex;
    std::vector<int> value;
};

/// Whether a potential stage is open, with the previous stage's sum and the threshold that opens it.
struct StageOpening {
    bool open = false;
    double sum = 0;
    std::optional<double> threshold;
};

/// The qimen chart a hero's qimen layer was built from: the node reached and the breach level.
struct QimenLevel {
    int id = 0;
    int level = 0;
};

/// One suit bonus: an attribute or effect index and its summed value.
struct SuitValue {
    int index = 0;
    double val = 0;
};

/// The suit bonuses as maps: attributes (immune values in the fight), active and passive effect rates.
struct SuitMaps {
    std::map<int, double> attributes, active, passive;
};

/// Fate states by fate id: open or closed; a fate never assessed has no entry.
using FateStates = std::map<int, bool>;

class CardRole final : public GameObject {
public:
    /// The key of the overall assessment in fateStatesByType.
    static constexpr int kOverallFates = 100;
    static constexpr int kEquipSlots = 5;
    static constexpr int kMartialSlots = 6;
    static constexpr int kDestinySlots = 9;
    static constexpr int kPrice = 100;
    /// Positions of a line-up and of a linked id list that the fate checks examine.
    static constexpr int kGridPositions = 9;
    static constexpr int kFateListPositions = 19;

    explicit CardRole(int templateId);
    ~CardRole() override;
    CardRole(const CardRole&) = delete;
    CardRole& operator=(const CardRole&) = delete;

    /// (Re)reads the template fields from the hero table; the row's quality only with takeQuality.
    void initConfig(int templateId, bool takeQuality = false);
    void dispose() override;

    // --- progression ----------------------------------------------------------------------------------------------
    void setLevel(int level);
    long long getTotalExp() const;
    long long getTotalRoleExp() const;
    void setQuality(int q) { quality = q; }
    void setStarlevel(int s);
    void setSkillStarLevel(int s);
    void setStarexp(int x) { starexp = x; }
    void setPos(std::optional<int> p) { pos = p.value_or(0); }
    /// The hero's position (1-9) in a fight type's line-up; 0 when off it or never set.
    void setPosByFightType(int fightType, int position) { fightTypePos[fightType] = position; }
    int getPosByFightType(int fightType) const {
        const auto it = fightTypePos.find(fightType);
        return it == fightTypePos.end() ? 0 : it->second;
    }
    void setLeadingRoleSpellList(std::vector<LeadingSpell> list) { leadingRoleSpellList = std::move(list); }
    void setSpellLevelIdList(std::vector<SpellRef> list);

    long long getpower() const { return power; }
    bool getIsMainPlayer() const { return isMainPlayer; }
    RoleEquipment& getEquipment() { return equipment; }
    const RoleEquipment& getEquipment() const { return equipment; }
    std::shared_ptr<CardEquipment> getEquipmentByIndex(int slot) const { return equipment.GetEquipByType(slot); }
    /// The set levels of the five worn pieces (0 to 5) and the counts they are made of.
    int getStarAttrAddLevel() const { return equipment.getStarAttrAddLevel(); }
    int getUpgradeAttrAddLevel() const { return equipment.getUpgradeAttrAddLevel(); }
    int getEquipNumByStar(int star) const { return equipment.getEquipNumByStar(star); }
    int getEquipmentNumByUpgrade(int level) const { return equipment.getEquipmentNumByUpgrade(level); }
    /// The text colour of the hero's quality.
    engine::Color3 getNameColor() const;
    std::string getBigImagePath() const { return bigTextrueName; }
    std::string getHeadPath() const { return head; }
    std::string getIconPath() const { return icon; }
    const std::vector<std::string>& getOutline() const { return outlineArr; }
    bool isSkillCanUp() const;
    /// The highest quality among the body-forging points (0 when none is forged).
    int getMaxLianTiQua() const {
        int best = 0;
        for (const LianTiPoint& point : LianTiData) best = std::max(best, point.quality);
        return best;
    }

    // --- souls and stars ------------------------------------------------------------------------------------------
    int getUpstarNeedSoulNum() const;
    int getHaveSoulNum() const;
    int getStarSoulNum() const;
    int getChangSoulNum() const { return merge_card_num + getStarSoulNum(); }

    // --- equipment ------------------------------------------------------------------------------------------------
    /// Wears a piece: the slot's previous piece and the piece's previous wearer lose it (and recompute).
    void AddEquipment(const std::shared_ptr<CardEquipment>& piece);
    void DelEquipment(const std::shared_ptr<CardEquipment>& piece);
    void DelEquipmentBygmid(std::int64_t gmId);
    void updateAllEquipAttr();

    // --- martial books --------------------------------------------------------------------------------------------
    bool isCanEquipMartial(const data::MartialRow& book, int position) const;
    void tryEquipMartial(const data::MartialRow& book, int position);
    MartialInstance& addMartial(const data::MartialRow& book, int position);
    std::map<int, MartialInstance*> findMartialById(int templateId) const;
    MartialInstance* findMartialByPosition(int position) const;

    // --- meridian points ------------------------------------------------------------------------------------------
    void SetAcupointInfo(const AcupointInfo& info);
    const AcupointInfo* GetAcupointInfo(std::optional<int> position) const;
    int getCurrentAcupointIndex() const;

    // --- spend totals ---------------------------------------------------------------------------------------------
    std::pair<long long, int> getSpellAllCost() const;
    long long getMeridianAllCostByLevel(int level) const;
    long long getMeridianAllCost() const;
    double getMeridianBreachAllCost() const;
    /// What the guild practice levels cost: the contribution spent, and the goods spent (goods id to count).
    std::pair<long long, std::map<int, long long>> getFactionPracticeCost() const;

    void reBirth();
    void replaceSkillList() {}

    // --- guild practice (CardRoleGrowthLayers.cpp) ----------------------------------------------------------------
    /// Replaces every practice entry by the levels of the list, then rebuilds the practice layers once.
    void setFactionPractice(const std::vector<PracticeLevel>& list);
    /// Sets one practice type's level, held to the level the guild has studied (when it has studied any).
    void setFactionPracticeByType(int type, int level, bool refresh = true);
    /// After the main hero changed profession: every entry takes the new profession (its power as it was).
    void resetFactionPracticeByChangeProfession();
    const std::vector<FactionPracticeEntry>& getFactionPractice() const { return factionPractice; }
    int getFactionPracticeLevelByType(int type) const;
    /// Rebuilds the practice layer and the practice layers of the three effect stacks, then the totals.
    void refreshFactionPractice();
    /// The hero's profession as the practice rows name it (the first digit of its tag; 0 when it has none).
    int practiceProfession() const;
    /// After the assists of the main line-up changed: the totals and power again.
    void updateQihe() { updateTotalAttr(); }

    // --- sky book (CardRoleAttributes.cpp) ------------------------------------------------------------------------
    /// Wears a book: its layer, power and effect maps become the hero's sky-book layers, and the totals follow.
    void setSkyBook(const std::shared_ptr<CardSkyBook>& book);
    /// Takes the worn book off (it becomes free) and clears the sky-book layers.
    void delSkyBook();
    /// Copies the worn book's layer, power and effect maps again; nothing without a book.
    void updateSkyBookAttr();
    const std::shared_ptr<CardSkyBook>& getSkyBook() const { return bible; }

    // --- heart method, destiny stones, body forging and potential (CardRoleGrowthLayers.cpp) --------------------
    /// Wears a method: its total becomes the hero's heart-method layer.
    void setXinFa(const std::shared_ptr<CardXinFa>& method);
    /// Takes the worn method off (it becomes free) and clears the heart-method layers.
    void delXinFa();
    /// Copies the worn method's total again; nothing without one.
    void updateXinFaAttr();
    const std::shared_ptr<CardXinFa>& getXinFa() const { return xinfa; }
    /// Puts a stone into its slot (nothing for slot 0 or outside 1-9) and rebuilds the destiny layer and power.
    void setTianMing(CardTianMing& stone);
    /// Rebuilds the destiny layer from the nine slots; the destiny power stays.
    void updateTianMingAttr();
    /// Empties the nine slots and the destiny layer.
    void delTianMing();
    const std::array<TianMingSlot, kDestinySlots>& geTianMing() const { return TianMing; }
    /// Whether a forging list may be applied: point 1 is forged, on the hero or in the list.
    bool judgeLianTiData(const std::vector<LianTiRecord>& list) const;
    void setLianTiData(const std::vector<LianTiRecord>& list);
    bool checkCanLianTi(int point) const;
    void setLianTiAttri();
    LianTiBonus getExtraLianTiAttri() const;
    const std::map<int, double>& getLianTiAttrDetail() const { return lianTiAttrTable; }
    double getLianTiTotalAttribute(int kind) const;
    const LianTiPoint* getLianTiDataById(int point) const;
    /// What the body forging cost (quality 4 to 6 only): the forging goods with the points' level sum, and the coins.
    LianTiCost getLianTiCost() const;
    void setQianXiuAttri(const QianXiuRecord& record);
    void setQianXiuChangeAttri(const QianXiuRecord& record);
    void clearQianXiu();
    std::map<int, double> getQianXiuAttriTable(int stage) const;
    std::map<int, double> getQianXiuChangeAttriTable(int stage) const;
    StageOpening isOpenStage(int stage) const;
    void updataQianXiuStageAttri();
    /// Refund figures of potential practice: floor(stage 1 with blood at a fifth / 25), floor(stage 2 / 25).
    std::pair<long long, long long> getMeridianCostInfo() const;

    // --- qimen and suits (CardRoleQimenSuits.cpp) ----------------------------------------------------------------
    /// Rebuilds the qimen layers from the chart: the main hero takes the last 24 nodes and the breaches reached,
    /// every hero the breaches' team bonus.
    void setQimenInfo(int nodeId, int breachLevel);
    const std::optional<QimenLevel>& getQimenLevelInfo() const { return qimenLevelInfo; }
    const std::map<int, double>& getQimenAttrDetail() const { return qimenAttrTable; }
    double getQimengetTotalAttribute(int kind) const;
    const std::map<int, double>& getQimenTeamAttrDetail() const { return qimenTeamAttrTable; }
    double getQimenTeamgetTotalAttribute(int kind) const;
    /// Rebuilds the suit bonuses from the pieces the hero wears (every tier reached counts).
    void updataSuitAdd();
    SuitMaps getSuitAttri() const;
    /// A new vector holding the suit attributes.
    GameAttributeData getSuitPowerAndAttri() const;

    // --- names (CardRoleQimenSuits.cpp) ---------------------------------------------------------------------------
    /// The template of a protagonist (whose name is the player's).
    bool isMainRole() const;
    /// Renames the hero and its template for every screen, and keeps the name in the player's name store.
    void changeName(const std::string& newName);
    void returnToDefaultName();
    /// The template's own name, or the hero's current one when the template has none.
    std::string getDefaultName() const;

    // --- layers and totals (CardRoleAttributes.cpp) ---------------------------------------------------------------
    void refreshRoleBaseAttr();
    void refreshMartial();
    void RefreshBookAttrAdd();
    void RefresAcuPointAttrAdd();
    void RefreshEquipment();
    void updateSkillAttr();
    void updateStarLevelAttr();
    void calculationMonthAttr();
    void updateMonthCard();
    void updateTotalAttr();
    void updatePower();
    /// updateTotalAttr, unless the hero list holds its refresh lock.
    void UpdatePower();
    const GameAttributeData::Map& getTotalAttribute() const { return totalAttribute.attribute; }
    double getTotalAttribute(int type) const { return totalAttribute.value(type); }
    const GameAttributeData::Map& getTotalAttributeWithOutQihe() const { return totalAttributeForQihe.attribute; }
    double getTotalAttributeWithOutQihe(int type) const { return totalAttributeForQihe.value(type); }

    // --- fates (CardRoleFates.cpp) --------------------------------------------------------------------------------
    /// The overall assessment; recompute defaults to true (only an explicit false skips it).
    void updateFate(bool showMessage = false, std::optional<bool> recompute = std::nullopt);
    void clearFate();
    bool getFateStatus(int fateId) const;
    bool getFateStatusByFightType(int fightType, int fateId);
    bool hasFate(int kind, int id) const;
    bool getTargetStatus(const data::FateTarget& target, int mode) const;
    /// (met, withBonus) of the first met optional target.
    std::optional<bool> checkCommondFate(const data::RoleFateRow& row, int mode) const;
    /// The row of the hero of that template lent to the main line-up (the friend's, else an own assist's).
    const data::RoleRow* getRoleByTemplateId(int templateId) const;
    bool getRoleFateStatusByList(const std::vector<HeroGmId>& list, const data::FateTarget& target) const;
    bool getRoleFateStatusByIdList(const std::vector<int>& idList, const data::FateTarget& target) const;
    bool getTargetStatusWithOutRole(const data::FateTarget& target) const;
    /// Whether an optional target of the row is met, its hero targets judged by the line-up's instance ids or by
    /// a linked template-id list.
    bool checkCommondFateByList(const data::RoleFateRow& row, const std::vector<HeroGmId>& list) const;
    bool checkCommondFateByList(const data::RoleFateRow& row, const std::vector<int>& idList) const;
    GameAttributeData updateFateByList(const std::vector<HeroGmId>& list, int key);
    GameAttributeData updateFateByIdList(const std::vector<int>& idList, int key);
    void updateFateByIdListForShow(const std::vector<int>& idList, int key, bool showMessage);

    // --- per line-up (CardRoleLineUp.cpp) -------------------------------------------------------------------------
    long long getPowerByIdList(const std::vector<int>& idList, int fightType);
    long long getPowerByList(const std::vector<HeroGmId>& list, int fightType);
    long long getNotTeamPowerByIdList(const std::vector<int>& idList, int fightType);
    long long getPowerByFightType(int fightType);
    /// The stored total of a fight type, or the overall one.
    GameAttributeData::Map getTotalAttributeByFightType(int fightType);
    double getTotalAttributeByFightType(int fightType, int type);
    GameAttributeData calculationMonthAttrInArmy() const;
    /// (immune, effect, be-effect) of a fight type.
    std::array<EffectExtraData, 3> getTotalExtAttributeByFightType(int fightType);
    double getIndexExtAttributeByFightType(int fightType, int index, int kind);

    // --- template fields ------------------------------------------------------------------------------------------
    std::string bigTextrueName, head, icon;
    int provide_exp = 0;
    int soul_card_id = 0;
    int merge_card_num = 0;
    std::vector<std::string> upstar_need_soul_num_arr;
    int maxStar = 0;
    QKArray<const data::RoleTalentRow*> upstar_need_soul_num_list;
    QKArray<const data::SkillRow*> spellInfoList;
    QKArray<const data::LeadingRoleSpellRow*> leadingSpellInfoConfigList;
    QKArray<const data::SkillRow*> leadingSpellInfoList;
    /// The template's main skill, until the server's record replaces it with the skill list.
    int skillId = 0;
    std::vector<SpellRef> skillList;
    std::string outline;
    std::vector<std::string> outlineArr;
    GameAttributeData baseAttribute, attributeUp;
    int upHp = 0;
    bool isMainPlayer = false;
    int qualityOne = 0;
    RoleEffectExtraData effectExtraAttribute, beEffectExtraAttribute, immuneAttribute;

    // --- instance and progression ---------------------------------------------------------------------------------
    HeroGmId gmId = 0;
    int level = 0;
    long long curExp = 0, maxExp = 0;
    int starlevel = 0, starexp = 0, skillStarLevel = 0;
    int skillLevel = 1;
    int pos = 0;
    long long power = 0;
    bool otherPlayerCard = false;
    std::vector<SpellRef> spellLevelIdList;
    std::vector<LeadingSpell> leadingRoleSpellList;
    std::optional<long long> spellPower;
    RoleEquipment equipment;
    int martialLevel = 1;
    std::array<std::unique_ptr<MartialInstance>, kMartialSlots + 1> martialList;  // slots 1..6
    std::map<int, AcupointInfo> acupointList;                                     // by position
    GameAttributeData::Map bookAttrAdd, acupointAttrAdd;
    /// The overall assessment; absent until the first.
    std::optional<FateStates> fateMap;
    std::optional<std::map<int, FateStates>> fateStatesByType;
    std::map<int, GameAttributeData> totalAttributeByType;
    int monthState = 0;
    GameAttributeData::Map absoluteConfig, lvlupAddConfig;
    int blood_pos = 0;
    long long blood_maxHp = 0, blood_curHp = 0;
    int blood_tag = 0;
    std::map<int, int> fightTypePos;
    std::shared_ptr<CardSkyBook> bible;
    std::shared_ptr<CardXinFa> xinfa;
    std::array<LianTiPoint, 5> LianTiData;
    std::array<TianMingSlot, kDestinySlots> TianMing;
    std::map<int, double> lianTiAttrTable;
    std::map<int, std::map<int, double>> qianxiuAttrTable, qxChangeAttriTable;
    int maxQianXiuStage = 1;
    std::vector<FactionPracticeEntry> factionPractice;

    // --- attribute layers -----------------------------------------------------------------------------------------
    GameAttributeData attribute, martialAttribute, equipAttribute, skillAttribute, starupAttribute, fateAttribute,
        fateAttributeForQihe, monthAttribute, totalAttribute, totalAttributeForQihe;
    GameAttributeData factionPracticeAttribute, qimenAttribute, skyBookAttribute, xinFaAttribute, XinFaSpecialAttribute,
        TianMingAttribute, lianTiAttribute, qianxiuAttribute;
    long long qimenPower = 0, skyBookPower = 0, equipExtraPower = 0, suitPower = 0, TianMingPower = 0;
    std::optional<QimenLevel> qimenLevelInfo;
    std::map<int, double> qimenAttrTable, qimenTeamAttrTable;
    std::vector<SuitValue> suitAttribute, suitEffectActivity, suitBeEffectActivity;

private:
    /// The line-up of an assessment mode: 1 the main line-up, 2 the bloody battle.
    std::vector<HeroGmId> lineupOfMode(int mode) const;
    bool standsInGrid(int fightType) const;
    /// Adds the suits' maps to (immune, effect, be-effect).
    void addSuits(std::array<EffectExtraData, 3>& maps) const;
    /// Copy of the base layer with the martial, book and meridian bonuses.
    GameAttributeData ownBase() const;
};

/// What the hero dispatches when its fates were recomputed: the hero's instance id.
inline constexpr Event<HeroGmId> kUpdateFateMessage{"CardRoleManager.updateFateMessage"};

}  // namespace nf::model
