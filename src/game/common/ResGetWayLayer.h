#pragma once
// The list of ways to get what the player lacks: one row per usable way with its icon, its text and a button that
// jumps to the feature. Most jumps leave the list under the screen they open.
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf {

class ResGetWayLayer : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "common/Needmore";

    ResGetWayLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    /// The ways to show, in order; the rows are built when the screen shows.
    void setWayList(std::vector<int> ways) { infoList = std::move(ways); }
    std::vector<int> infoList;
    kit::RowList& rows() { return rows_; }

private:
    void fillRow(QKWidget& row, int index);
    kit::RowList rows_;
};

}  // namespace nf
