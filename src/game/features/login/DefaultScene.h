#pragma once
// The splash's scene: it holds one splash panel and does nothing of its own when entered.
#include "game/common/BaseScene.h"

namespace nf::login {

class DefaultLayer;

class DefaultScene final : public BaseScene {
public:
    DefaultScene();
    DefaultLayer& splash() const { return *splash_; }

private:
    std::shared_ptr<DefaultLayer> splash_;
};

}  // namespace nf::login
