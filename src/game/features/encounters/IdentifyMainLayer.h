#pragma once
// The hero certificate card: the head hero's portrait and the card's lines, revealed one every 50 ms with a slide, a
// stamp or a count-up as the certificate rows say, ending on the rating once a stamped line is in. A line whose value
// is 0 is left out, and the stacked lines after it close up.
#include <optional>
#include <string_view>
#include <vector>

#include "framework/core/Timers.h"
#include "game/common/BaseLayer.h"
#include "game/features/encounters/IdentifyMainManager.h"

namespace nf::data {
struct RoleIdentifyRow;
}

namespace nf::encounters {

class IdentifyMainLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "encounters/IdentifyMain";
    /// How a line comes into view.
    enum Action { MOVE = 1, MOVE_NUM = 2, EFFECT = 3, SCALE = 4 };
    /// The head hero shown without a head icon.
    static constexpr int kDefaultHead = 77;

    IdentifyMainLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

    void showDelayInfo();
    void playNodeEffect(const data::RoleIdentifyRow& row);
    void showPercentInfo();
    void playTimerChange(QKWidget& widget, int target);
    void onBtnFxClick() {}

    /// The values a count-up to a target shows, tick by tick, after its first 0.
    static std::vector<int> countUpSteps(int target);
    const std::vector<const data::RoleIdentifyRow*>& dataList() const { return dataList_; }
    bool revealing() const { return revealTimer_.has_value(); }
    std::size_t countingUp() const { return timerChangeNode_.size(); }

private:
    void slideIn(QKWidget& label, std::function<void()> then);
    void stopTimers();

    IdentifyRecord detailsInfo_;
    std::vector<const data::RoleIdentifyRow*> dataList_;
    std::size_t showDelayIndex_ = 1;
    int resetPosIndex_ = 1;
    float initPosY_ = 0, initPosDy_ = 0;
    std::optional<TimerId> revealTimer_;
    std::vector<TimerId> timerChangeNode_;
    bool isFirstIn_ = false;
    bool registerEventCallFlag_ = false;
};

}  // namespace nf::encounters
