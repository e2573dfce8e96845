#pragma once
// An account's sky books and secret keys in SQLite, and the book tables the stand-in reads, shared by the handlers
// of the books (SkyBookHandlers.cpp) and of their smaller growth (SkyBookGrowthHandlers.cpp).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Server.h"
#include "bag/Bag.h"
#include "game/data/DropRecord.h"
#include "messages/growth.h"
#include "tables/BibleBreachDataColumns.h"
#include "tables/BibleComprehendDataColumns.h"
#include "tables/BibleComprehendOpenDataColumns.h"
#include "tables/BibleComprehendQualityDataColumns.h"
#include "tables/BibleComprehendSpecialDataColumns.h"
#include "tables/BibleComprehendUsecountDataColumns.h"
#include "tables/BibleDataColumns.h"
#include "tables/BibleFenjieDataColumns.h"
#include "tables/BibleGemDataColumns.h"
#include "tables/BibleKeyQualityDataColumns.h"
#include "tables/BibleNoteDataColumns.h"
#include "tables/BiblePracticeDataColumns.h"
#include "tables/BiblePracticeExtraDataColumns.h"
#include "tables/ConstantDataColumns.h"
#include "tables/EssentialDataColumns.h"
#include "tables/GemDataColumns.h"
#include "tables/ItemDataColumns.h"

namespace nf::server::growth {

inline constexpr int kGoods = 1, kCoin = 3, kSycee = 4, kYueli = 16;
inline constexpr int kSkyBookType = 12;
inline constexpr int kResetToken = 30094, kFirstFragment = 30095;
inline constexpr int kPracticeSlots = 5;
inline constexpr int kStages = 5;
/// A result the client shows as the request's failure.
inline constexpr int kFailed = 1;

/// One book as the store holds it.
struct Book {
    std::int64_t id = 0;
    int item = 0, level = 1, breach = 0;
    std::int64_t wearer = 0;
    int chapter = 1, entry = 0;
    std::int64_t keyId = 0;
    int quality = 0;
    std::map<int, int> holes;     // essential by hole
    std::map<int, int> gems;      // gem by hole
    std::map<int, int> practice;  // level by slot
};

/// The tables, read once per content folder.
struct Tables {
    std::map<int, data::ItemDataColumns> items;
    std::map<std::pair<int, int>, data::BibleDataColumns> levels;  // (book, level)
    std::vector<data::BibleBreachDataColumns> breaches;
    std::vector<data::BibleFenjieDataColumns> resolves;
    std::vector<data::BibleGemDataColumns> gemHoles;
    std::map<int, data::GemDataColumns> gems;
    std::vector<data::BiblePracticeDataColumns> practice;
    std::vector<data::BiblePracticeExtraDataColumns> practiceExtra;
    std::vector<data::BibleNoteDataColumns> notes;
    std::vector<data::BibleKeyQualityDataColumns> keys;
    std::map<int, data::EssentialDataColumns> essentials;
    std::vector<data::BibleComprehendDataColumns> comprehend;
    std::vector<data::BibleComprehendOpenDataColumns> comprehendOpen;
    std::vector<data::BibleComprehendQualityDataColumns> comprehendBands;
    std::vector<data::BibleComprehendSpecialDataColumns> comprehendSpecial;
    std::vector<data::BibleComprehendUsecountDataColumns> comprehendUsecount;
    std::map<std::string, data::ConstantDataColumns> constants;

    const data::BibleDataColumns* level(int book, int lvl) const;
    const data::BibleBreachDataColumns* breach(int quality, int times) const;
    int maxBreach(int quality) const;
    int levelCap(int book, int quality) const;
    int quality(int item) const;
    double constant(const std::string& key) const;
};
const Tables& tables(const Server& server);

void ensureTables(Call& call);
std::optional<Book> findBook(Call& call, std::int64_t id);
void saveBook(Call& call, const Book& book);
void deleteBook(Call& call, std::int64_t id);
std::vector<Book> allBooks(Call& call);
/// A new book of a template at level 1, free.
Book addBook(Call& call, int item);
s2c::HeroSkyBookRecord recordOf(const Book& book);
/// The records of a book's notes, practice slots and gems, as the client hears them.
s2c::BibleNoteConfig noteOf(const Book& book);
s2c::BiblePracticeInfo practiceOf(const Book& book);
s2c::BibleGemInfo gemsOf(const Book& book);
/// The record of a book's comprehension that counts (every stage of the current rolls); none below the quality that
/// comprehends.
std::optional<s2c::BibleComprehendRecord> comprehensionOf(Call& call, const Book& book);
bool heroOwned(Call& call, std::int64_t gmid);

struct Key {
    std::int64_t id = 0;
    int item = 0, level = 0;
    std::int64_t book = 0;
};
std::optional<Key> findKey(Call& call, std::int64_t id);
std::vector<Key> allKeys(Call& call);
/// Stores a key; one of id 0 is new and takes the next id. The key's id.
std::int64_t saveKey(Call& call, const Key& key);
s2c::BagKeyRecord recordOf(const Key& key);

/// The pieces of a cost text ("3_0_800,1_8201_2"), cut at the separator.
std::vector<data::DropRecord> costsOf(const std::string& text, std::string_view separator = ",");
/// The refusal of the first cost the account lacks (coins have their own), 0 when it holds every cost.
int shortfall(Call& call, const std::vector<data::DropRecord>& costs);
/// Whether the account holds every cost.
bool canPay(Call& call, const std::vector<data::DropRecord>& costs);
/// Takes every cost inside tx (goods into the changes); false when one is short (check canPay before the
/// transaction, so that the refusal leaves outside it).
bool payAll(Call& call, Database::Transaction& tx, const std::vector<data::DropRecord>& costs, bag::Changes& changes);
/// Pays the costs and makes the change in one transaction, committed only once every cost was taken: when one is
/// short the request is refused (with its shortfall) and nothing is taken or changed. The bag's changes to push after
/// the answer; nothing when refused.
std::optional<bag::Changes> payFor(Call& call, const std::vector<data::DropRecord>& costs,
                                   const std::function<void(Database::Transaction&, bag::Changes&)>& change);
/// Gives goods and resources inside tx.
void giveAll(Call& call, Database::Transaction& tx, const std::vector<data::DropRecord>& gains, bag::Changes& changes);
/// Tells the client the bag changes and the resources the costs and gains touched.
void pushAfter(Call& call, const bag::Changes& changes, const std::vector<data::DropRecord>& touched);

/// The essential each hole of a level takes.
std::vector<int> essentialIds(const data::BibleDataColumns& row);
/// The costs of filling a hole (from 1).
std::vector<data::DropRecord> holeCosts(const data::BibleDataColumns& row, int hole);
/// What a reset gives back, as the client's refund popup lists it.
std::vector<data::DropRecord> resetRefund(const Tables& t, const Book& book);
/// The grade of a practice slot at a level (0 without a row).
int practiceGrade(const Tables& t, int quality, int slot, int level);

}  // namespace nf::server::growth
