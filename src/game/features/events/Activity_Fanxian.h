#pragma once
// The full cut: a discount shop of goods bought one piece at a time, each up to a limit, with two rebates the server
// grants by itself (goods given back under a buy-back ratio, and sycee handed back as the spending reaches
// thresholds). The page lists the goods on sale with a countdown to the end; a history popup lists what was bought
// and given back, grouped by day, and a money-back popup shows the thresholds reached.
#include <optional>
#include <string_view>
#include <vector>

#include "game/common/kit/RowList.h"
#include "game/common/kit/Tabs.h"
#include "game/features/events/ActivityPage.h"
#include "game/features/events/OperationActivitiesManager.h"

namespace nf::events {

class Activity_Fanxian final : public ActivityPage {
public:
    static constexpr std::string_view kLayout = "events/FanLiMain";
    /// The ratio a record without one shows.
    static constexpr int kBuyDefault = 5, kBackDefault = 1;

    explicit Activity_Fanxian(int activityId);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;

    const std::vector<ActivityRewardEntry>& goods() const { return goods_; }
    QKWidget* row(int place) const { return rows_ ? rows_.itemAt(place) : nullptr; }
    bool countdownRunning() const { return countdown_.running(); }

private:
    void copy();
    void drawHeader();
    void fillRow(QKWidget& row, int place);

    int id_;
    std::optional<ActivityRecord> record_;
    std::vector<ActivityRewardEntry> goods_;
    kit::RowList rows_;
    ShopCountdown countdown_;
    bool registered_ = false;
};

/// The full cut's history: what was bought and what was given back, each tab grouped by UTC+8 day, newest first.
class Activity_FanxianHistory final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.gameactivity.Activity_FanxianHistory";
    static constexpr std::string_view kLayout = "events/TreasureHistory";
    static constexpr int kPerLine = 5;

    /// The lines of one day.
    struct Group {
        std::string date;
        std::vector<FullCutHistory> lines;
    };

    Activity_FanxianHistory();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    /// The tab shown (0 bought, 1 given back) and its groups.
    int tab() const { return tabs_.selected(); }
    const std::vector<Group>& groups(int tab) const { return groups_[tab]; }
    /// Cuts lines (newest first) into groups by UTC+8 day.
    static std::vector<Group> groupByDay(const std::vector<FullCutHistory>& lines);
    /// A group's height: 130 a line of icons, plus 80.
    static float groupHeight(std::size_t lines);
    /// The group shown for a position (from 0) of a tab's list, or null when it is not in view.
    QKWidget* groupCell(int tab, int index) const { return lists_[tab] ? lists_[tab].itemAt(index) : nullptr; }

private:
    void selectTab(int tab);
    void fillGroup(int tab, QKWidget& cell, int index);

    std::vector<Group> groups_[2];
    bool built_[2] = {false, false};
    kit::RowList lists_[2];
    kit::Tabs tabs_;
};

/// The money back: each threshold of spending with its bar, handed out once reached. It shows what it was given.
class Activity_MoneyBack final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.gameactivity.Activity_MoneyBack";
    static constexpr std::string_view kLayout = "events/FanLimanfan";

    explicit Activity_MoneyBack(std::vector<MoneyBackRow> rows = {});
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    /// The bar's percent: full once reached, else floor(current x 100 / total).
    static int percentOf(const MoneyBackRow& row);

private:
    void fillRow(QKWidget& row, int place);

    std::vector<MoneyBackRow> rows_;
    kit::RowList list_;
};

}  // namespace nf::events
