#pragma once
// The summit's guild bonus popups: the single bonus that a guild screen hands in, with the countdown to the weekly
// settlement (Monday 22:00); the bonus table by guild place with the own guild's score; and the same with the own
// guild's members by floor of a floor bonus, whose names scroll when they do not fit.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Timers.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/summit/PeakScreens.h"

namespace nf::summit {

/// The text of a countdown to the next Monday 22:00 from a moment: days, hours and minutes when above 0, always the
/// seconds.
std::string settlementCountdown(double now);
/// A bonus in hundredths of a percent as shown: 1500 is "15%", 250 "2.5%".
std::string bonusText(long long hundredths);

class PeakBuffLayer final : public BaseLayer, public BonusPopup {
public:
    static constexpr std::string_view kLayout = "summit/LunJianBPBuff3";
    PeakBuffLayer();
    void initUI(const WidgetPtr& ui) override;
    void setNum(long long num) override;
    void removeEvents() override;

private:
    void tick();
    std::optional<TimerId> timer_;
};

/// The bonus table, alone or with the members by floor.
class PeakGuildBuffLayer final : public BaseLayer, public Refreshable {
public:
    explicit PeakGuildBuffLayer(bool withMembers);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void removeEvents() override;
    void refreshUI() override;

private:
    void fillBonus(QKWidget& row, int index);
    void fillMembers(QKWidget& row, int index);
    void scrollNames(int index, QKWidget& text, float stripWidth);
    void startCycle(int index, std::weak_ptr<QKWidget> text, int steps);
    void stopScroll(int index);

    bool withMembers_;
    bool stopping_ = false;
    kit::RowList bonus_, members_;
    std::vector<int> floors_;
    /// Per row index: the 30 s hold and the cycle's ticker.
    std::map<int, TimerId> holds_, scrolls_;
};

}  // namespace nf::summit
