// The stand-in's retirement and recruiting from souls: what is not the account's, not enough or malformed is refused
// with its reason and changes nothing; souls of quality 4 or more are retired only when the request is confirmed,
// for their chivalry points; what a retired hero carried comes back.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "guild_practice/Practice.h"
#include "heroes/Heroes.h"
#include "messages/bag.h"
#include "messages/common.h"
#include "messages/connection.h"
#include "messages/growth.h"
#include "messages/heroes.h"
#include "support/StandInClient.h"

namespace nf::retirement_handlers_test {
namespace {

constexpr int kBadRequest = 1, kNotEnough = 5, kConfirm = 3640;
constexpr int kSoul = 4011, kSoulXiayi = 40;

struct RetirementHandlersTest : test::StandInClient {
    RetirementHandlersTest() : StandInClient("hermit", Later) {
        protocol.add<s2c::ROLE_HERMIT_RESULT>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::SUMMON_PALADIN_RESULT>(scope, [&](const auto&) { ++answers; });
        logIn();
        client.send(c2s::ITEM_USED{0});  // the bag's tables and starter pack exist from the first bag request on
        // Using item 0 is expected to be refused, and that refusal shows the request was handled.
        // It is cleared so that it cannot be taken for the answer to a test's first request.
        EXPECT_TRUE(until([&] { return !refusals.empty(); }));
        refusals.clear();
        // The tests count from these three souls: four are too many to retire, and two leave one.
        server.db().exec("INSERT INTO bag_items VALUES (?, ?, 3)", {account, std::int64_t{kSoul}});
    }
    // An account that never earned these points may have no row of kind 10 yet, which reads as 0.
    std::int64_t xiayi() {
        return server.db()
            .scalar("SELECT amount FROM resources WHERE account = ? AND kind = 10", {account})
            .value_or(0);
    }
    // The hero list stays empty, so whatever the server answers is about this one stack of souls.
    static c2s::ROLE_HERMIT souls(int item, int count, bool confirmed) {
        return c2s::ROLE_HERMIT{std::vector<std::int64_t>{}, std::vector<c2s::ItemCount>{{item, count}}, confirmed};
    }
};

TEST_F(RetirementHandlersTest, OnlyHeldSoulsAreRetiredAndHighQualityOnesOnlyWhenConfirmed) {
    // Naming neither heroes nor souls is refused even when confirmed, not answered as a retirement
    // of nothing.
    EXPECT_EQ(answerTo(c2s::ROLE_HERMIT{std::vector<std::int64_t>{}, std::vector<c2s::ItemCount>{}, true}),
              kBadRequest);
    // The main hero's id is the account's id itself, while heroes added by the other tests get
    // account * 1000 + n: for account 1 that is 1 against 1001.
    EXPECT_EQ(answerTo(c2s::ROLE_HERMIT{std::vector<std::int64_t>{account}, std::vector<c2s::ItemCount>{}, true}),
              kBadRequest)
        << "never the main hero";
    EXPECT_EQ(answerTo(souls(kSoul, 4, true)), kNotEnough);
    EXPECT_EQ(answerTo(souls(1102, 1, true)), kBadRequest) << "only souls";
    // The two entries ask for 2 of the 3 souls held, so the count would suffice and the repeated
    // item is what gets refused. Checking entries one by one against the stack would otherwise let
    // 2 + 2 through with only 3 held.
    EXPECT_EQ(answerTo(c2s::ROLE_HERMIT{std::vector<std::int64_t>{},
                                        std::vector<c2s::ItemCount>{{kSoul, 1}, {kSoul, 1}}, true}),
              kBadRequest)
        << "a stack once";
    // The same request is sent twice, differing only in the confirmation. Unconfirmed it must
    // leave all 3 souls and 0 points; confirmed it takes 2, leaves 1 and pays 2 * 40 = 80.
    EXPECT_EQ(answerTo(souls(kSoul, 2, false)), kConfirm) << "quality 4 asks first";
    EXPECT_EQ(held(kSoul), 3);
    EXPECT_EQ(xiayi(), 0);
    EXPECT_EQ(answerTo(souls(kSoul, 2, true)), 0);
    EXPECT_EQ(held(kSoul), 1);
    EXPECT_EQ(xiayi(), 2 * kSoulXiayi);
}

// Type 5's study steps 1 to 3 took 1000, 2000 and 3000 contribution with one, two and three practice pills.
TEST_F(RetirementHandlersTest, ARetiredHeroTakesItsGuildPracticeAlongAndGivesWhatItCost) {
    constexpr int kStudyGoods = 30118;
    const std::int64_t starter = account * 1000 + 1;
    // The rows below are written without any request that would create the tables, so these calls
    // must come before the inserts.
    server::heroes::ensureTables(server.db());
    server.db().exec("INSERT INTO heroes VALUES (?, ?, 33, 1, 0, 1, 0, 0)", {account, starter});
    server::guild_practice::ensurePracticeTables(server.db());
    // The hero to retire has reached step 3 and the main hero step 2 of the same type. The second
    // row shows that the clean-up goes by hero and not by account alone.
    server.db().exec("INSERT INTO hero_practice VALUES (?, ?, 5, 3), (?, ?, 5, 2)",
                     {account, starter, account, account});
    // Pills already in the bag do not matter: only the difference to this count is checked.
    const auto goods = held(kStudyGoods);
    EXPECT_EQ(answerTo(c2s::ROLE_HERMIT{std::vector<std::int64_t>{starter}, std::vector<c2s::ItemCount>{}, true}), 0);
    // A count always yields a number, and the fallback of -1 keeps a query without a result from
    // passing as no rows left.
    const auto left = [&](std::int64_t gmid) {
        return server.db()
            .scalar("SELECT COUNT(*) FROM hero_practice WHERE account = ? AND gmid = ?", {account, gmid})
            .value_or(-1);
    };
    EXPECT_EQ(left(starter), 0);
    EXPECT_EQ(left(account), 1) << "the other heroes keep theirs";
    // Steps 1 to 3 cost 1000 + 2000 + 3000 = 6000 contribution, of which 80 percent comes back:
    // 4800. The pills come back in full, 1 + 2 + 3 = 6.
    EXPECT_EQ(server.db().scalar("SELECT amount FROM resources WHERE account = ? AND kind = 11", {account}).value_or(0),
              6000 * 80 / 100);
    EXPECT_EQ(held(kStudyGoods), goods + 6);
}

TEST_F(RetirementHandlersTest, ARetiredHerosDestinyStoneIsFreeAgainAndTheClientHearsOfIt) {
    constexpr int kSquareStone = 8801;
    const std::int64_t carrier = account * 1000 + 1, stone = account * 1000 + 900;
    server::heroes::ensureTables(server.db());
    server.db().exec("INSERT INTO heroes VALUES (?, ?, 12, 1, 0, 4, 0, 0)", {account, carrier});
    // The stone starts out worn by the carrier at position 1, so the retirement has to change both
    // the wearer and the position.
    server.db().exec("INSERT INTO destiny_stones VALUES (?, ?, ?, 3, 0, ?, 1)",
                     {account, stone, std::int64_t{kSquareStone}, carrier});
    std::optional<std::int64_t> listedCarrier;
    protocol.add<s2c::DESTINY_ALL_DATA_INFO>(scope, [&](const s2c::DESTINY_ALL_DATA_INFO& m) {
        // A record of the stone without a role id becomes -1, and no record at all leaves the
        // optional empty. Neither equals 0, so the list must state outright that the stone is
        // free.
        for (const auto& r : m.info.value_or(std::vector<s2c::HeroDestinyRecord>{}))
            if (r.instanceId == stone) listedCarrier = r.roleId.value_or(-1);
    });
    EXPECT_EQ(answerTo(c2s::ROLE_HERMIT{std::vector<std::int64_t>{carrier}, std::vector<c2s::ItemCount>{}, true}), 0);
    // One number covers both columns: position 1 left behind gives 1, a wearer left behind gives
    // at least 10, and a deleted stone gives no value at all.
    EXPECT_EQ(server.db().scalar("SELECT wearer * 10 + pos FROM destiny_stones WHERE id = ?", {stone}), 0);
    EXPECT_EQ(listedCarrier, 0) << "the stone list names it free";
}

TEST_F(RetirementHandlersTest, RecruitingNeedsAllTheSouls) {
    // Three souls of this kind are too few to recruit with, and 1102 is refused as no soul
    // whatever its count. Neither refusal may touch the stack.
    EXPECT_EQ(answerTo(c2s::SUMMON_PALADIN{kSoul}), kNotEnough);
    EXPECT_EQ(answerTo(c2s::SUMMON_PALADIN{1102}), kBadRequest);
    EXPECT_EQ(held(kSoul), 3);
}

// Two experience souls of the smallest grade are worth 100 each (3000 and 4900): a remainder gives one of them, once.
TEST_F(RetirementHandlersTest, ARetiredHerosLeftoverExperienceRoundsUpIntoOneSmallestSoul) {
    constexpr int kSmallest = 3000, kOtherSmallest = 4900;
    const std::int64_t starter = account * 1000 + 1;
    server::heroes::ensureTables(server.db());
    // The hero carries 40 experience, less than the 100 one smallest soul is worth. Rounding down
    // would lose it; rounding up gives one soul.
    server.db().exec("INSERT INTO heroes VALUES (?, ?, 33, 1, 40, 1, 0, 0)", {account, starter});
    const auto smallest = held(kSmallest), other = held(kOtherSmallest);
    EXPECT_EQ(answerTo(c2s::ROLE_HERMIT{std::vector<std::int64_t>{starter}, std::vector<c2s::ItemCount>{}, true}), 0);
    EXPECT_EQ(held(kSmallest), smallest + 1);
    // One soul of each kind would pay 200 for 40 experience, so the second kind must stay as it
    // was.
    EXPECT_EQ(held(kOtherSmallest), other);
}

/// A character that has its first heart methods and sky books, logged in with the entry's pushes heard.
struct RetiredGearTest : test::StandInClient {
    RetiredGearTest() : StandInClient("unburdened", Later) {
        makeCharacter(30, {});
        bool methods = false, bag = false;
        protocol.add<s2c::ALL_HEART_METHOD_INFO>(entry, [&](const auto&) { methods = true; });
        protocol.add<s2c::GET_BAG>(entry, [&](const auto&) { bag = true; });
        protocol.add<s2c::ROLE_HERMIT_RESULT>(scope, [&](const auto&) { ++answers; });
        logIn();
        // Both login lists are awaited here because they name every record. Arriving later, they
        // would fill the maps of a test's own handlers with records that nobody freed.
        EXPECT_TRUE(until([&] { return methods && bag; }));
        entry.clear();  // the locals above end here
    }
    // The table's name is joined into the text because an SQL parameter can only stand for a
    // value. A result of 0 means nothing is free.
    std::int64_t firstFree(const char* table) {
        return server.db()
            .scalar(std::string("SELECT MIN(id) FROM ") + table + " WHERE account = ? AND wearer = 0", {account})
            .value_or(0);
    }
    // A deleted row gives an empty optional, so comparing with 0 also proves that the item itself
    // still exists.
    std::optional<std::int64_t> wearer(const char* table, std::int64_t id) {
        return server.db().scalar(std::string("SELECT wearer FROM ") + table + " WHERE id = ?", {id});
    }
    // Kept apart from the fixture's other scope so that the login handlers can go alone; clearing
    // the other one would also drop the handler that counts retirement answers.
    Scope entry;
};

TEST_F(RetiredGearTest, ARetiredHerosHeartMethodAndSkyBookAreFreeAgainAndTheClientHearsOfIt) {
    const std::int64_t carrier = account * 1000 + 901, other = account * 1000 + 902;
    server::heroes::ensureTables(server.db());
    server.db().exec("INSERT INTO heroes VALUES (?, ?, 12, 1, 0, 4, 0, 0)", {account, carrier});
    server.db().exec("INSERT INTO heroes VALUES (?, ?, 13, 1, 0, 4, 0, 0)", {account, other});
    const std::int64_t method = firstFree("heart_methods"), book = firstFree("sky_books");
    ASSERT_NE(method, 0);
    ASSERT_NE(book, 0);
    server.db().exec("UPDATE heart_methods SET wearer = ? WHERE id = ?", {carrier, method});
    server.db().exec("UPDATE sky_books SET wearer = ? WHERE id = ?", {carrier, book});
    // Looked up only after the first method has its wearer, so the lowest free id is now a
    // different one. Asked earlier, it would be the same method, and the update would take it from
    // the carrier.
    const std::int64_t otherMethod = firstFree("heart_methods");
    server.db().exec("UPDATE heart_methods SET wearer = ? WHERE id = ?", {other, otherMethod});

    std::map<std::int64_t, std::int64_t> methodWearers, bookWearers;
    // The order flag starts true and falls for good once a list comes before the removal. It would
    // stay true if no list came at all, which the map comparisons below rule out.
    bool partnerRemoved = false, freedAfterRemoval = true;
    protocol.add<s2c::REMOVE_PARTNER>(scope, [&](const auto&) { partnerRemoved = true; });
    protocol.add<s2c::ALL_HEART_METHOD_INFO>(scope, [&](const s2c::ALL_HEART_METHOD_INFO& m) {
        freedAfterRemoval = freedAfterRemoval && partnerRemoved;
        for (const auto& r : m.heartMethodInfo.value_or(std::vector<s2c::HeroHeartMethodRecord>{}))
            methodWearers[r.instanceId.value_or(0)] = r.roleId.value_or(-1);
    });
    protocol.add<s2c::GET_BAG>(scope, [&](const s2c::GET_BAG& m) {
        freedAfterRemoval = freedAfterRemoval && partnerRemoved;
        EXPECT_FALSE(m.equipmentlist || m.ItemInfo || m.keyinfo) << "only the books: the bag is not sent again";
        for (const auto& r : m.bibleInfo.value_or(std::vector<s2c::HeroSkyBookRecord>{}))
            bookWearers[r.instanceId.value_or(0)] = r.roleId.value_or(-1);
    });
    EXPECT_EQ(answerTo(c2s::ROLE_HERMIT{std::vector<std::int64_t>{carrier}, std::vector<c2s::ItemCount>{}, true}), 0);

    EXPECT_EQ(wearer("heart_methods", method), 0);
    EXPECT_EQ(wearer("sky_books", book), 0);
    EXPECT_EQ(wearer("heart_methods", otherMethod), other) << "a hero that stays keeps its method";
    // Comparing whole maps checks two things at once: the freed record is there with wearer 0, and
    // no other record was sent along.
    EXPECT_EQ(methodWearers, (std::map<std::int64_t, std::int64_t>{{method, 0}})) << "only the freed method is sent";
    EXPECT_EQ(bookWearers, (std::map<std::int64_t, std::int64_t>{{book, 0}}));
    EXPECT_TRUE(freedAfterRemoval) << "the records follow the hero's removal";
}

}  // namespace
}  // namespace nf::retirement_handlers_test
