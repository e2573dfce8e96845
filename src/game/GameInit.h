#pragma once
// The game's initialisation: the ordered list of the game's services, built after the framework's. A service may
// use those before it in its constructor; they are destroyed in reverse order at a restart or at the end.
#include <filesystem>

namespace nf {
class Game;

void gameInit(Game& game, const std::filesystem::path& contentDir);
}  // namespace nf
