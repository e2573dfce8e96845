// The stages of the timed events that the town's event row follows, as the week's timetable gives them (or a forced
// row of event_stages): each is told after the entry and again whenever it changes. An event's own handlers take its
// push over when the event is built.
#include "Server.h"
#include "messages/escort.h"
#include "messages/guild_wars.h"
#include "messages/tournaments.h"
#include "messages/trials.h"
#include "world/Timetable.h"

namespace nf::server {
namespace {

template <class Message>
bool pushes(std::string event) {
    return world::onStage(std::move(event), [](Call& call, int stage) { call.push(Message{stage}); });
}

const bool guildWar = pushes<s2c::GUILD_BATTLE_STATE>("guild_war");
const bool cityBattle = pushes<s2c::GUILD_BATTLE_CURRENT_STATE>("cross_guild_battle");
const bool escort = pushes<s2c::ESCORT_AGENCY_STATUS_RESPONSE>("escort");
const bool teamContest = pushes<s2c::CONTEST_STATUS_RESPONSE>("king_war");
const bool publicEnemy = pushes<s2c::WULIN_ENEMIES_STATE>("public_enemy");

}  // namespace
}  // namespace nf::server
