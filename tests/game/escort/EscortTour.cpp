// The escort race's sign-up screens in the tour: the sign-up stage with its countdown, the defenders' list with
// three parts partly filled and the own part greyed, and the upgrade after the cart reached quality 3.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/escort/EscortCarts.h"
#include "game/features/escort/BiaoCheMainLayer.h"
#include "game/features/escort/BiaoCheManager.h"
#include "game/guild/GuildScreensSupport.h"
#include "game/model/MainPlayer.h"
#include "messages/escort.h"
#include "support/Tour.h"

namespace nf::test::escort_tour {
namespace {

using escort::BiaoCheManager;

// The message goes straight into the client's protocol dispatch, so the screens are filled by the
// handlers that serve real server messages and no entry sets a widget itself.
template <class M>
void tell(const M& message) {
    the<net::Protocol>().dispatch(message);
}

/// The own cart of a quality with six defenders at three parts, the player among them.
s2c::EscortCart ownCart(int quality) {
    // The id is read when the cart is built, because the list finds the own part by comparing ids;
    // a fixed number would leave no part greyed.
    const std::int64_t me = the<model::MainPlayer>().getPlayerId();
    return escortCart(10001, quality,
                      {{1, 31, "沈青崖", 2, 152300},
                       {1, 32, "苏晚照", 3, 98700},
                       {1, 33, "顾长歌", 4, 143900},
                       {2, me, "林清风", 1, 186400},
                       {3, 41, "柳如烟", 5, 87600},
                       {3, 42, "秦无衣", 6, 76500}});
}

// The shared way into the sign-up stage, in a fixed order: the guild, the status, the opening,
// then the cart. Post 1 makes the player the leader, who alone may edit the defenders and upgrade
// the cart. Status 1 has to be known before openMainLayer, which picks the screen by it.
void enterSignUp(int quality) {
    tellGuild({.post = 1});
    tell(s2c::ESCORT_AGENCY_STATUS_RESPONSE{1});
    the<BiaoCheManager>().openMainLayer();
    tell(s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE{ownCart(quality), 1});
}

}  // namespace

TOUR_ENTRY("logic.biaoche.BiaoCheSignUpLayer") { enterSignUp(1); }

// The first cart message, with 1, fills the stage. Ten frames later the same cart with 2 opens the
// list over it.
TOUR_ENTRY("logic.biaoche.BiaocheBaoMingList") {
    enterSignUp(1);
    player.frames(10);
    tell(s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE{ownCart(1), 2});
}

TOUR_ENTRY("logic.biaoche.BiaocheShengJi") {
    // The cart arrives with quality 3 already, so the layer shows its finished state: option 2
    // marked and all three dimmed.
    enterSignUp(3);
    player.frames(10);
    the<BiaoCheManager>().openShengjiLayer();
}

}  // namespace nf::test::escort_tour

namespace nf::test::escort_tour {

TOUR_ENTRY("logic.biaoche.BiaoCheMainLayer") {
    // The race a quarter of an hour in: the own cart among five rivals, its wheel broken, the flag of one rival
    // broken, the own guild's rally mark on the leader.
    tellGuild({.post = 1});
    tell(s2c::ESCORT_AGENCY_STATUS_RESPONSE{2});
    the<BiaoCheManager>().openMainLayer();
    s2c::ESCORT_AGENCY_RESPONSE info;
    // Scores and qualities run in parallel, index i being guild 10001 + i. The own cart is index 0
    // with 9300. Three scores are higher (10400, 9900, 9600), so myRanking below must be 4;
    // changing a score here means changing that place too.
    const double scores[] = {9300, 10400, 8800, 9900, 8200, 9600};
    const int qualities[] = {3, 4, 1, 2, 1, 3};
    std::vector<s2c::EscortCart> carts;
    for (int i = 0; i < 6; ++i) {
        auto c = escortCart(10001 + i, qualities[i], {});
        c.score = float(scores[i]);
        // The parts are indexed from 0 while their types count from 1: index 2 is the wheel, type
        // 3, and index 1 the flag, type 2. Status 1 is broken. The wheel halves the own cart's
        // speed from 16 to 8, while the flag costs its cart no speed.
        if (i == 0) (*c.partInfo)[2].status = 1;
        if (i == 3) (*c.partInfo)[1].status = 1;
        carts.push_back(c);
    }
    info.cardInfo = carts;
    info.targetId = 10002;
    // The scores hold at this moment, and the carts are moved on from it by the time elapsed. An
    // old value would draw them already ahead of their scores.
    info.updateTime = std::int64_t(the<model::MainPlayer>().getNowtime());
    // Only the own place and score are given, without ranking rows; the drawer stays closed in
    // this entry.
    s2c::EscortCartRankInfo ranks;
    ranks.myRanking = 4, ranks.lastScore = 9300;
    info.cardRankInfo = std::vector<s2c::EscortCartRankInfo>{ranks};
    tell(info);
    player.frames(20);
}

}  // namespace nf::test::escort_tour

namespace nf::test::escort_tour {
namespace {

// Type 0 is a defender and 1 an attacker, and the guild name follows from it. In the blood strings
// passed in, the middle number of each entry is 0 for the fallen and above 0 for those still
// fighting. Without a string the player has no blood told.
s2c::EscortPlayer tourPlayer(int type, std::int64_t id, const char* name, int role, std::int64_t power,
                             std::string blood = "") {
    s2c::EscortPlayer p;
    p.type = type, p.playerId = id, p.playerName = name, p.guildName = type == 0 ? "青石帮" : "铁衣门";
    p.useCoin = role, p.frameId = 1, p.power = power, p.formationBlood = std::move(blood);
    return p;
}

/// A rival's cart in the race: its armour held by three, one of them fallen, and fought by two; its wheel broken.
s2c::EscortCart rivalCart() {
    // Read once, so that the death 20 s ago and the wheel's time 30 s ago are measured from the
    // same moment.
    const auto now = std::int64_t(the<model::MainPlayer>().getNowtime());
    auto cart = escortCart(10002, 3, {});
    cart.serverName = "S3 青石";
    // A reference into the cart's own part list: writes through it change the cart that is
    // returned. It holds only as long as the list is not resized.
    auto& armour = (*cart.partInfo)[0];
    auto fallen = tourPlayer(0, 53, "霍千山", 4, 121000, "1_0_800;2_0_900");
    // A death time marks this defender as fallen while he still stands in the part's player list.
    // The fallen attacker further down goes to diePlayer instead.
    fallen.dieTime = now - 20;
    // Defenders and attackers share one list and are told apart by their type alone. The player is
    // among the attackers, so the screens have an own entry to show.
    armour.player = std::vector<s2c::EscortPlayer>{
        tourPlayer(0, 51, "岳凌霄", 2, 156000, "1_600_800;2_500_900"), tourPlayer(0, 52, "温如玉", 3, 132000), fallen,
        tourPlayer(1, the<model::MainPlayer>().getPlayerId(), "林清风", 1, 186400, "1_700_800;2_640_900"),
        tourPlayer(1, 62, "白鹤鸣", 5, 99000, "1_200_800")};
    armour.diePlayer = std::vector<s2c::EscortPlayer>{tourPlayer(1, 63, "沈孤鸿", 6, 88000, "1_0_800")};
    (*cart.partInfo)[1].player = std::vector<s2c::EscortPlayer>{tourPlayer(0, 54, "宋惊澜", 7, 101000)};
    (*cart.partInfo)[2].status = 1;
    (*cart.partInfo)[2].lastResTime = now - 30;
    return cart;
}

// The shared way into a running race with three carts, in the same order as enterSignUp but with
// status 2. The own cart, 10001, is second with 9300, and the rally mark is on the leader, 10002.
void enterRace() {
    tellGuild({.post = 1});
    tell(s2c::ESCORT_AGENCY_STATUS_RESPONSE{2});
    the<BiaoCheManager>().openMainLayer();
    s2c::ESCORT_AGENCY_RESPONSE info;
    std::vector<s2c::EscortCart> carts;
    const double scores[] = {9300, 10400, 8800};
    for (int i = 0; i < 3; ++i) {
        auto c = escortCart(10001 + i, 1 + i, {});
        c.score = float(scores[i]);
        carts.push_back(c);
    }
    info.cardInfo = carts;
    info.targetId = 10002;
    info.updateTime = std::int64_t(the<model::MainPlayer>().getNowtime());
    s2c::EscortCartRankInfo ranks;
    ranks.myRanking = 2, ranks.lastScore = 9300;
    const char* names[] = {"青石帮", "铁衣门", "落霞阁"};
    // Maps a place to a cart index by falling score. Place 1 takes index 1: server 2002, 铁衣门 and
    // the cart with 10400. Place 2 takes index 0, the own cart, which agrees with myRanking = 2.
    const int order[] = {1, 0, 2};
    std::vector<s2c::EscortCartRank> rows;
    for (int k = 0; k < 3; ++k)
        rows.push_back({k + 1, 2001 + order[k], "青石", names[order[k]], carts[std::size_t(order[k])]});
    ranks.cardRank = rows;
    info.cardRankInfo = std::vector<s2c::EscortCartRankInfo>{ranks};
    tell(info);
}

}  // namespace

TOUR_ENTRY("logic.biaoche.BiaoChePartInfoLayer") {
    enterRace();
    player.frames(5);
    // The 4 sent with the cart asks for the part screen; the next entry sends the same cart with 3
    // and gets the cart's info screen. Both lie over the race screen, which is why enterRace runs
    // first.
    tell(s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE{rivalCart(), 4});
    player.frames(20);
}

TOUR_ENTRY("logic.biaoche.BiaoCheInfoLayer") {
    enterRace();
    player.frames(5);
    tell(s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE{rivalCart(), 3});
    player.frames(20);
}

TOUR_ENTRY("logic.biaoche.BiaocheChangeList") {
    enterSignUp(1);
    player.frames(10);
    // The deployment has to arrive before the editor opens, since the editor shows the defenders
    // from it. enterSignUp has made the player leader, the post that may edit.
    tell(s2c::ESCORT_AGENCY_DEPLOY_RESPONSE{ownCart(1)});
    the<BiaoCheManager>().openEditChangeLayer();
}

TOUR_ENTRY("logic.biaoche.BiaoCheMainLayer#ranks") {
    enterRace();
    player.frames(5);
    // The cast gives null if the race screen did not open; the entry then runs on without the
    // drawer and the broadcast.
    if (auto* race =
            dynamic_cast<escort::BiaoCheMainLayer*>(the<AlertManager>().getLayerByName(BiaoCheManager::kRacePath))) {
        race->onRankBtnClick();
        race->pushMsg({"青石", "萧疏", 1, 3, 2, 1, 2003});
    }
    player.frames(40);
}

}  // namespace nf::test::escort_tour

namespace nf::test::escort_tour {

TOUR_ENTRY("logic.biaoche.BiaoCheHistoryLayer") {
    // The last race's results: four carts of three servers, the own guild third, two killers, the player second.
    tellGuild({.post = 1});
    // With status 0 there is neither a sign-up nor a race, and the opening leads to the last
    // race's results, which the message at the end fills.
    tell(s2c::ESCORT_AGENCY_STATUS_RESPONSE{0});
    the<BiaoCheManager>().openMainLayer();
    const char* guilds[] = {"听雨楼", "青崖剑派", "铁衣门", "落霞山庄"};
    const char* servers[] = {"S2 烟雨江南", "S3 塞北风云", "S1 天下第一", "S2 烟雨江南"};
    const char* banners[] = {"3_2_4_1", "1_5_2_3", "2_3_5_1", "4_4_1_2"};
    s2c::ESCORT_AGENCY_RANK_HISTORY_RESPONSE results;
    // The ranking is an optional and starts empty; it must be given a value before its fields are
    // set through the arrow. The kill ranking below needs the same.
    results.cardRankInfo.emplace();
    std::vector<s2c::EscortCartRank> carts;
    for (int i = 0; i < 4; ++i) {
        // Index 2 is the own guild, 10001, and the others get 10011, 10012 and 10014. The
        // qualities 4 - i % 3 come out as 4, 3, 2, 4, all within the four that exist.
        auto c = escortCart(i == 2 ? 10001 : 10011 + i, 4 - i % 3, {});
        c.bannerId = banners[i];
        s2c::EscortCartRank e;
        e.rank = i + 1, e.guildName = guilds[i], e.serverName = servers[i], e.cardInfo = c;
        carts.push_back(e);
    }
    results.cardRankInfo->cardRank = carts;
    // The own fields repeat what the rows say and must agree with them: index 2 holds rank 3, and
    // its guild name and banner are taken from the same arrays.
    results.cardRankInfo->myRanking = 3, results.cardRankInfo->myGuildId = 10001;
    results.cardRankInfo->myGuildName = guilds[2], results.cardRankInfo->bannerId = banners[2];
    results.killRankInfo.emplace();
    const auto me = the<model::MainPlayer>().getPlayerId();
    s2c::EscortKillRank first, second;
    first.rank = 1, first.playerId = 31, first.playerName = "沈青崖", first.guildName = guilds[0], first.killCount = 12;
    second.rank = 2, second.playerId = me, second.playerName = "林清风", second.guildName = guilds[2];
    second.killCount = 7;
    results.killRankInfo->killRank = std::vector<s2c::EscortKillRank>{first, second};
    // Place 2 and score 7 match the second killer's row, which carries the player's own id.
    results.killRankInfo->myRanking = 2, results.killRankInfo->lastScore = 7, results.killRankInfo->myPlayerId = me;
    results.killRankInfo->myPlayerName = "林清风", results.killRankInfo->guildName = guilds[2];
    tell(results);
}

// This layer needs no guild, status or cart told beforehand.
TOUR_ENTRY("logic.biaoche.BiaocheReword") { the<BiaoCheManager>().openRewardLayer(); }

}  // namespace nf::test::escort_tour
