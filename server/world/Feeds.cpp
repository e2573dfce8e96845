/*
 * Stores named feeds in one database table and pages them back, newest first by insertion number.
 * The functions that read or write the table create it when needed, so no set-up call has to come
 * before them. Seeding fills an empty feed through the same insert that live entries use. The
 * remaining helpers turn rewards into text and ids into shown names.
 */
#include "world/Feeds.h"

#include <algorithm>

#include <fmt/format.h>

#include "Server.h"
#include "world/Cast.h"
#include "world/PlayerIds.h"
#include "world/SharedState.h"

namespace nf::server::world {
namespace {

constexpr int kMostEntries = 50;

void ensureFeedsSchema(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS feeds (seq INTEGER PRIMARY KEY AUTOINCREMENT, feed TEXT NOT NULL, "
        "player INTEGER NOT NULL, name TEXT NOT NULL, at INTEGER NOT NULL, value INTEGER NOT NULL, body TEXT NOT "
        "NULL)");
}

}  // namespace

void addFeed(Database& db, std::string_view feed, const FeedEntry& e) {
    ensureFeedsSchema(db);
    db.exec("INSERT INTO feeds (feed, player, name, at, value, body) VALUES (?, ?, ?, ?, ?, ?)",
            {std::string(feed), e.player, e.name, e.at, e.value, e.body});
}

std::vector<FeedEntry> feedPage(Database& db, std::string_view feed, std::int64_t player, int held, int wanted) {
    ensureFeedsSchema(db);
    // A request for 80 entries gets 50; a negative count gets none, and a negative held skips
    // none.
    const int count = std::clamp(wanted, 0, kMostEntries), skip = std::max(held, 0);
    const auto rows =
        player != 0 ? db.query(
                          "SELECT player, name, at, value, body FROM feeds WHERE feed = ? AND player = ? "
                          "ORDER BY seq DESC LIMIT ? OFFSET ?",
                          {std::string(feed), player, count, skip})
                    : db.query(
                          "SELECT player, name, at, value, body FROM feeds WHERE feed = ? ORDER BY seq DESC LIMIT ? "
                          "OFFSET ?",
                          {std::string(feed), count, skip});
    std::vector<FeedEntry> out;
    for (const auto& r : rows) out.push_back({asInt(r[0]), asText(r[1]), asInt(r[2]), asInt(r[3]), asText(r[4])});
    return out;
}

void seedFeed(Server& server, std::string_view feed, const std::function<std::vector<FeedEntry>(Server&)>& entries) {
    auto& db = server.db();
    ensureFeedsSchema(db);
    // A single entry of any origin stops the seeding, so this has to run before the feature's
    // first addFeed.
    if (db.scalar("SELECT COUNT(*) FROM feeds WHERE feed = ?", {std::string(feed)}).value_or(0) > 0) return;
    Database::Transaction tx(db);
    // The entries should come oldest first, as the last one added is shown first. The transaction
    // keeps them all or none, so a failure halfway leaves the feed empty for another try.
    for (const FeedEntry& e : entries(server)) addFeed(db, feed, e);
    tx.commit();
}

std::string dropsText(const std::vector<s2c::DropItem>& drops) {
    std::string out;
    // Two drops give "1_20_3|1_21_1"; a field that is not set is written as 0.
    for (const auto& d : drops)
        out += fmt::format("{}{}_{}_{}", out.empty() ? "" : "|", d.type.value_or(0), d.itemId.value_or(0),
                           d.number.value_or(0));
    return out;
}

std::string playerName(Server& server, std::int64_t playerId) {
    const auto shown = card(server, playerId);
    return shown ? shown->name : std::string();
}

std::string serverName(Server& server, std::int64_t playerId) {
    // Worked out from the id alone, so the player need not exist; a server the cast does not list
    // gives an empty name.
    const auto* shown = cast(server).server(serverOf(playerId));
    return shown ? shown->name : std::string();
}

}  // namespace nf::server::world
