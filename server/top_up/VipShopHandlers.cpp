// The VIP shop on the stand-in: ten goods of the shop table drawn for each account, each bought once until the
// next draw, priced in VIP points at the good's discount; refreshes within the VIP level's daily allowance (VIP rule
// 8888), counted per UTC+8 day. Also the VIP guest contact the player leaves.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "bag/Bag.h"
#include "common/BuyBack.h"
#include "common/ContentRows.h"
#include "game/data/TimeUtil.h"
#include "login/Players.h"
#include "messages/login.h"
#include "messages/top_up.h"
#include "tables/VipShopItemsDataColumns.h"
#include "top_up/TopUp.h"

namespace nf::server {
namespace {

// Registers handlers that show, sell from and refresh an account's VIP shop, and that store and
// resend its contact. The shop lives in the database: one row for points, draw number and
// refreshes, and one row for each good on offer. vipShopStateOf is the way in for the shop
// requests and for crediting points; it creates or rolls over the stored state before it is used.
// Changes run inside a transaction and are pushed to the player only after the commit, with the
// goods read back from the tables.
constexpr int kVipShopPlaces = 10;
constexpr int kRefreshRule = 8888;
constexpr int kShopSwitchVip = 1;
constexpr std::size_t kMaxContact = 12;
/// The discounts a drawn good may carry, in percent of the full price.
constexpr int kVipShopDiscounts[] = {100, 100, 100, 90, 80, 75, 100, 50};
constexpr int kRefreshUsed = 1907, kPointsShort = 1908, kVipShopSoldOut = 1909, kShopClosed = 1910, kBadContact = 1911;

const char* const kVipShopSchema[] = {
    "CREATE TABLE IF NOT EXISTS vip_shop (account INTEGER PRIMARY KEY, points INTEGER NOT NULL, draws INTEGER NOT "
    "NULL, day INTEGER NOT NULL, refreshes INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS vip_shop_goods (account INTEGER NOT NULL, pos INTEGER NOT NULL, good INTEGER NOT NULL, "
    "discount INTEGER NOT NULL, bought INTEGER NOT NULL, PRIMARY KEY (account, pos))",
    "CREATE TABLE IF NOT EXISTS vip_contact (account INTEGER PRIMARY KEY, qq TEXT NOT NULL, telphone TEXT NOT NULL)",
};

void ensureVipShopSchema(Database& db) {
    for (const char* statement : kVipShopSchema) db.exec(statement);
}

// The map iterates in ascending good id, which keeps a draw repeatable while the table stays the
// same.
const std::map<int, data::VipShopItemsDataColumns>& goods(const Server& server) {
    return server.rows().table<data::VipShopItemsDataColumns>();
}

// Shifting by the zone offset before the division makes the day turn at 00:00 UTC+8: 15:59:59 UTC
// still counts as the old day and 16:00:00 UTC as the next.
std::int64_t vipShopToday(const Server& server) {
    return (static_cast<std::int64_t>(std::floor(server.now())) + data::kServerZoneOffset) / data::kSecondsPerDay;
}

// A copy of the account's vip_shop row. Changing it stores nothing, so each handler writes back
// the fields it changed.
struct ShopState {
    std::int64_t points = 0, draws = 0, day = 0;
    int refreshes = 0;
};

/// Draws the ten goods of the account's n-th draw: a fixed walk through the table from a place the draw picks.
void vipShopDrawGoods(Call& call, std::int64_t draw) {
    auto& db = call.server.db();
    // Clearing the old rows also drops their bought marks, so a good drawn again can be bought
    // again.
    db.exec("DELETE FROM vip_shop_goods WHERE account = ?", {call.session.account});
    std::vector<int> ids;
    for (const auto& [id, row] : goods(call.server)) ids.push_back(id);
    if (ids.empty()) return;
    // Account 5 at draw 2 with 30 goods starts at (35 + 6) % 30 = 11 and takes indexes 11 to 20,
    // wrapping to 0 past the end.
    const std::size_t start = std::size_t((call.session.account * 7 + draw * 3) % std::int64_t(ids.size()));
    // Stopping at the table's size keeps a good from appearing twice in one draw; the purchase
    // relies on this when it looks a row up by good id.
    for (int pos = 0; pos < kVipShopPlaces && pos < int(ids.size()); ++pos) {
        const int id = ids[(start + std::size_t(pos)) % ids.size()];
        // The discount depends on draw and place, not on the good: in draw 2, place 0 reads entry
        // 2 (100), place 1 entry 3 (90) and place 5 entry 7 (50).
        const int discount = kVipShopDiscounts[std::size_t(draw + pos) % std::size(kVipShopDiscounts)];
        db.exec("INSERT INTO vip_shop_goods (account, pos, good, discount, bought) VALUES (?, ?, ?, ?, 0)",
                {call.session.account, std::int64_t(pos), std::int64_t(id), std::int64_t(discount)});
    }
}

/// The account's shop, created with its first draw; a new day sets the refreshes back to 0.
ShopState vipShopStateOf(Call& call) {
    auto& db = call.server.db();
    ensureVipShopSchema(db);
    const std::int64_t day = vipShopToday(call.server);
    const auto rows =
        db.query("SELECT points, draws, day, refreshes FROM vip_shop WHERE account = ?", {call.session.account});
    if (rows.empty()) {
        db.exec("INSERT INTO vip_shop (account, points, draws, day, refreshes) VALUES (?, 0, 0, ?, 0)",
                {call.session.account, day});
        vipShopDrawGoods(call, 0);
        return {0, 0, day, 0};
    }
    ShopState s{asInt(rows[0][0]), asInt(rows[0][1]), asInt(rows[0][2]), int(asInt(rows[0][3]))};
    // The rollover happens on the first access of a new day, not at midnight. Points, goods and
    // bought marks carry over.
    if (s.day != day) {
        s.day = day;
        s.refreshes = 0;
        db.exec("UPDATE vip_shop SET day = ?, refreshes = 0 WHERE account = ?", {day, call.session.account});
    }
    return s;
}

// The goods come from the database but the points from the state passed in, so a caller must have
// written its changes to the goods and updated the state first.
s2c::REPONSE_VIP_SHOP reply(Call& call, const ShopState& s) {
    s2c::REPONSE_VIP_SHOP shop;
    shop.detil.emplace();
    for (const auto& r :
         call.server.db().query("SELECT good, discount, bought FROM vip_shop_goods WHERE account = ? ORDER BY pos",
                                {call.session.account}))
        shop.detil->push_back({int(asInt(r[0])), int(asInt(r[1])), int(asInt(r[2]))});
    shop.vipScore = int(s.points);
    return shop;
}

// Two parallel lists, the rule id and the uses spent under it; it reports refreshes used, not
// those left.
s2c::VIP_RULE_INFO_RESPONSE vipShopRefreshUses(const ShopState& s) {
    return {std::vector<int>{kRefreshRule}, std::vector<int>{s.refreshes}};
}

bool shopOpen(Call& call) {
    const auto player = players::find(call.server.db(), call.session.account);
    return player && player->vipLevel >= kShopSwitchVip;
}

/// Reads the state inside its own transaction, so that a first draw is stored before it is told.
ShopState committedState(Call& call) {
    Database::Transaction tx(call.server.db());
    const ShopState s = vipShopStateOf(call);
    tx.commit();
    return s;
}

const bool shows = Handlers::add<c2s::REQUEST_VIP_SHOP>([](Call& call, const c2s::REQUEST_VIP_SHOP&) {
    const ShopState s = committedState(call);
    call.push(vipShopRefreshUses(s));
    call.push(reply(call, s));
});

const bool vipShopBuys = Handlers::add<c2s::BUY_IN_VIP_SHOP>([](Call& call, const c2s::BUY_IN_VIP_SHOP& req) {
    auto& db = call.server.db();
    const int id = req.goodId.value_or(0);
    const auto good = goods(call.server).find(id);
    // The count must equal the table's bundle size, so a request cannot choose its own quantity.
    if (good == goods(call.server).end() || req.count.value_or(0) != good->second.num)
        return call.refuse(errors::kBadRequest);
    if (!shopOpen(call)) return call.refuse(kShopClosed);
    bag::ensureBag(call);
    // A refusal below returns before the commit. A day reset or first draw not stored that way is
    // worked out again on the next access, with the same result.
    Database::Transaction tx(db);
    ShopState s = vipShopStateOf(call);
    const auto rows = db.query("SELECT pos, discount, bought FROM vip_shop_goods WHERE account = ? AND good = ?",
                               {call.session.account, std::int64_t(id)});
    if (rows.empty()) return call.refuse(errors::kBadRequest);
    if (asInt(rows[0][2]) > 0) return call.refuse(kVipShopSoldOut);
    // Widened to 64 bits before multiplying, and rounded down: a price of 199 at 75 percent costs
    // 14925 / 100 = 149.
    const std::int64_t cost = std::int64_t(good->second.price) * asInt(rows[0][1]) / 100;
    if (s.points < cost) return call.refuse(kPointsShort);
    s.points -= cost;
    bag::Changes changes;
    bag::addGoods(call, good->second.goods_id, good->second.num, changes);
    db.exec("UPDATE vip_shop SET points = ? WHERE account = ?", {s.points, call.session.account});
    db.exec("UPDATE vip_shop_goods SET bought = 1 WHERE account = ? AND pos = ?", {call.session.account, rows[0][0]});
    tx.commit();
    bag::pushChanges(call, changes);
    call.push(reply(call, s));
});

const bool vipShopRefreshes = Handlers::add<c2s::REFRESH_VIP_SHOP>([](Call& call, const c2s::REFRESH_VIP_SHOP&) {
    auto& db = call.server.db();
    if (!shopOpen(call)) return call.refuse(kShopClosed);
    const auto player = players::find(db, call.session.account);
    Database::Transaction tx(db);
    ShopState s = vipShopStateOf(call);
    // The player can be dereferenced because shopOpen has just found the same account. With an
    // allowance of 3, stored counts 0 to 2 pass and 3 is refused.
    if (s.refreshes >= vipBenefit(call.server, kRefreshRule, player->vipLevel)) return call.refuse(kRefreshUsed);
    ++s.refreshes;
    ++s.draws;
    // Uses the raised draw number: the shop's creation was draw 0, so the first refresh is draw 1.
    vipShopDrawGoods(call, s.draws);
    db.exec("UPDATE vip_shop SET draws = ?, refreshes = ? WHERE account = ?",
            {s.draws, std::int64_t(s.refreshes), call.session.account});
    tx.commit();
    call.push(vipShopRefreshUses(s));
    call.push(reply(call, s));
});

const bool contact = Handlers::add<c2s::UPGRADE_VIPINFO>([](Call& call, const c2s::UPGRADE_VIPINFO& req) {
    auto& db = call.server.db();
    ensureVipShopSchema(db);
    const std::string qq = req.qq.value_or("");
    // The empty check is needed because all_of is true for an empty string.
    const bool digits = !qq.empty() && qq.size() <= kMaxContact &&
                        std::all_of(qq.begin(), qq.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) return call.refuse(kBadContact);
    // A missing phone becomes the text NULL, not an SQL null, which the NOT NULL column would
    // reject.
    const std::string phone = req.telphone.value_or("NULL");
    db.exec("INSERT OR REPLACE INTO vip_contact (account, qq, telphone) VALUES (?, ?, ?)",
            {call.session.account, qq, phone});
    call.push(s2c::VIPINFOMATION{qq, phone});
});

const bool vipShopAtLogin = LoginPushes::add([](Call& call) {
    auto& db = call.server.db();
    ensureVipShopSchema(db);
    const auto rows = db.query("SELECT qq, telphone FROM vip_contact WHERE account = ?", {call.session.account});
    if (rows.empty()) return;
    // A value that does not hold a string reads as empty, since std::get would throw on it.
    const auto text = [](const SqlValue& v) {
        return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : "";
    };
    call.push(s2c::VIPINFOMATION{text(rows[0][0]), text(rows[0][1])});
});

}  // namespace

void vip_shop::creditPoints(Call& call, int price) {
    auto& db = call.server.db();
    // Called for its side effect: without a row for the account, the update below would match
    // nothing and the points would be lost.
    vipShopStateOf(call);
    db.exec("UPDATE vip_shop SET points = points + ? WHERE account = ?",
            {std::int64_t(price) * kPointsPerYuan, call.session.account});
}

}  // namespace nf::server
