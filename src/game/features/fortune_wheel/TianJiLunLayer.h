#pragma once
// The wheel of fortune's screen: the wheel's items with the last result marked, the free turns, the two coins (their
// multiple and score, the one inserted marked), the start (confirmed when it costs sycee, until the player ticks not
// to be asked again), the jackpot with its refresh; the extra rewards with their conditions, the ranking and the two
// feeds under tabs. A result opens the reward list with each reward's multiple. It redraws on the manager's events.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/common/kit/Tabs.h"

namespace nf::fortune_wheel {

class TianJiLunLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "fortune_wheel/TianJiLun";
    static constexpr int kColumns = 5;
    static constexpr float kCell = 96;

    TianJiLunLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void removeUI() override;

    int page() const { return page_; }
    int itemsShown() const { return itemsShown_; }

private:
    void drawItems();
    void drawState();
    void drawList();
    void fillRow(QKWidget& row, int index);
    void start();
    void showResult();

    kit::Tabs tabs_;
    kit::RowList list_;
    int page_ = 0, itemsShown_ = 0;
};

}  // namespace nf::fortune_wheel
