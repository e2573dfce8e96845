#include "common/RewardPush.h"

#include "Server.h"

namespace nf::server {

namespace {
// Drop kinds that name an amount of an account's resource rather than goods or a hero.
constexpr int kGoods = 1, kHero = 2, kTravelCurio = 99;

bool isResource(const s2c::DropItem& item) {
    const int kind = item.type.value_or(0);
    return kind > 0 && kind != kGoods && kind != kHero && kind != kTravelCurio && item.number.value_or(0) > 0;
}
}  // namespace

void grantRewards(Call& call, Database::Transaction& tx, const std::vector<s2c::DropItem>& items) {
    for (const auto& item : items)
        if (isResource(item)) call.grant(tx, *item.type, *item.number);
    call.push(s2c::REWARD_INFO{items});
}

void pushRewardInfo(Server& server, std::int64_t account, const std::vector<s2c::DropItem>& items) {
    for (Session* session : server.sessionsOf(account)) session->push(s2c::REWARD_INFO{items});
}

void pushBattleDrop(Server& server, std::int64_t account, const std::vector<s2c::DropItem>& items) {
    for (Session* session : server.sessionsOf(account)) session->push(s2c::ACTIVITY_BATTLE_DROP{items});
}

}  // namespace nf::server
