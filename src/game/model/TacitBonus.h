#pragma once
// What a line-up's assist slots give its heroes through their tacit levels: each slot's share of its assist hero's
// own attributes, and the account's tacit achievements. The assists' screens and the hero model's line-up sources
// read it, and so does the stand-in when it counts a player's power.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/StringUtil.h"

namespace nf::model {

class CardRole;

inline constexpr int kTacitSlots = 6;
/// The tacit level of each assist slot, slot 1 first.
using TacitLevels = std::array<int, kTacitSlots>;

/// One tacit achievement's effect: its text template, power and the first active and passive entries.
struct AchieveEffect {
    std::string des;
    long long power = 0;
    std::optional<int> activeType;
    std::optional<double> activeValue;
    std::optional<int> passiveType;
    std::optional<double> passiveValue;
};

/// What a line-up's tacit levels give: an attribute bonus by type and the reached achievements' effects.
struct QihePreview {
    data::AttrMap attributes;
    std::vector<AchieveEffect> effects;
};

/// The achievement condition rows met in order, stopping at the first that is not met.
struct AchieveCondition {
    int arg1 = 0;  // how many slots
    int arg2 = 0;  // at least this tacit level
};
int achieveLevel(const TacitLevels& levels, const std::vector<AchieveCondition>& conditions);
/// The number of the achievement table's conditions the levels meet in order. Needs the game's tables.
int tacitAchieveLevel(const TacitLevels& levels);
/// The attributes and effects of the achievements up to a level. Needs the game's tables.
QihePreview tacitAchievements(int level);

/// The immune, active-effect and passive-effect maps of the reached achievements.
struct AchieveExtra {
    data::AttrMap immune, active, passive;
};
/// Those maps of the achievements up to a level, which every member of a line-up receives. Needs the game's tables.
AchieveExtra tacitAchievementEffects(int level);

/// The first two parts of "type_value" as numbers; absent parts when empty or no number.
std::pair<std::optional<int>, std::optional<double>> effectPair(std::string_view text);

/// The tacit bonus of a line-up whose assist slots hold these own heroes (slot 1 first, null for a slot that holds
/// none): for each slot at its level, the level's shares of the slot's attribute types of its hero's totals without
/// a tacit part, each term floored; then the achievements the levels reach. Needs the game's tables.
QihePreview tacitBonus(const TacitLevels& levels, const std::vector<const CardRole*>& slotHeroes);
/// The power the bonus adds to each hero of the line-up: the sum over its achievements' effects.
long long tacitPower(const QihePreview& bonus);

}  // namespace nf::model
