/*
 * Stateless arithmetic for the guild screens, plus the paging counter of the ranking. Inputs are
 * plain numbers and table strings, and results are positions, percents and labels that the caller
 * puts on its widgets. Only RankingPages carries state from one call to the next.
 */
#include "game/features/guild/GuildScreenRules.h"

#include <algorithm>
#include <cmath>

#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild/GuildShared.h"

namespace nf::guild {
namespace {

constexpr float kNoticeStep = 10;
constexpr int kCoinsPerWan = 10000;
/// The boxes keep this much of the bar's width off its right end.
constexpr float kBarInset = 10;

}  // namespace

int noticeSteps(float labelWidth, float labelX, float stripWidth) {
    // A label 300 wide at x 0 in a strip of 400 needs 300 + 200 = 500, which is 100 too much and
    // so 10 steps.
    const float needed = labelWidth + std::ceil(stripWidth / 2 + labelX);
    if (needed <= stripWidth) return 0;
    return static_cast<int>(std::ceil((needed - stripWidth) / kNoticeStep));
}

std::string levelLabel(int level) { return std::to_string(level) + "d"; }

int percentOf(long long value, long long of) {
    if (of <= 0) return 100;
    // Multiplying as double keeps large values from overflowing an integer; 1 of 3 gives 33.
    return static_cast<int>(std::floor(double(value) * 100 / double(of)));
}

std::optional<WorshipBox> parseWorshipBox(const std::string& column) {
    const auto parts = data::split(column, ",");
    // Further parts are ignored, but both of the first two must be numbers.
    if (parts.size() < 2) return std::nullopt;
    const auto id = data::toNumber(parts[0]), point = data::toNumber(parts[1]);
    if (!id || !point) return std::nullopt;
    return WorshipBox{static_cast<int>(*id), static_cast<int>(*point)};
}

std::vector<float> worshipBoxPositions(const std::vector<WorshipBox>& boxes, float barX, float barWidth) {
    std::vector<float> xs;
    if (boxes.empty()) return xs;
    const float width = barWidth - kBarInset;
    const float left = barX - std::floor(width / 2);
    // The last box sets the scale, so boxes must come in ascending points to stay on the bar. With
    // barX 0, width 210 and points 50 and 100, the boxes land at 0 and 100.
    const int last = boxes.back().point;
    for (const WorshipBox& box : boxes)
        xs.push_back(last > 0 ? left + std::floor(float(box.point) * width / float(last)) : left);
    return xs;
}

WorshipBars worshipBars(int value, int maxPlan, int plan3, bool named, float specialBarWidth) {
    WorshipBars bars;
    if (maxPlan <= 0) return bars;
    const int special = value;
    // The value is capped before the subtraction, so the gap remains on a full plan: value 130,
    // plan 100 and plan3 20 give 80 beside 100.
    const int normal = named ? std::min(value, maxPlan) - plan3 : value;
    bars.normalPercent = std::clamp(percentOf(normal, maxPlan), 0, 100);
    bars.specialPercent = std::clamp(percentOf(special, maxPlan), 0, 100);
    bars.marker = named;
    const float share = std::min(float(special) / float(maxPlan), 1.0f);
    // Measured from the bar's centre: three quarters of a bar 400 wide is 100.
    bars.markerX = specialBarWidth * share - specialBarWidth / 2;
    return bars;
}

std::string worshipPrice(int moneyType, int num) {
    if (moneyType != kCoinType) return std::to_string(num);
    // Integer round-up: 10000 gives 1, 10001 gives 2.
    const int wan = (num + kCoinsPerWan - 1) / kCoinsPerWan;
    return data::stringUtils::format(data::text("fun_wan_desc"), wan).value_or("");
}

// On later pages rows is the running total, not the size of the new page. The caller sets
// firstPage again before another list's first reply.
int RankingPages::take(int rows) {
    const int before = firstPage ? 0 : cellMax;
    if (rows <= 0) {
        cellMax = 0, needViewMoreBtn = false, firstPage = false;
        return 0;
    }
    needViewMoreBtn = true;
    if (firstPage) {
        firstPage = false;
        // The extra cell is the one that loads more; fewer than ten rows need none.
        cellMax = kPage + 1;
        if (rows < kPage) cellMax = rows, needViewMoreBtn = false;
        return cellMax;
    }
    cellMax = before + kPage;
    // From 11 cells, a total of 15 rows falls short of 20, so the list ends at 15 and 4 is
    // returned; 20 rows give 21 cells and return 10.
    if (rows < cellMax - 1) cellMax = rows, needViewMoreBtn = false;
    // At the cap the load cell goes too: growing from 41 gives 50, not 51, and returns 9.
    if (cellMax >= kMaxCells) cellMax = kMaxCells, needViewMoreBtn = false;
    return cellMax - before;
}

}  // namespace nf::guild
