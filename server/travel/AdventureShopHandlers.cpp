// The book pavilion on the stand-in: a number of purchases of one row, paid in the row's currency item from the bag,
// the goods given in the same transaction. There is no limit but what the bag pays for.
#include <map>
#include <string>

#include "bag/Bag.h"
#include "common/ContentRows.h"
#include "login/Players.h"
#include "messages/travel.h"
#include "tables/AdventureShopDataColumns.h"

namespace nf::server {
namespace {

/// The most purchases one request may make.
constexpr int kMostPurchases = 9999;

const std::map<int, data::AdventureShopDataColumns>& adventureShopRows(const Server& server) {
    return server.rows().table<data::AdventureShopDataColumns>();
}

const bool adventureShopBuys =
    Handlers::add<c2s::ADVENTURE_SHOP_BUY>([](Call& call, const c2s::ADVENTURE_SHOP_BUY& req) {
        const auto row = adventureShopRows(call.server).find(req.id.value_or(0));
        const int count = req.count.value_or(0);
        if (row == adventureShopRows(call.server).end() || row->second.type != req.type.value_or(0) || count < 1 ||
            count > kMostPurchases)
            return call.refuse(errors::kBadRequest);
        const auto& r = row->second;
        bag::ensureBag(call);
        auto& db = call.server.db();
        bag::Changes changes;
        {
            Database::Transaction tx(db);
            const std::int64_t price = std::int64_t(r.consume_number) * count;
            if (price > 0 && !bag::takeGoods(call, r.consume_id, price, changes))
                return call.refuse(errors::kNotEnough);
            bag::addGoods(call, r.res_id, std::int64_t(r.number) * count, changes);
            tx.commit();
        }
        bag::pushChanges(call, changes);
        call.push(s2c::ADVENTURE_SHOP_BUY{r.id, count});
    });

}  // namespace
}  // namespace nf::server
