#pragma once
// The hall's own heroes: a row for every hire slot, locked until its VIP level, free to dispatch a hero into, or
// showing the hero out with what he earned, how long he is out and how often he was hired, and his recall.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::mercenaries {

class EmployRoleLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "mercenaries/EmployRoleCell1";

    EmployRoleLayer();
    void refreshUI();

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void removeUI() override;

private:
    void fillCell(QKWidget& cell, int index);
    void pickHero();
    void recall(int slot);
    void askVip(int slot);

    kit::RowList rows_;
    /// Read once when the pane is made: a VIP rise shows when the hall is opened anew.
    int openSlots_ = 0;
};

}  // namespace nf::mercenaries
