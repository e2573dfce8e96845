#pragma once
// The arena's challenge list: the player's own entry first, then the opponents, each of whom can be looked at or
// set against the player's main line-up. Challenge fights come with the arena's own screens.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"

namespace s2c {
struct ARENA_PLAYER_LIST;
}

namespace nf::arena {

struct ArenaEntry {
    std::int64_t playerId = 0;
    std::string name;
    int level = 0;
    long long power = 0;
    int rank = 0;
    int icon = 0;
    int challengeCount = 0, winCount = 0;
};

class ArenaManager final : public Manager {
public:
    static constexpr Event<> UPDATE_PLAYER_LIST{"ArenaManager.updatePlayerList"};

    ArenaManager();
    void restart() override;

    /// Asks for the challenge list under the loading veil.
    void updatePlayerList();
    /// The player's line-up view ("show") or the challenge view ("vs").
    void showDetail(std::int64_t playerId, std::string kind);
    /// The challenge list screen, which asks for the list.
    void openArenaLayer();

    const std::vector<ArenaEntry>& playerList() const { return playerList_; }
    /// The entry of a player on the list, or null.
    const ArenaEntry* entryOf(std::int64_t playerId) const;
    /// "0%" without challenges, else the whole part of wins * 100 / challenges and "%".
    static std::string winRate(const ArenaEntry& entry);

private:
    void onReceivePlayerList(const s2c::ARENA_PLAYER_LIST& message);

    std::vector<ArenaEntry> playerList_;
};

}  // namespace nf::arena
