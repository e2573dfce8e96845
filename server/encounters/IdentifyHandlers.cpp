// The hero certificate on the stand-in: what the account's records say of the character. The best hero is the one
// of highest quality, stars and level (the main hero when it leads); the power ranking is the account's place on the
// power board (0 while it has none); the counts are of heroes, stages fought, days since the character was made
// (the day of making is the first) and friends.
#include <cstdint>

#include "Server.h"
#include "common/ServerDay.h"
#include "heroes/Heroes.h"
#include "messages/encounters.h"
#include "world/Rankings.h"
#include "world/SharedState.h"

namespace nf::server {
namespace {

constexpr int kNoPlayer = 13108;

const bool identify =
    Handlers::add<c2s::ROLE_AUTHENTICATE_REQUEST>([](Call& call, const c2s::ROLE_AUTHENTICATE_REQUEST&) {
        auto& db = call.server.db();
        const std::int64_t account = call.session.account;
        const auto made = db.scalar("SELECT regist_time FROM players WHERE account = ?", {account});
        if (!made) return call.refuse(kNoPlayer);
        heroes::ensureTables(db);
        s2c::ROLE_AUTHENTICATE_RESPONES card;
        card.bestXiaKe =
            db.scalar(
                  "SELECT gmid FROM heroes WHERE account = ? ORDER BY quality DESC, star DESC, level DESC, gmid "
                  "LIMIT 1",
                  {account})
                .value_or(0);
        card.createTime = *made;
        card.powerRank = world::rankingPage(call.server, world::kPowerBoard, 0, 0, account).myPlace;
        card.heroCount = int(db.scalar("SELECT COUNT(*) FROM heroes WHERE account = ?", {account}).value_or(0));
        // The campaign keeps its stages once the account has entered the game.
        const bool stages =
            db.scalar("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'campaign_stages'").has_value();
        card.fightCount =
            stages ? int(db.scalar("SELECT COUNT(*) FROM campaign_stages WHERE account = ? AND stars > 0", {account})
                             .value_or(0))
                   : 0;
        card.loginDays = int(serverDay(call.server.now()) - serverDay(double(*made)) + 1);
        card.power = int(heroes::countedPower(call));
        card.friendCount = int(world::friendsOf(db, account).size());
        call.push(card);
    });

}  // namespace
}  // namespace nf::server
