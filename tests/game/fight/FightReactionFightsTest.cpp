// Whole fights in skip mode between fighters whose passives answer blows (counters, reflection, reduction, revival,
// rescue, triggered and hit-count skills, team attacks, a revive skill), who hand out help and end-add buffs, and
// whose skills the AI casts on both sides: every seed ends, with hit points and anger in range, and a seed played
// twice gives the same actions.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "game/fight/FightManager.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"
#include "messages/fight.h"
#include "support/FightControllerFixture.h"

namespace nf::fight {
namespace {

using test::Fighter;
using test::FightFixture;

void reactiveFight(FightFixture& fx) {
    // Active skills: a single strike, a sweep of the other side, a heal, help and end-add buffs, the speed-up.
    fx.skill({{"id", 201}, {"type", 1}, {"target_type", 1}, {"trigger_anger", 30}, {"cool_time", 2000}});
    fx.skill({{"id", 202}, {"type", 1}, {"target_type", 2}, {"trigger_anger", 60}, {"cool_time", 4000}});
    fx.skill({{"id", 203}, {"type", 2}, {"target_type", 10}, {"trigger_anger", 40}, {"cool_time", 3000}});
    fx.skill({{"id", 208},
              {"type", 8},
              {"target_type", 11},
              {"trigger_anger", 20},
              {"buff_id", 59},
              {"buff_rate", "10000"}});
    fx.skill({{"id", 209},
              {"type", 8},
              {"target_type", 10},
              {"trigger_anger", 20},
              {"buff_id", 68},
              {"buff_rate", "10000"}});
    fx.skill({{"id", 265}, {"type", 1}, {"target_type", 1}, {"effect", 65}, {"special_num", 3}, {"trigger_anger", 30}});
    fx.skill({{"id", 300},
              {"type", 1},
              {"hidden_skill", 3},
              {"target_type", 2},
              {"trigger_anger", 40},
              {"cool_time", 3000}});
    // Passives.
    const auto passive = [&](int id, int effect, const char* rate, const char* value) {
        fx.skill({{"id", id}, {"type", 7}, {"effect", effect}, {"effect_rate", rate}, {"effect_value", value}});
    };
    passive(705, 5, "3000", "20");
    passive(706, 6, "3000", "0");
    passive(707, 7, "3000", "30");
    passive(709, 9, "2000", "50");
    fx.skill({{"id", 757}, {"type", 7}, {"effect", 57}, {"effect_rate", "3"}, {"triggerSkill", 202}});
    fx.skill({{"id", 737}, {"type", 7}, {"effect", 37}, {"special_num", 1}});
    const auto triggered = [&](int id, int type, const char* rate) {
        fx.skill(
            {{"id", id}, {"type", 7}, {"trigger_hurtType", type}, {"triggerSkill", 201}, {"triggerSkill_rate", rate}});
    };
    triggered(711, 1, "2000");
    triggered(719, 9, "3000");
    triggered(710, 10, "4");
    triggered(716, 16, "1500");
    fx.skill({{"id", 790},
              {"type", 10},
              {"effect", 15},
              {"effect_rate", "10000"},
              {"effect_value", "30"},
              {"special_num", 1},
              {"level", 1}});
    fx.buff({{"id", 59}, {"type", 59}, {"value", "201"}, {"last_type", 3}, {"last_num", 2}, {"is_repeat", 1}});
    fx.buff({{"id", 68}, {"type", 68}, {"value", "201"}, {"last_type", 3}, {"last_num", 2}, {"is_repeat", 1}});

    fx.hero(0, Fighter().hp(2400).force(160).agility(30).spell({201, 1}).passives({{705, 1}, {711, 1}, {300, 1}}));
    fx.hero(1, Fighter().hp(2000).force(120).agility(60).spell({208, 1}).passives({{706, 1}, {790, 1}}));
    fx.hero(3, Fighter().hp(2600).force(140).agility(45).spell({202, 1}).passives({{757, 1}, {737, 1}, {710, 1}}));
    fx.hero(4, Fighter().hp(1800).magic(200).agility(50).spell({203, 1}).passives({{709, 1}, {716, 1}}));
    fx.enemy(
        9, Fighter().hp(2400).force(150).agility(40).attr({{12, 3000}}).spell({265, 1}).passives({{707, 1}, {719, 1}}));
    fx.enemy(10, Fighter().hp(2200).force(130).agility(55).spell({209, 1}).passives({{706, 1}, {737, 1}}));
    fx.enemy(12, Fighter().hp(2600).force(170).agility(35).spell({201, 1}).passives({{705, 1}, {300, 1}}).anger(60));
    fx.enemy(13, Fighter().hp(2000).force(110).agility(65).spell({202, 1}).passives({{757, 1}, {710, 1}, {709, 1}}));
    fx.info.angerSelf = fx.info.angerEnemy = 100;
}

using ActionKey = std::tuple<int, int, int, bool, std::vector<double>>;

class FightReactionFights : public test::FightControllerFixture {
protected:
    /// Skips one whole fight with the rules drawn from a seed; the started actions.
    std::vector<ActionKey> playedFight(std::uint64_t seed) {
        rules.reseed(seed);
        skipFight();
        frames(2.0);
        EXPECT_TRUE(fights->lastEndFightMsg) << "seed " << seed;
        const FightRoleManager& grid = *fights->getFightRoleMgr();
        for (FightRole* f : grid.allRoles()) {
            const std::string where = "seed " + std::to_string(seed) + " slot " + std::to_string(f->pos());
            EXPECT_GE(f->currHp, 0) << where;
            EXPECT_LE(f->currHp, f->maxhp) << where;
            EXPECT_GE(f->role_anger, 0) << where;
            EXPECT_LE(f->role_anger, f->role_angerMax) << where;
        }
        for (bool side : {false, true}) {
            EXPECT_GE(grid.anger(side), 0) << "seed " << seed;
            EXPECT_LE(grid.anger(side), grid.fullAnger) << "seed " << seed;
        }
        std::vector<ActionKey> played;
        for (const FightActionPtr& a : fights->getFightRoundMgr()->actionList) {
            if (a->unExecute) continue;
            std::vector<double> hurts;
            for (const FightTargetResult& t : a->targetlist.value_or(TargetList{})) hurts.push_back(t.hurt);
            played.emplace_back(a->attackerpos, a->skillid.skillId, a->triggerType.value_or(0),
                                a->bBackAttack.value_or(false), std::move(hurts));
        }
        receive(s2c::FIGHT_RESULT{});
        return played;
    }
};

TEST_F(FightReactionFights, EverySeedEndsInRangeAndReplaysTheSame) {
    reactiveFight(fx);
    boot();
    std::set<int> triggerTypes;
    int manual = 0;
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        const auto played = playedFight(seed);
        EXPECT_FALSE(played.empty());
        for (const ActionKey& a : played) triggerTypes.insert(std::get<2>(a));
        for (const FightActionPtr& a : fights->getFightRoundMgr()->actionList)
            if ((a->bManualAction || a->bAngerManualAction) && !a->unExecute) ++manual;
    }
    // Between them the fights reach the reactions: counters by a triggered skill (1), follow-ups after a crit (9),
    // help and end-add attacks (5), team attacks (10) and triggered skills of type 16; and the AI's skills.
    for (int type : {1, 5, 9, 10, 16}) EXPECT_TRUE(triggerTypes.count(type)) << "trigger type " << type;
    EXPECT_GT(manual, 0);
    EXPECT_EQ(playedFight(7), playedFight(7));
}

}  // namespace
}  // namespace nf::fight
