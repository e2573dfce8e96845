// The codex on the stand-in: what an account has ever owned, kind by kind, and the biography entries it has seen.
// Every query first notes what the account holds now (heroes, pieces, and the goods of the collected kinds), so a
// thing once held stays in the codex after it is gone; the seen list is pushed at each login and replaced whole.
#include <algorithm>
#include <map>
#include <string>

#include "Server.h"
#include "bag/Bag.h"
#include "codex/Codex.h"
#include "common/ContentRows.h"
#include "heroes/Heroes.h"
#include "messages/codex.h"
#include "tables/ItemDataColumns.h"

namespace nf::server {
namespace {

// The collected kinds, in the order of the reply's lists, with the goods type each holds (heroes have none).
enum Kind : int { kHeroes, kEquipment, kSkyBooks, kXinFa, kStrategyCards, kBibleKeys, kKinds };
constexpr int kGoodsTypeOf[kKinds] = {0, 1, 12, 35, 19, 25};
// A seen list is entry ids joined by ","; anything longer than this is no list the client makes.
constexpr std::size_t kMaxSeenText = 8192;

void ensureCodexTables(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS codex_owned (account INTEGER NOT NULL, kind INTEGER NOT NULL, id INTEGER NOT NULL, "
        "PRIMARY KEY (account, kind, id))");
    db.exec("CREATE TABLE IF NOT EXISTS codex_seen (account INTEGER PRIMARY KEY, val TEXT NOT NULL)");
}

const std::map<int, data::ItemDataColumns>& items(const Server& server) {
    // Read once per content folder: the stand-in serves one content pack for its whole life.
    return server.rows().table<data::ItemDataColumns>();
}

int kindOfGoods(const Server& server, int itemId) {
    const auto& rows = items(server);
    const auto it = rows.find(itemId);
    if (it == rows.end()) return kKinds;
    for (int kind = kEquipment; kind < kKinds; ++kind)
        if (kGoodsTypeOf[kind] == it->second.type) return kind;
    return kKinds;
}

/// Notes what the account holds now among the things it has ever owned.
void noteHeld(Call& call) {
    auto& db = call.server.db();
    const std::int64_t account = call.session.account;
    heroes::ensureTables(db);
    bag::ensureBag(call);
    const auto note = [&](int kind, std::int64_t id) {
        db.exec("INSERT OR IGNORE INTO codex_owned (account, kind, id) VALUES (?, ?, ?)",
                {account, std::int64_t(kind), id});
    };
    Database::Transaction tx(db);
    for (const auto& row : db.query("SELECT hero FROM heroes WHERE account = ?", {account}))
        note(kHeroes, asInt(row[0]));
    for (const auto& row : db.query("SELECT DISTINCT item FROM pieces WHERE account = ?", {account}))
        note(kEquipment, asInt(row[0]));
    for (const auto& row : db.query("SELECT item FROM bag_items WHERE account = ? AND num > 0", {account})) {
        const std::int64_t item = asInt(row[0]);
        if (const int kind = kindOfGoods(call.server, int(item)); kind < kKinds) note(kind, item);
    }
    tx.commit();
}

std::string codexListOf(Call& call, int kind) {
    std::string out;
    for (const auto& row :
         call.server.db().query("SELECT id FROM codex_owned WHERE account = ? AND kind = ? ORDER BY id",
                                {call.session.account, std::int64_t(kind)}))
        out += (out.empty() ? "" : ",") + std::to_string(asInt(row[0]));
    return out;
}

bool isIdList(const std::string& text) {
    if (text.size() > kMaxSeenText) return false;
    for (char c : text)
        if (c != ',' && (c < '0' || c > '9')) return false;
    return true;
}

std::string seenOf(Call& call) {
    const auto rows = call.server.db().query("SELECT val FROM codex_seen WHERE account = ?", {call.session.account});
    if (rows.empty()) return "";
    const auto* text = std::get_if<std::string>(&rows[0][0]);
    return text ? *text : "";
}

const bool codexQuery = Handlers::add<c2s::QUERY_TUPU_LIST>([](Call& call, const c2s::QUERY_TUPU_LIST&) {
    ensureCodexTables(call.server.db());
    noteHeld(call);
    call.push(s2c::TUPU{codexListOf(call, kHeroes), codexListOf(call, kEquipment), codexListOf(call, kSkyBooks),
                        codexListOf(call, kXinFa), codexListOf(call, kStrategyCards), codexListOf(call, kBibleKeys)});
});

const bool codexSeen = Handlers::add<c2s::UPDATE_HERO_PU_WATCHS>([](Call& call, const c2s::UPDATE_HERO_PU_WATCHS& req) {
    auto& db = call.server.db();
    ensureCodexTables(db);
    const std::string val = req.val.value_or("");
    if (!isIdList(val)) return call.refuse(errors::kBadRequest);
    {
        Database::Transaction tx(db);
        db.exec("INSERT OR REPLACE INTO codex_seen (account, val) VALUES (?, ?)", {call.session.account, val});
        tx.commit();
    }
    call.push(s2c::UPDATE_HERO_PU_WATCHS_SUCESS{});
});

const bool codexAtLogin = LoginPushes::add([](Call& call) {
    ensureCodexTables(call.server.db());
    call.push(s2c::HERO_PU_WATCHS{seenOf(call)});
});

}  // namespace
namespace codex {

std::map<int, int> heroStars(Call& call) {
    auto& db = call.server.db();
    ensureCodexTables(db);
    heroes::ensureTables(db);
    std::map<int, int> stars;
    for (const auto& row : db.query("SELECT id FROM codex_owned WHERE account = ? AND kind = ?",
                                    {call.session.account, std::int64_t(kHeroes)}))
        stars[int(asInt(row[0]))] = 0;
    for (const auto& row : db.query("SELECT hero, star FROM heroes WHERE account = ?", {call.session.account})) {
        int& star = stars[int(asInt(row[0]))];
        star = std::max(star, int(asInt(row[1])));
    }
    return stars;
}

}  // namespace codex
}  // namespace nf::server
