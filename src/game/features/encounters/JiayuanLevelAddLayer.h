#pragma once
// The homestead's level bonuses: the first attribute of the level reached and of the next, and the milestone levels
// (those with extra attributes) with what each grants, scrolled so that the last one reached is at the top.
#include <string>
#include <utility>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::encounters {

class JiayuanLevelAddLayer final : public BaseLayer {
public:
    static constexpr float kRowPitch = 85, kCellWidth = 416;
    static constexpr int kRowsShown = 5;

    JiayuanLevelAddLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    /// The first attribute of a level's row as the popup words it ("无" for none at level 0).
    static std::string firstAttributeText(int level);
    /// What a milestone grants: its entries summed by type, "name+value" after the first.
    static std::string milestoneText(const std::string& breach);
    /// The milestones reached at a level, at least 1: the one to scroll to the top.
    static int reachedOf(const std::vector<std::pair<int, std::string>>& milestones, int level);

private:
    void fill(QKWidget& cell, int index);
    void updateHint();

    std::vector<std::pair<int, std::string>> stateTab_;
    kit::RowList list_;
    int level_ = 0;
};

}  // namespace nf::encounters
