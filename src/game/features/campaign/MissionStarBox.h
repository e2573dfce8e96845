#pragma once
// A chapter's stars in one difficulty as a bar carrying up to three chapter boxes: a box whose stars are reached
// glows and opens with a tap; one out of reach previews its rewards; a claimed one shows itself open. Host screens
// embed it as a child widget and forward their registrations (callRegisterEvents, callRemoveEvents) to it.
#include <array>
#include <functional>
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

/// How a star-box bar draws and acts: the chapter map's bar, or the chapter-complete popup's.
struct StarBoxLook {
    std::string_view shut = "ui_new/mission/icon_pass.png", opened = "ui_new/mission/icon_pass2.png";
    Vec2 glowAt{0, 10};
    float glowScale = 0.65f;
    /// The label reads the stars against the box's ("12/15"), else the box's stars alone.
    bool starsOfNeed = false;
    /// An opened box keeps its label, so that the chapter's count stays in sight.
    bool labelWhenOpened = false;
    /// A tap reads the chapter's boxes again first.
    bool reloadOnTap = true;
    /// After a box was asked to open.
    std::function<void(const data::StageBoxRow&)> afterOpen{};

    static StarBoxLook chapterComplete();
};

/// The label of a box: its stars, or the stars reached against them (capped at them).
std::string starBoxLabel(const StarBoxLook& look, int stars, int need);

class MissionStarBox final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "campaign/Star_box";
    static constexpr int kSlots = 3;
    static constexpr std::string_view kGlow = "northClimbBox";

    MissionStarBox();

    void setLook(StarBoxLook look) { look_ = std::move(look); }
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

    StarBoxLook look_;
    std::vector<const data::StageBoxRow*> boxList_;
    QKLoadingBar* bar_ = nullptr;
    std::array<QKButton*, kSlots> buttons_{};
    std::array<QKLabel*, kSlots> labels_{};
};

}  // namespace nf::campaign
