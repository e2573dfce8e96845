// BUY_CHALLENGE_TIMES: one purchase of a recoverable counter for ingots. The price is the counter's price of today's
// next purchase and the daily limit the VIP privilege of the counter's row, both from the tables the client ships;
// the answer is BUY_TIME_RESULT, then the counter's new record and the new ingot total. A purchase past today's
// limit, without a privilege, or without the ingots is refused with an error code.
#include <cmath>
#include <string>
#include <vector>

#include "Server.h"
#include "common/BuyBack.h"
#include "common/ContentRows.h"
#include "game/data/TimeUtil.h"
#include "login/CounterWaits.h"
#include "login/Players.h"
#include "messages/arena.h"
#include "messages/common.h"
#include "tables/PlayerResConfigureColumns.h"
#include "tables/VipDataColumns.h"

namespace nf::server {
namespace {

constexpr double kDefaultPrice = 400;
constexpr int kFirstCounter = 1, kLastCounter = 26;
constexpr int kPurchasesUsedUp = 3843;  // max_daily_buy_challenge_times: the day's purchases are spent

struct BuyBackTables {
    std::map<int, data::PlayerResConfigureColumns> counters;
    std::map<int, data::VipDataColumns> vip;
};

const BuyBackTables& buyBackTables(const Server& server) {
    return server.rows().made([](const std::filesystem::path& content) {
        BuyBackTables loaded;
        loaded.counters = readTable<data::PlayerResConfigureColumns>(content);
        loaded.vip = readTable<data::VipDataColumns>(content);
        return loaded;
    });
}

/// The price of the n-th purchase of the day: the n-th entry of the list, the last past its end.
double priceOf(const std::string& list, int n) {
    std::vector<double> prices;
    std::size_t start = 0;
    while (start <= list.size()) {
        const auto comma = list.find(',', start);
        const std::string piece = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!piece.empty()) prices.push_back(std::stod(piece));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (prices.empty()) return kDefaultPrice;
    return prices[static_cast<std::size_t>(std::min<int>(n, static_cast<int>(prices.size())) - 1)];
}

int allowedAt(const BuyBackTables& t, int benefit, int vipLevel) {
    int best = -1;
    double value = 0;
    for (const auto& [id, row] : t.vip)
        if (row.benefit_code == benefit && row.vip_level <= vipLevel && row.vip_level > best) {
            best = row.vip_level;
            value = row.benefit_value;
        }
    return static_cast<int>(value);
}

}  // namespace

int dailyBuyLimit(const Server& server, int type, int vipLevel) {
    const BuyBackTables& t = buyBackTables(server);
    const auto row = t.counters.find(type);
    return row == t.counters.end() ? 0 : allowedAt(t, row->second.buy_vip_rule, vipLevel);
}

int vipBenefit(const Server& server, int benefit, int vipLevel) {
    return allowedAt(buyBackTables(server), benefit, vipLevel);
}

namespace {

const bool buyBackRegistered =
    Handlers::add<c2s::BUY_CHALLENGE_TIMES>([](Call& call, const c2s::BUY_CHALLENGE_TIMES& req) {
        auto& db = call.server.db();
        const int type = req.type.value_or(0);
        const BuyBackTables& t = buyBackTables(call.server);
        const auto row = t.counters.find(type);
        if (type < kFirstCounter || type > kLastCounter || req.count.value_or(0) != 1 || row == t.counters.end())
            return call.refuse(errors::kBadRequest);
        const std::int64_t account = call.session.account;
        const auto player = players::find(db, account);
        const int allowed = dailyBuyLimit(call.server, type, player ? player->vipLevel : 0);
        const players::CounterNow counter = players::counter(call.server, account, type);  // refilled up to now
        if (counter.buys >= allowed) return call.refuse(kPurchasesUsedUp);

        Database::Transaction tx(db);
        const auto price = static_cast<std::int64_t>(priceOf(row->second.price, counter.buys + 1));
        if (!call.pay(tx, players::kSycee, price)) return;
        db.exec("UPDATE counters SET value = ? WHERE account = ? AND type = ?",
                {std::int64_t{counter.value + row->second.amount}, account, std::int64_t{type}});
        const auto today = static_cast<std::int64_t>(
            std::floor((call.server.now() + data::kServerZoneOffset) / static_cast<double>(data::kSecondsPerDay)));
        db.exec(
            "INSERT INTO counter_buys (account, type, day, bought) VALUES (?, ?, ?, 1) ON CONFLICT (account, type) "
            "DO UPDATE SET bought = CASE WHEN day = excluded.day THEN bought + 1 ELSE 1 END, day = excluded.day",
            {account, std::int64_t{type}, today});
        tx.commit();

        call.push(s2c::BUY_TIME_RESULT{type, counter.buys + 1});
        players::pushCounter(call.server, call.session, type);
        players::pushResources(call, {players::kSycee});
    });

// REQUEST_RESET_WAIT_TIME: cuts short the wait a counter keeps after a use (the arena's after a challenge), at the
// row's price of the day's next reset in the row's currency; without a wait, or without the price, it is refused.
const bool resetWait =
    Handlers::add<c2s::REQUEST_RESET_WAIT_TIME>([](Call& call, const c2s::REQUEST_RESET_WAIT_TIME& r) {
        const int type = r.resType.value_or(0);
        const auto& counters = buyBackTables(call.server).counters;
        const auto row = counters.find(type);
        if (row == counters.end() || row->second.reset_wait_price.empty() || row->second.reset_wait_cost_type <= 0)
            return call.refuse(errors::kBadRequest);
        const std::int64_t account = call.session.account;
        const players::CounterWait wait = players::counterWait(call.server, account, type);
        if (wait.remainMs <= 0) return call.refuse(errors::kBadRequest);
        auto& db = call.server.db();
        Database::Transaction tx(db);
        const auto price = static_cast<std::int64_t>(priceOf(row->second.reset_wait_price, wait.resetsToday + 1));
        if (!call.pay(tx, row->second.reset_wait_cost_type, price)) return;
        players::resetCounterWait(call.server, account, type);
        tx.commit();
        call.push(s2c::RESET_WAIT_TIME_SUCCESS{type});
        players::pushCounter(call.server, call.session, type);
        players::pushResources(call, {row->second.reset_wait_cost_type});
    });

// The funnel's step reports are the publisher's statistics: the stand-in takes them and says nothing.
const bool ignoresReports = Handlers::add<c2s::DATA_COLLECT_REQUEST>([](Call&, const c2s::DATA_COLLECT_REQUEST&) {});

}  // namespace
}  // namespace nf::server
