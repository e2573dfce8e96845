#pragma once
// One kind of countable goods the player holds (props, boxes, souls, pieces, gems, materials, tokens): its goods row
// and the count held. Bag goods are known by template, so the instance id equals the template id.
#include <cstdint>

#include "game/model/GameObject.h"

namespace nf::data {
struct ItemRow;
}

namespace nf::model {

class GameItem final : public GameObject {
public:
    /// The object type of goods whose template has no row.
    static constexpr int kItemObjectType = 6;

    explicit GameItem(int templateId);

    /// The icon path; goods 5000 show the main hero's profession first.
    const std::string& GetTextrue();
    const std::string& GetPath() { return GetTextrue(); }
    int getNum() const { return num; }
    int getQuality() const { return quality; }
    const std::string& getOutline() const { return describe1; }
    const std::string& getDetails() const { return describe2; }
    int getPrice() const { return price; }
    /// The goods row; null while the template had none.
    const data::ItemRow* getData() const { return itemdata; }
    void dispose() override;

    int kind = 0;
    int level = 0;
    int num = 0;
    std::int64_t gmId = 0;
    /// Expiry in seconds of the server clock for goods that expire, else 0.
    double limitTimestamp = 0;
    /// Set on a book piece once the book finder returned it: the bag screen sorts on it.
    bool sortMake = false;
    const data::ItemRow* itemdata = nullptr;
};

/// A second item class kept beside goods; it carries only its category.
class GameFragment final : public GameObject {
public:
    enum class Category { Item = 1, Fragment = 2 };
    GameFragment() = default;
    Category category = Category::Fragment;
};

}  // namespace nf::model
