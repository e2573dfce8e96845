// The hero list: built from the server's records, kept current by its messages, sorted with ties by instance id,
// held back by the refresh lock and the login gate, and emptied by a restart.
#include <gtest/gtest.h>

#include "game/connection/CommonManager.h"
#include "game/features/guild_practice/FactionPracticeManager.h"
#include "game/heroes/HeroFixture.h"
#include "game/model/CardEquipment.h"
#include "messages/connection.h"
#include "messages/guild.h"
#include "messages/heroes.h"
#include "messages/login.h"
#include "support/QuietConnectionHost.h"

namespace nf::model {
namespace {

using test::HeroFixture;

// Delivers hero messages to a CardRoleManager, or places heroes with add, and reads the result
// back by template id, instance id and list position. The player's info comes first, in the
// constructor, because the main hero takes its name from it. Line-ups come from sources, which the
// tests fill by hand and to which a removal writes back. Power totals depend on the refresh lock
// and on the login state, and CardRoleLoginTest sets up a connection to try both.
struct CardRoleManagerTest : HeroFixture {
    CardRoleManagerTest() {
        makePlayer();
        s2c::PLAYER_INFO info;
        // Instance 7 and template 77 match the first record of list, which is what ties that hero
        // to the player.
        info.playerId = 7;
        info.playerName = "林清风";
        info.profession = 77;
        info.level = 5;
        info.exp = 0;
        info.serverTime = static_cast<std::int64_t>(device) * 1000;
        deliver(info);
    }
    s2c::GET_ROLE list() {
        s2c::GET_ROLE m;
        m.rolelist = std::vector<s2c::HeroRecord>{record(77, 7), record(1, 7001, 11, 1), record(33, 7002)};
        return m;
    }
};

TEST_F(CardRoleManagerTest, TheListBuildsEveryHeroAndNamesTheMainOneAfterThePlayer) {
    int announced = 0;
    director->listen(scope, CardRoleManager::GET_ROLE, [&](const s2c::GET_ROLE&) { ++announced; });
    deliver(list());
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(heroes->getRoleNum(), 3);
    EXPECT_EQ(heroes->getRoleById(77)->name, "林清风");
    EXPECT_EQ(heroes->getRoleById(1)->getpower(), 2480);
    EXPECT_EQ(heroes->getRoleByGmid(7002)->id, 33);
    // Positions count from 1, the third record being 3, so 0 is free to mean not found.
    EXPECT_EQ(heroes->getIndexByGmid(7002), 3);
    EXPECT_EQ(heroes->getIndexByGmid(999), 0);
    EXPECT_FALSE(heroes->getRoleById(2));
}

TEST_F(CardRoleManagerTest, LevelAndExperienceMessagesReachTheirHero) {
    deliver(list());
    int levels = 0;
    director->listen(scope, CardRoleManager::LEVEL_INFO, [&] { ++levels; });
    // The fields are instance, level and experience: 7001 goes from level 11 to 12, so its power
    // must rise above 2480.
    deliver(s2c::LEVEL_INFO{7001, 12, 40});
    const auto hero = heroes->getRoleById(1);
    EXPECT_EQ(hero->level, 12);
    EXPECT_EQ(hero->curExp, 40);
    EXPECT_GT(hero->getpower(), 2480);
    deliver(s2c::LEVEL_INFO{424242, 3, 0});  // nobody: dropped
    EXPECT_EQ(levels, 1);

    deliver(s2c::EXP_CHANGED{7001, 77});
    EXPECT_EQ(hero->curExp, 77);
    EXPECT_EQ(player->getExpCur(), 0);
    deliver(s2c::EXP_CHANGED{7, 55});  // the main hero: the player's experience too
    EXPECT_EQ(heroes->getRoleById(77)->curExp, 55);
    EXPECT_EQ(player->getExpCur(), 55);
}

TEST_F(CardRoleManagerTest, GainedHeroesGoLastAndRemovedOnesLeaveListAndLineUps) {
    deliver(list());
    HeroPtr gained;
    director->listen(scope, CardRoleManager::OBTAIN_PARTNER, [&](const HeroPtr& h) { gained = h; });
    deliver(s2c::OBTAIN_PARTNER{record(2, 7003)});
    ASSERT_TRUE(gained);
    // objectAt counts from 1 and may give null; the 0 then makes the comparison fail instead of
    // crashing the test.
    EXPECT_EQ(heroes->cardRoleList.objectAt(4) ? *heroes->cardRoleList.objectAt(4) : 0, 2);

    // Removing 7003 leaves a 0 in its place instead of closing the gap, so 7001 keeps the second
    // place.
    sources->lineups[1] = {7003, 7001};
    std::optional<HeroGmId> removed;
    director->listen(scope, CardRoleManager::REMOVE_PARTNER, [&](const HeroGmId& id) { removed = id; });
    deliver(s2c::REMOVE_PARTNER{7003});
    EXPECT_EQ(removed, 7003);
    EXPECT_FALSE(heroes->getRoleById(2));
    EXPECT_EQ(heroes->cardRoleList.indexOf(2), -1);
    EXPECT_EQ(sources->lineups[1], (std::vector<HeroGmId>{0, 7001}));
    EXPECT_EQ(gained->id, 2);  // the object outlives its removal for whoever holds it
}

TEST_F(CardRoleManagerTest, FreeHeroesAreThoseOffTheFightLineUpsOrOffTheMainOne) {
    deliver(list());
    heroes->getRoleById(1)->setPos(2);
    heroes->updateUsedCardList = true;
    EXPECT_EQ(heroes->getUsedCardNum(), 1);
    // Arena (5) and the second double team (11) count; the tenth place and other line-ups do not.
    sources->lineups[5] = {0, 7002};
    sources->lineups[11] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 7};
    sources->lineups[3] = {7};
    EXPECT_TRUE(heroes->isRoleUsed(7002));
    EXPECT_FALSE(heroes->isRoleUsed(7));
    EXPECT_FALSE(heroes->isRoleUsed(7001)) << "the main line-up's place is the line-up store's, not the hero's";
    const auto templates = [](const QKArray<HeroPtr>& list) {
        std::vector<int> ids;
        for (const auto& hero : list) ids.push_back(hero->id);
        return ids;
    };
    EXPECT_EQ(templates(heroes->getNotUsed()), (std::vector<int>{1, 77}));
    // The arena does not count here, so 33 is free although it stands there. Template 1 is out by
    // its place 2 in the main line-up, and 77 is the instance passed in.
    EXPECT_EQ(templates(heroes->getOtherNotUsed(7)), (std::vector<int>{33}));
}

TEST_F(CardRoleManagerTest, PushedPracticeReachesEveryHeroItNames) {
    auto& practice = game.emplace<guild_practice::FactionPracticeManager>();
    deliver(list());
    s2c::PLAYER_PRACTICE_INFOS info;
    info.playerPracticeInfos = std::vector<s2c::PracticeHouseRecord>{{2, 7002, 1, 1000}};
    // A record is instance, type and level. 7001 has two, which must both be kept, and 424242
    // belongs to no hero and is skipped.
    info.partnerPracticeInfos =
        std::vector<s2c::PartnerPracticeRecord>{{7001, 1, 3}, {424242, 1, 9}, {7001, 3, 1}, {7002, 1, 2}};
    deliver(info);
    EXPECT_EQ(heroes->getRoleById(1)->getFactionPracticeLevelByType(1), 3);
    EXPECT_EQ(heroes->getRoleById(1)->getFactionPracticeLevelByType(3), 1);
    EXPECT_EQ(heroes->getRoleById(33)->getFactionPracticeLevelByType(1), 2);
    EXPECT_TRUE(practice.checkRoleInHouseByGmId(7002));
    EXPECT_FALSE(practice.checkRoleInHouseByGmId(7001));

    // A later push replaces the named houses and heroes, and leaves the rest.
    info.playerPracticeInfos = std::vector<s2c::PracticeHouseRecord>{{3, 7001, 1, 2000}};
    // Naming 7001 again replaces its whole set: type 1, not repeated, falls from 3 to 0. 7002 is
    // not named and keeps its 2. Houses are replaced by number, so house 2 still holds 7002.
    info.partnerPracticeInfos = std::vector<s2c::PartnerPracticeRecord>{{7001, 3, 2}};
    deliver(info);
    EXPECT_EQ(heroes->getRoleById(1)->getFactionPracticeLevelByType(1), 0);
    EXPECT_EQ(heroes->getRoleById(33)->getFactionPracticeLevelByType(1), 2);
    EXPECT_TRUE(practice.checkRoleInHouseByGmId(7002));
    EXPECT_TRUE(practice.checkRoleInHouseByGmId(7001));
    practice.restart();
    EXPECT_FALSE(practice.checkRoleInHouseByGmId(7002));
}

TEST_F(CardRoleManagerTest, AnotherPlayersPieceHasAHoleForEachOfItsGemsAndIsFiledNowhere) {
    constexpr int kSword = 2003, kGem = 1211;
    // No record gives no piece, so a caller may pass a null pointer but must check the result.
    EXPECT_FALSE(heroes->getOtherPlayerEquip(nullptr));
    s2c::OtherEquipRecord record;
    record.id = kSword;
    record.level = 4;
    record.base_attr = "2_100";
    // The number of open holes comes from this list: two gems make maxGem 2. With one hole open,
    // the second gem would be dropped when the attributes are updated.
    record.gemid = std::vector<s2c::HoleGemRecord>{{1, kGem}, {2, kGem}};
    record.equipHide = 1;
    record.starAddPer = 500;
    const auto piece = heroes->getOtherPlayerEquip(&record);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->maxGem, 2);
    EXPECT_EQ(piece->getGemPos(2), kGem);
    EXPECT_EQ(piece->equipHide, 1);
    EXPECT_EQ(piece->getStarAddAttrPercent().percent, 500);
    EXPECT_GT(piece->getpower(), 0);
    EXPECT_EQ(piece->gmId, 0) << "filed nowhere, it has no instance of its own";
}

TEST_F(CardRoleManagerTest, SortsBreakTiesByInstanceIdAndSkipWorkWhenNothingChanged) {
    add(33, 10);
    add(34, 30);
    add(35, 20);
    for (auto& [id, hero] : heroes->cardRoleDataList) hero->power = 100;  // equal quality 1, power and stars
    heroes->reSortStrategy();
    EXPECT_EQ(heroes->getSortType(), 1);
    const auto order = [&] {
        std::vector<int> ids;
        for (const int id : heroes->cardRoleList) ids.push_back(id);
        return ids;
    };
    // With all else equal the greater instance id goes first: 30, 20, 10.
    EXPECT_EQ(order(), (std::vector<int>{34, 35, 33}));

    // Writing power directly does not mark the list as changed, so the next sort is skipped and
    // the old order stays. markAttributesChanged is what lets 33, now at 500, move to the front.
    heroes->getRoleById(33)->power = 500;
    heroes->reSortStrategy();  // no totals recomputed since the last sort
    EXPECT_EQ(order(), (std::vector<int>{34, 35, 33}));
    heroes->markAttributesChanged();
    heroes->reSortStrategy(2);
    EXPECT_EQ(order(), (std::vector<int>{33, 34, 35}));

    heroes->reSortStrategy(3);
    EXPECT_EQ(heroes->getSortType(), 3);
    EXPECT_EQ(order(), (std::vector<int>{33, 34, 35}));
}

TEST_F(CardRoleManagerTest, TheLockHoldsPowerRefreshesAndARestartEmptiesTheList) {
    deliver(list());
    const auto hero = heroes->getRoleById(1);
    // A refresh would give 2480, so finding the 1 unchanged shows that UpdatePower did nothing.
    hero->power = 1;
    hero->UpdatePower();
    EXPECT_EQ(hero->getpower(), 1);  // locked until the town is entered
    heroes->unlockRefresh();
    hero->UpdatePower();
    EXPECT_EQ(hero->getpower(), 2480);

    // Both fields are moved off their defaults so that the reset by restart can be seen.
    heroes->isOnlySelfPower = true;
    heroes->openArmyIndex = 5;
    heroes->restart();
    EXPECT_EQ(heroes->getRoleNum(), 0);
    EXPECT_TRUE(heroes->cardRoleDataList.empty());
    EXPECT_TRUE(heroes->isRefreshLocked());
    EXPECT_FALSE(heroes->isOnlySelfPower);
    EXPECT_EQ(heroes->openArmyIndex, 1);
    // The local pointer keeps the object alive past the restart, which clears it: code that holds
    // on to a hero must expect an id of 0.
    EXPECT_EQ(hero->id, 0);  // disposed
}

TEST_F(CardRoleManagerTest, TheDetailListPutsTheLineUpFirstAndEveryOtherHeroOnce) {
    deliver(list());
    add(4, 7004);  // quality 6
    const auto page = heroes->getSortStrategy(1, 2);
    EXPECT_EQ(page.length(), 4);
    EXPECT_EQ(page.indexOf(33), 4);  // the weakest last by power
    // These are template ids, whereas sources->lineups holds instance ids. 33 moves from last to
    // first, and the length of 4 shows that it is not listed twice.
    sources->lineupOrder[1] = {33, 1};
    const auto withLineUp = heroes->getSortStrategy(1, 2);
    EXPECT_EQ(withLineUp.length(), 4);
    EXPECT_EQ(withLineUp.indexOf(33), 1);
    EXPECT_EQ(withLineUp.indexOf(1), 2);
    EXPECT_TRUE(heroes->skillListFlag(7004));
    EXPECT_FALSE(heroes->skillListFlag(7001));  // quality 5 without a grade-up row
    EXPECT_FALSE(heroes->skillListFlag(999));   // nobody counts as quality 0
}

TEST_F(CardRoleManagerTest, SkillsReplacedByStarStepsDoNotChain) {
    // No shipped hero replaces a skill yet: every skill stays in force.
    EXPECT_EQ(heroes->isSkillReplace(1, 5, 10011), (std::pair<int, int>{10011, 0}));
    EXPECT_EQ(heroes->getReplaceOldSkill(1, 5, 10011), 10011);
    // A star the server sent past the hero's rows ends the walk with them.
    EXPECT_EQ(heroes->isSkillReplace(1, 2147483647, 10011), (std::pair<int, int>{10011, 0}));
}

// Delivers no player info and no hero list, so the test can set the login state before its single
// hero is added.
struct CardRoleLoginTest : HeroFixture {};

TEST_F(CardRoleLoginTest, NoTotalsBeforeTheLoginCompletesAndAReLoginLiftsTheLock) {
    auto& f = *this;
    f.game.emplace<test::QuietConnectionHost, connection::ConnectionHost>();
    auto& connection = f.game.emplace<connection::CommonManager>();
    // The state must be false before the hero is added for its total to come out as 0. The lock is
    // then lifted and the login completed before refreshAllRolePower, which counts the 2480.
    connection.setLoginCompleteState(false);
    const auto hero = f.add(1, 101, 11, 1);
    EXPECT_EQ(hero->getpower(), 0);
    f.heroes->unlockRefresh();
    connection.setLoginCompleteState(true);
    f.heroes->refreshAllRolePower();
    EXPECT_EQ(hero->getpower(), 2480);

    // A reconnect's reload sets the lock again; the completed re-login lifts it, so later changes count.
    f.heroes->freshLock = true;
    // The message itself lifts the lock here, with no call to unlockRefresh.
    f.deliver(s2c::RE_CONNECT_COMPLETE{});
    EXPECT_FALSE(f.heroes->isRefreshLocked());
}

}  // namespace
}  // namespace nf::model
