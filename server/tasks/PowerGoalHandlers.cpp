// The first-week power goals on the stand-in. The power it reports is its main line-up's, by the hero model's own
// count (heroes::countedPower), sent at every login with the rewards claimed, and again after a request that changed
// it (counted again only when the database changed). A claim pays once, while the power
// reaches the reward's threshold and the account is at most ten days old; any other claim is answered with result 1, as
// the client expects.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Server.h"
#include "bag/Bag.h"
#include "common/AfterRequests.h"
#include "common/ContentRows.h"
#include "common/Drops.h"
#include "game/data/TimeUtil.h"
#include "heroes/Heroes.h"
#include "login/Players.h"
#include "messages/common.h"
#include "messages/tasks.h"
#include "tables/PowerActivityColumns.h"
#include "top_up/TopUp.h"
#include "world/Rankings.h"

namespace nf::server {
namespace {

constexpr double kClaimSeconds = 10 * 86400.0;
constexpr int kRefused = 1;

const char* const kPowerGoalSchema =
    "CREATE TABLE IF NOT EXISTS power_claims (account INTEGER NOT NULL, reward INTEGER NOT NULL, "
    "PRIMARY KEY (account, reward))";

const std::map<int, data::PowerActivityColumns>& powerGoalRewardsOf(const Server& server) {
    // Read once per content folder: the stand-in serves one content pack for its whole life.
    return server.rows().table<data::PowerActivityColumns>();
}

std::int64_t powerOf(Call& call) {
    heroes::heroList(call);  // a new character's starter heroes count from its first login
    return heroes::countedPower(call);
}

// The power the connection last heard, and how many rows the database had changed when it was counted: what a power
// depends on is all in the database (and the month cards' clock), so a request that changed no row leaves it.
constexpr std::string_view kHeardPower = "power.heard", kCountedAt = "power.counted_at",
                           kMonthCards = "power.month_cards";

/// Whether anything the power is counted from may have changed since the connection last counted it.
bool powerMayHaveMoved(Call& call) {
    const auto& marks = call.session.marks;
    const auto at = marks.find(kCountedAt), cards = marks.find(kMonthCards);
    return at == marks.end() || cards == marks.end() || at->second != call.server.db().totalChanges() ||
           cards->second != top_up::monthCardState(call);
}

void markCounted(Call& call) {
    call.session.marks[std::string(kMonthCards)] = top_up::monthCardState(call);
    call.session.marks[std::string(kCountedAt)] = call.server.db().totalChanges();
}

std::vector<int> powerGoalClaimedOf(Call& call) {
    call.server.db().exec(kPowerGoalSchema);
    std::vector<int> out;
    for (const auto& row : call.server.db().query("SELECT reward FROM power_claims WHERE account = ? ORDER BY reward",
                                                  {call.session.account}))
        out.push_back(int(asInt(row[0])));
    return out;
}

const bool powerGoalClaim =
    Handlers::add<c2s::RECEIVE_POWER_REWARD_REQUEST>([](Call& call, const c2s::RECEIVE_POWER_REWARD_REQUEST& req) {
        const auto& rewards = powerGoalRewardsOf(call.server);
        const auto reward = rewards.find(req.id.value_or(0));
        const auto player = players::find(call.server.db(), call.session.account);
        const auto claimed = powerGoalClaimedOf(call);
        const bool young =
            player && call.server.now() - double(player->registTime / data::kMsPerSecond) <= kClaimSeconds;
        if (reward == rewards.end() || !young || powerOf(call) < reward->second.power ||
            std::find(claimed.begin(), claimed.end(), reward->first) != claimed.end())
            return call.push(s2c::RECEIVE_POWER_REWARD_REPONSE{kRefused});
        const auto gives = configuredRewards(call.server, std::to_string(reward->second.reward_id));
        bag::Changes changes;
        {
            Database::Transaction tx(call.server.db());
            giveDrops(call, tx, gives, changes);
            call.server.db().exec("INSERT INTO power_claims (account, reward) VALUES (?, ?)",
                                  {call.session.account, std::int64_t(reward->first)});
            tx.commit();
        }
        bag::pushChanges(call, changes);
        players::pushResources(call, {players::kCoin, players::kSycee});
        call.push(s2c::REWARD_INFO{gives});
        call.push(s2c::RECEIVE_POWER_REWARD_REPONSE{0});
    });

const bool powerGoalAtLogin = LoginPushes::add([](Call& call) {
    if (!players::find(call.server.db(), call.session.account)) return;
    const std::int64_t power = powerOf(call);
    call.session.marks[std::string(kHeardPower)] = power;
    world::feedRanking(call.server.db(), world::kPowerBoard, call.session.account, double(power));
    markCounted(call);
    call.push(s2c::UPDATE_POWER_REPONSE{power});
    call.push(s2c::COMPLETED_ACTIVITY{powerGoalClaimedOf(call)});
});

// After a request that changed the heroes' count (a level, a star, a new hero), the new power.
const bool powerGoalNotices = AfterRequests::add([](Call& call) {
    const auto heard = call.session.marks.find(kHeardPower);
    if (heard == call.session.marks.end() || !powerMayHaveMoved(call)) return;
    const std::int64_t power = heroes::countedPower(call);
    if (power != heard->second) {
        heard->second = power;
        world::feedRanking(call.server, world::kPowerBoard, call.session.account, double(power));
        call.push(s2c::UPDATE_POWER_REPONSE{power});
    }
    markCounted(call);
});

}  // namespace
}  // namespace nf::server
