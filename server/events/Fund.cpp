// The fund on the stand-in: which rows of the fund table each player bought and claimed, told at every login.
#include <map>

#include "Server.h"
#include "common/ServerTables.h"
#include "messages/events.h"
#include "tables/FundDataColumns.h"

namespace nf::server {
namespace {

constexpr int kNotBought = 0;

void ensureSchema(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS fund_rows (account INTEGER NOT NULL, fund INTEGER NOT NULL, "
        "status INTEGER NOT NULL, PRIMARY KEY (account, fund))");
}

const std::map<int, data::FundDataColumns>& fundRows(const Server& server) {
    static std::map<std::string, std::map<int, data::FundDataColumns>> byContent;
    auto& rows = byContent[server.config().content.string()];
    if (rows.empty()) rows = readTable<data::FundDataColumns>(server.config().content);
    return rows;
}

s2c::FUND_DATA fundData(Call& call) {
    auto& db = call.server.db();
    ensureSchema(db);
    std::map<int, int> kept;
    for (const auto& row : db.query("SELECT fund, status FROM fund_rows WHERE account = ?", {call.session.account}))
        kept[int(asInt(row[0]))] = int(asInt(row[1]));
    s2c::FUND_DATA data;
    data.fundInfo.emplace();
    for (const auto& [id, row] : fundRows(call.server)) {
        const auto it = kept.find(id);
        data.fundInfo->push_back({id, it == kept.end() ? kNotBought : it->second});
    }
    return data;
}

// Every row at every login: the client forgets the last account's fund when it logs out.
const bool atLogin = LoginPushes::add([](Call& call) { call.push(fundData(call)); });

}  // namespace
}  // namespace nf::server
