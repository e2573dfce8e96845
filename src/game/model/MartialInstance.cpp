/*
 * Works out how much enchant experience a book still needs. The item row set by setTemplate()
 * selects an enchant group by its level, and the group's rows give the cost of each step.
 */
#include "game/model/MartialInstance.h"

#include "game/data/ItemTable.h"
#include "game/data/MartialTables.h"

namespace nf::model {

namespace {
const data::EnchantGroup* groupOf(const data::ItemRow* goods) {
    return goods ? data::MartialEnchant().findByLevel(goods->level) : nullptr;
}

// A missing or null row gives -1, which keeps it apart from a real cost of 0.
long long expOf(const data::EnchantGroup& group, int level) {
    const auto it = group.config.find(level);
    return it == group.config.end() || !it->second ? -1 : it->second->exp;
}
}  // namespace

// Sets both rows together, so a null book clears both; enchant level and progress stay unchanged.
void MartialInstance::setTemplate(const data::MartialRow* book) {
    templateRow = book;
    goodsTemplate = book ? book->goodsTemplate() : nullptr;
}

int MartialInstance::getMaxEnchantLevel() const {
    const auto* group = groupOf(goodsTemplate);
    return group ? group->maxLevel : 0;
}

long long MartialInstance::getRemainEnchantExp() const {
    const auto* group = groupOf(goodsTemplate);
    if (!group || enchantLevel >= group->maxLevel) return -1;
    const long long next = expOf(*group, enchantLevel + 1);
    if (next < 0) return -1;
    return std::max(0LL, next - enchantProgress);
}

// At level 2 with progress 30 and costs 100 for level 3 and 150 for level 4, reaching 4 needs 100
// - 30 + 150 = 220. A target at or below the next level still returns the next level's remainder.
long long MartialInstance::getRemainEnchantExpToLevel(int level) const {
    const auto* group = groupOf(goodsTemplate);
    if (!group || enchantLevel >= group->maxLevel) return -1;
    const long long next = expOf(*group, enchantLevel + 1);
    if (next < 0) return -1;
    long long total = next - enchantProgress;
    for (int l = enchantLevel + 2; l <= level; ++l) {
        const long long exp = expOf(*group, l);
        // A gap in the rows ends the sum, keeping what was added so far.
        if (exp < 0) break;
        total += exp;
    }
    return std::max(0LL, total);
}

long long MartialInstance::getRemainEnchantExpToMax() const {
    const auto* group = groupOf(goodsTemplate);
    return getRemainEnchantExpToLevel(group ? group->maxLevel : 0);
}

}  // namespace nf::model
