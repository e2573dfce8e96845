// The JSON documents scenes are made of: movie-clip descriptions (frames on pages and actions as frame ranges) and the
// scene configuration. Whatever the text, a clip registers and builds or is refused, no action longer than a clip may
// be; a configuration maps names to modules below its folder or is refused.
#include <string>

#include "engine/Assets.h"
#include "framework/core/Game.h"
#include "framework/core/SceneManager.h"
#include "framework/ui/MCLoader.h"
#include "fuzz/FuzzTarget.h"

namespace {

std::vector<std::string> clipSeeds() {
    return {R"({"meta": {"spriteSize": {"w": 10, "h": 12}, "frameFps": 12, "scale": 0.5},
    "frames": {"a": {"frameNum": 2, "frame": {"x": 4, "y": 0}, "registerPoint": {"x": 3, "y": -2}},
               "b": {"frameNum": 4, "pngIndex": 1}, "c": {"frameNum": 5, "frame": {"w": 1e40, "h": -3}}},
    "embed": {"flight": 1, "noShadow": false, "sizeType": "x"},
    "actions": {"default": {"start": 0, "end": 1}, "walk": {"start": 1, "end": 5}, "back": {"start": 3, "end": 2},
                "endless": {"start": -1e300, "end": 1e300}}})",
            R"({"frames": [], "actions": {"a": 5}})"};
}

NF_FUZZ_TARGET(movie_clip, clipSeeds) {
    constexpr std::size_t kMostFrames = 100001;  // the loader's bound on one action, its last frame included
    nf::Game game;
    nf::engine::Assets assets;
    auto& loader = game.emplace<nf::MCLoader>();
    const std::string key(input);
    loader.registerPage(key, "clip.png", 0, false);
    loader.registerPage(key, "clip_1.png", 1, false);
    for (const char* filter : {"", "walk,idle"}) {
        const auto data = loader.buildClipData(key, filter, "null");
        if (!data) continue;
        for (const auto& [name, frames] : data->actions)
            if (frames.size() > kMostFrames) throw nf::fuzz::Fault{"an action longer than a clip may be: " + name};
    }
}

std::vector<std::string> sceneSeeds() {
    return {R"({"scenes": [{"name": "LOGIN", "path": " logic/login/LoginScene.lua "}, {"name": "FIGHT",
        "path": "logic/fight/FightScene"}, {"name": 3, "path": "x"}, {"path": "y"}]})",
            R"({"scenes": {}})"};
}

NF_FUZZ_TARGET(scene_config, sceneSeeds) {
    const std::string folder = "config.";
    const auto scenes = nf::SceneManager::parseGameConfig(input, folder);
    if (!scenes) return;
    for (const auto& [name, module] : *scenes)
        if (module.rfind(folder, 0) != 0) throw nf::fuzz::Fault{"a scene outside its configuration's folder"};
}

}  // namespace
