#pragma once
// What every shop dialog and goods tile draws the same way: an item's name, icon and quality frame, a price in its
// currency, red when the player holds less, and the "held" text of an item by its kind.
#include <cstdint>
#include <optional>
#include <string>

#include "game/common/kit/RewardStrip.h"

namespace nf {
class BaseLayer;
class QKLabel;
class QKWidget;
}  // namespace nf

namespace nf::data {
struct ItemRow;
}

namespace nf::mall {

/// A gift pack's contents in a purchase dialog's `panel_giftDesc`: half-size tiles in one scrolling row, their names
/// and amounts at a size that reads.
inline const kit::RewardStripOptions kPackContents{.cell = {110, 80}, .scale = 0.5f, .textSize = 13};

/// The heart item: the heart-method store sells the heart resource under it.
inline constexpr int kHeartItem = 30425;

/// Name, icon and frame of an item into the named widgets under root (missing ones are left alone).
void drawItem(QKWidget& root, const data::ItemRow& item, std::string_view frame, std::string_view icon,
              std::string_view name);
/// A price and its currency icon, red when held is below it.
void drawPrice(QKWidget& box, std::int64_t price, int currency, std::int64_t held);
/// A goods tile's sold-out state, drawn after its price: the stamp over the icon, the icon greyed, the price faded and
/// never red (the name stays legible: it says what sold out); a tile reused for goods on sale takes its looks back.
void drawSoldOut(QKWidget& tile, bool soldOut);
/// The player's amount of a currency (a drop type).
std::int64_t heldOf(int currency);
/// Which purchase dialog writes the "held" text: the random stores' knows a few more kinds of goods.
enum class OwnedRows { FixedStore, RandomStore };
/// How many the player holds of an item, as the purchase dialogs write it: a hero's soul or a piece against what
/// merging takes, equipment by pieces owned, the heart-method goods and the heart item by their own counts, others by
/// the bag's count. Absent where the dialog leaves the text as it was (a piece whose merge is unknown, say).
std::optional<std::string> ownedText(const data::ItemRow& item, OwnedRows rows);
/// The veil a purchase dialog raises while its purchase is on the way. It goes when the answer comes, and when the
/// dialog goes without it (the back key under the veil, say): the answer still reaches the stores' manager, and no
/// veil is left waiting for a dialog that is gone.
class PurchaseVeil {
public:
    void raise();
    /// Lowers the veil when this dialog raised it; nothing otherwise.
    void lower();

private:
    bool up_ = false;
};
/// A purchase dialog's answer came: the veil it raised (when it did) goes, and the dialog itself closes, whatever
/// else is on top.
void closeAfterPurchase(BaseLayer& dialog, PurchaseVeil& veil);
/// The fragment mark on an item's icon: shown for pieces and souls, removed otherwise.
void markPiece(QKWidget& icon, int itemId);
/// The red point of goods that the player's martial arts make worth having, set again on a reused icon.
void markWorthHaving(QKWidget& icon, int itemId, bool shown = true);

}  // namespace nf::mall
