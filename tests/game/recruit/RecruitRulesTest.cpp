// Recruiting's rules without the screens: when a draw is free, a batch's mixing, the recruit-score ladder (its
// purchase counts, next step and refusals), the talking heroes' description, the prayer's answers before and after
// its state, and the conversion's candidates and stars.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/core/Random.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/features/recruit/GetCardManager.h"
#include "game/features/recruit/PubRecruitScoreLayer.h"
#include "game/features/recruit/QiYuanManager.h"
#include "game/features/recruit/RecruitTalkManager.h"
#include "game/features/recruit/XiaKeZhuanHuanLayer.h"
#include "game/model/PlayerFixture.h"
#include "messages/recruit.h"

namespace nf::test {
namespace {

using namespace recruit;

// Both numbers matter differently for each kind. Kind 1 needs an ended cool-down and a draw left.
// Kind 2 is free once a running cool-down has ended and looks at the count when none was set. Kind
// 3 is refused even with nine draws left and no cool-down.
TEST(RecruitFreeDraws, EachKindFollowsItsOwnClock) {
    constexpr double now = 1000;
    struct Case {
        int kind;
        int cdTime, freeTimes;
        double endsAt;
        bool free;
    };
    // All rows share now = 1000, so endsAt 1600 means 600 seconds to go and 900 means it ended 100
    // seconds ago. The row with endsAt 1000 fixes the boundary: the ending second itself already
    // counts as free.
    const Case cases[] = {
        {1, 0, 5, 0, true},        // no cool-down, draws left
        {1, 600, 5, 1600, false},  // cooling down
        {1, 600, 5, 1000, true},   // the cool-down ends at this very second
        {1, 600, 0, 900, false},   // no draws left, whatever the clock
        {1, 0, 0, 0, false},       //
        {2, 600, 0, 900, true},    // a cool-down that was running has ended: the count does not matter
        {2, 0, 0, 0, false},       // none was running: the count does
        {2, 0, 1, 0, true},        //
        {2, 600, 1, 1500, false},  //
        {3, 0, 9, 0, false},       // a batch is never free
    };
    // The row's numbers are streamed into the message because the rows share one loop, and a bare
    // failure would not say which row broke.
    for (const Case& c : cases)
        EXPECT_EQ(isFreeDraw(c.kind, CardKindState{c.kind, c.cdTime, c.freeTimes, c.endsAt}, now), c.free)
            << "kind " << c.kind << " cd " << c.cdTime << " free " << c.freeTimes;
    // An unknown state must answer "not free", so nothing is offered as free before the server has
    // spoken.
    EXPECT_FALSE(isFreeDraw(1, std::nullopt, now)) << "before any state";
}

// Every element has the same type and number, and ids run from 1 to 10, so the id alone shows
// where an element went.
TEST(RecruitFreeDraws, ABatchIsMixedButKeepsItsElementsAndAListOfOneStays) {
    std::vector<s2c::DrawnElement> batch;
    for (int i = 1; i <= 10; ++i) batch.push_back({2, i, 1});
    const auto ids = [](const std::vector<s2c::DrawnElement>& list) {
        std::vector<int> out;
        for (const auto& e : list) out.push_back(e.resId.value_or(0));
        return out;
    };
    auto mixed = batch;
    // The fixed seed keeps the result repeatable. Mixing may legitimately return the original
    // order, so with a changing seed the "order differs" check below could fail by chance.
    Random random(7);
    mixDrawOrder(mixed, random);
    auto order = ids(mixed);
    EXPECT_NE(order, ids(batch));
    // Sorting comes after the order has been compared. The batch was built in ascending order, so
    // the sorted ids equal its own ids exactly when nothing was lost, doubled or altered.
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, ids(batch)) << "the same elements";
    std::vector<s2c::DrawnElement> one{{2, 5, 1}}, none;
    // One generator serves all three lists. The lists of one and of none check that mixing copes
    // with having nothing to swap.
    mixDrawOrder(one, random);
    mixDrawOrder(none, random);
    EXPECT_EQ(one.front().resId, 5);
    EXPECT_TRUE(none.empty());
}

// The text holds "step_count" pairs parted by "|". Step 1 appears twice here, so its counts add
// up, 2 + 4 = 6, instead of the later one replacing the earlier. A plain "0" has no pair in it and
// gives an empty map, like the empty text.
TEST(RecruitScore, PurchaseCountsSumRepeatsAndEmptyTextsHoldNone) {
    EXPECT_EQ(parseBuyTimes("1_2|3_1|1_4"), (std::map<int, int>{{1, 6}, {3, 1}}));
    EXPECT_TRUE(parseBuyTimes("").empty());
    EXPECT_TRUE(parseBuyTimes("0").empty());
}

TEST(RecruitScore, TheNextStepIsTheFirstAboveTheScoreOrTheLastOnceAllAreReached) {
    // A step lists its id, the score it needs, its price, how often it can be bought and its
    // reward text. The two steps need 50 and 200, and the scores tried below stand just under the
    // first, exactly on it and beyond the last.
    const std::vector<ScoreStep> ladder{{1, 50, 10, 1, "1,30041,1|1,30040,2"}, {2, 200, 20, 1, "2,8,1"}};
    const auto below = nextStepOf(ladder, 49);
    ASSERT_TRUE(below);
    EXPECT_FALSE(below->lockState);
    EXPECT_EQ(below->maxScore, 50);
    EXPECT_EQ(below->rewards, (data::DropRecord{1, 30041, 1})) << "only the first reward counts";
    EXPECT_EQ(nextStepOf(ladder, 50)->maxScore, 200) << "a score equal to a step reaches it";
    // At 500 both steps are reached, so the last one is returned with lockState set. Its maxScore
    // stays 200 while currScore keeps the real 500, so a reader of the two must expect the score
    // to exceed the maximum.
    const auto top = nextStepOf(ladder, 500);
    EXPECT_TRUE(top->lockState);
    EXPECT_EQ(top->maxScore, 200);
    EXPECT_EQ(top->currScore, 500);
    EXPECT_FALSE(nextStepOf({}, 10));
    // 49 of 50 is 98 percent. 500 of 200 would be 250 and is capped at 100, and a maximum of 0
    // gives 0 instead of a division by zero.
    EXPECT_EQ(percentOf(49, 50), 98);
    EXPECT_EQ(percentOf(500, 200), 100);
    EXPECT_EQ(percentOf(5, 0), 0);
}

// Each call fails its expected check and, where later checks exist, those too, so the answer
// proves the order: event, purchases, score, sycee. Swapping two checks would change which refusal
// the player is told.
TEST(RecruitScore, APurchaseIsRefusedInTheOrderOfItsChecks) {
    // This step needs a score of 100, costs 50 and can be bought twice.
    const ScoreStep step{1, 100, 50, 2, "1,30041,1"};
    using R = ScoreBuyRefusal;
    EXPECT_EQ(scoreBuyRefusal(false, step, 5, 0, 0), R::NotRunning) << "the event first";
    EXPECT_EQ(scoreBuyRefusal(true, step, 2, 0, 0), R::SoldOut);
    EXPECT_EQ(scoreBuyRefusal(true, step, 1, 99, 0), R::LowScore);
    // The score is exactly 100 here and so passes; 49 against a price of 50 is what refuses. With
    // 50 in the next call nothing is refused, so both limits are inclusive.
    EXPECT_EQ(scoreBuyRefusal(true, step, 1, 100, 49), R::LowSycee);
    EXPECT_FALSE(scoreBuyRefusal(true, step, 1, 100, 50));
    // Five purchases of two allowed would leave -3, which is raised to 0.
    EXPECT_EQ(purchasesLeft(step, 5), 0) << "never below 0";
    EXPECT_EQ(purchasesLeft(step, 1), 1);
}

// Puts the recruiting managers and the activities manager into the fixture's game before the
// player is made. No activity is delivered in these tests, which is why the next score reward
// stays empty even with a ladder loaded.
struct RecruitManagers : PlayerFixture {
    RecruitManagers() {
        game.emplace<events::OperationActivitiesManager>();
        cards = &game.emplace<GetCardManager>();
        talk = &game.emplace<RecruitTalkManager>();
        prayer = &game.emplace<QiYuanManager>();
        makePlayer();
    }
    // Borrowed from game, which holds the managers; the fixture must not delete them.
    GetCardManager* cards = nullptr;
    RecruitTalkManager* talk = nullptr;
    QiYuanManager* prayer = nullptr;
};

TEST_F(RecruitManagers, TheStateReplyTakesTheKindsAndTheLadderAndTheBuyReplyCountsTheLastStepAsked) {
    EXPECT_FALSE(cards->isHaveGetCardFree()) << "before the first state";
    int updates = 0;
    // Counting the event shows that a state reply and a purchase reply each announce themselves
    // once.
    director->listen(scope, GetCardManager::UpdateScoreInfo, [&] { ++updates; });
    s2c::GET_CARD_ROLE reply;
    // Kind 1 has neither a cool-down nor draws left and kind 3 is a batch, so the overall
    // "something is free" answer depends on kind 2 and its 30 seconds alone.
    reply.stateList = std::vector<s2c::CardState>{{1, 0, 0}, {2, 30, 0}, {3, 0, 0}};
    reply.rewardList = std::vector<s2c::ScoreStep>{{1, 50, 10, 2, "1,30041,1"}, {2, 200, 20, 1, "2,8,1"}};
    reply.recruitPrivilegeInfo = s2c::RecruitPrivilege{120, "1_1|9_4"};
    deliver(reply);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(cards->isHaveGetCardFree()) << "kind 2 still cools down";
    // Moving the clock is enough: no new reply arrives, so the free draw must be worked out from
    // the stored end of the cool-down.
    step(30);
    EXPECT_TRUE(cards->IsFreeGet(2));
    EXPECT_TRUE(cards->isHaveGetCardFree());
    // The current score is what remains to spend. The total adds back what purchases used: step 1
    // was bought once at 50, giving 170, and the four purchases of step 9 add nothing because the
    // ladder has no step 9.
    EXPECT_EQ(cards->getCurrentScore(), 120);
    EXPECT_EQ(cards->getTotalScore(), 120 + 50) << "counts of steps not in the ladder are ignored";

    // The reply carries the new score but no step id, so the manager has to remember which step
    // was asked for. Step 1 had one purchase and now has two.
    cards->sendScoreCardBuy(1);
    deliver(s2c::RECRUIT_PRIVILEGE_BUY_REPONSE{130});
    EXPECT_EQ(cards->getBuyTimesById(1), 2);
    EXPECT_EQ(cards->getCurrentScore(), 130);
    EXPECT_EQ(updates, 2);

    // A second state reply empties the ladder before taking it again; restart forgets only the kinds.
    deliver(s2c::GET_CARD_ROLE{});
    EXPECT_TRUE(cards->getScoreRewardList().empty());
    EXPECT_EQ(cards->getCurrentScore(), 0);
    // The full reply is delivered again so that restart has both kinds and a ladder to act on.
    deliver(reply);
    cards->restart();
    EXPECT_FALSE(cards->stateOf(1));
    EXPECT_EQ(cards->getScoreRewardList().size(), 2u);
    EXPECT_FALSE(cards->getNextRewardData()) << "no running score event, no next step";
}

TEST_F(RecruitManagers, ATalkDescriptionKeepsTheDefaultsItDoesNotNameAndOrdersTheLines) {
    s2c::RECRUIT_INFO info;
    // The fourth number is a scale in percent, so 120 becomes 1.2. The first hero's lines are
    // given as 3 then 1, and the second hero holds 2, so sorting must work across heroes as well
    // as within one.
    info.list = std::vector<s2c::TalkRole>{
        {12, 100, 90, 120, true, std::vector<s2c::TalkEntry>{{3, "c"}, {1, "a"}}},
        {14, 400, 90, 80, false, std::vector<s2c::TalkEntry>{{2, "b"}}},
    };
    deliver(info);
    const auto roles = talk->getRoleInfo();
    EXPECT_EQ(roles[0].roleId, 12);
    EXPECT_FLOAT_EQ(roles[0].scale, 1.2f);
    EXPECT_TRUE(roles[0].flipX);
    // The message names no delay, so 17 can come only from the manager's own values for the second
    // position.
    EXPECT_EQ(roles[1].delay, 17);
    EXPECT_EQ(roles[2].roleId, RecruitTalkManager::kDefaultRoles[2].roleId) << "a position not described";
    // The lines of both heroes are merged into one list ordered by id: a, b, c. The last, "c",
    // belongs to the first hero.
    const auto lines = talk->getTalkList();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].content, "a");
    EXPECT_EQ(lines[1].id, 2);
    EXPECT_EQ(lines[2].index, 3);
    // An empty description is a full replacement: it clears the lines and puts the default heroes
    // back, with nothing left over from the previous message.
    deliver(s2c::RECRUIT_INFO{});
    EXPECT_TRUE(talk->getTalkList().empty());
    EXPECT_EQ(talk->getRoleInfo()[0].roleId, RecruitTalkManager::kDefaultRoles[0].roleId);
}

TEST_F(RecruitManagers, ThePrayerAsksOnceAndAnswersNotLoadedUntilItsStateArrives) {
    EXPECT_FALSE(prayer->isHaveQiYuanFree());
    EXPECT_TRUE(prayer->isRequest());
    // Without a state there is nothing to buy, so "all bought" answers true. Callers can't take
    // that answer as proof that offers were bought.
    EXPECT_TRUE(prayer->isAllBought());
    EXPECT_EQ(prayer->getTimes().second, 0);
    EXPECT_FALSE(prayer->getInfos());
    EXPECT_EQ(prayer->settings().maxDay, 7) << "the settings are read with the first request";

    player->setLevel(30, 0);
    // The cast below drops the fraction of a second, so the prayer lies at least 600 seconds back
    // and the cool-down can't be a moment short of its end.
    const double now = data::GetGameTime();
    s2c::INVOCATORY state{std::int64_t(now) - 600, 1, std::vector<s2c::PrayerOffer>{{5, 0, 0}, {0, 0, 0}, {7, 300, 0}},
                          7, 2};
    deliver(state);
    EXPECT_TRUE(prayer->isHaveQiYuanFree()) << "the cool-down ends at this second";
    // Offer 5 costs nothing and offer 7 costs 300, both unbought. The middle one has hero 0 and is
    // an empty place.
    EXPECT_FALSE(prayer->isAllBought());
    EXPECT_EQ(prayer->getSelectedRoleId(), 7);
    // The reply's offers replace the old list. Were they merged into it, the unbought hero 5 would
    // remain and "all bought" would be false.
    deliver(s2c::SEND_INVOCATORY_REWARD{3, std::vector<s2c::PrayerOffer>{{7, 300, 1}}});
    EXPECT_TRUE(prayer->isAllBought());
    deliver(s2c::SEND_INVOCATORY_DAY_REWARD{0});
    EXPECT_EQ(prayer->getDay().first, 2) << "a refused claim changes nothing";
    deliver(s2c::SEND_INVOCATORY_DAY_REWARD{1});
    EXPECT_EQ(prayer->getDay().first, 0);

    // Restart drops the request mark together with the state; if the mark stayed, the next session
    // would never ask again.
    prayer->restart();
    EXPECT_FALSE(prayer->data());
    EXPECT_FALSE(prayer->isRequest());
}

// The settings are a cool-down of 600 seconds, three prayers and seven days. A prayer at 1000 is
// therefore ready at 1600, and at 1500 it has 100 seconds left.
TEST(Prayer, TheCooldownAndTheCountDecideUnlessACharmIsHeld) {
    const PrayerSettings settings{600, 3, 7};
    const PrayerState prayed{1000, 1, {}, 0, 0};
    EXPECT_EQ(prayerCooldown(prayed, settings, 1500), 100);
    EXPECT_FALSE(canPray(prayed, settings, 1599, 0));
    EXPECT_TRUE(canPray(prayed, settings, 1600, 0));
    EXPECT_TRUE(canPray(prayed, settings, 1100, 1)) << "a charm prays at any time";
    // At 5000 the cool-down is long over, so the refusal comes from the count, three of three. A
    // held charm overrides the count just as it overrides the clock.
    const PrayerState usedUp{0, 3, {}, 0, 0};
    EXPECT_FALSE(canPray(usedUp, settings, 5000, 0));
    EXPECT_TRUE(canPray(usedUp, settings, 5000, 2));
    EXPECT_EQ(prayerCooldown(prayed, {0, 3, 7}, 1001), 0) << "no cool-down";
    // An offer lists hero, price and whether it was bought. A bought offer is no longer free even
    // at price 0.
    EXPECT_FALSE(isFreeOffer({0, 0, 0})) << "an offer of no hero is neither free nor priced";
    EXPECT_FALSE(isPricedOffer({0, 100, 0}));
    EXPECT_TRUE(isFreeOffer({3, 0, 0}));
    EXPECT_FALSE(isFreeOffer({3, 0, 1}));
}

// A hero is listed as its own number, role id, quality and power. The result holds the own
// numbers: quality 6 by power (6, 5), then 7 of quality 5, then 12 and 11 of quality 4. Quality 3
// is left out despite its power of 9999.
TEST(Conversion, CandidatesLeaveOutTheSlotsAndLowQualitiesAndSortByQualityThenPower) {
    const std::vector<ConversionHero> heroes{
        {77, 10, 4, 9000},  // the main hero of quality 4: no candidate
        {11, 11, 4, 500},  {12, 12, 4, 800}, {13, 13, 3, 9999}, {5, 14, 6, 100}, {6, 15, 6, 300}, {7, 16, 5, 50},
    };
    const auto list = conversionCandidates(heroes, 77, {std::nullopt, std::nullopt});
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{6, 5, 7, 12, 11}));
    // The slots name role ids, not own numbers: 15 takes out hero 6, and 11 takes out hero 11.
    const auto without = conversionCandidates(heroes, 77, {15, 11});
    EXPECT_EQ(std::vector<int>(without.begin(), without.end()), (std::vector<int>{5, 7, 12}));
    // The main hero is not barred as such: at quality 5 it is a candidate, while at quality 4
    // above it was left out.
    std::vector<ConversionHero> mainHigh{{77, 10, 5, 1}};
    EXPECT_EQ(conversionCandidates(mainHigh, 77, {}).length(), 1);
}

TEST(Conversion, StarsPastFiveTakeTheSecondPictureFromTheFirstStar) {
    const auto none = conversionStars(0);
    EXPECT_TRUE(std::none_of(none.begin(), none.end(), [](const auto& s) { return s.has_value(); }));
    const auto five = conversionStars(5);
    EXPECT_TRUE(
        std::all_of(five.begin(), five.end(), [](const auto& s) { return s == "ui_new/common/xl_dadian22_icon.png"; }));
    // Seven is two past five, so the first two places take the second picture and the rest keep
    // the first.
    const auto seven = conversionStars(7);
    EXPECT_EQ(seven[0], "ui_new/common/xl_dadian23_icon.png");
    EXPECT_EQ(seven[1], "ui_new/common/xl_dadian23_icon.png");
    EXPECT_EQ(seven[2], "ui_new/common/xl_dadian22_icon.png");
    // Twelve is seven past five, more than there are places, so the second picture fills them all
    // and nothing is written beyond the end.
    const auto twelve = conversionStars(12);
    EXPECT_TRUE(std::all_of(twelve.begin(), twelve.end(),
                            [](const auto& s) { return s == "ui_new/common/xl_dadian23_icon.png"; }));
}

}  // namespace
}  // namespace nf::test
