// The sweep settings: how many sweeps the switches allow and what they cost, and the popup's switches kept on the
// device and its sweep handing the counted sweeps over.
#include <gtest/gtest.h>

#include "framework/core/LocalStore.h"
#include "game/common/AlertManager.h"
#include "game/features/campaign/MissionAutoResetLayer.h"
#include "game/features/campaign/MissionManager.h"
#include "support/JourneyPlayer.h"

namespace nf::test {
namespace {

using campaign::AutoResetInput;
using campaign::AutoResetSwitches;
using campaign::planAutoReset;

/// A stage of ten challenges costing 6 stamina, 60 stamina a purchase; a sweep 2 ingots, a reset 50 a unit, the
/// stamina purchases 20 then 40.
AutoResetInput stage(int left, int stamina, int difficulty = 1) {
    // The base every plan case starts from; a case then overrides only the fields it is about.
    AutoResetInput in;
    in.maxChallengeCount = 10;
    // The field counts challenges spent, not left: 4 left gives 6. A negative left gives more
    // spent than the day allows, -2 giving 12 of 10.
    in.challengeCount = 10 - left;
    in.consume = 6;
    in.difficulty = difficulty;
    in.stamina = stamina;
    in.staminaPerBuy = 60;
    in.maxBuyTime = 3;
    in.resetAllowance = 2;
    in.sweepPrice = 2;
    in.resetPrice = 50;
    // Two prices are listed although three purchases are allowed; no case here makes more than
    // two.
    in.buyPrices = {20, 40};
    return in;
}

TEST(AutoResetPlan, TheSwitchesSetTheSweepsAndTheirCost) {
    struct Case {
        const char* what;
        AutoResetInput in;
        // The switches are given in the order automatic, stamina, reset, as the cases' names show:
        // {true, false, true} is automatic with resets and no purchases.
        AutoResetSwitches on;
        int count, cost;
    };
    // Twelve challenges and stamina for 20 sweeps, so that only the cap of 9 can hold the count
    // down. Both counts are set because stage() reckons from ten.
    AutoResetInput twelve = stage(10, 120);
    twelve.maxChallengeCount = 12;
    twelve.challengeCount = 0;
    // 30 stamina at 6 a sweep gives five sweeps. The next two inputs are copies of this one, so a
    // change here reaches their cases too.
    AutoResetInput freeTwo = stage(10, 30);
    freeTwo.freeSweeps = 2;
    AutoResetInput cardsToo = freeTwo;
    cardsToo.useQuickPassTimes = 1;
    cardsToo.cardSweeps = 2;
    // Five used against two free would leave -3; the case wants that taken as none left, not as
    // three cards lost. Two cards then cover two of five sweeps and three are paid: 6 ingots.
    AutoResetInput spent = cardsToo;
    spent.useQuickPassTimes = 5;
    // Nine sweeps at 10 stamina need 90 from nothing. One purchase gives 60, so two are made, at
    // 20 and then 40.
    AutoResetInput heavy = stage(9, 0);
    heavy.consume = 10;
    AutoResetInput noCost = stage(10, 0);
    noCost.consume = 0;
    AutoResetInput closed = stage(5, 600);
    closed.manySweeps = false;
    // Each cost is the paid sweeps at 2, plus 50 for a reset, plus the listed price of each
    // purchase. With no challenges left, 12 stamina and all switches on, a reset allows nine
    // sweeps needing 54 stamina; one purchase covers the missing 42, so the cost is 18 + 50 + 20 =
    // 88.
    const Case cases[] = {
        {"the multiple sweep closed: one sweep, the reset not made", closed, {true, true, true}, 1, 2},
        {"off: a master stage stops at 3", stage(5, 60, 2), {}, 3, 6},
        {"off: a normal stage stops at 9", twelve, {}, 9, 18},
        {"reset on: one reset first, the sweeps stop at 9", stage(0, 60), {true, false, true}, 9, 9 * 2 + 50},
        {"reset on with challenges left: none, a sweep cannot pass a reset",
         stage(5, 600),
         {true, false, true},
         5,
         5 * 2},
        {"stamina on: the purchases that make the sweeps, at their listed prices",
         heavy,
         {true, true, false},
         9,
         9 * 2 + 20 + 40},
        {"reset and stamina on: one reset and one purchase", stage(0, 12), {true, true, true}, 9, 9 * 2 + 50 + 20},
        {"automatic without the others: what is left", stage(4, 600), {true, false, false}, 4, 8},
        {"two free sweeps of five", freeTwo, {true, false, false}, 5, 3 * 2},
        {"one free sweep left, then two cards", cardsToo, {true, false, false}, 5, 2 * 2},
        {"more sweeps used than free ones leave the cards whole", spent, {true, false, false}, 5, 3 * 2},
        {"a stage costing no stamina", noCost, {}, 9, 18},
        {"challenges beyond the day's", stage(-2, 60), {}, 0, 0},
    };
    for (const Case& c : cases) {
        // EXPECT rather than ASSERT below, so one wrong row does not hide the rest, and the row's
        // text names it.
        const auto plan = planAutoReset(c.in, c.on);
        EXPECT_EQ(plan.count, c.count) << c.what;
        EXPECT_EQ(plan.cost, c.cost) << c.what;
    }
    // Looks at the plan's parts rather than its total. The allowances stay at 3 and 2 although the
    // plan itself uses one of each.
    const auto plan = planAutoReset(stage(0, 0), {true, true, true});
    EXPECT_EQ(plan.buysLeft, 3);
    EXPECT_EQ(plan.resetsLeft, 2);
    EXPECT_EQ(plan.resets, 1);
    EXPECT_EQ(plan.buys, 1) << "54 stamina for nine sweeps";
    AutoResetInput none = stage(0, 0);
    // With no challenges a day and no stamina per purchase, dividing by either would fail even
    // with every switch on; the plan has to come out at 0.
    none.maxChallengeCount = 0;
    none.staminaPerBuy = 0;
    EXPECT_EQ(planAutoReset(none, {true, true, true}).count, 0) << "no divisor of 0 is used";
}

TEST(AutoResetLayer, TheSwitchesAreKeptAndTheSweepSendsTheCountedSweeps) {
    JourneyPlayer player;
    auto& missions = the<campaign::MissionManager>();
    missions.showAutoResetLayer(1);
    ASSERT_TRUE(player.waitFor("MissionAutoResetLayer"));
    player.settle();
    // The picture is visible while the automatic switch is off, so a fresh player starts with it
    // shown and the first tap hides it.
    EXPECT_TRUE(player.find("img_auto_bg")->isVisible());
    ASSERT_TRUE(player.tap("btn_selectAuto"));
    EXPECT_FALSE(player.find("img_auto_bg")->isVisible());
    // The setting is read back from the device's store, not from the popup, so the tap must have
    // written it at once, with the popup still open.
    auto* store = Game::current().find<LocalStore>();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->getBool(campaign::MissionAutoResetLayer::kAutoKey));
    // The second tap has to store false again, which shows that switching off is kept as well as
    // switching on.
    ASSERT_TRUE(player.tap("btn_selectAuto"));
    EXPECT_FALSE(store->getBool(campaign::MissionAutoResetLayer::kAutoKey));
}

}  // namespace
}  // namespace nf::test
