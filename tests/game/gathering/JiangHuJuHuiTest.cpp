// The gathering exchange's rules: which goods of a row are bought, on offer or locked by the row's progress, the
// price paid as its shortest text, and the time left, which stays at 0秒 from the end on.
#include <gtest/gtest.h>

#include "game/features/gathering/JiangHuJuHuiManager.h"

namespace nf::gathering {
namespace {

TEST(JiangHuJuHuiRules, ARowsProgressBuysItsGoodsInOrder) {
    using S = GoodState;
    // Progress of the row, then the four goods' states.
    const std::vector<std::pair<long long, std::vector<S>>> cases = {
        {0, {S::OnOffer, S::Locked, S::Locked, S::Locked}},
        {2, {S::Bought, S::Bought, S::OnOffer, S::Locked}},
        {4, {S::Bought, S::Bought, S::Bought, S::Bought}},
        {5, {S::Bought, S::OnOffer, S::Locked, S::Locked}},
    };
    for (const auto& [progress, states] : cases)
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(stateOf(c, {progress}), states[std::size_t(c - 1)]) << progress << " " << c;
    EXPECT_EQ(stateOf(6, {4, 1}), S::OnOffer) << "the second row counts its own";
    EXPECT_EQ(stateOf(9, {4, 1}), S::OnOffer) << "a row without progress has bought nothing";
}

TEST(JiangHuJuHuiRules, PricesAndTimeLeft) {
    EXPECT_EQ(priceText(8, 100), "80");
    EXPECT_EQ(priceText(7, 15), "10.5");
    EXPECT_EQ(priceText(10, 100), "100");
    EXPECT_EQ(timeLeftText(86400 + 3600 + 60 + 1), "1天1小时1分1秒");
    EXPECT_EQ(timeLeftText(86400), "1天0小时0分0秒");
    EXPECT_EQ(timeLeftText(3600), "1小时0分0秒");
    EXPECT_EQ(timeLeftText(59), "59秒");
    EXPECT_EQ(timeLeftText(0), "0秒");
    EXPECT_EQ(timeLeftText(-1), "0秒") << "past the end";
}

}  // namespace
}  // namespace nf::gathering
