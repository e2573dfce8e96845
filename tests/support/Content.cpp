/*
 * Gives tests the paths fixed at build time, and sets up games and asset caches that read the
 * built content. Part of that content can be replaced: effect files are hidden behind a folder of
 * links, and single tables by bytes the test supplies.
 */
#include "support/Content.h"

#include <optional>
#include <string_view>

#include "engine/Assets.h"
#include "engine/FileUtils.h"
#include "engine/SkeletonData.h"
#include "game/data/BaseDataManager.h"
#include "game/data/Texts.h"
#include "support/StandIn.h"

namespace nf::test {

std::filesystem::path sourceDir() { return NF_SOURCE_DIR; }
std::filesystem::path contentDir() { return NF_CONTENT_DIR; }

void useContentArt(engine::Assets& assets) {
    const std::string content = contentDir().string();
    // The folder's path is captured by value because the resolver is kept after this function
    // returns. A name with no file behind it gives nullopt, not a path that fails later.
    assets.setResolver([content](std::string_view name) -> std::optional<std::string> {
        std::string path = content + "/" + std::string(name);
        if (std::filesystem::exists(path)) return path;
        return std::nullopt;
    });
    assets.loadAtlasIndex("art/index.json");
}
std::string pythonExe() { return NF_PYTHON; }
std::string serverExe() { return NF_SERVER_EXE; }

void linkContentWithoutEffects(const std::filesystem::path& into) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(contentDir())) {
        const auto name = entry.path().filename();
        if (name == "effect") continue;
        // This folder is made for real and its entries linked one by one, since a link to the
        // whole would bring its inner effect folder along.
        if (name == "fightmap") {
            fs::create_directories(into / name);
            for (const auto& inner : fs::directory_iterator(entry.path()))
                if (inner.path().filename() != "effect")
                    fs::create_symlink(inner.path(), into / name / inner.path().filename());
            continue;
        }
        fs::create_symlink(entry.path(), into / name);
    }
    fs::create_directories(into / "effect");
}

// The old search paths are kept before they are replaced, and the cache is emptied last, so
// skeletons loaded from the full content are not reused.
ContentWithoutEffects::ContentWithoutEffects() : dir_(std::make_unique<TempDir>()) {
    linkContentWithoutEffects(dir_->path());
    auto* files = engine::FileUtils::current();
    kept_ = files->getSearchPaths();
    files->setSearchPaths({dir_->path().string()});
    engine::ArmatureDataCache::current()->clear();
}

// This body runs before the members are destroyed, so the search paths leave the linked folder
// while it still exists.
ContentWithoutEffects::~ContentWithoutEffects() {
    engine::FileUtils::current()->setSearchPaths(kept_);
    engine::ArmatureDataCache::current()->clear();
}

TextsGame::TextsGame() : game_(std::make_unique<Game>()) {
    game_->emplace<data::Texts>(data::Texts::load(contentDir()));
}

TextsGame::~TextsGame() = default;

DataGame::DataGame(std::map<std::string, std::string> tables) : game_(std::make_unique<Game>()) {
    game_->emplace<data::Texts>(data::Texts::load(contentDir()));
    auto built = data::BaseDataManager::folder(contentDir());
    game_->emplace<data::BaseDataManager>(
        [built, tables = std::move(tables)](std::string_view name) -> std::optional<std::string> {
            // A given table hides the whole built table of the same name, with no merging of rows;
            // other names fall through to the built folder.
            if (const auto it = tables.find(std::string(name)); it != tables.end()) return it->second;
            return built(name);
        });
}

DataGame::~DataGame() = default;

}  // namespace nf::test
