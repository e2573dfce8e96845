#pragma once
// The thirty-six screen's rewards: three lists, by the rows' type 0, 1 and 2, in table order. Not read at start: the
// table loads and binds on its first request (ThirtySixRewardData()).
#include <array>
#include <vector>

#include "framework/core/QKArray.h"
#include "game/data/RewardDisplay.h"
#include "game/data/StaticTable.h"
#include "tables/ThirtySixRewardDataColumns.h"

namespace nf::data {

struct ThirtySixRewardRow : ThirtySixRewardDataColumns {
    /// The rewards of the configuration that reward_id names; none when it has no row.
    QKArray<RewardDisplay> getReward() const;
};

class ThirtySixRewardTable final : public StaticTable<ThirtySixRewardRow> {
public:
    static constexpr int kLists = 3;

    void bind(BaseDataManager&) override;
    /// The row at a position (from 1) of a list (1 to 3, for types 0 to 2); nullptr outside either range.
    const ThirtySixRewardRow* getRewardByindex(int list, int position) const;
    /// A list's rows in table order; empty for a list outside 1 to 3.
    const std::vector<const ThirtySixRewardRow*>& rewardList(int list) const;

private:
    std::array<std::vector<const ThirtySixRewardRow*>, kLists> lists_;
};

const ThirtySixRewardTable& ThirtySixRewardData();

}  // namespace nf::data
