// The leaderboards' boards, answered from the ranking service: the power board, whose holders are the accounts
// (their power as the stand-in counts it, fed at each change) and the cast of the own servers; each row shows its
// player's line-up and the praises he received.
#include "Server.h"
#include "arena/Praises.h"
#include "messages/arena.h"
#include "world/Battles.h"
#include "world/Cast.h"
#include "world/PlayerIds.h"
#include "world/Rankings.h"
#include "world/SharedState.h"

namespace nf::server {
namespace {

constexpr int kPowerType = 1;
constexpr int kFirstPage = 10;

constexpr int kOwnGroup = 1;

const bool powerCast = world::castOnBoard(std::string(world::kPowerBoard), [](Server& server) {
    std::vector<world::Ranked> holders;
    for (const auto& member : world::cast(server).players())
        if (world::groupOf(member.server) == kOwnGroup) holders.push_back({0, member.playerId, double(member.power)});
    return holders;
});

s2c::RankPlayerRecord rowOf(Server& server, const world::Ranked& ranked) {
    s2c::RankPlayerRecord row;
    row.playerId = ranked.id;
    row.ranking = ranked.place;
    row.power = static_cast<std::int64_t>(ranked.value);
    if (const auto player = world::card(server, ranked.id)) {
        row.name = player->name;
        row.level = player->level;
        row.icon = row.roleId = player->icon;
        row.headPicFrame = player->frame;
    }
    row.goodNum = praises::receivedBy(server.db(), ranked.id);
    row.formation.emplace();
    if (const auto lineup = world::lineupOf(server, ranked.id))
        for (const auto& hero : lineup->heroes)
            row.formation->push_back(s2c::RankFormationEntry{hero.cell, hero.roleId, std::nullopt, 0});
    return row;
}

const bool powerBoard = world::answerRanking(kPowerType, [](Call& call, const c2s::QUERY_RANKING_BASE_INFO& r) {
    const auto page = world::rankingPage(call.server, world::kPowerBoard, r.start.value_or(0),
                                         r.count.value_or(kFirstPage), call.session.account);
    s2c::RANKING_LIST_TOP_POWER reply;
    if (!page.rows.empty()) {
        reply.rankInfo.emplace();
        for (const auto& ranked : page.rows) reply.rankInfo->push_back(rowOf(call.server, ranked));
        reply.lastPower = static_cast<std::int64_t>(page.rows.back().value);
    }
    reply.myRanking = page.myPlace;
    reply.myBestValue = static_cast<std::int64_t>(page.myValue);
    reply.praiseCount = praises::receivedBy(call.server.db(), call.session.account);
    call.push(reply);
});

}  // namespace
}  // namespace nf::server
