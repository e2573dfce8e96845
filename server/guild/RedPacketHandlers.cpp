// The guild's red packets on the stand-in: what a member hears after login (the guild's packets, the own score,
// the running bonus, the activity mark).
#include "Server.h"
#include "guild/Guilds.h"
#include "messages/guild.h"
#include "world/SharedState.h"

namespace nf::server::guild {
namespace {

const bool atLogin = LoginPushes::add([](Call& call) {
    call.push(s2c::RED_PACKET_REPONSE{std::vector<s2c::RedPacketInfo>{}});
    call.push(s2c::MY_RED_PACKET_REPONSE{0, 0});
    call.push(s2c::RED_PACKET_ATTRIBUTE_REPONSE{});
    call.push(s2c::SEND_GUILD_ACTIVE_POINT{0});
});

}  // namespace
}  // namespace nf::server::guild
