#pragma once
// What several journeys need besides the player: prepared accounts on the stand-in and the toasts on screen.
#include <string>
#include <string_view>

namespace nf::server {
class Server;
}

namespace nf::test {

class JourneyPlayer;

/// An account whose character stands at that level, with 20000 coins, 300 ingots and 100 stamina.
void addCharacter(server::Server& server, const std::string& account, int level, const std::string& name = "林清风");

/// Whether a toast with that text shows on the current scene.
bool toastSays(const JourneyPlayer& player, std::string_view text);

}  // namespace nf::test
