/*
 * Turns texts and levels into the values the assist screens and manager work with. The functions
 * keep no state and depend on their arguments alone, so they can be called in any order. Malformed
 * parts of a text are skipped or read as 0 or empty instead of failing.
 */
#include "game/features/assist/AssistRules.h"

#include <algorithm>
#include <functional>

namespace nf::assist {

namespace {
constexpr int kStarsPerTier = 5;
constexpr std::string_view kPlain = "ui_new/Zhuzhan/icon_qhlv.png";
constexpr std::string_view kPurple = "ui_new/Zhuzhan/icon_qhlv_zi.png";
constexpr std::string_view kRed = "ui_new/Zhuzhan/icon_qhlv_hong.png";
}  // namespace

int slotsAtLeast(const TacitLevels& levels, int minLevel) {
    return int(std::count_if(levels.begin(), levels.end(), [&](int l) { return l >= minLevel; }));
}

RoleUseMap parseRoleUseCount(std::string_view text) {
    RoleUseMap uses;
    // "12_3_A_B" gives hero 12, 3 uses and the name "A_B"; "12_3" gives an empty name. A hero
    // listed twice keeps the later entry.
    for (const std::string& entry : data::split(text, "|")) {
        // Only the first two "_" separate: the rest is the name, which may hold "_" itself.
        const auto first = entry.find('_');
        if (first == std::string::npos) continue;
        const auto second = entry.find('_', first + 1);
        const auto hero = data::toNumber(std::string_view(entry).substr(0, first));
        const auto times = data::toNumber(std::string_view(entry).substr(
            first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
        if (!hero) continue;
        RoleUse& use = uses[int(*hero)];
        use.times = int(times.value_or(0));
        use.playerName = second == std::string::npos ? std::string() : entry.substr(second + 1);
    }
    return uses;
}

std::vector<std::int64_t> parseIdList(std::string_view text) {
    std::vector<std::int64_t> ids;
    for (const std::string& part : data::split(text, ","))
        if (const auto n = data::toNumber(part); n && *n != 0) ids.push_back(std::int64_t(*n));
    return ids;
}

// Quality 6 and up allows 5 uses, 5 allows 3, the rest 1.
int maxTimesForQuality(int quality) { return quality >= 6 ? 5 : quality == 5 ? 3 : 1; }

// Narrower than the caps above: only qualities 5 and 4 pass, each below its own cap.
bool borrowable(int quality, int uses) { return (quality == 5 && uses < 3) || (quality == 4 && uses < 1); }

std::array<std::string, 5> tacitStars(int level) {
    std::array<std::string, 5> stars{};
    if (level <= 0) return stars;
    // Five levels make a tier: level 7 is tier 2 with 2 within it, so two purple stars and three
    // plain. Level 12 gives two red and three purple.
    const int tier = (level - 1) / kStarsPerTier + 1;
    const int within = level - (tier - 1) * kStarsPerTier;
    for (int k = 1; k <= kStarsPerTier; ++k) {
        // Matters in the first tier only: level 3 leaves stars 4 and 5 empty.
        if (level < k) continue;
        std::string_view picture = kPlain;
        if (tier >= 3)
            picture = k <= within ? kRed : kPurple;
        else if (tier == 2)
            picture = k <= within ? kPurple : kPlain;
        stars[std::size_t(k - 1)] = std::string(picture);
    }
    return stars;
}

std::string achieveDescription(std::string_view des) {
    const auto parts = data::splitAll(des, "#");
    // "a#b#c#d" becomes "abc", while "a#b" is returned unchanged.
    if (parts.size() < 3) return std::string(des);
    return parts[0] + parts[1] + parts[2];
}

}  // namespace nf::assist
