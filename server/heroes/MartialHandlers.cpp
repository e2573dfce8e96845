// A hero's martial books on the stand-in: each of its six slots takes the book its rank expects there, from the bag;
// with all six filled the rank rises and the slots empty for the next rank's books.
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bag/Bag.h"
#include "common/ServerTables.h"
#include "heroes/Heroes.h"
#include "messages/heroes.h"
#include "tables/ItemDataColumns.h"
#include "tables/MartialRoleConfigureColumns.h"

namespace nf::server::heroes {

namespace {

// State lives in two tables: a row for each filled slot and a row for a hero's risen rank. Both
// equip requests go through wear(), which matches the rank's book list against the bag, while
// MARTIAL_LEVEL_UP empties the slots and steps the rank. Each request creates the tables first,
// writes inside a transaction and pushes the stored state after the commit; addMartial reads the
// same state into a hero's record.
constexpr int kSlots = 6;
// Sent as the last field of HERO_MARTIAL_INFO, to tell which of the three requests changed the
// hero.
constexpr int kEquipped = 1, kOneKeyEquipped = 2, kRankRisen = 3;

// An empty slot has no row, and the primary key allows one book for each slot of a hero.
void ensureMartialTables(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS hero_martial (account INTEGER NOT NULL, gmid INTEGER NOT NULL, position INTEGER "
        "NOT NULL, book INTEGER NOT NULL, PRIMARY KEY (account, gmid, position))");
    db.exec(
        "CREATE TABLE IF NOT EXISTS hero_martial_rank (account INTEGER NOT NULL, gmid INTEGER NOT NULL, level INTEGER "
        "NOT NULL, PRIMARY KEY (account, gmid))");
}

// A hero without a row is at rank 1, so the first row written for it holds rank 2.
int rankOf(Database& db, std::int64_t account, std::int64_t gmid) {
    return static_cast<int>(
        db.scalar("SELECT level FROM hero_martial_rank WHERE account = ? AND gmid = ?", {account, gmid}).value_or(1));
}

/// The books a hero's rank expects, slot 1 first; empty without a rank row.
std::vector<int> expectedBooks(const Call& call, int hero, int rank) {
    for (const auto& row : readRows<data::MartialRoleConfigureColumns>(call.server.config().content)) {
        if (row.role_id != hero || row.level != rank) continue;
        std::vector<int> books;
        std::stringstream text(row.martial_id);
        // An empty piece becomes 0 and keeps its place, so that later books stay in their slots:
        // "11|12||14" gives 11, 12, 0, 14, and slot 3 expects no book.
        for (std::string piece; std::getline(text, piece, '|');) books.push_back(piece.empty() ? 0 : std::stoi(piece));
        return books;
    }
    return {};
}

// Tells whether the content has a further rank to rise to.
bool hasRank(const Call& call, int hero, int rank) { return !expectedBooks(call, hero, rank).empty(); }

/// Whether the hero's level reaches the book's level of use.
bool mayUse(const Call& call, const OwnedHero& hero, int book) {
    const auto items = readTable<data::ItemDataColumns>(call.server.config().content);
    const auto it = items.find(book);
    // A book the item table lacks counts as unusable.
    return it != items.end() && hero.level >= it->second.use_level;
}

std::vector<s2c::MartialSlotRecord> booksOf(Database& db, std::int64_t account, std::int64_t gmid) {
    std::vector<s2c::MartialSlotRecord> books;
    for (const auto& r : db.query("SELECT position, book FROM hero_martial WHERE account = ? AND gmid = ? ORDER BY "
                                  "position",
                                  {account, gmid}))
        books.push_back({static_cast<int>(asInt(r[0])), static_cast<int>(asInt(r[1])), 0});
    return books;
}

// Reads the tables afresh, so a call after the commit reports what was stored.
s2c::HERO_MARTIAL_INFO infoOf(Database& db, std::int64_t account, std::int64_t gmid, int kind) {
    return {gmid, rankOf(db, account, gmid), booksOf(db, account, gmid), kind};
}

/// Puts the expected books the bag holds into the empty slots listed; how many were put in.
int wear(Call& call, const OwnedHero& hero, const std::vector<int>& slots, std::optional<int> book,
         bag::Changes& changes) {
    // Needs the caller's open transaction, since taking a book and filling its slot must stand or
    // fall together. A slot that can't be filled is skipped, not refused: with six empty slots and
    // only the books of slots 1 and 4 in the bag, the result is 2.
    auto& db = call.server.db();
    const auto expected = expectedBooks(call, hero.hero, rankOf(db, call.session.account, hero.gmid));
    int worn = 0;
    for (const int slot : slots) {
        if (slot < 1 || slot > static_cast<int>(expected.size())) continue;
        const int wanted = expected[static_cast<std::size_t>(slot - 1)];
        if (wanted == 0 || (book && *book != wanted) || !mayUse(call, hero, wanted)) continue;
        // Checked before the bag is touched: a filled slot must not cost another book, and a
        // second row would break the primary key.
        if (db.scalar("SELECT book FROM hero_martial WHERE account = ? AND gmid = ? AND position = ?",
                      {call.session.account, hero.gmid, std::int64_t{slot}}))
            continue;
        if (!bag::takeGoods(call, wanted, 1, changes)) continue;
        db.exec("INSERT INTO hero_martial VALUES (?, ?, ?, ?)",
                {call.session.account, hero.gmid, std::int64_t{slot}, std::int64_t{wanted}});
        ++worn;
    }
    return worn;
}

const bool equipsBook = Handlers::add<c2s::MARTIAL_EQUIP>([](Call& call, const c2s::MARTIAL_EQUIP& request) {
    auto& db = call.server.db();
    ensureMartialTables(db);
    bag::ensureBag(call);
    const auto hero = findHero(db, call.session.account, request.userid.value_or(0));
    const int slot = request.position.value_or(0);
    if (!hero || slot < 1 || slot > kSlots) return call.refuse(errors::kBadRequest);
    const auto expected = expectedBooks(call, hero->hero, rankOf(db, call.session.account, hero->gmid));
    // 0 stands both for a slot past the end of the rank's list and for an empty piece in it.
    const int wanted = slot <= static_cast<int>(expected.size()) ? expected[static_cast<std::size_t>(slot - 1)] : 0;
    const bool filled = db.scalar("SELECT book FROM hero_martial WHERE account = ? AND gmid = ? AND position = ?",
                                  {call.session.account, hero->gmid, std::int64_t{slot}})
                            .has_value();
    // A request may leave out the book; one that names another book than the rank expects is
    // refused.
    if (wanted == 0 || request.bookId.value_or(wanted) != wanted || filled || !mayUse(call, *hero, wanted))
        return call.refuse(errors::kBadRequest);
    if (bag::goodsCount(call, wanted) < 1) return call.refuse(errors::kNotEnough);
    Database::Transaction tx(db);
    bag::Changes changes;
    // Returning here leaves the transaction uncommitted.
    if (wear(call, *hero, {slot}, wanted, changes) == 0) return call.refuse(errors::kNotEnough);
    tx.commit();
    bag::pushChanges(call, changes);
    call.push(infoOf(db, call.session.account, hero->gmid, kEquipped));
});

const bool equipsBooks =
    Handlers::add<c2s::MARTIAL_ONE_KEY_EQUIP>([](Call& call, const c2s::MARTIAL_ONE_KEY_EQUIP& request) {
        auto& db = call.server.db();
        ensureMartialTables(db);
        bag::ensureBag(call);
        const auto hero = findHero(db, call.session.account, request.userid.value_or(0));
        if (!hero) return call.refuse(errors::kBadRequest);
        Database::Transaction tx(db);
        bag::Changes changes;
        // One book put in is enough to succeed; the refusal comes only when no slot could be
        // filled, whatever the reason.
        if (wear(call, *hero, {1, 2, 3, 4, 5, 6}, std::nullopt, changes) == 0) return call.refuse(errors::kNotEnough);
        tx.commit();
        bag::pushChanges(call, changes);
        call.push(infoOf(db, call.session.account, hero->gmid, kOneKeyEquipped));
    });

const bool raisesRank = Handlers::add<c2s::MARTIAL_LEVEL_UP>([](Call& call, const c2s::MARTIAL_LEVEL_UP& request) {
    auto& db = call.server.db();
    ensureMartialTables(db);
    const auto hero = findHero(db, call.session.account, request.userid.value_or(0));
    if (!hero) return call.refuse(errors::kBadRequest);
    const int rank = rankOf(db, call.session.account, hero->gmid);
    // Filled slots are the only rows, so their count tells whether all six are full.
    if (booksOf(db, call.session.account, hero->gmid).size() < static_cast<std::size_t>(kSlots))
        return call.refuse(errors::kNotEnough);
    // Checked before the delete, so a hero at its last rank keeps its books.
    if (!hasRank(call, hero->hero, rank + 1)) return call.refuse(errors::kBadRequest);
    Database::Transaction tx(db);
    // The books are spent, not returned to the bag. Sharing a transaction with the new rank keeps
    // them from vanishing without the rise.
    db.exec("DELETE FROM hero_martial WHERE account = ? AND gmid = ?", {call.session.account, hero->gmid});
    db.exec(
        "INSERT INTO hero_martial_rank VALUES (?, ?, ?) ON CONFLICT (account, gmid) DO UPDATE SET level = "
        "excluded.level",
        {call.session.account, hero->gmid, std::int64_t{rank + 1}});
    tx.commit();
    // Carries the new rank with an empty book list.
    call.push(infoOf(db, call.session.account, hero->gmid, kRankRisen));
});

}  // namespace

void addMartial(Call& call, s2c::HeroRecord& record) {
    auto& db = call.server.db();
    ensureMartialTables(db);
    const std::int64_t gmid = record.userid.value_or(0);
    record.martialLevel = rankOf(db, call.session.account, gmid);
    record.martial = booksOf(db, call.session.account, gmid);
}

}  // namespace nf::server::heroes
