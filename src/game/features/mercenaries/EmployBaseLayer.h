#pragma once
// The mercenary hall: the top bar and four tabs (own heroes out for hire, the own team, the heroes and the teams other
// players offer), each tab's pane built at its first choice and kept while the hall lives.
#include <array>
#include <optional>
#include <string_view>

#include "game/common/kit/HostedPanes.h"
#include "game/common/kit/TopBarScreen.h"

namespace nf::mercenaries {

class EmployBaseLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.employ.EmployBaseLayer";
    static constexpr std::string_view kLayout = "mercenaries/YongbingBaseLayer";
    static constexpr int kTabs = 4;

    EmployBaseLayer();
    static EmployBaseLayer& open();

    /// Selects a tab 1-4, sending its request; the tab already selected is left alone.
    void updateDetails(int tab);
    void refreshUI();
    std::optional<int> selectedTab() const { return selected_; }
    BaseLayer* pane(int tab) const { return panes_.page(tab); }

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void dispose() override;

private:
    kit::HostedPanes panes_;
    std::optional<int> selected_;
};

}  // namespace nf::mercenaries
