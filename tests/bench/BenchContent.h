#pragma once
// The built content for a bench's drawing (its pictures through the context's assets, its files and skeletons), and
// a context to draw in.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Assets.h"
#include "engine/FileUtils.h"
#include "engine/Renderer.h"
#include "engine/SkeletonData.h"
#include "host/Window.h"

namespace nf::bench {

struct BenchContent {
    std::filesystem::path folder = NF_CONTENT_DIR;
    engine::FileUtils files;
    engine::ArmatureDataCache armatures;

    explicit BenchContent(engine::Assets& assets) {
        assets.setResolver([folder = folder](std::string_view name) -> std::optional<std::string> {
            const auto path = folder / std::string(name);
            return std::filesystem::exists(path) ? std::optional<std::string>(path.string()) : std::nullopt;
        });
        assets.loadAtlasIndex("art/index.json");
        files.setSearchPaths({folder.string() + "/"});
    }
};

/// A small off-screen window whose context a bench draws in, with the content's pictures.
struct BenchDrawing {
    host::Window window{[] {
        host::WindowOptions options;
        options.offscreen = true;
        options.width = 64;
        options.height = 64;
        return options;
    }()};
    engine::Renderer renderer;
    engine::Assets assets;
    BenchContent content{assets};
};

}  // namespace nf::bench
