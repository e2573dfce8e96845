#pragma once
// The first-week power goals: the power the server counts and the time left, the two special rewards, and the
// thresholds in order (unclaimed first), each with its rewards and a claim once the power reaches it.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::tasks {

struct PowerActivityRow;

class SevenDaysPowerLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "tasks/SevenDaysPowerLayer";
    static constexpr int kSpecials = 2, kCountdownId = 2002;

    SevenDaysPowerLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    int rowCount() const { return rows_.count(); }
    /// The shown row of a reward (from 0), or null when it is not in view.
    QKWidget* rewardRow(int index) const { return rows_.itemAt(index); }

private:
    void refresh();
    void fillRow(QKWidget& row, int index);
    void fillClaim(QKWidget& holder, const PowerActivityRow& reward);

    kit::RowList rows_;
};

}  // namespace nf::tasks
