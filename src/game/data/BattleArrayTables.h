#pragma once
// Formation cards: level attributes, per-position star attributes, deduction values, the experience and materials
// spent on them, and research stages with their effects.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/DropRecord.h"
#include "game/data/StaticTable.h"
#include "game/data/StringUtil.h"
#include "tables/BattleArrayDataColumns.h"
#include "tables/BattleArrayLevelDataColumns.h"
#include "tables/BattleArrayResearchDataColumns.h"
#include "tables/BattleArrayResearchExtraDataColumns.h"
#include "tables/BattleArrayStarDataColumns.h"

namespace nf::data {

struct BattleArrayRow : BattleArrayDataColumns {
    void finish();
    const AttrMap& getBaseAttrTable() const { return attributeTable; }
    const AttrMap& getGrowAttrTable() const { return growTable; }
    /// A fresh map: each base attribute plus its growth times the level; growth-only ids are left out.
    AttrMap getAttrByLevel(int level) const;
    /// The pieces that compose the card; absent when the compose cost has no count.
    std::optional<double> getComposeNum() const { return composeNum; }

    AttrMap attributeTable;
    AttrMap growTable;
    std::optional<double> composeNum;
};

class BattleArrayTable final : public StaticTable<BattleArrayRow> {
public:
    /// The pieces that compose the card made of this piece; 0 when no card uses it.
    double getComposeNumByPieceId(int pieceId) const;
};

struct ChipInfo {
    int id = 0;         // the card's piece
    long long num = 0;  // how many of them rising to this star costs
};

struct BattleArrayStarRow : BattleArrayStarDataColumns {
    static constexpr int kPositions = 5;
    void finish();
    /// The attributes the card gives grid position pos (1 to 5) at this star; any other pos reads position 1.
    const AttrMap& getAttributeByPos(int pos) const;
    const std::vector<DropRecord>& consumeList() const { return consumes_; }
    /// The card's piece and its count in this star's cost; absent when the card row is missing.
    std::optional<ChipInfo> getBreachChipInfo() const;

    std::array<AttrMap, kPositions> posAttribute;

private:
    std::vector<DropRecord> consumes_;
};

class BattleArrayStarTable final : public StaticTable<BattleArrayStarRow> {
public:
    const BattleArrayStarRow* getItemInfo(int item, int star) const;
    /// Everything spent rising to a star: item id -> count over the card's rows up to that star.
    std::map<int, long long> getTotalConsume(int item, int star) const;
    /// The deduction texts of slots 1 to 5 from the card's last row at or below the star; empty when none.
    std::vector<std::vector<std::string>> getDeduceInfo(int item, int star) const;
};

struct BattleArrayLevelRow : BattleArrayLevelDataColumns {
    std::vector<std::optional<double>> getConsumeTab() const { return stringToNumberTable(consumes, ","); }
    int getNeedExp() const { return exp; }
};

class BattleArrayLevelTable final : public StaticTable<BattleArrayLevelRow> {
public:
    const BattleArrayLevelRow* getItemByLevelAndQuality(int level, int quality) const;
    /// The experience of every level of the quality up to the given one.
    long long getTotalExpByLevelAndQuality(int level, int quality) const;
};

struct BattleArrayResearchRow : BattleArrayResearchDataColumns {
    std::optional<double> radioValue() const { return toNumber(radio); }
};

class BattleArrayResearchTable final : public StaticTable<BattleArrayResearchRow> {
public:
    std::optional<DropRecord> getShenYanGoodsInfo(int quality, int field) const;
    bool getIsNewShenYanRadio(int field, double radio) const;
    std::optional<double> getShenYanRadioByQuality(int field, int quality) const;
};

/// One research effect, always a percentage of the effect kind.
struct ResearchEffect {
    bool percent = true;
    int index = 0;
    double value = 0;
    int type = 2;
};

/// Effects written "index_value|index_value|..." (a piece whose index is not a number is skipped; a missing value
/// is 0), each of the given type.
std::vector<ResearchEffect> parseResearchEffects(std::string_view text, int type = 2);

struct BattleArrayResearchExtraRow : BattleArrayResearchExtraDataColumns {
    void finish();
    const std::vector<ResearchEffect>& getAttributeValue() const { return attributeValue; }
    const std::vector<ResearchEffect>& getBeAttributeValue() const { return attribebuteValue; }

    std::vector<ResearchEffect> attributeValue;
    std::vector<ResearchEffect> attribebuteValue;
};

/// The summed research effects; a kind is absent once a reached row lacks effects of that kind.
struct ResearchSums {
    std::optional<AttrMap> active = AttrMap{};
    std::optional<AttrMap> passive = AttrMap{};
};

class BattleArrayResearchExtraTable final : public StaticTable<BattleArrayResearchExtraRow> {
public:
    /// The card's next stage above the progress; past its last stage, the card's last row; absent for a card
    /// without research rows.
    const BattleArrayResearchExtraRow* getShenYanEffect(int goodsId, int progress) const;
    long long getPower(int goodsId, int progress) const;
    ResearchSums getShenYanSumEffect(int goodsId, int progress) const;
};

const BattleArrayTable& BattleArrayData();
const BattleArrayStarTable& BattleArrayStarData();
const BattleArrayLevelTable& BattleArrayLevelData();
const BattleArrayResearchTable& BattleArrayResearchData();
const BattleArrayResearchExtraTable& BattleArrayResearchExtraData();

}  // namespace nf::data
