#pragma once
// A chapter finished for the first time: its name, its stars in the difficulty with its three boxes (which open
// here), the next chapter's name, story, map and boss, and two ways on, whose actions the chapter map gives: on to
// the next chapter, or back for the stars still missing.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/ButtonPair.h"

namespace nf::campaign {

class MissionStarBox;

class MissionSkipNewLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.mission.MissionSkipNewLayer";
    static constexpr std::string_view kLayout = "campaign/Skip";

    MissionSkipNewLayer();

    void loadData(int mapid, int difficulty);
    /// Each button closes the popup, then runs its action.
    void setBtnHandle(std::function<void()> goOn, std::function<void()> getStars);
    void onShow() override;

    int mapid() const { return mapid_; }
    MissionStarBox* boxes() const { return boxes_.get(); }

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;

private:
    int mapid_ = 0, difficulty_ = 1;
    bool enableEffect_ = false;
    std::shared_ptr<MissionStarBox> boxes_;
    /// Back for the stars, then on: on stands alone in the middle once every star is won.
    std::optional<kit::ButtonPair> ways_;
};

}  // namespace nf::campaign
