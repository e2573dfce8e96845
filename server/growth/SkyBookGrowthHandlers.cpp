// The smaller growth of the sky books on the stand-in: comprehension (rolls kept as a pending record until kept),
// notes, practice, gems, exchange and secret keys, and the lists the client reads after login (the book records
// carry none of them). As with the books, a broken rule is a failed result and a short price a refusal.
#include <algorithm>
#include <cmath>

#include "common/Mix.h"
#include "game/data/StringUtil.h"
#include "growth/SkyBookStore.h"
#include "growth/SkyBooks.h"
#include "login/Players.h"

namespace nf::server::growth {

namespace {

// Serves the smaller growth of the sky books: comprehension, notes, practice, gems, exchange and
// secret keys. Each handler registers itself through a static constant and follows one path: load
// the book or key, check the request against the tables, write the change in a transaction, then
// push the reply. Paid steps hand their writes to payFor as a callback and end without a reply
// when it returns nothing. Comprehension is the one part with two stored slots: a roll is saved as
// pending, and a separate request copies it to the current slot. The login push at the end sends
// the same records for the whole account.
constexpr int kSkyBookGrowthOk = 0;
// Values of the slot column in sky_book_canwu. New rolls go to the pending slot, and only the
// current slot counts towards the special bonus.
constexpr int kCurrent = 1, kPending = 2;
// Lowest book quality that has comprehension. Requests for books below it are refused, and such
// books are left out of the login lists.
constexpr int kComprehendQuality = 4;
constexpr int kGemHoles = 2;
constexpr int kSecondGemHole = 2;
// Caps a key's level even where the key table has a row for a higher one.
constexpr int kMaxKeyLevel = 5;
// Shares of a highest roll are compared in ten-thousandths, so half of the highest is 5000.
constexpr double kRatioUnit = 10000;

// ---- comprehension -------------------------------------------------------------------------------------------------

/// A stage's attributes and their highest rolls.
std::vector<std::pair<int, double>> stageAttributes(const Tables& t, int quality, int stage) {
    // Parses the first row that fits the quality and stage: "3_200,5_80" gives attribute 3 with
    // highest roll 200 and attribute 5 with highest roll 80. Stored rolls carry no attribute ids
    // and are matched to this list by position, so reordering a row's attributes would shift the
    // meaning of rolls already saved. A stage with no row gives an empty list, which the roll
    // handler refuses.
    std::vector<std::pair<int, double>> out;
    for (const auto& row : t.comprehend)
        if (row.bible_quality == quality && row.stage == stage) {
            for (const auto& piece : data::stringToTable(row.attributes, ",")) {
                const auto parts = data::stringToNumberTable(piece, "_");
                if (parts.size() >= 2 && parts[0] && parts[1]) out.emplace_back(int(*parts[0]), *parts[1]);
            }
            break;
        }
    return out;
}

/// The rolled values of a book's stages in one slot (stage -> values).
std::map<int, std::vector<int>> rollsOf(Call& call, std::int64_t book, int slot) {
    std::map<int, std::vector<int>> out;
    for (const auto& r : call.server.db().query(
             "SELECT stage, vals FROM sky_book_canwu WHERE account = ? AND book = ? AND slot = ? ORDER BY stage",
             {call.session.account, book, std::int64_t{slot}})) {
        std::vector<int> values;
        // An unreadable value becomes 0 rather than being skipped, so the values after it keep
        // their position and their attribute.
        for (const auto& v : data::stringToTable(asText(r[1]), ","))
            values.push_back(int(data::toNumber(v).value_or(0)));
        out[int(asInt(r[0]))] = values;
    }
    return out;
}

// Writes the values as comma-separated text, {12, 0, 7} as "12,0,7", which rollsOf splits again.
// There is one row per book, slot and stage, so a new roll replaces the one before it. It opens no
// transaction of its own; the callers bring one.
void saveRolls(Call& call, std::int64_t book, int slot, int stage, const std::vector<int>& values) {
    std::string text;
    for (const int v : values) text += (text.empty() ? "" : ",") + std::to_string(v);
    call.server.db().exec(
        "INSERT INTO sky_book_canwu VALUES (?, ?, ?, ?, ?) ON CONFLICT (account, book, slot, stage) DO UPDATE SET "
        "vals = excluded.vals",
        {call.session.account, book, std::int64_t{slot}, std::int64_t{stage}, text});
}

// How often the book was comprehended, over all its stages together. A book with no row yet counts
// as 0.
int useCountOf(Call& call, std::int64_t book) {
    return int(call.server.db()
                   .scalar("SELECT use_count FROM sky_book_canwu_state WHERE account = ? AND book = ?",
                           {call.session.account, book})
                   .value_or(0));
}

/// The highest stage open after so many comprehensions.
int stageIdOf(const Tables& t, int uses) {
    // Stage 1 is open from the start, whatever the table says. Taking the maximum makes the row
    // order irrelevant: with rows needing 10 for stage 2 and 30 for stage 3, 12 uses open stage 2.
    int open = 1;
    for (const auto& row : t.comprehendOpen)
        if (uses >= row.need_count) open = std::max(open, row.stage);
    return open;
}

// Ranks a roll by its share of the highest roll. A value of 50 out of 200 is 2500 ten-thousandths,
// and the highest colour of the stage whose lower bound is at most 2500 wins. The share is rounded
// up, so 1 out of 3 counts as 3334. The lowest rank is 1, also when no band fits or the highest
// roll is not positive.
int colourOf(const Tables& t, int stage, double max, int value) {
    if (max <= 0) return 1;
    const double ratio = std::ceil(value / max * kRatioUnit);
    int rank = 1;
    for (const auto& band : t.comprehendBands) {
        const auto parts = data::stringToNumberTable(band.proportion, "_");
        if (band.stage == stage && !parts.empty() && parts[0] && *parts[0] <= ratio) rank = std::max(rank, band.color);
    }
    return rank;
}

/// The special bonus the current rolls reach: the highest id whose conditions all hold, 0 for none.
int reachOf(const Tables& t, int quality, const std::map<int, std::vector<int>>& current) {
    // Counts are cumulative: a roll of colour 3 adds one to colours 1, 2 and 3. A condition piece
    // "2_4" therefore asks for four rolls of colour 2 or better, and a better roll never loses a
    // bonus that a weaker one met.
    std::map<int, int> count;
    for (const auto& [stage, values] : current) {
        const auto attrs = stageAttributes(t, quality, stage);
        // Stops at the shorter of the two lists, as saved rolls may differ in number from the
        // attributes the table holds.
        for (std::size_t k = 0; k < values.size() && k < attrs.size(); ++k)
            for (int c = 1; c <= colourOf(t, stage, attrs[k].second, values[k]); ++c) ++count[c];
    }
    int reached = 0;
    for (const auto& row : t.comprehendSpecial) {
        if (row.quality != quality) continue;
        bool met = true;
        // All pieces of a condition must hold. A piece without two readable numbers is passed over
        // and does not block the row.
        for (const auto& piece : data::stringToTable(row.condition, "|")) {
            const auto parts = data::stringToNumberTable(piece, "_");
            if (parts.size() >= 2 && parts[0] && parts[1]) met = met && count[int(*parts[0])] >= *parts[1];
        }
        if (met) reached = std::max(reached, row.id);
    }
    return reached;
}

// Lists every use-count bonus reached, not just the highest. The list is never empty: a lone 0
// stands for none.
std::vector<int> useCountReached(const Tables& t, int quality, int uses) {
    std::vector<int> ids;
    for (const auto& row : t.comprehendUsecount)
        if (row.quality == quality && uses >= row.count) ids.push_back(row.id);
    if (ids.empty()) ids.push_back(0);
    return ids;
}

// The attribute table sets the length, so ids and values always pair up. A missing roll is sent as
// 0 and surplus rolls are dropped.
s2c::BibleStageRecord stageRecord(const Tables& t, int quality, int stage, const std::vector<int>& values) {
    std::vector<int> ids, vals;
    const auto attrs = stageAttributes(t, quality, stage);
    for (std::size_t k = 0; k < attrs.size(); ++k) {
        ids.push_back(attrs[k].first);
        vals.push_back(k < values.size() ? values[k] : 0);
    }
    return {stage, 0, ids, vals};
}

/// A record of one slot: every stage it holds, or only the one given.
s2c::BibleComprehendRecord comprehendRecord(Call& call, const Book& b, int slot, std::optional<int> only) {
    const auto& t = tables(call.server);
    const int uses = useCountOf(call, b.id);
    // The special bonus comes from the current rolls even when the record is built for the pending
    // slot, so a pending record does not show what keeping the roll would bring.
    const auto current = rollsOf(call, b.id, kCurrent);
    // The stage list is set to an empty vector here because the loop below appends through it. A
    // book without rolls thus sends an empty list rather than none.
    s2c::BibleComprehendRecord record{b.id,
                                      uses,
                                      stageIdOf(t, uses),
                                      reachOf(t, b.quality, current),
                                      useCountReached(t, b.quality, uses),
                                      std::vector<s2c::BibleStageRecord>{}};
    for (const auto& [stage, values] : rollsOf(call, b.id, slot))
        if (!only || stage == *only) record.bibleStageInfo->push_back(stageRecord(t, b.quality, stage, values));
    return record;
}

// Common gate of the comprehension requests. It sends the refusal itself, so a caller that gets
// nothing back must just return. A missing id is looked up as 0.
std::optional<Book> comprehensible(Call& call, std::optional<std::int64_t> id) {
    auto book = findBook(call, id.value_or(0));
    if (!book || book->quality < kComprehendQuality) {
        call.refuse(errors::kBadRequest);
        return std::nullopt;
    }
    return book;
}

// Answers with two lists of one record each, the current rolls first and the pending ones second.
const bool tellsCanWu =
    Handlers::add<c2s::BIBLE_COMPREHEND_INFO_REQUEST>([](Call& call, const c2s::BIBLE_COMPREHEND_INFO_REQUEST& req) {
        const auto book = comprehensible(call, req.bibleId);
        if (!book) return;
        call.push(s2c::BIBLE_COMPREHEND_INFO_REPONSE{std::vector{comprehendRecord(call, *book, kCurrent, {})},
                                                     std::vector{comprehendRecord(call, *book, kPending, {})}});
    });

// Rolls one stage anew for its price. The result lands in the pending slot, so the current rolls
// stay as they are until the player asks to keep the new ones.
const bool comprehends =
    Handlers::add<c2s::BIBLE_COMPREHEND_REQUEST>([](Call& call, const c2s::BIBLE_COMPREHEND_REQUEST& req) {
        const auto book = comprehensible(call, req.bibleId);
        if (!book) return;
        const auto& t = tables(call.server);
        const int stage = req.stage.value_or(0);
        const int uses = useCountOf(call, book->id);
        const auto attrs = stageAttributes(t, book->quality, stage);
        // The stage must be in range, already opened by the uses so far, and have attributes for
        // this quality.
        if (stage < 1 || stage > kStages || stage > stageIdOf(t, uses) || attrs.empty())
            return call.refuse(errors::kBadRequest);
        std::vector<data::DropRecord> costs;
        for (const auto& row : t.comprehend)
            if (row.bible_quality == book->quality && row.stage == stage) costs = costsOf(row.consume);
        std::vector<int> values;
        // The roll is worked out from the book, its use count and the stage. Each paid roll raises
        // the count and so changes the seed, while a try whose payment fails leaves the count
        // alone and would give the same values next time.
        std::uint64_t seed =
            mix(std::uint64_t(book->id) * 7919ULL + std::uint64_t(uses) * 104729ULL + std::uint64_t(stage));
        for (const auto& [attr, max] : attrs) {
            // The seed moves on for every attribute, so that attributes with the same highest roll
            // do not all get the same value.
            seed = mix(seed + 0x9e3779b97f4a7c15ULL);
            // The remainder runs from 0 to the highest roll inclusive: with 200 it is taken modulo
            // 201. The added one also keeps the divisor above zero when the highest roll is 0.
            values.push_back(int(seed % (std::uint64_t(max) + 1)));
        }
        // The roll and the raised count are written inside payFor's callback, so they belong to
        // the same transaction as the price.
        const auto changes = payFor(call, costs, [&](Database::Transaction&, bag::Changes&) {
            saveRolls(call, book->id, kPending, stage, values);
            call.server.db().exec(
                "INSERT INTO sky_book_canwu_state VALUES (?, ?, ?) ON CONFLICT (account, book) DO UPDATE SET "
                "use_count = excluded.use_count",
                {call.session.account, book->id, std::int64_t{uses + 1}});
        });
        if (!changes) return;
        // Built after the payment, so the record reads the raised count back and can already name
        // a stage this very roll has opened.
        call.push(s2c::BIBLE_COMPREHEND_REPONSE{comprehendRecord(call, *book, kPending, stage)});
        pushAfter(call, *changes, costs);
    });

// Copies the pending values of one stage over the current ones, free of charge. A stage with
// nothing pending is refused. The pending row itself is not removed.
const bool keepsRoll = Handlers::add<c2s::BIBLE_COMPREHEND_REPLACE_REQUEST>(
    [](Call& call, const c2s::BIBLE_COMPREHEND_REPLACE_REQUEST& req) {
        const auto book = comprehensible(call, req.bibleId);
        if (!book) return;
        const int stage = req.stage.value_or(0);
        const auto pending = rollsOf(call, book->id, kPending);
        const auto it = pending.find(stage);
        if (it == pending.end()) return call.refuse(errors::kBadRequest);
        Database::Transaction tx(call.server.db());
        saveRolls(call, book->id, kCurrent, stage, it->second);
        tx.commit();
        // Built after the save, so the special bonus in the reply already counts the kept roll.
        call.push(s2c::BIBLE_COMPREHEND_REPLACE_REPONSE{comprehendRecord(call, *book, kCurrent, stage)});
    });

// ---- notes ---------------------------------------------------------------------------------------------------------

const bool readsNote = Handlers::add<c2s::BIBLE_NOTE_REQUEST>([](Call& call, const c2s::BIBLE_NOTE_REQUEST& req) {
    auto book = findBook(call, req.bibleId.value_or(0));
    if (!book) return call.refuse(errors::kBadRequest);
    const auto& t = tables(call.server);
    // Looks for the note after the book's position. The scan takes the first fitting row, so the
    // table must be in reading order. Entry 0 rows are no notes and are passed over: from chapter
    // 1 entry 3, rows 2/0 and 2/1 lead to 2/1.
    std::optional<std::pair<int, int>> next;
    bool past = false;
    for (const auto& row : t.notes) {
        if (row.quality != book->quality || row.entry == 0) continue;
        if (past || row.chapter > book->chapter || (row.chapter == book->chapter && row.entry > book->entry)) {
            next = std::pair{row.chapter, row.entry};
            break;
        }
        // Remembers that the last row seen was the book's own position, so the next note in the
        // table is taken even if its numbers are not higher.
        past = row.chapter == book->chapter && row.entry == book->entry;
    }
    // After the last note the client gets a failed result with the unchanged position, and nothing
    // is charged.
    if (!next) return call.push(s2c::BIBLE_NOTE_RESULT{kFailed, noteOf(*book)});
    // Every note costs the same amount, read from the constants table.
    const std::vector<data::DropRecord> costs{{kYueli, 0, static_cast<long long>(t.constant("SkyBook.Note.Yueli"))}};
    const auto changes = payFor(call, costs, [&](Database::Transaction&, bag::Changes&) {
        book->chapter = next->first;
        book->entry = next->second;
        saveBook(call, *book);
    });
    if (!changes) return;
    call.push(s2c::BIBLE_NOTE_RESULT{kSkyBookGrowthOk, noteOf(*book)});
    pushAfter(call, *changes, costs);
});

// ---- practice ------------------------------------------------------------------------------------------------------

const bool skyBookGrowthPractises =
    Handlers::add<c2s::BIBLE_PRACTICE_REQUEST>([](Call& call, const c2s::BIBLE_PRACTICE_REQUEST& req) {
        auto book = findBook(call, req.bibleId.value_or(0));
        const int slot = req.position.value_or(0);
        if (!book || slot < 1 || slot > kPracticeSlots) return call.refuse(errors::kBadRequest);
        // A slot without an entry is at level 0, so its first practice leads to level 1. The
        // contains check keeps the lookup from adding an empty slot to the book.
        const int next = (book->practice.contains(slot) ? book->practice[slot] : 0) + 1;
        const data::BiblePracticeDataColumns* row = nullptr;
        // The row of the level to be reached holds the price of the step. At the top level there
        // is no such row, and the request is refused.
        for (const auto& r : tables(call.server).practice)
            if (r.bible_quality == book->quality && r.position == slot && r.level == next) row = &r;
        if (!row) return call.refuse(errors::kBadRequest);
        const auto costs = costsOf(row->consume);
        const auto changes = payFor(call, costs, [&](Database::Transaction&, bag::Changes&) {
            book->practice[slot] = next;
            saveBook(call, *book);
        });
        if (!changes) return;
        call.push(s2c::SINGLE_BIBLE_PRACTICE_REPONSE{practiceOf(*book)});
        pushAfter(call, *changes, costs);
    });

// ---- gems ----------------------------------------------------------------------------------------------------------

int gemLevel(const Tables& t, int gem) {
    const auto it = t.gems.find(gem);
    return it == t.gems.end() ? 0 : it->second.level;
}

/// The highest gem level the first hole takes (0 while it is closed).
int gemTop(const Tables& t, const Book& b) {
    // Looked up by the book's breach and quality. A result of 0 closes both holes, since the
    // mosaic handler asks for a positive value whichever hole is meant.
    for (const auto& row : t.gemHoles)
        if (row.star == b.breach && row.quality == b.quality) return row.gem_max_level;
    return 0;
}

/// Whether the practice bonus rows of the book open its second gem hole.
bool secondHoleOpen(const Tables& t, const Book& b) {
    // One satisfied row is enough. A row with quality 3 and number 4 needs four practised slots of
    // grade 3 or better; a row with quality 0 asks for grade 10 instead. Slots never practised are
    // not in the map and do not count.
    for (const auto& row : t.practiceExtra) {
        if (row.bible_id != b.item || row.gem_open <= 0) continue;
        const int grade = row.quality == 0 ? 10 : row.quality;
        int reached = 0;
        for (const auto& [slot, level] : b.practice) reached += practiceGrade(t, b.quality, slot, level) >= grade;
        if (reached >= row.number) return true;
    }
    return false;
}

const bool skyBookGrowthSetsGem =
    Handlers::add<c2s::BIBLE_GEM_MOSAIC>([](Call& call, const c2s::BIBLE_GEM_MOSAIC& req) {
        auto book = findBook(call, req.bibleId.value_or(0));
        const int hole = req.pos.value_or(0);
        const int gem = req.gemId.value_or(0);
        const auto& t = tables(call.server);
        // A bad hole or unknown gem is refused outright, while a closed hole or a gem of too high
        // a level gets a failed result with the gems as they stand.
        if (!book || hole < 1 || hole > kGemHoles || !t.gems.contains(gem)) return call.refuse(errors::kBadRequest);
        const bool open = gemTop(t, *book) > 0 && (hole != kSecondGemHole || secondHoleOpen(t, *book));
        // The level limit applies to the first hole only; the second takes a gem of any level once
        // it is open.
        if (!open || (hole == 1 && gemLevel(t, gem) > gemTop(t, *book)))
            return call.push(s2c::BIBLE_GEM_RESULT{kFailed, book->id, gemsOf(*book)});
        // The price is the gem itself, one piece from the bag.
        const auto changes = payFor(call, {{kGoods, gem, 1}}, [&](Database::Transaction&, bag::Changes& changes) {
            // The gem already in the hole goes back to the bag in the same transaction. This must
            // come before the assignment below, which overwrites its id.
            if (book->gems.contains(hole)) bag::addGoods(call, book->gems[hole], 1, changes);
            book->gems[hole] = gem;
            saveBook(call, *book);
        });
        if (!changes) return;
        // On success only the changed hole is sent, unlike the failed result above, which lists
        // all of the book's gems.
        call.push(s2c::BIBLE_GEM_RESULT{kSkyBookGrowthOk, book->id,
                                        s2c::BibleGemInfo{book->id, std::vector<s2c::BibleGemSlot>{{hole, gem}}}});
        bag::pushChanges(call, *changes);
    });

const bool skyBookGrowthTakesGem =
    Handlers::add<c2s::BIBLE_GEM_UN_MOSAIC>([](Call& call, const c2s::BIBLE_GEM_UN_MOSAIC& req) {
        auto book = findBook(call, req.bibleId.value_or(0));
        const int hole = req.pos.value_or(0);
        // This also covers the range of the hole, since a number outside it has no gem in the map.
        if (!book || !book->gems.contains(hole)) return call.refuse(errors::kBadRequest);
        bag::Changes changes;
        Database::Transaction tx(call.server.db());
        // The gem is returned before the erase because its id is read from the entry about to go.
        // Both writes share the transaction, so the gem cannot end up in the bag and the book at
        // once.
        bag::addGoods(call, book->gems[hole], 1, changes);
        book->gems.erase(hole);
        saveBook(call, *book);
        tx.commit();
        call.push(s2c::BIBLE_GEM_UN_RESULT{kSkyBookGrowthOk, book->id, hole});
        bag::pushChanges(call, changes);
    });

// ---- exchange ------------------------------------------------------------------------------------------------------

const bool skyBookGrowthExchanges =
    Handlers::add<c2s::BIBLE_EXCHANGE_REQUEST>([](Call& call, const c2s::BIBLE_EXCHANGE_REQUEST& req) {
        auto book = findBook(call, req.bibleId.value_or(0));
        const auto& t = tables(call.server);
        const int target = req.targetId.value_or(0);
        const auto it = t.items.find(target);
        // The book must not be worn, and the target must be a different sky book template of the
        // same quality.
        if (!book || book->wearer != 0 || it == t.items.end() || it->second.type != kSkyBookType ||
            it->second.quality != book->quality || target == book->item)
            return call.refuse(errors::kBadRequest);
        const std::vector<data::DropRecord> costs{
            {kSycee, 0, static_cast<long long>(t.constant("SkyBook.Exchange.Sycee"))}};
        // Filled inside the callback, so it holds the new book only once payFor has succeeded.
        Book made;
        const auto changes = payFor(call, costs, [&](Database::Transaction&, bag::Changes&) {
            // The old book is deleted and a new one added from the template alone, in one
            // transaction. No practice, notes or gems are copied over here.
            deleteBook(call, book->id);
            made = addBook(call, target);
        });
        if (!changes) return;
        // The client is told of the removal first, then of the new book, then of the gain to show.
        // The local copy still holds the old id after the deletion.
        call.push(s2c::BIBLE_RESOLVE_RESPONSE{book->id});
        const auto record = recordOf(made);
        call.push(s2c::BIBLE_ADD_RESULT{record.id, record.instanceId, record.level, record.breachLevel,
                                        record.essential, record.roleId});
        call.push(s2c::BIBLE_EXCHANGE_REPONSE{std::vector<s2c::BibleExchangeGain>{{kGoods, 1, target}}});
        pushAfter(call, *changes, costs);
    });

// ---- secret keys ---------------------------------------------------------------------------------------------------

const bool setsKey =
    Handlers::add<c2s::BIBLE_KEY_MOSAIC_REQUEST>([](Call& call, const c2s::BIBLE_KEY_MOSAIC_REQUEST& req) {
        auto book = findBook(call, req.bibleId.value_or(0));
        auto key = findKey(call, req.keyId.value_or(0));
        if (!book || !key) return call.refuse(errors::kBadRequest);
        // The link is stored on both sides, as the key's book and the book's key, and each must
        // name the other. If book A holds key 1 and book B holds key 2, putting key 2 into A
        // changes four records: key 1 has no book, B has no key, and key 2 and A point to each
        // other. One transaction keeps the sides in step.
        Database::Transaction tx(call.server.db());
        // The key the book held and the book the key was in let go of them.
        for (Key other : allKeys(call))
            if (other.book == book->id && other.id != key->id) {
                other.book = 0;
                saveKey(call, other);
            }
        // The former book is skipped when it is this same book, which gets its key set below.
        if (key->book != 0 && key->book != book->id)
            if (auto former = findBook(call, key->book)) {
                former->keyId = 0;
                saveBook(call, *former);
            }
        key->book = book->id;
        saveKey(call, *key);
        book->keyId = key->id;
        saveBook(call, *book);
        tx.commit();
        call.push(s2c::BIBLE_KEY_MOSAIC_RESULT{kSkyBookGrowthOk, book->id, key->id});
    });

const bool takesKey =
    Handlers::add<c2s::BIBLE_KEY_UN_MOSAIC_REQUEST>([](Call& call, const c2s::BIBLE_KEY_UN_MOSAIC_REQUEST& req) {
        auto book = findBook(call, req.bibleId.value_or(0));
        if (!book) return call.refuse(errors::kBadRequest);
        Database::Transaction tx(call.server.db());
        // A book whose key is not found still has its own side cleared and gets a successful
        // result. The key loses only its book and keeps its level.
        if (auto key = findKey(call, book->keyId)) {
            key->book = 0;
            saveKey(call, *key);
        }
        book->keyId = 0;
        saveBook(call, *book);
        tx.commit();
        call.push(s2c::BIBLE_KEY_UN_MOSAIC_RESULT{kSkyBookGrowthOk, book->id});
    });

const bool raisesKey =
    Handlers::add<c2s::BIBLE_KEY_LEVEL_UP_REQUEST>([](Call& call, const c2s::BIBLE_KEY_LEVEL_UP_REQUEST& req) {
        auto key = findKey(call, req.keyId.value_or(0));
        if (!key) return call.refuse(errors::kBadRequest);
        const data::BibleKeyQualityDataColumns* next = nullptr;
        // Finds the row of the next level for this key's template, which holds the price of the
        // step: a key at level 2 looks for the row of level 3.
        for (const auto& row : tables(call.server).keys)
            if (row.goods_id == key->item && row.level == key->level + 1) next = &row;
        // A key at the cap, or without a further row, gets a failed result with an empty list, and
        // nothing is charged.
        if (!next || key->level >= kMaxKeyLevel)
            return call.push(s2c::BIBLE_KEY_LEVEL_UP_REPONSE{kFailed, std::vector<s2c::BagKeyRecord>{}});
        const auto costs = costsOf(next->consume);
        const auto changes = payFor(call, costs, [&](Database::Transaction&, bag::Changes&) {
            ++key->level;
            saveKey(call, *key);
        });
        if (!changes) return;
        call.push(s2c::BIBLE_KEY_LEVEL_UP_REPONSE{kSkyBookGrowthOk, std::vector{recordOf(*key)}});
        pushAfter(call, *changes, costs);
    });

// ---- after login ---------------------------------------------------------------------------------------------------

const bool skyBookGrowthAtLogin = LoginPushes::add(
    [](Call& call) {
        // Without a character there is nothing to list, so the login goes on without these pushes.
        if (!players::find(call.server.db(), call.session.account)) return;  // no character yet
        const auto books = allBooks(call);
        std::vector<s2c::BagKeyRecord> keys;
        for (const Key& key : allKeys(call)) keys.push_back(recordOf(key));
        call.push(s2c::ALL_BIBLE_KEY_REPONSE{keys});
        std::vector<s2c::BibleNoteConfig> notes;
        std::vector<s2c::BiblePracticeInfo> practice;
        std::vector<s2c::BibleGemInfo> gems;
        std::vector<s2c::BibleComprehendRecord> current, pending;
        for (const Book& b : books) {
            notes.push_back(noteOf(b));
            practice.push_back(practiceOf(b));
            gems.push_back(gemsOf(b));
            const auto counted = comprehensionOf(call, b);
            // Books below the comprehension quality add to neither list, which keeps the current
            // and pending records paired in the same order.
            if (!counted) continue;
            current.push_back(*counted);
            pending.push_back(comprehendRecord(call, b, kPending, {}));
        }
        call.push(s2c::BIBLE_NOTE_DATE{notes});
        call.push(s2c::ALL_BIBLE_PRACTICE_REPONSE{practice});
        call.push(s2c::BIBLE_GEM_REPONSE{gems});
        // Sent only if some book has comprehension, while the key, note, practice and gem lists go
        // out even when empty.
        if (!current.empty()) call.push(s2c::BIBLE_COMPREHEND_INFO_REPONSE{current, pending});
    },
    true);

}  // namespace

// Stands outside the unnamed namespace so that other files can link to it. Unlike the request gate
// it gives nothing for a book of too low a quality without refusing the call, so it can be used
// while building lists.
std::optional<s2c::BibleComprehendRecord> comprehensionOf(Call& call, const Book& book) {
    if (book.quality < kComprehendQuality) return std::nullopt;
    return comprehendRecord(call, book, kCurrent, {});
}

}  // namespace nf::server::growth
