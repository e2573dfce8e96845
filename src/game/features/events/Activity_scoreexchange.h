#pragma once
// The score rankings' pages: the player's score and rank, then one row per rank band with its ranks, the score that
// holds it, the player at its head (and that player's server on a cross-server ranking), its rewards and, when it
// has one, the button to its extra reward. Nothing is claimed here; the centre asks for fresh progress each time one
// of these pages is chosen, and every progress report redraws it. The wooden-man journey's ranking has its own texts.
//
// The extra-reward popup shows a band's extra reward and the number it is for; it is opened cached, so each opening
// loads its list afresh.
#include <string>
#include <string_view>
#include <vector>

#include "game/common/kit/RewardStrip.h"
#include "game/common/kit/RowList.h"
#include "game/data/RewardDisplay.h"
#include "game/features/events/ActivityPage.h"

namespace nf::events {

class Activity_scoreexchange : public ActivityPage {
public:
    static constexpr std::string_view kLayout = "events/ScoreExchange";
    static constexpr float kBandHeight = 131;

    explicit Activity_scoreexchange(int activityId) : Activity_scoreexchange(activityId, false) {}
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void refreshUI();

    QKWidget* band(int place) const { return bands_ ? bands_.itemAt(place) : nullptr; }
    /// A band's title: the single-rank text for one rank, else the band text with the first and last.
    std::string bandTitle(std::string_view minlevel, std::string_view maxlevel) const;
    /// The score a band row shows: on the score exchange a range reads high to low, elsewhere the single number.
    std::string bandScore(int type, const struct ActivityRewardEntry& entry) const;

protected:
    Activity_scoreexchange(int activityId, bool wood);

private:
    void fillBand(QKWidget& row, int place);

    int id_;
    bool wood_;
    float labelY_ = 0, scoreY_ = 0;
    kit::RowList bands_;
};

class Activity_scoreexchange_wood final : public Activity_scoreexchange {
public:
    explicit Activity_scoreexchange_wood(int activityId) : Activity_scoreexchange(activityId, true) {}
};

class ExtraReward final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.gameactivity.ExtraReward";
    static constexpr std::string_view kLayout = "events/ExtraReward";
    static constexpr float kCellWidth = 123, kCellHeight = 160;
    static constexpr int kCentred = 3;

    ExtraReward();
    void initUI(const WidgetPtr& ui) override;
    void loadData(const std::vector<data::RewardDisplay>& rewards, int number);
    /// Opens the popup (cached) over a band's extra reward and shows it.
    static void open(const std::vector<data::RewardDisplay>& rewards, int number);

    const std::vector<data::RewardDisplay>& rewards() const { return rewards_; }

private:
    kit::RewardStrip strip_;
    float stripX_ = 0;
    std::vector<data::RewardDisplay> rewards_;
};

}  // namespace nf::events
