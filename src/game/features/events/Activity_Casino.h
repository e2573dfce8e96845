#pragma once
// The casino page: a ladder of bets placed one after another, each for the sycee its step names; the page shows the
// bets left, the next bet's cost and the time left, and lights its button while a bet can be placed. At the end of
// the window the centre rebuilds its tabs.
#include <optional>
#include <string_view>

#include "game/features/events/ActivityPage.h"

namespace nf::events {

class Activity_Casino final : public ActivityPage {
public:
    static constexpr std::string_view kLayout = "events/Casino";

    explicit Activity_Casino(int activityId);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void refreshUI();
    void timeUpdate();
    /// The bet button's tap: a toast when the sycee or the bets run short, else the bet.
    void bet();

    bool timerRunning() const { return timer_.has_value(); }

private:
    int id_;
    int next_ = 1, count_ = 0, placed_ = 0;
    std::optional<int> cost_;
    std::optional<int> timer_;
    bool askedUpdate_ = false, sawWindow_ = false;
};

}  // namespace nf::events
