#pragma once
// What the bag screen decides about an entry without drawing it: the class (tab) an object belongs to, the key the
// list knows it by, and the order each class is listed in. Orders are "a goes before b" rules for QKArray's sort;
// several answer yes for equal entries, as the lists expect.
#include <functional>

#include "game/data/GameEnums.h"
#include "game/model/BagEntry.h"
#include "game/model/BagManager.h"

namespace nf::bag {

using data::EnumBagItemType;

/// The class of a goods type and kind (the first matching rule of the bag screen).
EnumBagItemType bagClassOf(int goodsType, int kind);
EnumBagItemType bagClassOf(const model::GameItem& item);

using BagOrder = std::function<bool(const model::ItemPtr& a, const model::ItemPtr& b)>;

/// Higher quality first, then the lower goods id.
bool qualityOrder(const model::GameItem& a, const model::GameItem& b);
/// The list order of a class; the classes that keep their manager's order have none.
BagOrder bagOrderOf(EnumBagItemType type, const model::BagManager& bag, double now);

using BagEntries = QKArray<model::BagEntry>;

/// The entries of a class, from the manager that owns them, in the class's order.
BagEntries bagEntriesOf(EnumBagItemType type, model::BagManager& bag, double now);
/// Sky books: higher power, then higher quality, then the lower template id first.
bool skyBookBagOrder(const model::BookPtr& a, const model::BookPtr& b);
/// The key class: keys before pieces; two keys by quality order, two pieces by piece order.
bool keyClassOrder(const model::BagManager& bag, const model::BagEntry& a, const model::BagEntry& b);

/// An expiring prop's red point shows in the warning mode from a day before its end on.
bool expiresWithinADay(const model::GameItem& item, double now);

}  // namespace nf::bag
