/*
 * Turns the text columns of the martial and meridian tables into typed maps and lists and answers
 * lookups on them. Each finish() parses the text of its own row, while the two bind() overrides
 * index a whole table by hero or by book level. Those indexes hold pointers to the table's rows,
 * so their lookups find nothing before bind() has run and need another bind() whenever the rows
 * are replaced. A miss comes back as null or an absent optional, except that the refund list is
 * then an empty map and the breach totals are 0.
 */
#include "game/data/MartialTables.h"

#include <algorithm>

#include "game/data/BaseDataManager.h"
#include "game/data/ItemTable.h"

namespace nf::data {

namespace {
// Loaded with every start table before the player model exists.
const StartTables<MartialTable, MartialEnchantTable, MartialRoleTable, MeridianTable, AcupointBreachTable,
                  MartialLevelExchangeTable>
    martialStartTables;
}  // namespace

void MartialRow::finish() {
    attributeTable = GetAttrByString(attribute);
    materialTable = GetAttrByStringForExtra(material);
}

const ItemRow* MartialRow::goodsTemplate() const { return ItemData().objectByID(id); }

// Scans the books in table order with one lookup in each book's parsed materials, so finish() must
// have run on the rows. The returned pointer refers to the row inside this table.
std::optional<std::pair<const MartialRow*, double>> MartialTable::findByMaterial(int goodsId) const {
    for (const MartialRow& book : *this) {
        const auto& needs = book.getMaterialTable().values;
        if (const auto it = needs.find(goodsId); it != needs.end()) return std::pair{&book, it->second};
    }
    return std::nullopt;
}

void MartialRoleRow::finish() {
    attributeTable = GetAttrByString(attribute);
    // The entries are optionals, so an unreadable one can keep its place and the books after it
    // their slots.
    martialTable = stringToNumberTable(martial_id, "|");
}

void MartialRoleTable::bind(BaseDataManager&) {
    // Clearing first keeps a repeated bind() from leaving pointers to earlier rows in the index.
    roleArray.clear();
    // Two rows with the same hero and level do not both survive: the later one in table order
    // replaces the earlier.
    for (const MartialRoleRow& row : *this) roleArray[row.role_id][row.level] = &row;
}

const MartialRoleTable::ByLevel* MartialRoleTable::findByRoleId(int heroId) const {
    const auto it = roleArray.find(heroId);
    return it == roleArray.end() ? nullptr : &it->second;
}

// Needs an exact match on both keys; a level without a row gives null and does not fall back to a
// lower level.
const MartialRoleRow* MartialRoleTable::findByRoleIdAndMartialLevel(int heroId, int martialLevel) const {
    const ByLevel* levels = findByRoleId(heroId);
    if (!levels) return nullptr;
    const auto it = levels->find(martialLevel);
    return it == levels->end() ? nullptr : it->second;
}

void MartialEnchantTable::bind(BaseDataManager&) {
    levelArray.clear();
    for (const MartialEnchantRow& row : *this) {
        EnchantGroup& group = levelArray[row.level];
        group.config[row.enchant_level] = &row;
        // Tracks the highest level, not the number of rows: enchant levels 1, 2 and 5 give
        // maxLevel 5 although 3 and 4 have no entry in config.
        group.maxLevel = std::max(group.maxLevel, row.enchant_level);
    }
}

const EnchantGroup* MartialEnchantTable::findByLevel(int bookLevel) const {
    const auto it = levelArray.find(bookLevel);
    return it == levelArray.end() ? nullptr : &it->second;
}

// The first key is the level of the book and the second its enchant level; no hero id takes part.
const MartialEnchantRow* MartialEnchantTable::findByRoleIdAndMartialLevel(int bookLevel, int enchantLevel) const {
    const EnchantGroup* group = findByLevel(bookLevel);
    if (!group) return nullptr;
    const auto it = group->config.find(enchantLevel);
    return it == group->config.end() ? nullptr : it->second;
}

// "101:5|102:3" becomes {101: 5, 102: 3}. A piece with fewer than two parts, or with a part that
// is not a number, is skipped, and a goods id that repeats keeps its last count instead of a sum.
void MartialLevelExchangeRow::finish() {
    for (const auto& piece : stringToTable(resources, "|")) {
        const auto parts = splitAll(piece, ":");
        if (parts.size() < 2) continue;
        const auto goods = toNumber(parts[0]);
        const auto count = toNumber(parts[1]);
        if (goods && count) refund[static_cast<int>(*goods)] = *count;
    }
}

const std::map<int, double>& MartialLevelExchangeTable::getRewardListByLevel(int martialLevel) const {
    // Static because the method returns a reference, which must outlive the call when the level
    // has no row.
    static const std::map<int, double> kNone;  // immutable
    const MartialLevelExchangeRow* row = objectByID(martialLevel);
    return row ? row->refund : kNone;
}

void MeridianRow::finish() {
    if (attributes.empty()) return;
    // An unreadable key is stored as 0 instead of being dropped, so the keys after it keep their
    // acupoint numbers.
    for (const auto& key : stringToNumberTable(attributes, ",")) keyTable.push_back(key ? static_cast<int>(*key) : 0);
    for (const auto& factor : stringToNumberTable(factors, ",")) factorTable.push_back(factor.value_or(0));
    // Keys 2,3,4 with factors 10,20 give {2: 10, 3: 20, 4: 0}. The missing factor is 0 only in
    // this map; getFactor(3) is absent. A key that repeats keeps its last factor.
    for (std::size_t i = 0; i < keyTable.size(); ++i)
        attributeTable[keyTable[i]] = i < factorTable.size() ? factorTable[i] : 0;
}

std::optional<int> MeridianRow::getAttributeKey(int acupoint) const {
    if (acupoint < 1 || acupoint > static_cast<int>(keyTable.size())) return std::nullopt;
    return keyTable[static_cast<std::size_t>(acupoint - 1)];
}

std::optional<double> MeridianRow::getFactor(int acupoint) const {
    if (acupoint < 1 || acupoint > static_cast<int>(factorTable.size())) return std::nullopt;
    return factorTable[static_cast<std::size_t>(acupoint - 1)];
}

// Counts the keys, so it can exceed the number of factors when that list is shorter.
std::optional<int> MeridianRow::acupointLength() const {
    if (attributes.empty()) return std::nullopt;
    return static_cast<int>(keyTable.size());
}

// The cost is the third part: "3_7_500" gives 500. A shorter text or an unreadable third part
// costs 0.
void AcupointBreachRow::finish() {
    const auto parts = splitAll(consume, "_");
    vesselbreachCost = parts.size() > 2 ? toNumber(parts[2]).value_or(0) : 0;
}

const AcupointBreachRow* AcupointBreachTable::getData(int attributeId, int breachLevel) const {
    return findFirst(
        [&](const AcupointBreachRow& r) { return r.attribute_key == attributeId && r.level == breachLevel; });
}

// With levels 1, 2 and 3 costing 100, 200 and 300, level 2 gives 300 and level 9 gives 600, since
// the asked level needs no row of its own.
double AcupointBreachTable::getConsumeMinByLevel(int attributeId, int breachLevel) const {
    double sum = 0;
    for (const AcupointBreachRow& row : *this)
        if (row.attribute_key == attributeId && row.level <= breachLevel) sum += row.getConsume();
    return sum;
}

// If level 1 needs acupoint level 10 and level 2 needs 20, acupoint level 15 gives 1. Taking the
// maximum makes the order of the rows irrelevant.
int AcupointBreachTable::getMaxLevelByLevel(int attributeId, int acupointLevel) const {
    int highest = 0;
    for (const AcupointBreachRow& row : *this)
        if (row.attribute_key == attributeId && row.min_level <= acupointLevel) highest = std::max(highest, row.level);
    return highest;
}

const MartialTable& MartialData() { return db().table<MartialTable>(); }
const MartialRoleTable& MartialRoleConfigure() { return db().table<MartialRoleTable>(); }
const MartialEnchantTable& MartialEnchant() { return db().table<MartialEnchantTable>(); }
const MartialLevelExchangeTable& MartialLevelExchangeData() { return db().table<MartialLevelExchangeTable>(); }
const MeridianTable& MeridianConfigure() { return db().table<MeridianTable>(); }
const AcupointBreachTable& AcupointBreachData() { return db().table<AcupointBreachTable>(); }

}  // namespace nf::data
