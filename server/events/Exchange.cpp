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

// Kind 1 is kept in the bag. Other kinds are treated as balances, and their item number is 0 in
// the offers.
constexpr int kExchangeActivity = 1001, kExchangeType = 10, kExchangeGoods = 1;
constexpr int kExchangeEventClosed = 2902, kTokensShort = 2905, kExchangeNoneLeft = 2906;

// The kind decides which store holds, pays and receives it; see holds and exchangeTake.
struct ExchangeDrop {
    int kind, item;
    std::int64_t number;
};
// Inputs are alternatives, of which the player names one. Costs are paid in full on top of it, and
// the outputs are given together.
struct Offer {
    std::vector<ExchangeDrop> inputs, costs, outputs;
    int times, badge;
};
/// Discount items and the percentage of the input each leaves to pay (their ItemData `usable`).
struct DiscountItem {
    int item, usable;
};
const DiscountItem kExchangeDiscounts[] = {{30155, 80}, {30156, 50}};
// An offer's position, counted from 1, is the index the client sends and the key its count is
// stored under. Reordering or inserting offers would tie stored counts to different exchanges, so
// new ones belong at the end.
const std::vector<Offer> kOffers{
    {{{kExchangeGoods, 30010, 5}}, {}, {{kExchangeGoods, 1151, 1}}, 5, 0},
    {{{kExchangeGoods, 30010, 10}, {kExchangeGoods, 30012, 3}, {12, 0, 200}},
     {{4, 0, 20}},
     {{kExchangeGoods, 1151, 3}},
     3,
     8},
    {{{4, 0, 100}}, {}, {{kExchangeGoods, 30012, 2}}, 10, 5},
};

// The second offer's inputs become "1,30010,10&1,30012,3&12,0,200". A request names its input by
// one such "kind,item,number" piece.
std::string dropText(const std::vector<ExchangeDrop>& drops) {
    std::string text;
    for (const auto& d : drops) text += fmt::format("{}{},{},{}", text.empty() ? "" : "&", d.kind, d.item, d.number);
    return text;
}

/// "inputs#costs|outputs|times|badge" joined by ";", then "_" and the discount items.
std::string offerText() {
    // The first offer reads "1,30010,5|1,1151,1|5|0", without "#" because it has no costs. The
    // text ends in "_30155,30156".
    std::string text;
    for (const auto& o : kOffers)
        text += fmt::format("{}{}{}{}|{}|{}|{}", text.empty() ? "" : ";", dropText(o.inputs),
                            o.costs.empty() ? "" : "#", dropText(o.costs), dropText(o.outputs), o.times, o.badge);
    std::string items;
    for (const auto& d : kExchangeDiscounts) items += fmt::format("{}{}", items.empty() ? "" : ",", d.item);
    return text + "_" + items;
}

/// The exchanges made, in the activities' shared counts table.
void ensureCounts(Database& db) {
    // The activity is part of the key, so entries with the same number in different activities
    // keep separate counts.
    db.exec(
        "CREATE TABLE IF NOT EXISTS event_counts (account INTEGER NOT NULL, activity INTEGER NOT NULL, kind INTEGER "
        "NOT "
        "NULL, count INTEGER NOT NULL, PRIMARY KEY (account, activity, kind))");
}

// Creates the table before reading, so the later insert in exchangeExchange can rely on it. No row
// counts as 0.
int madeOf(Call& call, int entry) {
    ensureCounts(call.server.db());
    return int(call.server.db()
                   .scalar("SELECT count FROM event_counts WHERE account = ? AND activity = ? AND kind = ?",
                           {call.session.account, std::int64_t(kExchangeActivity), std::int64_t(entry)})
                   .value_or(0));
}

// Only looks; nothing is reserved, so the take that follows has to be checked again.
bool holds(Call& call, const ExchangeDrop& d) {
    return d.kind == kExchangeGoods ? bag::goodsCount(call, d.item) >= d.number : call.balance(d.kind) >= d.number;
}

// Goods taken are noted in changes for the later push, while balances are paid through the
// transaction.
bool exchangeTake(Call& call, Database::Transaction& tx, const ExchangeDrop& d, bag::Changes& changes) {
    return d.kind == kExchangeGoods ? bag::takeGoods(call, d.item, d.number, changes) : call.pay(tx, d.kind, d.number);
}

// The counts go out in offer order, unused offers included: "0,2,0" means the second was made
// twice.
s2c::ActivityProgressRecord exchangeProgressOf(Call& call) {
    std::string got;
    for (std::size_t i = 1; i <= kOffers.size(); ++i)
        got += fmt::format("{}{}", i == 1 ? "" : ",", madeOf(call, int(i)));
    return {kExchangeActivity, 0, "", got};
}

// Validates the entry, the span, the limit, the named input and the discount, then takes and gives
// in one transaction. Nothing is changed before the last check has passed.
void exchangeExchange(Call& call, const c2s::GOT_ACTIVITY_REWARD& req) {
    const int entry = req.index.value_or(0);
    // Must come before the offer is looked up, since the index is used directly on the list.
    if (entry < 1 || entry > int(kOffers.size())) return call.refuse(errors::kBadRequest);
    if (!activities::running(call.server, kExchangeType)) return call.refuse(kExchangeEventClosed);
    const Offer& offer = kOffers[std::size_t(entry - 1)];
    if (madeOf(call, entry) >= offer.times) return call.refuse(kExchangeNoneLeft);
    // The input named must be one the exchange offers, at its full number.
    const std::string named = req.input.value_or("");
    // Stays null unless the request matches an offered input exactly, number included. Naming
    // "1,30010,1" for the first offer is therefore refused, as it asks for 5.
    const ExchangeDrop* input = nullptr;
    for (const auto& d : offer.inputs)
        if (fmt::format("{},{},{}", d.kind, d.item, d.number) == named) input = &d;
    if (!input) return call.refuse(errors::kBadRequest);
    // A copy, because a discount may lower the number and the offer table is shared by all calls.
    ExchangeDrop paid = *input;
    const int discountId = req.discountId.value_or(0);
    if (discountId) {
        const DiscountItem* item = nullptr;
        for (const auto& d : kExchangeDiscounts)
            if (d.item == discountId) item = &d;
        // Refuses an item that isn't in the discount table, and any discount on an offer that has
        // costs.
        if (!item || !offer.costs.empty()) return call.refuse(errors::kBadRequest);
        // With 30156, which leaves 50 percent, an input of 5 comes to 2.5 and is floored to 2.
        paid.number = static_cast<std::int64_t>(std::floor(double(input->number) * (double(item->usable) * 0.01)));
    }
    // Gathers everything to hand over, so one list serves both the check and the taking.
    std::vector<ExchangeDrop> given{paid};
    given.insert(given.end(), offer.costs.begin(), offer.costs.end());
    // The discount item is itself used up, one per exchange.
    if (discountId) given.push_back({kExchangeGoods, discountId, 1});
    bag::ensureBag(call);
    // The whole list is checked before the first piece is taken, so a shortage is refused with its
    // code up front.
    for (const auto& d : given)
        if (!holds(call, d)) return call.refuse(kTokensShort);
    bag::Changes changes;
    std::vector<s2c::DropItem> shown;
    {
        Database::Transaction tx(call.server.db());
        // A failed take returns before the commit and before any output is given.
        for (const auto& d : given)
            if (!exchangeTake(call, tx, d, changes)) return;
        for (const auto& d : offer.outputs) {
            if (d.kind == kExchangeGoods)
                bag::addGoods(call, d.item, d.number, changes);
            else
                call.grant(tx, d.kind, d.number);
            shown.push_back({d.kind, d.item, d.number});
        }
        // The count is raised in the same transaction as the trade, so the limit cannot drift from
        // what was actually exchanged.
        call.server.db().exec(
            "INSERT INTO event_counts (account, activity, kind, count) VALUES (?, ?, ?, 1) ON CONFLICT (account, "
            "activity, kind) DO UPDATE SET count = count + 1",
            {call.session.account, std::int64_t(kExchangeActivity), std::int64_t(entry)});
        tx.commit();
    }
    bag::pushChanges(call, changes);
    players::pushResources(call, {players::kCoin, players::kSycee});
    call.push(s2c::REWARD_INFO{shown});
    call.push(s2c::GOT_ACTIVITY_REWARD_RESULT{kExchangeActivity, entry});
    // Goes through the registry to exchangeProgressOf, which sends the counts including the
    // exchange just made.
    activities::pushProgress(call, kExchangeActivity);
}

// Registers the record, progress and reward functions at program start; the activity list and
// pushProgress reach them through the registry, without naming this activity.
const bool exchangeKind =
    activities::addKind({kExchangeActivity,
                         [](Server& server) {
                             return activities::spanRecord(
                                 server, kExchangeActivity, kExchangeType, "道具兑换",
                                 "活动期间可用道具兑换珍稀物品，每项兑换次数有限；部分兑换可使用优惠符。", offerText());
                         },
                         exchangeProgressOf, exchangeExchange});

}  // namespace
}  // namespace nf::server
