#pragma once
// What other features ask of the tasks: whether a daily task was claimed on a day (the buy-back of yesterday's
// resources offers what an unclaimed one left), and the campaign stages won (the fourteen-day goals count them).
#include <cstdint>

namespace nf::server {

class Call;

namespace tasks {
bool dailyTaskClaimed(Call& call, int task, std::int64_t day);
int stagesWon(Call& call);
}  // namespace tasks

}  // namespace nf::server
