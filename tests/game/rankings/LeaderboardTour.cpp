// The leaderboards in the tour: the power board with a player's line-up on the grid, the hero board with its hero
// and the player's own best hero, and the equipment board's panel on a row of its own (the board never comes).
#include "framework/net/Protocol.h"
#include "game/common/LoadingLayer.h"
#include "game/data/GameEnums.h"
#include "game/features/rankings/Leaderboard.h"
#include "messages/arena.h"
#include "messages/login.h"
#include "support/JourneySupport.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

// The left side fades in with the screen's opening animation, which runs on its widgets and not on the screen.
constexpr int kFade = 20;

/// The tour's rows stand for the answers to the screen's requests: the veil they raised goes with them.
void answered(JourneyPlayer& player) { player.game().get<LoadingService>().hideAllLoading(); }

const char* kNames[] = {"燕无归",   "白露横江", "程孤雁",   "花间客",   "寒江孤影",
                        "素手弄琴", "醉卧云端", "铁衣夜行", "北冥有鱼", "剑扫八荒"};
// Each wears a leading role's face of the player's sex, as the cast does (云逸 77 and 铁衣 80 men, 素心 78 and 青鸾 79
// women).
const int kFaces[] = {77, 78, 80, 77, 79, 78, 79, 80, 77, 80};

s2c::RANKING_LIST_TOP_POWER powerPage() {
    s2c::RANKING_LIST_TOP_POWER reply;
    reply.rankInfo.emplace();
    for (int i = 1; i <= 10; ++i) {
        s2c::RankPlayerRecord row;
        row.playerId = 900000 + i, row.name = kNames[i - 1], row.ranking = i, row.level = 50 - i;
        row.power = 182000 - i * 9300, row.icon = row.roleId = kFaces[i - 1], row.goodNum = 13 - i;
        if (i == 1) row.starHeroRanking = 2, row.ladderGrade = 6;
        row.formation.emplace();
        for (int cell : {0, 2, 4, 6, 7})
            row.formation->push_back(s2c::RankFormationEntry{cell, 1 + (cell + i) % 12, 3, 0});
        reply.rankInfo->push_back(row);
    }
    reply.myRanking = 0, reply.myBestValue = 41200, reply.lastPower = 98300, reply.praiseCount = 4;
    return reply;
}

}  // namespace

TOUR_ENTRY("logic.leaderboard.Leaderboard") {
    grantTourHeroes();
    // The first player holds a star-hero place and a ladder grade: both badges show beside his name.
    for (auto type : {data::ServerSwitchType::StarHero, data::ServerSwitchType::CrossZhengBa})
        the<net::Protocol>().dispatch(s2c::SERVER_SWITCH_INFO{s2c::SwitchRecord{int(type), true, 0, 0}});
    rankings::Leaderboard::open();
    the<net::Protocol>().dispatch(powerPage());
    answered(player);
    player.frames(kFade);
}

TOUR_ENTRY("logic.leaderboard.Leaderboard#heroes") {
    grantTourHeroes();
    auto& screen = rankings::Leaderboard::open();
    screen.setIndex(4);
    s2c::RANKING_LIST_XIA_KE reply;
    reply.rankInfo.emplace();
    for (int i = 1; i <= 10; ++i) {
        s2c::RankHeroRecord row;
        row.playerId = 900000 + i, row.name = kNames[i - 1], row.ranking = i, row.value = 61000 - i * 2100;
        row.roleId = 1 + i % 12, row.roleLevel = 60 - i, row.quality = 3 + i % 3, row.instanceId = 1 + i % 12;
        row.profession = 77 + i % 4, row.goodNum = i;
        reply.rankInfo->push_back(row);
    }
    reply.myRanking = 0, reply.myBestValue = 12000, reply.topRoleId = 4, reply.lastValue = 40000;
    the<net::Protocol>().dispatch(reply);
    answered(player);
    player.frames(kFade);
}

TOUR_ENTRY("logic.leaderboard.Leaderboard#equipment") {
    grantTourHeroes();
    auto& screen = rankings::Leaderboard::open();
    the<net::Protocol>().dispatch(powerPage());
    answered(player);
    rankings::RankRow row;
    row.value = 8600, row.intensifyLevel = 12, row.goodsId = 2001, row.starLevel = 3, row.gemId = 1211;
    row.baseAttribute = "1_1200|2_300", row.extraAttribute = "3_45|5_60";
    screen.showEquipmentRow(row);
    player.frames(kFade);
}

}  // namespace nf::test
