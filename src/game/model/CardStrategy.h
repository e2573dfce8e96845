#pragma once
// A formation card the player owns: its intensify level, star and three bonus slots, each bound by the server to a
// grid cell of the line-up that wears it. The card works out from its record and the formation tables what it gives
// every hero of that line-up (intensify attributes and immune rates) and the heroes on its bound cells (the slot's
// star, deduce and research attributes, effects and power), and whether it can be raised now.
#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/StringUtil.h"
#include "game/model/EffectExtraData.h"
#include "game/model/GameAttributeData.h"
#include "game/model/GameObject.h"

namespace s2c {
struct BattleArrayInfo;
}  // namespace s2c

namespace nf::data {
struct ItemRow;
struct BattleArrayStarRow;
}  // namespace nf::data

namespace nf::model {

/// A research record of one bonus slot: the level and the current and next percentages.
struct ResearchInfo {
    int level = 0;
    double add = 0;
    double nextAdd = 0;
};

/// The special-effect maps a card gives a hero on one of its cells.
struct CardExtra {
    bool onBonusCell = false;
    data::AttrMap immune, active, passive;
};

class CardStrategy final : public GameObject {
public:
    static constexpr int extAttributeMax = 3;
    static constexpr int kMaxStarLevel = 5;
    /// How a card counts the goods the bag holds; the bag's count by default.
    using BagCount = std::function<long long(int itemId)>;

    explicit CardStrategy(int itemId);

    // --- the server's values (applied in this order for a new card) -------------------------------------------
    void setLevel(std::optional<int> level, std::optional<int> exp);
    /// Also recomputes the deduce attributes from the stored experience: their column follows the star.
    void setStarLevel(std::optional<int> star);
    void setFreeNum(std::optional<int> n) { freeNum = n.value_or(0); }
    void setGmId(std::int64_t id) { gmId = id; }
    /// List position k holds the 0-based grid cell of slot k.
    void setSrategyPos(const std::optional<std::vector<int>>& cells);
    /// Also recomputes the research bonus from the stored research values: its base includes the deduce part.
    void setDeduceExp(const std::optional<std::vector<int>>& exps);
    void setShenYanInfo(const std::optional<std::vector<int>>& levels, const std::optional<std::vector<int>>& ratios,
                        const std::optional<std::vector<int>>& nextRatios);
    void setShenYanLevelEffect(const std::optional<std::vector<int>>& levels, int itemId);
    void setZhenWeiSpecialAdd(int itemId, std::optional<int> star, const std::optional<std::vector<int>>& levels);

    void dressCard(int type) { equip[type] = true; }
    void unDressCard(int type) { equip[type] = false; }
    bool checkInStrategy() const;
    bool checkInStrategyByType(int type) const;

    // --- reading ----------------------------------------------------------------------------------------------
    std::int64_t getGmId() const { return gmId; }
    int getLevel() const { return level; }
    int getCurrExp() const { return currExp; }
    int getStarLevel() const { return starLevel; }
    const std::map<int, int>& getSrategyPos() const { return strategyPos; }
    int getOpenPositionNumber() const { return currPositionNumber; }
    int getFreeNum() const { return freeNum; }
    std::optional<int> getDeduceExp(int slot) const;
    const ResearchInfo* getShenYanInfo(int slot) const;
    const std::map<int, double>& getZhenWeiSpecialAdd() const { return zhenWeiSpeciaAttr; }
    const GameAttributeData::Map& getTotalAttr() const { return instenifyAttr.getAttribute(); }
    const GameAttributeData& getTotalAttrArray() const { return instenifyAttr; }
    const GameAttributeData* getStarAttributeByStarPos(int slot) const;
    const GameAttributeData* getPositonAttributeByPos(int slot) const;
    const GameAttributeData* getStarAttributeByRolePos(int cell) const;
    const GameAttributeData* getPositonAttributeByRolePos(int cell) const;
    /// The slot bound to a grid cell 1-9; absent for a cell that is no bonus position.
    std::optional<int> slotOfCell(int cell) const;
    CardExtra getTotalExtAttr(int cell) const;
    /// (true, active, passive) of the research effects for a bonus cell.
    std::pair<bool, std::pair<EffectExtraData::Map, EffectExtraData::Map>> getShenYanEffectAttr(int cell) const;
    std::pair<std::string, long long> getSkillDesAndPower(int cell) const;
    long long getShenYanPower(int cell) const;
    /// The reached deduce level of each slot 1-3 at the card's quality.
    std::array<int, extAttributeMax> deduceLevels() const;

    bool canStarUp(const BagCount& bag = {}) const;
    int getCanStarUpTimes(const BagCount& bag = {}) const;
    bool canInstenify(const BagCount& bag = {}) const;
    bool canTuiYan(const BagCount& bag = {}) const;

    int getQuality() const { return quality; }
    std::string getPath() const;
    const std::string& getName() const { return name; }
    std::string getConfigDetails() const;
    int getConfigType() const;
    int getConfigKind() const;
    const data::ItemRow* config() const { return config_; }

    void dispose() override;

private:
    const data::BattleArrayStarRow* starRow() const;
    void updatePositonAttr();
    void recomputeResearch();
    int researchSum() const;

    const data::ItemRow* config_ = nullptr;
    std::int64_t gmId = 0;
    int level = 0, currExp = 0, starLevel = 0, currPositionNumber = 0, freeNum = 0;
    std::map<int, int> strategyPos;  // grid cell 1-9 -> slot 1-3
    std::map<int, bool> equip;
    std::vector<int> deduceExp;
    bool deduceReceived = false;
    std::map<int, ResearchInfo> researchInfo;
    // What the research was last given, so that a deduce change can recompute it.
    std::vector<int> researchLevels_, researchRatios_, researchNext_;
    GameAttributeData instenifyAttr;
    std::array<GameAttributeData, extAttributeMax + 1> starAttribute, deduceAttr, shenYanAttr, positonAttr,
        baseStrategyAttr;  // slots 1-3
    EffectExtraData shenYanActivity, shenYanPassive;
    std::map<int, double> zhenWeiSpeciaAttr;
};

/// Applies steps of a card record the server sends, in the order given: 'L' the level, 'S' the star, 'F' the free
/// changes, 'P' the bonus positions, 'D' the deduce experience, 'R' the research, 'E' the research effects, 'Z' the
/// position special values.
void applyCardRecord(CardStrategy& card, const s2c::BattleArrayInfo& record, std::initializer_list<char> steps);
/// A new card of a whole record, its values applied in the order of a card that arrives.
std::shared_ptr<CardStrategy> cardFromRecord(const s2c::BattleArrayInfo& record);

}  // namespace nf::model
