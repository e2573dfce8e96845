#pragma once
// What the guild wars' journeys set up alike on the stand-in: a guild the account founds, of a prosperity that
// places it where the journey needs it, with three cast players of the server as members and the account in the
// post asked for.
#include <cstdint>
#include <string>

#include "Server.h"
#include "support/JourneySupport.h"
#include "world/Cast.h"
#include "world/SharedState.h"

namespace nf::test {

inline std::int64_t accountOf(server::Server& s, const std::string& account) {
    return s.db().scalar("SELECT id FROM accounts WHERE user_id = ?", {account}).value_or(0);
}

inline std::int64_t foundWarGuild(server::Server& s, const std::string& account, server::world::Post post,
                                  std::int64_t prosperity) {
    addCharacter(s, account, 40);
    const auto guildId = server::world::foundGuild(s, accountOf(s, account), "铁衣门", "2_3_5_1").value();
    auto g = *server::world::guild(s.db(), guildId);
    g.prosperity = prosperity;
    server::world::saveGuild(s.db(), g);
    for (int row = 1; row <= 3; ++row) {
        const auto id = server::world::cast(s).players().at(std::size_t(row - 1)).playerId;
        server::world::leave(s.db(), id);
        server::world::join(s, guildId, id);
    }
    if (post != server::world::Post::Leader) server::world::setPost(s.db(), guildId, accountOf(s, account), post);
    return guildId;
}

}  // namespace nf::test
