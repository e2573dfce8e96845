// The supreme gold card: when the town shows its entry, the daily point by the device's calendar date, the terms'
// ratios and amounts as the confirm and the stand-in compute them, the days left, and the card forgotten at logout.
#include <gtest/gtest.h>

#include "game/data/GoldenCardTerms.h"
#include "game/data/TimeUtil.h"
#include "game/features/events/GoldenCardLayer.h"
#include "game/features/events/GoldenCardManager.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/events.h"
#include "support/DeviceZone.h"

namespace nf::test {
namespace {

using events::GoldenCardManager;
namespace terms = data::golden_card;

// Drives the gold card manager only through delivered server replies, so each test sees the state
// a real message would leave. One helper sends a bought card, the other a sales window, and both
// take their times relative to the game clock that step() moves.
struct GoldenCardManagerTest : PlayerFixture {
    GoldenCardManagerTest() {
        events = &game.emplace<events::OperationActivitiesManager>();
        cards = &game.emplace<GoldenCardManager>();
        makePlayer();
    }
    double now() const { return data::GetGameTime(); }
    // Both times are epoch milliseconds, while now() is in seconds, so callers multiply by 1000. A
    // lastMs of 0 means never claimed. The single term's 15000 is in ten-thousandths and is read
    // back as a ratio of 1.5.
    void card(std::int64_t endMs, std::int64_t lastMs) {
        deliver(s2c::GOLDEN_CARD_INFO{s2c::GoldenCardRecord{
            12, 1, endMs, lastMs,
            std::vector<s2c::GoldenCardTerm>{{1, 15000, std::vector<s2c::GoldenCardItem>{{4, 0, 10}}}}}});
    }
    // endOffset is in seconds from now. The end travels as date text with whole seconds, so a test
    // should step clearly past it: 60 here, then step(61).
    void sales(int endOffset) {
        s2c::ActivityInfoRecord r;
        r.id = 5001;
        r.type = events::OperationActivitiesManager::Type_GoldenCard;
        r.reward = "";
        r.endTime = data::GetCorrectDate("%Y-%m-%d %H:%M:%S", now() + endOffset);
        deliver(s2c::ACTIVITY_INFO_LIST{std::vector<s2c::ActivityInfoRecord>{r}});
    }

    events::OperationActivitiesManager* events = nullptr;
    GoldenCardManager* cards = nullptr;
};

TEST_F(GoldenCardManagerTest, TheEntryFollowsTheSalesWindowOrElseTheBoughtCard) {
    EXPECT_FALSE(cards->isShowGoldenCard());
    card(std::int64_t((now() + 40 * 86400) * 1000), 0);
    EXPECT_TRUE(cards->isShowGoldenCard()) << "no sales window: the bought card";
    EXPECT_DOUBLE_EQ(cards->getGoldenCardInfo()->rewardInfo[0].radio, 1.5);
    sales(60);
    EXPECT_TRUE(cards->isShowGoldenCard());
    // The card still has about 40 days to run, so only the ended window can hide the entry.
    step(61);
    EXPECT_FALSE(cards->isShowGoldenCard()) << "the window's end hides it, whatever the card";
    // The terms alone: the card counts as not bought until the next card.
    deliver(s2c::RESPONSE_GOLDEN_REWARD{12, std::vector<s2c::GoldenCardTerm>{}});
    EXPECT_FALSE(cards->getGoldenCardInfo()->endTime.has_value());
    EXPECT_FALSE(cards->isRedPoint());
    card(1, 1);
    cards->restart();
    EXPECT_FALSE(cards->getGoldenCardInfo().has_value()) << "the next account sees no card";
}

TEST_F(GoldenCardManagerTest, TheDailyPointWaitsForTheNextLocalDateTheYearIncluded) {
    // The claim day is compared as a calendar date in the device's zone, so the zone is pinned
    // before any card arrives.
    DeviceZone zone("America/Los_Angeles");
    const auto endMs = std::int64_t((now() + 10 * 86400) * 1000);
    card(endMs, std::int64_t(now() * 1000));
    EXPECT_FALSE(cards->isRedPoint());
    card(endMs, std::int64_t((now() - 86400) * 1000));
    EXPECT_TRUE(cards->isRedPoint());
    card(endMs, std::int64_t((now() - 365 * 86400.0) * 1000));
    EXPECT_TRUE(cards->isRedPoint()) << "the same date a year before";
    card(endMs, 0);
    EXPECT_TRUE(cards->isRedPoint()) << "never claimed";
}

TEST_F(GoldenCardManagerTest, TermsAndDaysLeft) {
    // The decimal product is exactly 55, but 1.1 as a double lies slightly above 1.1, so the
    // product lands just over 55 and rounding up gives 56.
    EXPECT_EQ(terms::amount(1, 11000 / 10000.0, 50), 56) << "1 x 1.1 x 50, rounded up";
    EXPECT_EQ(terms::amount(10, 1.5, 45), 675);
    EXPECT_EQ(terms::factor(terms::kVip, 0, 45, 0), 0);
    // The arena factor falls as the rank grows: 5 gives 25 and 29 gives 1. An absent rank passed
    // through qhpRank also gives 1, unlike the raw 0 below, which gives 31.
    EXPECT_EQ(terms::factor(terms::kArena, 0, 0, terms::qhpRank(5)), 25);
    EXPECT_EQ(terms::factor(terms::kArena, 0, 0, terms::qhpRank(29)), 1);
    EXPECT_EQ(terms::factor(terms::kArena, 0, 0, terms::qhpRank(std::nullopt)), 1);
    EXPECT_EQ(terms::factor(terms::kArena, 0, 0, 0), 31) << "before the arena answers";
    // With 3.5 days left, the last argument decides the rounding: true counts the started day,
    // false drops it.
    EXPECT_EQ(events::GoldenCardLayer::daysLeft(3.5 * 86400, 0, true), 4);
    EXPECT_EQ(events::GoldenCardLayer::daysLeft(3.5 * 86400, 0, false), 3);
}

}  // namespace
}  // namespace nf::test
