// The stand-in's exchange activity (the centre's exchange group): each exchange hands over one input (one of several
// where it offers a choice) and its costs for its goods, a limited number of times. An exchange without costs may
// take one held discount item, which lowers the input to pay to its percentage, floored.
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bag/Bag.h"
#include "events/Activities.h"
#include "login/Players.h"
#include "messages/common.h"
#include "messages/events.h"

namespace nf::server {
namespace {

constexpr int kExchange = 1001, kType = 10, kGoods = 1;
constexpr int kEventClosed = 2902, kTokensShort = 2905, kNoneLeft = 2906;

struct Drop {
    int kind, item;
    std::int64_t number;
};
struct Offer {
    std::vector<Drop> inputs, costs, outputs;
    int times, badge;
};
/// Discount items and the percentage of the input each leaves to pay (their ItemData `usable`).
struct DiscountItem {
    int item, usable;
};
const DiscountItem kDiscounts[] = {{30155, 80}, {30156, 50}};
const std::vector<Offer> kOffers{
    {{{kGoods, 1002, 5}}, {}, {{kGoods, 1151, 1}}, 5, 0},
    {{{kGoods, 1002, 10}, {kGoods, 30012, 3}, {12, 0, 200}}, {{4, 0, 20}}, {{kGoods, 1151, 3}}, 3, 8},
    {{{4, 0, 100}}, {}, {{kGoods, 30012, 2}}, 10, 5},
};

std::string dropText(const std::vector<Drop>& drops) {
    std::string text;
    for (const auto& d : drops) text += fmt::format("{}{},{},{}", text.empty() ? "" : "&", d.kind, d.item, d.number);
    return text;
}

/// "inputs#costs|outputs|times|badge" joined by ";", then "_" and the discount items.
std::string offerText() {
    std::string text;
    for (const auto& o : kOffers)
        text += fmt::format("{}{}{}{}|{}|{}|{}", text.empty() ? "" : ";", dropText(o.inputs),
                            o.costs.empty() ? "" : "#", dropText(o.costs), dropText(o.outputs), o.times, o.badge);
    std::string items;
    for (const auto& d : kDiscounts) items += fmt::format("{}{}", items.empty() ? "" : ",", d.item);
    return text + "_" + items;
}

/// The exchanges made, in the activities' shared counts table.
void ensureCounts(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS event_counts (account INTEGER NOT NULL, activity INTEGER NOT NULL, kind INTEGER "
        "NOT "
        "NULL, count INTEGER NOT NULL, PRIMARY KEY (account, activity, kind))");
}

int madeOf(Call& call, int entry) {
    ensureCounts(call.server.db());
    return int(call.server.db()
                   .scalar("SELECT count FROM event_counts WHERE account = ? AND activity = ? AND kind = ?",
                           {call.session.account, std::int64_t(kExchange), std::int64_t(entry)})
                   .value_or(0));
}

bool holds(Call& call, const Drop& d) {
    return d.kind == kGoods ? bag::goodsCount(call, d.item) >= d.number : call.balance(d.kind) >= d.number;
}

bool take(Call& call, Database::Transaction& tx, const Drop& d, bag::Changes& changes) {
    return d.kind == kGoods ? bag::takeGoods(call, d.item, d.number, changes) : call.pay(tx, d.kind, d.number);
}

s2c::ActivityProgressRecord progressOf(Call& call) {
    std::string got;
    for (std::size_t i = 1; i <= kOffers.size(); ++i)
        got += fmt::format("{}{}", i == 1 ? "" : ",", madeOf(call, int(i)));
    return {kExchange, 0, "", got};
}

void exchange(Call& call, const c2s::GOT_ACTIVITY_REWARD& req) {
    const int entry = req.index.value_or(0);
    if (entry < 1 || entry > int(kOffers.size())) return call.refuse(errors::kBadRequest);
    if (!activities::running(call.server, kType)) return call.refuse(kEventClosed);
    const Offer& offer = kOffers[std::size_t(entry - 1)];
    if (madeOf(call, entry) >= offer.times) return call.refuse(kNoneLeft);
    // The input named must be one the exchange offers, at its full number.
    const std::string named = req.input.value_or("");
    const Drop* input = nullptr;
    for (const auto& d : offer.inputs)
        if (fmt::format("{},{},{}", d.kind, d.item, d.number) == named) input = &d;
    if (!input) return call.refuse(errors::kBadRequest);
    Drop paid = *input;
    const int discountId = req.discountId.value_or(0);
    if (discountId) {
        const DiscountItem* item = nullptr;
        for (const auto& d : kDiscounts)
            if (d.item == discountId) item = &d;
        if (!item || !offer.costs.empty()) return call.refuse(errors::kBadRequest);
        paid.number = static_cast<std::int64_t>(std::floor(double(input->number) * (double(item->usable) * 0.01)));
    }
    std::vector<Drop> given{paid};
    given.insert(given.end(), offer.costs.begin(), offer.costs.end());
    if (discountId) given.push_back({kGoods, discountId, 1});
    bag::ensureBag(call);
    for (const auto& d : given)
        if (!holds(call, d)) return call.refuse(kTokensShort);
    bag::Changes changes;
    std::vector<s2c::DropItem> shown;
    {
        Database::Transaction tx(call.server.db());
        for (const auto& d : given)
            if (!take(call, tx, d, changes)) return;
        for (const auto& d : offer.outputs) {
            if (d.kind == kGoods)
                bag::addGoods(call, d.item, d.number, changes);
            else
                call.grant(tx, d.kind, d.number);
            shown.push_back({d.kind, d.item, d.number});
        }
        call.server.db().exec(
            "INSERT INTO event_counts (account, activity, kind, count) VALUES (?, ?, ?, 1) ON CONFLICT (account, "
            "activity, kind) DO UPDATE SET count = count + 1",
            {call.session.account, std::int64_t(kExchange), std::int64_t(entry)});
        tx.commit();
    }
    bag::pushChanges(call, changes);
    players::pushResources(call, {players::kCoin, players::kSycee});
    call.push(s2c::REWARD_INFO{shown});
    call.push(s2c::GOT_ACTIVITY_REWARD_RESULT{kExchange, entry});
    activities::pushProgress(call, kExchange);
}

const bool kind =
    activities::addKind({kExchange,
                         [](Server& server) {
                             return activities::spanRecord(
                                 server, kExchange, kType, "道具兑换",
                                 "活动期间可用道具兑换珍稀物品，每项兑换次数有限；部分兑换可使用优惠符。", offerText());
                         },
                         progressOf, exchange});

}  // namespace
}  // namespace nf::server
