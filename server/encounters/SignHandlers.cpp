// The monthly sign-in on the stand-in, by the calendar of the server's zone. A month's slots are its sign-ins: a new
// player, or one at a month's start, has signed none, and a day left unsigned stamps nothing. Signing takes the
// month's next row: its reward, times its multiple for a VIP of its level; a second sign-in the same day is refused,
// and so is one past the month's last row.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "Server.h"
#include "bag/Bag.h"
#include "common/Drops.h"
#include "common/ServerDay.h"
#include "common/ServerTables.h"
#include "game/data/TimeUtil.h"
#include "login/Players.h"
#include "messages/common.h"
#include "messages/encounters.h"
#include "tables/SignDataColumns.h"

namespace nf::server {
namespace {

constexpr int kSignSignedToday = 13106;
constexpr int kNoRowToday = 13107;

/// Per account: the day of the last sign-in, and how many sign-ins the month that began on month_start holds.
void ensureSigns(Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS encounter_signs (account INTEGER PRIMARY KEY, day INTEGER NOT NULL)");
    db.addMissingColumn("encounter_signs", "month_start", "INTEGER NOT NULL DEFAULT 0");
    db.addMissingColumn("encounter_signs", "month_signs", "INTEGER NOT NULL DEFAULT 0");
}

/// The number of the day on which the current month began.
std::int64_t monthStart(Server& server) {
    return serverDay(server.now()) - (data::GetCorrectDateRecord(server.now()).day - 1);
}

/// The sign-ins of the current month.
int signsThisMonth(Call& call) {
    auto& db = call.server.db();
    ensureSigns(db);
    const auto signs = db.scalar("SELECT month_signs FROM encounter_signs WHERE account = ? AND month_start = ?",
                                 {call.session.account, monthStart(call.server)});
    return int(signs.value_or(0));
}

/// The rows of a month in id order.
std::vector<data::SignDataColumns> monthRows(Server& server, int month) {
    std::vector<data::SignDataColumns> rows;
    for (const auto& [id, row] : readTable<data::SignDataColumns>(server.config().content))
        if (row.month == month) rows.push_back(row);
    return rows;
}

bool signedToday(Call& call) {
    auto& db = call.server.db();
    ensureSigns(db);
    const auto day = db.scalar("SELECT day FROM encounter_signs WHERE account = ?", {call.session.account});
    return day && *day == serverDay(call.server.now());
}

s2c::GET_SIGN signStateOf(Call& call) {
    const data::DateRecord today = data::GetCorrectDateRecord(call.server.now());
    const int days = int(monthRows(call.server, today.month).size());
    return s2c::GET_SIGN{std::min(signsThisMonth(call), days), today.month, signedToday(call), days};
}

/// What a row gives a player of a VIP level: its multiple once the level is reached.
s2c::DropItem signRewardOf(const data::SignDataColumns& row, int vipLevel) {
    const int times = row.vip_lv > 0 && row.multiple > 0 && vipLevel >= row.vip_lv ? row.multiple : 1;
    return s2c::DropItem{row.reward_type, row.reward_id, std::int64_t(row.reward_num) * times};
}

const bool signAtLogin = LoginPushes::add([](Call& call) { call.push(signStateOf(call)); });

const bool signAsk = Handlers::add<c2s::GET_SIGN_REQUEST>(
    [](Call& call, const c2s::GET_SIGN_REQUEST&) { call.push(signStateOf(call)); });

const bool sign = Handlers::add<c2s::SIGN_REQUEST>([](Call& call, const c2s::SIGN_REQUEST&) {
    if (signedToday(call)) return call.refuse(kSignSignedToday);
    const data::DateRecord today = data::GetCorrectDateRecord(call.server.now());
    const auto rows = monthRows(call.server, today.month);
    const int signs = signsThisMonth(call);
    if (signs >= int(rows.size())) return call.refuse(kNoRowToday);
    const auto player = players::find(call.server.db(), call.session.account);
    const s2c::DropItem reward = signRewardOf(rows[std::size_t(signs)], player ? player->vipLevel : 0);
    bag::Changes changes;
    {
        auto& db = call.server.db();
        Database::Transaction tx(db);
        db.exec("INSERT OR REPLACE INTO encounter_signs (account, day, month_start, month_signs) VALUES (?, ?, ?, ?)",
                {call.session.account, serverDay(call.server.now()), monthStart(call.server), signs + 1});
        giveDrops(call, tx, {reward}, changes);
        tx.commit();
    }
    bag::pushChanges(call, changes);
    players::pushResources(call, {players::kCoin, players::kSycee});
    // What the sign-in gave is told as every grant outside a result screen is: the calendar only stamps the day.
    call.push(s2c::REWARD_INFO{std::vector<s2c::DropItem>{reward}});
    call.push(s2c::SIGN_RESULT{std::vector<s2c::DropItem>{reward}});
});

}  // namespace
}  // namespace nf::server
