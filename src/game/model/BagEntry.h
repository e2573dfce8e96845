#pragma once
// One entry of the bag list: a goods item, a sky book, a secret key, a formation card or a heart method (or a stack
// of its fragments). Goods are known by their goods id, books, keys, cards and heart methods by their instance id, so
// the classes that list objects beside their pieces (keys, formation cards) tell the two apart by kind.
#include <cstdint>
#include <memory>
#include <variant>

#include "game/model/BagManager.h"

namespace nf::model {
class CardSkyBook;
class CardStrategy;
class CardXinFa;
}  // namespace nf::model

namespace nf::model {

using BookPtr = std::shared_ptr<CardSkyBook>;
using CardPtr = std::shared_ptr<CardStrategy>;
using XinFaPtr = std::shared_ptr<CardXinFa>;

struct BagEntry {
    std::variant<std::monostate, ItemPtr, BookPtr, growth::KeyPtr, CardPtr, XinFaPtr> object;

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
    BagEntry(CardPtr card) {
        if (card) object = std::move(card);
    }
    BagEntry(XinFaPtr method) {
        if (method) object = std::move(method);
    }

    explicit operator bool() const { return object.index() != 0; }
    const ItemPtr* item() const { return std::get_if<ItemPtr>(&object); }
    const BookPtr* book() const { return std::get_if<BookPtr>(&object); }
    const growth::KeyPtr* keyRecord() const { return std::get_if<growth::KeyPtr>(&object); }
    const CardPtr* card() const { return std::get_if<CardPtr>(&object); }
    const XinFaPtr* xinFa() const { return std::get_if<XinFaPtr>(&object); }
    /// The key the list stores: the goods id, or a book's, key's, card's or heart method's instance id.
    std::int64_t key() const;
    /// Books, keys, cards and heart methods are known by instance id.
    bool byInstance() const { return book() || keyRecord() || card() || xinFa(); }
    /// The goods type of the entry's row (a book's item row, a key's), 0 without one.
    int goodsType() const;
    int kind() const;
};

}  // namespace nf::model
