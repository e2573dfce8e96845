#pragma once
// The codes the trial modes refuse with, all in one table so that no two take the same one; the client's error
// texts know them by the names beside them.

namespace nf::server::trials::refusals {

namespace bloody {
inline constexpr int kLastHero = 3829, kHeroTooLow = 3830, kNotPassed = 1005;
// at_less_one_in_war_side, bloody_unit_min_level, not_pass_level
}  // namespace bloody

namespace world_boss {
inline constexpr int kClosed = 3851, kNoTimes = 3852;  // world_boss_not_open, world_boss_no_times
}  // namespace world_boss

namespace grid {
inline constexpr int kUnreachable = 3861, kBlocked = 3862, kNoRun = 3863, kZoneLocked = 3864, kNotPassed = 3865,
                     kNoTimes = 3866, kOtherZone = 3867;
// rush_cell_unreachable, rush_cell_blocked, rush_no_run, rush_zone_locked, rush_zone_not_passed, rush_no_times,
// rush_other_zone
}  // namespace grid

namespace public_enemy {
inline constexpr int kClosed = 3871, kCooling = 3872, kNoBox = 3873, kBeaten = 3874;
// wulin_enemy_closed, wulin_enemy_cooling, wulin_enemy_no_box, wulin_enemy_beaten
}  // namespace public_enemy

namespace revenge {
inline constexpr int kInTeam = 3881, kNoTeam = 3882, kNotLeader = 3883, kLevel = 3884, kChapter = 3885, kNoTimes = 3886,
                     kNoChanges = 3887, kBoxTaken = 3888, kNotPassed = 3889, kNotFighting = 3890, kNotTarget = 3891;
// shixintai_in_team, shixintai_no_team_error, shixintai_not_leader, shixintai_level_range,
// shixintai_chapter_locked, shixintai_no_times, shixintai_no_changes, shixintai_box_taken_error,
// shixintai_not_passed, shixintai_not_fighting, shixintai_not_target
}  // namespace revenge

}  // namespace nf::server::trials::refusals
