// The escort race's sign-up screens in the tour: the sign-up stage with its countdown, the defenders' list with
// three parts partly filled and the own part greyed, and the upgrade after the cart reached quality 3.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/net/Protocol.h"
#include "game/escort/EscortCarts.h"
#include "game/features/escort/BiaoCheManager.h"
#include "game/guild/GuildScreensSupport.h"
#include "game/model/MainPlayer.h"
#include "messages/escort.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

using escort::BiaoCheManager;

template <class M>
void tell(const M& message) {
    the<net::Protocol>().dispatch(message);
}

/// The own cart of a quality with six defenders at three parts, the player among them.
s2c::EscortCart ownCart(int quality) {
    const std::int64_t me = the<model::MainPlayer>().getPlayerId();
    return escortCart(10001, quality,
                      {{1, 31, "沈青崖", 2, 152300},
                       {1, 32, "苏晚照", 3, 98700},
                       {1, 33, "顾长歌", 4, 143900},
                       {2, me, "林清风", 1, 186400},
                       {3, 41, "柳如烟", 5, 87600},
                       {3, 42, "秦无衣", 6, 76500}});
}

void enterSignUp(int quality) {
    tellGuild({.post = 1});
    tell(s2c::ESCORT_AGENCY_STATUS_RESPONSE{1});
    the<BiaoCheManager>().openMainLayer();
    tell(s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE{ownCart(quality), 1});
}

}  // namespace

TOUR_ENTRY("logic.biaoche.BiaoCheSignUpLayer") { enterSignUp(1); }

TOUR_ENTRY("logic.biaoche.BiaocheBaoMingList") {
    enterSignUp(1);
    player.frames(10);
    tell(s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE{ownCart(1), 2});
}

TOUR_ENTRY("logic.biaoche.BiaocheShengJi") {
    enterSignUp(3);
    player.frames(10);
    the<BiaoCheManager>().openShengjiLayer();
}

}  // namespace nf::test

namespace nf::test {

TOUR_ENTRY("logic.biaoche.BiaoCheMainLayer") {
    // The race a quarter of an hour in: the own cart among five rivals, its wheel broken, the flag of one rival
    // broken, the own guild's rally mark on the leader.
    tellGuild({.post = 1});
    tell(s2c::ESCORT_AGENCY_STATUS_RESPONSE{2});
    the<BiaoCheManager>().openMainLayer();
    s2c::ESCORT_AGENCY_RESPONSE info;
    const double scores[] = {9300, 10400, 8800, 9900, 8200, 9600};
    const int qualities[] = {3, 4, 1, 2, 1, 3};
    std::vector<s2c::EscortCart> carts;
    for (int i = 0; i < 6; ++i) {
        auto c = escortCart(10001 + i, qualities[i], {});
        c.score = float(scores[i]);
        if (i == 0) (*c.partInfo)[2].status = 1;
        if (i == 3) (*c.partInfo)[1].status = 1;
        carts.push_back(c);
    }
    info.cardInfo = carts;
    info.targetId = 10002;
    info.updateTime = std::int64_t(the<model::MainPlayer>().getNowtime());
    s2c::EscortCartRankInfo ranks;
    ranks.myRanking = 4, ranks.lastScore = 9300;
    info.cardRankInfo = std::vector<s2c::EscortCartRankInfo>{ranks};
    tell(info);
    player.frames(20);
}

}  // namespace nf::test
