#pragma once
// The login screen's scene: on entering, every stacked screen closes and the login music starts.
#include "game/common/BaseScene.h"

namespace nf::login {

class LoginScene final : public BaseScene {
public:
    LoginScene();
    void onSceneEnter() override;
};

/// Stops the music and plays the login music, looping.
void playLoginMusic();

}  // namespace nf::login
