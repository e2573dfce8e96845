// Seeded random fights, skipped to their end over skills and passives that between them give many buff types and
// active effects: every fight ends, and hit points (no fighter here raises its maximum) and anger stay in range.
// The fights' own log is kept for the fight being played and printed only when it fails: ten thousand fights'
// debug lines would make a log of a hundred megabytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>

#include "framework/core/Random.h"
#include "game/data/BaseDataManager.h"
#include "game/data/SkillBaseTable.h"
#include "game/fight/FightManager.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"
#include "messages/fight.h"
#include "support/FightControllerFixture.h"
#include "support/LogCapture.h"

namespace nf::fight {
namespace {

using test::Fighter;

// Buff ids are 30000 + their type.
int buffOf(int type) { return 30000 + type; }

class FightRandomFightsTest : public test::FightControllerFixture {
protected:
    void rows() {
        struct Buff {
            int type, good, lastType, lastNum;
            const char* value;
            const char* params;
            int formula = 0;
            const char* rate = "";
            int isRepeat = 0;
        };
        const Buff buffs[] = {
            {1, 0, 1, 2, "1_-20_0", "2_10"},
            {2, 0, 1, 2, "18_-2_0", ""},
            {10, 0, 1, 1, "", ""},
            {12, 0, 1, 1, "", ""},
            {14, 0, 1, 1, "", ""},
            {15, 0, 2, 2, "", ""},
            {16, 0, 1, 2, "", ""},
            {17, 1, 2, 2, "1_30_0", ""},
            {18, 0, 1, 2, "", ""},
            {19, 1, 1, 2, "20", ""},
            {25, 0, 1, 3, "", ""},
            {26, 0, 1, 3, "", ""},
            {27, 1, 3, 1, "", ""},
            {30, 1, 3, 2, "20", "1"},
            {50, 0, 2, 3, "1_-10_0", "5_2"},
            {53, 1, 4, 2, "", ""},
            {56, 1, 1, 1, "", ""},
            {57, 1, 1, 2, "18_10_0", "", 4, "", 0},
            {58, 1, 1, 2, "1_200_0", ""},
            {61, 1, 6, 2, "3000", ""},
            {64, 1, 3, 1, "", ""},
            {81, 0, 3, 1, "50", ""},
            {84, 1, 3, 1, "", ""},
            {86, 0, 1, 1, "", ""},
            {88, 1, 3, 1, "", ""},
            {98, 1, 1, 1, "", ""},
            {99, 1, 1, 1, "10", ""},
            {502, 0, 2, 3, "1_-5_0", "1_3"},
            {40, 1, 1, 4, "30041", "", 3, "2"},
            {41, 1, 3, 9, "", "", 0, "", 1},
            {42, 1, 3, 9, "30041", "0", 2, "3", 1},
            {11, 0, 1, 1, "", ""},
            {13, 0, 1, 1, "", ""},
            {63, 0, 1, 1, "", ""},
            {76, 0, 1, 2, "10", ""},
            {77, 1, 1, 2, "40", ""},
            {78, 1, 1, 2, "", ""},
            {79, 1, 4, 1, "", ""},
            {83, 1, 3, 1, "", ""},
            {85, 1, 1, 2, "1_150_0", ""},
            {503, 1, 1, 1, "", ""},
            {505, 0, 1, 1, "", ""},
            {509, 0, 1, 1, "", ""},
            {512, 0, 1, 2, "", ""},
        };
        for (const Buff& b : buffs) {
            fx.buff({{"id", buffOf(b.type)},
                     {"type", b.type},
                     {"good_buff", b.good},
                     {"is_replace", 1},
                     {"is_repeat", b.isRepeat},
                     {"last_type", b.lastType},
                     {"last_num", b.lastNum},
                     {"value", b.value},
                     {"params", b.params},
                     {"buff_formula", b.formula},
                     {"buff_rate", b.rate}});
        }
        // Skills that stand in for plain attacks half of the time, each with its buff or effect.
        int id = 5000;
        // Between them the skills aim by every target type.
        for (int type : {1,   2,  10, 12, 14, 15, 16, 18, 25, 26, 30, 50, 57,  64,  81,  86,
                         502, 40, 42, 11, 13, 63, 76, 77, 78, 79, 83, 85, 503, 505, 509, 512}) {
            fx.skill({{"id", ++id},
                      {"type", 1},
                      {"hidden_skill", 1},
                      {"trigger_rate", 5000},
                      {"target_type", 1 + id % 28},
                      {"target_num", "2"},
                      {"outside", 1.0},
                      {"buff_id", buffOf(type)},
                      {"buff_rate", "6000"},
                      {"level", 1}});
            skills_.push_back(id);
        }
        for (int effect :
             {1, 2, 3, 4, 8, 10, 14, 15, 16, 21, 24, 26, 28, 29, 31, 32, 33, 58, 60, 67, 70, 71, 73, 75, 77}) {
            fx.skill({{"id", ++id},
                      {"type", 1},
                      {"hidden_skill", 1},
                      {"trigger_rate", 5000},
                      {"target_type", 1 + id % 28},
                      {"target_num", "2"},
                      {"outside", 1.0},
                      {"effect", effect},
                      {"effect_rate", "5000"},
                      {"effect_value", "10"},
                      {"level", 1}});
            skills_.push_back(id);
        }
        for (int type : {2, 3, 8, 10, 12, 15}) {
            fx.skill({{"id", ++id},
                      {"type", type},
                      {"hidden_skill", 1},
                      {"trigger_rate", 3000},
                      {"target_type", 8},
                      {"outside", 1.0},
                      {"buff_id", buffOf(type == 8 ? 61 : 17)},
                      {"buff_rate", "10000"},
                      {"level", 1}});
            skills_.push_back(id);
        }
        // Passives: permanent buffs of guards, undying and shields; plain-attack buffs; reflection and revival.
        for (int type : {61, 56, 58, 19, 27, 98, 53, 84, 88, 99}) {
            fx.skill({{"id", ++id}, {"type", 7}, {"hidden_skill", 2}, {"buff_id", buffOf(type)}, {"level", 1}});
            passives_.push_back(id);
        }
        for (int effect : {5, 9, 35, 7}) {
            fx.skill({{"id", ++id},
                      {"type", 7},
                      {"effect", effect},
                      {"effect_rate", "3000"},
                      {"effect_value", "30"},
                      {"level", 1}});
            passives_.push_back(id);
        }
    }

    /// A line-up of up to six a side drawn from the seed.
    void lineUp(Random& draw) {
        fx.info.rolelist.clear();
        for (int side = 0; side < 2; ++side) {
            const int n = draw.range(1, 6);
            for (int i = 0; i < n; ++i) {
                const int slot = side * 9 + draw.range(0, 8);
                bool taken = false;
                for (const auto& r : fx.info.rolelist) taken = taken || r->posindex == slot;
                if (taken) continue;
                std::vector<FightSkillRef> passives{
                    {skills_[std::size_t(draw.range(0, int(skills_.size()) - 1))], 1},
                    {passives_[std::size_t(draw.range(0, int(passives_.size()) - 1))], 1}};
                fx.fighter(slot, Fighter()
                                     .hp(draw.range(500, 3000))
                                     .force(draw.range(50, 300))
                                     .defence(draw.range(10, 100))
                                     .agility(draw.range(1, 100))
                                     .attr({{12, double(draw.range(0, 800))}, {15, double(draw.range(0, 800))}})
                                     .passives(passives));
            }
        }
    }

    std::vector<int> skills_, passives_;
};

/// Prints the log of the fight being played when the test has failed on leaving its scope (an assertion leaves the
/// test from inside the fight).
struct FailedFightLog {
    const test::LogCapture& log;
    int seed;
    ~FailedFightLog() {
        if (!::testing::Test::HasFailure()) return;
        std::fprintf(stderr, "the log of seed %d:\n", seed);
        for (const auto& line : log.lines()) std::fprintf(stderr, "  %s\n", line.c_str());
    }
};

/// The seeds to fight: 1 to 200 in ./check; ./check fuzz sets NF_FIGHT_SEEDS to "201-10000" for the rest.
std::pair<int, int> seeds() {
    const char* range = std::getenv("NF_FIGHT_SEEDS");
    int from = 1, to = 200;
    if (range) std::sscanf(range, "%d-%d", &from, &to);
    return {from, to};
}

TEST_F(FightRandomFightsTest, SeededFightsEndWithHitPointsAndAngerInRange) {
    test::LogCapture fightLog;
    rows();
    fx.hero(0);
    fx.enemy(9);
    boot();
    const auto [first, last] = seeds();
    std::set<int> buffsGiven, effectsMarked, targetTypes;
    for (int seed = first; seed <= last; ++seed) {
        // Where a run that a sanitizer stops had got to, to within a hundred seeds.
        if ((seed - first) % 100 == 0) std::fprintf(stderr, "seeds from %d\n", seed);
        fightLog.clear();
        const FailedFightLog printedOnFailure{fightLog, seed};
        Random draw(std::uint64_t(seed) * 7919);
        lineUp(draw);
        rules.reseed(std::uint64_t(seed));
        fights->LeaveFight();
        skipFight();
        FightRoleManager& grid = *fights->getFightRoleMgr();
        for (FightRole* f : grid.allRoles()) {
            ASSERT_TRUE(std::isfinite(f->currHp)) << "seed " << seed << " slot " << f->pos();
            ASSERT_GE(f->currHp, 0) << "seed " << seed << " slot " << f->pos();
            ASSERT_LE(f->currHp, f->maxhp) << "seed " << seed << " slot " << f->pos();
        }
        ASSERT_GE(grid.selfAnger, 0) << seed;
        ASSERT_GE(grid.enemyAnger, 0) << seed;
        ASSERT_LE(grid.selfAnger, grid.fullAnger) << seed;
        ASSERT_LE(grid.enemyAnger, grid.fullAnger) << seed;
        frames(2.0);
        ASSERT_TRUE(fights->lastEndFightMsg) << "seed " << seed << " did not end";
        for (const FightActionPtr& a : fights->getFightRoundMgr()->actionList) {
            if (const data::SkillRow* row = data::db().GetSkillBaseInfo(a->skillid.skillId); row && a->targetlist)
                targetTypes.insert(row->target_type);
            for (const FightTargetResult& t : a->targetlist.value_or(TargetList{})) {
                if (t.triggerBufferID) buffsGiven.insert(t.triggerBufferID);
                if (t.activeEffect) effectsMarked.insert(t.activeEffect);
            }
        }
        receive(s2c::FIGHT_RESULT{});
    }
    // The fights went through most of what the rows give.
    EXPECT_GE(buffsGiven.size(), 28u);
    EXPECT_GE(effectsMarked.size(), 18u);
    EXPECT_GE(targetTypes.size(), 24u);
}

}  // namespace
}  // namespace nf::fight
