#pragma once
// Where the tests find the built content and the source tree, and a game holding the text catalogue.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Game.h"

namespace nf::engine {
class Assets;
}

namespace nf::test {

std::filesystem::path sourceDir();
/// The content folder that the build made (build/<preset>/content).
std::filesystem::path contentDir();
/// Points the asset caches at the built content's art: a picture by its path in the content folder, and the atlases
/// of its index.
void useContentArt(engine::Assets& assets);
/// The Python that runs the content builder.
std::string pythonExe();
/// The stand-in server binary that this build made.
std::string serverExe();
/// Fills a folder with links to the built content, all but the effect files: an effect folder that is empty.
void linkContentWithoutEffects(const std::filesystem::path& into);

class TempDir;

/// For as long as it lives, the game reads the built content without its effect files (a linked copy whose effect
/// folders are empty), with the skeleton cache emptied on the way in and out. Needs a running game's file system.
class ContentWithoutEffects {
public:
    ContentWithoutEffects();
    ~ContentWithoutEffects();
    ContentWithoutEffects(const ContentWithoutEffects&) = delete;
    ContentWithoutEffects& operator=(const ContentWithoutEffects&) = delete;

private:
    std::unique_ptr<TempDir> dir_;
    std::vector<std::string> kept_;
};

/// A running Game that owns the built text catalogue.
class TextsGame {
public:
    TextsGame();
    ~TextsGame();
    Game& game() { return *game_; }

private:
    std::unique_ptr<Game> game_;
};

/// A running Game with the built text catalogue and static data, where the given tables (name -> compiled bytes,
/// see TableBytes) stand in for the built ones.
class DataGame {
public:
    explicit DataGame(std::map<std::string, std::string> tables = {});
    ~DataGame();
    Game& game() { return *game_; }

private:
    std::unique_ptr<Game> game_;
};

}  // namespace nf::test
