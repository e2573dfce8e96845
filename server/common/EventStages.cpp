// The stages of the timed events that the town's event row follows. The stand-in runs none of these events: each
// one's stage is a row of the event_stages table (closed, 0, without one), sent after the entry, so that a test or an
// operator can open an event by writing its stage.
#include "Server.h"
#include "messages/guild.h"
#include "messages/guild_wars.h"
#include "messages/tournaments.h"
#include "messages/trials.h"

namespace nf::server {
namespace {

int stageOf(Database& db, std::string_view event) {
    db.exec("CREATE TABLE IF NOT EXISTS event_stages (event TEXT PRIMARY KEY, stage INTEGER NOT NULL)");
    const auto rows = db.query("SELECT stage FROM event_stages WHERE event = ?", {std::string(event)});
    return rows.empty() ? 0 : static_cast<int>(asInt(rows.front()[0]));
}

const bool atLogin = LoginPushes::add([](Call& call) {
    auto& db = call.server.db();
    call.push(s2c::GUILD_BATTLE_STATE{stageOf(db, "guild_war")});
    call.push(s2c::GUILD_BATTLE_CURRENT_STATE{stageOf(db, "cross_guild_battle")});
    call.push(s2c::ESCORT_AGENCY_STATUS_RESPONSE{stageOf(db, "escort")});
    call.push(s2c::GUILD_BOSS_STATUS{stageOf(db, "guild_boss")});
    call.push(s2c::CURRENT_STATE{stageOf(db, "champions")});
    call.push(s2c::CONTEST_STATUS_RESPONSE{stageOf(db, "king_war")});
    call.push(s2c::WULIN_ENEMIES_STATE{stageOf(db, "public_enemy")});
});

}  // namespace
}  // namespace nf::server
