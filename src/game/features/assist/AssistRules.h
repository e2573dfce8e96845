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
#include "game/model/TacitBonus.h"

namespace nf::assist {

inline constexpr int kSlots = model::kTacitSlots;
// The tacit rules the hero model shares with the assists.
using model::AchieveCondition;
using model::AchieveEffect;
using model::AchieveExtra;
using model::achieveLevel;
using model::effectPair;
using model::QihePreview;
using model::TacitLevels;

/// How often friends used a hero, and the name stored with the count.
struct RoleUse {
    int times = 0;
    std::string playerName;
};
using RoleUseMap = std::map<int, RoleUse>;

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

/// The achievement's description: the first three parts of des at "#", joined; des itself when it has fewer.
std::string achieveDescription(std::string_view des);

}  // namespace nf::assist
