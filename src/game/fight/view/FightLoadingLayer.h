#pragma once
// The screen over a fight while its fighters are created one per step: a progress bar that climbs at most 5 points
// every 50 ms and never passes the share of steps done, and meanwhile a tip for the player's level or the card of a
// top player of the star-hero ranking.
#include <functional>
#include <map>
#include <vector>

#include "framework/core/Timers.h"
#include "game/common/BaseLayer.h"

namespace nf {
class QKLabel;
class QKLoadingBar;
class Random;
}  // namespace nf

namespace nf::data {
struct FightLoadingGuideRow;
}  // namespace nf::data

namespace nf::fight {

class FightLoadingLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.fight.FightLoadingLayer";
    static constexpr std::string_view kLayout = "fight/Loading";
    static constexpr double kBarTickMs = 50;
    static constexpr int kBarStep = 5;

    FightLoadingLayer();

    void initUI(const WidgetPtr& ui) override;
    void removeEvents() override;

    /// onStep runs count times, one every interval ms, then onComplete; the bar follows the steps.
    void setData(double intervalMs, int count, std::function<void()> onComplete, std::function<void()> onStep);
    int shownPercent() const { return percent_; }

    /// The card of a top player (29 in 100 screens when the ranking has rows and the switch is on), else a tip.
    void showHelpPercent();
    void showHelpText();
    void setHeroLoading(int heroId);
    /// The rank the card shows for a roll of 1..100, cut to the ranking's size.
    static int rankForRoll(int roll, int size);
    using TipsByType = std::map<int, std::vector<const data::FightLoadingGuideRow*>>;
    /// The kind of tip (1 to 4) to show: each kind that has rows equally likely; 0 when no kind 1 to 4 has any.
    static int tipTypeOf(const TipsByType& byType, Random& roll);

private:
    void tickBar();
    void hideCard();

    TimerId timer_ = 0, barTimer_ = 0;
    int count_ = 0, k_ = 1, percent_ = 0;
    QKLoadingBar* bar_ = nullptr;
    QKLabel* progress_ = nullptr;
};

}  // namespace nf::fight
