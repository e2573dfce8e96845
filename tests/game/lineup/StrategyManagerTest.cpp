// The main line-up: the server's change replies, whole line-ups and capacity, the hero position fields kept in step
// and the events the editor and the tutorial wait for.
#include <gtest/gtest.h>

#include <climits>

#include "game/features/lineup/LineupRules.h"
#include "game/lineup/LineupFixture.h"

namespace nf::test {
namespace {

using lineup::StrategyManager;

struct StrategyManagerTest : LineupFixture {
    StrategyManagerTest() {
        director->listen(scope, StrategyManager::UPDATE_STARTEGY_POS, [this](int p) { positions.push_back(p); });
        director->listen(scope, StrategyManager::UPDATE_GENERRAL_LIST, [this] { ++lists; });
        director->listen(scope, StrategyManager::armyLayerMoveSpecial, [this] { ++moves; });
        director->listen(scope, StrategyManager::armyLayerPutSpecial, [this] { ++puts; });
        a = add(1, 101);
        b = add(2, 102);
        c = add(3, 103);
    }
    void change(int from, int to, model::HeroGmId id) { deliver(s2c::WAR_MATIX_CONF_RESULT{from, to, id}); }
    void forget() { positions.clear(), lists = moves = puts = 0; }

    model::HeroPtr a, b, c;
    std::vector<int> positions;
    int lists = 0, moves = 0, puts = 0;
};

TEST_F(StrategyManagerTest, ChangeRepliesPlaceSwapAndTakeOffKeepingEveryHerosPosition) {
    conf(5, {101, 102});
    forget();

    // Onto an occupied position: the occupant leaves first.
    change(0, 2, 103);
    EXPECT_EQ(mainIds(), (std::vector<model::HeroGmId>{101, 103, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(b->pos, 0);
    EXPECT_EQ(b->getPosByFightType(1), 0);
    EXPECT_EQ(c->pos, 2);
    EXPECT_EQ(c->getPosByFightType(1), 2);
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(puts, 1);

    // Between two occupied positions: a swap, both positions announced, two placements.
    forget();
    change(1, 2, 101);
    EXPECT_EQ(mainIds(), (std::vector<model::HeroGmId>{103, 101, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(a->pos, 2);
    EXPECT_EQ(c->pos, 1);
    EXPECT_EQ(moves, 2);
    EXPECT_NE(std::find(positions.begin(), positions.end(), 1), positions.end());
    EXPECT_NE(std::find(positions.begin(), positions.end(), 2), positions.end());

    // Off the line-up; then an unknown hero changes nothing but still tells the screens.
    change(2, 0, 101);
    EXPECT_EQ(a->pos, 0);
    EXPECT_EQ(main->getFightRoleNum(), 1);
    forget();
    change(0, 4, 999);
    EXPECT_EQ(mainIds(), (std::vector<model::HeroGmId>{103, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(lists, 1);

    // The same position twice leaves the line-up as it was and still tells the screens and the tutorial.
    forget();
    change(1, 1, 103);
    EXPECT_EQ(mainIds(), (std::vector<model::HeroGmId>{103, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(c->pos, 1);
    EXPECT_EQ((std::pair(lists, puts)), (std::pair(1, 1)));
}

TEST_F(StrategyManagerTest, AReplyNamingAPositionOutsideTheGridChangesNothing) {
    conf(5, {101});
    forget();
    change(0, 10, 102);
    change(12, 1, 101);
    EXPECT_EQ(mainIds(), (std::vector<model::HeroGmId>{101, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(lists, 0);
}

TEST_F(StrategyManagerTest, TheWholeLineUpReplacesTheOldOneAndSetsTheCapacity) {
    conf(5, {101, 102});
    forget();
    s2c::WAR_MATIX_CONF message{
        3, std::vector<s2c::WarMatixPlace>{{103, 4}, {999, 0}, {101, 9}, {102, INT_MAX}, {102, INT_MIN}}};
    deliver(message);
    EXPECT_EQ(main->getMaxNum(), 3);
    // The unknown hero and the positions outside the grid (the largest and smallest the server can send) are skipped.
    EXPECT_EQ(mainIds(), (std::vector<model::HeroGmId>{0, 0, 0, 0, 103, 0, 0, 0, 0}));
    EXPECT_EQ((std::tuple(a->pos, b->pos, c->pos)), (std::tuple(0, 0, 5)));
    EXPECT_EQ(lists, 1);
    EXPECT_EQ((std::pair(moves, puts)), (std::pair(0, 0))) << "no tutorial event for a whole configuration";

    conf(4, {});
    EXPECT_EQ(main->getFightRoleNum(), 0);
    EXPECT_EQ(c->pos, 0);
    EXPECT_TRUE(main->canAddFightRole());

    // A capacity push tells nobody.
    forget();
    deliver(s2c::WAR_MATIX_SIZE_UPDATE{5});
    EXPECT_EQ(main->getMaxNum(), 5);
    EXPECT_EQ(lists, 0);
}

TEST_F(StrategyManagerTest, AWholeLineUpFromTheTypedStoreMovesKeptHeroesAndTakesOffMissingOnes) {
    conf(5, {101, 102});
    forget();
    lineup::LineupRecord next;
    next.set(3, 101);
    next.set(1, 103);
    main->updateFormation(next);
    EXPECT_EQ(mainIds(), (std::vector<model::HeroGmId>{103, 0, 101, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ((std::tuple(a->pos, b->pos, c->pos)), (std::tuple(3, 0, 1)));
    EXPECT_EQ(puts, 1);

    main->updateFormation(std::nullopt);  // an absent record is an empty one
    EXPECT_EQ(main->getFightRoleNum(), 0);
    EXPECT_EQ(a->pos, 0);
}

TEST_F(StrategyManagerTest, CountsAndFindersReadTheRecord) {
    conf(5, {0, 102, 0, 101, 0, 103});
    EXPECT_EQ(main->getFightRoleBySequence(2), a);
    EXPECT_EQ(main->getRoleByTemplateId(3), c);
    EXPECT_EQ(main->getRoleTemplateIdTable()[1], 2);

    // Equal power: the lower position wins.
    a->power = b->power = 500;
    c->power = 400;
    EXPECT_EQ(main->getTopPowerRole(), b);

    // A hero who leaves the player keeps his place until the next line-up message: counted, but no hero.
    s2c::REMOVE_PARTNER gone;
    gone.userId = 102;
    deliver(gone);
    EXPECT_EQ(main->getFightRoleNum(), 3);
    EXPECT_EQ(main->getRoleByIndex(2), nullptr);
    EXPECT_EQ(main->getFightRoleBySequence(1), a);

    main->restart();
    EXPECT_EQ(main->getMaxNum(), StrategyManager::kDefaultCapacity);
    EXPECT_EQ(main->getFightRoleNum(), 0);
}

TEST_F(StrategyManagerTest, AFullLineUpIsFinalAtFiveElseNamesTheLevelOfTheNextPlace) {
    // Places 3, 4 and 5 open at levels 5, 10 and 15.
    struct Case {
        int capacity, level;
        std::optional<std::string> message;
    };
    for (const Case& c : {Case{5, 1, "上阵人数已满"}, Case{2, 1, "队伍等级5级可上阵3人"},
                          Case{4, 9, "队伍等级15级可上阵5人"}, Case{4, 15, std::nullopt}, Case{9, 40, std::nullopt}})
        EXPECT_EQ(lineup::fullLineupMessage(c.capacity, c.level), c.message) << c.capacity << " at " << c.level;
}

}  // namespace
}  // namespace nf::test
