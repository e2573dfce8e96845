/*
 * Carries one account's current fight through the database, from its description to its replay,
 * with the messages kept as hex text of their encoded form. beginFight writes the pending row and
 * clears what the fight before it left; addChunk then gathers partial reports. endFight joins the
 * stored description with the reported actions into one replay and notes the report's id in the
 * pending row, so a repeated call finds that id instead of storing again. keepResult and
 * answeredResult do the same for the reply. The constructor creates the tables the other methods
 * query.
 */
#include "fight/FightStore.h"

#include "Server.h"

namespace nf::server::fight {

namespace {

// The account is the whole key of fight_pending and fight_results, so a new fight replaces the old
// row there, while fight_reports gains a row with each stored report and keeps the earlier ones.
constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS fight_pending (account INTEGER PRIMARY KEY, fighttype INTEGER, begin TEXT, "
    "report INTEGER)",
    "CREATE TABLE IF NOT EXISTS fight_chunks (account INTEGER, idx INTEGER, body TEXT, PRIMARY KEY (account, idx))",
    "CREATE TABLE IF NOT EXISTS fight_results (account INTEGER PRIMARY KEY, body TEXT)",
    "CREATE TABLE IF NOT EXISTS fight_reports (id INTEGER PRIMARY KEY AUTOINCREMENT, account INTEGER, "
    "fighttype INTEGER, win INTEGER, body TEXT)",
    "CREATE TABLE IF NOT EXISTS custom_skills (account INTEGER, strategy INTEGER, body TEXT, "
    "PRIMARY KEY (account, strategy))",
};

// A column holding NULL or a number reads as empty text.
std::string textOf(const SqlValue& v) { return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : ""; }

// The direction has to fit the message's namespace (C2S for c2s, S2C for s2c), and decode must be
// given the same one when the text is read back.
template <class T>
std::string encode(Call& call, net::Direction d, const T& message) {
    return hexText(call.server.codec().encode(d, message).value_or(""));
}

template <class T>
bool decode(Call& call, net::Direction d, const std::string& stored, T& message) {
    return call.server.codec().decode(d, hexBytes(stored), message);
}

// Turns a reported action into the form a replay sends. Some fields change their names on the way:
// targets becomes targetlist, buffs becomes stateList.
s2c::FightActionReceived received(const c2s::FightActionTupleRecord& t) {
    s2c::FightActionReceived a;
    a.bManualAction = t.bManualAction;
    a.bBackAttack = t.bBackAttack;
    a.roundIndex = t.roundIndex;
    a.triggerType = t.triggerType;
    a.attackerpos = t.attackerpos;
    a.skillid = t.skillId;
    a.skillLevel = t.skillLevel;
    a.targetlist = t.targets;
    a.stateList = t.buffs;
    return a;
}

}  // namespace

// The statements run for each store made; IF NOT EXISTS leaves tables that are already there
// untouched.
FightStore::FightStore(Call& call) : call_(call) {
    for (const char* statement : kSchema) call_.server.db().exec(statement);
}

// Nothing comes back both for a strategy never saved and for a stored body that no longer decodes,
// so a caller cannot tell the two apart.
std::optional<c2s::CustomSkillRecord> FightStore::strategy(int type) {
    const auto rows = call_.server.db().query("SELECT body FROM custom_skills WHERE account = ? AND strategy = ?",
                                              {call_.session.account, std::int64_t{type}});
    if (rows.empty()) return std::nullopt;
    c2s::CUSTOM_SKILL_INFO_CLIENT saved;
    if (!decode(call_, net::Direction::C2S, textOf(rows[0][0]), saved)) return std::nullopt;
    return c2s::CustomSkillRecord{saved.strategyType, saved.isUse, saved.baseOrder, saved.specialOrder};
}

std::vector<c2s::CustomSkillRecord> FightStore::strategies() {
    std::vector<c2s::CustomSkillRecord> out;
    for (const auto& row : call_.server.db().query("SELECT body FROM custom_skills WHERE account = ? ORDER BY strategy",
                                                   {call_.session.account})) {
        c2s::CUSTOM_SKILL_INFO_CLIENT saved;
        // A body that does not decode is left out, and the other strategies are still listed.
        if (decode(call_, net::Direction::C2S, textOf(row[0]), saved))
            out.push_back({saved.strategyType, saved.isUse, saved.baseOrder, saved.specialOrder});
    }
    return out;
}

// A record without a type is filed under strategy 1, but its body keeps the type unset. Saving the
// same type again replaces the earlier row.
void FightStore::saveStrategy(const c2s::CustomSkillRecord& record) {
    const c2s::CUSTOM_SKILL_INFO_CLIENT body{record.strategyType, record.isUse, record.baseOrder, record.specialOrder};
    call_.server.db().exec("INSERT OR REPLACE INTO custom_skills (account, strategy, body) VALUES (?, ?, ?)",
                           {call_.session.account, std::int64_t{record.strategyType.value_or(1)},
                            encode(call_, net::Direction::C2S, body)});
}

// The three changes commit together, so a new fight is not seen beside the chunks or the result of
// the one before. Writing NULL as the report is what lets endFight store a new one.
void FightStore::beginFight(const s2c::FIGHT_BEGIN& begin) {
    auto& db = call_.server.db();
    Database::Transaction tx(db);
    db.exec(
        "INSERT OR REPLACE INTO fight_pending (account, fighttype, begin, report) VALUES (?, ?, ?, NULL)",
        {call_.session.account, std::int64_t{begin.fighttype.value_or(1)}, encode(call_, net::Direction::S2C, begin)});
    db.exec("DELETE FROM fight_chunks WHERE account = ?", {call_.session.account});
    db.exec("DELETE FROM fight_results WHERE account = ?", {call_.session.account});
    tx.commit();
}

std::optional<int> FightStore::pendingType() {
    const auto type =
        call_.server.db().scalar("SELECT fighttype FROM fight_pending WHERE account = ?", {call_.session.account});
    return type ? std::optional<int>(int(*type)) : std::nullopt;
}

std::optional<s2c::FIGHT_BEGIN> FightStore::described() {
    const auto rows =
        call_.server.db().query("SELECT begin FROM fight_pending WHERE account = ?", {call_.session.account});
    s2c::FIGHT_BEGIN begin;
    if (rows.empty() || !decode(call_, net::Direction::S2C, textOf(rows[0][0]), begin)) return std::nullopt;
    return begin;
}

// A chunk without an index counts as number 0 and so replaces a chunk already stored there.
void FightStore::addChunk(const c2s::FIGHT_RERORT& chunk) {
    call_.server.db().exec(
        "INSERT OR REPLACE INTO fight_chunks (account, idx, body) VALUES (?, ?, ?)",
        {call_.session.account, std::int64_t{chunk.index.value_or(0)}, encode(call_, net::Direction::C2S, chunk)});
}

std::optional<std::int64_t> FightStore::endFight(const c2s::FIGHT_END_REQUEST& request) {
    auto& db = call_.server.db();
    const auto pending = db.query("SELECT begin, report FROM fight_pending WHERE account = ?", {call_.session.account});
    if (pending.empty()) return std::nullopt;
    // An integer here means the end of this fight was stored before: the same id is returned, and
    // the new request's content is ignored. NULL means no report yet.
    if (std::holds_alternative<std::int64_t>(pending[0][1])) return std::get<std::int64_t>(pending[0][1]);

    s2c::FIGHT_BEGIN begin;
    decode(call_, net::Direction::S2C, textOf(pending[0][0]), begin);
    s2c::FightBeginRecord b{begin.fighttype, begin.rolelist, begin.angerSelf,       begin.angerEnemy,
                            begin.index,     begin.total,    begin.myBattlearrayId, begin.enemyBattlearrayId,
                            begin.suppress};
    std::vector<s2c::FightActionReceived> actions;
    for (const auto& a : request.actions.value_or(std::vector<c2s::FightActionTupleRecord>{}))
        actions.push_back(received(a));
    // Chunks count only when the end request brings no actions of its own; otherwise the fight's
    // actions would be listed twice. They are joined by idx, not by arrival, so chunks received as
    // 1, 0, 2 still play as 0, 1, 2.
    if (actions.empty()) {
        for (const auto& row :
             db.query("SELECT body FROM fight_chunks WHERE account = ? ORDER BY idx", {call_.session.account})) {
            c2s::FIGHT_RERORT chunk;
            if (!decode(call_, net::Direction::C2S, textOf(row[0]), chunk)) continue;
            for (const auto& a : chunk.actions.value_or(std::vector<c2s::FightActionTupleRecord>{}))
                actions.push_back(received(a));
        }
    }
    s2c::FightDataRecord d;
    d.fighttype = request.fighttype;
    d.win = request.win;
    d.actionlist = std::move(actions);
    std::vector<s2c::FightLiveRecord> live;
    for (const auto& f : request.finalState.value_or(std::vector<c2s::FightFinalStateRecord>{}))
        live.push_back({f.posindex, f.currHp});
    d.livelist = std::move(live);
    d.angerSelf = request.selfAnger;
    d.angerEnemy = request.enemyAnger;
    d.hurtcountlist = request.damage;
    const s2c::FIGHT_REPLAY replay{b, d};

    // The report and its id in the pending row are written in one transaction. A report stored
    // without that id would be stored a second time when the request is repeated.
    Database::Transaction tx(db);
    db.exec("INSERT INTO fight_reports (account, fighttype, win, body) VALUES (?, ?, ?, ?)",
            {call_.session.account, std::int64_t{request.fighttype.value_or(1)},
             std::int64_t{request.win.value_or(false) ? 1 : 0}, encode(call_, net::Direction::S2C, replay)});
    // SQLite gives the rowid of the connection's latest insert, so no other insert may come
    // between the one above and this line.
    const auto id = db.scalar("SELECT last_insert_rowid()");
    db.exec("UPDATE fight_pending SET report = ? WHERE account = ?", {*id, call_.session.account});
    tx.commit();
    return id;
}

void FightStore::keepResult(const s2c::FIGHT_RESULT& result) {
    call_.server.db().exec("INSERT OR REPLACE INTO fight_results (account, body) VALUES (?, ?)",
                           {call_.session.account, encode(call_, net::Direction::S2C, result)});
}

// Returns the encoded bytes as they were stored, without decoding them, so a repeated answer is
// byte for byte the first one.
std::optional<std::string> FightStore::answeredResult() {
    const auto rows =
        call_.server.db().query("SELECT body FROM fight_results WHERE account = ?", {call_.session.account});
    if (rows.empty()) return std::nullopt;
    return hexBytes(textOf(rows[0][0]));
}

// The pending row exists from beginFight on, but its report stays NULL until endFight, so both a
// missing row and a NULL mean there is no report.
std::optional<std::int64_t> FightStore::reportId() {
    const auto rows =
        call_.server.db().query("SELECT report FROM fight_pending WHERE account = ?", {call_.session.account});
    if (rows.empty() || !std::holds_alternative<std::int64_t>(rows[0][0])) return std::nullopt;
    return std::get<std::int64_t>(rows[0][0]);
}

std::optional<std::string> FightStore::replayBody(std::int64_t reportId) {
    const auto rows = call_.server.db().query("SELECT body FROM fight_reports WHERE id = ?", {reportId});
    if (rows.empty()) return std::nullopt;
    return hexBytes(textOf(rows[0][0]));
}

}  // namespace nf::server::fight
