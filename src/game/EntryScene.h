#pragma once
// The developer entry scene of a debug build (Ctrl+R): the way back into the game's start without restarting the
// program. Plain nodes and one button, which restarts into the login.
#include "engine/Math.h"
#include "framework/core/SceneManager.h"

namespace nf {

class EntryScene final : public ManagedScene {
public:
    static constexpr std::string_view kPath = "scene.entry.EntryScene";
    explicit EntryScene(engine::Size size);
};

}  // namespace nf
