#pragma once
// What the guild boss's lists share: the marks above and below a list that show while rows lie beyond its ends, and
// the time a guild took as hours, minutes and seconds.
#include <string>

namespace nf {
class QKTableView;
class QKWidget;
}  // namespace nf

namespace nf::guild_boss {

/// Shows `above` while the list is scrolled away from its top and `below` while rows lie below the view (either may
/// be null), now and on every scroll.
void watchScrollMarks(QKTableView& list, QKWidget* above, QKWidget* below);

/// A helper's or member's head: the icon of its hero (row 77 when the hero has no row) in its head frame.
void showHelperHead(QKWidget& head, int heroId, int frameId);

/// Seconds as hours, minutes and seconds in words, the hours and minutes only when above 0 ("1小时2分5秒", "59秒").
std::string tookText(long long seconds);

}  // namespace nf::guild_boss
