// The north cave's run on the shipped twelve floors: the state that the floors passed, the chests taken and the buff
// offers give, what a lost or won fight changes, the accepted options, the bought buffs' totals and the sweep.
#include <gtest/gtest.h>

#include "game/features/cave/NorthClimbManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/cave.h"

namespace nf::test {
namespace {

using cave::CaveState;
using cave::NorthClimbManager;

struct NorthClimbManagerTest : PlayerFixture {
    NorthClimbManagerTest() {
        north = &game.emplace<NorthClimbManager>();
        makePlayer();
        north->needGetInfo = false;  // the details refresh; no map opens here
    }
    /// A run at `current` (0: all cleared) with chests taken, the buff offers given and floors 1-12 held.
    void details(int current, int chests, std::vector<s2c::CaveAttributeRecord> offers = {}, bool failed = false) {
        s2c::NORTH_CAVE_DETAILS m;
        m.currentId = current;
        m.maxSweepCount = 6;
        m.tokens = 40;
        m.chestGotMark = chests;
        m.remainResetCount = 1;
        m.hasNotPass = failed;
        m.gameLevel.emplace();
        for (int f = 1; f <= 12; ++f) m.gameLevel->push_back({f, f, f < current ? 2 : 0, std::vector<int>{3, 4}, 0});
        m.attribute = std::move(offers);
        deliver(m);
    }
    NorthClimbManager* north = nullptr;
};

TEST_F(NorthClimbManagerTest, TheStateFollowsFloorsChestsAndOffers) {
    EXPECT_EQ(north->maxLength, 12);
    struct Case {
        int current, chests;
        bool offerPending;
        CaveState state;
        int floor;
    };
    for (const Case& c : {Case{1, 0, false, CaveState::Fight, 1}, Case{3, 0, false, CaveState::Fight, 3},
                          Case{4, 0, false, CaveState::Chest, 3},  // the chest of round 1 waits
                          Case{4, 1, false, CaveState::Fight, 4},  // taken, and no offer: on to floor 4
                          Case{4, 1, true, CaveState::Buff, 3}, Case{0, 3, false, CaveState::Chest, 12},
                          Case{0, 4, false, CaveState::AllPassed, 12}}) {
        std::vector<s2c::CaveAttributeRecord> offers;
        if (c.offerPending) offers.push_back({1, std::vector<int>{1, 2, 3}, 0, false});
        details(c.current, c.chests, offers);
        EXPECT_EQ(north->mathFloorState(), c.state) << c.current << "/" << c.chests;
        EXPECT_EQ(north->floor, c.floor) << c.current << "/" << c.chests;
    }
}

TEST_F(NorthClimbManagerTest, ALostFightOnlyFailsTheRunAndAWinMovesOn) {
    details(2, 0);
    north->sectionId = 2;
    deliver(s2c::CHALLENGE_NORTH_CAVE_RESULT{0, 3, 99});
    EXPECT_TRUE(north->isFail);
    EXPECT_EQ(north->floorMax, 2);
    EXPECT_EQ(north->northDiamod, 40);
    EXPECT_EQ(north->floorRecord(2)->score, 0);

    details(2, 0);
    EXPECT_FALSE(north->isFail);  // a details message without the failure mark
    north->mathFloorState();
    deliver(s2c::CHALLENGE_NORTH_CAVE_RESULT{3, 3, 55});
    EXPECT_EQ(north->floorMax, 3);
    EXPECT_EQ(north->floorRecord(2)->score, 3);
    EXPECT_EQ(north->northDiamod, 55);
    EXPECT_EQ(north->floor, 3);
}

TEST_F(NorthClimbManagerTest, TheAcceptedOptionsOfTheFloorFought) {
    details(1, 0);
    const auto record = north->floorRecord(1);
    north->sectionId = 1;
    for (const auto& [choice, accepted] : {std::pair{0, std::vector<int>{}},
                                           {1, std::vector<int>{3}},
                                           {2, std::vector<int>{4}},
                                           {3, std::vector<int>{3, 4}}}) {
        record->choice = choice;  // the option popup writes the record itself
        EXPECT_EQ(north->getNowFloorOption(), accepted) << choice;
    }
    // New options clear the choice on the same record.
    deliver(s2c::NORTH_CAVE_CHANGE_OPTION_SUCCESS{1, std::vector<int>{5, 6}});
    EXPECT_EQ(record->options, (std::vector<int>{5, 6}));
    EXPECT_EQ(record->choice, 0);
    deliver(s2c::NORTH_CAVE_CHANGE_OPTION_SUCCESS{40, std::vector<int>{5, 6}});  // a floor not held: nothing
}

TEST_F(NorthClimbManagerTest, BoughtBuffsSumByAttributeAndDeclinedOnesCostNothing) {
    // Buffs 1 and 5 raise the same attribute by 5% and 10%; round 3 declined its offer.
    details(10, 3,
            {{1, std::vector<int>{1, 2, 3}, 1, false},
             {2, std::vector<int>{5, 6, 7}, 5, false},
             {3, std::vector<int>{2, 3, 4}, 0, true}});
    const auto [sums, bought] = north->getAttributeInfo();
    EXPECT_EQ(bought, 2);
    EXPECT_EQ(sums.at(1), 15);
    EXPECT_EQ(sums.size(), 1u);

    details(7, 2, {{1, std::vector<int>{1, 2, 3}, 1, false}, {2, std::vector<int>{5, 6, 7}, 0, false}});
    north->mathFloorState();
    ASSERT_TRUE(north->getNorthCaveAttributeInfoByFloor());
    deliver(s2c::NORTH_CAVE_ATTRIBUTE_CHOICE_SUCCESS{s2c::CaveAttributeRecord{2, std::vector<int>{5, 6, 7}, 0, true}});
    EXPECT_EQ(north->northDiamod, 40);
    EXPECT_EQ(north->mathFloorState(), CaveState::Fight);
    EXPECT_EQ(north->floor, 7);
}

TEST_F(NorthClimbManagerTest, ASweepStarsTheFloorsItPassedAndAResetEmptiesTheRun) {
    details(4, 1);
    s2c::NORTH_CAVE_SWEEP_RESULT sweep{6, 70, std::vector<s2c::CaveSweepRecord>{}};
    sweep.result->push_back({4, 20, 20, 0, 100, std::vector<s2c::DropItem>{}});
    sweep.result->push_back({5, 20, 20, 0, 100, std::vector<s2c::DropItem>{}});
    sweep.result->push_back({40, 20, 20, 0, 100, std::vector<s2c::DropItem>{}});  // no such floor: no stars
    deliver(sweep);
    EXPECT_EQ(north->floorMax, 6);
    EXPECT_EQ(north->northDiamod, 70);
    EXPECT_EQ(north->floorRecord(4)->score, 3);
    EXPECT_EQ(north->floorRecord(5)->score, 3);

    deliver(s2c::RESET_NORTH_CAVE_RESULT{});
    EXPECT_EQ(north->floorMax, 1);
    EXPECT_EQ(north->northDiamod, 0);
    EXPECT_TRUE(north->northCaveFloorInfo().empty());
    EXPECT_EQ(north->remainResetCount, 1);  // only the details that follow change it
}

}  // namespace
}  // namespace nf::test
