#pragma once
// The two bonuses of the floor the map shows: the time bonus (the multiplier of this minute's window and of the
// floor's high window) and the union bonus (whether the own position on this floor has it, for how long, and what
// it adds an hour).
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/features/summit/PeakScreens.h"

namespace nf::summit {

class PeakSJBuffLayer final : public BaseLayer, public FloorPopup, public Refreshable {
public:
    static constexpr std::string_view kLayout = "summit/LunJianSJBuff";
    PeakSJBuffLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void setInfo(int layer) override;
    void refreshUI() override;

private:
    int layer_ = 0;
};

class PeakZZCCBuffLayer final : public BaseLayer, public FloorPopup {
public:
    static constexpr std::string_view kLayout = "summit/LunJianZZCCBuff";
    static constexpr double kTickMs = 1000;
    PeakZZCCBuffLayer();
    void registerEvents() override;
    void setInfo(int layer) override;
    /// Draws how long the union bonus has run, or the not-active texts once it no longer runs.
    void updateTimeInfo();
    /// Whether the own position on this floor has the union bonus now.
    bool active() const;

private:
    void showActive(bool on);
    int layer_ = 0;
    bool ticking_ = false;
};

}  // namespace nf::summit
