// The buy-back of yesterday's resources. At the day's first look the stand-in notes what yesterday left unused: the
// resource of a daily task that went unclaimed (by an account that already existed yesterday), and the north cave's
// reset when it went unspent. Today each is sold back in portions, at its row's price in ingots: a purchase pays,
// gives, and answers with the record as it now stands, bought up once nothing is left.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Server.h"
#include "cave/CaveResets.h"
#include "common/ContentRows.h"
#include "common/ServerDay.h"
#include "game/data/TimeUtil.h"
#include "login/Players.h"
#include "messages/common.h"
#include "messages/tasks.h"
#include "tables/ResourceYesterdayColumns.h"
#include "tasks/TaskClaims.h"

namespace nf::server {
namespace {

constexpr int kNorthCave = 100;

const char* const kResYesterdaySchema =
    "CREATE TABLE IF NOT EXISTS res_yesterday (account INTEGER NOT NULL, day INTEGER NOT NULL, res INTEGER NOT NULL, "
    "value INTEGER NOT NULL, bought INTEGER NOT NULL, PRIMARY KEY (account, day, res))";

using Row = data::ResourceYesterdayColumns;

const std::map<int, Row>& resYesterdayRowsOf(const Server& server) {
    // Read once per content folder: the stand-in serves one content pack for its whole life.
    return server.rows().table<Row>();
}

/// What yesterday left of a row for this account.
int unusedYesterday(Call& call, const Row& row, std::int64_t today) {
    if (row.type == kNorthCave) return cave::resetUnusedYesterday(call) ? row.amount : 0;
    if (row.task == 0) return 0;
    const auto player = players::find(call.server.db(), call.session.account);
    const bool existed = player && player->registTime / data::kMsPerSecond < dayStart(today);
    return existed && !tasks::dailyTaskClaimed(call, row.task, today - 1) ? row.amount : 0;
}

/// Today's offers, noted at the day's first look.
std::vector<s2c::YesterdayRes> resYesterdayOffersOf(Call& call) {
    auto& db = call.server.db();
    db.exec(kResYesterdaySchema);
    const std::int64_t today = serverDay(call.server.now());
    const auto select = [&] {
        return db.query("SELECT res, value, bought FROM res_yesterday WHERE account = ? AND day = ? ORDER BY res",
                        {call.session.account, today});
    };
    auto rows = select();
    if (rows.empty()) {
        std::vector<std::pair<int, int>> noted;
        for (const auto& [id, row] : resYesterdayRowsOf(call.server))
            noted.emplace_back(id, unusedYesterday(call, row, today));
        Database::Transaction tx(db);
        for (const auto& [id, value] : noted)
            db.exec("INSERT INTO res_yesterday (account, day, res, value, bought) VALUES (?, ?, ?, ?, 0)",
                    {call.session.account, today, std::int64_t(id), std::int64_t(value)});
        tx.commit();
        rows = select();
    }
    std::vector<s2c::YesterdayRes> out;
    for (const auto& r : rows) out.push_back({int(asInt(r[0])), int(asInt(r[1])), int(asInt(r[2]))});
    return out;
}

const bool resYesterdayBuy = Handlers::add<c2s::BUY_RES_REQUEST>([](Call& call, const c2s::BUY_RES_REQUEST& req) {
    const int id = req.id.value_or(0);
    const auto offers = resYesterdayOffersOf(call);
    const auto offer = std::find_if(offers.begin(), offers.end(), [&](const auto& o) { return o.id == id; });
    const auto& rows = resYesterdayRowsOf(call.server);
    const auto row = rows.find(id);
    if (offer == offers.end() || row == rows.end() || offer->isBuy.value_or(0) == 1 || offer->value.value_or(0) <= 0)
        return call.refuse(errors::kBadRequest);
    const int left = *offer->value;
    const int portion = row->second.portion > 0 ? std::min(row->second.portion, left) : left;
    const s2c::YesterdayRes after{id, left - portion, left - portion == 0 ? 1 : 0};
    const bool drop = row->second.type != kNorthCave && row->second.drop_type > 0;
    {
        Database::Transaction tx(call.server.db());
        if (!call.pay(tx, players::kSycee, row->second.price)) return;
        if (row->second.type == kNorthCave) cave::addResets(call, portion);
        if (drop) call.grant(tx, row->second.drop_type, portion);
        call.server.db().exec(
            "UPDATE res_yesterday SET value = ?, bought = ? WHERE account = ? AND day = ? AND res = ?",
            {std::int64_t(*after.value), std::int64_t(*after.isBuy), call.session.account, serverDay(call.server.now()),
             std::int64_t(id)});
        tx.commit();
    }
    players::pushResources(call, {players::kSycee});
    if (drop) {
        players::pushResources(call, {row->second.drop_type});
        call.push(s2c::REWARD_INFO{
            std::vector<s2c::DropItem>{{row->second.drop_type, row->second.drop_id, std::int64_t(portion)}}});
    }
    call.push(s2c::SINGLE_RES_REPONSE{after});
});

const bool resYesterdayAtLogin =
    LoginPushes::add([](Call& call) { call.push(s2c::ALL_RES_REPONSE{resYesterdayOffersOf(call)}); });

}  // namespace
}  // namespace nf::server
