/*
 * Parses the text columns of the formation card tables into attribute maps, cost records and
 * research effects, and answers lookups over them. The finish() methods fill row fields that the
 * getters then read, so a row has to be finished before it is queried. Lookups scan the rows in
 * table order, which makes row order part of the result wherever the first or last match is taken.
 * Totals add the rows up to and including the requested step. A star row finds its own card
 * through BattleArrayData().
 */
#include "game/data/BattleArrayTables.h"

#include "game/data/BaseDataManager.h"

namespace nf::data {
namespace {
// Loaded with every start table before the player model exists.
const StartTables<BattleArrayTable, BattleArrayStarTable, BattleArrayLevelTable, BattleArrayResearchTable,
                  BattleArrayResearchExtraTable>
    battleArrayStartTables;

// An absent sum stays absent: once one row brings no effects, the first check ignores the later
// rows. Rows giving 5, nothing and 3 for one index therefore end absent, not at 8.
void addInto(std::optional<AttrMap>& sum, const std::vector<ResearchEffect>& effects) {
    if (!sum) return;
    if (effects.empty()) {
        sum.reset();
        return;
    }
    for (const auto& e : effects) (*sum)[e.index] += e.value;
}

}  // namespace

void BattleArrayRow::finish() {
    attributeTable = GetAttrByString(base_attribute);
    growTable = GetAttrByString(grow);
    // The count is the third part, so "1_200_30" gives 30, while a text with only two parts leaves
    // it absent.
    const auto parts = splitAll(compose, "_");
    composeNum = parts.size() > 2 ? toNumber(parts[2]) : std::nullopt;
}

AttrMap BattleArrayRow::getAttrByLevel(int level) const {
    AttrMap out;
    // With base 100 and growth 5, level 10 gives 150. An id without growth keeps its base at every
    // level.
    for (const auto& [id, base] : attributeTable) {
        const auto it = growTable.find(id);
        out[id] = base + (it == growTable.end() ? 0 : it->second) * level;
    }
    return out;
}

double BattleArrayTable::getComposeNumByPieceId(int pieceId) const {
    const BattleArrayRow* card = findFirst([&](const BattleArrayRow& r) { return r.fragment_id == pieceId; });
    // A card whose compose text holds no count also gives 0, so callers can't tell that case from
    // an unknown piece.
    return card ? card->getComposeNum().value_or(0) : 0;
}

void BattleArrayStarRow::finish() {
    // The pointers let the loop walk five separately named columns. The list and kPositions must
    // change together, since a larger constant alone would leave null pointers that the loop
    // dereferences.
    const std::string* texts[kPositions] = {&position_1, &position_2, &position_3, &position_4, &position_5};
    for (int i = 0; i < kPositions; ++i) posAttribute[static_cast<std::size_t>(i)] = GetAttrByString(*texts[i]);
    consumes_ = parseDropRecords(consume);
}

const AttrMap& BattleArrayStarRow::getAttributeByPos(int pos) const {
    // Position 5 reads slot 4, while 0 or 6 falls back to slot 0. The range check comes before the
    // subtraction and keeps the unchecked index inside the array.
    return posAttribute[static_cast<std::size_t>(pos >= 1 && pos <= kPositions ? pos - 1 : 0)];
}

std::optional<ChipInfo> BattleArrayStarRow::getBreachChipInfo() const {
    const BattleArrayRow* card = BattleArrayData().objectByID(item);
    if (!card) return std::nullopt;
    // The count starts at 0, so a star whose cost doesn't include the card's own piece still
    // returns the piece id. The first matching cost is taken, and a second entry for the same
    // piece is not added.
    ChipInfo chip{card->fragment_id, 0};
    for (const auto& cost : consumes_)
        if (cost.itemId == card->fragment_id) {
            chip.num = cost.number.value_or(0);
            break;
        }
    return chip;
}

const BattleArrayStarRow* BattleArrayStarTable::getItemInfo(int item, int star) const {
    return findFirst([&](const BattleArrayStarRow& r) { return r.item == item && r.star == star; });
}

std::map<int, long long> BattleArrayStarTable::getTotalConsume(int item, int star) const {
    std::map<int, long long> total;
    for (const BattleArrayStarRow& row : *this) {
        // Higher stars are skipped instead of ending the loop, so the rows need no order. If stars
        // 1 and 2 cost 10 and 20 of one item, star 2 totals 30.
        if (row.item != item || row.star > star) continue;
        for (const auto& cost : row.consumeList())
            if (cost.itemId) total[*cost.itemId] += cost.number.value_or(0);
    }
    return total;
}

std::vector<std::vector<std::string>> BattleArrayStarTable::getDeduceInfo(int item, int star) const {
    const BattleArrayStarRow* last = nullptr;
    // The match latest in table order wins, not the one with the highest star, so a card's rows
    // must stand in ascending star order to give the nearest star.
    for (const BattleArrayStarRow& row : *this)
        if (row.item == item && row.star <= star) last = &row;
    // Here the outer list itself is empty. Otherwise it has five entries, so callers must check
    // before indexing a slot.
    if (!last) return {};
    return {stringToTable(last->deduce_1), stringToTable(last->deduce_2), stringToTable(last->deduce_3),
            stringToTable(last->deduce_4), stringToTable(last->deduce_5)};
}

const BattleArrayLevelRow* BattleArrayLevelTable::getItemByLevelAndQuality(int level, int quality) const {
    return findFirst([&](const BattleArrayLevelRow& r) { return r.level == level && r.quality == quality; });
}

long long BattleArrayLevelTable::getTotalExpByLevelAndQuality(int level, int quality) const {
    long long sum = 0;
    // The given level's own row counts too: levels 1 to 3 with 100, 150 and 200 give 250 at level
    // 2.
    for (const BattleArrayLevelRow& row : *this)
        if (row.quality == quality && row.level <= level) sum += row.exp;
    return sum;
}

std::optional<DropRecord> BattleArrayResearchTable::getShenYanGoodsInfo(int quality, int field) const {
    const auto* row =
        findFirst([&](const BattleArrayResearchRow& r) { return r.quality == quality && r.field == field; });
    // An absent result means no row matched. A row whose cost text yields no records returns a
    // default record instead, and of several records only the first is used.
    if (!row) return std::nullopt;
    const auto records = parseDropRecords(row->consumes);
    return records.empty() ? DropRecord{} : records.front();
}

bool BattleArrayResearchTable::getIsNewShenYanRadio(int field, double radio) const {
    // The comparison is exact, so radio must equal the parsed number to the last bit. A row whose
    // text is not a number never matches.
    return findFirst([&](const BattleArrayResearchRow& r) { return r.field == field && r.radioValue() == radio; });
}

std::optional<double> BattleArrayResearchTable::getShenYanRadioByQuality(int field, int quality) const {
    const auto* row =
        findFirst([&](const BattleArrayResearchRow& r) { return r.field == field && r.quality == quality; });
    return row ? row->radioValue() : std::nullopt;
}

std::vector<ResearchEffect> parseResearchEffects(std::string_view text, int type) {
    std::vector<ResearchEffect> effects;
    for (const auto& piece : stringToTable(text, "|")) {
        const auto parts = splitAll(piece, "_");
        // The first part is read without a size check, which relies on splitAll returning at least
        // one part. "3_5|x_2|7" gives index 3 with value 5 and index 7 with value 0.
        const auto id = toNumber(parts[0]);
        if (!id) continue;
        ResearchEffect effect;
        effect.index = static_cast<int>(*id);
        effect.value = parts.size() > 1 ? toNumber(parts[1]).value_or(0) : 0;
        effect.type = type;
        effects.push_back(effect);
    }
    return effects;
}

void BattleArrayResearchExtraRow::finish() {
    // The two fields differ by only a few letters: attributeValue holds the active effects,
    // attribebuteValue the passive ones.
    attributeValue = parseResearchEffects(effect_active);
    attribebuteValue = parseResearchEffects(effect_passive);
}

const BattleArrayResearchExtraRow* BattleArrayResearchExtraTable::getShenYanEffect(int goodsId, int progress) const {
    const BattleArrayResearchExtraRow* last = nullptr;
    for (const BattleArrayResearchExtraRow& row : *this) {
        if (row.goods_id != goodsId) continue;
        // A stage counts as reached when progress equals its total, matching the sums below. With
        // stages 10, 20 and 30, progress 10 returns the row of 20. This needs the card's rows in
        // ascending progress_total.
        if (row.progress_total > progress) return &row;
        last = &row;
    }
    return last;  // past the card's last stage: that stage, not another card's row
}

long long BattleArrayResearchExtraTable::getPower(int goodsId, int progress) const {
    long long sum = 0;
    for (const BattleArrayResearchExtraRow& row : *this)
        if (row.goods_id == goodsId && row.progress_total <= progress) sum += row.power;
    return sum;
}

ResearchSums BattleArrayResearchExtraTable::getShenYanSumEffect(int goodsId, int progress) const {
    ResearchSums sums;
    for (const BattleArrayResearchExtraRow& row : *this) {
        // Before any stage is reached both kinds are present but empty. One reached row without
        // passive effects makes only the passive sum absent, and the active one goes on adding.
        if (row.goods_id != goodsId || row.progress_total > progress) continue;
        addInto(sums.active, row.getAttributeValue());
        addInto(sums.passive, row.getBeAttributeValue());
    }
    return sums;
}

const BattleArrayTable& BattleArrayData() { return db().table<BattleArrayTable>(); }
const BattleArrayStarTable& BattleArrayStarData() { return db().table<BattleArrayStarTable>(); }
const BattleArrayLevelTable& BattleArrayLevelData() { return db().table<BattleArrayLevelTable>(); }
const BattleArrayResearchTable& BattleArrayResearchData() { return db().table<BattleArrayResearchTable>(); }
const BattleArrayResearchExtraTable& BattleArrayResearchExtraData() {
    return db().table<BattleArrayResearchExtraTable>();
}

}  // namespace nf::data
