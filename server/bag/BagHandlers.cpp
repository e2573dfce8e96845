// The bag on the stand-in: goods and pieces in SQLite, the bag message at the entry, and using goods (one, a count
// at once, a box that needs its key). A use takes the goods (and keys), gives what they hold, and tells the client
// the changes, the rewards and the use, in that order, after the commit.
#include <set>
#include <string>

#include "bag/Bag.h"
#include "common/ContentRows.h"
#include "common/Drops.h"
#include "common/ServerTables.h"
#include "game/data/DropRecord.h"
#include "growth/HeroGrowth.h"
#include "growth/SkyBooks.h"
#include "heroes/Heroes.h"
#include "login/Players.h"
#include "messages/common.h"
#include "messages/login.h"
#include "pets/Pets.h"
#include "tables/BoxKeyCoupleColumns.h"
#include "tables/EquipmentTemplateDataColumns.h"
#include "tables/GiftPackDataColumns.h"
#include "tables/ItemDataColumns.h"

namespace nf::server::bag {
namespace {

constexpr int kAdd = 0, kChange = 1, kDelete = 2;
constexpr int kBagGoods = 1, kHero = 2;
constexpr int kItem = 3, kBox = 4;
/// The res_type of goods that refill a recoverable counter (the stamina drop kind), and the treasure maps' kind.
constexpr int kCounterRefill = 126, kTreasureMapKind = 56;
/// Piece instance ids: the account id times this, plus a running number.
constexpr std::int64_t kPieceBlock = 100000;
/// The growth of a piece whose template names none, in hundredths.
constexpr int kPlainGrow = 100;

struct StarterGoods {
    int item;
    int count;
};
/// What a new character finds in its bag: one coin bag, which the coin dialog offers the first time coins run short.
constexpr StarterGoods kStarterGoods[] = {{1211, 4},  {1221, 2}, {1102, 60}, {1104, 10},
                                          {30003, 1}, {5005, 2}, {5006, 1}};
struct StarterPiece {
    int item;
    int holes;
};
constexpr StarterPiece kStarterPieces[] = {{2001, 1}, {2009, 0}};

struct RetiredGoods {
    int was;
    int is;
};
/// Goods templates folded into another that was the same good: an account that still holds the old one holds the
/// new one instead, and a grant kept from before (a mail, an offer) gives the new one.
constexpr RetiredGoods kRetiredGoods[] = {{1002, 30010}, {1005, 30003}};

int currentGoods(int itemId) {
    for (const auto& r : kRetiredGoods)
        if (r.was == itemId) return r.is;
    return itemId;
}

/// Moves what the account holds of retired templates into the templates that took their place.
void moveRetiredGoods(Call& call) {
    auto& db = call.server.db();
    const std::int64_t account = call.session.account;
    for (const auto& r : kRetiredGoods) {
        const auto held =
            db.scalar("SELECT num FROM bag_items WHERE account = ? AND item = ?", {account, std::int64_t{r.was}});
        if (!held) continue;
        Database::Transaction tx(db);
        db.exec("DELETE FROM bag_items WHERE account = ? AND item = ?", {account, std::int64_t{r.was}});
        if (*held > 0)
            db.exec(
                "INSERT INTO bag_items VALUES (?, ?, ?) ON CONFLICT (account, item) DO UPDATE SET num = num + "
                "excluded.num",
                {account, std::int64_t{r.is}, *held});
        tx.commit();
    }
}

void ensureTables(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS bag_items (account INTEGER NOT NULL, item INTEGER NOT NULL, num INTEGER NOT "
        "NULL, PRIMARY KEY (account, item))");
    db.exec(
        "CREATE TABLE IF NOT EXISTS pieces (account INTEGER NOT NULL, id INTEGER NOT NULL, item INTEGER NOT NULL, "
        "level INTEGER NOT NULL, quality INTEGER NOT NULL, base_attr TEXT NOT NULL, extra_attr TEXT NOT NULL, "
        "grow INTEGER NOT NULL, hole_num INTEGER NOT NULL, star INTEGER NOT NULL, fail_fix INTEGER NOT NULL, "
        "refine_level INTEGER NOT NULL, wearer INTEGER NOT NULL, PRIMARY KEY (account, id))");
    db.exec(
        "CREATE TABLE IF NOT EXISTS gems (account INTEGER NOT NULL, equip INTEGER NOT NULL, pos INTEGER NOT NULL, "
        "gem INTEGER NOT NULL, PRIMARY KEY (account, equip, pos))");
    db.exec("CREATE TABLE IF NOT EXISTS bag_started (account INTEGER PRIMARY KEY)");
}

s2c::BagChangeRecord itemChange(int type, int item, std::int64_t num) {
    s2c::BagChangeRecord change;
    change.type = type;
    change.item = s2c::BagItemRecord{item, static_cast<int>(num)};
    return change;
}

constexpr const char* kPieceColumns =
    "id, item, level, quality, base_attr, extra_attr, grow, hole_num, star, fail_fix, refine_level";

s2c::HeroEquipRecord recordOf(Call& call, const SqlRow& r) {
    s2c::HeroEquipRecord p;
    p.userid = asInt(r[0]);
    p.id = static_cast<int>(asInt(r[1]));
    p.level = static_cast<int>(asInt(r[2]));
    p.quality = static_cast<int>(asInt(r[3]));
    p.base_attr = asText(r[4]);
    p.extra_attr = asText(r[5]);
    p.grow = static_cast<int>(asInt(r[6]));
    p.holeNum = static_cast<int>(asInt(r[7]));
    p.star = static_cast<int>(asInt(r[8]));
    p.starFailFix = static_cast<int>(asInt(r[9]));
    p.refineLevel = static_cast<int>(asInt(r[10]));
    p.stepLevel = 0;
    p.throughLevel = 0;
    p.stepExp = 0;
    std::vector<s2c::HoleGemRecord> gems;
    for (const auto& g :
         call.server.db().query("SELECT pos, gem FROM gems WHERE account = ? AND equip = ? ORDER BY pos",
                                {call.session.account, *p.userid}))
        gems.push_back({static_cast<int>(asInt(g[0])), static_cast<int>(asInt(g[1]))});
    p.gem = gems;
    return p;
}

std::vector<s2c::HeroEquipRecord> piecesWhere(Call& call, std::string_view where, std::vector<SqlValue> params) {
    std::vector<s2c::HeroEquipRecord> list;
    const std::string sql =
        std::string("SELECT ") + kPieceColumns + " FROM pieces WHERE " + std::string(where) + " ORDER BY id";
    for (const auto& r : call.server.db().query(sql, params)) list.push_back(recordOf(call, r));
    return list;
}

}  // namespace

void ensureBag(Call& call) {
    auto& db = call.server.db();
    ensureTables(db);
    moveRetiredGoods(call);
    const std::int64_t account = call.session.account;
    if (db.scalar("SELECT COUNT(*) FROM bag_started WHERE account = ?", {account}).value_or(0)) return;
    Database::Transaction tx(db);
    db.exec("INSERT INTO bag_started VALUES (?)", {account});
    Changes ignored;  // the entry's bag message tells the client
    for (const auto& g : kStarterGoods) addGoods(call, g.item, g.count, ignored);
    for (const auto& p : kStarterPieces) {
        const std::int64_t id = addPiece(call, p.item, ignored);
        db.exec("UPDATE pieces SET hole_num = ? WHERE account = ? AND id = ?", {std::int64_t{p.holes}, account, id});
    }
    tx.commit();
}

std::int64_t goodsCount(Call& call, int itemId) {
    itemId = currentGoods(itemId);
    ensureTables(call.server.db());
    return call.server.db()
        .scalar("SELECT num FROM bag_items WHERE account = ? AND item = ?",
                {call.session.account, std::int64_t{itemId}})
        .value_or(0);
}

void addGoods(Call& call, int itemId, std::int64_t count, Changes& changes) {
    if (count <= 0) return;
    itemId = currentGoods(itemId);
    auto& db = call.server.db();
    ensureTables(db);
    const std::int64_t held = goodsCount(call, itemId);
    db.exec("INSERT INTO bag_items VALUES (?, ?, ?) ON CONFLICT (account, item) DO UPDATE SET num = num + excluded.num",
            {call.session.account, std::int64_t{itemId}, count});
    // A new template arrives with its count; a held one is told its new total.
    changes.list.push_back(held > 0 ? itemChange(kChange, itemId, held + count) : itemChange(kAdd, itemId, count));
}

bool takeGoods(Call& call, int itemId, std::int64_t count, Changes& changes) {
    if (count <= 0) return false;
    itemId = currentGoods(itemId);
    const std::int64_t held = goodsCount(call, itemId);
    if (held < count) return false;
    auto& db = call.server.db();
    if (held == count) {
        db.exec("DELETE FROM bag_items WHERE account = ? AND item = ?", {call.session.account, std::int64_t{itemId}});
        changes.list.push_back(itemChange(kDelete, itemId, 0));
    } else {
        db.exec("UPDATE bag_items SET num = num - ? WHERE account = ? AND item = ?",
                {count, call.session.account, std::int64_t{itemId}});
        changes.list.push_back(itemChange(kChange, itemId, held - count));
    }
    return true;
}

void pushChanges(Call& call, const Changes& changes) {
    if (!changes.empty()) call.push(s2c::MULTIPLE_UPDATE{changes.list});
}

s2c::HeroEquipRecord templatePiece(Server& server, int itemId, int level, int star) {
    const auto& items = server.rows().table<data::ItemDataColumns>();
    const auto& templates = server.rows().table<data::EquipmentTemplateDataColumns>();
    const auto item = items.find(itemId);
    const auto tmpl = templates.find(itemId);
    s2c::HeroEquipRecord p;
    p.id = itemId;
    p.level = level;
    p.quality = item == items.end() ? 1 : item->second.quality;
    p.base_attr = tmpl == templates.end() ? std::string() : tmpl->second.base_attribute;
    p.extra_attr = tmpl == templates.end() ? std::string() : tmpl->second.extra_attribute;
    // The piece grows by its template's factor, the one the codex and the tips show for it.
    p.grow = tmpl == templates.end() || tmpl->second.growth_factor <= 0 ? kPlainGrow : tmpl->second.growth_factor;
    p.holeNum = 0;
    p.star = star;
    return p;
}

std::int64_t addPiece(Call& call, int itemId, Changes& changes) {
    auto& db = call.server.db();
    ensureTables(db);
    const std::int64_t account = call.session.account;
    const auto made = templatePiece(call.server, itemId);
    const std::int64_t last =
        db.scalar("SELECT MAX(id) FROM pieces WHERE account = ?", {account}).value_or(account * kPieceBlock);
    const std::int64_t id = std::max(last, account * kPieceBlock) + 1;
    db.exec("INSERT INTO pieces VALUES (?, ?, ?, 0, ?, ?, ?, ?, 0, 0, 0, 0, 0)",
            {account, id, std::int64_t{itemId}, std::int64_t{*made.quality}, *made.base_attr, *made.extra_attr,
             std::int64_t{*made.grow}});
    if (const auto record = pieceRecord(call, id)) {
        s2c::BagChangeRecord change;
        change.type = kAdd;
        change.equipment = *record;
        changes.list.push_back(change);
    }
    return id;
}

std::optional<s2c::HeroEquipRecord> pieceRecord(Call& call, std::int64_t pieceId) {
    ensureTables(call.server.db());
    auto list = piecesWhere(call, "account = ? AND id = ?", {call.session.account, pieceId});
    if (list.empty()) return std::nullopt;
    return list.front();
}

std::optional<std::int64_t> wearerOf(Call& call, std::int64_t pieceId) {
    ensureTables(call.server.db());
    return call.server.db().scalar("SELECT wearer FROM pieces WHERE account = ? AND id = ?",
                                   {call.session.account, pieceId});
}

std::vector<s2c::HeroEquipRecord> wornPieces(Call& call, std::int64_t heroGmId) {
    ensureBag(call);
    return piecesWhere(call, "account = ? AND wearer = ?", {call.session.account, heroGmId});
}

std::optional<std::int64_t> loosePiecePrice(Call& call, std::int64_t pieceId) {
    ensureTables(call.server.db());
    const auto item = call.server.db().scalar("SELECT item FROM pieces WHERE account = ? AND id = ? AND wearer = 0",
                                              {call.session.account, pieceId});
    if (!item) return std::nullopt;
    const auto items = readTable<data::ItemDataColumns>(call.server.config().content);
    const auto row = items.find(static_cast<int>(*item));
    return row == items.end() ? 0 : row->second.price;
}

void removePiece(Call& call, std::int64_t pieceId) {
    auto& db = call.server.db();
    ensureTables(db);
    if (!db.scalar("SELECT id FROM pieces WHERE account = ? AND id = ?", {call.session.account, pieceId})) return;
    db.exec("DELETE FROM pieces WHERE account = ? AND id = ?", {call.session.account, pieceId});
    db.exec("DELETE FROM gems WHERE account = ? AND equip = ?", {call.session.account, pieceId});
}

void notePiece(Call& call, std::int64_t pieceId, Changes& changes) {
    if (const auto record = pieceRecord(call, pieceId)) {
        s2c::BagChangeRecord change;
        change.type = kChange;
        change.equipment = *record;
        changes.list.push_back(change);
    }
}

namespace {

/// Tells the client the balances of the currencies among the drops.
void pushBalances(Call& call, const std::vector<s2c::DropItem>& drops) {
    std::vector<s2c::ResourceAmount> balances;
    for (const auto& g : drops)
        if (g.type.value_or(0) > kBagGoods + 1 && g.type.value_or(0) != kCounterRefill)
            balances.push_back({*g.type, call.balance(*g.type)});
    if (!balances.empty()) call.push(s2c::RESOURCE_UPDATE{balances});
}

/// A use's takings: the drops it gives, and the recoverable counter it refills.
struct Gives {
    std::vector<s2c::DropItem> drops;
    int counter = 0;
    std::int64_t units = 0;
};

/// What count of a goods row give when used: a box its gift pack, a treasure map the first goods of its drop group,
/// other goods usable of their res_type (a drop kind, or a counter). Nothing for goods spent elsewhere.
std::optional<Gives> givesOf(Call& call, const data::ItemDataColumns& item, int count) {
    const auto& content = call.server.config().content;
    const auto packs = readTable<data::GiftPackDataColumns>(content);
    Gives gives;
    if (const auto pack = packs.find(item.id); pack != packs.end()) {
        for (const auto& drop : data::parseDropRecords(pack->second.goods))
            gives.drops.push_back({drop.type.value_or(0), drop.itemId.value_or(0), drop.number.value_or(0) * count});
        return gives;
    }
    if (item.type == kItem && item.kind == kTreasureMapKind) {
        const auto found = shownDrops(call.server, std::to_string(item.usable), true);
        if (found.empty()) return std::nullopt;
        gives.drops.push_back({kBagGoods, found.front().itemId, found.front().number.value_or(1) * count});
        return gives;
    }
    if (item.res_type <= 0 || item.usable <= 0) return std::nullopt;
    const std::int64_t amount = std::int64_t{item.usable} * count;
    if (item.res_type != kCounterRefill) {
        gives.drops.push_back({item.res_type, 0, amount});
        return gives;
    }
    gives.counter = item.res_id > 0 ? item.res_id : players::kStamina;
    gives.units = amount;
    // Stamina is a drop kind of its own, so the reward shows it; other counters are told by the use's message.
    if (gives.counter == players::kStamina) gives.drops.push_back({kCounterRefill, 0, amount});
    return gives;
}

/// Uses count of a goods template: takes them (and a key for each box that needs one) and gives what they hold.
/// Using the key of a box opens the box.
void useGoods(Call& call, int requested, int count) {
    const auto& content = call.server.config().content;
    int itemId = requested;
    std::optional<int> key;
    for (const auto& [id, pair] : readTable<data::BoxKeyCoupleColumns>(content)) {
        if (pair.goods_box_key_id == requested) itemId = pair.goods_box_id;
        if (pair.goods_box_id == itemId) key = pair.goods_box_key_id;
    }
    const auto items = readTable<data::ItemDataColumns>(content);
    const auto item = items.find(itemId);
    if (count <= 0 || item == items.end()) return call.refuse(errors::kBadRequest);
    const auto packs = readTable<data::GiftPackDataColumns>(content);
    const auto pack = packs.find(itemId);
    if (item->second.type == kBox && (pack == packs.end() || pack->second.select_count != 0))
        return call.refuse(errors::kBadRequest);  // a choice box opens with a choice
    const auto gives = givesOf(call, item->second, count);
    if (!gives) return call.refuse(errors::kBadRequest);  // goods that give nothing here are spent elsewhere
    if (goodsCount(call, itemId) < count || (key && goodsCount(call, *key) < count))
        return call.refuse(errors::kNotEnough);
    if (gives->counter) {
        // The pills stay while the counter cannot take what they give.
        const auto ceiling = players::counterCeiling(call.server, gives->counter);
        if (!ceiling) return call.refuse(errors::kBadRequest);
        if (players::counter(call.server, call.session.account, gives->counter).value + gives->units > *ceiling)
            return call.refuse(errors::kBadRequest);
    }
    auto& db = call.server.db();
    Changes changes;
    Database::Transaction tx(db);
    takeGoods(call, itemId, count, changes);
    if (key) takeGoods(call, *key, count, changes);
    for (const auto& g : gives->drops)
        if (g.type.value_or(0) == kBagGoods) addGoods(call, g.itemId.value_or(0), g.number.value_or(0), changes);
    for (const auto& g : gives->drops)
        if (g.type.value_or(0) > kBagGoods + 1 && g.type.value_or(0) != kCounterRefill)
            call.grant(tx, *g.type, g.number.value_or(0));
    if (gives->counter)
        players::returnCounter(call.server, call.session.account, gives->counter, static_cast<int>(gives->units));
    tx.commit();
    pushChanges(call, changes);
    if (!gives->drops.empty()) call.push(s2c::REWARD_INFO{gives->drops});
    pushBalances(call, gives->drops);
    if (gives->counter) players::pushCounter(call.server, call.session, gives->counter);
    call.push(s2c::ITEMBATCH_USED_RESULT{requested, count});
}

const bool usesOne = Handlers::add<c2s::ITEM_USED>([](Call& call, const c2s::ITEM_USED& request) {
    ensureBag(call);
    useGoods(call, request.itemId.value_or(0), 1);
});

const bool usesMany = Handlers::add<c2s::ITEMBATCH_USED>([](Call& call, const c2s::ITEMBATCH_USED& request) {
    ensureBag(call);
    useGoods(call, request.itemId.value_or(0), request.num.value_or(0));
});

/// Opens count boxes of a choice box, giving the chosen entries (places from 1) of each. A hero already owned comes
/// as the souls that recruit it.
const bool chooses = Handlers::add<c2s::CHECK_BOX_USED>([](Call& call, const c2s::CHECK_BOX_USED& request) {
    ensureBag(call);
    const int boxId = request.boxId.value_or(0), count = request.num.value_or(0);
    const std::vector<int> choice = request.choice.value_or(std::vector<int>{});
    const auto& content = call.server.config().content;
    const auto packs = readTable<data::GiftPackDataColumns>(content);
    const auto pack = packs.find(boxId);
    if (pack == packs.end() || pack->second.select_count <= 0 || count <= 0 || choice.empty() ||
        static_cast<int>(choice.size()) > pack->second.select_count)
        return call.refuse(errors::kBadRequest);
    const auto entries = data::parseDropRecords(pack->second.goods);
    std::set<int> seen;
    for (const int index : choice)
        if (index < 1 || index > static_cast<int>(entries.size()) || !seen.insert(index).second)
            return call.refuse(errors::kBadRequest);
    if (goodsCount(call, boxId) < count) return call.refuse(errors::kNotEnough);
    heroes::heroList(call);  // the starter heroes exist before the transaction
    std::vector<s2c::DropItem> gives;
    std::vector<s2c::HeroRecord> newHeroes;
    Changes changes;
    Database::Transaction tx(call.server.db());
    takeGoods(call, boxId, count, changes);
    for (const int index : choice) {
        const auto& entry = entries[std::size_t(index - 1)];
        const int type = entry.type.value_or(0), id = entry.itemId.value_or(0);
        const std::int64_t amount = entry.number.value_or(0) * count;
        if (type == kHero) {
            const auto given = heroes::heroOrSouls(call, id, count, newHeroes);
            if (!given) return call.refuse(errors::kBadRequest);
            gives.push_back(*given);
            continue;
        }
        gives.push_back({type, id, amount});
    }
    giveDrops(call, tx, gives, changes);
    tx.commit();
    pushChanges(call, changes);
    for (const auto& hero : newHeroes) call.push(s2c::OBTAIN_PARTNER{hero});
    call.push(s2c::REWARD_INFO{gives});
    pushBalances(call, gives);
});

/// Sells a count of goods for their price in coins.
const bool sells = Handlers::add<c2s::ITEM_SELL>([](Call& call, const c2s::ITEM_SELL& request) {
    ensureBag(call);
    const int itemId = request.itemId.value_or(0), count = request.num.value_or(0);
    const auto items = readTable<data::ItemDataColumns>(call.server.config().content);
    const auto item = items.find(itemId);
    if (item == items.end() || item->second.price <= 0 || count <= 0) return call.refuse(errors::kBadRequest);
    if (goodsCount(call, itemId) < count) return call.refuse(errors::kNotEnough);
    const std::vector<s2c::DropItem> gives{{players::kCoin, 0, std::int64_t{item->second.price} * count}};
    Changes changes;
    Database::Transaction tx(call.server.db());
    takeGoods(call, itemId, count, changes);
    giveDrops(call, tx, gives, changes);
    tx.commit();
    pushChanges(call, changes);
    call.push(s2c::REWARD_INFO{gives});
    pushBalances(call, gives);
});

const bool pushesBag = LoginPushes::add([](Call& call) {
    if (!players::find(call.server.db(), call.session.account)) return;  // no character yet
    ensureBag(call);
    growth::ensureStarter(call);
    pets::ensureStarter(call);
    growth::ensureHeroGrowthStarter(call);
    s2c::GET_BAG bag;
    bag.equipmentlist = piecesWhere(call, "account = ? AND wearer = 0", {call.session.account});
    std::vector<s2c::BagItemRecord> goods;
    for (const auto& r : call.server.db().query("SELECT item, num FROM bag_items WHERE account = ? ORDER BY rowid",
                                                {call.session.account}))
        goods.push_back({static_cast<int>(asInt(r[0])), static_cast<int>(asInt(r[1]))});
    bag.ItemInfo = goods;
    bag.bibleInfo = growth::freeBooks(call);
    bag.keyinfo = growth::freeKeys(call);
    call.push(bag);
});

}  // namespace
}  // namespace nf::server::bag
