// The stand-in's battle pets: a new character's first pets at login; a star, a breakthrough and a taming each take
// their price and a refusal costs nothing; a line-up holds one pet; a pet on duty is not released; a release gives
// back its refund; an exchange swaps two pets' growth and takes its young pets, adding none.
#include <gtest/gtest.h>

#include "messages/bag.h"
#include "messages/common.h"
#include "messages/pets.h"
#include "support/StandInClient.h"

namespace nf::pet_handlers_test {
namespace {

// Refusal codes as the server sends them. answerOf hands them back negated, so a pet on duty reads
// as -7405 and cannot be taken for a success value.
constexpr int kNotOwned = 7401, kWrongStep = 7403, kOnDuty = 7405, kLocked = 7407, kFodderShort = 7408;
constexpr int kNotEnough = 5;
constexpr int kPill = 7201;

// GoogleTest builds a new fixture for each test, so pets, answers and exchanged start empty and
// each test goes through the login below.
struct PetHandlersTest : test::StandInClient {
    PetHandlersTest() : StandInClient("tamer", Later) {
        makeCharacter(45, {{3, 100000}});
        // The handlers must stand before logIn(), because the first pets arrive with the login.
        // Ids are appended in the order received, and the tests pick pets by that index.
        protocol.add<s2c::BATTLE_PET_RESPONSE>(scope, [&](const s2c::BATTLE_PET_RESPONSE& m) {
            for (const auto& p : m.battlePetInfo.value_or(std::vector<s2c::BattlePetRecord>{}))
                pets.push_back(p.instanceId.value_or(0));
        });
        // Packs both values into one number: quality 2 with star 5 gives 25, quality 3 with star 0
        // gives 30.
        protocol.add<s2c::BATTLE_PET_UP_RESPONSE>(
            scope, [&](const auto& m) { answers.push_back(m.star.value_or(-1) + 10 * m.quality.value_or(0)); });
        protocol.add<s2c::BATTLE_PET_GET_HOLE_RESPONSE>(scope, [&](const auto& m) {
            hole = m.hole.value_or("");
            answers.push_back(1);
        });
        // These answers carry no value the tests compare, so a plain 1 marks success.
        protocol.add<s2c::BATTLE_PET_EQUIP_FORMATION_RESPONSE>(scope, [&](const auto&) { answers.push_back(1); });
        protocol.add<s2c::BATTLE_PET_FREE_RESPONSE>(scope, [&](const auto&) { answers.push_back(1); });
        protocol.add<s2c::BATTLE_PET_EXCHANGE_RESPONSE>(scope, [&](const s2c::BATTLE_PET_EXCHANGE_RESPONSE& m) {
            exchanged = m;
            answers.push_back(1);
        });
        logIn();
        EXPECT_TRUE(until([&] { return pets.size() == 6; }));
    }
    /// The answer's value, or the refusal's code as its negative.
    template <class T>
    int answerOf(const T& request) {
        // Both counts are taken before sending, so an answer left from an earlier request cannot
        // end the wait.
        const std::size_t refused = refusals.size(), answered = answers.size();
        client.send(request);
        EXPECT_TRUE(until([&] { return refusals.size() > refused || answers.size() > answered; }));
        return refusals.size() > refused ? -refusals.back() : answers.back();
    }
    // The column name is joined into the text because a placeholder can bind only a value. A
    // missing pet gives -1, which stays distinct from star 0.
    std::int64_t column(const char* name, std::int64_t id) {
        return server.db()
            .scalar(std::string("SELECT ") + name + " FROM pets WHERE account = ? AND id = ?", {account, id})
            .value_or(-1);
    }
    std::int64_t coins() {
        return server.db().scalar("SELECT amount FROM resources WHERE account = ? AND kind = 3", {account}).value_or(0);
    }
    std::int64_t count() {
        return server.db().scalar("SELECT COUNT(*) FROM pets WHERE account = ?", {account}).value_or(0);
    }

    // The starter pets in id order: a bird at (2, 4), a turtle, two young birds and two young turtles.
    std::vector<std::int64_t> pets;
    std::vector<int> answers;
    std::string hole;
    s2c::BATTLE_PET_EXCHANGE_RESPONSE exchanged;
};

TEST_F(PetHandlersTest, StepsTakeTheirPriceAndARefusalCostsNothing) {
    const std::int64_t bird = pets[0];
    // Read once before the refused breakthrough, so the later difference of 8 also shows that the
    // refusal took no pill.
    const std::int64_t pills = held(kPill);
    EXPECT_EQ(answerOf(c2s::BATTLE_PET_UP_REQUEST{1, bird}), -kWrongStep) << "four stars: no breakthrough yet";
    EXPECT_EQ(answerOf(c2s::BATTLE_PET_UP_REQUEST{2, bird}), 25);
    EXPECT_EQ(held(kPill), pills - 8) << "the price of row (2, bird, 4)";
    EXPECT_EQ(answerOf(c2s::BATTLE_PET_UP_REQUEST{2, bird}), -kWrongStep) << "five stars is the quality's last";
    // At (2, 5) the breakthrough is due: quality rises to 3 and the star falls back to 0.
    EXPECT_EQ(answerOf(c2s::BATTLE_PET_UP_REQUEST{1, bird}), 30);
    EXPECT_EQ(column("star", bird), 0);
    EXPECT_EQ(answerOf(c2s::BATTLE_PET_UP_REQUEST{2, bird + 999}), -kNotOwned);

    // Leaves a single pill: too few for the next star, yet enough for a hole's first level.
    server.db().exec("UPDATE bag_items SET num = 1 WHERE account = ? AND item = ?", {account, std::int64_t{kPill}});
    EXPECT_EQ(answerOf(c2s::BATTLE_PET_UP_REQUEST{2, bird}), -kNotEnough);
    EXPECT_EQ(column("star", bird), 0);
    EXPECT_EQ(held(kPill), 1);
    EXPECT_EQ(answerOf(c2s::BATTLE_PET_UP_HOLE_REQUEST{bird, 1}), 1) << "level 1 of a hole takes one pill";
    EXPECT_EQ(hole, "1_1_0|2_0_0|3_0_0|4_0_0|5_0_0");
    EXPECT_EQ(answerOf(c2s::BATTLE_PET_UP_HOLE_REQUEST{bird, 1}), -kNotEnough);
    // The hole list above runs from 1 to 5, so 6 is out of range. Success would push 1, so -1 here
    // is refusal code 1.
    EXPECT_EQ(answerOf(c2s::BATTLE_PET_UP_HOLE_REQUEST{bird, 6}), -1);
    server.db().exec("UPDATE players SET level = 20 WHERE account = ?", {account});
    // No pill is left by now, so getting kLocked rather than kNotEnough shows that the level is
    // checked ahead of the price.
    EXPECT_EQ(answerOf(c2s::BATTLE_PET_UP_HOLE_REQUEST{bird, 2}), -kLocked);
}

TEST_F(PetHandlersTest, ALineupHoldsOnePetWhichIsNotReleasedAndAnExchangeAddsNoPet) {
    const std::int64_t bird = pets[0], turtle = pets[1], young = pets[2], young2 = pets[3];
    EXPECT_EQ(answerOf(c2s::BATTLE_PET_EQUIP_FORMATION_REQUEST{bird, 1, 1}), 1);
    // Same line-up as the bird's: the turtle replaces it, which leaves the bird free to be
    // released further down.
    EXPECT_EQ(answerOf(c2s::BATTLE_PET_EQUIP_FORMATION_REQUEST{turtle, 1, 1}), 1);
    EXPECT_EQ(server.db().scalar("SELECT COUNT(*) FROM pets WHERE account = ? AND lineups = '1'", {account}), 1);
    // One free pet and one on duty in the same request: the whole list is refused, so the young
    // bird stays too.
    EXPECT_EQ(answerOf(c2s::BATTLE_PET_FREE_REQUEST{std::vector<std::int64_t>{young, turtle}}), -kOnDuty);
    EXPECT_EQ(count(), 6) << "a refused release keeps every pet";

    const std::int64_t before = coins();
    EXPECT_EQ(answerOf(c2s::BATTLE_PET_FREE_REQUEST{std::vector<std::int64_t>{bird}}), 1);
    EXPECT_EQ(count(), 5);
    EXPECT_GT(coins(), before) << "the release's coins and the refund of its stars";

    // The turtle (1) and a young bird (1): equal qualities cost one young pet of the second's template.
    EXPECT_EQ(answerOf(c2s::BATTLE_PET_EXCHANGE_REQUEST{turtle, young}), 1);
    // Asserted, since the next line dereferences it.
    ASSERT_TRUE(exchanged.removePetId);
    EXPECT_EQ(*exchanged.removePetId, std::vector<std::int64_t>{young2});
    EXPECT_EQ(exchanged.battlePetInfo->size(), 2u);
    EXPECT_EQ(count(), 4);
    // The first bird was released and young2 was used up, and the young bird being exchanged does
    // not count as its own price.
    EXPECT_EQ(answerOf(c2s::BATTLE_PET_EXCHANGE_REQUEST{turtle, young}), -kFodderShort) << "no young bird is left";
    EXPECT_EQ(count(), 4);
}

}  // namespace
}  // namespace nf::pet_handlers_test
