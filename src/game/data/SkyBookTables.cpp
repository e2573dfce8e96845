/*
 * Parses the text columns of the book rows once at load and indexes the tables for lookup by id
 * and level or by quality and count. A row's finish() runs while its table loads, and bind() runs
 * after all start tables are loaded; until then the indexed lookups find nothing. The indexes hold
 * plain pointers to the table's own rows, so a table that is loaded again has to be bound again.
 */
#include "game/data/SkyBookTables.h"

#include "game/data/BaseDataManager.h"
#include "game/data/StringUtil.h"

namespace nf::data {
namespace {
// Loaded with every start table before the player model exists.
const StartTables<BibleTable, BibleBreachTable, BibleFenjieTable, BibleGemTable> skyBookStartTables;

// Gives nullptr both for an unknown quality and for a count that quality lacks.
template <class Row>
const Row* lookup(const ByQualityAndCount<Row>& index, int quality, int count) {
    const auto q = index.find(quality);
    if (q == index.end()) return nullptr;
    const auto c = q->second.find(count);
    return c == q->second.end() ? nullptr : c->second;
}

}  // namespace

void BibleRow::finish() {
    for (const auto& piece : stringToTable(essential_att, "|")) {
        const auto parts = stringToNumberTable(piece, "_");
        if (parts.size() >= 2 && parts[0] && parts[1])
            holeAttr.push_back(HoleAttr{static_cast<int>(*parts[0]), *parts[1]});
        else
            holeAttr.push_back(std::nullopt);
    }
    essentialIds = stringToTable(essential_id, ",");
    for (const auto& hole : stringToTable(mosaic, "|")) {
        std::vector<DropRecord> costs;
        for (const auto& piece : stringToTable(hole, ",")) {
            const auto one = parseDropRecords(piece);
            if (!one.empty()) costs.push_back(one.front());
        }
        // Unreadable costs are dropped, but the hole's list is added even when empty, so that
        // index hole - 1 stays right.
        holeCosts.push_back(std::move(costs));
    }
    for (const auto& piece : stringToTable(comsume, ",")) {
        const auto one = parseDropRecords(piece);
        if (!one.empty()) levelCosts.push_back(one.front());
    }
}

std::vector<DropRecord> BibleRow::getMosaicCosts(int hole) const {
    // Holes count from 1 and the vector from 0; 0, negative numbers and holes past the last give
    // an empty list.
    if (hole < 1 || hole > static_cast<int>(holeCosts.size())) return {};
    return holeCosts[static_cast<std::size_t>(hole - 1)];
}

std::optional<HoleAttr> BibleRow::getHoleAttr(int hole) const {
    if (hole < 1 || hole > static_cast<int>(holeAttr.size())) return std::nullopt;
    return holeAttr[static_cast<std::size_t>(hole - 1)];
}

void BibleTable::bind(BaseDataManager&) {
    bookArray.clear();
    // When two rows share id and level, the later one in table order is kept.
    for (const BibleRow& row : *this) bookArray[row.id][row.level] = &row;
}

const BibleRow* BibleTable::getBibleInfoByIdAndLevel(int bookId, int level) const {
    const auto book = bookArray.find(bookId);
    if (book == bookArray.end()) return nullptr;
    const auto it = book->second.find(level);
    return it == book->second.end() ? nullptr : it->second;
}

int BibleTable::getMaxLevel(int bookId) const {
    const auto book = bookArray.find(bookId);
    if (book == bookArray.end()) return 0;
    int level = 0;
    while (book->second.count(level + 1)) ++level;
    return level;
}

void BibleBreachTable::bind(BaseDataManager&) {
    breachArray.clear();
    for (const BibleBreachRow& row : *this) breachArray[row.quality][row.times] = &row;
}

const BibleBreachRow* BibleBreachTable::getBreachInfo(int quality, int times) const {
    return lookup<BibleBreachRow>(breachArray, quality, times);
}

void BibleFenjieTable::bind(BaseDataManager&) {
    resolveArray.clear();
    // The inner key here is the row's breach column, where the breakthrough index above uses
    // times.
    for (const BibleFenjieRow& row : *this) resolveArray[row.quality][row.breach] = &row;
}

const BibleFenjieRow* BibleFenjieTable::getFenjieInfo(int quality, int breach) const {
    return lookup<BibleFenjieRow>(resolveArray, quality, breach);
}

const BibleTable& BibleData() { return db().table<BibleTable>(); }
const BibleBreachTable& BibleBreachData() { return db().table<BibleBreachTable>(); }
const BibleFenjieTable& BibleFenjieData() { return db().table<BibleFenjieTable>(); }
const BibleGemTable& BibleGemData() { return db().table<BibleGemTable>(); }

}  // namespace nf::data
