#pragma once
// Before a cave fight: the floor's two battle options with the reward each adds, accepted or not, a paid refresh of
// the options, and the start of the fight. The choice is kept on the floor's own record.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/features/cave/NorthClimbManager.h"

namespace nf::cave {

class ClimbChooseLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.climb.ClimbChooseLayer";
    static constexpr std::string_view kLayout = "cave/ClimbChoose";

    ClimbChooseLayer();

    void loadMissionInfo(CaveFloorPtr floorRecord) { record_ = std::move(floorRecord); }
    const CaveFloorPtr& record() const { return record_; }
    void onShow() override;
    void refreshUI();
    /// A click on option 1 or 2, and a touch that ends on its check box.
    void clickOption(int option);
    void touchCheckBox(int option);

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

private:
    void drawOption(int option);

    CaveFloorPtr record_;
    int price_ = 0;
};

}  // namespace nf::cave
