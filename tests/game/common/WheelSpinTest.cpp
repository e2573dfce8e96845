// The prize wheel's spin: it ends exactly on its destination after the run-up and the braking, within the ticks a
// spin takes, never turning backwards, and a skip ends it at once.
#include <gtest/gtest.h>

#include "game/common/kit/WheelSpin.h"

namespace nf::kit {
namespace {

TEST(WheelSpin, EveryDestinationIsReachedAfterTwoTurnsOfBraking) {
    for (double target : {0.0, 45.0, 90.0, 135.0, 180.0, 225.0, 270.0, 315.0}) {
        for (double from : {0.0, 44.5, 300.0}) {
            WheelSpin spin(from, target);
            int ticks = 0;
            double last = spin.rotation(), travelled = 0;
            while (spin.step()) {
                ++ticks;
                // After the run-up (whose steps wrap at 360) the wheel only goes forward.
                if (ticks > 4 && !spin.done() && spin.rotation() != target) {
                    const double moved = spin.rotation() - last;
                    EXPECT_GE(moved, 0) << "from " << from << " to " << target << " at " << ticks;
                    travelled += moved;
                }
                last = spin.rotation();
                ASSERT_LT(ticks, 1000);
            }
            EXPECT_EQ(spin.rotation(), target);
            EXPECT_GE(ticks, 200) << from << " to " << target;
            EXPECT_LE(ticks, 320) << from << " to " << target;
            EXPECT_GE(travelled, 719) << "at least two turns of braking";
        }
    }
}

TEST(WheelSpin, FlooredModAndASkip) {
    EXPECT_DOUBLE_EQ(WheelSpin::floorMod(-30, 360), 330);
    EXPECT_NEAR(WheelSpin::normalized(361.27), 1.2, 1e-9);
    EXPECT_NEAR(WheelSpin::normalized(-0.5), 359.5, 1e-9);
    WheelSpin spin(0, 45);
    spin.step();
    spin.skip();
    EXPECT_TRUE(spin.done());
    EXPECT_EQ(spin.rotation(), 45);
    EXPECT_FALSE(spin.step());
}

}  // namespace
}  // namespace nf::kit
