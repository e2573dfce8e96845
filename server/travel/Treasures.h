#pragma once
// The travel treasure bag on the stand-in, which the album's takes draw on: what the account holds of a treasure,
// taking one out, and telling the client.
#include <cstdint>
#include <utility>
#include <vector>

namespace nf::server {

class Call;
class Database;
class Server;

namespace travel {

/// The treasure kinds of the goods table, in row order.
std::vector<int> treasureKinds(Server& server);
/// How many of a treasure the account's treasure bag holds.
int heldTreasure(Call& call, int treasureId);
/// One treasure out of the bag, inside the caller's transaction; false when none is held.
bool takeTreasure(Database& db, std::int64_t account, int treasureId);
/// The treasure achievements the account has reached, dig's and bury's (0 for none), as the client is told them.
std::pair<int, int> reachedAchievements(Call& call);
/// The bag (TREASURE_BAG) and the map's marks (SEND_RED_POINT) to the client.
void pushTreasureBag(Call& call);

}  // namespace travel
}  // namespace nf::server
