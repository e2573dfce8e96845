// The stand-in's group buy (an activity of the events' fortnight): goods paid at their base price, a ladder of lower
// prices reached by the units the whole server bought, the cast's purchases among them, and a limit per player. The
// server's units are a shared total per server; the buyers are the cast's and the real players' of that server.
#include <algorithm>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "events/Activities.h"
#include "messages/common.h"
#include "messages/events.h"
#include "world/Cast.h"
#include "world/PlayerIds.h"
#include "world/SharedState.h"

namespace nf::server {
namespace {

// Answers two requests, one listing the goods with their state and one buying, and registers the
// activity's record for the events centre. Both start from the fixed goods table. A player's units
// live in a table of their own, the server's total in the shared state, and the cast's units are
// added on reading and never stored. A purchase writes the first two in the same transaction as
// the payment and the goods, so they move together. The running event is looked up by type 36,
// while its record carries the id 3601.
constexpr int kGroupOn = 3601, kGroupBuyType = 36, kGroupBuyGoods = 1, kGroupBuySycee = 4;
constexpr int kGroupBuyEventClosed = 2902, kGroupBuyLimitReached = 2918;

/// A cast buyer: its place among the cast of the server, and its units.
struct CastBuy {
    std::size_t castPlace;
    int units;
};
// One row on sale. The ladder goes to the client as text, in steps of units and price: 50_260 is
// the price 260 at 50 units.
struct GroupGoods {
    int id, price, discount, customerLimit, count;
    const char* ladder;
    activities::Gift gift;
    std::vector<CastBuy> cast;
};
// The cast's units give each total its starting point: 22 + 14 + 10 = 46 for the first goods, so
// four more units bring it to the ladder's step at 50. The id is part of the stored rows and of
// the total's name, so changing it would cut the goods off from earlier purchases.
const GroupGoods kGroupBuyGoodsList[] = {
    {1, 300, 8, 5, 200, "50_260;100_220;150_180", {kGroupBuyGoods, 1151, 2}, {{0, 22}, {1, 14}, {2, 10}}},
    {2, 120, 5, 120, 500, "100_100;250_80;400_60;480_50", {kGroupBuyGoods, 30010, 3}, {{3, 60}, {4, 45}, {5, 30}}},
    {3, 80, 3, 3, 60, "20_60;60_40", {kGroupBuyGoods, 30012, 1}, {{6, 12}}},
};

const GroupGoods* groupBuyGoodsOf(int id) {
    for (const auto& g : kGroupBuyGoodsList)
        if (g.id == id) return &g;
    return nullptr;
}

void ensureGroupBuySchema(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS event_groupon_buyers (server INTEGER NOT NULL, goods INTEGER NOT NULL, player "
        "INTEGER NOT NULL, num INTEGER NOT NULL, PRIMARY KEY (server, goods, player))");
}

int serverOfCall(Call& call) { return world::serverOf(call.session.account); }

// Each goods has a shared total under its own name; the server isn't in the name but is passed
// beside it.
std::string totalName(const GroupGoods& g) { return fmt::format("groupon.{}", g.id); }

/// The cast's units and the real players' together.
int totalOf(Call& call, const GroupGoods& g) {
    int cast = 0;
    for (const auto& c : g.cast) cast += c.units;
    return cast + int(world::total(call.server.db(), totalName(g), serverOfCall(call)));
}

int unitsOf(Call& call, const GroupGoods& g, std::int64_t player) {
    ensureGroupBuySchema(call.server.db());
    return int(call.server.db()
                   .scalar("SELECT num FROM event_groupon_buyers WHERE server = ? AND goods = ? AND player = ?",
                           {std::int64_t(serverOfCall(call)), std::int64_t(g.id), player})
                   .value_or(0));
}

// A player without a card still gets a line, with an empty name. A guild number of 0 means none
// and skips the lookup.
s2c::GrouponBuyer buyerOf(Call& call, std::int64_t player, int units) {
    s2c::GrouponBuyer b;
    b.playerId = player;
    b.num = units;
    const auto card = world::card(call.server, player);
    b.name = card ? card->name : "";
    const auto guild = card && card->guild ? world::guild(call.server.db(), card->guild) : std::nullopt;
    b.guildName = guild ? guild->name : "";
    return b;
}

/// The cast's buyers first, then the real players in the order they first bought.
std::vector<s2c::GrouponBuyer> buyersOf(Call& call, const GroupGoods& g) {
    std::vector<s2c::GrouponBuyer> list;
    const auto cast = world::cast(call.server).playersOf(serverOfCall(call));
    // castPlace indexes this server's own cast list, so a place past its end is skipped and not
    // read.
    for (const auto& c : g.cast)
        if (c.castPlace < cast.size()) list.push_back(buyerOf(call, cast[c.castPlace]->playerId, c.units));
    ensureGroupBuySchema(call.server.db());
    // A repeat purchase updates the row in place and keeps its rowid, which is why rowid gives the
    // order of first purchases.
    for (const auto& r : call.server.db().query(
             "SELECT player, num FROM event_groupon_buyers WHERE server = ? AND goods = ? ORDER BY rowid",
             {std::int64_t(serverOfCall(call)), std::int64_t(g.id)}))
        list.push_back(buyerOf(call, std::get<std::int64_t>(r[0]), int(std::get<std::int64_t>(r[1]))));
    return list;
}

// No progress and no claim function: the page is served by the two handlers below.
const bool groupOnRecord = activities::addKind({kGroupOn,
                                                [](Server& server) {
                                                    return activities::spanRecord(
                                                        server, kGroupOn, kGroupBuyType, "全服团购",
                                                        "全服玩家一起团购，售出越多价格越低，活动结束后返还差价。", "");
                                                },
                                                nullptr, nullptr});

const bool groupBuyInfo = Handlers::add<c2s::GROUPON_INFO_REQUEST>([](Call& call, const c2s::GROUPON_INFO_REQUEST&) {
    s2c::GROUPON_INFO_REPONSE reply;
    reply.config.emplace();
    reply.grouponInfo.emplace();
    for (const auto& g : kGroupBuyGoodsList) {
        s2c::GrouponConfig c;
        c.id = g.id;
        c.price = g.price;
        c.discount = g.discount;
        c.customerLimit = g.customerLimit;
        c.count = g.count;
        c.grouponPrice = g.ladder;
        c.goods = fmt::format("{},{},{}", g.gift.kind, g.gift.item, g.gift.number);
        reply.config->push_back(std::move(c));
        s2c::GrouponState state;
        state.id = g.id;
        state.myInfo = s2c::GrouponMine{unitsOf(call, g, call.session.account), g.customerLimit};
        state.totalCount = totalOf(call, g);
        state.isEnd = false;
        state.playerInfo = buyersOf(call, g);
        reply.grouponInfo->push_back(std::move(state));
    }
    call.push(reply);
});

const bool groupBuyPurchase = Handlers::add<c2s::GROUPON_BUY_REQUEST>([](Call& call,
                                                                         const c2s::GROUPON_BUY_REQUEST& req) {
    const auto* g = groupBuyGoodsOf(req.id.value_or(0));
    const int count = req.count.value_or(0);
    if (!g || count < 1) return call.refuse(errors::kBadRequest);
    if (!activities::running(call.server, kGroupBuyType)) return call.refuse(kGroupBuyEventClosed);
    const std::int64_t self = call.session.account;
    const int held = unitsOf(call, *g, self);
    // Units already held count towards the limit: with 3 of the first goods held, 2 more reach its
    // 5, while asking for 3 is refused.
    if (held + count > g->customerLimit) return call.refuse(kGroupBuyLimitReached);
    const std::int64_t price = std::int64_t(g->price) * count;
    if (!call.holds(kGroupBuySycee, price)) return;
    const std::int64_t scope = serverOfCall(call);
    // give runs this callback first inside its transaction, so the payment, the buyer's row, the
    // shared total and the goods commit together. The callback can't refuse, so the balance has to
    // be tested before this point.
    activities::give(call, {{g->gift.kind, g->gift.item, g->gift.number * count}}, [&](Database::Transaction& tx) {
        call.pay(tx, kGroupBuySycee, price);
        call.server.db().exec(
            "INSERT INTO event_groupon_buyers (server, goods, player, num) VALUES (?, ?, ?, ?) ON CONFLICT (server, "
            "goods, player) DO UPDATE SET num = num + excluded.num",
            {scope, std::int64_t(g->id), self, std::int64_t(count)});
        world::addTotal(call.server.db(), totalName(*g), scope, count);
    });
    s2c::GrouponChange change;
    change.id = g->id;
    change.isSettle = false;
    change.isEnd = false;
    // Read after the commit, so it already includes this purchase.
    change.totalCount = totalOf(call, *g);
    change.playerInfo = std::vector<s2c::GrouponBuyer>{buyerOf(call, self, held + count)};
    call.push(s2c::GROUPON_BUY_REPONSE{std::vector<s2c::GrouponChange>{change}});
});

}  // namespace
}  // namespace nf::server
