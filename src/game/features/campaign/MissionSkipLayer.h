#pragma once
// The animated chapter summary: three effects open it, then the chapter's name, its stars against the stars
// possible, its star-box bar and its story revealed a character at a time, and the two ways on that the chapter map
// gives.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Timers.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/ButtonPair.h"

namespace nf {
class QKArmature;
}

namespace nf::campaign {

class MissionStarBox;

class MissionSkipLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.mission.MissionSkipLayer";
    static constexpr std::string_view kLayout = "campaign/SkipAnim";
    static constexpr double kRevealMs = 66;
    static constexpr int kEffects = 3;
    /// The update of the first effect that starts the other two, and of the third that opens the interface.
    static constexpr int kSecondStartsAt = 3, kInterfaceAt = 22;

    MissionSkipLayer();

    void loadData(int mapid, int difficulty);
    /// Each button closes the popup, then runs its action.
    void setBtnHandle(std::function<void()> goOn, std::function<void()> getStars);
    void onShow() override;
    void refreshUI();

    /// The story shown so far.
    const std::string& revealed() const { return revealed_; }
    /// One step of the reveal: the next whole character of the story.
    void revealNext();
    /// Opens the interface at once, as the third effect's update does.
    void enableInterface();

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;

private:
    void playOpening();
    void removeEffects();

    int mapid_ = 0, difficulty_ = 1;
    bool enabled_ = false;
    std::vector<std::string> story_;
    std::size_t shown_ = 0;
    std::string revealed_;
    TimerId revealTimer_ = 0;
    std::shared_ptr<MissionStarBox> boxes_;
    /// Back for the stars, then on: on stands alone in the middle once every star is won.
    std::optional<kit::ButtonPair> ways_;
    std::vector<std::weak_ptr<QKArmature>> effects_;
    std::function<void()> goOn_, getStars_;
};

}  // namespace nf::campaign
