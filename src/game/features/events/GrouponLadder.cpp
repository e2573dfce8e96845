/*
 * Turns a group buy's tiers and unit counts into plain figures for drawing, and keeps no state.
 * ladderRows measures the server's own count, while progress takes whatever total the caller
 * counted. Both rely on priceTbl rising by num, since neighbouring tiers bound the rows and the
 * number of reached tiers serves as the index of the next one.
 */
#include "game/features/events/GrouponLadder.h"

#include <algorithm>
#include <cmath>

namespace nf::events::groupon {
namespace {

constexpr int kFull = 100;
constexpr float kEndRoom = 20;

}  // namespace

std::array<LadderRow, kLadderRows> ladderRows(const GrouponGoods& goods) {
    std::array<LadderRow, kLadderRows> rows{};
    const auto& tiers = goods.priceTbl;
    const int t = int(tiers.size()), c = goods.serverBuyCurrentNum;
    for (int k = 1; k <= kLadderRows; ++k) {
        LadderRow& row = rows[std::size_t(k - 1)];
        // t tiers make t + 1 rows: with two tiers, rows 1 to 3 show and row 4 stays hidden.
        if (k > t + 1) continue;
        row.shown = true;
        if (k == 1) {
            // An empty ladder runs its only row to the server's count.
            row.first = true;
            row.price = goods.price;
            row.from = 0;
            row.to = t > 0 ? tiers[0].num : goods.serverBuyLimitNum;
        } else {
            const auto& below = tiers[std::size_t(k - 2)];
            row.fromNum = below.num;
            row.price = below.price;
            row.from = below.num;
            row.to = k <= t ? tiers[std::size_t(k - 1)].num : goods.serverBuyLimitNum;
        }
        // A row includes its start but not its end. With tiers at 10 and 30 and a count of 10, row
        // 1 is passed, row 2 current and row 3 ahead.
        row.face = c < row.from ? Face::Ahead : c >= row.to ? Face::Passed : Face::Current;
    }
    return rows;
}

Progress progress(const GrouponGoods& goods, int counted, float barWidth, float markWidth, bool pullBack) {
    Progress out;
    out.priceInForce = goods.price;
    const int limit = goods.serverBuyLimitNum;
    // Without a count the bar stands at 0 and carries no marks.
    out.percent = limit > 0 ? int(std::floor(double(counted) * kFull / limit)) : 0;
    const float half = barWidth / 2;
    std::optional<float> previous;
    int lastShown = -1;
    for (int i = 0; i < kMarkedTiers && i < int(goods.priceTbl.size()); ++i) {
        const auto& tier = goods.priceTbl[std::size_t(i)];
        TierMark& mark = out.marks[std::size_t(i)];
        mark.num = tier.num;
        mark.price = tier.price;
        mark.reached = tier.num <= counted;
        if (mark.reached) {
            out.priceInForce = tier.price;
            ++out.reached;
        }
        // The price and the reached count are settled before this, so they hold even without a
        // limit.
        if (limit <= 0) continue;
        mark.shown = true;
        // The cap keeps a tier beyond the limit at the bar's end. On a bar 400 wide with a limit
        // of 200, a tier of 50 gives 25 percent and x = 100 - 200 = -100.
        const int p = std::min(kFull, int(std::floor(double(tier.num) * kFull / limit)));
        mark.x = float(std::floor(barWidth * float(p) / kFull)) - half;
        // Too close to the mark before: pushed right, its pin kept on the tier's point.
        if (previous && mark.x < *previous + markWidth) {
            // With marks 80 wide, one before at -100 and this one at -60, the push is 40: the mark
            // goes to -20 and its pin to -40 inside it, still at -60.
            const float push = *previous + markWidth - mark.x;
            mark.x += push;
            mark.pinX = -push;
        }
        // The pushed position is kept, so one push can carry on to the next mark.
        previous = mark.x;
        lastShown = i;
    }
    if (pullBack && lastShown >= 0) {
        // On the same bar a last mark at 190 gives an excess of 10, so it moves to 180. The first
        // mark never moves.
        const float excess = out.marks[std::size_t(lastShown)].x + kEndRoom - half;
        if (excess >= 0)
            for (int i = 1; i <= lastShown; ++i) {
                out.marks[std::size_t(i)].x -= excess;
                out.marks[std::size_t(i)].pinX += excess;
            }
    }
    // The whole table counts here, so with three marks reached a fourth tier still gives missing
    // units.
    if (out.reached < int(goods.priceTbl.size())) out.missing = goods.priceTbl[std::size_t(out.reached)].num - counted;
    return out;
}

}  // namespace nf::events::groupon
