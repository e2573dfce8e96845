#pragma once
// The group buy's arithmetic, as its page, buy dialog and own list show it: the ladder's rows with their faces, the
// bar and tier marks along it, the price in force, the sycee a fall of the price returns and the units still missing
// to the next tier.
#include <array>
#include <optional>

#include "game/features/events/OperationActivitiesManager.h"

namespace nf::events::groupon {

/// The page shows four ladder rows; the bar carries marks for the first three tiers, which alone set the price.
inline constexpr int kLadderRows = 4, kMarkedTiers = 3;

enum class Face { Ahead, Current, Passed };
/// A ladder row of the page: hidden beyond the ladder; otherwise its label (the first row's own, or the tier's
/// units), its price and the server's units it runs from and to.
struct LadderRow {
    bool shown = false;
    bool first = false;
    int fromNum = 0, price = 0, from = 0, to = 0;
    Face face = Face::Ahead;
};
/// Row k (from 1 to 4) against the server's units.
std::array<LadderRow, kLadderRows> ladderRows(const GrouponGoods& goods);

/// A tier's mark on the bar: its x from the bar's centre, its pin's x inside the mark, reached or not.
struct TierMark {
    bool shown = false, reached = false;
    int num = 0, price = 0;
    float x = 0, pinX = 0;
};
/// The bar and its marks for a counted server total (the dialog counts the units chosen too).
struct Progress {
    int percent = 0;
    std::array<TierMark, kMarkedTiers> marks{};
    /// The price of the last reached tier among the first three, else the base price; how many of them are reached.
    int priceInForce = 0, reached = 0;
    /// Units still missing to the tier after the reached ones, absent when there is none.
    std::optional<int> missing;
};
/// `pullBack` (the dialog): when the last mark would run within 20 of the bar's end, marks 2 and 3 move back.
Progress progress(const GrouponGoods& goods, int counted, float barWidth, float markWidth, bool pullBack);

/// The sycee the fall of the price returns on so many units.
inline int returned(const GrouponGoods& goods, const Progress& at, int units) {
    return (goods.price - at.priceInForce) * units;
}

}  // namespace nf::events::groupon
