#pragma once
// What the two New-Year beast fields share: the header's period and time left today, the random spots of the walk,
// a leg's duration, the drawing order by height, the time texts, the beast's figure and the music.
#include <cstdint>
#include <string>
#include <vector>

#include "widgets/WidgetTypes.h"

namespace nf::engine {
class Node;
}  // namespace nf::engine

namespace nf {
class QKWidget;
class Random;
}  // namespace nf

namespace nf::new_year_beast {

/// An area of random spots around the field's centre: x = left + a whole number from 1 to width, y likewise.
struct SpotArea {
    int left = 0, width = 1, bottom = 0, height = 1;
};
inline constexpr SpotArea kWalkArea{-400, 880, -200, 300};
inline constexpr float kBeastSpeed = 90;

/// The four hops of something thrown from p to t (a chest, a coin): the end point of each. The first three each go a
/// quarter of the way across, rising and then falling by the height between them; the fourth ends at t.
std::vector<Vec2> hopPath(Vec2 p, Vec2 t);

/// A spot drawn anew in the area.
Vec2 randomSpot(const SpotArea& area, Random& random);
/// Seconds a leg from one spot to another takes at a speed.
double legSeconds(Vec2 from, Vec2 to, float speed);
/// The drawing order of a figure at height y: the lower, the nearer.
int zOrderAt(double y);

/// "{begin month}月{day}日-..." with the daily hours: "12:30~21:45" (separator "~") or "10:30-22:00" ("-"), UTC+8.
std::string periodText(std::int64_t begin, std::int64_t end, char separator);
/// Seconds from now to the end time's clock time today, both in UTC+8 (negative once it has passed).
std::int64_t secondsLeftToday(std::int64_t end, double now);
/// "%02d:%02d" of the minutes and seconds, the hours left out: 3600 reads "00:00".
std::string shortTime(double seconds);

/// A beast figure on a copy of the template: the walking animation over its shadow, centred, taking no touches.
/// Returns the armature (null when the effect is missing).
QKWidget* dressBeast(QKWidget& figure);
inline constexpr const char* kBeastArmature = "beast_anim";

/// Turns a figure towards where it walks (mirrored when the target lies to its right), its name plate and bar kept
/// readable.
void faceTowards(engine::Node& figure, Vec2 from, Vec2 to);

/// The beasts' music while a field is open, the town's after.
void playBeastMusic();
void playTownMusic();

}  // namespace nf::new_year_beast
