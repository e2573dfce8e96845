#pragma once
// The anniversary's main screen: a tab for each kind open now, and the chosen kind's page beside them, kept until the
// screen closes. It follows the anniversary's three events.
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/HostedPanes.h"
#include "game/common/kit/RowList.h"

namespace nf::events {

class AnniversaryMainLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.zhounianqing.AnniversaryMainLayer";
    static constexpr std::string_view kLayout = "events/AnniversaryMain";

    AnniversaryMainLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void dispose() override;

    /// Chooses the tab at a position (from 1).
    void select(int position);
    const std::vector<int>& types() const { return types_; }
    int selectedType() const { return selected_; }
    BaseLayer* currentPage() const { return pages_.current(); }
    /// The tab shown for a position (from 1), or null when it is not in view.
    QKWidget* tab(int position) const { return tabs_ ? tabs_.itemAt(position - 1) : nullptr; }

private:
    void fillTab(QKWidget& cell, int index);
    void refreshTabs();

    std::vector<int> types_;
    int selected_ = 0;
    kit::HostedPanes pages_;
    kit::RowList tabs_;
};

}  // namespace nf::events
