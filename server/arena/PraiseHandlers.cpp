// The leaderboards' praises: a player may praise a few others a day (the praise counter's most), each once a day and
// never himself. MY_PRAISE_INFO goes at every login and after each praise, before the PRAISE_SUCCESS that confirms it.
#include <algorithm>

#include "Server.h"
#include "arena/Praises.h"
#include "common/ServerDay.h"
#include "login/Players.h"
#include "messages/arena.h"
#include "world/SharedState.h"

namespace nf::server {
namespace {

constexpr int kPraiseCounter = 8;
constexpr int kAlreadyPraised = 3845;

void ensurePraiseSchema(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS praises (giver INTEGER NOT NULL, target INTEGER NOT NULL, day INTEGER NOT NULL, "
        "PRIMARY KEY (giver, target, day))");
}

s2c::MY_PRAISE_INFO praiseInfoOf(Call& call) {
    auto& db = call.server.db();
    ensurePraiseSchema(db);
    const std::int64_t me = call.session.account;
    const std::int64_t today = serverDay(call.server.now());
    const int most = players::counter(call.server, me, kPraiseCounter).max;
    s2c::MY_PRAISE_INFO info;
    info.totalCount = int(db.scalar("SELECT COUNT(*) FROM praises WHERE giver = ?", {me}).value_or(0));
    info.todayCount =
        int(db.scalar("SELECT COUNT(*) FROM praises WHERE giver = ? AND day = ?", {me, today}).value_or(0));
    info.remaining = std::max(0, most - *info.todayCount);
    info.targetId.emplace();
    for (const auto& row : db.query("SELECT target FROM praises WHERE giver = ? AND day = ?", {me, today}))
        info.targetId->push_back(asInt(row[0]));
    return info;
}

const bool praiseLogin = LoginPushes::add([](Call& call) { call.push(praiseInfoOf(call)); });

const bool praise = Handlers::add<c2s::REQUEST_PRAISE>([](Call& call, const c2s::REQUEST_PRAISE& r) {
    const std::int64_t target = r.playerId.value_or(0), me = call.session.account;
    if (target == me || !world::card(call.server, target)) return call.refuse(errors::kBadRequest);
    const auto info = praiseInfoOf(call);
    const auto& done = *info.targetId;
    if (std::find(done.begin(), done.end(), target) != done.end()) return call.refuse(kAlreadyPraised);
    if (info.remaining.value_or(0) <= 0) return call.refuse(errors::kNotEnough);
    call.server.db().exec("INSERT INTO praises (giver, target, day) VALUES (?, ?, ?)",
                          {me, target, serverDay(call.server.now())});
    // The record first: the confirmed praise redraws the boards from it.
    call.push(praiseInfoOf(call));
    call.push(s2c::PRAISE_SUCCESS{target});
});

}  // namespace

namespace praises {

int receivedBy(Database& db, std::int64_t player) {
    ensurePraiseSchema(db);
    return int(db.scalar("SELECT COUNT(*) FROM praises WHERE target = ?", {player}).value_or(0));
}

}  // namespace praises
}  // namespace nf::server
