#pragma once
// The timed activities the stand-in runs: the recruit score, the card-flip board, the super rebate and the three
// top-up activities (total, single and continuous top-ups), each for two weeks from the day the stand-in first
// announced them, in UTC+8 days.
#include <cstdint>
#include <functional>
#include <source_location>
#include <string>
#include <string_view>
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

/// An activity of a kind with its own rules: its announcement, the account's progress and its claims. The kinds
/// register at start-up; the list, the login pushes and the claim and progress requests ask them.
struct Kind {
    int id = 0;
    std::function<s2c::ActivityInfoRecord(Server&)> record;
    std::function<s2c::ActivityProgressRecord(Call&)> progress;
    std::function<void(Call&, const c2s::GOT_ACTIVITY_REWARD&)> claim;
};
bool addKind(Kind kind, std::source_location where = std::source_location::current());
const std::vector<Kind>& kinds();
const Kind* kindOf(int activityId);
/// The announcement of an activity over the span, with its texts and reward text.
s2c::ActivityInfoRecord spanRecord(Server& server, int id, int type, const char* name, const char* details,
                                   std::string reward, int weight = 1);
/// A gift of an activity: a drop kind (goods go to the bag, other kinds are resources), its item and number.
struct Gift {
    int kind = 0, item = 0;
    std::int64_t number = 0;
};
/// Grants gifts in one transaction with what else the claim writes (also), pushes the bag and the coins and sycee,
/// then the rewards shown.
void give(Call& call, const std::vector<Gift>& gifts,
          const std::function<void(Database::Transaction&)>& also = nullptr);

/// The recruit hall's draws of a kind (1 hundred, 2 million, 3 a batch) count towards the recruit goals.
void countRecruits(Call& call, int kind, int draws);
/// Pushes the account's progress of one kind.
void pushProgress(Call& call, int activityId);

/// A score ranking's progress read from a ranking board: the player's score, its place (0 when off the board or
/// beyond the last band) and, for each band (first and last place), the lowest score that holds it, its head's name
/// and its head's server (empty unless crossServer).
struct RankBand {
    int first = 0, last = 0;
};
s2c::ActivityProgressRecord boardProgress(Call& call, int activityId, std::string_view board,
                                          const std::vector<RankBand>& bands, bool crossServer);

/// "year-month-day hour:minute:second" in UTC+8.
std::string dateText(std::int64_t seconds);
/// The top-up activities' records, announced with the others.
std::vector<s2c::ActivityInfoRecord> rechargeRecords(Server& server);
/// The anniversary's activities as the events centre lists them (ids = types 41, 42, 43), with the account's state.
std::vector<s2c::ActivityInfoRecord> anniversaryRecords(Call& call);
/// How far the account has come in the top-up activities and what it claimed.
s2c::ACTIVITY_PROGRESS_LIST rechargeProgress(Call& call);

}  // namespace nf::server::activities
