#pragma once
// The developer entry scene of a debug build (Ctrl+R): the way back into the game's start without restarting the
// program. Plain nodes and two buttons: one restarts into the login, the other opens the developer updater.
#include "engine/Math.h"
#include "framework/core/SceneManager.h"

namespace nf {

class EntryScene final : public ManagedScene {
public:
    static constexpr std::string_view kPath = "scene.entry.EntryScene";
    explicit EntryScene(engine::Size size);
};

}  // namespace nf
