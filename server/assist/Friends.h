#pragma once
// The friends every account has on the stand-in: the cast players who lend heroes (the lends and wishes columns of
// CastPlayerData), in row order. Each offers one of the leading roles, so whichever a player leads with, a friend's
// hero completes its bond.
#include <cstdint>
#include <vector>

#include "world/Cast.h"

namespace nf::server {

class Database;
class Server;

namespace friends {

std::vector<const world::CastPlayer*> castFriends(Server& server);
/// One of them by player id; nullptr for anyone else.
const world::CastPlayer* findFriend(Server& server, std::int64_t playerId);
/// A data folder from when the friends were numbered 900001 to 900004 names them by those numbers in the assists'
/// tables: they become the friends' player ids.
void mendOldFriendIds(Server& server, Database& db);

}  // namespace friends
}  // namespace nf::server
