#pragma once
// The in-server guild war's rewards by final place: five rows, for the winner, the runner-up, the places 3-4, 5-8
// and 9-16, each with the place, the prosperity it brings and its first four rewards.
#include <array>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::data {
struct ChampionsAwardRow;
}

namespace nf::guild_wars {

class FactionFightReward final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "guild_wars/FactionFightReward";
    /// The award table's list of the in-server guild war, and the places its five rows are looked up at.
    static constexpr int kAwardType = 3, kRewardSlots = 4;
    static constexpr std::array<int, 5> kPlaces{1, 2, 3, 5, 9};

    FactionFightReward();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    kit::RowList& list() { return rows_; }

private:
    void fillRow(QKWidget& row, int index);
    void tableScroll();

    std::array<const data::ChampionsAwardRow*, kPlaces.size()> awards_{};
    kit::RowList rows_;
};

}  // namespace nf::guild_wars
