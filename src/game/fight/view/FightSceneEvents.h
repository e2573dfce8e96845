#pragma once
// What the fight scene tells the modes around it, which listen without reaching into the scene.
#include "framework/core/Event.h"

namespace nf::fight {

/// The fight's field and controls are on the scene, before the opening: a mode's overlay may cover them now.
inline constexpr Event<> FightLayersReady{"FightScene.FightLayersReady"};

}  // namespace nf::fight
