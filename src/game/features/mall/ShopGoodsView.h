#pragma once
// What every shop dialog and goods tile draws the same way: an item's name, icon and quality frame, a price in its
// currency, red when the player holds less, and the "held" text of an item by its kind.
#include <cstdint>
#include <string>

namespace nf {
class QKLabel;
class QKWidget;
}  // namespace nf

namespace nf::data {
struct ItemRow;
}

namespace nf::mall {

/// Name, icon and frame of an item into the named widgets under root (missing ones are left alone).
void drawItem(QKWidget& root, const data::ItemRow& item, std::string_view frame, std::string_view icon,
              std::string_view name);
/// A price and its currency icon, red when held is below it.
void drawPrice(QKWidget& box, std::int64_t price, int currency, std::int64_t held);
/// The player's amount of a currency (a drop type).
std::int64_t heldOf(int currency);
/// How many the player holds of an item, as the purchase dialogs write it: a soul or piece against what merging
/// takes, equipment by pieces owned, others by the bag's count.
std::string ownedText(const data::ItemRow& item);

}  // namespace nf::mall
