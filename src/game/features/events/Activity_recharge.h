#pragma once
// The two top-up progress pages:
// - the day-by-day top-up: a ladder of days (top up on N days) ending in a grand prize that also asks an amount, each
//   row claimed once reached, claimed rows below the others;
// - the top-up ranking: the rank bands with their rewards, each band's first place and its lowest top-up, and the
//   player's own total and rank. It asks the server for fresh progress each time it is shown.
#include <string_view>
#include <vector>

#include "game/common/kit/RowList.h"
#include "game/features/events/ActivityPage.h"

namespace nf::events {

struct ActivityRewardEntry;

class Activity_Continue_Recharge final : public ActivityPage {
public:
    static constexpr std::string_view kLayout = "events/ContinueRecharge";

    explicit Activity_Continue_Recharge(int activityId);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void refreshUI();

    /// The day rows' positions (from 1) in the order shown; the grand prize is the last entry.
    const std::vector<int>& order() const { return order_; }
    QKWidget* row(int place) const { return rows_ ? rows_.itemAt(place) : nullptr; }

private:
    void fillRow(QKWidget& row, int place);
    void drawGrandPrize(const ActivityRewardEntry& prize);

    int id_;
    std::vector<int> order_;
    kit::RowList rows_;
};

class Activity_totalrecharge final : public ActivityPage {
public:
    static constexpr std::string_view kLayout = "events/TotalRecharge";

    explicit Activity_totalrecharge(int activityId);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void refreshUI();

    QKWidget* band(int place) const { return bands_ ? bands_.itemAt(place) : nullptr; }
    /// A band's title: one rank, or the first and last.
    static std::string bandTitle(std::string_view minlevel, std::string_view maxlevel);

private:
    void fillBand(QKWidget& row, int place);

    int id_;
    kit::RowList bands_;
};

}  // namespace nf::events
