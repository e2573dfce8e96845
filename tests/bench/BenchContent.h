#pragma once
// The built content for a bench's drawing: its pictures through the context's assets, its files and skeletons.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Assets.h"
#include "engine/FileUtils.h"
#include "engine/SkeletonData.h"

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

}  // namespace nf::bench
