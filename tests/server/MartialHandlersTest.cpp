// The stand-in's martial books: a slot takes only the book its rank expects, from the bag; one key fills what the bag
// holds; the rank rises once all six slots are filled and the slots empty; each refusal leaves the account as it was.
#include <gtest/gtest.h>

#include "messages/heroes.h"
#include "support/StandInClient.h"

namespace nf::martial_handlers_test {
namespace {

constexpr int kBadRequest = 1, kNotEnough = 5;
// The main hero's rank 1 expects these books in slots 1 to 6.
constexpr int kBooks[] = {3102, 3103, 3104, 3105, 3106, 3101};

struct MartialHandlersTest : test::StandInClient {
    MartialHandlersTest() : StandInClient("martial", Later) {
        makeCharacter(20, {});
        protocol.add<s2c::HERO_MARTIAL_INFO>(scope, [&](const auto& m) {
            info = m;
            ++answers;
        });
        logIn();
    }
    void give(int book, int count) {
        server.db().exec("INSERT INTO bag_items VALUES (?, ?, ?) ON CONFLICT (account, item) DO UPDATE SET num = ?",
                         {account, std::int64_t{book}, std::int64_t{count}, std::int64_t{count}});
    }
    std::size_t worn() const { return info && info->books ? info->books->size() : 0; }

    std::optional<s2c::HERO_MARTIAL_INFO> info;
};

TEST_F(MartialHandlersTest, SlotsTakeTheirBooksAndAFullSetRaisesTheRank) {
    EXPECT_EQ(answerTo(c2s::MARTIAL_EQUIP{account, 1, kBooks[0]}), kNotEnough) << "no book in the bag";
    give(kBooks[0], 1);
    EXPECT_EQ(answerTo(c2s::MARTIAL_EQUIP{account, 1, kBooks[1]}), kBadRequest) << "slot 1 expects another book";
    EXPECT_EQ(answerTo(c2s::MARTIAL_EQUIP{account, 7, kBooks[0]}), kBadRequest);
    EXPECT_EQ(answerTo(c2s::MARTIAL_EQUIP{424242, 1, kBooks[0]}), kBadRequest);
    EXPECT_EQ(held(kBooks[0]), 1);
    ASSERT_EQ(answerTo(c2s::MARTIAL_EQUIP{account, 1, kBooks[0]}), 0);
    EXPECT_EQ(worn(), 1u);
    EXPECT_EQ(held(kBooks[0]), 0);
    give(kBooks[0], 1);
    EXPECT_EQ(answerTo(c2s::MARTIAL_EQUIP{account, 1, kBooks[0]}), kBadRequest) << "the slot is filled";
    EXPECT_EQ(answerTo(c2s::MARTIAL_LEVEL_UP{account}), kNotEnough) << "five slots are empty";

    EXPECT_EQ(answerTo(c2s::MARTIAL_ONE_KEY_EQUIP{account}), kNotEnough) << "the bag holds no book an empty slot wants";
    for (int slot = 2; slot <= 5; ++slot) give(kBooks[slot - 1], 1);
    ASSERT_EQ(answerTo(c2s::MARTIAL_ONE_KEY_EQUIP{account}), 0);
    EXPECT_EQ(worn(), 5u);
    EXPECT_EQ(info->kind, 2);
    give(kBooks[5], 1);
    ASSERT_EQ(answerTo(c2s::MARTIAL_ONE_KEY_EQUIP{account}), 0);
    ASSERT_EQ(answerTo(c2s::MARTIAL_LEVEL_UP{account}), 0);
    EXPECT_EQ(info->martialLevel, 2);
    EXPECT_EQ(worn(), 0u);
    EXPECT_EQ(info->kind, 3);
    EXPECT_EQ(held(kBooks[0]), 1) << "the spare book stays in the bag";
}

}  // namespace
}  // namespace nf::martial_handlers_test
