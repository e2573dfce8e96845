#pragma once
// The player's praises on the leaderboards: how many are left today, whom he has praised already, and the praise
// itself. The counts and the praised list follow the server's praise record; a confirmed praise is announced, and
// the boards take it into their cached pages.
#include <cstdint>

#include "framework/core/Event.h"
#include "framework/core/QKArray.h"
#include "game/common/Manager.h"

namespace s2c {
struct MY_PRAISE_INFO;
struct PRAISE_SUCCESS;
}  // namespace s2c

namespace nf::rankings {

class NiuBilityManager final : public Manager {
public:
    static constexpr Event<std::int64_t> PRAISE_SUCCESS{"NiuBilityManager.PRAISE_SUCCESS"};

    NiuBilityManager();
    /// No counts and nobody praised; the praises left are the praise counter's most.
    void restart() override;

    bool isCanPraise(std::int64_t playerId) const { return niuBilityList.indexOf(playerId) < 0; }
    /// Praises a player not praised yet; one praised already is refused here with a toast.
    void praisePerson(std::int64_t playerId);

    int totalCount = 0, todayCount = 0;
    int remaining = 0;
    QKArray<std::int64_t> niuBilityList;

private:
    void onPraiseInfo(const s2c::MY_PRAISE_INFO& info);
    void onPraiseSuccess(const s2c::PRAISE_SUCCESS& reply);
};

}  // namespace nf::rankings
