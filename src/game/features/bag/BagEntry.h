#pragma once
// One entry of the bag list: a goods item, a sky book or a secret key. Goods are known by their goods id, books and
// keys by their instance id, so the key class, which lists keys and key pieces together, tells them apart by kind.
#include <cstdint>
#include <memory>
#include <variant>

#include "game/features/bag/BagManager.h"

namespace nf::model {
class CardSkyBook;
}

namespace nf::bag {

using BookPtr = std::shared_ptr<model::CardSkyBook>;

struct BagEntry {
    std::variant<std::monostate, ItemPtr, BookPtr, growth::KeyPtr> object;

    BagEntry() = default;
    BagEntry(ItemPtr item) {
        if (item) object = std::move(item);
    }
    BagEntry(BookPtr book) {
        if (book) object = std::move(book);
    }
    BagEntry(growth::KeyPtr key) {
        if (key) object = std::move(key);
    }

    explicit operator bool() const { return object.index() != 0; }
    const ItemPtr* item() const { return std::get_if<ItemPtr>(&object); }
    const BookPtr* book() const { return std::get_if<BookPtr>(&object); }
    const growth::KeyPtr* keyRecord() const { return std::get_if<growth::KeyPtr>(&object); }
    /// The key the list stores: the goods id, or a book's or key's instance id.
    std::int64_t key() const;
    /// Books and keys are known by instance id.
    bool byInstance() const { return book() || keyRecord(); }
    /// The goods type of the entry's row (a book's item row, a key's), 0 without one.
    int goodsType() const;
    int kind() const;
};

}  // namespace nf::bag
