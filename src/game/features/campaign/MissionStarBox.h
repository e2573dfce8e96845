#pragma once
// A chapter's stars in one difficulty as a bar carrying up to three chapter boxes: a box whose stars are reached
// glows and opens with a tap; one out of reach previews its rewards; a claimed one shows itself open. Host screens
// embed it as a child widget and forward their registrations (callRegisterEvents, callRemoveEvents) to it.
#include <array>
#include <string_view>
#include <vector>

#include "framework/core/QKArray.h"
#include "game/common/BaseLayer.h"
#include "game/data/RewardDisplay.h"

namespace nf {
class QKButton;
class QKLabel;
class QKLoadingBar;
}  // namespace nf
namespace nf::data {
struct StageBoxRow;
}

namespace nf::campaign {

class MissionStarBox final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "campaign/Star_box";
    static constexpr int kSlots = 3;
    static constexpr std::string_view kGlow = "northClimbBox";

    MissionStarBox();

    void loadData(int mapid, int difficulty);
    void refreshBoxList();
    void callRegisterEvents();
    void callRemoveEvents();
    /// The rewards of every reward configuration of a "," list, in order.
    static QKArray<data::RewardDisplay> calculateReward(std::string_view rewardIds);

    int mapid = 0, difficulty = 1;
    const std::vector<const data::StageBoxRow*>& boxList() const { return boxList_; }

    void initUI(const WidgetPtr& ui) override;

private:
    void onOpenBoxClickHandle(int index);

    std::vector<const data::StageBoxRow*> boxList_;
    QKLoadingBar* bar_ = nullptr;
    std::array<QKButton*, kSlots> buttons_{};
    std::array<QKLabel*, kSlots> labels_{};
};

}  // namespace nf::campaign
