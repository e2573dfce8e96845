#pragma once
// The ticket bag: the tickets usable today or tomorrow, one slot for each top-up size with the count held; today's
// slots with tickets carry a red point.
#include "game/common/BaseLayer.h"

namespace nf::top_up {

class TicketBagLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "top_up/Zengquanbag";
    static constexpr int kMaxTicketNum = 6;
    static constexpr int kToday = 1, kTomorrow = 2;

    TicketBagLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    void refreshUI();
    void selectTab(int tab);
    int tab() const { return tab_; }
    /// The count a slot shows (1 to 6).
    int countAt(int slot) const;

private:
    int tab_ = kToday;
};

}  // namespace nf::top_up
