// The skill-release AI: the built-in cast order and its passes, skill strategies, own-anger skills and cooldowns.
#include "game/fight/rules/FightAI.h"

#include <gtest/gtest.h>

#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"
#include "support/FightFixture.h"

namespace nf::fight {
namespace {

using test::Fighter;
using test::FightFixture;

// Each role id equals the number in its row's outline field, the field from which the profession
// is taken.
constexpr int kAttackRole = 1, kDefenceRole = 2, kCureRole = 3, kControlRole = 4;
// The anger costs set below drive the tests: 20 for the ordinary skills, 250 for kDear, which soon
// outgrows a side's anger, and 40 for kRed, paid from the fighter's own anger.
constexpr int kStrike = 200, kHeal = 202, kGuard = 208, kBind = 204, kDear = 210, kRed = 300;

/// Heroes of the four professions, their skills and a control skill's buff (type 12).
FightFixture& professions(FightFixture& fx) {
    fx.role({{"id", kAttackRole}, {"name", "a"}, {"outline", "1"}});
    fx.role({{"id", kDefenceRole}, {"name", "d"}, {"outline", "2"}});
    fx.role({{"id", kCureRole}, {"name", "c"}, {"outline", "3"}});
    fx.role({{"id", kControlRole}, {"name", "k"}, {"outline", "4"}});
    fx.skill({{"id", kStrike}, {"type", 1}, {"target_type", 1}, {"trigger_anger", 20}});
    fx.skill({{"id", kHeal}, {"type", 2}, {"target_type", 9}, {"trigger_anger", 20}});
    fx.skill({{"id", kGuard}, {"type", 8}, {"target_type", 11}, {"trigger_anger", 20}, {"buff_id", 31}});
    fx.skill({{"id", kBind}, {"type", 1}, {"target_type", 1}, {"trigger_anger", 20}, {"buff_id", 12}});
    fx.skill({{"id", kDear}, {"type", 1}, {"target_type", 1}, {"trigger_anger", 250}});
    fx.skill({{"id", kRed}, {"type", 1}, {"hidden_skill", 3}, {"target_type", 1}, {"trigger_anger", 40}});
    fx.buff({{"id", 12}, {"type", 12}, {"is_repeat", 1}});
    fx.buff({{"id", 31}, {"type", 31}, {"good_buff", 1}, {"is_repeat", 1}});
    fx.buff({{"id", 14}, {"type", 14}, {"is_repeat", 1}});
    return fx;
}

// Bundles the AI with settings that a test can change between ticks: the callback hands out the
// current values each time it is asked. It captures this, so an Ai must stay where it was built; a
// copy would go on reading the first object's settings.
struct Ai {
    explicit Ai(FightFixture& fx) : ai(*fx.grid, *fx.rounds, [this] { return settings; }) {}
    FightAiSettings settings;
    FightAI ai;
};

// Turns fighters into slot numbers, so that an order can be compared as a plain list.
std::vector<int> slots(const QKArray<FightRole*>& list) {
    std::vector<int> out;
    for (FightRole* f : list) out.push_back(f->pos());
    return out;
}

TEST(FightSkillAi, BuiltInOrderByProfessionThenAgility) {
    FightFixture fx;
    professions(fx);
    fx.hero(0, Fighter().roleId(kAttackRole).agility(90).spell({kStrike, 1}));
    fx.hero(1, Fighter().roleId(kControlRole).spell({kBind, 1}));
    fx.hero(2, Fighter().roleId(kDefenceRole).spell({kStrike, 1}));
    fx.hero(3, Fighter().roleId(kCureRole).spell({kHeal, 1}));
    fx.hero(4, Fighter().roleId(kCureRole).spell({kStrike, 1}));
    fx.hero(5, Fighter().roleId(kAttackRole).agility(95).spell({kStrike, 1}));
    fx.enemy(9);
    fx.start();
    Ai a(fx);
    a.ai.addToRoleList(false);
    // The healer with a real heal leads, then defence, then control, then the healer whose skill
    // is an ordinary strike, and the attackers last. Within one profession the faster goes first:
    // slot 5 with 95 before slot 0 with 90.
    EXPECT_EQ(slots(a.ai.roleList(false)), (std::vector<int>{3, 2, 1, 4, 5, 0}));

    // A defence fighter whose skill was queued an odd number of times goes last in the next pass.
    fx.at(2).manualActionNum = 1;
    EXPECT_EQ(FightAI::getPrioritySpecial(fx.at(2)), 6);
    // Two is even again, so the defence fighter returns to its usual place, 2.
    fx.at(2).manualActionNum = 2;
    EXPECT_EQ(FightAI::getPrioritySpecial(fx.at(2)), 2);
}

TEST(FightSkillAi, AHealerWaitsForAnAllyBelowSeventyPercent) {
    FightFixture fx;
    professions(fx);
    fx.hero(0, Fighter().roleId(kCureRole).hp(1000).spell({kHeal, 1}));
    fx.hero(1, Fighter().hp(1000));
    fx.enemy(9);
    fx.start();
    // Far above the cost of 20, so a heal that is not queued can be put down to the allies' hit
    // points alone.
    fx.grid->selfAnger = 300;
    Ai a(fx);
    a.settings.autoFight = true;
    // 700 of 1000 is exactly 70 percent, which is not below the limit; 699 is the first value that
    // lets the heal go.
    fx.at(1).currHp = 700;
    a.ai.UpdateAI(false);
    EXPECT_FALSE(fx.rounds->IsRoleHaveManualAction(fx.at(0)));
    fx.at(1).currHp = 699;
    // The list outlives a call, so it is emptied here to make the second call start from a fresh
    // pass and not from what the first one left.
    a.ai.roleList(false).clear();
    a.ai.UpdateAI(false);
    EXPECT_TRUE(fx.rounds->IsRoleHaveManualAction(fx.at(0)));
}

TEST(FightSkillAi, TheFrontFighterWithoutAngerBlocksItsSide) {
    FightFixture fx;
    professions(fx);
    fx.enemy(9, Fighter().roleId(kCureRole).spell({kDear, 1}));  // cure with a skill of another type: priority 4
    fx.enemy(10, Fighter().roleId(kAttackRole).spell({kStrike, 1}));
    fx.hero(0);
    fx.start();
    // 100 would pay for the strike of slot 10, which costs 20, but not for the 250 of slot 9,
    // which comes first in the order. Nobody may overtake, so three ticks pass without a cast.
    fx.grid->enemyAnger = 100;
    Ai a(fx);
    for (int tick = 0; tick < 3; ++tick) a.ai.Update(1000);
    EXPECT_FALSE(fx.rounds->IsRoleHaveManualAction(fx.at(10)));
    // 300 covers both skills, 250 + 20 = 270, and two ticks are given, one for each fighter to
    // take its turn.
    fx.grid->enemyAnger = 300;
    a.ai.Update(1000);
    a.ai.Update(1000);
    EXPECT_TRUE(fx.rounds->IsRoleHaveManualAction(fx.at(9)));
    EXPECT_TRUE(fx.rounds->IsRoleHaveManualAction(fx.at(10)));
}

TEST(FightSkillAi, AControlSkillWaitsWhileMostOpponentsCarryItsBuff) {
    // The limit is more than half: with 2 of 4 opponents carrying the buff the skill is still
    // cast, with 3 or 4 of 4 it would be mostly wasted and waits.
    for (int carrying : {2, 3, 4}) {
        FightFixture fx;
        professions(fx);
        fx.enemy(9, Fighter().roleId(kControlRole).spell({kBind, 1}));
        for (int s = 0; s < 4; ++s) fx.hero(s);
        fx.start();
        fx.grid->enemyAnger = 300;
        for (int s = 0; s < carrying; ++s) fx.at(s).AddBuff(&fx.at(s), 12, 1, 0);
        Ai a(fx);
        a.ai.UpdateAI(true);
        EXPECT_EQ(fx.rounds->IsRoleHaveManualAction(fx.at(9)), carrying == 2) << carrying << " of 4 carry it";
    }
}

TEST(FightSkillAi, ThePlayersSideCastsOnlyOnAutoOrInSkipMode) {
    FightFixture fx;
    professions(fx);
    fx.hero(0, Fighter().spell({kStrike, 1}).passives({{kRed, 1}}).anger(100));
    fx.enemy(9, Fighter().spell({kStrike, 1}));
    fx.start();
    // Both sides get the same anger, more than enough for a strike, so whatever differs below
    // comes from the settings alone.
    fx.grid->selfAnger = fx.grid->enemyAnger = 300;
    Ai a(fx);
    a.ai.Update(1000);
    EXPECT_TRUE(fx.rounds->IsRoleHaveManualAction(fx.at(9)));
    EXPECT_FALSE(fx.rounds->IsRoleHaveManualAction(fx.at(0)));
    a.settings.autoFight = true;
    a.ai.Update(1000);
    EXPECT_TRUE(fx.rounds->IsRoleHaveManualAction(fx.at(0)));
    // The own-anger skill is queued in the same tick: the fighter's 100 covers the 40 that kRed
    // costs, and it does not compete for the side's anger.
    EXPECT_TRUE(fx.rounds->IsRoleHaveAngerManualAction(fx.at(0)));
}

TEST(FightSkillAi, CooldownsCountTheTicksFightTime) {
    FightFixture fx;
    professions(fx);
    fx.hero(0, Fighter().spell({kStrike, 1}));
    fx.enemy(9, Fighter().spell({kStrike, 1}));
    fx.enemy(10, Fighter().spell({kStrike, 1}));
    fx.start();
    // Both cooldowns start equal, so a tick that counted down just one of them would show.
    for (int s : {0, 9, 10}) fx.at(s).skillCD = fx.at(s).angerSkillCD = 5000;
    fx.at(10).currHp = 0;  // a dead fighter's cooldown stands still
    Ai a(fx);
    a.ai.Update(1000);
    EXPECT_EQ(fx.at(9).skillCD, 4000);
    EXPECT_EQ(fx.at(9).angerSkillCD, 4000);
    EXPECT_EQ(fx.at(0).skillCD, 5000);  // the controls count the player's side outside skip mode
    EXPECT_EQ(fx.at(10).skillCD, 5000);
    // From here on the AI counts both sides. The 2000 of the next tick takes slot 9 from 4000 to
    // 2000 and slot 0, which had stood still, from 5000 to 3000.
    a.settings.skip = true;
    a.ai.Update(2000);
    EXPECT_EQ(fx.at(9).skillCD, 2000);
    EXPECT_EQ(fx.at(0).skillCD, 3000);
    a.ai.Update(2000);
    EXPECT_EQ(fx.at(9).skillCD, 0);
}

TEST(FightSkillAi, StrategySlotsHoldTheTickAndTheOrderCycles) {
    FightFixture fx;
    professions(fx);
    fx.hero(0, Fighter().roleId(kAttackRole).spell({kStrike, 1}));
    fx.hero(1, Fighter().roleId(kDefenceRole).spell({kStrike, 1}));
    fx.hero(2, Fighter().roleId(kCureRole).hp(1000).spell({kHeal, 1}));
    fx.enemy(9, Fighter().hp(1000));
    fx.start();
    // Declared before the AI because the settings keep just a pointer to it; it has to outlive
    // each tick.
    BattleCustomSkillInfo strategies;
    strategies.atkInfo = CustomSkillInfo{};
    // The order names roles and not slots: defence first means slot 1, then the attacker at slot
    // 0.
    strategies.atkInfo->baseOrder = {kDefenceRole, kAttackRole};
    // Heal as soon as an ally is at or below half.
    strategies.atkInfo->specialOrder = {SpecialOrderInfo{kCureRole, std::nullopt, 3, 50}};
    Ai a(fx);
    a.settings.autoFight = true;
    a.settings.strategies = &strategies;

    // Enough for exactly one skill at 20, so the first cast uses up the anger and the special slot
    // later finds none.
    fx.grid->selfAnger = 20;
    a.ai.Update(1000);  // no ally hurt: the cast order goes on with its first hero
    EXPECT_TRUE(fx.rounds->IsRoleHaveManualAction(fx.at(1)));
    // Half of 1000, exactly the slot's 50 percent, which already counts. The hurt ally is also the
    // next hero of the cast order.
    fx.at(0).currHp = 500;
    a.ai.Update(1000);  // the slot's condition holds without the anger: it holds the tick
    a.ai.Update(1000);
    EXPECT_FALSE(fx.rounds->IsRoleHaveManualAction(fx.at(0)));
    EXPECT_FALSE(fx.rounds->IsRoleHaveManualAction(fx.at(2)));
    // 40 pays for the heal and would leave 20, the price of the strike at slot 0. If that strike
    // still does not come, the slot is what holds it back, not the anger.
    fx.grid->selfAnger = 40;
    a.ai.Update(1000);
    EXPECT_TRUE(fx.rounds->IsRoleHaveManualAction(fx.at(2)));
    // At exactly the percentage the slot passes; while its skill waits it still takes the tick.
    a.ai.Update(1000);
    EXPECT_FALSE(fx.rounds->IsRoleHaveManualAction(fx.at(0)));
    // The cast order has used up the defence hero and still has the attacker to come, so the ticks
    // taken by the slot did not move it on.
    EXPECT_EQ(a.ai.idList(false).length(), 1);
}

// Own-anger skills know no queue order: each fighter is judged by itself, and one who cannot cast
// does not hold up the next.
TEST(FightSkillAi, OwnAngerSkillsOfEveryFighterWhoseAngerSuffices) {
    FightFixture fx;
    professions(fx);
    // 40 meets the cost exactly and is enough, while the 39 at slot 10 falls one short.
    fx.enemy(9, Fighter().passives({{kRed, 1}}).anger(40));
    fx.enemy(10, Fighter().passives({{kRed, 1}}).anger(39));
    fx.enemy(11, Fighter().passives({{kRed, 1}}).anger(100));
    fx.enemy(12, Fighter().passives({{kRed, 1}}).anger(100));
    fx.hero(0);
    fx.start();
    // Slots 11 and 12 have anger to spare, so each is stopped by one other thing: 11 by the
    // freezing buff, 12 by a cooldown with a single unit left.
    fx.at(11).AddBuff(&fx.at(11), 14, 1, 0);
    fx.at(12).angerSkillCD = 1;
    Ai a(fx);
    a.ai.UpdateSelfAngerAI(true);
    EXPECT_TRUE(fx.rounds->IsRoleHaveAngerManualAction(fx.at(9)));
    for (int s : {10, 11, 12}) EXPECT_FALSE(fx.rounds->IsRoleHaveAngerManualAction(fx.at(s))) << s;
}

}  // namespace
}  // namespace nf::fight
