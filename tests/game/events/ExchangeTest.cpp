// The exchange's arithmetic: a discount item's rate floors the input to pay (computed as a real rate first), and the
// texts of what an exchange gives and takes.
#include <gtest/gtest.h>

#include "game/features/events/Activity_exchangegoods.h"

namespace nf::test {
namespace {

TEST(ExchangeDiscount, TheRateFloorsTheInputToPay) {
    struct Case {
        std::int64_t number;
        std::optional<int> usable;
        std::int64_t paid;
    };
    for (const auto& c :
         std::vector<Case>{{25, 80, 20}, {100, 29, 28}, {100, 50, 50}, {3, 50, 1}, {25, std::nullopt, 25}})
        EXPECT_EQ(events::discountedNumber(c.number, c.usable), c.paid) << c.number << " at " << c.usable.value_or(-1);
}

TEST(ExchangeDiscount, GoodsTextsAndTheClaimsInput) {
    data::RewardDisplay pill, stone;
    pill.name = "大还丹", pill.number = 25, pill.type = 1, pill.itemid = 30010;
    stone.name = "天星石", stone.number = 1;
    EXPECT_EQ(events::exchangeGoodsText({pill, stone}), "大还丹X25,天星石X1");
    EXPECT_EQ(events::exchangeGoodsText({pill}, 80), "大还丹X20");
    EXPECT_EQ(events::exchangeInputText(pill), "1,30010,25") << "the claim carries the full number";
}

}  // namespace
}  // namespace nf::test
