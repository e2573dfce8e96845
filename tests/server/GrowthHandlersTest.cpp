// The stand-in's heart methods, destiny stones, body forging and potential practice: each step takes its price and a
// refusal costs nothing; a method worn by one hero leaves the hero it moves from and is never sold while worn; a
// stone goes only into a slot of its shape and a slot holds one, and comes out only of its own; forging and a potential
// roll are kept, a roll only once it is taken.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "messages/common.h"
#include "messages/growth.h"
#include "support/StandInClient.h"

namespace nf::growth_handlers_test {
namespace {

// Drives the server through a logged-in test client: each test sends growth requests, checks the
// code that answerTo returns (0 for accepted), then reads the database to see what changed. The
// fixture creates the character, registers its message handlers before logging in, and supplies
// small query helpers. Tests run their steps in sequence on one account, so later expectations
// lean on the state earlier requests left. The main hero is addressed by the account id itself,
// while the starter hero's id is looked up.
constexpr int kBadRequest = 1, kNotEnough = 5;
constexpr int kCoin = 3, kZhuXin = 31;
constexpr int kSquareStone = 8801, kTriangleStone = 8811;  // shapes of slots 1-3 and 4-6
constexpr int kOrangeForgingStone = 3402;
constexpr int kPracticePill = 8702;
constexpr int kStarterHero = 21;  // quality 3: no forging, no stones

struct GrowthHandlersTest : test::StandInClient {
    GrowthHandlersTest() : StandInClient("cultivator", Later) {
        makeCharacter(40, {{kCoin, 100000}});
        // The handlers just count arrivals and ignore the contents; what a request did is judged
        // from the database.
        protocol.add<s2c::ALL_HEART_METHOD_INFO>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::HEART_METHOD_PRACTICE>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::EQUIP_HEART_METHOD>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::HEART_METHOD_SELL>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::DESTINY_ALL_DATA_INFO>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::XIA_KE_FORGING>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::POTENTIAL_PRACTICE_RESPONSE>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::POTENTIAL_PRACTICE_REPLACE_RESPONSE>(scope, [&](const auto&) { ++answers; });
        logIn();
        // The login messages must be in before a test sends its first request, so they are not
        // mixed up with its answers. EXPECT is used because a fatal ASSERT cannot stand in a
        // constructor, so a test still runs after a failed wait.
        EXPECT_TRUE(until([&] { return answers >= 3; }));  // methods, stones, forging at login
    }
    // An empty result becomes -1, which keeps a missing row distinct from a stored 0, such as the
    // wearer of a free method.
    std::int64_t number(const std::string& sql, const std::vector<server::SqlValue>& args) {
        return server.db().scalar(sql, args).value_or(-1);
    }
    // Gives -1 when the account has no row for the kind, so a caller that computes a gain must
    // clamp the starting value.
    std::int64_t balance(int kind) {
        return number("SELECT amount FROM resources WHERE account = ? AND kind = ?", {account, std::int64_t{kind}});
    }
    /// The account's free heart methods (not fragments), in id order.
    std::vector<std::int64_t> freeMethods() {
        std::vector<std::int64_t> out;
        // Wearer 0 marks a free method. The integer division keeps items 8600 to 8609 and drops
        // the rest; ordering by id makes methods[0] and methods[1] predictable.
        for (const auto& row : server.db().query("SELECT id, item FROM heart_methods WHERE account = ? AND wearer = 0 "
                                                 "ORDER BY id",
                                                 {account}))
            if (const auto* item = std::get_if<std::int64_t>(&row[1]); item && *item / 10 == 860)
                out.push_back(std::get<std::int64_t>(row[0]));
        return out;
    }
    std::int64_t wearerOf(std::int64_t method) {
        return number("SELECT wearer FROM heart_methods WHERE account = ? AND id = ?", {account, method});
    }
    // nth counts from 0 in id order, over worn and free stones alike. With fewer stones it returns
    // 0, which the callers' ASSERT_TRUE catches.
    std::int64_t stoneOf(int item, int nth = 0) {
        const auto rows = server.db().query("SELECT id FROM destiny_stones WHERE account = ? AND item = ? ORDER BY id",
                                            {account, std::int64_t{item}});
        return rows.size() > std::size_t(nth) ? std::get<std::int64_t>(rows[std::size_t(nth)][0]) : 0;
    }
    // Requests name a hero by gmid, not by its hero number, so the id has to be read from the
    // account's own row.
    std::int64_t starter() {
        return number("SELECT gmid FROM heroes WHERE account = ? AND hero = ?", {account, std::int64_t{kStarterHero}});
    }
};

TEST_F(GrowthHandlersTest, APractiseIsPaidAndARefusedOneCostsNothing) {
    const auto methods = freeMethods();
    ASSERT_GE(methods.size(), 2u);
    const std::int64_t m = methods[0];
    // Reads the row afresh on each call, so the same lambda serves before and after a request.
    const auto practiceOf = [&] {
        return number("SELECT practice FROM heart_methods WHERE id = ?", {std::int64_t{m}});
    };
    const std::int64_t before = practiceOf(), pills = held(kPracticePill);
    EXPECT_EQ(answerTo(c2s::REQUEST_HEART_METHOD_PRACTICE{m, 1, 0}), 0);
    EXPECT_NE(practiceOf(), before);
    EXPECT_EQ(held(kPracticePill), pills - 2) << "level 2 takes two practice pills";

    // Level 3 takes three: with two left it is refused.
    server.db().exec("UPDATE bag_items SET num = 2 WHERE account = ? AND item = ?",
                     {account, std::int64_t{kPracticePill}});
    // Taken after the accepted step, so the refusal is measured against the progress already paid
    // for.
    const std::int64_t reached = practiceOf();
    EXPECT_EQ(answerTo(c2s::REQUEST_HEART_METHOD_PRACTICE{m, 1, 0}), kNotEnough);
    EXPECT_EQ(practiceOf(), reached);
    EXPECT_EQ(held(kPracticePill), 2) << "a refusal takes none of the price";
    // The offset gives an id the account does not hold; the code differs from the shortage above,
    // so the two refusals cannot be confused.
    EXPECT_EQ(answerTo(c2s::REQUEST_HEART_METHOD_PRACTICE{m + 424242, 1, 0}), kBadRequest) << "not the account's";
}

TEST_F(GrowthHandlersTest, AMethodMovesOffItsLastWearerAndIsSoldOnlyWhenFree) {
    const auto methods = freeMethods();
    ASSERT_GE(methods.size(), 2u);
    const std::int64_t first = methods[0], second = methods[1], hero = starter();
    // starter() yields -1 when the hero is missing, and the wearer checks below would then mean
    // nothing.
    ASSERT_GT(hero, 0);
    EXPECT_EQ(answerTo(c2s::REQUEST_EQUIP_HEART_METHOD{account, first, 0}), 0);
    // Sent without taking the method off the main hero first: the server has to move it by itself.
    EXPECT_EQ(answerTo(c2s::REQUEST_EQUIP_HEART_METHOD{hero, first, 0}), 0);
    EXPECT_EQ(wearerOf(first), hero) << "one wearer at a time";
    // The opposite case: the hero already wears the first method, which must become free. The sale
    // further down depends on that.
    EXPECT_EQ(answerTo(c2s::REQUEST_EQUIP_HEART_METHOD{hero, second, 0}), 0);
    EXPECT_EQ(wearerOf(second), hero);
    EXPECT_EQ(wearerOf(first), 0) << "a hero wears one method";
    EXPECT_EQ(answerTo(c2s::REQUEST_EQUIP_HEART_METHOD{424242, first, 0}), kBadRequest) << "not the account's hero";

    EXPECT_EQ(answerTo(c2s::REQUEST_HEART_METHOD_SELL{second}), kBadRequest) << "worn";
    EXPECT_EQ(wearerOf(second), hero);
    // A method as it was made (practice level 1, no star) sells for its quality's base value and no more.
    const std::int64_t zhuxin = std::max<std::int64_t>(balance(kZhuXin), 0);
    // Keyed by item id. The free methods may include any item from 8600 to 8609, so the ASSERT
    // below stops the test before at() could throw on an unlisted one.
    const std::map<std::int64_t, std::int64_t> baseValue{{8601, 400}, {8602, 400}, {8603, 800}, {8604, 200}};
    // Read before the sale, because the sale deletes the row.
    const std::int64_t item = number("SELECT item FROM heart_methods WHERE id = ?", {std::int64_t{first}});
    ASSERT_TRUE(baseValue.contains(item));
    EXPECT_EQ(answerTo(c2s::REQUEST_HEART_METHOD_SELL{std::int64_t{first}}), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM heart_methods WHERE id = ?", {std::int64_t{first}}), 0);
    // The starting balance was clamped to 0 for a missing row. Unclamped, a 400 sale would come
    // out as 400 - (-1) = 401.
    EXPECT_EQ(balance(kZhuXin) - zhuxin, baseValue.at(item)) << "the base value of " << item;
}

TEST_F(GrowthHandlersTest, AStoneTakesASlotOfItsShapeAndFeedingPaysPerStone) {
    const std::int64_t square = stoneOf(kSquareStone), spare = stoneOf(kSquareStone, 1),
                       triangle = stoneOf(kTriangleStone);
    ASSERT_TRUE(square && spare && triangle);
    // Packs wearer and position into one number: slot 1 of hero 7 reads 71. A free stone must read
    // 0, so a position left behind after the wearer is cleared would show up too.
    const auto slotOf = [&](std::int64_t stone) {
        return number("SELECT wearer * 10 + pos FROM destiny_stones WHERE id = ?", {std::int64_t{stone}});
    };
    struct Case {
        std::int64_t hero, stone;
        int pos;
        int refusal;
        const char* why;
    };
    // The order matters: the first three refusals meet a free stone, so just the named reason can
    // cause them. The fourth case puts the stone in, and the fifth needs it there.
    for (const Case& c :
         {Case{account, square, 4, kBadRequest, "a square stone in a triangle's slot"},
          Case{account, square, 10, kBadRequest, "nine slots"},
          Case{starter(), square, 1, kBadRequest, "a hero below quality 4"},
          Case{account, square, 1, 0, "its own shape"}, Case{account, square, 2, kBadRequest, "already carried"}})
        EXPECT_EQ(answerTo(c2s::EQUIP_DESTINY{c.hero, c.stone, c.pos}), c.refusal) << c.why;
    EXPECT_EQ(slotOf(square), account * 10 + 1);
    // Slot 1 still holds the first square stone, so this is a swap, not a fill.
    EXPECT_EQ(answerTo(c2s::EQUIP_DESTINY{account, spare, 1}), 0);
    EXPECT_EQ(slotOf(spare), account * 10 + 1);
    EXPECT_EQ(slotOf(square), 0) << "the slot's stone goes back to the free ones";

    // Taken before both refused feedings, so the later comparison shows that neither cost coins.
    const std::int64_t coins = balance(kCoin);
    EXPECT_EQ(answerTo(c2s::BREACH_DESTINY{triangle, std::vector<std::int64_t>{spare}}), kBadRequest)
        << "a carried stone is no material";
    // The swap above freed this stone, so the repetition is the one thing wrong with the list.
    EXPECT_EQ(answerTo(c2s::BREACH_DESTINY{triangle, std::vector<std::int64_t>{square, square}}), kBadRequest)
        << "a stone fed twice";
    EXPECT_EQ(balance(kCoin), coins);
    // A square stone is accepted as food for a triangle one: shape binds the slot, not the
    // feeding.
    EXPECT_EQ(answerTo(c2s::BREACH_DESTINY{triangle, std::vector<std::int64_t>{square}}), 0);
    EXPECT_EQ(balance(kCoin), coins - 100);
    EXPECT_EQ(number("SELECT COUNT(*) FROM destiny_stones WHERE id = ?", {square}), 0) << "eaten";
    EXPECT_GT(number("SELECT exp FROM destiny_stones WHERE id = ?", {triangle}), 0);
}

TEST_F(GrowthHandlersTest, AStoneComesOutOnlyOfItsOwnSlotAndUnloadingFreesAHerosStones) {
    const std::int64_t square = stoneOf(kSquareStone), triangle = stoneOf(kTriangleStone);
    ASSERT_EQ(answerTo(c2s::EQUIP_DESTINY{account, square, 1}), 0);
    ASSERT_EQ(answerTo(c2s::EQUIP_DESTINY{account, triangle, 4}), 0);
    const auto wearer = [&](std::int64_t stone) {
        return number("SELECT wearer FROM destiny_stones WHERE id = ?", {std::int64_t{stone}});
    };
    struct Case {
        std::int64_t hero, stone;
        int pos;
        const char* why;
    };
    // Each case breaks one condition. Slot 2 would suit a square stone by shape, but this one sits
    // in slot 1; the last stone was never put in.
    for (const Case& c : {Case{account, square, 2, "another slot"}, Case{starter(), square, 1, "another hero"},
                          Case{account, stoneOf(kSquareStone, 1), 0, "a free stone"}})
        EXPECT_EQ(answerTo(c2s::UP_EQUIP_DESTINY{c.hero, c.stone, c.pos}), kBadRequest) << c.why;
    EXPECT_EQ(wearer(square), account);
    EXPECT_EQ(answerTo(c2s::UP_EQUIP_DESTINY{account, square, 1}), 0);
    EXPECT_EQ(wearer(square), 0);
    EXPECT_EQ(answerTo(c2s::EX_LOAD_DESTINY{std::vector<std::int64_t>{}}), kBadRequest) << "no hero";
    EXPECT_EQ(answerTo(c2s::EX_LOAD_DESTINY{std::vector<std::int64_t>{424242}}), kBadRequest) << "not the account's";
    // Checked after both refused unloads, so the accepted one below is what frees the stone.
    EXPECT_EQ(wearer(triangle), account);
    // The square stone is already out, leaving the triangle one for this request to free.
    EXPECT_EQ(answerTo(c2s::EX_LOAD_DESTINY{std::vector<std::int64_t>{account}}), 0);
    EXPECT_EQ(wearer(triangle), 0);
}

TEST_F(GrowthHandlersTest, ForgingIsPaidAndAPotentialRollIsKeptOnlyOnceTaken) {
    // Both baselines precede the two refused forgings, so the exact differences below, 1 stone and
    // 2000 coins, also prove that the refusals took nothing.
    const std::int64_t stones = held(kOrangeForgingStone), coins = balance(kCoin);
    EXPECT_EQ(answerTo(c2s::FORGING_THE_BODY_REQUEST{starter(), 1}), kBadRequest) << "quality 3";
    EXPECT_EQ(answerTo(c2s::FORGING_THE_BODY_REQUEST{account, 6}), kBadRequest) << "five points";
    EXPECT_EQ(answerTo(c2s::FORGING_THE_BODY_REQUEST{account, 1}), 0);
    // The main hero's id equals the account's, hence the account passed twice. A missing row would
    // give -1, not 1.
    EXPECT_EQ(
        number("SELECT level FROM hero_forging WHERE account = ? AND hero = ? AND acupoint = 1", {account, account}),
        1);
    EXPECT_EQ(held(kOrangeForgingStone), stones - 1) << "the main hero forges at orange prices";
    EXPECT_EQ(balance(kCoin), coins - 2000);

    // Slot 2 holds the pending roll and slot 1 the one taken. A missing row, a value that is not
    // text and an empty text all read as "none".
    const auto stage = [&](int slot) -> std::string {
        const auto rows = server.db().query(
            "SELECT vals FROM hero_potential WHERE account = ? AND hero = ? AND slot = ? AND stage = 1",
            {account, account, std::int64_t{slot}});
        const auto* text = rows.empty() ? nullptr : std::get_if<std::string>(&rows.front()[0]);
        return text && !text->empty() ? *text : "none";
    };
    EXPECT_EQ(answerTo(c2s::POTENTIAL_PRACTICE_REQUEST{account, 2, 4, 1, 1}), kBadRequest) << "stage 2 is not open";
    EXPECT_EQ(answerTo(c2s::POTENTIAL_PRACTICE_REQUEST{account, 1, 1, 1, 1}), 0);
    const std::string rolled = stage(2);
    // Without this check, the comparison after the replacement could pass with "none" on both
    // sides.
    EXPECT_NE(rolled, "none");
    EXPECT_EQ(stage(1), "none") << "a roll waits to be taken";
    EXPECT_EQ(answerTo(c2s::POTENTIAL_PRACTICE_REPLACE_REQUEST{account, 1}), 0);
    EXPECT_EQ(stage(1), rolled);
    // Taking a roll uses it up, so a repeat is refused, and the values already taken must survive
    // that refusal.
    EXPECT_EQ(answerTo(c2s::POTENTIAL_PRACTICE_REPLACE_REQUEST{account, 1}), kBadRequest) << "nothing pending";
    EXPECT_EQ(stage(1), rolled);
}

}  // namespace
}  // namespace nf::growth_handlers_test
