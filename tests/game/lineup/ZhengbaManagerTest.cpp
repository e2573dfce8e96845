// The typed line-ups: edits that send the whole line-up and wait for the confirmation, the login list, the queries
// every mode asks, the editors' hero order, and the line-up power the heroes' bonds count in.
#include <gtest/gtest.h>

#include "game/data/GameEnums.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/features/tournaments/CrossZhengBaManager.h"
#include "game/features/trials/BloodFightManager.h"
#include "game/lineup/LineupFixture.h"
#include "messages/login.h"
#include "messages/mercenaries.h"
#include "messages/tournaments.h"

namespace nf::test::zhengba_manager_test {
namespace {

using lineup::ZhengbaManager;

std::vector<int> ids(const QKArray<int>& list) { return {list.begin(), list.end()}; }

struct ZhengbaManagerTest : LineupFixture {
    ZhengbaManagerTest() {
        director->listen(scope, ZhengbaManager::UPDATEFORMATIONSUCESS, [this] { ++confirmed; });
        a = add(1, 101);
        b = add(2, 102);
        c = add(3, 103);
        conf(5, {101});
    }
    model::HeroPtr a, b, c;
    int confirmed = 0;
};

TEST_F(ZhengbaManagerTest, EditsWaitForTheConfirmationAndTheLastSentLineUpIsApplied) {
    store->OnBattle(5, 101, 1);
    ASSERT_TRUE(store->pending());
    EXPECT_EQ(store->pending()->second, record({101}));
    EXPECT_TRUE(store->getFightList(5).empty());  // nothing changes before the server's word

    // A second send before the confirmation replaces the pending record.
    store->OnBattle(5, 102, 4);
    deliver(s2c::UPDATE_FORMATION_SUCESS{});
    EXPECT_EQ(store->getFightList(5), record({0, 0, 0, 102}));
    EXPECT_EQ(b->getPosByFightType(5), 4);
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(store->pending());

    // A confirmation without a pending record changes nothing.
    deliver(s2c::FORMATION_RESPONSE{});
    EXPECT_EQ(confirmed, 1);

    // A hero placed where another stands replaces him; a hero moved keeps one position.
    store->getFightList(5) = record({101, 0, 0, 102});
    store->OnBattle(5, 101, 4);
    EXPECT_EQ(store->pending()->second, record({0, 0, 0, 101}));
    store->ChangePos(5, 1, 4);
    EXPECT_EQ(store->pending()->second, record({102, 0, 0, 101}));
    deliver(s2c::FORMATION_RESPONSE{});
    EXPECT_EQ((std::pair(a->getPosByFightType(5), b->getPosByFightType(5))), (std::pair(4, 1)));

    // Taking a hero off: his position for the type goes.
    store->OutBattle(5, 102);
    deliver(s2c::FORMATION_RESPONSE{});
    EXPECT_EQ(store->getFightList(5), record({0, 0, 0, 101}));
    EXPECT_EQ(b->getPosByFightType(5), 0);
}

TEST_F(ZhengbaManagerTest, ALineUpGoesOutByTypeOrByIndexAndItsConfirmationLandsOnTheType) {
    std::vector<std::uint16_t> sent;
    game.get<net::NetClient>().setSendHeadHook([&sent](std::uint16_t code) { sent.push_back(code); });
    struct Case {
        int type;
        std::optional<int> index;
        std::uint16_t request;
    };
    // The ladder by type and by its own index; the defence and the grid trial by indexes that are not their types.
    const Case cases[] = {{13, std::nullopt, c2s::UPDATE_FORMATION::code},
                          {13, 13, c2s::FORMATION_REQUEST::code},
                          {5, lineup::StrategyType_Defence, c2s::FORMATION_REQUEST::code},
                          {12, lineup::StrategyIndexType_CHUANGZHEN, c2s::FORMATION_REQUEST::code}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.type);
        sent.clear();
        store->updateFormation(row.type, record({101, 0, 0, 103}), row.index);
        EXPECT_EQ(sent, std::vector<std::uint16_t>{row.request});
        ASSERT_TRUE(store->pending());
        EXPECT_EQ(store->pending()->first, row.type);  // the type is kept, never the index
        if (row.index)
            deliver(s2c::FORMATION_RESPONSE{});
        else
            deliver(s2c::UPDATE_FORMATION_SUCESS{});
        EXPECT_EQ(store->getFightList(row.type), record({101, 0, 0, 103}));
        EXPECT_EQ(c->getPosByFightType(row.type), 4);
    }
}

TEST_F(ZhengbaManagerTest, RefusedEditsSendNothing) {
    store->getFightList(10) = record({101});
    store->OnBattle(10, 999, 2);  // not the player's
    EXPECT_FALSE(store->pending());
    store->OutBattle(10, 101);  // the last hero
    EXPECT_FALSE(store->pending());
    store->ChangePos(10, 1, 10);  // outside the grid
    EXPECT_FALSE(store->pending());
}

TEST_F(ZhengbaManagerTest, ThePendingMainLineUpGoesToTheMainLineUpWhole) {
    store->OnBattle(1, 102, 3, lineup::StrategyType_Attack);
    deliver(s2c::FORMATION_RESPONSE{});
    EXPECT_EQ(main->getList(), record({101, 0, 102}));
    EXPECT_EQ(b->pos, 3);
}

TEST_F(ZhengbaManagerTest, TheLoginListStoresEachIndexedLineUpAndIgnoresUnknownIndexes) {
    s2c::ALL_FORMATION_DATA all;
    using Ids = std::vector<std::int64_t>;
    all.data = std::vector<s2c::FormationRecord>{
        {2, Ids{0, 102}}, {3, Ids{103}}, {4, Ids{0, 0, 101}}, {1, Ids{0, 0, 0, 0, 102}}, {7, Ids{103, 102, 101}}};
    deliver(all);
    EXPECT_EQ(store->getFightList(5), record({0, 102}));
    EXPECT_EQ(store->getFightList(10), record({103}));
    EXPECT_EQ(store->getFightList(11), record({0, 0, 101}));
    // Index 1 is the main line-up; index 7 names no line-up and must not overwrite it.
    EXPECT_EQ(main->getList(), record({0, 0, 0, 0, 102}));
    EXPECT_EQ(b->pos, 5);
    EXPECT_EQ(ZhengbaManager::getStrategyTypeByIndex(7), 1);
}

TEST_F(ZhengbaManagerTest, AHeroWhoLeavesThePlayerLeavesEveryTypedLineUp) {
    store->getFightList(5) = record({102, 101});
    store->getFightList(10) = record({0, 0, 102});
    s2c::REMOVE_PARTNER gone;
    gone.userId = 102;
    deliver(gone);
    EXPECT_EQ(store->getFightList(5), record({0, 101}));
    EXPECT_EQ(store->getFightList(10), record({}));
}

TEST_F(ZhengbaManagerTest, QueriesAnswerForEveryType) {
    EXPECT_EQ(store->getMaxNum(12), 7);
    EXPECT_EQ(store->getMaxNum(5), 5);
    EXPECT_EQ(store->getMaxNum(), 5);
    EXPECT_TRUE(store->getFightList(8).empty());
    EXPECT_EQ(store->getFightRoleNum(8), 0);
    EXPECT_TRUE(store->canAddFightRole(8));

    // An id that is no hero of the player's does not count, and the mercenary walk clears it.
    store->getFightList(6) = record({101, 555, 0, 103});
    EXPECT_EQ(store->getFightRoleNum(6), 2);
    EXPECT_EQ(store->getIndexByRole(6, 103), 4);
    EXPECT_EQ(store->getRoleByIndex(6, 2), nullptr);
    EXPECT_EQ(store->getMercenaryGmIdByIndex(6, 2), 555);
    EXPECT_EQ(store->getMercenaryInArmy(6), (std::pair<model::HeroGmId, int>(0, 0)));
    EXPECT_EQ(store->getFightList(6), record({101, 0, 0, 103}));
    EXPECT_EQ(store->getFightList(1), main->getList());
}

TEST_F(ZhengbaManagerTest, TheMercenaryWalkFindsAnOfferedMercenaryAndClearsTheTypesSingleHire) {
    game.emplace<mercenaries::EmployManager>();
    s2c::ALL_EMPLOY_INFO offers;
    offers.info = {{5001, 901, "甲", 6, 3, 41, 2015, 2, 1, 0, 1}};
    deliver(offers);
    s2c::HiredRole hired;
    hired.useType = 9;
    hired.instanceId = 6001;
    hired.roleId = 7;
    deliver(s2c::EMPLOY_SINGLE_ROLE_LIST{std::vector<s2c::HiredRole>{hired}});

    // Own hero, a stranger, the single hire, the offered mercenary: three fighters.
    store->getFightList(9) = record({101, 555, 6001, 0, 5001});
    EXPECT_EQ(store->getFightRoleNum(9), 3);
    EXPECT_EQ(store->getMercenaryByIndex(9, 3), 6001);
    EXPECT_EQ(store->getRoleByIndex(9, 5), nullptr);
    EXPECT_EQ(store->getMercenaryInArmy(9), (std::pair<model::HeroGmId, int>(5001, 5)));
    EXPECT_EQ(store->getFightList(9), record({101, 0, 0, 0, 5001}));
}

TEST_F(ZhengbaManagerTest, TheLadderAndTheBloodyBattleAnswerFromTheirOwnModes) {
    // The ladder line-up holds what the own grade allows: the first grade's count while the grade is unknown or 0.
    auto& ladder = game.emplace<tournaments::CrossZhengBaManager>();
    const int first = tournaments::CrossZhengBaManager::getData(1)->formation_count;
    EXPECT_EQ(store->getMaxNum(13), first);
    s2c::MY_LADDER_INFO info;
    info.grade = 4;
    deliver(info);
    EXPECT_EQ(store->getMaxNum(13), tournaments::CrossZhengBaManager::getData(4)->formation_count);
    EXPECT_NE(store->getMaxNum(13), first);
    deliver(s2c::MY_LADDER_INFO{std::nullopt, 2});  // stars alone keep the grade
    EXPECT_EQ(ladder.getMyChallengeInfo().grade, 4);
    deliver(s2c::MY_LADDER_INFO{0, std::nullopt});
    EXPECT_EQ(store->getMaxNum(13), first);
    EXPECT_EQ(store->getMaxNum(5), main->getMaxNum());

    // The bloody battle's line-up is that mode's own record; while the mode does not run it is empty.
    EXPECT_TRUE(store->getFightList(2).empty());
    auto& bloody = game.emplace<trials::BloodFightManager>();
    bloody.getList() = record({0, 102});
    EXPECT_EQ(store->getFightList(2), record({0, 102}));
    EXPECT_EQ(store->getIndexByRole(2, 102), 2);
    EXPECT_EQ(store->getMaxNum(2), main->getMaxNum());
}

TEST_F(ZhengbaManagerTest, TheLadderRecordAndItsSwitchAreWhatChatAndFriendsRead) {
    auto& ladder = game.emplace<tournaments::CrossZhengBaManager>();
    EXPECT_FALSE(ladder.getServerSwitchStatue());  // no player yet
    makePlayer();
    EXPECT_FALSE(ladder.getServerSwitchStatue());  // a switch the server never named
    for (const bool open : {true, false}) {
        s2c::SwitchRecord ladderSwitch;
        ladderSwitch.switchType = int(data::ServerSwitchType::CrossZhengBa);
        ladderSwitch.open = open;
        deliver(s2c::SERVER_SWITCH_INFO{ladderSwitch});
        EXPECT_EQ(ladder.getServerSwitchStatue(), open);
    }
    // The ladder's rank-list switch is another one.
    s2c::SwitchRecord rank;
    rank.switchType = int(data::ServerSwitchType::CrossZhengBaRank);
    rank.open = true;
    deliver(s2c::SERVER_SWITCH_INFO{rank});
    EXPECT_FALSE(ladder.getServerSwitchStatue());

    deliver(s2c::MY_LADDER_INFO{3, 2});
    EXPECT_EQ(ladder.getMyChallengeInfo().grade, 3);
    EXPECT_EQ(ladder.getMyChallengeInfo().star, 2);
    ladder.restart();
    EXPECT_FALSE(ladder.getMyChallengeInfo().grade);
    EXPECT_FALSE(ladder.getMyChallengeInfo().star);
}

TEST_F(ZhengbaManagerTest, ATravelTeamsListStartsWithBothTeamsPlacedHeroesFirst) {
    const auto d = add(4, 104);
    a->quality = 1, b->quality = 2, c->quality = 3, d->quality = 4;
    store->qunHaoDefFormationSet(10, record({101}));
    store->qunHaoDefFormationSet(11, record({103, 102}));
    EXPECT_EQ(c->getPosByFightType(11), 1);
    // Team 1: its own hero (placed for type 10) first, then team 2's by quality, then the rest.
    EXPECT_EQ(ids(store->getSortStrategy(10, ZhengbaManager::sortByQuality)), (std::vector<int>{1, 3, 2, 4}));
    EXPECT_EQ(ids(store->getSortStrategy(11, ZhengbaManager::sortByQuality)), (std::vector<int>{3, 2, 1, 4}));

    QKArray<int> excluded{4};
    EXPECT_EQ(ids(store->getSortStrategy(5, ZhengbaManager::sortByQuality, &excluded)), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(excluded.length(), 1);  // the defence line-up holds nobody, so nothing was appended
}

TEST_F(ZhengbaManagerTest, TheLineUpPowerCountsTheBondsItsHeroesCompleteTogether) {
    // Hero 1 at level 11 and star 1 alone is 2480; with heroes 2 and 3 beside him his bonds give 2576.
    heroes->removeRoleByGmid(101);
    const auto strong = add(1, 201, 11, 1);
    conf(5, {201, 102, 103});
    const long long power = main->getPower();
    EXPECT_EQ(strong->getPowerByFightType(1), 2576);
    EXPECT_EQ(power, 2576 + b->getPowerByFightType(1) + c->getPowerByFightType(1));
    EXPECT_EQ(store->getPower(1), power);
    // The combined list: positions 1-9 by template id, assists from 11, the friend at 19.
    const auto combined = assists->combinedIds(1);
    ASSERT_EQ(combined.size(), 20u);
    EXPECT_EQ((std::vector<int>(combined.begin(), combined.begin() + 4)), (std::vector<int>{1, 2, 3, 0}));
}

}  // namespace
}  // namespace nf::test::zhengba_manager_test
