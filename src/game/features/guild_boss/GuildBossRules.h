#pragma once
// What the guild boss's screens decide without drawing: the texts of hit points, durations and the helper cool-down,
// whether a challenge or the helper attack may be sent, the hits a challenge push stands for, the effect lines of the
// line-up check, and the helper candidates.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/features/guild_boss/GuildBossManager.h"
#include "game/features/trials/WuLinEnemyHurtLayer.h"

namespace nf::guild_boss {

/// The part of the hit points left, cut down to one decimal place, without a trailing ".0" ("9.8%", "100%").
std::string percentText(double curHp, double maxHp);

/// The unit texts of a duration: days, hours and minutes only when above 0, the seconds always.
struct DurationUnits {
    std::string_view day, hour, minute, second;
};
inline constexpr DurationUnits kShortUnits{"time_day_txt", "time_hour_txt0", "time_minute_txt0", "time_second_txt"};
inline constexpr DurationUnits kLongUnits{"time_day_txt", "time_hour_txt", "time_minute_txt", "time_second_txt"};
/// A duration written in units (below 0 counts as 0); withDays false folds the days into the hours.
std::string durationText(long long seconds, const DurationUnits& units, bool withDays = true);

/// Why a boss cannot be challenged now; none when it can.
enum class ChallengeRefusal { None, Silent, CoolDown, Defeated };
ChallengeRefusal challengeCheck(const GuildBossManager& model, int bossType, double now);
/// The challenge cool-down left (0 or less: free).
double challengeCoolDown(const GuildBossInfo& info, double now);

/// Why the helper attack cannot be sent now; none when it can. The usable time is checked before the cool-down.
enum class HelpAttackRefusal { None, TooEarly, CoolDown };
HelpAttackRefusal helpAttackCheck(const GuildBossInfo& info, double now);
/// The helper attack's cool-down left (0 or less: ready).
double helpAttackCoolDown(const GuildBossInfo& info, double now);

/// The hits a challenge push stands for: the first boss of a member's challenge, every boss of the helper attack.
std::vector<trials::WuLinEnemyHit> hitsOf(const s2c::GUILD_BOSS_PUSH_RESPONSE& push);

/// A side boss whose buff counts: dead when its full hit points are known and nothing is left.
bool bossDead(const GuildBossRecord& boss);

/// The effect lines of the line-up check for a boss type: the boss-side lines (at most two, the main boss's screen
/// only) and the own-side lines (the bonus line first, then the fallen bosses' own-side buffs; at most two shown).
struct EffectLines {
    std::vector<std::string> bossSide, ownSide;
};
EffectLines effectLines(const std::vector<GuildBossRecord>& bosses, int bossType);

/// A guild member who may be summoned: away more than three days and helping no boss.
struct Candidate {
    std::int64_t playerId = 0;
    std::string name;
    int icon = 0, frame = 0;
    std::int64_t power = 0;
};
inline constexpr double kAbsentSeconds = 259200;
std::vector<Candidate> candidates(const GuildBossManager& model, double now);

/// The helper cool-down's text on the summary screen: empty when ready.
std::string helperCoolDownText(const GuildBossInfo& info, double now);

}  // namespace nf::guild_boss
