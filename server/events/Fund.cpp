// The fund on the stand-in: which rows of the fund table each player bought and claimed, told at every login. A tier
// is bought whole for its price, from its VIP level, while the player's level is at most the cap and no other tier
// is held unclaimed; a bought row is claimed once the player's level reaches it.
#include <cstdlib>
#include <map>

#include "Server.h"
#include "bag/Bag.h"
#include "common/ContentRows.h"
#include "common/Drops.h"
#include "login/Players.h"
#include "messages/common.h"
#include "messages/events.h"
#include "tables/ConstantDataColumns.h"
#include "tables/FundDataColumns.h"

namespace nf::server {
namespace {

// Not bought is expressed by the absence of a row; just the other two values are ever written.
constexpr int kFundNotBought = 0, kBought = 1, kFundClaimed = 2;
// The default cap serves when the constants table gives no usable value.
constexpr int kDefaultLevelCap = 40, kFundSyceeKind = 4;
// kFundNotReached answers both a row that was never bought and one whose level is not reached yet.
constexpr int kFundNotReached = 2903, kFundAlreadyClaimed = 2904, kLevelCap = 2914, kVipShort = 2915, kOtherTier = 2916,
              kFundTierBought = 2917;

// One row per account and fund row, so a status replaces the one before it.
void ensureFundSchema(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS fund_rows (account INTEGER NOT NULL, fund INTEGER NOT NULL, "
        "status INTEGER NOT NULL, PRIMARY KEY (account, fund))");
}

// Ordered by row id; the purchase relies on this to find a tier's first row.
const std::map<int, data::FundDataColumns>& fundRows(const Server& server) {
    return server.rows().table<data::FundDataColumns>();
}

// Walks the fund table, not the stored rows, so rows the player never bought are sent too, and a
// stored row no longer in the table is left out.
s2c::FUND_DATA fundData(Call& call) {
    auto& db = call.server.db();
    ensureFundSchema(db);
    std::map<int, int> kept;
    for (const auto& row : db.query("SELECT fund, status FROM fund_rows WHERE account = ?", {call.session.account}))
        kept[int(asInt(row[0]))] = int(asInt(row[1]));
    s2c::FUND_DATA data;
    data.fundInfo.emplace();
    for (const auto& [id, row] : fundRows(call.server)) {
        const auto it = kept.find(id);
        data.fundInfo->push_back({id, it == kept.end() ? kFundNotBought : it->second});
    }
    return data;
}

// atoi gives 0 for text that isn't a number, so a missing, unreadable or non-positive constant
// falls back to 40, while "60" gives 60.
int levelCap(const Server& server) {
    const auto& constants = server.rows().table<data::ConstantDataColumns>();
    const auto it = constants.find("FundBuyLevel");
    const int cap = it == constants.end() ? 0 : std::atoi(it->second.value.c_str());
    return cap > 0 ? cap : kDefaultLevelCap;
}

// Holds only rows with a stored status; a caller must read a missing id as not bought.
std::map<int, int> keptOf(Call& call) {
    ensureFundSchema(call.server.db());
    std::map<int, int> kept;
    for (const auto& row :
         call.server.db().query("SELECT fund, status FROM fund_rows WHERE account = ?", {call.session.account}))
        kept[int(asInt(row[0]))] = int(asInt(row[1]));
    return kept;
}

// The same write serves the purchase and the claim: it inserts the row the first time and
// overwrites its status later. It opens no transaction, so callers wrap it in theirs.
void setStatus(Call& call, int fund, int status) {
    call.server.db().exec(
        "INSERT INTO fund_rows (account, fund, status) VALUES (?, ?, ?) "
        "ON CONFLICT (account, fund) DO UPDATE SET status = excluded.status",
        {call.session.account, std::int64_t(fund), std::int64_t(status)});
}

// Checks the tier, the level cap, the VIP level and the tiers already held, then pays once and
// marks the tier's rows as bought.
const bool fundBuys = Handlers::add<c2s::BUY_FUND_REQUEST>([](Call& call, const c2s::BUY_FUND_REQUEST& req) {
    const int tier = req.type.value_or(0);
    const data::FundDataColumns* first = nullptr;
    // The tier's lowest row id supplies the price and the VIP level for the whole tier; these
    // columns in its other rows are not read.
    for (const auto& [id, row] : fundRows(call.server))
        if (row.type == tier) {
            first = &row;
            break;
        }
    if (!first) return call.refuse(errors::kBadRequest);
    const auto player = players::find(call.server.db(), call.session.account);
    if (!player) return call.refuse(errors::kNotLoggedIn);
    // The cap itself is allowed: with a cap of 40, level 40 may buy and level 41 may not.
    if (player->level > levelCap(call.server)) return call.refuse(kLevelCap);
    if (player->vipLevel < first->vip_level) return call.refuse(kVipShort);
    const auto kept = keptOf(call);
    // One pass settles both rules. Any stored row of the wanted tier, bought or claimed, blocks a
    // second purchase. Another tier blocks only while one of its rows is still unclaimed: with
    // three rows claimed and one bought it does, with all four claimed it doesn't.
    for (const auto& [id, row] : fundRows(call.server)) {
        const auto it = kept.find(id);
        const int status = it == kept.end() ? kFundNotBought : it->second;
        if (row.type == tier && status != kFundNotBought) return call.refuse(kFundTierBought);
        if (row.type != tier && status == kBought) return call.refuse(kOtherTier);
    }
    {
        Database::Transaction tx(call.server.db());
        // A failed payment returns before any row is marked and before the commit.
        if (!call.pay(tx, kFundSyceeKind, first->price)) return;
        // Each row gets its own status, because rows are claimed one by one as levels are reached.
        for (const auto& [id, row] : fundRows(call.server))
            if (row.type == tier) setStatus(call, id, kBought);
        tx.commit();
    }
    players::pushResources(call, {players::kSycee});
    call.push(s2c::BUY_FUND_RESPONSE{});
});

// Pays out one bought row. The claimed status is tested first, so a repeated request is told so
// instead of being told the level is short.
const bool claims = Handlers::add<c2s::REWARD_FUND_REQUEST>([](Call& call, const c2s::REWARD_FUND_REQUEST& req) {
    const int fund = req.id.value_or(0);
    const auto& rows = fundRows(call.server);
    const auto row = rows.find(fund);
    if (row == rows.end()) return call.refuse(errors::kBadRequest);
    const auto kept = keptOf(call);
    const auto it = kept.find(fund);
    const int status = it == kept.end() ? kFundNotBought : it->second;
    if (status == kFundClaimed) return call.refuse(kFundAlreadyClaimed);
    const auto player = players::find(call.server.db(), call.session.account);
    if (!player) return call.refuse(errors::kNotLoggedIn);
    // Reaching the level exactly is enough: a row for level 30 pays at 30.
    if (status != kBought || player->level < row->second.return_level) return call.refuse(kFundNotReached);
    const auto drops = configuredRewards(call.server, row->second.return_reward);
    bag::ensureBag(call);
    bag::Changes changes;
    {
        // The reward and the new status are committed together; apart, a failure between them
        // could pay twice or lose the reward.
        Database::Transaction tx(call.server.db());
        giveDrops(call, tx, drops, changes);
        setStatus(call, fund, kFundClaimed);
        tx.commit();
    }
    // The bag and the balances go out after the commit, followed by the reward and the closing
    // answer.
    bag::pushChanges(call, changes);
    players::pushResources(call, {players::kCoin, players::kSycee});
    call.push(s2c::REWARD_INFO{drops});
    call.push(s2c::REWARD_FUND_RESPONSE{});
});

// Every row at every login: the client forgets the last account's fund when it logs out.
const bool fundAtLogin = LoginPushes::add([](Call& call) { call.push(fundData(call)); });

}  // namespace
}  // namespace nf::server
