// What a line-up gives its members from features outside it: the homestead's level bonus and the treasure
// achievements reached (their attributes, power and effects, only while the server has them switched on).
#include <gtest/gtest.h>

#include "game/data/GameEnums.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/features/travel/AdventureTreasureManager.h"
#include "game/lineup/LineupFixture.h"
#include "messages/encounters.h"
#include "messages/login.h"
#include "messages/travel.h"

namespace nf::test {
namespace {

constexpr int kActiveEffect = 41;  // the effect the first dig achievements raise

struct LineupBonusTest : LineupFixture {
    LineupBonusTest() {
        game.emplace<travel::AdventureTreasureManager>();
        game.emplace<encounters::QiyuManager>();
        makePlayer();
        hero = add(1, 101, 10);
        conf(5, {101});
    }
    void switchTreasures(bool open) {
        s2c::SwitchRecord r;
        r.switchType = int(data::ServerSwitchType::WaBaoChengJiu);
        r.open = open;
        deliver(s2c::SERVER_SWITCH_INFO{r});
    }
    long long power() { return hero->getPowerByIdList({1}, 1); }
    double effect() { return hero->getTotalExtAttributeByFightType(1)[1].value(kActiveEffect); }
    model::HeroPtr hero;
};

TEST_F(LineupBonusTest, TreasureAchievementsReachedAddTheirPowerAndEffectsWhileSwitchedOn) {
    const long long plain = power();
    const double plainEffect = effect();

    // Three digs reached: the first three dig rows (powers 200, 400, 600; effects 1, 2, 3), no burial row.
    deliver(s2c::SEND_PLAYER_ADVENTURE_INFO{103, 0, 3, 0});
    EXPECT_EQ(power(), plain) << "the switch is off";
    switchTreasures(true);
    const long long withDigs = power();
    // Their attributes count in the hero's own weight too, so the power rises by more than the rows' powers.
    EXPECT_GT(withDigs, plain + 1200);
    EXPECT_EQ(hero->getPowerByFightType(1), withDigs);
    EXPECT_DOUBLE_EQ(effect(), plainEffect + 6);

    switchTreasures(false);
    EXPECT_EQ(power(), plain);
    EXPECT_DOUBLE_EQ(effect(), plainEffect);
}

TEST_F(LineupBonusTest, TheHomesteadsLevelRaisesEveryMember) {
    const long long plain = power();
    deliver(s2c::HOME_LEVEL_REPONSE{5});
    EXPECT_GT(power(), plain);
    deliver(s2c::HOME_LEVEL_REPONSE{0});
    EXPECT_EQ(power(), plain);
}

}  // namespace
}  // namespace nf::test
