#pragma once
// One martial book in one of a hero's six martial slots, with its enchant level.
#include <cstdint>
#include <optional>

namespace nf::data {
struct MartialRow;
struct ItemRow;
}  // namespace nf::data

namespace nf::model {

class MartialInstance {
public:
    explicit MartialInstance(const data::MartialRow* book) { setTemplate(book); }

    void setTemplate(const data::MartialRow* book);
    /// The highest enchant level of the book's item level; 0 without enchant rows.
    int getMaxEnchantLevel() const;
    /// Experience still needed for the next level, for the highest, or for a level; -1 when nothing is left.
    long long getRemainEnchantExp() const;
    long long getRemainEnchantExpToMax() const;
    long long getRemainEnchantExpToLevel(int level) const;

    std::optional<std::int64_t> roleId;
    std::optional<int> position;
    int enchantLevel = 0;
    int enchantProgress = 0;
    const data::MartialRow* templateRow = nullptr;
    const data::ItemRow* goodsTemplate = nullptr;
};

}  // namespace nf::model
