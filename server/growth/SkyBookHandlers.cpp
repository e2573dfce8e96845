// The sky books on the stand-in: a new character's first books, wearing and taking off, level, breakthrough, reset,
// resolve and the essentials in the holes. Each request checks that the book and hero are the account's own, takes
// its price, changes the book in SQLite, commits, and only then answers. A rule the request breaks (a full hole, a
// book at its top) is answered with a failed result; a price the account cannot pay is refused and costs nothing.
#include <algorithm>
#include <cmath>

#include "game/data/StringUtil.h"
#include "growth/SkyBookStore.h"
#include "growth/SkyBooks.h"
#include "login/Players.h"
#include "messages/common.h"

namespace nf::server::growth {

namespace {

// Success answers carry this result and a broken rule carries kFailed. A refusal goes through
// call.refuse and sends no result message from the handler.
constexpr int kSkyBookOk = 0;
/// Breaking an essential down returns this share of the pieces it was made of.
constexpr double kExplodeShare = 0.5;
/// Reset tokens by book quality 1 to 5.
constexpr int kResetTokens[] = {1, 2, 3, 5, 10};

// One stack of starter goods, handed to bag::addGoods as it stands.
struct SkyBookStarterGoods {
    int item;
    int count;
};
// ensureStarter adds them in this order, so 8002 gets the lower instance id and comes first
// wherever books are listed by id.
constexpr int kStarterBooks[] = {8002, 8001};
constexpr SkyBookStarterGoods kSkyBookStarterGoods[] = {{8101, 2},  {8102, 2},  {8103, 2}, {8201, 6}, {30098, 6},
                                                        {30097, 4}, {30094, 5}, {8511, 4}, {8401, 10}};
constexpr std::int64_t kStarterYueli = 2000;
// Saved with id 0, which makes saveKey number it as a new key.
constexpr int kStarterKey = 8501;

// Counts just the holes the given level has, and only with a real essential in them. With
// essential_num 6 and holes 1, 2 and 7 set, the result is 2. Level up compares this count with
// essential_num.
int filled(const Book& b, const data::BibleDataColumns& row) {
    int n = 0;
    for (const auto& [hole, essential] : b.holes) n += hole >= 1 && hole <= row.essential_num && essential > 0;
    return n;
}

// Looks the book up among the session's account only, so another account's id is as good as
// unknown. An absent id is looked up as 0. When the result is empty the refusal has already been
// sent, and the caller just returns.
std::optional<Book> ownBook(Call& call, std::optional<std::int64_t> id) {
    auto book = findBook(call, id.value_or(0));
    if (!book) call.refuse(errors::kBadRequest);
    return book;
}

/// The essential a hole takes and the hole's price, with the essential; absent for a hole the level lacks.
std::optional<std::vector<data::DropRecord>> fillCosts(Call& call, const Book& b, int hole) {
    const auto* row = tables(call.server).level(b.item, b.level);
    if (!row || hole < 1 || hole > row->essential_num) return std::nullopt;
    const auto ids = essentialIds(*row);
    auto costs = holeCosts(*row, hole);
    // The essential joins the price as an ordinary goods cost of 1, so the same check covers both.
    // Holes count from 1 and the list from 0: hole 3 takes ids[2].
    costs.push_back({kGoods, hole <= int(ids.size()) ? ids[std::size_t(hole - 1)] : 0, 1});
    return costs;
}

/// Fills one hole inside tx: the essential and the hole's price. The record says how it went.
s2c::EssentialMosaicRecord fill(Call& call, Database::Transaction& tx, Book& b, int hole, bag::Changes& changes,
                                std::vector<data::DropRecord>& touched) {
    // Every early return hands back this record, with essential 0, so the client can still tell
    // which hole it was.
    const s2c::EssentialMosaicRecord failed{kFailed, b.id, 0, hole};
    const auto* row = tables(call.server).level(b.item, b.level);
    if (!row || hole < 1 || hole > row->essential_num || b.holes.contains(hole)) return failed;
    const auto ids = essentialIds(*row);
    const int essential = hole <= int(ids.size()) ? ids[std::size_t(hole - 1)] : 0;
    auto costs = holeCosts(*row, hole);
    costs.push_back({kGoods, essential, 1});
    // canPay looks at the whole price before anything is taken. A hole that is too dear therefore
    // leaves bag and balances alone, and fillsAll can go on to the next one.
    if (!canPay(call, costs) || !payAll(call, tx, costs, changes)) return failed;
    b.holes[hole] = essential;
    // Collected for pushAfter, which reads from these costs which resource kinds to send again.
    touched.insert(touched.end(), costs.begin(), costs.end());
    return {kSkyBookOk, b.id, essential, hole};
}

// Puts a book on a hero and takes off any other book that hero wears, in one transaction, so a
// hero ends with a single book. A book worn by someone else simply moves, because wearer holds one
// hero. Initialising the constant is what registers the handler; the same holds for the ones
// below.
const bool equips = Handlers::add<c2s::EQUIP_BILBLE_REQUEST>([](Call& call, const c2s::EQUIP_BILBLE_REQUEST& req) {
    const std::int64_t hero = req.roleId.value_or(0);
    if (!heroOwned(call, hero)) return call.refuse(errors::kBadRequest);
    auto book = ownBook(call, req.bibleId);
    if (!book) return;
    // Stays 0 when the hero wore nothing else, which includes putting on the book already worn.
    std::int64_t dropped = 0;
    Database::Transaction tx(call.server.db());
    // allBooks returns copies, so each book taken off has to be saved on its own. The requested
    // book is left out here and written once, after the loop.
    for (Book& worn : allBooks(call))
        if (worn.wearer == hero && worn.id != book->id) {
            dropped = worn.id;
            worn.wearer = 0;
            saveBook(call, worn);
        }
    book->wearer = hero;
    saveBook(call, *book);
    tx.commit();
    call.push(s2c::EQUIP_BIBLE_RESULT{kSkyBookOk, hero, book->id, dropped});
});

// Clears the wearer of a book; its level, breach and holes stay as they are.
const bool skyBookTakesOff =
    Handlers::add<c2s::UNEQUIP_BIBLE_REQUEST>([](Call& call, const c2s::UNEQUIP_BIBLE_REQUEST& req) {
        auto book = ownBook(call, req.bibleId);
        if (!book) return;
        // The wearer is tested against 0 first because an absent roleId also reads as 0. Without
        // that test a free book would match and be taken off again.
        if (book->wearer == 0 || book->wearer != req.roleId.value_or(0)) return call.refuse(errors::kBadRequest);
        Database::Transaction tx(call.server.db());
        book->wearer = 0;
        saveBook(call, *book);
        tx.commit();
        call.push(s2c::UNEQUIP_BIBLE_RESULT{kSkyBookOk, book->id});
    });

// Fills one hole with the essential the client names. Wrong essentials and full holes are sorted
// out first and answered as failed, then a price out of reach is refused, and only then does a
// transaction open.
const bool fillsHole =
    Handlers::add<c2s::ESSENTIAL_MOSAIC_REQUEST>([](Call& call, const c2s::ESSENTIAL_MOSAIC_REQUEST& req) {
        auto book = ownBook(call, req.bibleId);
        if (!book) return;
        const int hole = req.pos.value_or(0);
        const auto* row = tables(call.server).level(book->item, book->level);
        // A level without a table row gives an empty list, so the range check below turns it down
        // without touching row.
        const auto ids = row ? essentialIds(*row) : std::vector<int>{};
        // The client cannot choose freely: the named essential must be the one the table lists for
        // this hole.
        if (hole < 1 || hole > int(ids.size()) || ids[std::size_t(hole - 1)] != req.essentialId.value_or(0))
            return call.push(s2c::ESSENTIAL_MOSAIC_RESULT{kFailed, book->id, req.essentialId, req.pos});
        // Tested before the price, so a full hole is answered as failed even when the account
        // could not pay for it.
        if (book->holes.contains(hole))
            return call.push(s2c::ESSENTIAL_MOSAIC_RESULT{kFailed, book->id, req.essentialId, req.pos});
        // fillCosts is absent when the essential list is longer than essential_num and the hole
        // lies beyond it. The empty price then has no shortfall, and fill answers the hole as
        // failed.
        if (const int refusal = shortfall(call, fillCosts(call, *book, hole).value_or(std::vector<data::DropRecord>{})))
            return call.refuse(refusal);
        bag::Changes changes;
        std::vector<data::DropRecord> touched;
        Database::Transaction tx(call.server.db());
        const auto record = fill(call, tx, *book, hole, changes, touched);
        // Returning here skips the commit, so whatever fill did to the database is rolled back.
        if (record.result != kSkyBookOk)
            return call.push(s2c::ESSENTIAL_MOSAIC_RESULT{kFailed, book->id, req.essentialId, req.pos});
        // fill changes only the holes of the book in memory; this writes them.
        saveBook(call, *book);
        tx.commit();
        call.push(s2c::ESSENTIAL_MOSAIC_RESULT{kSkyBookOk, book->id, record.itemId, hole});
        pushAfter(call, changes, touched);
    });

// Tries the empty holes in rising order, each with its own price. One that fails does not stop the
// rest, so a cheaper hole further on can still be filled, and the answer holds a record for each
// hole tried.
const bool fillsAll = Handlers::add<c2s::ESSENTIAL_MOSAIC_ALL>([](Call& call, const c2s::ESSENTIAL_MOSAIC_ALL& req) {
    auto book = ownBook(call, req.bibleId);
    if (!book) return;
    const auto* row = tables(call.server).level(book->item, book->level);
    bag::Changes changes;
    std::vector<data::DropRecord> touched;
    std::vector<s2c::EssentialMosaicRecord> records;
    Database::Transaction tx(call.server.db());
    // Without a table row the loop does not run and the answer carries an empty list.
    for (int hole = 1; row && hole <= row->essential_num; ++hole)
        if (!book->holes.contains(hole)) records.push_back(fill(call, tx, *book, hole, changes, touched));
    saveBook(call, *book);
    tx.commit();
    call.push(s2c::ESSENTIAL_MOSAIC_ALL_RESULT{records});
    pushAfter(call, changes, touched);
});

// Takes an essential out and returns it to the bag. The price paid for the hole is not given back.
const bool emptiesHole =
    Handlers::add<c2s::ESSENTIAL_UN_MOSAIC_REQUEST>([](Call& call, const c2s::ESSENTIAL_UN_MOSAIC_REQUEST& req) {
        auto book = ownBook(call, req.bibleId);
        if (!book) return;
        const int hole = req.pos.value_or(0);
        const auto it = book->holes.find(hole);
        if (it == book->holes.end()) return call.push(s2c::ESSENTIAL_UN_MOSAIC_RESULT{kFailed, book->id, hole});
        bag::Changes changes;
        Database::Transaction tx(call.server.db());
        // What returns is the essential stored in the book. It has to be read before the erase
        // below, which makes the iterator invalid.
        bag::addGoods(call, it->second, 1, changes);
        book->holes.erase(it);
        saveBook(call, *book);
        tx.commit();
        call.push(s2c::ESSENTIAL_UN_MOSAIC_RESULT{kSkyBookOk, book->id, hole});
        bag::pushChanges(call, changes);
    });

// Turns essentials into a share of the pieces they are made of. The whole list is checked before
// anything is paid, so one bad entry refuses the request and nothing changes.
const bool breaksDown = Handlers::add<c2s::ESSENTIAL_EXPLODE_REQUEST>([](Call& call,
                                                                         const c2s::ESSENTIAL_EXPLODE_REQUEST& req) {
    const auto& t = tables(call.server);
    if (!req.list || req.list->empty()) return call.refuse(errors::kBadRequest);
    std::vector<data::DropRecord> costs, gains;
    for (const auto& entry : *req.list) {
        const auto it = t.essentials.find(entry.id.value_or(0));
        // An absent count reads as 0 and is refused with the negative ones.
        const int n = entry.num.value_or(0);
        if (it == t.essentials.end() || n <= 0) return call.refuse(errors::kBadRequest);
        // The text holds the piece's item id, then how many pieces one essential takes.
        const auto parts = data::stringToNumberTable(it->second.comsume, "_");
        if (parts.size() < 2 || !parts[0] || !parts[1]) return call.refuse(errors::kBadRequest);
        costs.push_back({kGoods, it->first, n});
        // Rounded down once per entry, not per essential: 3 essentials of 5 pieces give floor(5 *
        // 3 * 0.5) = 7, while three entries of one would give 2 each. An entry that rounds to 0 is
        // skipped by giveAll.
        gains.push_back({kGoods, int(*parts[0]), static_cast<long long>(std::floor(*parts[1] * n * kExplodeShare))});
    }
    // The same essential listed twice is no way round the check, since payFor adds up equal items
    // before comparing them with the bag.
    const auto changes = payFor(
        call, costs, [&](Database::Transaction& tx, bag::Changes& changes) { giveAll(call, tx, gains, changes); });
    if (!changes) return;
    // The answer names only the first essential of the list.
    call.push(s2c::ESSENTIAL_EXPLODE_RESULT{kSkyBookOk, req.list->front().id});
    // Costs and gains are all goods here, so the bag changes tell the client everything and no
    // resource needs sending.
    bag::pushChanges(call, *changes);
});

// Raises the breach count by one for the price in the row of the current count.
const bool skyBookBreaksThrough =
    Handlers::add<c2s::REQUEST_BIBLE_BREACH_REQUEST>([](Call& call, const c2s::REQUEST_BIBLE_BREACH_REQUEST& req) {
        auto book = ownBook(call, req.bibleId);
        if (!book) return;
        const auto& t = tables(call.server);
        const auto* row = t.breach(book->quality, book->breach);
        // The highest count in the table is the top, though it has a row too. With rows 0 to 5, a
        // book at 4 pays row 4 and becomes 5, and a book at 5 is answered as failed.
        if (!row || book->breach >= t.maxBreach(book->quality))
            return call.push(s2c::BIBLE_BREACH_RESULT{kFailed, book->id});
        // The first cost is the fragments of the book's quality, whatever id the row writes.
        auto costs = costsOf(row->comsume, "|");
        // Only the id is replaced, the amount stays the row's: a book of quality 3 pays in
        // kFirstFragment + 2.
        if (!costs.empty()) costs.front().itemId = kFirstFragment + book->quality - 1;
        // payFor runs this after the price is taken and before the commit, so an unpaid book keeps
        // its count.
        const auto changes = payFor(call, costs, [&](Database::Transaction&, bag::Changes&) {
            ++book->breach;
            saveBook(call, *book);
        });
        if (!changes) return;
        call.push(s2c::BIBLE_BREACH_RESULT{kSkyBookOk, book->id});
        pushAfter(call, *changes, costs);
    });

// Raises the level by one once each hole of the current level is filled. The price stands in the
// row of the level being left, not of the one reached.
const bool levelsUp =
    Handlers::add<c2s::BIBLE_LEVEL_UP_REQUEST>([](Call& call, const c2s::BIBLE_LEVEL_UP_REQUEST& req) {
        auto book = ownBook(call, req.bibleId);
        if (!book) return;
        const auto& t = tables(call.server);
        const auto* row = t.level(book->item, book->level);
        // A missing row, a book at its cap and an unfilled hole all get the same failed answer,
        // with the level unchanged.
        if (!row || book->level >= t.levelCap(book->item, book->quality) || filled(*book, *row) < row->essential_num)
            return call.push(s2c::BIBLE_LEVEL_UP_RESULT{kFailed, book->id, book->level});
        const auto costs = costsOf(row->comsume);
        const auto changes = payFor(call, costs, [&](Database::Transaction&, bag::Changes&) {
            ++book->level;
            book->holes.clear();  // the essentials of the old level are used up
            saveBook(call, *book);
        });
        if (!changes) return;
        // The book in memory was raised inside payFor, so this is the new level.
        call.push(s2c::BIBLE_LEVEL_UP_RESULT{kSkyBookOk, book->id, book->level});
        pushAfter(call, *changes, costs);
    });

// Takes the book back to level 1 with empty holes, for tokens, and returns what its growth cost.
// Breach, gems and practice are left alone.
const bool resets = Handlers::add<c2s::BIBLE_RESET_REQUEST>([](Call& call, const c2s::BIBLE_RESET_REQUEST& req) {
    auto book = ownBook(call, req.bibleId);
    if (!book) return;
    // A level 1 book with no holes filled has nothing to give back, so no tokens are taken for it.
    if (book->level <= 1 && book->holes.empty()) return call.push(s2c::BIBLE_RESET_RESULT{kFailed, book->id});
    const int q = book->quality;
    // Quality counts from 1 and the array from 0: quality 4 reads index 3 and costs 5 tokens. A
    // quality outside the array costs 0.
    const int tokens = q >= 1 && q <= int(std::size(kResetTokens)) ? kResetTokens[q - 1] : 0;
    const std::vector<data::DropRecord> costs{{kGoods, kResetToken, tokens}};
    // Must be reckoned before the change below, because it reads the level and the holes that the
    // reset clears.
    const auto refund = resetRefund(tables(call.server), *book);
    const auto changes = payFor(call, costs, [&](Database::Transaction& tx, bag::Changes& changes) {
        giveAll(call, tx, refund, changes);
        book->level = 1;
        book->holes.clear();
        saveBook(call, *book);
    });
    if (!changes) return;
    call.push(s2c::BIBLE_RESET_RESULT{kSkyBookOk, book->id});
    // The refund goes in as touched since it holds the yueli record; the tokens are goods and
    // already stand in the changes.
    pushAfter(call, *changes, refund);
});

// Destroys a free book for the reward of its quality and breach. Nothing is paid, so it opens its
// own transaction in place of payFor, and the gains and the deletion land together.
const bool resolves = Handlers::add<c2s::BIBLE_RESOLVE_REQUEST>([](Call& call, const c2s::BIBLE_RESOLVE_REQUEST& req) {
    auto book = ownBook(call, req.bibleId);
    if (!book) return;
    // A worn book has to be taken off first.
    if (book->wearer != 0) return call.refuse(errors::kBadRequest);
    std::vector<data::DropRecord> gains;
    // Should several rows match, the last one counts; with no match the gains stay empty.
    for (const auto& row : tables(call.server).resolves)
        if (row.quality == book->quality && row.breach == book->breach) gains = data::parseDropRecords(row.reward);
    bag::Changes changes;
    Database::Transaction tx(call.server.db());
    giveAll(call, tx, gains, changes);
    deleteBook(call, book->id);
    tx.commit();
    call.push(s2c::BIBLE_RESOLVE_RESPONSE{book->id});
    std::vector<s2c::DropItem> shown;
    for (const auto& g : gains) shown.push_back({g.type, g.itemId, static_cast<int>(g.number.value_or(0))});
    call.push(s2c::REWARD_INFO{shown});
    pushAfter(call, changes, gains);
});

}  // namespace

// Hands out the starter set once per account, however often it is called.
void ensureStarter(Call& call) {
    // Has to come first, since the query below reads sky_started.
    ensureTables(call);
    auto& db = call.server.db();
    const std::int64_t account = call.session.account;
    // The mark decides, not what the account owns, so resolving the first books does not bring new
    // ones.
    if (db.scalar("SELECT COUNT(*) FROM sky_started WHERE account = ?", {account}).value_or(0)) return;
    Database::Transaction tx(db);
    // Written in the same transaction as the gifts: if anything fails before the commit, neither
    // stays and the next call starts afresh.
    db.exec("INSERT INTO sky_started VALUES (?)", {account});
    bag::Changes ignored;  // the entry's bag message tells the client
    for (const int item : kStarterBooks) addBook(call, item);
    for (const auto& g : kSkyBookStarterGoods) bag::addGoods(call, g.item, g.count, ignored);
    call.grant(tx, kYueli, kStarterYueli);
    // The leading 0 asks for a new id; the last two leave the key at level 0 and in no book.
    saveKey(call, {0, kStarterKey, 0, 0});
    tx.commit();
    // The entry's record told the yueli before this grant: the client hears the new amount.
    players::pushResources(call, {kYueli});
}

}  // namespace nf::server::growth
