#pragma once
// The arithmetic of the guild's screens, apart from their widgets: the home map's drag and scrolling notice, the
// worship hall's boxes and bars, and the guild ranking's paging.
#include <optional>
#include <string>
#include <vector>

namespace nf::guild {

// --- the home map ---------------------------------------------------------------------------------------------------

/// The map's range of x: it never moves right of its layout place and moves left by at most the part of its width
/// that the screen does not show.
struct MapBounds {
    float minX = 0, maxX = 0;
    static MapBounds of(float layoutX, float mapWidth, float screenWidth) {
        return {layoutX - (mapWidth - screenWidth), layoutX};
    }
    float clamp(float x) const { return x < minX ? minX : (x > maxX ? maxX : x); }
    /// The arrow that says the map goes on shows while the map is less than this far from its start.
    static constexpr float kArrowDistance = 200;
    bool arrowShown(float x) const { return maxX - x < kArrowDistance; }
};

/// How many 10-pixel steps the notice moves before it starts again: 0 when the label fits the strip.
int noticeSteps(float labelWidth, float labelX, float stripWidth);

/// A guild level's label: the level followed by the letter "d".
std::string levelLabel(int level);
/// A bar's percent, floor(value × 100 / of); a full bar when nothing more is needed (of 0 or less).
int percentOf(long long value, long long of);

// --- the worship hall ------------------------------------------------------------------------------------------------

/// A box along the progress bar: its drop row and the progress that opens it.
struct WorshipBox {
    int id = 0;
    int point = 0;
};
/// A plan row's box column ("5101,50"); absent or malformed: nothing.
std::optional<WorshipBox> parseWorshipBox(const std::string& column);
/// The x of each box along the normal bar: the last box at its right end, the others in proportion to their points.
std::vector<float> worshipBoxPositions(const std::vector<WorshipBox>& boxes, float barX, float barWidth);

/// What the two progress bars show for a value: the normal bar runs behind the special one by the top grade's share
/// while a grade-3 worshipper is named, and the marker with that name stands at the special bar's end.
struct WorshipBars {
    int normalPercent = 0, specialPercent = 0;
    bool marker = false;
    float markerX = 0;
};
WorshipBars worshipBars(int value, int maxPlan, int plan3, bool named, float specialBarWidth);

/// A worship grade's price as the grade button shows it: coins in ten-thousands (rounded up), sycee as they are.
std::string worshipPrice(int moneyType, int num);

// --- the guild ranking -----------------------------------------------------------------------------------------------

/// The ranking list's cells: ten rows a page and a last cell that loads ten more, up to fifty cells.
struct RankingPages {
    static constexpr int kPage = 10, kMaxCells = 50;
    int cellMax = 0;
    bool needViewMoreBtn = false;
    /// The next reply is a tab's first page.
    bool firstPage = true;
    /// Takes a reply of n rows; answers how many cells were added to what was shown before.
    int take(int rows);
    bool isMoreCell(int index1) const { return needViewMoreBtn && index1 == cellMax; }
};

}  // namespace nf::guild
