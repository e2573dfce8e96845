// The wooden-man journey's manager: the configuration and progress replies with their flags, the closed event, the
// special rewards' groups and the next one due, a play's result, the box result, the record lists and the ranking.
#include <gtest/gtest.h>

#include "game/features/events/OperationActivitiesManager.h"
#include "game/features/wooden_man/WoodActivityManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/wooden_man.h"

namespace nf::test {
namespace {

using wooden_man::WoodActivityManager;

// Drives the manager by delivering server replies straight to it, then reads back what it kept,
// which requests it sent and how often it told of progress. The fixture hooks outgoing request
// codes into one list and counts progress events, so a test can check both a reply's effect and
// its silence. Nothing here sets the event running, which is why the counter is expected to stay
// at 0. Thresholds and reward groups come from the configuration, so a test that checks them calls
// configure before progress.
struct WoodActivityManagerTest : PlayerFixture {
    WoodActivityManagerTest() {
        game.emplace<events::OperationActivitiesManager>();
        wood = &game.emplace<WoodActivityManager>();
        makePlayer();
        game.get<net::NetClient>().setSendHeadHook([this](std::uint16_t code) { sent.push_back(code); });
        director->listen(scope, WoodActivityManager::WOOD_MAN_PROGRESS, [this] { ++progressEvents; });
    }
    // Each length becomes one special reward numbered from 1 in list order: the defaults give 100,
    // 200, 200 and 300 with the numbers 1 to 4. Repeating a length is how a test gets a group of
    // two.
    void configure(std::optional<std::string> ladder = "100_200_300_400_500",
                   std::vector<int> lengths = {100, 200, 200, 300}) {
        s2c::WOOD_MAN_REWARD_CONFIG_RESULT c;
        c.consumeGoods = "1_30440_1";
        c.boxCount = std::move(ladder);
        c.configList = std::vector<s2c::WoodConfigReward>{{1, 1001, 2}, {1, 999999, 1}};
        std::vector<s2c::WoodSpecialReward> specials;
        for (std::size_t i = 0; i < lengths.size(); ++i) specials.push_back({lengths[i], int(i) + 1, 1, 30010, 1});
        c.specialRewardList = specials;
        deliver(c);
    }
    // The last argument is the length of the special reward already claimed, 0 for none.
    void progress(int total, int free, int boxIndex, int round, int special = 0) {
        deliver(s2c::WOOD_MAN_OWN_PROGRESS_RESULT{total, free, boxIndex, round, 0, 0, special});
    }
    WoodActivityManager* wood = nullptr;
    std::vector<std::uint16_t> sent;
    int progressEvents = 0;
};

TEST_F(WoodActivityManagerTest, TheConfigurationAsksForTheProgressAndKeepsItsLists) {
    wood->requestActivityInfo();
    EXPECT_FALSE(wood->getLayerOpen()) << "no flag, no screen";
    configure();
    // One request comes from asking for the activity, the second from the configuration's arrival.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], c2s::WOOD_MAN_OWN_PROGRESS::code);
    EXPECT_EQ(wood->getGoodsTab(), (std::vector<std::int64_t>{1, 30440, 1}));
    EXPECT_EQ(wood->getConfigList().size(), 1u) << "goods no table knows are left out";
    EXPECT_TRUE(wood->getPriceTab().empty());
    ASSERT_TRUE(wood->isNewBox(200));
    EXPECT_EQ(wood->isNewBox(200)->size(), 2u) << "two rewards of one distance form one group";
    // Groups are found by their exact length: 250 lies between two of them and matches neither.
    EXPECT_FALSE(wood->isNewBox(250));
}

TEST_F(WoodActivityManagerTest, TheBoxFlagIsDueAtTheThresholdPlusTheRoundsAndTheFreeFlagGoesOut) {
    EXPECT_TRUE(wood->isRedPoint()) << "both flags are on until the first progress";
    configure();
    // The first rung is 100 and one finished round adds 500, the ladder's last rung, so the box is
    // due at 600 and 599 is one short.
    progress(599, 0, 0, 1);
    EXPECT_FALSE(wood->bRed);
    EXPECT_FALSE(wood->bFreeRed);
    progress(600, 1, 0, 1);
    EXPECT_TRUE(wood->bRed);
    EXPECT_FALSE(wood->bFreeRed) << "only a restart lights it again";
    // No new progress comes with this reply: the flag is worked out again from the kept total of
    // 600 against the second rung, 200 + 500.
    deliver(s2c::WOOD_MAN_EXTRA_REWARD{1, 1, 1});
    EXPECT_FALSE(wood->bRed) << "the next box is due at 700";
    EXPECT_EQ(wood->getBoxIndex(), 1);
    EXPECT_EQ(progressEvents, 0) << "the event is closed: nothing is told";
    wood->restart();
    EXPECT_TRUE(wood->bFreeRed);
    EXPECT_FALSE(wood->bRedSpecial);
    // The round known from the earlier replies survives a restart.
    EXPECT_EQ(wood->getRound(), 1);
}

TEST_F(WoodActivityManagerTest, ShortLaddersLeaveTheBoxFlag) {
    progress(0, 0, 0, 0);
    EXPECT_TRUE(wood->bRed) << "before any configuration";
    configure("100_200");
    // A distance of 0 is short of the first rung at 100, so a computed flag would go out. It stays
    // on because a ladder of two rungs is not evaluated at all.
    progress(0, 0, 0, 0);
    EXPECT_TRUE(wood->bRed);
}

TEST_F(WoodActivityManagerTest, WithTheEventClosedTheProgressIsKeptAndTheScreenWaits) {
    wood->requestActivityInfo(true);
    configure();
    progress(250, 2, 0, 0, 100);
    EXPECT_EQ(wood->getTotalDis(), 250);
    EXPECT_EQ(wood->getFreeTimes(), 2);
    EXPECT_TRUE(wood->getLayerOpen()) << "the flag stays set";
    EXPECT_EQ(progressEvents, 0);
}

TEST_F(WoodActivityManagerTest, TheNextSpecialRewardIsTheSmallestDueGroupElseTheNextToReach) {
    configure("100_200_300_400_500", {100, 200, 300});
    // With 100 claimed and 250 walked, the group at 200 is reached but unclaimed, which is kind 1.
    progress(250, 0, 0, 0, 100);
    auto next = wood->getNextNewDis();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->kind, 1);
    EXPECT_EQ(next->group.front().length, 200);
    // Once 200 is claimed nothing reached is left, so the group ahead at 300 is given as kind 2.
    progress(250, 0, 0, 0, 200);
    next = wood->getNextNewDis();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->kind, 2);
    EXPECT_EQ(next->group.front().length, 300);
    progress(350, 0, 0, 0, 300);
    EXPECT_FALSE(wood->getNextNewDis());
    deliver(s2c::WOOD_MAN_SPECIAL_REWARD_RESULT{1});
    EXPECT_EQ(wood->getSpecialLength(), 300) << "the claimed length comes with the next progress";
}

TEST_F(WoodActivityManagerTest, APlayIsKeptAndTheRankingAskedForWithoutTheVeil) {
    deliver(s2c::WOOD_MAN_RESULT{42, 1, std::vector<s2c::DropItem>{{1, 1001, 2}}});
    EXPECT_EQ(wood->getDisOneTime(), 42);
    EXPECT_EQ(wood->getBoxNum(), 1);
    EXPECT_EQ(wood->getRewardList().size(), 1u);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), c2s::FRESH_WOOD_MAN_RANK::code);
    // A reply without values replaces the earlier play instead of leaving its 42 and its reward in
    // place.
    deliver(s2c::WOOD_MAN_RESULT{});
    EXPECT_EQ(wood->getDisOneTime(), 0);
    EXPECT_TRUE(wood->getRewardList().empty());
}

TEST_F(WoodActivityManagerTest, RecordsAndRankingKeepTheirRules) {
    // Type 1 lists add up, 3 + 2 = 5, while a type 2 list replaces the one before it, so 4 then 1
    // leaves 1.
    deliver(s2c::WOOD_MAN_HISTORY_RESULT{1, std::vector<s2c::WoodRecord>(3)});
    deliver(s2c::WOOD_MAN_HISTORY_RESULT{1, std::vector<s2c::WoodRecord>(2)});
    deliver(s2c::WOOD_MAN_HISTORY_RESULT{2, std::vector<s2c::WoodRecord>(4)});
    deliver(s2c::WOOD_MAN_HISTORY_RESULT{2, std::vector<s2c::WoodRecord>(1)});
    EXPECT_EQ(wood->recordList().held(1), 5);
    EXPECT_EQ(wood->recordList().held(2), 1);
    deliver(s2c::FRESH_WOOD_MAN_RANK_RESULT{s2c::WoodOwnRank{2, 80}, std::vector<s2c::WoodRank>{{1, "a", 90, ""}}});
    // A missing ranking keeps the rows already held, yet the player's own rank is still updated
    // from 2 to 3.
    deliver(s2c::FRESH_WOOD_MAN_RANK_RESULT{s2c::WoodOwnRank{3, 70}, std::nullopt});
    EXPECT_EQ(wood->rankList().size(), 1u);
    EXPECT_EQ(wood->myRank()->rank, 3);
}

}  // namespace
}  // namespace nf::test
