// The stand-in's sky books: a new character's first books; a level needs every hole filled and its price, a
// breakthrough its fragments, a reset its tokens; what the account lacks is refused and costs nothing, a broken rule
// is a failed result, and a reset gives back what the book took.
#include <gtest/gtest.h>

#include "login/Players.h"
#include "messages/bag.h"
#include "messages/common.h"
#include "messages/connection.h"
#include "messages/growth.h"
#include "messages/login.h"
#include "support/StandInClient.h"

namespace nf::sky_book_handlers_test {
namespace {

// The first three are refusal codes, which resultOf returns negated, while kFailed is the result
// field of an ordinary answer. Both kBadRequest and kFailed are 1, so only the sign tells them
// apart: -1 is a refused request, 1 a request answered as failed.
constexpr int kBadRequest = 1, kNotEnough = 5, kNotEnoughCoin = 6, kFailed = 1;
constexpr int kBook = 8002, kFragment = 30098, kToken = 30094;
constexpr int kEssentials[] = {8101, 8102, 8103};
// The UPDATE statements below write kind 3 out in their SQL, so a change of kCoin has to reach
// them too.
constexpr std::int64_t kCoin = 3, kYueli = 16;

// The handlers must be registered before logIn(), because the tests' book id comes from a bag
// message awaited right after it.
struct SkyBookHandlersTest : test::StandInClient {
    SkyBookHandlersTest() : StandInClient("reader", Later) {
        makeCharacter(20, {{3, 20000}});
        // Of the books listed only the kBook entry counts, and what is kept is its instance id,
        // which the requests and the sky_books rows use.
        protocol.add<s2c::GET_BAG>(scope, [&](const s2c::GET_BAG& m) {
            for (const auto& b : m.bibleInfo.value_or(std::vector<s2c::HeroSkyBookRecord>{}))
                if (b.id == kBook) book = b.instanceId.value_or(0);
        });
        protocol.add<s2c::BIBLE_LEVEL_UP_RESULT>(scope,
                                                 [&](const auto& m) { results.push_back(m.result.value_or(-1)); });
        protocol.add<s2c::BIBLE_BREACH_RESULT>(scope, [&](const auto& m) { results.push_back(m.result.value_or(-1)); });
        protocol.add<s2c::BIBLE_RESET_RESULT>(scope, [&](const auto& m) { results.push_back(m.result.value_or(-1)); });
        protocol.add<s2c::EQUIP_BIBLE_RESULT>(scope, [&](const auto& m) { results.push_back(m.result.value_or(-1)); });
        // No result is read from this answer: its arrival counts as success and is recorded as 0.
        protocol.add<s2c::ESSENTIAL_MOSAIC_ALL_RESULT>(scope, [&](const auto&) { results.push_back(0); });
        logIn();
        EXPECT_TRUE(until([&] { return book != 0; }));
    }
    /// The result of the request's answer, or the refusal's code as its negative.
    template <class T>
    int resultOf(const T& request) {
        // Both counts are taken before sending, so an answer left from an earlier request cannot
        // be mistaken for this one's. For example, a refusal with code 6 comes back as -6.
        const std::size_t refused = refusals.size(), answered = results.size();
        client.send(request);
        EXPECT_TRUE(until([&] { return refusals.size() > refused || results.size() > answered; }));
        return refusals.size() > refused ? -refusals.back() : results.back();
    }
    std::int64_t resource(std::int64_t kind) {
        return server.db()
            .scalar("SELECT amount FROM resources WHERE account = ? AND kind = ?", {account, kind})
            .value_or(0);
    }
    // A column name cannot be a bound parameter, so it is joined into the SQL; pass literals only.
    // A missing row reads as -1.
    std::int64_t column(const char* name) {
        return server.db()
            .scalar(std::string("SELECT ") + name + " FROM sky_books WHERE account = ? AND id = ?", {account, book})
            .value_or(-1);
    }
    // A filled hole is a row here, so an empty book counts 0.
    std::int64_t holes() {
        return server.db()
            .scalar("SELECT COUNT(*) FROM sky_book_slots WHERE account = ? AND book = ? AND kind = 1", {account, book})
            .value_or(0);
    }

    std::int64_t book = 0;
    std::vector<int> results;
};

TEST_F(SkyBookHandlersTest, ALevelTakesFullHolesAndItsPriceAndARefusalCostsNothing) {
    EXPECT_EQ(resultOf(c2s::BIBLE_LEVEL_UP_REQUEST{book}), kFailed) << "the holes are empty";
    EXPECT_EQ(resultOf(c2s::BIBLE_LEVEL_UP_REQUEST{book + 1000}), -kBadRequest) << "not the account's book";
    EXPECT_EQ(resultOf(c2s::ESSENTIAL_MOSAIC_ALL{book}), 0);
    EXPECT_EQ(holes(), 3);
    // Read after the holes are filled, so the later comparison measures only what the reset gives
    // back.
    const std::int64_t yueli = resource(kYueli);
    for (const int e : kEssentials) EXPECT_EQ(held(e), 1) << e;

    server.db().exec("UPDATE resources SET amount = 100 WHERE account = ? AND kind = 3", {account});
    EXPECT_EQ(resultOf(c2s::BIBLE_LEVEL_UP_REQUEST{book}), -kNotEnoughCoin) << "short of the coins";
    EXPECT_EQ(column("level"), 1);
    EXPECT_EQ(holes(), 3) << "the refused level took nothing";
    EXPECT_EQ(resource(kCoin), 100);

    server.db().exec("UPDATE resources SET amount = 20000 WHERE account = ? AND kind = 3", {account});
    EXPECT_EQ(resultOf(c2s::BIBLE_LEVEL_UP_REQUEST{book}), 0);
    EXPECT_EQ(column("level"), 2);
    EXPECT_EQ(holes(), 0) << "the essentials of the old level are used up";
    // The level's price is 800, so 19200 remain; the 100 coins set earlier fell short of it.
    EXPECT_EQ(resource(kCoin), 20000 - 800);

    // A reset takes the quality's tokens and gives back the holes' yueli and the essentials of level 1.
    EXPECT_EQ(resultOf(c2s::BIBLE_RESET_REQUEST{book}), 0);
    EXPECT_EQ(column("level"), 1);
    EXPECT_EQ(held(kToken), 0);
    // Three holes at 20 each give back 60.
    EXPECT_EQ(resource(kYueli), yueli + 3 * 20);
    // One of each was left after filling, and the reset returns the one used.
    for (const int e : kEssentials) EXPECT_EQ(held(e), 2) << e;
    // No tokens are left either, yet the answer is a failed result and not a refusal for lack of
    // them: having nothing to reset is settled before the price.
    EXPECT_EQ(resultOf(c2s::BIBLE_RESET_REQUEST{book}), kFailed) << "nothing left to reset";
}

TEST_F(SkyBookHandlersTest, ABreakthroughTakesFragmentsAndTheBookMustBeTheAccountsAndItsHeroToo) {
    const std::int64_t fragments = held(kFragment);
    EXPECT_EQ(resultOf(c2s::REQUEST_BIBLE_BREACH_REQUEST{book}), 0);
    EXPECT_EQ(column("breach"), 1);
    EXPECT_EQ(held(kFragment), fragments - 2);
    // The first breakthrough took 2 fragments; a single one cannot pay for the next.
    server.db().exec("UPDATE bag_items SET num = 1 WHERE account = ? AND item = ?", {account, std::int64_t{kFragment}});
    EXPECT_EQ(resultOf(c2s::REQUEST_BIBLE_BREACH_REQUEST{book}), -kNotEnough);
    EXPECT_EQ(column("breach"), 1);
    EXPECT_EQ(held(kFragment), 1);

    // The main hero's id is the account's own id, so account + 1 names a hero outside this
    // account.
    EXPECT_EQ(resultOf(c2s::EQUIP_BILBLE_REQUEST{account + 1, book, kBook}), -kBadRequest) << "another's hero";
    EXPECT_EQ(resultOf(c2s::EQUIP_BILBLE_REQUEST{account, book, kBook}), 0);
    EXPECT_EQ(column("wearer"), account);
    EXPECT_EQ(resultOf(c2s::BIBLE_RESOLVE_REQUEST{book}), -kBadRequest) << "a worn book is not resolved";
    // A resolved book's row would be gone and read -1; level 1 shows it was kept.
    EXPECT_EQ(column("level"), 1);
}

TEST_F(SkyBookHandlersTest, AProfessionChangeNamesTheBooksTheMainHeroStillWears) {
    std::vector<std::int64_t> named;
    // Kept apart from the list, so an answer naming no books ends the wait and fails at the
    // comparison instead.
    bool changed = false;
    protocol.add<s2c::CHANGE_PROFESSION_RESULT>(scope, [&](const s2c::CHANGE_PROFESSION_RESULT& m) {
        changed = true;
        if (m.info && m.info->bibleInfo) named = *m.info->bibleInfo;
    });
    EXPECT_EQ(resultOf(c2s::EQUIP_BILBLE_REQUEST{account, book, kBook}), 0);
    // Sent directly because the answer to this request is not recorded in results, which resultOf
    // waits on.
    client.send(c2s::REQUEST_CHANGE_PROFESSION{78});
    ASSERT_TRUE(until([&] { return changed; }));
    EXPECT_EQ(named, std::vector<std::int64_t>{book});
}

}  // namespace
}  // namespace nf::sky_book_handlers_test
