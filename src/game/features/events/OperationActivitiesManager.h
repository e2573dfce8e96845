#pragma once
// The events centre: timed activities (single, total and continuous top-ups, VIP, the card-flip board, the super
// rebate) as the server describes them. What others ask of it is declared here; until it is built no activity is
// shown, purchases advance none and its requests are not sent.
#include <cstdint>
#include <optional>
#include <string>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::events {

/// One activity as the centre keeps it: open or off, and its span in server-clock seconds.
struct ActivityRecord {
    int type = 0, status = 0;
    std::optional<std::int64_t> beginTime, endTime;
};

class OperationActivitiesManager final : public Manager {
public:
    static constexpr int Type_Pub_Recruit_SCORE = 31, Type_Recharge_Cord = 37, Type_ChaoJiFanLi = 40;

    /// The first activity of the type (with onlyRunning, one whose end still lies ahead).
    std::optional<ActivityRecord> ActivityWithType(int /*type*/, bool /*onlyRunning*/ = false) {
        notBuilt("events");
        return std::nullopt;
    }
    /// The end, in seconds, of the first shown activity of the type; 0 when none is shown.
    std::int64_t getActivityOnLineTime(int /*type*/) {
        notBuilt("events");
        return 0;
    }
    /// One purchase of a top-up row counts towards the top-up activities.
    void SysceeSupply(int /*rechargeId*/) { notBuilt("events"); }
    /// The VIP activities take the new level.
    void vipChanged(int /*level*/) { notBuilt("events"); }
    /// Sycee spent (held minus the new amount) counts towards the spending activities.
    void SysceeExpend(std::int64_t /*spent*/) { notBuilt("events"); }
    /// The level activities take the player's new level.
    void levelChanged(int /*level*/) { notBuilt("events"); }

    /// "00:00:00" for 0 or less, else hours (beyond 24 too), minutes and seconds, two digits at least.
    static std::string TimeConvertString(std::int64_t seconds);
};

}  // namespace nf::events
