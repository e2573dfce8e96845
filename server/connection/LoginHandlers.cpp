// Login and re-login: the after-login key, the token check, the account, and the notice to a session that the same
// account logged in elsewhere. The entry that follows a login (the player record and lists) is the login feature's
// (login/Players).
#include <fmt/format.h>

#include "Server.h"
#include "login/Players.h"
#include "messages/connection.h"
#include "world/PlayerIds.h"

namespace nf::server {
namespace {

// Checks and records the login (the server switched to the after-login key on reading it). Returns false when the
// request was refused.
template <class Request>
bool logIn(Call& call, const Request& request) {
    if (!request.userId || request.userId->empty() || !request.token) {
        call.refuse(errors::kBadRequest);
        return false;
    }
    if (*request.token != call.server.config().loginToken) {
        call.refuse(errors::kBadToken);
        return false;
    }
    auto& db = call.server.db();
    const std::string device = fmt::format("{} {} {}", request.machineName.value_or(""),
                                           request.systemName.value_or(""), request.machineId.value_or(""));
    // A login has a character on each server it enters, numbered on that server so that its id carries it.
    const int serverId = world::serverOfLogin(call.server.config().groupId, request.serverId.value_or(0));
    Database::Transaction tx(db);
    const std::int64_t account = world::characterOf(db, *request.userId, serverId);
    db.exec("UPDATE accounts SET logins = logins + 1, device = ? WHERE id = ?", {device, account});
    tx.commit();
    for (Session* other : call.server.sessionsOf(account)) {
        if (other == &call.session) continue;
        other->push(s2c::RELOGON_NOTIFY{});
        other->close();
    }
    call.session.account = account;
    return true;
}

const bool loginLogin = Handlers::add<c2s::LOGIN>(
    [](Call& call, const c2s::LOGIN& request) {
        if (!logIn(call, request)) return;
        // The answer and, for a character, the whole entry with every feature's lists; the group id closes it.
        players::afterLogin(call);
        call.push(s2c::SERVER_GROUP_ID{call.server.config().groupId});
    },
    {.needsLogin = false, .switchesKeys = true});

const bool relogin = Handlers::add<c2s::RE_CONNECT_REQUEST>(
    [](Call& call, const c2s::RE_CONNECT_REQUEST& request) {
        if (!logIn(call, request)) return;
        call.push(s2c::SERVER_GROUP_ID{call.server.config().groupId});
        players::afterRelogin(call);
    },
    {.needsLogin = false, .switchesKeys = true});

// Error reports are kept, with the account when there is one; nothing is answered.
const bool loginReport = Handlers::add<c2s::ERROR_REPORT>(
    [](Call& call, const c2s::ERROR_REPORT& request) {
        auto& db = call.server.db();
        Database::Transaction tx(db);
        db.exec("INSERT INTO error_reports (account, text) VALUES (?, ?)",
                {call.session.account ? SqlValue{call.session.account} : SqlValue{nullptr}, request.text.value_or("")});
        tx.commit();
    },
    {.needsLogin = false});

}  // namespace
}  // namespace nf::server
