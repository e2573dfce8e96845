#pragma once
// The display constants that screens share, set once when the game starts: the frame rates, the window size, the
// sizes of a hero picture and an icon, a font and the two result codes.
#include <string>

#include "engine/Math.h"
#include "framework/core/Game.h"

namespace nf {

struct GameConfig final : Service {
    static constexpr int kDesktopFps = 60;
    static constexpr int kPhoneFps = 30;
    static constexpr int FAIL = 0;
    static constexpr int SUCCUSS = 1;

    /// 60 frames a second on the desktop build, 30 on phones.
    int FPS = kPhoneFps;
    /// The frame rate of every skeleton animation the screens create.
    int ANIM_FPS = 24;
    std::string FONT_TYPE = "Arial";
    /// The window size when the configuration was loaded.
    engine::Size WS;
    engine::Size COMMON_IMAGE_SIZE{314, 493};
    engine::Size COMMON_ICON_SIZE{100, 100};

    /// The configuration of this build; loading it sets the director's frame rate.
    static GameConfig& load(Game& game, bool desktopBuild, engine::Size windowSize);
};

}  // namespace nf
