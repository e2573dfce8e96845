#pragma once
// The leaderboards: one board at a time, chosen by a strip of tabs, its ranked rows on the right ten at a time behind
// a load-more cell (fifty at most), and on the left the selected row's player (or hero) with the player's own
// standing. From the rows the player praises other players, challenges on the massacre board and replays the world
// boss's fights.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/kit/RowList.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/features/rankings/RankManager.h"

namespace nf::travel {
struct AdventureFightEnd;
}

namespace nf::rankings {

class RankHeroDetails;
class RankXiakeDetails;
class RankShenbinDetails;

/// A board's tab and the look of its cells.
struct BoardTab {
    int type = 0;
    std::string_view widget;
    std::string_view picture;  // "ui_new/leaderboard/<picture>.png", "_hl" when selected
    std::string_view cellClass;
    std::string_view cellLayout;
};

class Leaderboard final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.leaderboard.Leaderboard";
    static constexpr std::string_view kLayout = "rankings/LeaderboardNEW";
    static constexpr int kFirstPage = 10, kStep = 10, kMostRows = 50;
    static constexpr Size kCellSize{494, 100};
    static constexpr double kHintMs = 50;

    Leaderboard();
    /// The town's and the world boss's way in: the cached screen on the power board.
    static Leaderboard& open();
    static const std::vector<BoardTab>& tabs();

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void dispose() override;

    /// Shows a board from its first page.
    void setIndex(int type);
    /// The load-more cell: ten rows more.
    void UpdateList();
    void tableCellSelect(int ranking);
    /// A cell's praise: false (and a toast) with no praises left.
    bool UpdateZanNum(std::int64_t playerId);
    void SaveRoleID(int templateId);
    void ReleaseRoleID();
    /// The rows are stale: a toast, and the board again from its first page.
    void refreshDataOfRank();

    int btn_curr_type = 0;
    int cellCount() const { return cell_curr_max; }
    bool hasMoreCell() const { return loadMore_; }
    int selectedPlace() const { return selected_; }
    const std::vector<int>& figureList() const { return roleIds_; }
    /// The cell shown for an index (from 1), when it is in view.
    QKWidget* cellAt(int index) const;
    /// Scrolls the list so that the cell (from 1) comes into view.
    void scrollToCell(int index);
    const RankBoard* currentReply() const { return reply_ ? &*reply_ : nullptr; }
    RankHeroDetails& playerPanel() const { return *playerPanel_; }
    RankXiakeDetails& heroPanel() const { return *heroPanel_; }
    /// The equipment board's panel on a row (its board has no tab and no reply; the tour shows it so).
    void showEquipmentRow(const RankRow& row);

private:
    void showReply(const RankBoard& board);
    void fillCell(QKWidget& cell, int index);
    void fillRow(QKWidget& cell, const RankRow& row, int index);
    void showPraiseTexts();
    void hidePraiseTexts();
    void setTabImages();
    /// Sizes the tab strip's scrolled row to the tabs that show.
    void fitTabStrip();
    void reloadTable();
    void onPraised(std::int64_t playerId);
    /// A challenge from the massacre board: its board again on a result 0, else its player marked challenged.
    void onMassacreChallengeEnd(const travel::AdventureFightEnd& end);
    kit::RowList& listFor(int type);
    /// The current panel: the hero panel on the hero board, the player panel elsewhere.
    void showPanel(bool shown);
    const RankRow* rowAt(int place) const;

    std::optional<RankBoard> reply_;
    bool firstPage_ = false;
    bool challengeReturn_ = false;
    int cell_curr_max = 0;
    bool loadMore_ = false;
    int selected_ = 1;
    bool actionPlayed_ = false;
    std::vector<int> roleIds_;
    std::map<std::string, kit::RowList> lists_;
    std::string shownList_;
    std::shared_ptr<RankHeroDetails> playerPanel_;
    std::shared_ptr<RankXiakeDetails> heroPanel_;
    std::shared_ptr<RankShenbinDetails> equipmentPanel_;
};

}  // namespace nf::rankings
