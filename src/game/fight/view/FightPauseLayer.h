#pragma once
// The pause panel of a fight: a black veil over the whole screen that takes every touch, with a panel whose two
// buttons go back to the fight or leave it. The controls' pause button pauses the director and shows it. The scene
// holds it in a plain layer above the controls, so the controls stay the scene's top screen (the tutorial guides
// them by that), paused or not.
#include <functional>

#include "game/common/BaseLayer.h"

namespace nf {
class BaseScene;
}

namespace nf::fight {

class FightPauseLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "fight/FightPauseLayer";
    static constexpr std::uint8_t kVeilOpacity = 200;

    /// resume: what going back to the fight does (the scene hides the panel and resumes the director).
    explicit FightPauseLayer(std::function<void()> resume);
    /// Builds the panel, hidden, on the scene above what it holds so far, and returns it.
    static FightPauseLayer* addTo(BaseScene& scene, std::function<void()> resume);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    /// Back to the fight: the panel hides and the director resumes.
    void returnClickHandle();
    /// Leaves the fight (nothing goes to the server) and resumes the director.
    void quitClickHandle();

private:
    std::function<void()> resume_;
};

}  // namespace nf::fight
