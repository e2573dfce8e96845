#pragma once
// The golden eggs' screens' arithmetic, without drawing: the marquee's strips, the hero card's strongest attribute
// and chart, the multi-result grid and the records' rows and dates.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/WidgetTypes.h"

namespace nf::gold_egg {

// --- the marquee ------------------------------------------------------------------------------------------------

/// One strip of other players' wins running across the main screen.
struct MarqueeStrip {
    float x = 0, width = 0;
};
inline constexpr float kMarqueeStart = 810, kMarqueeGap = 100, kMarqueeStep = 2;

/// Where each strip of a fresh build starts: the first at the start, each further one after the one before.
void layMarquee(std::vector<MarqueeStrip>& strips);
/// One tick: every strip moves left; a strip that has left on the left goes behind the one before it in the list
/// (the first behind the last), never nearer than the start, using the positions of this tick.
void stepMarquee(std::vector<MarqueeStrip>& strips);

// --- the hero card ----------------------------------------------------------------------------------------------

/// A hero's five levels (0 to 10) in the order its text gives them: blood, force, magic, defence, agility.
using AttributeLevels = std::array<int, 5>;
/// "5,5,7,9,5"; a missing or unreadable level counts 0.
AttributeLevels parseLevels(std::string_view text);
/// The card's attribute widget (1 blood, 2 force, 3 defence, 4 magic, 5 agility) of the highest level, the first of
/// equals; widget 1 when no level is above 0.
int strongestAttribute(const AttributeLevels& levels);
/// The chart's five corners from the top clockwise: blood, defence, agility, magic, force.
std::array<Vec2, 5> radarCorners(const AttributeLevels& levels);

// --- the multi-result grid --------------------------------------------------------------------------------------

inline constexpr int kGridColumns = 5;
inline constexpr float kGridCell = 140, kGridVisible = 313, kGridLeft = 15;
/// Rows of a result of that many rewards.
int gridRows(int count);
/// The grid's inner height: the rows, at least the visible height.
float gridInnerHeight(int count);
/// The centre of icon i (from 1) in the grid's inner area (y up).
Vec2 gridIconCentre(int i, float innerHeight);
/// The grid's content offset that brings row r (from 1) into view at the bottom.
float gridOffsetForRow(int row, int count);

// --- the records ------------------------------------------------------------------------------------------------

inline constexpr int kRecordIconsPerRow = 5;
inline constexpr float kRecordRowHeight = 240, kRecordIconRow = 160, kMoreRowHeight = 100, kRecordRowWidth = 730;
/// The height of a record's row: one icon row in the template, each further one below it.
float recordRowHeight(int rewards);
/// The centre of reward j (from 1) within the record template (y up).
Vec2 recordIconCentre(int j);

}  // namespace nf::gold_egg
