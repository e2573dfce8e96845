#pragma once
// The guild war's preselection ranking: the sixteen guilds of the week's prosperity ranking in two columns, places
// 1-8 on the left and 9-16 on the right. It shows the ranking the sign-up panel last asked for and asks nothing.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::guild_wars {

class FactionFightList final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "guild_wars/FactionFightList";
    static constexpr int kRows = 8;

    FactionFightList();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    /// Reloads the table from the manager's ranking.
    void dataReady();
    /// The place a cell of the table shows: the left cell of row r (from 0) is place r + 1, the right one r + 9.
    static int placeOf(int item) { return item % 2 == 0 ? item / 2 + 1 : item / 2 + 1 + kRows; }
    kit::RowList& list() { return rows_; }

private:
    void fillCell(QKWidget& cell, int item);

    kit::RowList rows_;
};

}  // namespace nf::guild_wars
