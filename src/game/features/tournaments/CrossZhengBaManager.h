#pragma once
// The cross-server ladder, as far as the line-ups need it: the player's own grade, which sets how many heroes the
// ladder line-up holds. The ladder's challenges, missions, rank list and screens come with the ladder itself.
#include <optional>

#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"
#include "tables/LadderRaceDataColumns.h"

namespace s2c {
struct MY_LADDER_INFO;
}

namespace nf::tournaments {

struct LadderRaceRow : data::LadderRaceDataColumns {};

/// The player's own ladder record: grade and stars as the server last told them.
struct LadderRecord {
    std::optional<int> grade;
    std::optional<int> star;
};

class CrossZhengBaManager final : public Manager {
public:
    /// The grade held while the server has named none.
    static constexpr int kFirstGrade = 1;

    CrossZhengBaManager();
    void restart() override;

    /// The grade's row; null for a grade without one.
    static const LadderRaceRow* getData(int grade);
    /// How many heroes the ladder line-up may hold at the own grade (the first grade while none is known).
    int getMaxNum() const;
    /// The own ladder record; empty after a restart.
    const LadderRecord& getMyChallengeInfo() const { return own_; }
    /// Whether the server has the ladder open: other players' grades show beside their names only then.
    bool getServerSwitchStatue() const;
    /// The ladder's rank list, which the leaderboard shows as its ladder board.
    void requestOutRankInfo() { notBuilt("cross-server ladder"); }

private:
    void onMyLadderInfo(const s2c::MY_LADDER_INFO& message);

    LadderRecord own_;
};

}  // namespace nf::tournaments
