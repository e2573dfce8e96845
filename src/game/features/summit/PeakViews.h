#pragma once
// What the summit's screens draw alike: texts of the catalogue filled in, a holder's head and server label, a held
// time in hours, minutes and seconds, the rate a floor earns now, and the closing of a screen when the summit shuts.
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DropRecord.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"

namespace nf {
class BaseLayer;
class QKTableView;
class QKWidget;
}  // namespace nf

namespace nf::summit {

/// The head shown for a player, by the hero template he shows: none (0) reads as 1, a template without a row as 77.
inline constexpr int kDefaultHeadHero = 1, kMissingHeadHero = 77;

template <class... A>
std::string fill(std::string_view key, const A&... args) {
    const auto& tmpl = data::text(key);
    return data::stringUtils::format(tmpl, args...).value_or(tmpl);
}

/// A number with its unit text: the unit's own place when it has one ("{p1}天"), else after the number.
std::string withUnit(long long n, std::string_view key);
/// The head picture of a hero template as the summit shows a player.
std::string headOf(int useIcon);
/// "s" and the server's number within its group: 2015 is "s15".
std::string serverLabel(long long serverId);
/// A holding's or bonus's length: hours when above 0, two-digit minutes when hours or minutes are, always seconds.
std::string heldText(long long seconds);
/// Score an hour of a floor now: the rate a minute (with any union bonus) × 60 × the current window's multiplier;
/// 0 without a window for this minute.
double hourlyRate(int layer, double ratePerMinute, double now);
/// A number as the summit shows it: whole numbers without a point, others in their shortest form.
std::string numberText(double value);
/// Places a label right after where another ends.
void placeAfter(QKWidget& label, const QKWidget& before);
/// Rewards side by side in a panel, one icon with its number to an entry; what the panel held goes.
void showRewards(QKWidget& panel, const std::vector<data::DropRecord>& rewards);
/// The place of a ranking row: the medal picture for places 1 to 3 (the number hidden), else the number.
void showPlace(QKWidget& row, int place);
/// The hints above and below a list: the upper one hidden while the first row is in view, the lower one while the
/// end is; drawn again on every scroll.
void bindScrollHints(QKTableView& list, QKWidget& above, QKWidget& below);
/// Challenges left on the summit's counter now; a counter not received yet holds none.
int summitChallengesLeft();
/// Closes the screen, with whatever stands above it, whenever the summit is closed (its state or its switch).
void closeWhenSummitShuts(BaseLayer& screen);

}  // namespace nf::summit
