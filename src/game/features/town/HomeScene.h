#pragma once
// The main town's scene: it holds the town screen, remembers a jump that a fight result asks for, and plays the
// town's music, or the travel music while the travel home screen is open.
#include <optional>

#include "game/common/BaseScene.h"

namespace nf::town {

class MenuLayer;

class HomeScene final : public BaseScene {
public:
    explicit HomeScene(std::any data = {});

    void onSceneEnter() override;
    void onSceneExit() override;
    /// The next entry closes every screen and opens the screen of that jump type.
    void gotoLayerByType(int type) { jump_ = type; }
    MenuLayer& menu() const { return *menu_; }

    /// The event dispatched each time the town is entered.
    static constexpr Event<> onEnterHomeScene{"onEnterHomeScene"};

private:
    MenuLayer* menu_ = nullptr;
    std::optional<int> jump_;
};

}  // namespace nf::town
