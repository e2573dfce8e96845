// The shops on the stand-in: the fixed store (its catalogue pushed at login, purchase counts, limits, time windows
// and rising prices), the random stores (goods drawn for each refresh slot of the day, renewed on time, refreshed
// by token, then by sycee, up to the VIP allowance of the day) and coin buying (a daily allowance by VIP level,
// prices by the purchase's number in the day, now and then a critical purchase). Every purchase takes its price
// and gives its goods in one transaction, and is answered after the commit.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Server.h"
#include "bag/Bag.h"
#include "common/BuyBack.h"
#include "common/ContentRows.h"
#include "common/Mix.h"
#include "floor_breaking/FloorBreaking.h"
#include "game/data/TimeUtil.h"
#include "login/Players.h"
#include "messages/login.h"
#include "messages/mall.h"
#include "tables/BuyCoinDataColumns.h"
#include "tables/FactionLevelUpDataColumns.h"
#include "tables/ItemDataColumns.h"
#include "tables/RandomMallConfigureColumns.h"
#include "tables/RandomShopDataColumns.h"
#include "tables/ShopDataColumns.h"
#include "world/SharedState.h"

namespace nf::server {
namespace {

constexpr int kStoreTypes = 16;
constexpr int kGoodsPerStore = 8;
constexpr int kRoleStore = 5, kRoleStore2 = 13, kMallSoulType = 7;
constexpr int kMaxUnits = 999;
/// The automatic refreshes of the day, in seconds after midnight UTC+8.
constexpr std::int64_t kRefreshSlots[] = {9 * 3600, 12 * 3600, 18 * 3600, 21 * 3600};
constexpr int kRefreshBaseCost = 20, kRefreshCostStep = 20, kRefreshCostTop = 200;
constexpr int kMallGoods = 1, kMallHeroScore = 8;
/// Error codes of the shops (the client's texts know them).
constexpr int kMallSoldOut = 6101, kBuyLimit = 6102, kNotOnSale = 6103, kMallVipTooLow = 6104, kRefreshLimit = 6105,
              kCoinLimit = 6106, kStoreClosed = 6107;
/// One coin purchase in this many is critical (its coins doubled).
constexpr std::uint64_t kCritOneIn = 5;
/// Every third manual refresh of the day of the normal store opens the rare store for a while, and every third of
/// the rare store the treasure store, for players whose VIP level does not keep them open.
constexpr int kNormalStore = 1, kRareStore = 3, kTreasureStore = 4;
constexpr int kOpensEvery = 3;
/// The travelling merchant comes each evening from 20:00 to 22:00 UTC+8 with one offer: goods of the random stores
/// in a bundle, at a third off.
constexpr std::int64_t kMerchantFrom = 20 * 3600, kMerchantUntil = 22 * 3600;
constexpr int kMerchantBundleFrom = 2, kMerchantBundleSpread = 4;
constexpr int kMerchantPercent = 66;

const char* const kMallSchema[] = {
    "CREATE TABLE IF NOT EXISTS mall_counts (account INTEGER NOT NULL, row INTEGER NOT NULL, num INTEGER NOT NULL, "
    "PRIMARY KEY (account, row))",
    // A store's goods were drawn for one refresh slot (slot number since the epoch); manual refreshes of the day.
    "CREATE TABLE IF NOT EXISTS mall_stores (account INTEGER NOT NULL, type INTEGER NOT NULL, slot INTEGER NOT NULL, "
    "draws INTEGER NOT NULL, day INTEGER NOT NULL, refreshes INTEGER NOT NULL, PRIMARY KEY (account, type))",
    "CREATE TABLE IF NOT EXISTS mall_store_goods (account INTEGER NOT NULL, type INTEGER NOT NULL, "
    "pos INTEGER NOT NULL, commodity INTEGER NOT NULL, num INTEGER NOT NULL, PRIMARY KEY (account, type, pos))",
    "CREATE TABLE IF NOT EXISTS mall_coin (account INTEGER PRIMARY KEY, day INTEGER NOT NULL, bought INTEGER NOT NULL)",
    // The last announced opening of a store that opens for a while (milliseconds since the epoch).
    "CREATE TABLE IF NOT EXISTS mall_openings (account INTEGER NOT NULL, type INTEGER NOT NULL, "
    "opentime INTEGER NOT NULL, PRIMARY KEY (account, type))",
    // The merchant's visits (days since the epoch, UTC+8) whose offer the player bought.
    "CREATE TABLE IF NOT EXISTS mall_merchant (account INTEGER NOT NULL, day INTEGER NOT NULL, "
    "PRIMARY KEY (account, day))",
};

struct MallTables {
    std::vector<data::ShopDataColumns> catalogue;
    std::map<int, data::RandomShopDataColumns> goods;
    std::map<int, data::RandomMallConfigureColumns> stores;
    std::map<int, data::BuyCoinDataColumns> coin;
};

const MallTables& mallTables(const Server& server) {
    return server.rows().made([](const std::filesystem::path& content) {
        return MallTables{.catalogue = readRows<data::ShopDataColumns>(content),
                          .goods = readTable<data::RandomShopDataColumns>(content),
                          .stores = readTable<data::RandomMallConfigureColumns>(content),
                          .coin = readTable<data::BuyCoinDataColumns>(content)};
    });
}

void ensureMallSchema(Database& db) {
    for (const char* statement : kMallSchema) db.exec(statement);
}

std::int64_t mallToday(const Server& server) {
    return static_cast<std::int64_t>(
        std::floor((server.now() + double(data::kServerZoneOffset)) / double(data::kSecondsPerDay)));
}

int mallVipOf(Call& call) {
    const auto player = players::find(call.server.db(), call.session.account);
    return player ? player->vipLevel : 0;
}

// --- the fixed store --------------------------------------------------------------------------------------------

const data::ShopDataColumns* catalogueRow(const MallTables& t, int id) {
    for (const auto& row : t.catalogue)
        if (row.id == id) return &row;
    return nullptr;
}

bool limited(const data::ShopDataColumns& r) { return r.is_limited != 0 && r.limit_type != 0 && r.max_type != 0; }

/// The maximum at a VIP level: max_num, or for the VIP kinds the entry of the level or the nearest below.
int maxUnits(const data::ShopDataColumns& r, int vip) {
    if (r.max_type != 3 && r.max_type != 4) return r.max_num;
    int best = 0, bestLevel = -1;
    std::size_t start = 0;
    const std::string& map = r.vip_max_num_map;
    while (start < map.size()) {
        const auto bar = std::min(map.find('|', start), map.size());
        const std::string pair = map.substr(start, bar - start);
        if (const auto cut = pair.find('_'); cut != std::string::npos) {
            const int level = std::atoi(pair.substr(0, cut).c_str());
            if (level <= vip && level > bestLevel) {
                bestLevel = level;
                best = std::atoi(pair.substr(cut + 1).c_str());
            }
        }
        start = bar + 1;
    }
    return best;
}

/// A window text "YYYY/MM/DD HH:MM:SS" in UTC+8 as a server-clock second; absent for an empty text.
std::optional<std::int64_t> windowSecond(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) != 6) return std::nullopt;
    // Days from the civil date (proleptic Gregorian).
    y -= mo <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t days = std::int64_t(era) * 146097 + doe - 719468;
    return days * data::kSecondsPerDay + h * 3600 + mi * 60 + s - data::kServerZoneOffset;
}

/// A row's sale window in server-clock seconds: its window texts, or for a time-limited row without them the
/// sale_days from the character's creation (the new player's offers), so that each player's counts down on its own.
struct SaleWindow {
    std::optional<std::int64_t> begin, end;
};

SaleWindow saleWindow(const data::ShopDataColumns& r, Call& call) {
    SaleWindow window{windowSecond(r.begin_time), windowSecond(r.end_time)};
    if (window.begin || window.end || r.sale_days <= 0 || (r.limit_type & 2) == 0) return window;
    const auto player = players::find(call.server.db(), call.session.account);
    if (!player) return window;
    window.begin = player->registTime / data::kMsPerSecond;
    window.end = *window.begin + std::int64_t(r.sale_days) * data::kSecondsPerDay;
    return window;
}

int bought(Database& db, std::int64_t account, int row) {
    return int(db.scalar("SELECT num FROM mall_counts WHERE account = ? AND row = ?", {account, std::int64_t(row)})
                   .value_or(0));
}

s2c::GiftInfo giftInfo(const data::ShopDataColumns& r, Call& call) {
    s2c::GiftInfo g;
    g.id = r.id, g.type = r.type, g.resType = r.res_type, g.resId = r.res_id, g.number = r.number;
    g.consumeType = r.consume_type, g.consumeId = r.consume_id, g.consumeNumber = r.consume_number;
    g.isLimited = r.is_limited, g.consumeAdd = r.consume_add, g.needVipLevel = r.need_vip_level;
    const SaleWindow window = saleWindow(r, call);
    if (window.begin) g.beginTime = *window.begin * data::kMsPerSecond;
    if (window.end) g.endTime = *window.end * data::kMsPerSecond;
    g.maxType = r.max_type, g.maxNum = r.max_num, g.vipMaxNumMap = r.vip_max_num_map, g.oldPrice = r.old_price;
    g.limitType = r.limit_type, g.isHot = r.ishot, g.timeType = r.time_type, g.orderNo = r.orderNo;
    return g;
}

s2c::GET_HAS_PURCHASED purchased(Call& call) {
    s2c::GET_HAS_PURCHASED reply;
    reply.commodity.emplace();
    for (const auto& r : call.server.db().query("SELECT row, num FROM mall_counts WHERE account = ? ORDER BY row",
                                                {call.session.account}))
        reply.commodity->push_back({int(asInt(r[0])), int(asInt(r[1]))});
    return reply;
}

/// Gives what a purchase delivers: goods into the bag, anything else as a resource.
void deliver(Call& call, Database::Transaction& tx, int resType, int resId, std::int64_t units, bag::Changes& bag) {
    if (resType == kMallGoods)
        bag::addGoods(call, resId, units, bag);
    else
        call.grant(tx, resType, units);
}

const bool getsCounts = Handlers::add<c2s::GET_FIXED_STORE>([](Call& call, const c2s::GET_FIXED_STORE&) {
    ensureMallSchema(call.server.db());
    call.push(purchased(call));
});

const bool buysFixed =
    Handlers::add<c2s::PURCHASE_ORDER_FOR_FIXED_STORE>([](Call& call, const c2s::PURCHASE_ORDER_FOR_FIXED_STORE& req) {
        auto& db = call.server.db();
        ensureMallSchema(db);
        const MallTables& t = mallTables(call.server);
        const int id = req.commodityId.value_or(0), count = req.num.value_or(0);
        const auto* row = catalogueRow(t, id);
        if (!row || count < 1 || count > kMaxUnits) return call.refuse(errors::kBadRequest);
        const int vip = mallVipOf(call);
        if (vip < row->need_vip_level) return call.refuse(kMallVipTooLow);
        const bool isLimited = limited(*row);
        if (isLimited && (row->limit_type & 2)) {
            const auto [begin, end] = saleWindow(*row, call);
            const double now = call.server.now();
            if ((begin && now < double(*begin)) || (end && now >= double(*end))) return call.refuse(kNotOnSale);
        }
        const int before = bought(db, call.session.account, id);
        if (isLimited && before + count > maxUnits(*row, vip)) return call.refuse(kBuyLimit);
        const std::int64_t first = row->consume_number + std::int64_t(before) * row->consume_add;
        const std::int64_t price = (2 * first + std::int64_t(row->consume_add) * (count - 1)) * count / 2;

        bag::ensureBag(call);
        Database::Transaction tx(db);
        if (price > 0 && !call.pay(tx, row->consume_type, price)) return;
        bag::Changes changes;
        deliver(call, tx, row->res_type, row->res_id, std::int64_t(row->number) * count, changes);
        if (row->is_limited != 0)
            db.exec(
                "INSERT INTO mall_counts (account, row, num) VALUES (?, ?, ?) ON CONFLICT (account, row) "
                "DO UPDATE SET num = num + excluded.num",
                {call.session.account, std::int64_t(id), std::int64_t(count)});
        tx.commit();
        // The balance before the notice, on which the pages redraw their prices against what is held.
        players::pushResources(call, {players::kCoin, players::kSycee});
        bag::pushChanges(call, changes);
        call.push(s2c::BUY_SUCCESS_NOTIFY{id, count});
    });

// --- the random stores ------------------------------------------------------------------------------------------

/// The refresh slot a moment lies in: slots counted since the epoch, four a day.
std::int64_t slotOf(double now) {
    const auto local = static_cast<std::int64_t>(std::floor(now)) + data::kServerZoneOffset;
    const std::int64_t day = local / data::kSecondsPerDay, second = local % data::kSecondsPerDay;
    int index = -1;
    for (int i = 0; i < int(std::size(kRefreshSlots)); ++i)
        if (second >= kRefreshSlots[i]) index = i;
    return day * int(std::size(kRefreshSlots)) + index;
}

/// Seconds from now to the next automatic refresh.
std::int64_t untilNextSlot(double now) {
    const auto local = static_cast<std::int64_t>(std::floor(now)) + data::kServerZoneOffset;
    const std::int64_t second = local % data::kSecondsPerDay;
    for (std::int64_t at : kRefreshSlots)
        if (second < at) return at - second;
    return data::kSecondsPerDay - second + kRefreshSlots[0];
}

int refreshCode(int type) {
    switch (type) {
        case 14:
            return 8419;
        case 15:
            return 8422;
        case 16:
            return 8424;
        default:
            return 8400 + type;
    }
}

bool isSoul(const Server& server, int goodsId) {
    const auto& items = server.rows().table<data::ItemDataColumns>();
    const auto item = items.find(goodsId);
    return item != items.end() && item->second.type == kMallSoulType;
}

/// What a store draws from: the goods listed for it (sold for its own currency), or, for a store that lists none,
/// the common goods; of those the hero-soul stores sell the souls, and only they do.
std::vector<int> mallPool(Call& call, int type) {
    const MallTables& t = mallTables(call.server);
    const bool own =
        std::any_of(t.goods.begin(), t.goods.end(), [type](const auto& g) { return g.second.store == type; });
    const bool soulStore = type == kRoleStore || type == kRoleStore2;
    std::vector<int> pool;
    for (const auto& [id, row] : t.goods)
        if (own ? row.store == type : row.store == 0 && isSoul(call.server, row.goods_id) == soulStore)
            pool.push_back(id);
    return pool;
}

/// A store's goods for one refresh, each place drawn by the rows' weights from the goods not yet drawn.
void mallDrawGoods(Call& call, int type, std::int64_t draw) {
    auto& db = call.server.db();
    std::vector<int> pool = mallPool(call, type);
    const auto& goods = mallTables(call.server).goods;
    db.exec("DELETE FROM mall_store_goods WHERE account = ? AND type = ?", {call.session.account, std::int64_t(type)});
    std::uint64_t seed =
        mix(std::uint64_t(call.session.account) * 1000003ULL + std::uint64_t(type) * 7919ULL + std::uint64_t(draw));
    for (int pos = 0; pos < kGoodsPerStore; ++pos) {
        seed = mix(seed + 0x9e3779b97f4a7c15ULL);
        const auto pick = pickByWeight(
            pool, [&](int id) { return goods.at(id).weight; }, seed);
        if (!pick) break;
        const int commodity = pool[*pick];
        // A good sold at two prices is drawn at one of them: the store never lists it twice.
        std::erase_if(pool, [&](int id) { return goods.at(id).goods_id == goods.at(commodity).goods_id; });
        const int units = 1 + int((seed >> 20) % 5);
        db.exec("INSERT INTO mall_store_goods (account, type, pos, commodity, num) VALUES (?, ?, ?, ?, ?)",
                {call.session.account, std::int64_t(type), std::int64_t(pos), std::int64_t(commodity),
                 std::int64_t(units)});
    }
}

/// The last opening announced for a store, if any.
std::optional<std::int64_t> openedAt(Call& call, int type) {
    return call.server.db().scalar("SELECT opentime FROM mall_openings WHERE account = ? AND type = ?",
                                   {call.session.account, std::int64_t(type)});
}

std::int64_t mallNowMs(const Server& server) { return static_cast<std::int64_t>(std::floor(server.now() * 1000)); }

struct StoreState {
    std::int64_t slot = 0, draws = 0, day = 0;
    int refreshes = 0;
};

/// The store as it stands now, its goods drawn again when a refresh slot has passed (inside the caller's
/// transaction).
StoreState storeNow(Call& call, int type) {
    auto& db = call.server.db();
    const std::int64_t slot = slotOf(call.server.now()), day = mallToday(call.server);
    const auto rows = db.query("SELECT slot, draws, day, refreshes FROM mall_stores WHERE account = ? AND type = ?",
                               {call.session.account, std::int64_t(type)});
    StoreState s;
    if (!rows.empty()) s = {asInt(rows[0][0]), asInt(rows[0][1]), asInt(rows[0][2]), int(asInt(rows[0][3]))};
    const bool stale = rows.empty() || s.slot != slot;
    if (s.day != day) s.refreshes = 0;
    if (stale) {
        s.slot = slot;
        ++s.draws;
        mallDrawGoods(call, type, s.draws);
    }
    s.day = day;
    db.exec("INSERT OR REPLACE INTO mall_stores (account, type, slot, draws, day, refreshes) VALUES (?, ?, ?, ?, ?, ?)",
            {call.session.account, std::int64_t(type), s.slot, s.draws, s.day, std::int64_t(s.refreshes)});
    return s;
}

int refreshCost(int refreshes) { return std::min(kRefreshBaseCost + kRefreshCostStep * refreshes, kRefreshCostTop); }

s2c::RandomStoreRecord storeRecord(Call& call, int type, const StoreState& s) {
    s2c::RandomStoreRecord record;
    record.type = type;
    record.nextAutoRefreshTime = untilNextSlot(call.server.now()) * 1000;
    record.nextRefreshCost = refreshCost(s.refreshes);
    record.manualRefreshCount = s.refreshes;
    record.opentime = openedAt(call, type);
    record.commodity.emplace();
    for (const auto& r : call.server.db().query(
             "SELECT commodity, num FROM mall_store_goods WHERE account = ? AND type = ? ORDER BY pos",
             {call.session.account, std::int64_t(type)}))
        record.commodity->push_back({int(asInt(r[0])), int(asInt(r[1])), asInt(r[1]) > 0});
    return record;
}

s2c::RANDOM_STORE mallSingle(const s2c::RandomStoreRecord& r) {
    return {r.type, r.nextAutoRefreshTime, r.nextRefreshCost, r.manualRefreshCount, r.opentime, r.commodity};
}

/// Stores in the account's state now; a store whose slot passed is drawn anew and committed first.
s2c::RandomStoreRecord currentStore(Call& call, int type) {
    Database::Transaction tx(call.server.db());
    const StoreState s = storeNow(call, type);
    tx.commit();
    return storeRecord(call, type, s);
}

s2c::ALL_RANDOM_STORE allStores(Call& call) {
    s2c::ALL_RANDOM_STORE all;
    all.store.emplace();
    Database::Transaction tx(call.server.db());
    std::vector<StoreState> states;
    for (int type = 1; type <= kStoreTypes; ++type) states.push_back(storeNow(call, type));
    tx.commit();
    for (int type = 1; type <= kStoreTypes; ++type) all.store->push_back(storeRecord(call, type, states[type - 1]));
    return all;
}

/// Today's manual refreshes of every store, as the VIP-rule uses the client counts against.
s2c::VIP_RULE_INFO_RESPONSE mallRefreshUses(Call& call) {
    s2c::VIP_RULE_INFO_RESPONSE uses;
    uses.type.emplace();
    uses.useCount.emplace();
    const std::int64_t day = mallToday(call.server);
    for (int type = 1; type <= kStoreTypes; ++type) {
        const auto rows =
            call.server.db().query("SELECT day, refreshes FROM mall_stores WHERE account = ? AND type = ?",
                                   {call.session.account, std::int64_t(type)});
        uses.type->push_back(refreshCode(type));
        uses.useCount->push_back(!rows.empty() && asInt(rows[0][0]) == day ? int(asInt(rows[0][1])) : 0);
    }
    return uses;
}

/// The level of the player's guild's shop: the shop level of the guild's level row (the last row past the table's
/// end); 0 without a guild.
int guildShopLevel(Call& call) {
    const auto guild = world::guild(call.server.db(), world::guildOf(call.server.db(), call.session.account));
    const auto& levels = call.server.rows().table<data::FactionLevelUpDataColumns>();
    if (!guild || levels.empty()) return 0;
    const auto row = levels.find(std::min(guild->level, levels.rbegin()->first));
    return row == levels.end() ? 0 : row->second.treasure_level;
}

bool storeOpen(Call& call, int type) {
    const MallTables& t = mallTables(call.server);
    const auto config = t.stores.find(type);
    if (config == t.stores.end()) return false;
    if (config->second.gang_level != 0 && guildShopLevel(call) < config->second.gang_level) return false;
    if (mallVipOf(call) >= config->second.openVip) return true;
    const auto opened = openedAt(call, type);
    return opened && *opened + config->second.showTime > mallNowMs(call.server);
}

/// After a refresh of the normal or rare store: every third of the day opens the next store for a while, when it
/// is closed. Returns the announcement to send once the caller has committed.
std::optional<s2c::RANDOM_MALL_OPEN> openNextStore(Call& call, int refreshedType, int refreshesToday) {
    const int next = refreshedType == kNormalStore ? kRareStore : refreshedType == kRareStore ? kTreasureStore : 0;
    if (next == 0 || refreshesToday % kOpensEvery != 0 || storeOpen(call, next)) return std::nullopt;
    const std::int64_t at = mallNowMs(call.server);
    call.server.db().exec("INSERT OR REPLACE INTO mall_openings (account, type, opentime) VALUES (?, ?, ?)",
                          {call.session.account, std::int64_t(next), at});
    return s2c::RANDOM_MALL_OPEN{next, at};
}

const bool getsAll = Handlers::add<c2s::GET_ALL_RANDOM_STORE>([](Call& call, const c2s::GET_ALL_RANDOM_STORE&) {
    ensureMallSchema(call.server.db());
    call.push(allStores(call));
});

const bool getsOne = Handlers::add<c2s::GET_RANDOM_STORE>([](Call& call, const c2s::GET_RANDOM_STORE& req) {
    const int type = req.type.value_or(0);
    if (type < 1 || type > kStoreTypes) return call.refuse(errors::kBadRequest);
    ensureMallSchema(call.server.db());
    call.push(mallSingle(currentStore(call, type)));
});

const bool mallRefreshes =
    Handlers::add<c2s::REFRESH_RANDOM_STORE>([](Call& call, const c2s::REFRESH_RANDOM_STORE& req) {
        auto& db = call.server.db();
        ensureMallSchema(db);
        const int type = req.type.value_or(0);
        if (type < 1 || type > kStoreTypes) return call.refuse(errors::kBadRequest);
        if (!storeOpen(call, type)) return call.refuse(kStoreClosed);
        bag::ensureBag(call);
        Database::Transaction tx(db);
        StoreState s = storeNow(call, type);
        if (s.refreshes >= vipBenefit(call.server, refreshCode(type), mallVipOf(call)))
            return call.refuse(kRefreshLimit);
        // A token pays first, while the bag holds enough of the store's own token; then the refresh cost in sycee.
        const auto& config = mallTables(call.server).stores.at(type);
        bag::Changes changes;
        const bool byToken = config.token_num > 0 && bag::goodsCount(call, config.token_id) >= config.token_num &&
                             bag::takeGoods(call, config.token_id, config.token_num, changes);
        if (!byToken && !call.pay(tx, players::kSycee, refreshCost(s.refreshes))) return;
        ++s.refreshes;
        ++s.draws;
        mallDrawGoods(call, type, s.draws);
        db.exec("UPDATE mall_stores SET draws = ?, refreshes = ? WHERE account = ? AND type = ?",
                {s.draws, std::int64_t(s.refreshes), call.session.account, std::int64_t(type)});
        const auto opening = openNextStore(call, type, s.refreshes);
        tx.commit();
        call.push(mallRefreshUses(call));
        call.push(mallSingle(storeRecord(call, type, s)));
        if (opening) call.push(*opening);
        players::pushResources(call, {players::kSycee});
        bag::pushChanges(call, changes);
    });

const bool buysRandom = Handlers::add<c2s::PURCHASE_ORDER_FOR_RANDOM_STORE>(
    [](Call& call, const c2s::PURCHASE_ORDER_FOR_RANDOM_STORE& req) {
        auto& db = call.server.db();
        ensureMallSchema(db);
        const int type = req.type.value_or(0), id = req.commodityId.value_or(0), count = req.num.value_or(0);
        if (type < 1 || type > kStoreTypes || count < 1 || count > kMaxUnits) return call.refuse(errors::kBadRequest);
        const MallTables& t = mallTables(call.server);
        const auto goods = t.goods.find(id);
        if (goods == t.goods.end()) return call.refuse(errors::kBadRequest);
        if (!storeOpen(call, type)) return call.refuse(kStoreClosed);
        bag::ensureBag(call);
        Database::Transaction tx(db);
        storeNow(call, type);
        const auto rows = db.query(
            "SELECT pos, num FROM mall_store_goods WHERE account = ? AND type = ? AND commodity = ? ORDER BY pos",
            {call.session.account, std::int64_t(type), std::int64_t(id)});
        if (rows.empty()) return call.refuse(errors::kBadRequest);
        if (asInt(rows[0][1]) < count) return call.refuse(kMallSoldOut);
        if (!call.pay(tx, goods->second.res_type, std::int64_t(goods->second.res_num) * count)) return;
        bag::Changes changes;
        bag::addGoods(call, goods->second.goods_id, count, changes);
        db.exec("UPDATE mall_store_goods SET num = num - ? WHERE account = ? AND type = ? AND pos = ?",
                {std::int64_t(count), call.session.account, std::int64_t(type), rows[0][0]});
        tx.commit();
        // The store's own currency too (chivalry, hero score, prestige ...), so that its counter shows what is left.
        // The balance goes before the notice: the pages redraw on the notice, their prices red against what is held.
        players::pushResources(call, {players::kCoin, players::kSycee, goods->second.res_type});
        bag::pushChanges(call, changes);
        call.push(s2c::RANDOM_STORE_BUY_SUCCESS_NOTIFY{type, id, count});
    });

// --- the travelling merchant and the floor-breaking items ---------------------------------------------------------

/// The merchant's visit of a UTC+8 day: its window in server-clock seconds and its one offer.
struct MerchantVisit {
    std::int64_t day = 0, begin = 0, end = 0;
    s2c::MysteryOffer offer;
};

MerchantVisit merchantVisit(Call& call, std::int64_t day) {
    MerchantVisit visit;
    visit.day = day;
    visit.begin = day * data::kSecondsPerDay - data::kServerZoneOffset + kMerchantFrom;
    visit.end = day * data::kSecondsPerDay - data::kServerZoneOffset + kMerchantUntil;
    const MallTables& t = mallTables(call.server);
    std::vector<int> pool;
    for (const auto& [id, row] : t.goods)
        if (row.store == 0 && !isSoul(call.server, row.goods_id)) pool.push_back(id);
    if (pool.empty()) return visit;
    const std::uint64_t seed = mix(std::uint64_t(call.session.account) * 2654435761ULL + std::uint64_t(day));
    const auto& goods = t.goods.at(pool[seed % pool.size()]);
    const int bundle = kMerchantBundleFrom + int((seed >> 24) % kMerchantBundleSpread);
    const std::int64_t full = std::int64_t(goods.res_num) * bundle;
    visit.offer.id = goods.id;
    visit.offer.resType = kMallGoods;
    visit.offer.resId = goods.goods_id;
    visit.offer.number = bundle;
    visit.offer.consumeType = goods.res_type;
    visit.offer.consumeNumber = int(full * kMerchantPercent / 100);
    visit.offer.oldPrice = int(full);
    return visit;
}

bool merchantSold(Call& call, std::int64_t day) {
    return call.server.db()
        .scalar("SELECT 1 FROM mall_merchant WHERE account = ? AND day = ?", {call.session.account, day})
        .has_value();
}

/// The merchant's list as it stands: today's visit until it has ended or been bought, then tomorrow's.
s2c::MYSTERY_SHOP_LIST merchantList(Call& call) {
    std::int64_t day = mallToday(call.server);
    MerchantVisit visit = merchantVisit(call, day);
    if (call.server.now() > double(visit.end) || merchantSold(call, day)) visit = merchantVisit(call, day + 1);
    s2c::MYSTERY_SHOP_LIST list;
    list.info = std::vector<s2c::MysteryOffer>{visit.offer};
    list.beginTime = visit.begin;
    list.endTime = visit.end;
    return list;
}

/// Which visit a session was last told of: its day, or the day after once today's is over or bought.
std::int64_t merchantMark(Call& call) {
    const std::int64_t day = mallToday(call.server);
    const MerchantVisit visit = merchantVisit(call, day);
    return call.server.now() > double(visit.end) || merchantSold(call, day) ? day + 1 : day;
}

const bool buysMystery = Handlers::add<c2s::PURCHASE_ORDER_FOR_MYSTERY_STORE>(
    [](Call& call, const c2s::PURCHASE_ORDER_FOR_MYSTERY_STORE& req) {
        auto& db = call.server.db();
        ensureMallSchema(db);
        const std::int64_t day = mallToday(call.server);
        const MerchantVisit visit = merchantVisit(call, day);
        const double now = call.server.now();
        if (now < double(visit.begin) || now > double(visit.end) || req.offerId.value_or(0) != visit.offer.id)
            return call.refuse(kNotOnSale);
        if (merchantSold(call, day)) return call.refuse(kMallSoldOut);
        bag::ensureBag(call);
        Database::Transaction tx(db);
        if (!call.pay(tx, visit.offer.consumeType.value_or(0), visit.offer.consumeNumber.value_or(0))) return;
        bag::Changes changes;
        bag::addGoods(call, visit.offer.resId.value_or(0), visit.offer.number.value_or(0), changes);
        db.exec("INSERT INTO mall_merchant (account, day) VALUES (?, ?)", {call.session.account, day});
        tx.commit();
        // The next tick tells of tomorrow's visit.
        call.push(s2c::MYSTERY_SHOP_BUY_RESULT{0});
        players::pushResources(call, {players::kCoin, players::kSycee});
        bag::pushChanges(call, changes);
    });

const bool buysLongMen = Handlers::add<c2s::PURCHASE_ORDER_FOR_LONG_MEN_BREAK>(
    [](Call& call, const c2s::PURCHASE_ORDER_FOR_LONG_MEN_BREAK& req) {
        const int item = req.goodsId.value_or(0), count = req.num.value_or(0);
        const auto& prices = floor_breaking::itemPrices();
        const auto price = prices.find(item);
        if (price == prices.end() || count < 1 || count > kMaxUnits) return call.refuse(errors::kBadRequest);
        bag::ensureBag(call);
        Database::Transaction tx(call.server.db());
        if (!call.pay(tx, players::kSycee, std::int64_t(price->second) * count)) return;
        bag::Changes changes;
        bag::addGoods(call, item, count, changes);
        tx.commit();
        call.push(s2c::LONG_MEN_BREAK_BUY_RESULT{0, item});
        players::pushResources(call, {players::kSycee});
        bag::pushChanges(call, changes);
    });

// --- coin buying ------------------------------------------------------------------------------------------------

int coinsBoughtToday(Call& call) {
    const auto rows =
        call.server.db().query("SELECT day, bought FROM mall_coin WHERE account = ?", {call.session.account});
    return !rows.empty() && asInt(rows[0][0]) == mallToday(call.server) ? int(asInt(rows[0][1])) : 0;
}

const bool buysCoin =
    Handlers::add<c2s::REQUEST_COUNT_BUY_COIN>([](Call& call, const c2s::REQUEST_COUNT_BUY_COIN& req) {
        auto& db = call.server.db();
        ensureMallSchema(db);
        const int count = req.count.value_or(0);
        if (count < 1 || count > kMaxUnits) return call.refuse(errors::kBadRequest);
        const int used = coinsBoughtToday(call);
        if (used + count > vipBenefit(call.server, 3000, mallVipOf(call))) return call.refuse(kCoinLimit);
        const MallTables& t = mallTables(call.server);
        std::int64_t price = 0, coins = 0;
        s2c::COUNT_BUY_COIN_RESULT result;
        result.result.emplace();
        const std::int64_t day = mallToday(call.server);
        for (int n = used + 1; n <= used + count; ++n) {
            const auto row = t.coin.find(n);
            if (row == t.coin.end()) return call.refuse(kCoinLimit);
            const bool crit =
                mix(std::uint64_t(call.session.account) * 31ULL + std::uint64_t(day) * 131ULL + std::uint64_t(n)) %
                    kCritOneIn ==
                0;
            const int mutil = crit ? 1 : 0;
            price += row->second.sycee;
            coins += std::int64_t(row->second.coin) * (mutil + 1);
            result.result->push_back({row->second.sycee, row->second.coin * (mutil + 1), mutil});
        }
        Database::Transaction tx(db);
        if (!call.pay(tx, players::kSycee, price)) return;
        call.grant(tx, players::kCoin, coins);
        db.exec("INSERT OR REPLACE INTO mall_coin (account, day, bought) VALUES (?, ?, ?)",
                {call.session.account, day, std::int64_t(used + count)});
        tx.commit();
        call.push(result);
        players::pushResources(call, {players::kCoin, players::kSycee});
    });

// --- at login and on time ---------------------------------------------------------------------------------------

const bool mallAtLogin = LoginPushes::add([](Call& call) {
    if (!players::find(call.server.db(), call.session.account)) return;
    ensureMallSchema(call.server.db());
    s2c::SHOP_GIFT_INFO_LIST catalogue;
    catalogue.type = 1;
    catalogue.giftList.emplace();
    for (const auto& row : mallTables(call.server).catalogue) catalogue.giftList->push_back(giftInfo(row, call));
    call.push(catalogue);
    call.push(allStores(call));
    call.push(mallRefreshUses(call));
    call.push(s2c::USED_BUY_COIN_COUNT{coinsBoughtToday(call)});
    // The hero score, which the player record leaves out (the client starts it at 0 at every login): the hero-list
    // store prices its goods in it and shows it in its top bar.
    players::pushResources(call, {kMallHeroScore});
    call.push(merchantList(call));
    call.session.marks["mall.slot"] = slotOf(call.server.now());
    call.session.marks["mall.merchant"] = merchantMark(call);
});

// When a refresh slot begins, every logged-in player is sent the renewed stores.
const bool renewsOnTime = Tickers::add([](Server& server) {
    const std::int64_t slot = slotOf(server.now());
    for (Session* session : server.loggedIn()) {
        const auto mark = session->marks.find("mall.slot");
        if (mark == session->marks.end() || mark->second == slot) continue;
        mark->second = slot;
        Call call(server, *session, c2s::GET_ALL_RANDOM_STORE::code);
        call.push(allStores(call));
    }
});

// When a merchant's visit is over, every logged-in player is told of the next one.
const bool merchantOnTime = Tickers::add([](Server& server) {
    for (Session* session : server.loggedIn()) {
        const auto mark = session->marks.find("mall.merchant");
        if (mark == session->marks.end()) continue;
        Call call(server, *session, c2s::PURCHASE_ORDER_FOR_MYSTERY_STORE::code);
        const std::int64_t due = merchantMark(call);
        if (mark->second == due) continue;
        mark->second = due;
        call.push(merchantList(call));
    }
});

}  // namespace
}  // namespace nf::server
