#pragma once
// The hero duel's arithmetic and choices that its screens draw from, apart from the drawing: the score a win
// previews, a rebate's price, the time left as the screens word it, a report's rank change, the settlement rewards
// a rank reaches, and which reward band a ranking row earns.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/data/EventTables.h"

namespace nf::hero_duel {

/// The score a win over the target previews: ceil((target − own) / 20 + 30), held to 10..45.
int scorePreview(int targetScore, int ownScore);
inline constexpr int kLeastPreview = 10, kMostPreview = 45;

/// A rebate offer's price in prestige: ceil(prestige × rebate / 10).
long long rebatePrice(int prestige, int rebate);

/// The time left until the end: HH:MM:SS within a day, days, hours and minutes beyond, and the end's text once it
/// has passed (a day counted by floor, so half a second past the end is the day before).
std::string timeLeftText(double secondsLeft);

/// How a rank moved in a fight. A fall out of the ranking (ranked before, 0 after) is a fall.
enum class RankMove { Same, Up, Down };
RankMove rankMove(int oldRank, int newRank);

/// Seconds since a report's time (ms), its seconds rounded up.
double secondsSince(double nowSeconds, double timeMs);

/// The settlement rows' states on the settlement information: claimable (0) for every row whose last rank
/// yesterday's rank reaches, out of reach (1) for the rest or when yesterday's rank is 0, claimed (2) for the ids
/// claimed.
std::vector<int> settlementStatuses(const std::vector<const data::HeroDuelRewardRow*>& rows, int yesterdayRank,
                                    const std::set<int>& claimed);

/// The reward band of a personal ranking row: a top row (place 1-10) takes the first band holding its place, a band
/// row the last band of exactly its range; nothing when no band fits.
std::optional<std::size_t> topRowBand(const std::vector<std::vector<data::HeroDuelReward>>& bands, int place);
std::optional<std::size_t> bandRowBand(const std::vector<std::vector<data::HeroDuelReward>>& bands, int begin, int end);

/// Today's reward for a rank as the main screen words it: each goods reward as its count and the item's name, a
/// prestige, coin or ingot reward as its count and the resource's name, joined by "、"; other kinds left out.
std::string todayRewardText(int rank);

/// The label of a duel group (1-4) on the main screen, and on the line-up and report screens.
std::string groupLabel(int group);
std::string groupLabelVs(int group);

}  // namespace nf::hero_duel
