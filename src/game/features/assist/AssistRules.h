#pragma once
// The assists' rules that need no screen: tacit achievements, the stars of a tacit level, the use-count texts of
// friend assists and the use caps by quality. Screens and the assist model call them; tests call them directly.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/StringUtil.h"

namespace nf::assist {

inline constexpr int kSlots = 6;
using TacitLevels = std::array<int, kSlots>;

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

/// The immune, active-effect and passive-effect maps of the reached achievements.
struct AchieveExtra {
    data::AttrMap immune, active, passive;
};

/// How often friends used a hero, and the name stored with the count.
struct RoleUse {
    int times = 0;
    std::string playerName;
};
using RoleUseMap = std::map<int, RoleUse>;

/// The achievement condition rows met in order, stopping at the first that is not met.
struct AchieveCondition {
    int arg1 = 0;  // how many slots
    int arg2 = 0;  // at least this tacit level
};
int achieveLevel(const TacitLevels& levels, const std::vector<AchieveCondition>& conditions);
/// How many of the six slots stand at a level of at least minLevel.
int slotsAtLeast(const TacitLevels& levels, int minLevel);

/// Parses "hero_times_name|..." (the name may hold "_"); an empty text is an empty map.
RoleUseMap parseRoleUseCount(std::string_view text);
/// Parses "1,2,3"; empty, "0" and absent give none.
std::vector<std::int64_t> parseIdList(std::string_view text);

/// The friends screen's cap on uses of a friend's hero by quality.
int maxTimesForQuality(int quality);
/// Whether the assist screen's friend picker lists a friend's hero of that quality and use count.
bool borrowable(int quality, int uses);

/// The star images of a tacit level, star 1 to 5; an empty text hides the star.
std::array<std::string, 5> tacitStars(int level);

/// The first two parts of "type_value" as numbers; absent parts when empty or no number.
std::pair<std::optional<int>, std::optional<double>> effectPair(std::string_view text);
/// The achievement's description: the first three parts of des at "#", joined; des itself when it has fewer.
std::string achieveDescription(std::string_view des);

}  // namespace nf::assist
