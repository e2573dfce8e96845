#include "world/PlayerIds.h"

#include <stdexcept>

#include "Database.h"

namespace nf::server::world {

int serverOfLogin(int groupId, int named) {
    if (named <= 0) return groupId * kGroupSpan + 1;
    if (named < kGroupSpan) return groupId * kGroupSpan + named;
    return named;
}

std::int64_t newAccountId(Database& db, int serverId) {
    const std::int64_t first = playerIdOf(serverId, 1);
    const auto last =
        db.scalar("SELECT MAX(id) FROM accounts WHERE id >= ? AND id < ?", {first, playerIdOf(serverId, kCastBase)});
    const std::int64_t id = last ? *last + 1 : first;
    if (numberOf(id) >= kCastBase) throw std::runtime_error("accounts: the server has no number left");
    return id;
}

std::optional<std::int64_t> accountOf(Database& db, std::int64_t playerId) {
    if (playerId <= 0 || isCast(playerId)) return std::nullopt;
    if (!db.scalar("SELECT 1 FROM accounts WHERE id = ?", {playerId})) return std::nullopt;
    return playerId;
}

}  // namespace nf::server::world
