// The first-week power goals on the stand-in. The power it reports is its main line-up's, by the hero model's own
// count (heroes::countedPower), sent at every login with the rewards claimed. A claim pays once, while the power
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

// The power the connection last heard.
constexpr std::string_view kHeardPower = "power.heard";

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
    call.push(s2c::UPDATE_POWER_REPONSE{power});
    call.push(s2c::COMPLETED_ACTIVITY{powerGoalClaimedOf(call)});
});

// After a request that changed the heroes' count (a level, a star, a new hero), the new power.
const bool powerGoalNotices = AfterRequests::add([](Call& call) {
    const auto heard = call.session.marks.find(kHeardPower);
    if (heard == call.session.marks.end()) return;
    const std::int64_t power = heroes::countedPower(call);
    if (power == heard->second) return;
    heard->second = power;
    world::feedRanking(call.server, world::kPowerBoard, call.session.account, double(power));
    call.push(s2c::UPDATE_POWER_REPONSE{power});
});

}  // namespace
}  // namespace nf::server
