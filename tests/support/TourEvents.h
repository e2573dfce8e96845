#pragma once
// What the tours of timed events share: the server clock's second, the dates of an activity record, and the events
// centre told that an activity runs, from a day ago to some days ahead, as the stand-in would announce it.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/net/Protocol.h"
#include "game/data/TimeUtil.h"
#include "messages/common.h"
#include "messages/events.h"

namespace nf::test {

/// Five days and a bit: long enough that every countdown shows days, hours and minutes.
inline constexpr std::int64_t kTourActivityLeft = 5 * 86400 + 4321;

inline std::int64_t tourNow() { return static_cast<std::int64_t>(data::GetGameTime()); }

/// "year-month-day hour:minute:second" in the server's zone, as activity records give their dates.
inline std::string activityDate(std::int64_t t) { return data::GetCorrectDate("%Y-%m-%d %H:%M:%S", double(t)); }

/// The record of an activity that began a day ago and ends secondsLeft from now.
inline s2c::ActivityInfoRecord runningActivity(int id, int type, const char* name,
                                               std::int64_t secondsLeft = kTourActivityLeft) {
    return {id,
            type,
            name,
            name,
            "",
            "",
            2,
            false,
            false,
            false,
            activityDate(tourNow() - 86400),
            activityDate(tourNow() + secondsLeft),
            "",
            1};
}

/// Names of the cast, for the records of other players that a tour shows.
inline constexpr const char* kTourCastNames[] = {"苏晚晴", "雷万钧", "林月娥", "孟铁牛", "叶知秋"};
/// The time of the i-th record back (from 0), ten minutes apart, in milliseconds.
inline std::int64_t tourRecordTimeMs(int i) { return (tourNow() - 600 * (i + 1)) * 1000; }

/// A ladder of five boxes (box, rewards), the i-th holding 50 × i sycee and a few goods.
template <class Box>
std::vector<Box> tourBoxLadder() {
    constexpr int kGoods = 1, kSycee = 4;
    std::vector<Box> boxes;
    for (int i = 1; i <= 5; ++i)
        boxes.push_back({i, std::vector<s2c::DropItem>{{kSycee, 0, 50 * i}, {kGoods, 1001 + i % 3, i + 2}}});
    return boxes;
}

/// The events centre's list holding that one activity.
inline void announceRunning(int id, int type, const char* name, std::int64_t secondsLeft = kTourActivityLeft) {
    the<net::Protocol>().dispatch(
        s2c::ACTIVITY_INFO_LIST{std::vector<s2c::ActivityInfoRecord>{runningActivity(id, type, name, secondsLeft)}});
}

}  // namespace nf::test
