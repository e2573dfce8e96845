// EQUIPMENT_SELL and GEM_UN_MOSAIC, the two equipment requests of the shared popups. The stand-in keeps the pieces an
// account owns (the bag's loose pieces among them) with the coins each fetches, and the gems set in their holes: a
// sale removes the pieces and pays their coins, taking a gem out empties its hole and puts the gem back into the bag.
// A piece or hole the account does not have is refused.
#include <string>
#include <vector>

#include "Server.h"
#include "bag/Bag.h"
#include "messages/common.h"
#include "messages/login.h"

namespace nf::server {
namespace {

constexpr int kEquipmentCoin = 3;  // the coins' resource kind

void ensureEquipmentTables(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS equipment (account INTEGER NOT NULL, id INTEGER NOT NULL, "
        "price INTEGER NOT NULL, PRIMARY KEY (account, id))");
    db.exec(
        "CREATE TABLE IF NOT EXISTS gems (account INTEGER NOT NULL, equip INTEGER NOT NULL, pos INTEGER NOT NULL, "
        "gem INTEGER NOT NULL, PRIMARY KEY (account, equip, pos))");
}

const bool sells = Handlers::add<c2s::EQUIPMENT_SELL>([](Call& call, const c2s::EQUIPMENT_SELL& request) {
    auto& db = call.server.db();
    ensureEquipmentTables(db);
    const std::int64_t account = call.session.account;
    const auto ids = request.ids.value_or(std::vector<std::int64_t>{});
    std::int64_t coins = 0;
    for (const auto id : ids) {
        auto price = db.scalar("SELECT price FROM equipment WHERE account = ? AND id = ?",
                               {account, static_cast<std::int64_t>(id)});
        if (!price) price = bag::loosePiecePrice(call, id);  // a piece of the bag fetches its goods' price
        if (!price) return call.refuse(errors::kBadRequest);
        coins += *price;
    }
    Database::Transaction tx(db);
    for (const auto id : ids) {
        db.exec("DELETE FROM equipment WHERE account = ? AND id = ?", {account, static_cast<std::int64_t>(id)});
        bag::removePiece(call, id);
    }
    if (coins > 0) call.grant(tx, kEquipmentCoin, coins);
    tx.commit();
    call.push(s2c::EQUIPMENT_SELL_RESULT{0, ids, coins});
    call.push(s2c::RESOURCE_UPDATE{std::vector<s2c::ResourceAmount>{{kEquipmentCoin, call.balance(kEquipmentCoin)}}});
});

const bool unsets = Handlers::add<c2s::GEM_UN_MOSAIC>([](Call& call, const c2s::GEM_UN_MOSAIC& request) {
    auto& db = call.server.db();
    ensureEquipmentTables(db);
    const std::int64_t account = call.session.account;
    const auto equip = static_cast<std::int64_t>(request.equipId.value_or(0));
    const std::int64_t pos = request.pos.value_or(0);
    const auto gem =
        db.scalar("SELECT gem FROM gems WHERE account = ? AND equip = ? AND pos = ?", {account, equip, pos});
    if (!gem) return call.refuse(errors::kBadRequest);
    bag::Changes changes;
    Database::Transaction tx(db);
    db.exec("DELETE FROM gems WHERE account = ? AND equip = ? AND pos = ?", {account, equip, pos});
    bag::addGoods(call, static_cast<int>(*gem), 1, changes);  // the gem goes back into the bag
    tx.commit();
    bag::pushChanges(call, changes);
    call.push(s2c::GEM_UN_MOSAIC_RESULT{0, equip, static_cast<int>(pos)});
});

}  // namespace
}  // namespace nf::server
