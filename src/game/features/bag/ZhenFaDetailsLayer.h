#pragma once
// The bag's pane of a loose formation card or a card piece. A card shows its level and stars, opens the card screen
// and sells for a refund of part of what was spent on it (its experience as the refund goods, its star and composing
// materials); a piece composes its card once enough are held.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/data/DropRecord.h"
#include "game/features/bag/BagPane.h"

namespace nf::bag {

/// What selling a card gives back: the refund goods for its experience (when any), then a share of every star and
/// composing material, by ascending goods id.
std::vector<data::DropRecord> formationCardRefund(const model::CardStrategy& card);

class ZhenFaDetailsLayer final : public BagPane {
public:
    static constexpr std::string_view kLayout = "bag/ZhenFaDetails";
    /// The refund's defaults when the constants give none.
    static constexpr int kPayBackGoods = 30161;
    static constexpr double kPayBackScale = 6000, kPayBackBreakScale = 6000, kScaleBase = 10000;

    ZhenFaDetailsLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void setEntry(const model::BagEntry& entry) override;
    void refreshUI() override;

    bool showsPiece() const { return isPiece_; }
    std::optional<std::int64_t> shownId() const { return id_; }

private:
    void drawPiece();
    void drawCard();
    void sell();

    bool isPiece_ = false;
    std::optional<std::int64_t> id_;
};

}  // namespace nf::bag
