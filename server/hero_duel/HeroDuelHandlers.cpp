// The hero duel on the stand-in, as far as its status goes: the week's timetable runs it (row "hero_duel": 10:00 to
// 22:00 UTC+8, over after), pushed at every login and at every change; and the player's own duel reports, none
// while the stand-in plays no duel fights.
#include "Server.h"
#include "messages/hero_duel.h"
#include "world/Timetable.h"

namespace nf::server {
namespace {

const bool status = world::onStage("hero_duel", [](Call& call, int stage) {
    s2c::NOTIVE_HERO_DUEL_STATUS message;
    message.status = stage;
    call.push(message);
});

const bool myReports =
    Handlers::add<c2s::GET_HERO_DUEL_MY_REPORT_REQUEST>([](Call& call, const c2s::GET_HERO_DUEL_MY_REPORT_REQUEST&) {
        call.push(s2c::GET_HERO_DUEL_MY_REPORT_RESPONSE{std::vector<s2c::HeroDuelMyReport>{}});
    });

}  // namespace
}  // namespace nf::server
