/*
 * Keeps ranking boards in one table and answers ranking queries through registered callbacks. A
 * query goes to the first kind answer that claims it, else to the answer of its type. rankingPage
 * feeds the cast's values in, then reads a page and the asker's own place. Values are written by
 * the Database form of feedRanking; the Server form calls it and then the board's followers.
 */
#include "world/Rankings.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "Server.h"
#include "messages/arena.h"
#include "world/Cast.h"

namespace nf::server::world {
namespace {

// since: when the holder reached its value, so that the first to reach it stands first.
const char* const kRankingsSchema =
    "CREATE TABLE IF NOT EXISTS rankings (board TEXT NOT NULL, id INTEGER NOT NULL, value REAL NOT NULL, "
    "since REAL NOT NULL, PRIMARY KEY (board, id))";

// Built on first use, so a static initialiser in another file can register whatever the order of
// initialisation. std::less<> lets find() take a string_view without building a string.
std::map<std::string, RankCast, std::less<>>& casts() {
    static std::map<std::string, RankCast, std::less<>> all;
    return all;
}

std::map<std::string, std::vector<RankChange>, std::less<>>& changes() {
    static std::map<std::string, std::vector<RankChange>, std::less<>> all;
    return all;
}

std::map<int, RankAnswer>& answers() {
    static std::map<int, RankAnswer> all;
    return all;
}

// An answer for some of a type's requests. When several claim the same request, the first
// registered wins.
struct KindAnswer {
    int type;
    RankClaim claims;
    RankAnswer answer;
};
std::vector<KindAnswer>& kindAnswers() {
    static std::vector<KindAnswer> all;
    return all;
}

/// Feeds the cast's holders of a board before it is read, so that the board follows the cast as it stands.
void feedCast(Server& server, std::string_view board) {
    const auto cast = casts().find(board);
    if (cast == casts().end()) return;
    // One write for the whole cast, unless the caller's own transaction holds it already.
    std::optional<Database::Transaction> tx;
    if (!server.db().inTransaction()) tx.emplace(server.db());
    // This is the Database form of feedRanking, so cast values refreshed by a read call no
    // followers.
    for (const Ranked& holder : cast->second(server)) feedRanking(server.db(), board, holder.id, holder.value);
    if (tx) tx->commit();
}

// Orders a board: higher values first, then the earlier to reach them, then the lower id.
constexpr const char* kOrder = "ORDER BY value DESC, since, id";

const bool query = Handlers::add<c2s::QUERY_RANKING_BASE_INFO>([](Call& call, const c2s::QUERY_RANKING_BASE_INFO& r) {
    for (const auto& kind : kindAnswers())
        if (kind.type == r.type.value_or(0) && kind.claims(r)) return kind.answer(call, r);
    // A missing type, start or count is taken as 0. Kind answers have returned before this range
    // check and see start and count as sent.
    const auto answer = answers().find(r.type.value_or(0));
    if (answer == answers().end() || r.start.value_or(0) < 0 || r.count.value_or(0) < 0)
        return call.refuse(errors::kBadRequest);
    answer->second(call, r);
});

}  // namespace

void feedRanking(Database& db, std::string_view board, std::int64_t id, double value) {
    // since is a counter shared by all boards, not a clock: if the highest is 7, the next new or
    // changed value gets 8.
    db.exec(kRankingsSchema);
    // A holder keeps its arrival while its value stays; a new value is a new arrival.
    db.exec(
        "INSERT INTO rankings (board, id, value, since) VALUES (?, ?, ?, "
        "(SELECT COALESCE(MAX(since), 0) + 1 FROM rankings)) "
        "ON CONFLICT (board, id) DO UPDATE SET since = excluded.since, value = excluded.value "
        "WHERE value <> excluded.value",
        {std::string(board), id, value});
}

void feedRanking(Server& server, std::string_view board, std::int64_t id, double value) {
    auto& db = server.db();
    db.exec(kRankingsSchema);
    // Read before the write, which would overwrite the value to compare with. A holder new to the
    // board counts as changed.
    const auto held = db.query("SELECT value FROM rankings WHERE board = ? AND id = ?", {std::string(board), id});
    feedRanking(db, board, id, value);
    if (!held.empty() && asReal(held.front()[0]) == value) return;
    if (const auto it = changes().find(board); it != changes().end())
        for (const auto& change : it->second) change(server, id, value);
}

bool onRankingChange(std::string board, RankChange change) {
    changes()[std::move(board)].push_back(std::move(change));
    return true;
}

void feedRankingBest(Database& db, std::string_view board, std::int64_t id, double value) {
    db.exec(kRankingsSchema);
    const auto held = db.query("SELECT value FROM rankings WHERE board = ? AND id = ?", {std::string(board), id});
    // An equal value is no improvement, so it returns too; a first value is stored however low.
    if (!held.empty() && asReal(held.front()[0]) >= value) return;
    feedRanking(db, board, id, value);
}

// Followers are not told, and a holder that the board's cast callback still lists returns at the
// next rankingPage.
void dropRanking(Database& db, std::string_view board, std::int64_t id) {
    db.exec(kRankingsSchema);
    db.exec("DELETE FROM rankings WHERE board = ? AND id = ?", {std::string(board), id});
}

RankPage rankingPage(Server& server, std::string_view board, int start, int count, std::int64_t own) {
    auto& db = server.db();
    db.exec(kRankingsSchema);
    feedCast(server, board);
    RankPage page;
    start = std::max(start, 0);
    // A count of 200 becomes 50; a negative one becomes 0, which gives no rows but still the total
    // and own place.
    count = std::clamp(count, 0, kMostRows);
    const std::string name(board);
    page.total = static_cast<int>(db.scalar("SELECT COUNT(*) FROM rankings WHERE board = ?", {name}).value_or(0));
    int place = start;
    for (const auto& row :
         db.query(std::string("SELECT id, value FROM rankings WHERE board = ? ") + kOrder + " LIMIT ? OFFSET ?",
                  {name, std::int64_t{count}, std::int64_t{start}}))
        page.rows.push_back({++place, asInt(row[0]), asReal(row[1])});
    // The count below must follow kOrder exactly, or own place disagrees with the page. With 90,
    // then 80 since 3, then own 80 since 5, two stand before it and myPlace is 3.
    const auto mine = db.query("SELECT value, since FROM rankings WHERE board = ? AND id = ?", {name, own});
    if (!mine.empty()) {
        page.myValue = asReal(mine.front()[0]);
        // Own place: one after every holder ordered before it.
        page.myPlace = 1 + static_cast<int>(db.scalar("SELECT COUNT(*) FROM rankings WHERE board = ? AND "
                                                      "(value > ? OR (value = ? AND (since < ? OR (since = ? "
                                                      "AND id < ?))))",
                                                      {name, page.myValue, page.myValue, asReal(mine.front()[1]),
                                                       asReal(mine.front()[1]), own})
                                                .value_or(0));
    }
    return page;
}

bool castOnBoard(std::string board, RankCast cast) {
    casts()[std::move(board)] = std::move(cast);
    return true;
}

std::vector<Ranked> castInSteps(Server& server, int count, double top, double step) {
    std::vector<Ranked> out;
    for (const auto& p : cast(server).players()) {
        if (int(out.size()) >= count) break;
        // The size is read before the push: top 1000 and step 50 give 1000, 950, 900. Place stays
        // 0, as feedCast uses just id and value.
        out.push_back({0, p.playerId, top - step * double(out.size())});
    }
    return out;
}

bool answerRanking(int type, RankAnswer answer) {
    answers()[type] = std::move(answer);
    return true;
}

// Looks up the answer by type alone, passing over the kind answers, and does nothing for an
// unregistered type.
void pushRanking(Call& call, int type, int start, int count) {
    if (const auto answer = answers().find(type); answer != answers().end())
        answer->second(call, c2s::QUERY_RANKING_BASE_INFO{type, start, count, 0, 0, 0});
}

bool answerRankingKind(int type, RankClaim claims, RankAnswer answer) {
    kindAnswers().push_back({type, std::move(claims), std::move(answer)});
    return true;
}

}  // namespace nf::server::world
