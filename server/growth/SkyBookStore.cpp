// The sky books and keys of the stand-in's accounts in SQLite, the tables that price their growth, and the refund of
// a reset, reckoned as the client reckons it so that its popup shows what the account gets.
#include "growth/SkyBookStore.h"

#include <algorithm>

#include "common/ContentRows.h"
#include "game/data/StringUtil.h"
#include "growth/SkyBooks.h"
#include "heroes/Heroes.h"
#include "login/Players.h"

namespace nf::server::growth {

namespace {

/// Book and key instance ids: the account id times this, plus a running number.
constexpr std::int64_t kSkyBookStoreInstanceBlock = 100000;
/// Highest level by book quality 1 to 5.
constexpr int kMaxLevels[] = {8, 10, 10, 12, 16};

// Run in full by ensureTables on each call, which IF NOT EXISTS allows. Holes, gems and practice
// share sky_book_slots, told apart by kind, and each primary key that names a book or key starts
// with the account.
const char* const kSkyBookStoreSchema[] = {
    "CREATE TABLE IF NOT EXISTS sky_books (account INTEGER NOT NULL, id INTEGER NOT NULL, item INTEGER NOT NULL, "
    "level INTEGER NOT NULL, breach INTEGER NOT NULL, wearer INTEGER NOT NULL, chapter INTEGER NOT NULL, "
    "entry INTEGER NOT NULL, key_id INTEGER NOT NULL, PRIMARY KEY (account, id))",
    "CREATE TABLE IF NOT EXISTS sky_book_slots (account INTEGER NOT NULL, book INTEGER NOT NULL, kind INTEGER NOT "
    "NULL, pos INTEGER NOT NULL, value INTEGER NOT NULL, PRIMARY KEY (account, book, kind, pos))",
    "CREATE TABLE IF NOT EXISTS sky_keys (account INTEGER NOT NULL, id INTEGER NOT NULL, item INTEGER NOT NULL, "
    "level INTEGER NOT NULL, book INTEGER NOT NULL, PRIMARY KEY (account, id))",
    // Comprehension: the rolled values of each stage, slot 1 the current record, 2 the pending roll.
    "CREATE TABLE IF NOT EXISTS sky_book_canwu (account INTEGER NOT NULL, book INTEGER NOT NULL, slot INTEGER NOT "
    "NULL, stage INTEGER NOT NULL, vals TEXT NOT NULL, PRIMARY KEY (account, book, slot, stage))",
    "CREATE TABLE IF NOT EXISTS sky_book_canwu_state (account INTEGER NOT NULL, book INTEGER NOT NULL, "
    "use_count INTEGER NOT NULL, PRIMARY KEY (account, book))",
    "CREATE TABLE IF NOT EXISTS sky_started (account INTEGER PRIMARY KEY)",
};
/// What the slots table keeps of a book.
constexpr int kHoleSlot = 1, kGemSlot = 2, kPracticeSlot = 3;

// Gives the account's next free id in one table. The first book of account 7 gets 7 * 100000 + 1 =
// 700001, the next 700002. Books and keys count separately, so a book and a key may carry the same
// number. An id is used again once the highest row is deleted. The table name goes into the SQL as
// text, so pass literals only.
std::int64_t skyBookStoreNextId(Call& call, const char* table) {
    const std::int64_t account = call.session.account;
    const std::string sql = std::string("SELECT MAX(id) FROM ") + table + " WHERE account = ?";
    const std::int64_t last = call.server.db().scalar(sql, {account}).value_or(0);
    return std::max(last + 1, account * kSkyBookStoreInstanceBlock + 1);
}

// Builds a whole book from a row of kBookColumns, with a second query for its slots. A wearer that
// no longer exists is cleared in this copy only; the table keeps the old value until the book is
// next saved.
Book bookOf(Call& call, const SqlRow& r) {
    Book b;
    b.id = asInt(r[0]);
    b.item = int(asInt(r[1]));
    b.level = int(asInt(r[2]));
    b.breach = int(asInt(r[3]));
    b.wearer = asInt(r[4]);
    b.chapter = int(asInt(r[5]));
    b.entry = int(asInt(r[6]));
    b.keyId = asInt(r[7]);
    // Quality is not stored with the book but read from the item table each time.
    b.quality = tables(call.server).quality(b.item);
    for (const auto& s : call.server.db().query(
             "SELECT kind, pos, value FROM sky_book_slots WHERE account = ? AND book = ? ORDER BY kind, pos",
             {call.session.account, b.id})) {
        const int kind = int(asInt(s[0])), pos = int(asInt(s[1])), value = int(asInt(s[2]));
        // Whatever is neither hole nor gem lands in practice, so a new kind of slot needs its own
        // case here and in saveBook.
        auto& into = kind == kHoleSlot ? b.holes : kind == kGemSlot ? b.gems : b.practice;
        into[pos] = value;
    }
    // A wearer the account no longer has (retired, say) leaves the book free.
    if (b.wearer != 0 && !heroOwned(call, b.wearer)) b.wearer = 0;
    return b;
}

// bookOf reads these columns by position, so their order and its indexes must change together.
// Callers append the WHERE clause.
constexpr const char* kBookColumns = "SELECT id, item, level, breach, wearer, chapter, entry, key_id FROM sky_books";

}  // namespace

// Null when the book has no such level. Callers rely on that both to turn a request down and to
// count levels.
const data::BibleDataColumns* Tables::level(int book, int lvl) const {
    const auto it = levels.find({book, lvl});
    return it == levels.end() ? nullptr : &it->second;
}

// The first row for the quality and count, or null when the table has none.
const data::BibleBreachDataColumns* Tables::breach(int q, int times) const {
    for (const auto& row : breaches)
        if (row.quality == q && row.times == times) return &row;
    return nullptr;
}

// A quality without rows gives 0, so a book of that quality is at its top from the start.
int Tables::maxBreach(int q) const {
    int top = 0;
    for (const auto& row : breaches)
        if (row.quality == q) top = std::max(top, row.times);
    return top;
}

// The lower of the quality's limit and the levels the table really has. With rows 1 to 12, quality
// 2 stops at 10; with rows 1 to 9 it stops at 9. Counting ends at the first gap, so rows beyond
// one do not count. A quality outside 1 to 5 is bound by the rows alone.
int Tables::levelCap(int book, int q) const {
    int rows = 0;
    while (level(book, rows + 1)) ++rows;
    const int cap = q >= 1 && q <= int(std::size(kMaxLevels)) ? kMaxLevels[q - 1] : rows;
    return std::min(cap, rows);
}

// An unknown item gives 0, which lies outside the range 1 to 5 that the limits by quality use.
int Tables::quality(int item) const {
    const auto it = items.find(item);
    return it == items.end() ? 0 : it->second.quality;
}

// A missing constant and one that is not a number both read as 0, so a caller cannot tell them
// from a real 0.
double Tables::constant(const std::string& key) const {
    const auto it = constants.find(key);
    return it == constants.end() ? 0 : data::toNumber(it->second.value).value_or(0);
}

// The lambda builds the tables from the content folder, and server.rows() keeps the result that
// the returned reference points to. The row pointers handed out by level and breach point into the
// same object.
const Tables& tables(const Server& server) {
    return server.rows().made([](const std::filesystem::path& content) {
        Tables t;
        t.items = readTable<data::ItemDataColumns>(content);
        // Many rows share a book id, so they are keyed by id and level together. A second row for
        // the same pair replaces the first.
        for (auto& row : readRows<data::BibleDataColumns>(content)) t.levels[{row.id, row.level}] = row;
        t.breaches = readRows<data::BibleBreachDataColumns>(content);
        t.resolves = readRows<data::BibleFenjieDataColumns>(content);
        t.gemHoles = readRows<data::BibleGemDataColumns>(content);
        t.gems = readTable<data::GemDataColumns>(content);
        t.practice = readRows<data::BiblePracticeDataColumns>(content);
        t.practiceExtra = readRows<data::BiblePracticeExtraDataColumns>(content);
        t.notes = readRows<data::BibleNoteDataColumns>(content);
        t.keys = readRows<data::BibleKeyQualityDataColumns>(content);
        t.essentials = readTable<data::EssentialDataColumns>(content);
        t.comprehend = readRows<data::BibleComprehendDataColumns>(content);
        t.comprehendOpen = readRows<data::BibleComprehendOpenDataColumns>(content);
        t.comprehendBands = readRows<data::BibleComprehendQualityDataColumns>(content);
        t.comprehendSpecial = readRows<data::BibleComprehendSpecialDataColumns>(content);
        t.comprehendUsecount = readRows<data::BibleComprehendUsecountDataColumns>(content);
        t.constants = readTable<data::ConstantDataColumns>(content);
        return t;
    });
}

// findBook, allBooks, allKeys, addBook and saveKey call this themselves. saveBook and deleteBook
// do not, and count on the book having been read or added before.
void ensureTables(Call& call) {
    for (const char* statement : kSkyBookStoreSchema) call.server.db().exec(statement);
}

// The hero is searched within the session's account, so a hero of another account does not count.
bool heroOwned(Call& call, std::int64_t gmid) {
    return heroes::findHero(call.server.db(), call.session.account, gmid).has_value();
}

// The account in the WHERE clause is the ownership check: another account's book is not found,
// just like an id that does not exist.
std::optional<Book> findBook(Call& call, std::int64_t id) {
    ensureTables(call);
    const auto rows =
        call.server.db().query(std::string(kBookColumns) + " WHERE account = ? AND id = ?", {call.session.account, id});
    if (rows.empty()) return std::nullopt;
    return bookOf(call, rows.front());
}

// Returns copies in order of id. A change to one reaches the database only through saveBook.
std::vector<Book> allBooks(Call& call) {
    ensureTables(call);
    std::vector<Book> books;
    for (const auto& r :
         call.server.db().query(std::string(kBookColumns) + " WHERE account = ? ORDER BY id", {call.session.account}))
        books.push_back(bookOf(call, r));
    return books;
}

// Writes the book's row and all its slots, whether new or known. That takes several statements, so
// the handlers call it inside a transaction to keep row and slots in step. Quality is not written,
// as it follows from the item.
void saveBook(Call& call, const Book& b) {
    auto& db = call.server.db();
    const std::int64_t account = call.session.account;
    // The insert names no columns, so the values must keep the order of the schema.
    db.exec(
        "INSERT INTO sky_books VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (account, id) DO UPDATE SET "
        "item = excluded.item, level = excluded.level, breach = excluded.breach, wearer = excluded.wearer, "
        "chapter = excluded.chapter, entry = excluded.entry, key_id = excluded.key_id",
        {account, b.id, std::int64_t{b.item}, std::int64_t{b.level}, std::int64_t{b.breach}, b.wearer,
         std::int64_t{b.chapter}, std::int64_t{b.entry}, b.keyId});
    // The old slots go first, or positions no longer in the maps would survive. After a level up
    // the holes are empty, and without this the used essentials would be back on the next read.
    db.exec("DELETE FROM sky_book_slots WHERE account = ? AND book = ?", {account, b.id});
    for (const auto& [kind, slots] :
         {std::pair{kHoleSlot, &b.holes}, std::pair{kGemSlot, &b.gems}, std::pair{kPracticeSlot, &b.practice}})
        for (const auto& [pos, value] : *slots)
            db.exec("INSERT INTO sky_book_slots VALUES (?, ?, ?, ?, ?)",
                    {account, b.id, std::int64_t{kind}, std::int64_t{pos}, std::int64_t{value}});
}

// Removes the book from each table that refers to it. This matters beyond tidiness: the id of the
// highest book is given out again, and rows left behind would pass to the new book.
void deleteBook(Call& call, std::int64_t id) {
    auto& db = call.server.db();
    const std::int64_t account = call.session.account;
    db.exec("DELETE FROM sky_books WHERE account = ? AND id = ?", {account, id});
    db.exec("DELETE FROM sky_book_slots WHERE account = ? AND book = ?", {account, id});
    // The key itself is kept and becomes free again.
    db.exec("UPDATE sky_keys SET book = 0 WHERE account = ? AND book = ?", {account, id});
    db.exec("DELETE FROM sky_book_canwu WHERE account = ? AND book = ?", {account, id});
    db.exec("DELETE FROM sky_book_canwu_state WHERE account = ? AND book = ?", {account, id});
}

// Creates a book with the defaults of Book for all but id, item and quality. It is saved at once,
// so a second call in a row already sees this id and takes the next.
Book addBook(Call& call, int item) {
    ensureTables(call);
    Book b;
    b.id = skyBookStoreNextId(call, "sky_books");
    b.item = item;
    // Set by hand because the returned copy does not pass through bookOf.
    b.quality = tables(call.server).quality(item);
    saveBook(call, b);
    return b;
}

// Carries the holes only; gems and practice travel in gemsOf and practiceOf.
s2c::HeroSkyBookRecord recordOf(const Book& b) {
    std::vector<s2c::HoleGemRecord> holes;
    for (const auto& [pos, essential] : b.holes) holes.push_back({pos, essential});
    return {b.item, b.id, b.level, b.breach, holes, b.wearer};
}

s2c::BibleNoteConfig noteOf(const Book& b) { return {b.id, b.chapter, b.entry, b.keyId}; }

// Each slot from 1 to kPracticeSlots is sent, with 0 for one without a value, whereas gemsOf lists
// just the positions that are set.
s2c::BiblePracticeInfo practiceOf(const Book& b) {
    std::vector<s2c::BiblePracticeSlot> slots;
    for (int slot = 1; slot <= kPracticeSlots; ++slot) {
        const auto it = b.practice.find(slot);
        slots.push_back({slot, it == b.practice.end() ? 0 : it->second});
    }
    return {b.id, slots};
}

s2c::BibleGemInfo gemsOf(const Book& b) {
    std::vector<s2c::BibleGemSlot> slots;
    for (const auto& [pos, gem] : b.gems) slots.push_back({pos, gem});
    return {b.id, slots};
}

// Searches the keys of the session's account, so a key of another account comes back empty.
std::optional<Key> findKey(Call& call, std::int64_t id) {
    for (const Key& key : allKeys(call))
        if (key.id == id) return key;
    return std::nullopt;
}

std::vector<Key> allKeys(Call& call) {
    ensureTables(call);
    std::vector<Key> keys;
    // The columns are selected in the order of Key's fields, since the key is built by position.
    for (const auto& r : call.server.db().query(
             "SELECT id, item, level, book FROM sky_keys WHERE account = ? ORDER BY id", {call.session.account}))
        keys.push_back({asInt(r[0]), int(asInt(r[1])), int(asInt(r[2])), asInt(r[3])});
    return keys;
}

// An id of 0 means a new key and takes the next number; any other id is inserted or overwritten.
// The key passed in is not changed, so a caller that needs the new id must use the result.
std::int64_t saveKey(Call& call, const Key& key) {
    ensureTables(call);
    const std::int64_t id = key.id != 0 ? key.id : skyBookStoreNextId(call, "sky_keys");
    call.server.db().exec(
        "INSERT INTO sky_keys VALUES (?, ?, ?, ?, ?) ON CONFLICT (account, id) DO UPDATE SET item = excluded.item, "
        "level = excluded.level, book = excluded.book",
        {call.session.account, id, std::int64_t{key.item}, std::int64_t{key.level}, key.book});
    return id;
}

s2c::BagKeyRecord recordOf(const Key& key) { return {key.id, key.item, key.level, key.book}; }

// ---- costs ---------------------------------------------------------------------------------------------------------

std::vector<data::DropRecord> costsOf(const std::string& text, std::string_view separator) {
    std::vector<data::DropRecord> costs;
    for (const auto& piece : data::stringToTable(text, separator)) {
        const auto one = data::parseDropRecords(piece);
        // Pieces without type or number are dropped here. shortfall, payAll and resetRefund read
        // both without asking, so price lists must come from this function or be built with both
        // set.
        if (!one.empty() && one.front().type && one.front().number) costs.push_back(one.front());
    }
    return costs;
}

// Returns 0 when the account can pay, otherwise the error to refuse with. An empty list can always
// be paid.
int shortfall(Call& call, const std::vector<data::DropRecord>& costs) {
    std::map<std::pair<int, int>, long long> needs;
    // Equal costs are added up first: two costs of 300 yueli against a balance of 500 would each
    // pass alone, but together they need 600. Resources are keyed with item 0, so a stray item id
    // cannot split their sum.
    for (const auto& c : costs) needs[{*c.type, *c.type == kGoods ? c.itemId.value_or(0) : 0}] += *c.number;
    for (const auto& [what, n] : needs) {
        const long long held = what.first == kGoods ? bag::goodsCount(call, what.second) : call.balance(what.first);
        // Only the first shortage in order of type and item is reported.
        if (held < n) return what.first == kGoods ? errors::kNotEnough : errors::shortOf(what.first);
    }
    return 0;
}

bool canPay(Call& call, const std::vector<data::DropRecord>& costs) { return shortfall(call, costs) == 0; }

// Takes each cost in turn after checking the list as a whole. A false may come after some costs
// were already taken, so a caller giving up the request must leave without a commit.
bool payAll(Call& call, Database::Transaction& tx, const std::vector<data::DropRecord>& costs, bag::Changes& changes) {
    if (!canPay(call, costs)) return false;
    for (const auto& c : costs) {
        if (*c.type == kGoods) {
            if (!bag::takeGoods(call, c.itemId.value_or(0), *c.number, changes)) return false;
        } else if (call.balance(*c.type) < *c.number || !call.pay(tx, *c.type, *c.number)) {
            return false;
        }
    }
    return true;
}

// The common path of a paid change: check, take the price, run the change, commit. An empty result
// means the refusal has been sent and nothing was kept, so the caller only returns. Otherwise the
// caller still has to send its answer and the bag changes.
std::optional<bag::Changes> payFor(Call& call, const std::vector<data::DropRecord>& costs,
                                   const std::function<void(Database::Transaction&, bag::Changes&)>& change) {
    bag::Changes changes;
    // Checked before the transaction opens, so the usual refusal can name what is short without
    // any rollback.
    if (const int refusal = shortfall(call, costs)) {
        call.refuse(refusal);
        return std::nullopt;
    }
    Database::Transaction tx(call.server.db());
    if (!payAll(call, tx, costs, changes)) {
        call.refuse(errors::kNotEnough);
        return std::nullopt;  // rolled back
    }
    // Runs in the same transaction as the payment, so neither stays without the other.
    change(tx, changes);
    tx.commit();
    return changes;
}

// Adds goods to the bag and resources to the balance, within the caller's transaction.
void giveAll(Call& call, Database::Transaction& tx, const std::vector<data::DropRecord>& gains, bag::Changes& changes) {
    for (const auto& g : gains) {
        // Gains without a type or with an amount of 0 or less are passed over. A refund with 0
        // yueli relies on this.
        if (!g.type || g.number.value_or(0) <= 0) continue;
        if (*g.type == kGoods)
            bag::addGoods(call, g.itemId.value_or(0), *g.number, changes);
        else
            call.grant(tx, *g.type, *g.number);
    }
}

// Call it after the commit. The goods come from changes; touched only tells which resource kinds
// to send, so it may hold costs or gains.
void pushAfter(Call& call, const bag::Changes& changes, const std::vector<data::DropRecord>& touched) {
    bag::pushChanges(call, changes);
    std::vector<int> kinds;
    // Each kind is sent once: filling six holes for yueli leads to one push, not six.
    for (const auto& c : touched)
        if (c.type && *c.type != kGoods && std::find(kinds.begin(), kinds.end(), *c.type) == kinds.end())
            kinds.push_back(*c.type);
    for (const int kind : kinds) players::pushResources(call, {kind});
}

// ---- the book tables -----------------------------------------------------------------------------------------------

std::vector<int> essentialIds(const data::BibleDataColumns& row) {
    std::vector<int> ids;
    for (const auto& piece : data::stringToTable(row.essential_id, ","))
        ids.push_back(static_cast<int>(data::toNumber(piece).value_or(0)));
    return ids;
}

// The text parts the holes with a bar, and costsOf then splits the costs of the one wanted. A hole
// outside the text gives an empty list, which reads as no price.
std::vector<data::DropRecord> holeCosts(const data::BibleDataColumns& row, int hole) {
    const auto holes = data::stringToTable(row.mosaic, "|");
    if (hole < 1 || hole > int(holes.size())) return {};
    return costsOf(holes[std::size_t(hole - 1)]);
}

// Adds up what a reset returns. The current level counts only its filled holes; each level below
// counts in full, because it could not be left otherwise. A level 3 book with holes 1 and 2 filled
// gets the yueli and essentials of those two, then all holes, essentials and level up goods of
// levels 2 and 1. Of a level up price only the goods come back, not its resources.
std::vector<data::DropRecord> resetRefund(const Tables& t, const Book& b) {
    long long yueli = 0;
    std::vector<std::pair<int, long long>> goods, essentials;
    // Adds to an entry with the same id or appends a new one, so the lists keep the order in which
    // ids first appear.
    const auto add = [](auto& list, int id, long long n) {
        for (auto& [k, v] : list)
            if (k == id) {
                v += n;
                return;
            }
        list.emplace_back(id, n);
    };
    // Of a hole's price only the first cost counts, and only if it is yueli; anything else adds 0.
    const auto firstYueli = [](const std::vector<data::DropRecord>& costs) {
        return !costs.empty() && *costs.front().type == kYueli ? *costs.front().number : 0;
    };
    if (const auto* row = t.level(b.item, b.level)) {
        const auto ids = essentialIds(*row);
        for (const auto& [hole, essential] : b.holes) {
            // Holes the level does not have are left out, as filled does when it counts them.
            if (hole < 1 || hole > row->essential_num) continue;
            yueli += firstYueli(holeCosts(*row, hole));
            if (hole <= int(ids.size())) add(essentials, ids[std::size_t(hole - 1)], 1);
        }
    }
    // Starts below the current level, whose own level up has not been paid yet.
    for (int lvl = b.level - 1; lvl >= 1; --lvl) {
        const auto* row = t.level(b.item, lvl);
        if (!row) continue;
        const int holes = int(data::stringToTable(row->mosaic, "|").size());
        for (int hole = 1; hole <= holes; ++hole) yueli += firstYueli(holeCosts(*row, hole));
        for (const auto& cost : costsOf(row->comsume))
            if (*cost.type == kGoods) add(goods, cost.itemId.value_or(0), *cost.number);
        for (const int id : essentialIds(*row)) add(essentials, id, 1);
    }
    // The yueli record comes first and is there even when the sum is 0.
    std::vector<data::DropRecord> out{{kYueli, 0, yueli}};
    // The two lists are not merged, so an item found in both yields two records.
    for (const auto& list : {goods, essentials})
        for (const auto& [id, n] : list) out.push_back({kGoods, id, n});
    return out;
}

// The grade of a practice value for a book quality, slot and level; 0 when no row fits.
int practiceGrade(const Tables& t, int q, int slot, int level) {
    for (const auto& row : t.practice)
        if (row.bible_quality == q && row.position == slot && row.level == level) return row.quality;
    return 0;
}

// ---- what the bag and the heroes read ------------------------------------------------------------------------------

std::vector<s2c::HeroSkyBookRecord> freeBooks(Call& call) {
    std::vector<s2c::HeroSkyBookRecord> list;
    for (const Book& b : allBooks(call))
        if (b.wearer == 0) list.push_back(recordOf(b));
    return list;
}

std::vector<s2c::HeroSkyBookRecord> wornBooks(Call& call, std::int64_t heroGmId) {
    std::vector<s2c::HeroSkyBookRecord> list;
    for (const Book& b : allBooks(call))
        if (b.wearer == heroGmId) list.push_back(recordOf(b));
    return list;
}

// Takes off the hero's books, saves them and returns their records. Call it while the account
// still has the hero: afterwards bookOf reads the wearer as 0 and nothing matches.
std::vector<s2c::HeroSkyBookRecord> freeWornBooks(Call& call, std::int64_t heroGmId) {
    std::vector<s2c::HeroSkyBookRecord> list;
    // A wearer of 0 marks a free book, so without this return a hero id of 0 would list and save
    // all the free ones.
    if (heroGmId == 0) return list;
    for (Book& b : allBooks(call))
        if (b.wearer == heroGmId) {
            // Cleared before the save and the record, so both show the book as free.
            b.wearer = 0;
            saveBook(call, b);
            list.push_back(recordOf(b));
        }
    return list;
}

// Keys that sit in no book, among them those released by deleteBook.
std::vector<s2c::BagKeyRecord> freeKeys(Call& call) {
    std::vector<s2c::BagKeyRecord> list;
    for (const Key& key : allKeys(call))
        if (key.book == 0) list.push_back(recordOf(key));
    return list;
}

}  // namespace nf::server::growth
