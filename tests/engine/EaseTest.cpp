/*
 * Checks the easing curves as plain functions of progress: their end points, a few values worked
 * out by hand, and the way from type to name and back.
 */
#include "engine/Ease.h"

#include <gtest/gtest.h>

namespace nf::engine {
namespace {

TEST(Ease, EveryCurveRunsFromZeroToOneAndHasItsName) {
    // Relies on the enum values running from 0 without gaps.
    for (int i = 0; i < kEaseTypeCount; ++i) {
        const auto type = static_cast<EaseType>(i);
        const Ease ease = Ease::of(type);
        SCOPED_TRACE(easeName(type));
        EXPECT_NEAR(ease.apply(0), 0, 1e-9);
        EXPECT_NEAR(ease.apply(1), 1, 1e-9);
        EXPECT_EQ(easeByName(easeName(type)), type);
    }
    EXPECT_EQ(easeByName("ease.none"), std::nullopt);
    EXPECT_EQ(easeByName(""), std::nullopt);
}

TEST(Ease, DefaultRatesAndPowerCurves) {
    EXPECT_EQ(easeDefaultRate(EaseType::In), 1);
    EXPECT_EQ(easeDefaultRate(EaseType::ElasticOut), 0.3);
    EXPECT_FALSE(easeHasRate(EaseType::BounceIn));
    // In raises to the rate, 0.5^2 = 0.25, and Out takes the root, 0.25^(1/2) = 0.5. InOut joins
    // two halves: (2 * 0.25)^2 / 2 = 0.125, and mirrored 1 - 0.5^2 / 2 = 0.875.
    EXPECT_DOUBLE_EQ(easeValue(EaseType::In, 0.5, 2), 0.25);
    EXPECT_DOUBLE_EQ(easeValue(EaseType::Out, 0.25, 2), 0.5);
    EXPECT_DOUBLE_EQ(easeValue(EaseType::InOut, 0.25, 2), 0.125);
    EXPECT_DOUBLE_EQ(easeValue(EaseType::InOut, 0.75, 2), 0.875);
    EXPECT_DOUBLE_EQ(easeValue(EaseType::In, 0.3, 1), 0.3);  // the default exponent is linear
}

TEST(Ease, OvershootingCurvesLeaveTheRangeOnTheWay) {
    EXPECT_LT(easeValue(EaseType::BackIn, 0.2, 0), 0);
    EXPECT_GT(easeValue(EaseType::BackOut, 0.8, 0), 1);
    EXPECT_GT(easeValue(EaseType::ElasticOut, 0.1, 0.3), 1);
    EXPECT_NEAR(easeValue(EaseType::BounceOut, 1 / 2.75, 0), 1, 1e-9);  // the first landing
    EXPECT_DOUBLE_EQ(easeValue(EaseType::SineInOut, 0.5, 0), 0.5);
}

}  // namespace
}  // namespace nf::engine
