// The fighter: construction, attribute sums, anger, cooldowns, skill lookups and hit points.
#include "game/fight/rules/FightRole.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/data/BattlePetTables.h"
#include "game/fight/rules/FightRoleView.h"
#include "support/FightFixture.h"

namespace nf::fight {
namespace {

using test::Fighter;
using test::FightFixture;

TEST(FightRole, SidesPetsAndTheRedSkill) {
    FightFixture fx;
    fx.tables().add<data::BattlePetRow>({{"id", 7}, {"describ", "tiger"}, {"icon", "71,72,73"}});
    fx.role({{"id", 1}, {"name", "hero"}, {"maxAnger", 0}, {"quality", 4}, {"outline", "3"}, {"sex", 2}});
    fx.role({{"id", 2}, {"name", "look"}, {"outline", "5"}, {"sex", 2}, {"normal_attack", 77}});
    fx.npc({{"id", 45}, {"name", "bandit"}, {"role_id", 2}, {"maxAnger", 80}});
    fx.skill({{"id", 300}, {"type", 7}, {"hidden_skill", 3}, {"trigger_anger", 40}, {"cool_time", 8000}});
    fx.hero(0, Fighter().passives({{300, 1}}));
    fx.hero(1);  // no red skill: no own anger at all
    fx.enemy(9, Fighter().roleId(45).typeId(2).passives({{300, 1}}));
    fx.fighter(18, Fighter().hp(3).roleId(7));
    fx.start();

    const FightRole& red = fx.at(0);
    EXPECT_FALSE(red.side());
    EXPECT_EQ(red.role_angerMax, 100);  // maxAnger 0 reads as absent
    EXPECT_EQ(red.specialSkillAnger, 40);
    EXPECT_EQ(red.angerSkillMaxCD, 8000);
    EXPECT_EQ(red.quality, 4);
    EXPECT_EQ(red.profession, 3);
    EXPECT_EQ(*red.logicInfo->name, "hero");

    FightRole& plain = fx.at(1);
    EXPECT_EQ(plain.role_angerMax, 0);
    plain.addRoleAnger(50);
    EXPECT_EQ(plain.role_anger, 0);

    const FightRole& npc = fx.at(9);
    EXPECT_TRUE(npc.side());
    EXPECT_EQ(npc.role_angerMax, 80);
    EXPECT_EQ(npc.quality, 1);
    EXPECT_EQ(npc.profession, 5);  // from the hero row it looks like
    EXPECT_EQ(npc.sex, 2);
    EXPECT_EQ(npc.normalAttackSkillID, 77);
    EXPECT_EQ(npc.soundRoleId, 2);

    const FightRole& pet = fx.at(18);
    EXPECT_TRUE(pet.ispet);
    EXPECT_EQ(pet.quality, 3);
    EXPECT_EQ(pet.role_angerMax, 0);
    EXPECT_FALSE(pet.IsLive());
    EXPECT_TRUE(pet.IsLive(true));
    EXPECT_EQ(pet.GetAttrNum(1), 3);
    EXPECT_EQ(*pet.logicInfo->name, "tiger");
    EXPECT_EQ(pet.GetRowIndex(), 3);
}

TEST(FightRole, MissingRowStopsTheFight) {
    FightFixture fx;
    fx.hero(0, Fighter().roleId(99));
    EXPECT_THROW(fx.start(), std::runtime_error);
}

TEST(FightRole, AttributeSumsWithHalosAndBuffs) {
    FightFixture fx;
    // A friendly halo: +10 % hit points (per 10000 in the map), +5 flat force, +20 % poison resistance (never
    // applied: attribute 11 takes flat halo values only).
    fx.skill({{"id", 500}, {"type", 5}, {"attr_add", "18_1000_0|28_2000_0"}, {"attr_add_absolute", "2_5|11_3"}});
    // A hostile halo taking 4 force from the other side.
    fx.skill({{"id", 600}, {"type", 6}, {"attr_add_absolute", "2_4"}});
    fx.buff({{"id", 40},
             {"type", 2},
             {"good_buff", 1},
             {"attr_change", "99_0_0"},
             {"attr_change_absolute", "2_10"},
             {"is_repeat", 1},
             {"level", 1}});
    fx.buff({{"id", 41},
             {"type", 3},
             {"good_buff", 0},
             {"attr_change", "99_0_0"},
             {"attr_change_absolute", "3_50|20_-1000"},
             {"is_repeat", 1}});
    fx.hero(0, Fighter().hp(1000).force(100).passives({{500, 1}}).attr({{11, 7}}));
    fx.hero(1, Fighter().hp(2000).force(100).attr({{46, 0}}));
    fx.enemy(9, Fighter().hp(500).force(100).defence(200).passives({{600, 1}}));
    fx.enemy(10, Fighter().hp(500).force(100));
    fx.start();

    EXPECT_EQ(fx.at(0).maxhp, 1100);
    EXPECT_EQ(fx.at(1).maxhp, 2200);
    EXPECT_EQ(fx.at(1).GetAttrNum(2), 105 - 4);
    EXPECT_EQ(fx.at(0).GetAttrNum(11), 10);
    EXPECT_EQ(fx.at(9).GetAttrNum(2), 100);  // a hostile halo does not touch its own side
    EXPECT_EQ(fx.at(9).GetAttrNum(12), 0);   // absent attribute

    // A good buff of +10 force from a source with effect-extra 46 of 2500 adds 12.5: not rounded.
    FightRole& source = fx.at(10);
    source.effectExtraAttribute[46] = 2500;
    ASSERT_TRUE(fx.at(1).AddBuff(&source, 40, 1, 0));
    EXPECT_DOUBLE_EQ(fx.at(1).GetAttrNum(2), 101 + 12.5);
    // Percent entries of buffs are plain percents: defence 200 + 50 flat, -10 % -> 250 + floor(-25) = 225.
    ASSERT_TRUE(fx.at(9).AddBuff(&source, 41, 1, 0));
    EXPECT_EQ(fx.at(9).GetAttrNum(3), 225);
    // A removed buff stops counting at once.
    fx.at(9).RemoveBuffByType(3);
    EXPECT_EQ(fx.at(9).GetAttrNum(3), 200);
}

TEST(FightRole, EffectExtraSumsAndTheHurtGainFloor) {
    FightFixture fx;
    fx.hero(0, Fighter());
    fx.enemy(9);
    fx.start();
    FightRole& target = fx.at(0);
    FightRole& attacker = fx.at(9);
    target.beEffectExtraAttribute[FightEffectType_HurtGain] = -3000;
    attacker.effectExtraAttribute[FightEffectType_DotNoHurt] = 5000;
    EXPECT_EQ(target.getEffectExtraAttrNum(3, 44), -3000);
    // The attacker's value cancels the reduction but never makes it an increase.
    EXPECT_EQ(target.getEffectExtraAttrNum(3, 44, &attacker), 0);
    attacker.effectExtraAttribute[FightEffectType_DotNoHurt] = 1000;
    EXPECT_EQ(target.getEffectExtraAttrNum(3, 44, &attacker), -2000);
    target.effectExtraAttribute[503] = 7;
    EXPECT_EQ(target.getEffectExtraAttrNum(4, 503), 7);
}

TEST(FightRole, AngerCostsCooldownsAndFreeReleases) {
    FightFixture fx;
    fx.skill({{"id", 100}, {"type", 1}, {"target_type", 1}, {"trigger_anger", 30}, {"cool_time", 6000}});
    fx.skill({{"id", 101}, {"type", 1}, {"target_type", 1}, {"trigger_anger", 30}});
    fx.buff({{"id", 76}, {"type", 76}, {"value", "10"}, {"is_repeat", 1}});
    fx.buff({{"id", 16}, {"type", 16}, {"is_repeat", 1}});
    fx.hero(0, Fighter().spell({100, 1}));
    fx.hero(1, Fighter().spell({101, 1}));
    fx.enemy(9);
    fx.info.angerSelf = 40;
    fx.start();
    FightRole& r = fx.at(0);
    r.extAnger = 5;
    EXPECT_EQ(r.GetSkillAnger(), 35);
    ASSERT_TRUE(r.AddBuff(&r, 76, 1, 0));
    EXPECT_EQ(r.GetSkillAnger(), 45);
    EXPECT_FALSE(r.CanReleaseManualSkill());  // 40 team anger is short of 45
    r.setConsumptionSkillReleaseState(true, false);
    EXPECT_EQ(r.GetSkillAnger(), 0);
    r.skillCD = 100;
    EXPECT_TRUE(r.CanReleaseManualSkill());  // a free release skips cooldown and cost

    // Release state as a running sum tested by bits.
    r.nConsumptionSkillRelease = 6;
    EXPECT_TRUE(r.isConsumptionManual() && r.isConsumptionAngerManual());
    r.nConsumptionSkillRelease = 8;
    EXPECT_FALSE(r.isConsumptionManual() || r.isConsumptionAngerManual());
    r.setConsumptionSkillReleaseState(false, true);
    EXPECT_EQ(r.nConsumptionSkillRelease, 4);

    // Heart-method cooldown cut: a part cut, a full cut leaves the whole cooldown, a negative one changes nothing.
    for (auto [cut, cd] : {std::pair{2500.0, 4500.0}, {10000.0, 6000.0}, {-2000.0, 6000.0}}) {
        r.effectExtraAttribute[503] = cut;
        EXPECT_EQ(r.GetSkillCD(), cd) << cut;
    }
    EXPECT_EQ(fx.at(1).GetSkillCD(), 10000);  // no cooldown in the row

    // Team anger is capped by the constant; buff 16 stops gains of the holder's side from it.
    r.AddCommonAnger(1000);
    EXPECT_EQ(fx.grid->selfAnger, 300);
    ASSERT_TRUE(r.AddBuff(&r, 16, 1, 0));
    fx.grid->selfAnger = 10;
    r.AddCommonAnger(50);
    EXPECT_EQ(fx.grid->selfAnger, 10);
    EXPECT_EQ(r.AddOtherAnger(20), 0);
}

TEST(FightRole, OwnAngerIsCappedAboveOnly) {
    FightFixture fx;
    fx.skill({{"id", 300}, {"type", 7}, {"hidden_skill", 3}, {"trigger_anger", 40}});
    fx.buff({{"id", 16}, {"type", 16}, {"is_repeat", 1}});
    fx.hero(0, Fighter().passives({{300, 1}}).anger(90));
    fx.enemy(9);
    fx.start();
    FightRole& r = fx.at(0);
    r.addRoleAnger(30);
    EXPECT_EQ(r.role_anger, 100);
    r.addRoleAnger(-150);
    EXPECT_EQ(r.role_anger, -50);
    ASSERT_TRUE(r.AddBuff(&r, 16, 1, 0));
    r.addRoleAnger(10);
    EXPECT_EQ(r.role_anger, -50);
    r.addRoleAnger(-10);
    EXPECT_EQ(r.role_anger, -60);
}

TEST(FightRole, NormalSkillDrawsOncePerReplacementReached) {
    FightFixture fx;
    fx.skill({{"id", 201}, {"type", 7}, {"hidden_skill", 1}, {"trigger_rate", 5000}});
    fx.skill({{"id", 202}, {"type", 7}, {"hidden_skill", 1}, {"trigger_rate", 5000}});
    fx.hero(0, Fighter().passives({{201, 1}, {202, 1}}));
    fx.enemy(9);
    fx.start(7);
    // The same draws, made by hand from a generator with the same seed.
    Random mirror(7);
    for (int i = 0; i < 20; ++i) {
        const FightSkillRef got = fx.at(0).GetNormalSkill();
        FightSkillRef want;
        if (mirror.range(1, 10000) <= 5000)
            want = {201, 1};
        else if (mirror.range(1, 10000) <= 5000)
            want = {202, 1};
        EXPECT_EQ(got, want) << i;
    }
}

TEST(FightRole, HitPointsCapsShieldsSharingAndDeath) {
    FightFixture fx;
    fx.buff({{"id", 57}, {"type", 57}, {"is_repeat", 1}});
    fx.buff({{"id", 78}, {"type", 78}, {"is_repeat", 1}});
    fx.buff({{"id", 12}, {"type", 12}, {"is_repeat", 1}});
    fx.hero(0, Fighter().hp(1000));
    fx.hero(1, Fighter().hp(1000));
    fx.hero(2, Fighter().hp(1000));
    fx.enemy(9, Fighter().hp(500));
    fx.start();
    FightRole& a = fx.at(0);

    a.SetHp(5000);
    EXPECT_EQ(a.currHp, 1000);  // capped at the maximum
    a.SetHp(700);
    EXPECT_EQ(a.lastHurtHp, -300);

    // A shield takes damage first.
    ASSERT_TRUE(a.AddBuff(&a, 57, 1, 0));
    a.buffList.back()->get()->hurt = 250;
    EXPECT_EQ(a.getCurrHp(), 950);
    a.ShowFightTextOut(-100);
    EXPECT_EQ(a.currHp, 700);
    a.ShowFightTextOut(-200);
    EXPECT_EQ(a.currHp, 650);
    EXPECT_FALSE(a.hasBuffType(57));

    // Damage shared among holders of buff 78, rounded up: ceil(-301 / 2) = -150 each.
    ASSERT_TRUE(fx.at(1).AddBuff(&a, 78, 1, 0));
    ASSERT_TRUE(fx.at(2).AddBuff(&a, 78, 1, 0));
    fx.at(1).ShowFightTextOut(-301);
    EXPECT_EQ(fx.at(1).currHp, 850);
    EXPECT_EQ(fx.at(2).currHp, 850);

    // Death clears buffs; the fight keeps the fighter on its slot.
    ASSERT_TRUE(fx.at(1).AddBuff(&a, 12, 1, 0));
    fx.at(1).SetHp(-20);
    EXPECT_EQ(fx.at(1).currHp, 0);
    EXPECT_FALSE(fx.at(1).IsLive());
    EXPECT_FALSE(fx.at(1).HaveForbidAttackBuff());
    EXPECT_EQ(fx.grid->GetRoleByGirdIndex(1), &fx.at(1));

    // Revival once; the display hears of deaths and returns.
    struct Watch : FightRoleView {
        int deaths = 0, returns = 0;
        void onDie(FightRole&) override { ++deaths; }
        void onReLive(FightRole&, bool) override { ++returns; }
    } watch;
    fx.grid->view = &watch;
    EXPECT_TRUE(fx.at(1).ReLive(300));
    EXPECT_EQ(fx.at(1).currHp, 300);
    fx.at(1).SetHp(0);
    EXPECT_FALSE(fx.at(1).ReLive(300));
    EXPECT_TRUE(fx.at(1)._ReLive(100));
    EXPECT_EQ(watch.deaths, 1);
    EXPECT_EQ(watch.returns, 2);
    fx.grid->view = nullptr;

    // Once the enemy side is wiped out the own side takes no more damage; heals still land.
    fx.at(9).SetHp(0);
    a.SetHp(100);
    EXPECT_EQ(a.currHp, 650);
    a.SetHp(700);
    EXPECT_EQ(a.currHp, 700);
}

TEST(FightRole, AnEnemyFelledByTheWipingOutBlowFliesOffAndNoAllySavesIt) {
    FightFixture fx;
    fx.skill({{"id", 210},
              {"type", 10},
              {"effect", 15},
              {"effect_rate", "10000"},
              {"effect_value", "50"},
              {"special_num", 5}});
    fx.hero(0, Fighter().hp(1000));
    fx.hero(1, Fighter().hp(1000).passives({{210, 1}}));
    fx.enemy(9, Fighter().hp(1000));
    fx.enemy(10, Fighter().hp(1000).passives({{210, 1}}));
    fx.enemy(11, Fighter().hp(1000));
    fx.start();
    struct Watch : FightRoleView {
        std::vector<int> falls, flights;
        void onDie(FightRole& r) override { falls.push_back(r.pos()); }
        void onFlyOff(FightRole& r) override { flights.push_back(r.pos()); }
    } watch;
    fx.grid->view = &watch;

    // Outside such a blow an ally's revive passive saves the fallen enemy, which is not shown falling.
    fx.at(9).SetHp(0);
    EXPECT_EQ(fx.rounds->fuhuoActionList.size(), 1u);

    // During the blow that leaves no enemy standing the fallen enemy flies off and nobody saves it; a fighter of
    // the player's side that falls meanwhile is still saved by its ally.
    struct Playing : FightActionPlayer {
        bool Execute() override { return false; }
    };
    auto playing = std::make_shared<Playing>();
    playing->bEnemyAllDie = true;
    fx.rounds->currAction = playing;
    fx.at(11).SetHp(0);
    fx.at(0).SetHp(0);
    fx.rounds->currAction.reset();
    EXPECT_EQ(watch.flights, std::vector<int>{11});
    EXPECT_TRUE(watch.falls.empty());
    ASSERT_EQ(fx.rounds->fuhuoActionList.size(), 2u);
    EXPECT_EQ(fx.rounds->fuhuoActionList[1]->targetlist->front().targetpos, 0);
    fx.grid->view = nullptr;
}

}  // namespace
}  // namespace nf::fight
