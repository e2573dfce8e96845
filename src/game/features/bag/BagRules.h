#pragma once
// What the bag screen decides about an entry without drawing it: the class (tab) an object belongs to, the key the
// list knows it by, and the order each class is listed in. Orders are "a goes before b" rules for QKArray's sort;
// several answer yes for equal entries, as the lists expect.
#include <functional>

#include "game/data/GameEnums.h"
#include "game/features/bag/BagEntry.h"
#include "game/features/bag/BagManager.h"

namespace nf::bag {

using data::EnumBagItemType;

/// The class of a goods type and kind (the first matching rule of the bag screen).
EnumBagItemType bagClassOf(int goodsType, int kind);
EnumBagItemType bagClassOf(const GameItem& item);

using BagOrder = std::function<bool(const ItemPtr& a, const ItemPtr& b)>;

/// Higher quality first, then the lower goods id.
bool qualityOrder(const GameItem& a, const GameItem& b);
/// The list order of a class; the classes that keep their manager's order have none.
BagOrder bagOrderOf(EnumBagItemType type, const BagManager& bag, double now);

using BagEntries = QKArray<BagEntry>;

/// The entries of a class, from the manager that owns them, in the class's order.
BagEntries bagEntriesOf(EnumBagItemType type, BagManager& bag, double now);
/// Sky books: higher power, then higher quality, then the lower template id first.
bool skyBookBagOrder(const BookPtr& a, const BookPtr& b);
/// The key class: keys before pieces; two keys by quality order, two pieces by piece order.
bool keyClassOrder(const BagManager& bag, const BagEntry& a, const BagEntry& b);

/// An expiring prop's red point shows in the warning mode from a day before its end on.
bool expiresWithinADay(const GameItem& item, double now);

}  // namespace nf::bag
