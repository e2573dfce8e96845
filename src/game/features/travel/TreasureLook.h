#pragma once
// What the treasure and album screens show of a treasure and of a map point: its name, its icon in a cell, the name
// of the treasure spot at a point, a millisecond time as a date.
#include <string>

namespace nf {
class QKWidget;
}

namespace nf::travel {

std::string treasureName(int treasureId);
/// The treasure's icon, centred in the cell (whose earlier content goes).
void showTreasure(QKWidget& cell, int treasureId);
/// "N号宝点" for a point of the map's treasure spots; the point itself for another.
std::string spotName(int x, int y);
/// A millisecond time as the server's date and time.
std::string timeText(long long ms);

}  // namespace nf::travel
