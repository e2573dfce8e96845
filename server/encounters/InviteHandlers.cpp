// The homestead's invitations on the stand-in: each account's own code is its player id; a player at most the
// invite level may accept one inviter's code, once: another account's or one of the cast's inviters. The code is
// looked up with bound parameters. Shares are taken note of and answered with nothing, as the client expects.
#include <array>
#include <cstdlib>

#include "Server.h"
#include "common/ServerTables.h"
#include "encounters/EncounterConstants.h"
#include "login/Players.h"
#include "messages/encounters.h"

namespace nf::server {
namespace {

/// The cast's inviters, whose codes a new player may have been given.
constexpr std::array<std::int64_t, 4> kCastInviters{880001, 880002, 880003, 880004};
constexpr int kDefaultInviteLevel = 20;
constexpr int kOwnCode = 13101, kUnknownCode = 13102, kAlreadyInvited = 13103, kTooHigh = 13104;

void ensureInvites(Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS invites (account INTEGER PRIMARY KEY, inviter INTEGER NOT NULL)");
}

int inviteLevel(Server& server) { return encounters::constantOr(server, "Invite.Validate.Level", kDefaultInviteLevel); }

s2c::MY_NEW_INVITE_CODE_INFO recordOf(Call& call) {
    auto& db = call.server.db();
    ensureInvites(db);
    const std::int64_t me = call.session.account;
    const bool invited = db.scalar("SELECT 1 FROM invites WHERE account = ?", {me}).has_value();
    const auto count = db.scalar("SELECT COUNT(*) FROM invites WHERE inviter = ?", {me}).value_or(0);
    return {me, invited, std::string(), int(count), std::string()};
}

const bool atLogin = LoginPushes::add([](Call& call) { call.push(recordOf(call)); });

bool knownCode(Call& call, std::int64_t code) {
    if (std::ranges::find(kCastInviters, code) != kCastInviters.end()) return true;
    return players::find(call.server.db(), code).has_value();
}

const bool verify = Handlers::add<c2s::VERIFY_NEW_INVITE_CODE>([](Call& call, const c2s::VERIFY_NEW_INVITE_CODE& r) {
    const std::int64_t code = r.inviteCode.value_or(0);
    const std::int64_t me = call.session.account;
    auto& db = call.server.db();
    ensureInvites(db);
    if (code == me) return call.refuse(kOwnCode);
    if (!knownCode(call, code)) return call.refuse(kUnknownCode);
    if (db.scalar("SELECT 1 FROM invites WHERE account = ?", {me})) return call.refuse(kAlreadyInvited);
    const auto player = players::find(db, me);
    if (!player || player->level > inviteLevel(call.server)) return call.refuse(kTooHigh);
    {
        Database::Transaction tx(db);
        db.exec("INSERT INTO invites (account, inviter) VALUES (?, ?)", {me, code});
        tx.commit();
    }
    call.push(s2c::VERIFY_INVITE_CODE_RESULT{});
    call.push(recordOf(call));
});

const bool share = Handlers::add<c2s::HOME_SHARE_REQUEST>([](Call&, const c2s::HOME_SHARE_REQUEST&) {});
const bool levelShare =
    Handlers::add<c2s::HOME_LEVEL_SHARE_REQUEST>([](Call&, const c2s::HOME_LEVEL_SHARE_REQUEST&) {});

}  // namespace
}  // namespace nf::server
