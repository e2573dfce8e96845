#pragma once
// Where the tests find the built content and the source tree, and a game holding the text catalogue.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "framework/core/Game.h"

namespace nf::test {

std::filesystem::path sourceDir();
/// The content folder that the build made (build/<preset>/content).
std::filesystem::path contentDir();
/// The Python that runs the content builder.
std::string pythonExe();
/// The stand-in server binary that this build made.
std::string serverExe();
/// Fills a folder with links to the built content, all but the effect files: an effect folder that is empty.
void linkContentWithoutEffects(const std::filesystem::path& into);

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
