#pragma once
// The timed activities the stand-in runs: the recruit score, the card-flip board and the super rebate, each for
// two weeks from the day the stand-in first announced them, in UTC+8 days.
#include <cstdint>

#include "Server.h"

namespace nf::server::activities {

inline constexpr int kRecruitScore = 31, kFlipBoard = 37, kSuperRebate = 40;
inline constexpr std::int64_t kSpanDays = 14;

/// The activities' span in server-clock seconds: the first second and the last.
struct Span {
    std::int64_t begin = 0, end = 0;
};
Span span(Server& server);
/// Whether an activity of the type runs now.
bool running(Server& server, int type);

}  // namespace nf::server::activities
