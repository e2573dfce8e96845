// The travel album on the stand-in: every travel map is an area of six places, each waiting for a treasure kind (the
// treasures in turn). A treasure of the treasure bag taken into its place marks the place and lands in the album bag,
// from which one can be thrown away; three of the bag trade in for the reward of the combination they make, by the
// client's own rule. The album comes after the entry and answers a throw; its count is what the bag still lacks for
// a trade (0: one is ready).
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Server.h"
#include "bag/Bag.h"
#include "common/ContentRows.h"
#include "common/Drops.h"
#include "game/data/EventTables.h"
#include "game/data/StringUtil.h"
#include "login/Players.h"
#include "messages/common.h"
#include "messages/travel.h"
#include "tables/AdventureMapInfoDataColumns.h"
#include "tables/AdventurePreciousDataColumns.h"
#include "tables/FunctionOpenConfigureColumns.h"
#include "travel/Treasures.h"

namespace nf::server {
namespace {

constexpr int kAlbumPlaces = 6, kTradeSize = 3;
constexpr int kAlbumFunction = 2223;
constexpr int kAlbumNoTreasure = 13122, kBadPlace = 13124, kNoTrade = 13125;

std::int64_t albumAsInt(const SqlValue& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
    return 0;
}

void ensureAlbumSchema(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS travel_album (account INTEGER NOT NULL, area INTEGER NOT NULL, idx INTEGER NOT "
        "NULL, PRIMARY KEY (account, area, idx))");
    db.exec(
        "CREATE TABLE IF NOT EXISTS travel_album_bag (account INTEGER NOT NULL, idx INTEGER NOT NULL, treasure "
        "INTEGER NOT NULL, PRIMARY KEY (account, idx))");
}

/// The treasure an album place waits for; 0 for a place the album lacks.
int treasureOf(Server& server, int area, int index) {
    const auto& areas = server.rows().table<data::AdventureMapInfoDataColumns>();
    const auto kinds = travel::treasureKinds(server);
    if (!areas.contains(area) || index < 1 || index > kAlbumPlaces || kinds.empty()) return 0;
    return kinds[std::size_t(area * kAlbumPlaces + index - 1) % kinds.size()];
}

std::vector<s2c::AlbumPlace> albumPlacesOf(Call& call, int area) {
    std::vector<s2c::AlbumPlace> out;
    for (int index = 1; index <= kAlbumPlaces; ++index) {
        const bool got = call.server.db()
                             .scalar("SELECT COUNT(*) FROM travel_album WHERE account = ? AND area = ? AND idx = ?",
                                     {call.session.account, std::int64_t(area), std::int64_t(index)})
                             .value_or(0) > 0;
        out.push_back({area, index, treasureOf(call.server, area, index), got});
    }
    return out;
}

std::map<int, int> albumBagOf(Call& call) {
    std::map<int, int> bag;
    for (const auto& r :
         call.server.db().query("SELECT idx, treasure FROM travel_album_bag WHERE account = ?", {call.session.account}))
        bag[int(albumAsInt(r[0]))] = int(albumAsInt(r[1]));
    return bag;
}

std::vector<s2c::AlbumBagEntry> entriesOf(const std::map<int, int>& bag) {
    std::vector<s2c::AlbumBagEntry> out;
    for (const auto& [index, treasure] : bag) out.push_back({index, treasure});
    return out;
}

/// The trade row the bag makes, by the client's rule.
std::optional<data::AdventurePreciousDataColumns> tradeOf(Server& server, const std::map<int, int>& bag) {
    const auto& rows = server.rows().rows<data::AdventurePreciousDataColumns>();
    std::vector<std::string> items;
    for (const auto& row : rows) items.push_back(row.items);
    std::vector<int> held;
    for (const auto& [index, treasure] : bag) held.push_back(treasure);
    const auto at = data::preciousTrade(items, held);
    if (!at) return std::nullopt;
    return rows[*at];
}

/// What the bag lacks for a trade: 0 when one is ready.
int lacking(Server& server, const std::map<int, int>& bag) {
    if (tradeOf(server, bag)) return 0;
    return std::max(1, kTradeSize - int(bag.size()));
}

void pushAlbum(Call& call) {
    const auto& areas = call.server.rows().table<data::AdventureMapInfoDataColumns>();
    ensureAlbumSchema(call.server.db());
    s2c::TREASURES_OF_ADVENTURE album;
    album.treasureAlbum.emplace();
    for (const auto& [area, row] : areas)
        for (auto& place : albumPlacesOf(call, area)) album.treasureAlbum->push_back(place);
    const auto bag = albumBagOf(call);
    album.hasGotTreasure = entriesOf(bag);
    album.count = lacking(call.server, bag);
    call.push(album);
}

const bool albumTake = Handlers::add<c2s::REQUEST_GOT_TREASURE>([](Call& call, const c2s::REQUEST_GOT_TREASURE& r) {
    auto& db = call.server.db();
    ensureAlbumSchema(db);
    const int area = r.areaId.value_or(0), index = r.index.value_or(0), treasure = r.treasureId.value_or(0);
    const auto places = albumPlacesOf(call, area);
    const bool open = treasure != 0 && treasureOf(call.server, area, index) == treasure &&
                      !places[std::size_t(std::clamp(index, 1, kAlbumPlaces) - 1)].isGot.value_or(false);
    if (!open) return call.refuse(kBadPlace);
    if (travel::heldTreasure(call, treasure) < 1) return call.refuse(kAlbumNoTreasure);
    auto bag = albumBagOf(call);
    int free = 1;
    while (bag.contains(free)) ++free;
    {
        Database::Transaction tx(db);
        travel::takeTreasure(db, call.session.account, treasure);
        db.exec("INSERT INTO travel_album (account, area, idx) VALUES (?, ?, ?)",
                {call.session.account, std::int64_t(area), std::int64_t(index)});
        db.exec("INSERT INTO travel_album_bag (account, idx, treasure) VALUES (?, ?, ?)",
                {call.session.account, std::int64_t(free), std::int64_t(treasure)});
        tx.commit();
    }
    bag[free] = treasure;
    call.push(s2c::REQUEST_GOT_TREASURE{albumPlacesOf(call, area), entriesOf(bag)});
    travel::pushTreasureBag(call);
    pushAlbum(call);  // the trade counter moves with the bag
});

const bool drop = Handlers::add<c2s::DROP_TREASURE>([](Call& call, const c2s::DROP_TREASURE& r) {
    auto& db = call.server.db();
    ensureAlbumSchema(db);
    if (!albumBagOf(call).contains(r.index.value_or(0))) return call.refuse(kAlbumNoTreasure);
    Database::Transaction tx(db);
    db.exec("DELETE FROM travel_album_bag WHERE account = ? AND idx = ?",
            {call.session.account, std::int64_t(r.index.value_or(0))});
    tx.commit();
    pushAlbum(call);
});

const bool trade = Handlers::add<c2s::REQUEST_GOT_REWARD>([](Call& call, const c2s::REQUEST_GOT_REWARD&) {
    auto& db = call.server.db();
    ensureAlbumSchema(db);
    auto bag = albumBagOf(call);
    const auto row = tradeOf(call.server, bag);
    if (!row) return call.refuse(kNoTrade);
    // The treasures the combination matched go; a combination without items takes the first three.
    std::vector<int> spent;
    if (row->items.empty()) {
        for (const auto& [index, treasure] : bag)
            if (int(spent.size()) < kTradeSize) spent.push_back(index);
    } else {
        auto left = bag;
        for (const std::string& piece : data::split(row->items, "|")) {
            const int id = std::atoi(piece.c_str());
            const auto it = std::ranges::find_if(left, [&](const auto& e) { return e.second == id; });
            if (it == left.end()) continue;
            spent.push_back(it->first);
            left.erase(it);
        }
    }
    const auto drops = configuredRewards(call.server, std::to_string(row->reward_id));
    bag::ensureBag(call);
    bag::Changes changes;
    {
        Database::Transaction tx(db);
        for (const int index : spent) {
            db.exec("DELETE FROM travel_album_bag WHERE account = ? AND idx = ?",
                    {call.session.account, std::int64_t(index)});
            bag.erase(index);
        }
        giveDrops(call, tx, drops, changes);
        tx.commit();
    }
    players::pushResources(call, {players::kCoin, players::kSycee});
    bag::pushChanges(call, changes);
    call.push(s2c::REWARD_INFO{drops});
    call.push(s2c::REQUEST_GOT_REWARD{lacking(call.server, bag)});
    pushAlbum(call);  // the bag without the traded treasures
});

// The album follows the entry once the player has reached it.
const bool albumAtLogin = LoginPushes::add([](Call& call) {
    const auto& rows = call.server.rows().table<data::FunctionOpenConfigureColumns>();
    const auto player = players::find(call.server.db(), call.session.account);
    const auto row = rows.find(kAlbumFunction);
    if (!player || (row != rows.end() && row->second.level > player->level)) return;
    pushAlbum(call);
});

}  // namespace
}  // namespace nf::server
