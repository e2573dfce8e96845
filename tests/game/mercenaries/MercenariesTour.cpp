// The mercenaries' screens in the tour: a player of level 40 at VIP 5 with the tour's heroes, two of them out for hire
// and a team out, six offered heroes of friends, guild mates and others, and four offered teams (one of six
// fighters, one hired from today).
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/features/mercenaries/EmployBaseLayer.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/features/mercenaries/EmployRoleSelect.h"
#include "game/features/mercenaries/EmploySureLayer.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "messages/mercenaries.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

using mercenaries::EmployManager;

// Hands a message struct straight to the client's protocol dispatcher, so a screen gets its data
// with no request sent and no server answer awaited.
template <class M>
void deliver(const M& message) {
    the<net::Protocol>().dispatch(message);
}

// Base of the made-up instance ids. An offer adds its small id (3 gives 1000000000003) and a
// team's fighter adds owner * 10 + cell (owner 902, cell 0 gives 1000000009020), so the two ranges
// stay apart as long as offer ids remain below the smallest owner times ten.
constexpr std::int64_t kCast = 1000000000000;

s2c::EmployRoleOffer offer(std::int64_t id, std::int64_t owner, std::string name, int roleId, int quality, int level,
                           long long power, int star, int relation) {
    // Filled by position, so the order must follow the message's field order; the 2 and the 1 are
    // the same for all offers.
    return {kCast + id, owner, std::move(name), roleId, quality, level, power, star, 2, 1, relation};
}

s2c::TeamOutline team(std::int64_t owner, std::string name, long long power, int relation,
                      std::vector<std::pair<int, int>> fighters) {
    s2c::TeamOutline t;
    t.playerId = owner;
    t.playerName = std::move(name);
    t.power = power;
    t.relation = relation;
    // The fighter list is optional and must be engaged before the loop dereferences it.
    t.battleRole.emplace();
    int cell = 0;
    // The cell is used twice in the record, for the id and for the place, and moves on only after
    // the push. Ten cells at most fit before ids run into the next owner's.
    for (auto [roleId, level] : fighters)
        t.battleRole->push_back({kCast + owner * 10 + cell, roleId, 3, level, 2, 0, cell}), ++cell;
    return t;
}

// Needs no screen open. Entries also call it a second time as the answer to an open screen,
// delivering the same records again.
void offers() {
    the<model::MainPlayer>().setLevel(40, 0);
    grantTourHeroes();
    s2c::ALL_EMPLOY_INFO all;
    all.info = {offer(3, 901, "燕无归", 32, 4, 46, 5230, 2, 1),  offer(7, 902, "白露横江", 13, 3, 33, 3320, 0, 1),
                offer(10, 903, "程孤雁", 79, 4, 33, 3105, 1, 1), offer(16, 904, "花间客", 28, 3, 27, 2015, 0, 1),
                offer(25, 906, "沈青崖", 27, 2, 25, 1890, 0, 2), offer(83, 918, "宁采薇", 3, 3, 30, 2460, 0, 0)};
    deliver(all);
    // The day's team hires before the teams, which the team hire screen draws as they come.
    deliver(s2c::EMPLOY_TEAM_COUNT_LIST{std::vector<s2c::TeamHireCount>{{912, 1}}});
    s2c::MERCENARY_TEAM_OUTLINE_LIST teams;
    teams.outline = {team(902, "白露横江", 41350, 1, {{80, 38}, {13, 33}, {22, 32}, {7, 32}}),
                     team(909, "陆见微", 86970, 0, {{78, 40}, {13, 38}, {9, 34}, {31, 38}, {20, 40}}),
                     team(912, "裴小楼", 72330, 2, {{77, 44}, {30, 41}, {32, 42}, {36, 43}, {34, 40}}),
                     team(939, "许长安", 151750, 0, {{77, 68}, {13, 65}, {35, 65}, {11, 64}, {29, 66}, {31, 66}})};
    deliver(teams);
}

// Run offers() first: it grants the heroes whose ids are used here, and at() throws if fewer than
// six are found.
void dispatched() {
    const auto& heroes = the<model::CardRoleManager>().cardRoleList;
    std::vector<std::int64_t> ids;
    // The list holds template ids, while the messages name heroes by instance id, hence the
    // lookup.
    for (const int templateId : heroes)
        if (auto hero = the<model::CardRoleManager>().getRoleById(templateId)) ids.push_back(hero->gmId);
    // Start times count back in seconds from the player's current time, so the elapsed time looks
    // alike on every run: 3 * 3600 + 300 is 3 h 5 min ago, 1800 half an hour, 2700 three quarters.
    const double now = the<model::MainPlayer>().getNowtime();
    s2c::MY_EMPLOY_INFO mine;
    mine.roleList = {{ids.at(0), 1, 124, std::int64_t(now) - 3 * 3600 - 300, 2},
                     {ids.at(1), 2, 62, std::int64_t(now) - 1800, 0}};
    deliver(mine);
    s2c::MY_MERCENARY_TEAM_DETAILS own;
    own.startTime = std::int64_t(now) - 2700;
    own.coin = 225;
    own.employCount = 1;
    // Heroes 2 to 5 go to the team, as 0 and 1 are already out singly; no hero is used twice.
    own.battleRole = {{ids.at(2), 0}, {ids.at(3), 4}, {ids.at(4), 8}};
    own.assistant = {{ids.at(5), 0}};
    deliver(own);
}

}  // namespace

TOUR_ENTRY("logic.employ.EmploySureLayer") {
    mercenaries::EmploySureLayer::open().setLayerInfo("花间客", mercenaries::hireFee(2015), [](bool) {});
}

// The hire line-up asks for the offers as it opens; the tour answers in the stand-in's place.
TOUR_ENTRY("logic.employ.EmployRoleArmyLayer") {
    offers();
    the<EmployManager>().openRoleList([] {});
    player.frames(3);
    offers();
}

// The hall asks for each tab's records as it is chosen; the tour answers in the stand-in's place.
TOUR_ENTRY("logic.employ.EmployBaseLayer") {
    offers();
    the<EmployManager>().openEmployLayer();
    player.frames(3);
    dispatched();
}

// The first dispatched() answers the hall's opening tab, the second the tab chosen by the tap.
TOUR_ENTRY("logic.employ.EmployBaseLayer#team") {
    offers();
    the<EmployManager>().openEmployLayer();
    player.frames(3);
    dispatched();
    player.frames(3);
    player.tap("btn_2");
    dispatched();
}

TOUR_ENTRY("logic.employ.EmployBaseLayer#offers") {
    offers();
    the<EmployManager>().openEmployLayer();
    player.frames(3);
    // An empty record answers the opening tab, so it shows no hero out before the tap moves on.
    deliver(s2c::MY_EMPLOY_INFO{});
    player.frames(3);
    player.tap("btn_3");
    offers();
}

TOUR_ENTRY("logic.employ.EmployBaseLayer#teams") {
    offers();
    the<EmployManager>().openEmployLayer();
    player.frames(3);
    deliver(s2c::MY_EMPLOY_INFO{});
    player.frames(3);
    player.tap("btn_4");
    // The same helper serves this tab and the hero offers' one, since it delivers both lists.
    offers();
}

TOUR_ENTRY("logic.employ.EmployRoleSelect") {
    offers();
    mercenaries::EmployRoleSelect::open().initDate(the<model::CardRoleManager>().cardRoleList,
                                                   [](const model::CardRole&) {});
}

// 124 repeats the figure in the first hero's record in dispatched(), as 225 below repeats the
// team's coin.
TOUR_ENTRY("logic.employ.EmployRewardInfo") { the<EmployManager>().openEmployReward({124, 30}); }

TOUR_ENTRY("logic.employ.EmployTeamRewardInfo") { the<EmployManager>().openEmployTeamReward({225}); }

// Both sets of records are in place before the screen opens, so nothing is delivered afterwards.
TOUR_ENTRY("logic.employ.EmployTeamArmyLayer") {
    offers();
    dispatched();
    the<EmployManager>().openArmyLayer();
}

TOUR_ENTRY("logic.employ.HireTeamLayer") {
    // Opened before any delivery: the teams arrive on a screen already showing.
    the<EmployManager>().openHireTeamLayer(1, [](const mercenaries::TeamHire&) {});
    offers();
}

TOUR_ENTRY("logic.employ.EmployTeamInfo") {
    offers();
    // Position 4 needs all four teams of offers() in the list, as the result is dereferenced
    // unchecked.
    the<EmployManager>().openEmployTeamInfo(*the<EmployManager>().getEmployTeamList().objectAt(4));
}

TOUR_ENTRY("logic.employ.EmployTeamSureLayer") {
    offers();
    the<EmployManager>().EmployTeamSureLayer(*the<EmployManager>().getEmployTeamList().objectAt(1), 1,
                                             [](const mercenaries::TeamHire&) {});
}

}  // namespace nf::test
