#pragma once
// What the arena keeps and pays out: the battle reports (the arena's best players' fights, the player's own
// challenges, each replayable, and his arena statistics) and the list of the rank rewards.
#include <array>
#include <optional>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/arena/ArenaManager.h"

namespace nf::arena {

class ArenaFightReport final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.arena.ArenaFightReport";
    static constexpr std::string_view kLayout = "arena/ArenaZhanbao";
    static constexpr int kTabs = 3;
    static constexpr Size kRowSize{718, 137};

    ArenaFightReport();
    /// Opens the screen over the arena with the home info for the statistics (none leaves them empty).
    static ArenaFightReport& open(const std::optional<ArenaHomeInfo>& info);
    void setArenaData(const std::optional<ArenaHomeInfo>& info) { ArenaInfo = info; }

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    /// Selects a tab (1 to 3); the tab already selected does nothing.
    void selectTab(int tab);
    int selectedTab() const { return curBtnIndex; }
    /// The row shown for a report of a tab (from 0), when it is in view.
    QKWidget* rowAt(int tab, int index) const;

private:
    void drawList(int tab);
    void drawStatistics();
    void fillTop(QKWidget& row, const ArenaBattleReport& report);
    void fillMine(QKWidget& row, const ArenaBattleReport& report);
    void fillTime(QKWidget& row, const ArenaBattleReport& report);

    ArenaReports TopFightReportList, MyFightReportList;
    std::optional<ArenaHomeInfo> ArenaInfo;
    int curBtnIndex = 0;
    std::array<kit::RowList, 2> lists_;
    WidgetPtr statistics_;
};

/// The rank rewards, one row per row of the rank-reward table: a picture for the first seven, the range after.
class ArenaRewardListLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.arena.ArenaRewardListLayer";
    static constexpr std::string_view kLayout = "arena/ArenaRewardListLayer";
    static constexpr std::string_view kRowLayout = "arena/ArenaRewardItem";
    static constexpr int kPictureRows = 7;

    ArenaRewardListLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    QKWidget* rowAt(int index) const { return rows_.itemAt(index); }

private:
    void fillRow(QKWidget& row, int index);

    kit::RowList rows_;
};

}  // namespace nf::arena
