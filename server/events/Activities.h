#pragma once
// The timed activities the stand-in runs: the recruit score, the card-flip board, the super rebate and the three
// top-up activities (total, single and continuous top-ups), each for two weeks from the day the stand-in first
// announced them, in UTC+8 days.
#include <cstdint>
#include <string>
#include <vector>

#include "Server.h"
#include "messages/events.h"

namespace nf::server::activities {

inline constexpr int kTotalRecharge = 6, kSingleRecharge = 7, kContinueRecharge = 18, kRecruitScore = 31,
                     kFlipBoard = 37, kSuperRebate = 40;
inline constexpr std::int64_t kSpanDays = 14;
/// The gold card's row of the top-up table; its sales window is the gold-card activity (type 50).
inline constexpr int kGoldenCard = 50, kGoldenCardRow = 12;

/// The activities' span in server-clock seconds: the first second and the last.
struct Span {
    std::int64_t begin = 0, end = 0;
};
Span span(Server& server);
/// Whether an activity of the type runs now.
bool running(Server& server, int type);

/// "year-month-day hour:minute:second" in UTC+8.
std::string dateText(std::int64_t seconds);
/// The top-up activities' records, announced with the others.
std::vector<s2c::ActivityInfoRecord> rechargeRecords(Server& server);
/// The anniversary's activities as the events centre lists them (ids = types 41, 42, 43), with the account's state.
std::vector<s2c::ActivityInfoRecord> anniversaryRecords(Call& call);
/// How far the account has come in the top-up activities and what it claimed.
s2c::ACTIVITY_PROGRESS_LIST rechargeProgress(Call& call);

}  // namespace nf::server::activities
