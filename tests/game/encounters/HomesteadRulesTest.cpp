// The homestead's, the convoy's and the escort's own rules: the turntable's stops, one-key feeding's
// plan, the ladder's record and claims, the code entry's refusals, the objects the ground shows between two levels,
// the convoy's display state, and the escort's wait, status and red points as the manager reads its records.
#include <gtest/gtest.h>

#include "framework/net/Protocol.h"
#include "game/data/Texts.h"
#include "game/features/encounters/EscortTranLayer.h"
#include "game/features/encounters/InviteFriendAcceptLayer.h"
#include "game/features/encounters/InviteFriendLayer.h"
#include "game/features/encounters/JiayuanBaseLayer.h"
#include "game/features/encounters/JiayuanInviteLayer.h"
#include "game/features/encounters/JiayuanLayer.h"
#include "game/features/encounters/JiayuanLunpanLayer.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/model/MainPlayer.h"
#include "messages/encounters.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test {
namespace {

// Checks rules at two depths. The plain tests pass literal arguments to static or free functions
// and compare what comes back, without opening a layer. The EscortRecordsTest cases put a player
// in town, hand server messages straight to the Protocol and then ask QiyuManager for the status,
// red point or mark that results. In those cases one message follows another on the same manager,
// so the order of the blocks matters, and times are reckoned from the game's own getNowtime.
TEST(JiayuanLunpanLayer, EveryCellHasItsStopUnderThePointer) {
    using encounters::JiayuanLunpanLayer;
    // The three values fit ten cells 36 degrees apart, with the angle falling as the cell number
    // rises: (11 - cell) * 36 modulo 360 gives 0 for cell 1, 36 for cell 10 and 180 for cell 6.
    EXPECT_EQ(JiayuanLunpanLayer::stopAngle(1), 0);
    EXPECT_EQ(JiayuanLunpanLayer::stopAngle(10), 36);
    EXPECT_EQ(JiayuanLunpanLayer::stopAngle(6), 180);
}

TEST(JiayuanBaseLayer, OneKeyTakesWhatTheMissingExperienceNeedsInSlotOrder) {
    using encounters::JiayuanBaseLayer;
    struct Case {
        int missing;
        // Pairs of goods id and number held; exp runs parallel to it by position, giving what one
        // piece is worth, and plan pairs an id with the number to feed.
        std::vector<std::pair<int, int>> held;
        std::vector<int> exp;
        std::vector<std::pair<int, int>> plan;
    };
    // The number taken rounds up, so a plan may overshoot: in the second case 3 * 50 leaves 300
    // missing, and 300 / 200 becomes 2 pieces. The third case likewise takes 3 pieces, worth 600,
    // for 450.
    const Case cases[] = {
        {450, {{1, 20}, {2, 5}}, {50, 200}, {{1, 9}}},          // the first goods suffice
        {450, {{1, 3}, {2, 5}}, {50, 200}, {{1, 3}, {2, 2}}},   // all of the first, the rest from the second
        {450, {{1, 0}, {2, 5}}, {50, 200}, {{2, 3}}},           // none held: skipped
        {450, {{1, 4}, {2, 1}}, {0, 200}, {{2, 1}}},            // worth nothing: skipped, no division by zero
        {5000, {{1, 2}, {2, 1}}, {50, 200}, {{1, 2}, {2, 1}}},  // not enough: everything held
        {450, {{1, 0}, {2, 0}}, {50, 200}, {}},                 // nothing to feed
    };
    for (const auto& c : cases) EXPECT_EQ(JiayuanBaseLayer::feedingPlan(c.missing, c.held, c.exp), c.plan);
}

TEST(JiayuanInviteLayer, TheLadderKeepsTheRecordsOrderAndOffersAClaimWhileOneIsOwed) {
    using encounters::JiayuanInviteLayer;
    // Entries are split at & and their numbers at _. The malformed "bad" is dropped without ending
    // the parse, so the entry behind it still arrives, as ladder[2].
    const auto ladder = encounters::parseLadder("3_3_1&1_0_0&bad&2_2_2");
    ASSERT_EQ(ladder.size(), 3u);
    EXPECT_EQ(ladder[0].id, 3);
    // 3_3_1 means id 3, completed three times and claimed once, so two claims are still owed.
    EXPECT_EQ(ladder[0].times(), 2);
    EXPECT_EQ(ladder[2].id, 2);
    EXPECT_TRUE(encounters::parseLadder("").empty());
    // The second argument caps the claims of a row. A claim needs the claimed number to be below
    // both the completions and the cap: here 1 is below 3 and below 2.
    EXPECT_TRUE(JiayuanInviteLayer::claimable({1, 3, 1}, 2));
    EXPECT_FALSE(JiayuanInviteLayer::claimable({1, 3, 2}, 2)) << "the row's claims are used up";
    EXPECT_FALSE(JiayuanInviteLayer::claimable({1, 2, 2}, 5)) << "every completion is claimed";
}

TEST(InviteLayer, TheListPutsMostWaitingFirstAndTheTiersReadTheOlderRecord) {
    // Waiting claims are 0, 2 and 2. Ids 3 and 2 tie, and the input has 3 first, so the expected
    // order also shows that a tie is not simply left as it came.
    std::vector<encounters::LadderEntry> ladder{{1, 4, 4}, {3, 2, 0}, {2, 5, 3}};
    encounters::invite_list::sortLadder(ladder);
    EXPECT_EQ(ladder[0].id, 2);
    EXPECT_EQ(ladder[1].id, 3);
    EXPECT_EQ(ladder[2].id, 1);
    using encounters::invite_tiers::tierState;
    // The arguments are the tier, the friends it needs, the friends invited and the
    // comma-separated claimed tiers: 5 - 3 leaves 2 needed, and tier 3 is not in "1,2".
    EXPECT_EQ(tierState(3, 5, 3, "1,2").needed, 2);
    EXPECT_FALSE(tierState(3, 5, 3, "1,2").claimed);
    EXPECT_TRUE(tierState(2, 3, 4, "1,2").complete()) << "more friends than the tier needs";
    EXPECT_TRUE(tierState(2, 3, 4, "1,2").claimed);
    // This text contains the digit 1 several times, so a plain substring search would wrongly
    // report tier 1 as claimed.
    EXPECT_FALSE(tierState(1, 1, 1, "11_3_1&12_2_2").claimed) << "the newer ladder names no tier";
    EXPECT_FALSE(tierState(1, 1, 1, "").claimed);
}

TEST(JiayuanLayer, TheGroundShowsTheNewLevelsObjectsAndTakesAwayThoseOfTheLevelBefore) {
    JourneyPlayer player{{.start = JourneyOptions::Start::Blank}};
    using encounters::JiayuanLayer;
    const std::vector<std::string> fresh{"img_wujian_q01", "img_wujian_q"};
    // The new level comes first and the level before it second; shown lists the objects of the
    // former, before those of the latter.
    EXPECT_EQ(JiayuanLayer::changeOf(0, 0).shown, fresh);
    EXPECT_EQ(JiayuanLayer::changeOf(1, 0).before, fresh);
    // Level 1 keeps img_wujian_q, drops img_wujian_q01 and gains the tree, so an object can stand
    // in both lists of one change.
    EXPECT_EQ(JiayuanLayer::changeOf(1, 0).shown, (std::vector<std::string>{"img_wujian_q", "img_wujian_tree"}));
    EXPECT_EQ(JiayuanLayer::changeOf(5, 0).before, fresh) << "from a new homestead straight to level 5";
    // The old objects come from the level actually left, whatever the size of the jump.
    EXPECT_EQ(JiayuanLayer::changeOf(6, 5).before, JiayuanLayer::objectsOf(5));
}

TEST(InviteFriendAcceptLayer, ACodeIsSentOnlyWhenThePlayerMayAcceptAndItPassesTheCodeTest) {
    JourneyPlayer player{{.start = JourneyOptions::Start::Blank}};
    using encounters::InviteFriendAcceptLayer;
    // The code itself would pass, so this shows that having accepted already is enough for a
    // refusal.
    EXPECT_EQ(InviteFriendAcceptLayer::refusalOf(true, "880001"), data::text("InFriendAccLayer_already"));
    EXPECT_EQ(InviteFriendAcceptLayer::refusalOf(false, ""), data::text("InFriendAccLayer_input_invite_code"));
    // The code must read exactly as an integer is written: a leading zero, a letter, a space or a
    // negative zero fails.
    for (const char* bad : {"0123", "12a", " 12", "-0"})
        EXPECT_EQ(InviteFriendAcceptLayer::refusalOf(false, bad), data::text("InFriendAccLayer_char")) << bad;
    // No refusal comes back as an empty result. The twelve-digit code is beyond a 32-bit integer,
    // so the test must not squeeze codes into one.
    for (const char* good : {"880001", "-5", "123456789012"})
        EXPECT_FALSE(InviteFriendAcceptLayer::refusalOf(false, good)) << good;
}

TEST(EscortTranLayer, ACartIsUnderWayOnlyWhileItsWholeSecondOfArrivalIsAhead) {
    using encounters::EscortTranLayer;
    EXPECT_EQ(EscortTranLayer::stateOf(0, 0, 100), EscortTranLayer::Choosing);
    // The end is in milliseconds and now in seconds. 101999 floors to 101, which is still ahead of
    // 100; one second less floors to 100 and counts as arrived.
    EXPECT_EQ(EscortTranLayer::stateOf(1, 101999, 100), EscortTranLayer::UnderWay);
    EXPECT_EQ(EscortTranLayer::stateOf(1, 100999, 100), EscortTranLayer::Arrived) << "floor(end / 1000) is 100";
    // Status 2 decides alone: the end, at second 999, is still far ahead and is not consulted.
    EXPECT_EQ(EscortTranLayer::stateOf(2, 999999, 100), EscortTranLayer::Arrived);
}

struct EscortRecordsTest : ::testing::Test {
    // Relies on the name that prepare gives the character below; a failed entry stops the test
    // before its body runs.
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "guard")); }
    encounters::QiyuManager& qiyu() { return player.game().get<encounters::QiyuManager>(); }
    template <class M>
    void receive(const M& message) {
        // Runs the client's handlers at once, with no server round trip, so a result can be
        // checked on the next line.
        player.game().get<net::Protocol>().dispatch(message);
    }
    JourneyPlayer player{
        {.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) { addCharacter(s, "guard", 25); }}};
};

TEST_F(EscortRecordsTest, TheWaitRoundsUpTheDayCountUsesUpAndAnUnfinishedEscortClearsTheFinishedMark) {
    using Q = encounters::QiyuManager;
    const auto now = std::int64_t(player.game().get<model::MainPlayer>().getNowtime());
    // The fields are the escort's id, the challenges used today, the days done and the wait in
    // milliseconds.
    receive(s2c::ESCORTING_INFO{1, 1, 0, 1500});
    EXPECT_EQ(qiyu().escortingInfo()->enableTime, now + 2) << "1500 ms wait counts as two seconds";
    ASSERT_TRUE(qiyu().getEscortingStatus());
    EXPECT_EQ(qiyu().getEscortingStatus()->first, Q::Escorting_Status_Coming);
    EXPECT_FALSE(qiyu().EscortingHaveRedPoint());
    // Outlasts the two-second wait. No new message arrives, so the status must follow the clock
    // and not a value fixed on receipt.
    player.wait(3);
    EXPECT_EQ(qiyu().getEscortingStatus()->first, Q::Escorting_Status_Can_Challenge);
    EXPECT_TRUE(qiyu().EscortingHaveRedPoint());

    receive(s2c::ESCORTING_INFO{1, 4, 1, 0});
    EXPECT_EQ(qiyu().getEscortingStatus()->first, Q::Escorting_Status_TodayTimes_Is_Zero);
    // Counted beforehand, so the equality below proves that the refusal is a toast only and
    // nothing goes to the server.
    const int challenges = sentCount(player, "CHALLENGE_ESCORTING");
    qiyu().requestChallengeEscorting();
    EXPECT_TRUE(toastSays(player, data::text("QiyuManager_hujia_tips2")));
    EXPECT_EQ(sentCount(player, "CHALLENGE_ESCORTING"), challenges);

    receive(s2c::ESCORTING_FINISH{});
    // Day 3 is the last, so the mark set by the finish survives; the next record, at day 1,
    // removes it.
    receive(s2c::ESCORTING_INFO{1, 0, 3, 0});
    EXPECT_TRUE(qiyu().escortingFinishMark()) << "an escort at its last day keeps the mark";
    receive(s2c::ESCORTING_INFO{1, 0, 1, 0});
    EXPECT_FALSE(qiyu().escortingFinishMark()) << "an escort with days to go clears it";
    // With the mark gone, asking for the reward only brings the toast.
    qiyu().requestGetEscortingReward();
    EXPECT_TRUE(toastSays(player, data::text("QiyuManager_hujia_tips")));

    receive(s2c::ESCORTING_INFO{99, 0, 0, 0});
    EXPECT_FALSE(qiyu().getEscortingStatus()) << "an escort without its setting row has no status";
}

TEST_F(EscortRecordsTest, TheConvoysPointFollowsItsStatusJourneysAndEnd) {
    // Read once for the whole test; the margin of 60000 ms below keeps the journey under way even
    // if the clock moves on a little.
    const auto nowMs = std::int64_t(player.game().get<model::MainPlayer>().getNowtime()) * 1000;
    // Sends a list holding just this record and returns the point at once. The third field is the
    // end in milliseconds, the fourth the status and the sixth the journeys left.
    const auto point = [&](s2c::YabiaoRecord record) {
        receive(s2c::YABIAO{std::vector<s2c::YabiaoRecord>{record}});
        return qiyu().YABIAOIsHaveRedPoint();
    };
    EXPECT_TRUE(point({1, 0, 0, 0, 1, 2, 20}));
    EXPECT_FALSE(point({1, 0, 0, 0, 1, 0, 20})) << "no journey left";
    EXPECT_FALSE(point({1, 0, nowMs + 60000, 1, 1, 2, 20})) << "still on its way";
    EXPECT_TRUE(point({1, 0, nowMs - 1000, 1, 1, 2, 20})) << "its end has passed";
    // Waiting coins raise the point even with no journeys left, unlike status 0 above.
    EXPECT_TRUE(point({1, 0, 0, 2, 1, 0, 20})) << "its coins wait";
    // An absent count is not treated as a number, so it raises no point.
    EXPECT_FALSE(point({1, 0, 0, 0, 1, std::nullopt, 20})) << "journeys untold: nothing yet";
}

}  // namespace
}  // namespace nf::test
