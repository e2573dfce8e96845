/*
 * Builds the rows that sweeps report, and runs a sweep paid from a counter by spending the counter
 * and giving the drops in one database transaction.
 */
#include "tower/Sweeps.h"

#include "Server.h"
#include "bag/Bag.h"
#include "common/Drops.h"
#include "login/Players.h"

namespace nf::server {

s2c::ClimbSweepRecord sweptFight(int level, const std::vector<s2c::DropItem>& drops) {
    s2c::ClimbSweepRecord row{level, level, 0, 0, std::vector<s2c::DropItem>{}};
    for (const auto& drop : drops) {
        // Coins add up in one field while other drops stay separate entries: coins of 100 and 50
        // plus one item give coin 150 and one item.
        if (drop.type == players::kCoin)
            row.coin = row.coin.value_or(0) + int(drop.number.value_or(0));
        else
            row.item->push_back(drop);
    }
    return row;
}

s2c::ClimbSweepRecord sweptFloor(int level, const std::vector<s2c::DropItem>& drops) {
    return {level, level, 0, 0, drops};
}

std::optional<std::vector<s2c::ClimbSweepRecord>> sweepOnCounter(Call& call, int counter, int times, int level,
                                                                 const std::vector<s2c::DropItem>& drops) {
    bag::ensureBag(call);
    bag::Changes changes;
    // Declared outside the block so that the refusal or the pushes wait until the transaction has
    // ended.
    bool spent = false;
    {
        Database::Transaction tx(call.server.db());
        spent = players::spendCounter(call.server, call.session.account, counter, times);
        if (spent) {
            giveDrops(call, tx, drops, changes, times);
            tx.commit();
        }
    }
    if (!spent) {
        call.refuse(kTowerChallengesSpent);
        return std::nullopt;
    }
    players::pushResources(call, {players::kCoin, players::kSycee});
    players::pushCounter(call.server, call.session, counter);
    bag::pushChanges(call, changes);
    // A negative `times` would become a huge size in this cast; `towerSweep` refuses zero and
    // below beforehand. The rows are identical copies.
    return std::vector<s2c::ClimbSweepRecord>(std::size_t(times), sweptFloor(level, drops));
}

}  // namespace nf::server
