/*
 * Gives each account its starter tickets once, at login, and later spends them on matching
 * top-ups. Both paths read the tickets through the same list of unexpired rows, so what the client
 * is shown is also what a top-up can choose from. The content tables link a ticket's template to
 * the top-up row it fits and to its percentage. A separate table remembers who was given tickets,
 * because spending deletes the ticket's own row.
 */
#include "top_up/Tickets.h"

#include <cmath>
#include <map>
#include <string>

#include "common/ContentRows.h"
#include "game/data/TimeUtil.h"
#include "login/Players.h"
#include "tables/RechargeDataColumns.h"
#include "tables/RechargeTicketDataColumns.h"

namespace nf::server::tickets {
namespace {

constexpr int kAdd = 1;
/// A new character's tickets: the template and how long until it expires.
struct Starter {
    int templateId;
    std::int64_t expiresIn;
};
// The lifetimes are 12 and 36 hours. Since spendOn takes a ticket only in its last 24 hours, the
// first is usable at once and the second after 12 hours.
constexpr Starter kStarters[] = {{3, data::kSecondsPerDay / 2}, {4, data::kSecondsPerDay + data::kSecondsPerDay / 2}};

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS recharge_tickets (account INTEGER NOT NULL, gmid INTEGER NOT NULL, template INTEGER "
    "NOT NULL, created INTEGER NOT NULL, ends INTEGER NOT NULL, PRIMARY KEY (account, gmid))";
const char* const kGivenSchema = "CREATE TABLE IF NOT EXISTS recharge_tickets_given (account INTEGER PRIMARY KEY)";

// A ticket's recharge_id is looked up in rows, whose sycee is the top-up size it fits.
struct Tables {
    std::map<int, data::RechargeTicketDataColumns> tickets;
    std::map<int, data::RechargeDataColumns> rows;
};

const Tables& tables(const Server& server) {
    return server.rows().made([](const std::filesystem::path& content) {
        Tables t;
        t.tickets = readTable<data::RechargeTicketDataColumns>(content);
        t.rows = readTable<data::RechargeDataColumns>(content);
        return t;
    });
}

std::int64_t nowOf(const Server& server) { return static_cast<std::int64_t>(std::floor(server.now())); }

void ensureSchema(Database& db) {
    db.exec(kSchema);
    db.exec(kGivenSchema);
}

/// The account's unexpired tickets.
std::vector<s2c::TicketRecord> held(Call& call) {
    std::vector<s2c::TicketRecord> list;
    // A ticket ending exactly now is already left out. Expired rows stay in the table and are only
    // filtered here; the order by gmid also decides which ticket is spent first.
    for (const auto& row : call.server.db().query(
             "SELECT template, gmid, created, ends FROM recharge_tickets WHERE account = ? AND ends > ? ORDER BY gmid",
             {call.session.account, nowOf(call.server)}))
        list.push_back({int(asInt(row[0])), asInt(row[1]), asInt(row[2]), asInt(row[3])});
    return list;
}

const bool atLogin = LoginPushes::add([](Call& call) {
    auto& db = call.server.db();
    // Without a player row nothing is given or marked, so a later login can still give the
    // tickets.
    if (!players::find(db, call.session.account)) return;
    ensureSchema(db);
    if (!db.scalar("SELECT 1 FROM recharge_tickets_given WHERE account = ?", {call.session.account})) {
        // The tickets and the mark are committed together, so an account can't be marked without
        // having its tickets.
        Database::Transaction tx(db);
        const std::int64_t now = nowOf(call.server);
        for (std::size_t i = 0; i < std::size(kStarters); ++i)
            db.exec("INSERT INTO recharge_tickets VALUES (?, ?, ?, ?, ?)",
                    {call.session.account, std::int64_t(i + 1), std::int64_t(kStarters[i].templateId), now,
                     now + kStarters[i].expiresIn});
        db.exec("INSERT INTO recharge_tickets_given VALUES (?)", {call.session.account});
        tx.commit();
    }
    call.push(s2c::RECHARGE_TICKET_INFO_RESPONSE{held(call)});
});

}  // namespace

std::optional<Spent> spendOn(Call& call, int rowSycee) {
    auto& db = call.server.db();
    ensureSchema(db);
    const Tables& t = tables(call.server);
    const std::int64_t now = nowOf(call.server);
    for (const auto& record : held(call)) {
        const auto ticket = t.tickets.find(record.templateId.value_or(0));
        if (ticket == t.tickets.end()) continue;
        const auto row = t.rows.find(ticket->second.recharge_id);
        const std::int64_t left = record.endTime.value_or(0) - now;
        // Skips tickets for another size and those with more than a day left: with 30 hours to go
        // a ticket waits, with exactly 24 it counts.
        if (row == t.rows.end() || row->second.sycee != rowSycee || left <= 0 || left > data::kSecondsPerDay) continue;
        db.exec("DELETE FROM recharge_tickets WHERE account = ? AND gmid = ?",
                {call.session.account, record.instanceId.value_or(0)});
        // The value is a percentage, and the division drops the fraction: a row of 300 at 50 adds
        // 150, and one of 55 at 10 adds 5.
        return Spent{record, std::int64_t(rowSycee) * ticket->second.value / 100};
    }
    return std::nullopt;
}

}  // namespace nf::server::tickets
