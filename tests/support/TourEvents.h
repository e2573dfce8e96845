#pragma once
// What the tours of timed events share: the server clock's second, the clock moved to a moment of the tour's week, the
// dates of an activity record, and the events centre told that an activity runs, from a day ago to some days ahead, as
// the stand-in would announce it.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/net/Protocol.h"
#include "game/common/LoadingLayer.h"
#include "game/data/TimeUtil.h"
#include "game/model/MainPlayer.h"
#include "messages/common.h"
#include "messages/events.h"
#include "messages/login.h"
#include "support/JourneyPlayer.h"

namespace nf::test {

/// Five days and a bit: long enough that every countdown shows days, hours and minutes.
inline constexpr std::int64_t kTourActivityLeft = 5 * 86400 + 4321;

inline std::int64_t tourNow() { return static_cast<std::int64_t>(data::GetGameTime()); }

/// Monday 00:00 in the server's zone of the tour's week; the tour starts on its Saturday at 08:00, when every timed
/// event is at rest.
inline constexpr std::int64_t kTourMonday = static_cast<std::int64_t>(JourneyPlayer::kServerEpoch) - 460800;

/// The client's server clock at a second of the tour's week (Monday 00:00 is 0), as a player record sets it, so that a
/// stage's countdown reads what a player sees then. The record's own requests get no answer in a tour: their waits
/// are lowered.
inline void tourClockAtWeekSecond(std::int64_t weekSecond) {
    const auto& me = the<model::MainPlayer>();
    s2c::PLAYER_INFO record;
    record.playerId = me.getPlayerId(), record.level = me.getLevel();
    record.serverTime = (kTourMonday + weekSecond) * 1000;
    the<net::Protocol>().dispatch(record);
    the<LoadingService>().hideAllLoading();
}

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
/// Goods the content holds, for the rewards a tour shows: the i-th record or box takes kTourGoods[i % 3].
inline constexpr int kTourGoods[] = {1001, 1003, 30003};
/// The time of the i-th record back (from 0), ten minutes apart, in milliseconds.
inline std::int64_t tourRecordTimeMs(int i) { return (tourNow() - 600 * (i + 1)) * 1000; }

/// A ladder of five boxes (box, rewards), the i-th holding 50 × i sycee and a few goods.
template <class Box>
std::vector<Box> tourBoxLadder() {
    constexpr int kGoods = 1, kSycee = 4;
    std::vector<Box> boxes;
    for (int i = 1; i <= 5; ++i)
        boxes.push_back({i, std::vector<s2c::DropItem>{{kSycee, 0, 50 * i}, {kGoods, kTourGoods[i % 3], i + 2}}});
    return boxes;
}

/// The events centre's list holding that one activity.
inline void announceRunning(int id, int type, const char* name, std::int64_t secondsLeft = kTourActivityLeft) {
    the<net::Protocol>().dispatch(
        s2c::ACTIVITY_INFO_LIST{std::vector<s2c::ActivityInfoRecord>{runningActivity(id, type, name, secondsLeft)}});
}

}  // namespace nf::test
