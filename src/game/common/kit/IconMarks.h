#pragma once
// Marks that screens put on icons: the fragment mark of pieces and souls, and the like. Each can be set again on a
// reused icon, and set off.
#include <optional>

#include "game/data/DropRecord.h"
#include "game/data/RewardDisplay.h"

namespace nf {
class QKWidget;
}

namespace nf::kit {

/// The goods an icon shows, as far as its marks care: the drop kind and the id.
struct MarkedGoods {
    std::optional<int> type;
    std::optional<int> itemid;
    MarkedGoods() = default;
    MarkedGoods(std::optional<int> type_, std::optional<int> itemid_) : type(type_), itemid(itemid_) {}
    MarkedGoods(const data::RewardDisplay& reward) : type(reward.type), itemid(reward.itemid) {}
    MarkedGoods(const data::DropRecord& record) : type(record.type), itemid(record.itemId) {}
};

/// True when the reward is a fragment: goods whose row is a soul, piece, head-frame, formation or item piece.
bool isPiece(const MarkedGoods& goods);
/// The fragment mark on an icon. No flag: shown when the goods are a fragment, removed otherwise; true: shown; false:
/// removed (with or without goods).
void addPieceImg(QKWidget& icon, const std::optional<MarkedGoods>& goods, std::optional<bool> shown = std::nullopt,
                 float scale = 1);

}  // namespace nf::kit
