/*
 * Picks the cast players who lend heroes as every account's friends, keeping cast order, finds one
 * by player id under the same test, and moves assist rows from the old friend numbers to those
 * player ids.
 */
#include "assist/Friends.h"

#include "Server.h"

namespace nf::server::friends {

std::vector<const world::CastPlayer*> castFriends(Server& server) {
    std::vector<const world::CastPlayer*> out;
    for (const auto& p : world::cast(server).players())
        if (!p.lends.empty()) out.push_back(&p);
    return out;
}

const world::CastPlayer* findFriend(Server& server, std::int64_t playerId) {
    const auto* p = world::cast(server).player(playerId);
    return p && !p->lends.empty() ? p : nullptr;
}

void mendOldFriendIds(Server& server, Database& db) {
    constexpr std::int64_t kOldBase = 900000;
    const auto friends = castFriends(server);
    // OR IGNORE skips a row whose renamed key is already taken.
    for (std::size_t i = 0; i < friends.size() && i < 4; ++i)
        for (const char* table : {"assist_borrows", "assist_lends", "assist_uses"})
            db.exec(std::string("UPDATE OR IGNORE ") + table + " SET friend = ? WHERE friend = ?",
                    {friends[i]->playerId, kOldBase + friends[i]->row});
}

}  // namespace nf::server::friends
