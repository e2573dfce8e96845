/*
 * Pure arithmetic for the golden egg screens; the only state is the strip vector that the caller
 * hands to the marquee functions. Icons and rows count from 1 and y grows upwards, so later rows
 * lie at smaller y. Row counts are integer divisions rounded up, and the grid's height and scroll
 * offset both build on the same count.
 */
#include "game/features/gold_egg/GoldEggRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "framework/core/StringUtils.h"

namespace nf::gold_egg {

void layMarquee(std::vector<MarqueeStrip>& strips) {
    for (std::size_t i = 0; i < strips.size(); ++i)
        strips[i].x = i == 0 ? kMarqueeStart : strips[i - 1].x + strips[i - 1].width + kMarqueeGap;
}

void stepMarquee(std::vector<MarqueeStrip>& strips) {
    for (MarqueeStrip& strip : strips) strip.x -= kMarqueeStep;
    const std::size_t n = strips.size();
    // Every strip has moved before one is put back, so the first measures against the last's
    // position of this tick. A lone strip is its own neighbour: its end is at most 0, so the
    // maximum puts it at 810.
    for (std::size_t i = 0; i < n; ++i) {
        if (strips[i].x + strips[i].width > 0) continue;
        const MarqueeStrip& before = strips[i == 0 ? n - 1 : i - 1];
        strips[i].x = std::max(before.x + before.width + kMarqueeGap, kMarqueeStart);
    }
}

AttributeLevels parseLevels(std::string_view text) {
    AttributeLevels levels{};
    const auto pieces = text::split(text, ",").value_or(std::vector<std::string>{});
    for (std::size_t i = 0; i < levels.size() && i < pieces.size(); ++i) {
        int value = 0;
        const auto& piece = pieces[i];
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // The whole piece must be a number: "7x" or " 7" leaves the level at 0.
        if (error == std::errc{} && end == piece.data() + piece.size()) levels[i] = value;
    }
    return levels;
}

int strongestAttribute(const AttributeLevels& levels) {
    // The text gives magic before defence; the card shows defence third and magic fourth.
    AttributeLevels card = levels;
    // "5,5,7,9,5" becomes 5,5,9,7,5, so index 2 wins and widget 3 is returned.
    std::swap(card[2], card[3]);
    int best = 0;
    for (std::size_t k = 1; k < card.size(); ++k)
        if (card[k] > card[std::size_t(best)]) best = int(k);
    return card[std::size_t(best)] > 0 ? best + 1 : 1;
}

std::array<Vec2, 5> radarCorners(const AttributeLevels& levels) {
    constexpr double kInner = 0.4, kRange = 0.6, kTop = 10;
    std::array<double, 5> r{};
    // Level 0 still reaches 0.4 of the way out, level 5 reaches 0.7, and levels above 10 stop at
    // the rim.
    for (std::size_t i = 0; i < r.size(); ++i) r[i] = std::min(1.0, kInner + kRange * levels[i] / kTop);
    const auto at = [](double x, double y) { return Vec2{float(x), float(y)}; };
    // Blood at the top, defence right, agility lower right, magic lower left, force left.
    return {at(0, 68 * r[0]), at(70 * r[3], 15 * r[3]), at(43 * r[4], -68 * r[4]), at(-43 * r[2], -68 * r[2]),
            at(-70 * r[1], 15 * r[1])};
}

int gridRows(int count) { return (std::max(count, 0) + kGridColumns - 1) / kGridColumns; }

float gridInnerHeight(int count) { return std::max(kGridVisible, float(gridRows(count)) * kGridCell); }

Vec2 gridIconCentre(int i, float innerHeight) {
    const int column = (i - 1) % kGridColumns, row = (i + kGridColumns - 1) / kGridColumns;
    return {kGridLeft + kGridCell * float(column) + kGridCell / 2,
            innerHeight - kGridCell * float(row) + kGridCell / 2};
}

float gridOffsetForRow(int row, int count) {
    // With 20 rewards there are 4 rows, 560 high: row 3 gives -140, while row 1 gives -420 and is
    // held at 313 - 560 = -247.
    const float offset = -float(gridRows(count) - row) * kGridCell;
    return std::clamp(offset, kGridVisible - gridInnerHeight(count), 0.0f);
}

float recordRowHeight(int rewards) {
    const int rows = std::max(1, (rewards + kRecordIconsPerRow - 1) / kRecordIconsPerRow);
    return kRecordRowHeight + float(rows - 1) * kRecordIconRow;
}

Vec2 recordIconCentre(int j) {
    constexpr float kLeft = 80, kStep = 140, kFirstRowY = 90;
    // Reward 6 is row 2, column 0, centred at (80, -70).
    const int row = (j + kRecordIconsPerRow - 1) / kRecordIconsPerRow, column = (j - 1) % kRecordIconsPerRow;
    return {kLeft + kStep * float(column), kFirstRowY - kRecordIconRow * float(row - 1)};
}

}  // namespace nf::gold_egg
