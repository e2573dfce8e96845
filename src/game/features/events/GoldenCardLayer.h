#pragma once
// The supreme gold card's screen: its three daily reward terms with their ratios, the sycee its purchase gives, and
// either the buy button with the sales countdown or, once bought, the days left and the daily claim behind a confirm.
#include <optional>
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf {
class QKLabel;
}

namespace nf::events {

class GoldenCardLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.gameactivity.GoldenCardLayer";
    static constexpr std::string_view kLayout = "events/ZhiZunJinKa";
    static constexpr int qunHaoLevel = 31, maxType = 3;

    GoldenCardLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

    /// The confirm's text: each term's reward name and amount, coloured by quality.
    std::string claimText() const;
    /// Days left of a bought card: ceil((end - now) / 86400), one fewer once today's reward is claimed.
    static int daysLeft(double endSeconds, double now, bool claimable);
    int QHPRank() const { return qhpRank_; }

private:
    void refreshUI();
    void refreshCountdown();
    void claim();

    /// The sales countdown, held from the start: the reward slots added later carry labels of the same name.
    QKLabel* countdown_ = nullptr;
    int qhpRank_ = 0;
    std::optional<int> timer_;
};

}  // namespace nf::events
