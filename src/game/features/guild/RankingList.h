#pragma once
// The server's guilds ranked by level or by power, ten at a time, with a last cell that loads ten more up to fifty.
// Rows come from the leaderboard manager; a tab tap always asks the tab's first page again, the selected tab too.
#include <vector>

#include "game/common/kit/RowList.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/features/guild/GuildScreenRules.h"

namespace nf::rankings {
struct RankBoard;
struct RankRow;
}  // namespace nf::rankings

namespace nf::guild {

class RankingList final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.faction.RankingList";
    static constexpr std::string_view kLayout = "guild/RankingList";
    static constexpr std::string_view kCellLayout = "guild/RankingListCell";
    static constexpr float kCellHeight = 77, kCellWidth = 908;

    RankingList();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    /// Selects a tab (1 level, 2 power) and asks for its first page.
    void setEnterFirst(int tab);
    void getRankDataMap(const rankings::RankBoard& board);
    void onBtnMoreClickHandl();
    int currIdx() const { return currIdx_; }
    const RankingPages& pages() const { return pages_; }
    const kit::RowList& rows() const { return rows_; }

private:
    void refreshButton();
    void cellInfoSet(QKWidget& cell, int index);

    int currIdx_ = 1;
    RankingPages pages_;
    std::vector<rankings::RankRow> cellDataMap_;
    kit::RowList rows_;
};

}  // namespace nf::guild
