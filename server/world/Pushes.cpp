/*
 * Carries encoded messages to players' sessions, or keeps them in a table for a later login. The
 * add methods turn a target into letters addressed by session id; for a player with no session,
 * addPlayer can write a row to waiting_pushes instead. send() delivers the letters once no
 * transaction is open, while a login hook empties the player's rows.
 */
#include "world/Pushes.h"

#include <stdexcept>

#include "login/Players.h"
#include "world/PlayerIds.h"
#include "world/SharedState.h"

namespace nf::server::world {
namespace {

constexpr const char* kWaitingTable =
    "CREATE TABLE IF NOT EXISTS waiting_pushes (id INTEGER PRIMARY KEY, player INTEGER NOT NULL, code INTEGER NOT"
    " NULL, body BLOB NOT NULL)";

// What waited for a player goes out after every feature's own login pushes, oldest first. It leaves the table before
// it is sent: a kill in between loses a notice the client never saw, never shows one twice.
const bool deliver = LoginPushes::add(
    [](Call& call) {
        auto& db = call.server.db();
        if (!players::find(db, call.session.account)) return;
        db.exec(kWaitingTable);
        const auto rows =
            db.query("SELECT id, code, body FROM waiting_pushes WHERE player = ? ORDER BY id", {call.session.account});
        if (rows.empty()) return;
        {
            Database::Transaction tx(db);
            // Bounding by the last id read spares a row inserted after the query: with ids 4, 7
            // and 9 read, a later 10 stays for the next login.
            db.exec("DELETE FROM waiting_pushes WHERE player = ? AND id <= ?",
                    {call.session.account, asInt(rows.back()[0])});
            tx.commit();
        }
        for (const auto& r : rows) call.session.sendBody(static_cast<std::uint16_t>(asInt(r[1])), asText(r[2]));
    },
    true);

}  // namespace

bool online(Server& server, std::int64_t playerId) { return !server.sessionsOf(playerId).empty(); }

void Outbox::addPlayer(std::int64_t playerId, std::uint16_t code, std::string body, Offline offline) {
    if (playerId <= 0 || isCast(playerId)) return;
    const auto sessions = server_.sessionsOf(playerId);
    if (!sessions.empty()) {
        // Letters hold the session's id, not its pointer, so send() can look it up again and skip
        // one that has ended or closed since.
        for (Session* s : sessions) letters_.push_back({s->id(), code, body});
        return;
    }
    if (offline == Offline::Drop || !accountOf(server_.db(), playerId)) return;
    server_.db().exec(kWaitingTable);
    server_.db().exec("INSERT INTO waiting_pushes (player, code, body) VALUES (?, ?, ?)",
                      {playerId, std::int64_t{code}, std::move(body)});
}

void Outbox::addGuild(std::int64_t guildId, std::uint16_t code, std::string body, std::int64_t except,
                      Offline offline) {
    // Members are read now, so a guild must be addressed before dissolveGuild or leave removes the
    // rows.
    for (const GuildMember& m : membersOf(server_.db(), guildId))
        if (m.playerId != except) addPlayer(m.playerId, code, body, offline);
}

void Outbox::addServer(int serverId, std::uint16_t code, std::string body, std::int64_t except) {
    for (Session* s : server_.loggedIn())
        if (s->account != except && (serverId == kEveryServer || serverOf(s->account) == serverId))
            letters_.push_back({s->id(), code, body});
}

void Outbox::send() {
    if (server_.db().inTransaction()) throw std::logic_error("world::Outbox::send inside a transaction");
    // Taking the list out first means a second send() repeats nothing; a moved-from vector needs
    // clear() to be surely empty.
    auto letters = std::move(letters_);
    letters_.clear();
    for (const auto& letter : letters)
        if (Session* s = server_.session(letter.session); s && !s->closed()) s->sendBody(letter.code, letter.body);
}

}  // namespace nf::server::world
