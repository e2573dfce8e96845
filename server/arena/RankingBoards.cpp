// The leaderboards' boards, answered from the ranking service: the power board, whose holders are the accounts
// (their power as the stand-in counts it, fed at each change) and the cast of the own servers; the climbing tower's
// floors (the accounts' fed at each new floor), the world boss's damage and the massacre's count, whose cast values
// come from the cast's board table. Each row shows its player's line-up and the praises he received; a massacre row
// also the second team that travel fights.
#include <algorithm>
#include <map>

#include "Server.h"
#include "arena/Praises.h"
#include "common/ContentRows.h"
#include "messages/arena.h"
#include "tables/CastBoardDataColumns.h"
#include "travel/Travel.h"
#include "trials/WorldBoss.h"
#include "world/Battles.h"
#include "world/Cast.h"
#include "world/PlayerIds.h"
#include "world/Rankings.h"
#include "world/SharedState.h"

namespace nf::server {
namespace {

constexpr int kPowerType = 1, kTowerType = 3, kBossType = 6, kMassacreType = 13;
constexpr int kFirstPage = 10;

constexpr int kOwnGroup = 1;

/// The cast's values on the boards that its line-ups do not decide, by board.
std::vector<world::Ranked> castValues(Server& server, long long data::CastBoardDataColumns::*value) {
    const auto& loaded = server.rows().table<data::CastBoardDataColumns>();
    std::vector<world::Ranked> holders;
    const auto& cast = world::cast(server);
    for (const auto& [id, row] : loaded) {
        const auto& members = cast.players();
        const auto member = std::find_if(members.begin(), members.end(), [&](auto& m) { return m.row == row.player; });
        if (member != members.end() && row.*value > 0) holders.push_back({0, member->playerId, double(row.*value)});
    }
    return holders;
}

const bool powerCast = world::castOnBoard(std::string(world::kPowerBoard), [](Server& server) {
    std::vector<world::Ranked> holders;
    for (const auto& member : world::cast(server).players())
        if (world::groupOf(member.server) == kOwnGroup)
            holders.push_back({0, member.playerId, double(world::powerOf(server, member))});
    return holders;
});

/// A player's line-up as a row shows it.
std::vector<s2c::RankFormationEntry> rankingBoardsFormationOf(Server& server, std::int64_t playerId) {
    std::vector<s2c::RankFormationEntry> out;
    if (const auto lineup = world::lineupOf(server, playerId))
        for (const auto& hero : lineup->heroes)
            out.push_back(s2c::RankFormationEntry{hero.cell, hero.roleId, std::nullopt, 0});
    return out;
}

s2c::RankPlayerRecord rankingBoardsRowOf(Server& server, const world::Ranked& ranked) {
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
    row.formation = rankingBoardsFormationOf(server, ranked.id);
    return row;
}

// The three boards fed by features of their own: each row's value goes to its board's field, its power is the
// player's; a board the asker is not on tells his value as 0.
template <class Reply>
Reply pageOf(Call& call, std::string_view board, const c2s::QUERY_RANKING_BASE_INFO& r,
             std::optional<std::int64_t> s2c::RankPlayerRecord::*field) {
    const auto page =
        world::rankingPage(call.server, board, r.start.value_or(0), r.count.value_or(kFirstPage), call.session.account);
    Reply reply;
    if (!page.rows.empty()) reply.rankInfo.emplace();
    for (const auto& ranked : page.rows) {
        auto row = rankingBoardsRowOf(call.server, ranked);
        row.*field = static_cast<std::int64_t>(ranked.value);
        const auto player = world::card(call.server, ranked.id);
        row.power = player ? player->power : 0;
        reply.rankInfo->push_back(std::move(row));
    }
    reply.myRanking = page.myPlace;
    reply.myBestValue = static_cast<std::int64_t>(page.myValue);
    reply.praiseCount = praises::receivedBy(call.server.db(), call.session.account);
    return reply;
}

std::int64_t lastOf(const std::optional<std::vector<s2c::RankPlayerRecord>>& rows,
                    std::optional<std::int64_t> s2c::RankPlayerRecord::*field) {
    return rows && !rows->empty() ? (rows->back().*field).value_or(0) : 0;
}

const bool towerCast = world::castOnBoard(std::string(world::kTowerBoard), [](Server& server) {
    return castValues(server, &data::CastBoardDataColumns::tower);
});
const bool bossCast = world::castOnBoard(std::string(world::kBossBoard), [](Server& server) {
    return castValues(server, &data::CastBoardDataColumns::boss_damage);
});
const bool massacreCast = world::castOnBoard(std::string(world::kMassacreBoard), [](Server& server) {
    return castValues(server, &data::CastBoardDataColumns::massacre);
});

const bool towerBoard = world::answerRanking(kTowerType, [](Call& call, const c2s::QUERY_RANKING_BASE_INFO& r) {
    constexpr auto field = &s2c::RankPlayerRecord::value;
    auto reply = pageOf<s2c::RANKING_LIST_WU_LIANG>(call, world::kTowerBoard, r, field);
    reply.lastValue = lastOf(reply.rankInfo, field);
    call.push(reply);
});

const bool bossBoard = world::answerRanking(kBossType, [](Call& call, const c2s::QUERY_RANKING_BASE_INFO& r) {
    constexpr auto field = &s2c::RankPlayerRecord::totalDamage;
    auto reply = pageOf<s2c::RANKING_LIST_WORLD_BOSS>(call, world::kBossBoard, r, field);
    if (reply.rankInfo)
        for (auto& row : *reply.rankInfo) row.replayId = 0;  // the cast keeps no fight of the boss
    reply.last = lastOf(reply.rankInfo, field);
    reply.betterRewardValue = trials::betterRewardValue(call.server, reply.myRanking.value_or(0));
    call.push(reply);
});

const bool massacreBoard = world::answerRanking(kMassacreType, [](Call& call, const c2s::QUERY_RANKING_BASE_INFO& r) {
    constexpr auto field = &s2c::RankPlayerRecord::massacreValue;
    auto reply = pageOf<s2c::ADVENTURE_MASSACRE_RANKING>(call, world::kMassacreBoard, r, field);
    // A row's second team is the one travel fights his second round against.
    if (reply.rankInfo)
        for (auto& row : *reply.rankInfo) {
            const auto* partner = travel::partnerOf(call.server, row.playerId.value_or(0));
            row.secondPower = partner ? world::powerOf(call.server, *partner) : 0;
            row.secondFormation = partner ? rankingBoardsFormationOf(call.server, partner->playerId)
                                          : std::vector<s2c::RankFormationEntry>{};
        }
    reply.lastValue = lastOf(reply.rankInfo, field);
    reply.challengeId = travel::massacreChallenged(call.server, call.session.account);
    call.push(reply);
});

const bool powerBoard = world::answerRanking(kPowerType, [](Call& call, const c2s::QUERY_RANKING_BASE_INFO& r) {
    const auto page = world::rankingPage(call.server, world::kPowerBoard, r.start.value_or(0),
                                         r.count.value_or(kFirstPage), call.session.account);
    s2c::RANKING_LIST_TOP_POWER reply;
    if (!page.rows.empty()) {
        reply.rankInfo.emplace();
        for (const auto& ranked : page.rows) reply.rankInfo->push_back(rankingBoardsRowOf(call.server, ranked));
        reply.lastPower = static_cast<std::int64_t>(page.rows.back().value);
    }
    reply.myRanking = page.myPlace;
    reply.myBestValue = static_cast<std::int64_t>(page.myValue);
    reply.praiseCount = praises::receivedBy(call.server.db(), call.session.account);
    call.push(reply);
});

}  // namespace
}  // namespace nf::server
