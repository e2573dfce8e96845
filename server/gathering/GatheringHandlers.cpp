// The gathering exchange on the stand-in: activity type 54 over the events' fortnight, a discount shop of three rows
// of four goods (the last row of two) bought in order, each paid in sycee at its discount. A row's progress is the
// purchases made in it; the client sends the good's place and count, and the stand-in sells only the good on offer.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Server.h"
#include "events/Activities.h"
#include "login/Players.h"
#include "messages/events.h"

namespace nf::server {
namespace {

constexpr int kGatheringType = 54, kGatheringRecord = 5401;
constexpr int kPerRow = 4;
constexpr int kGatheringGoods = 1, kGatheringCoin = 3;
constexpr int kNotOnOffer = 5401;

struct Good {
    int price, kind, item;
    std::int64_t number;
    int count, discount;
};
const std::vector<Good> kGatheringGoodsList = {
    {100, kGatheringGoods, 1001, 5, 5, 8},    {150, kGatheringGoods, 30010, 2, 2, 7},
    {200, kGatheringGoods, 1003, 10, 10, 6},  {300, kGatheringGoods, 5005, 1, 1, 5},
    {80, kGatheringCoin, 0, 20000, 20000, 9}, {120, kGatheringGoods, 1001, 8, 8, 8},
    {200, kGatheringGoods, 30010, 3, 3, 7},   {15, kGatheringGoods, 1003, 2, 2, 7},
    {400, kGatheringGoods, 5006, 1, 1, 6},    {500, kGatheringGoods, 5007, 1, 1, 10},
};

void ensureGatheringSchema(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS gathering_rows (account INTEGER NOT NULL, row INTEGER NOT NULL, bought "
        "INTEGER NOT NULL, PRIMARY KEY (account, row))");
}

int rowsOfList() { return (int(kGatheringGoodsList.size()) + kPerRow - 1) / kPerRow; }

std::vector<int> gatheringProgressOf(Call& call) {
    ensureGatheringSchema(call.server.db());
    std::vector<int> out(std::size_t(rowsOfList()), 0);
    for (const auto& r :
         call.server.db().query("SELECT row, bought FROM gathering_rows WHERE account = ?", {call.session.account})) {
        const auto row = asInt(r[0]);
        if (row >= 1 && row <= int(out.size())) out[std::size_t(row - 1)] = int(asInt(r[1]));
    }
    return out;
}

/// "1&price|kind,item,number|count|discount" for each good, joined by ";".
std::string gatheringRewardText() {
    std::string out;
    for (const Good& g : kGatheringGoodsList)
        out += fmt::format("{}1&{}|{},{},{}|{}|{}", out.empty() ? "" : ";", g.price, g.kind, g.item, g.number, g.count,
                           g.discount);
    return out;
}

s2c::ActivityProgressRecord progressRecord(Call& call) {
    std::string extend;
    for (int n : gatheringProgressOf(call)) extend += (extend.empty() ? "" : ",") + std::to_string(n);
    return {kGatheringRecord, 0, extend, ""};
}

void gatheringBuy(Call& call, const c2s::GOT_ACTIVITY_REWARD& req) {
    if (!activities::running(call.server, kGatheringType)) return call.refuse(2902);
    const int place = req.index.value_or(0);
    if (place < 1 || place > int(kGatheringGoodsList.size())) return call.refuse(errors::kBadRequest);
    const Good& good = kGatheringGoodsList[std::size_t(place - 1)];
    if (req.count.value_or(0) != good.count) return call.refuse(errors::kBadRequest);
    const int row = (place - 1) / kPerRow + 1, column = (place - 1) % kPerRow;
    const auto progress = gatheringProgressOf(call);
    const int made = progress[std::size_t(row - 1)];
    // Only the next good of its row; once all of a row are bought it stays bought.
    if (made >= kPerRow || made != column) return call.refuse(kNotOnOffer);
    const auto paid = std::int64_t(std::floor(double(good.discount) / 10 * double(good.price)));
    if (!call.holds(players::kSycee, paid)) return;
    activities::give(call, {{good.kind, good.item, good.number}}, [&](Database::Transaction& tx) {
        call.pay(tx, players::kSycee, paid);
        call.server.db().exec(
            "INSERT INTO gathering_rows (account, row, bought) VALUES (?, ?, 1) ON CONFLICT (account, row) DO UPDATE "
            "SET bought = bought + 1",
            {call.session.account, row});
    });
    call.push(s2c::GOT_ACTIVITY_REWARD_RESULT{kGatheringRecord, place});
    activities::pushProgress(call, kGatheringRecord);
}

const bool gatheringKind = activities::addKind(
    {kGatheringRecord,
     [](Server& server) {
         return activities::spanRecord(server, kGatheringRecord, kGatheringType, "江湖聚惠",
                                       "活动期间各类珍品折价出售，每行四件依次购买，买下一件方可购买下一件。",
                                       gatheringRewardText());
     },
     progressRecord, gatheringBuy});

}  // namespace
}  // namespace nf::server
