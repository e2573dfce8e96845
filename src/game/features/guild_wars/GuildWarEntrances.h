#pragma once
// The guild wars' pages in the martial-world hub. The in-server war's shows, while the war has not opened on the
// server, how far the three opening conditions are met; once it has, the last winner's banner and figures, and the
// button into the war. The city battle's shows the last battle's champion with its members and the own server's
// best guild, the fight windows running now, and the button into the battle.
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"

namespace nf::guild_wars {

/// How far an opening condition is met: its percent, at most 100, floored.
int conditionPercent(long long value, long long target);

class FactionFightEntrance final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "guild_wars/FactionFightEntrance";
    static constexpr int kFigures = 3;

    FactionFightEntrance();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;

    /// Draws the panel from the manager's state and winner.
    void refresh();
    /// The place (1 to 3) of figure i (from 1) of n: one stands in the middle, two at the sides.
    static int figurePlace(int i, int n);
    int figureCount() const { return int(figureIds_.size()); }

private:
    void placeFigures();
    void releaseFigures();

    std::vector<int> figureIds_;
    /// "btn_baoming", held: in the automated-test mode it goes by the test driver's name.
    QKWidget* enter_ = nullptr;
};

class CrossFightEntrance final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "guild_wars/CrossFightEntrance";

    CrossFightEntrance();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    /// Draws the panel from the manager's state and previous result.
    void refresh();

private:
    QKWidget* enter_ = nullptr;  // "btn_baoming", as on the in-server page
};

}  // namespace nf::guild_wars
