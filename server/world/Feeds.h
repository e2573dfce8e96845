#pragma once
// Server-wide record feeds of the timed mini-games: each win or play is an entry of a named feed, keyed by player id
// (real or cast), newest first. A player pages its own entries; everyone sees the newest entries of all.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "messages/common.h"
#include "world/Rankings.h"

namespace nf::server {

class Database;
class Server;

namespace world {

struct FeedEntry {
    std::int64_t player = 0;
    std::string name;
    std::int64_t at = 0;  // milliseconds of the server's clock
    std::int64_t value = 0;
    std::string body;  // what the feature writes: its rewards, as text
};

/// Adds an entry inside the caller's transaction.
void addFeed(Database& db, std::string_view feed, const FeedEntry& entry);
/// Entries newest first: a player's own (skipping what it holds), or everyone's when player is 0.
std::vector<FeedEntry> feedPage(Database& db, std::string_view feed, std::int64_t player, int held, int wanted);
/// Writes the cast's entries of a feed once, when the feed has none yet.
void seedFeed(Server& server, std::string_view feed, const std::function<std::vector<FeedEntry>(Server&)>& entries);

/// Rewards as an entry's body: "kind_item_count" joined by "|" (read back with awardDrops, common/Drops.h).
std::string dropsText(const std::vector<s2c::DropItem>& drops);
/// A player's name, real or cast; empty for an id nobody has.
std::string playerName(Server& server, std::int64_t playerId);
/// The name of a player's server as the cast's servers name it.
std::string serverName(Server& server, std::int64_t playerId);

/// A board's page as a feature's ranking rows ({rank, name, score, serverName}).
template <class Row>
std::vector<Row> rankRows(Server& server, const RankPage& page) {
    std::vector<Row> out;
    for (const auto& row : page.rows)
        out.push_back({row.place, playerName(server, row.id), int(row.value), serverName(server, row.id)});
    return out;
}

}  // namespace world
}  // namespace nf::server
