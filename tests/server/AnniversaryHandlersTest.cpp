// The stand-in's anniversary: every answer is its missions, then its sign-in, then its dates; a mission is granted
// once reached and once only; an exchange takes its tokens and counts down; the sign-in gives one day a UTC+8 day.
// And the fund's state goes out at every login.
#include <gtest/gtest.h>

#include "Server.h"
#include "login/Players.h"
#include "messages/events.h"
#include "support/StandInClient.h"

namespace nf::anniversary_handlers_test {
namespace {

constexpr int kToken = 30140;
constexpr int kNotReady = 2903, kClaimed = 2904, kNoTokens = 2905, kSignedToday = 2907;
constexpr double kDay = 86400;

// Keeps the latest missions, sign-in and exchange as members, and the order in which the three
// parts of an answer came.
struct AnniversaryHandlersTest : test::StandInClient {
    AnniversaryHandlersTest() : StandInClient("festive", Later) {
        // Set before login so that the first day is a known one. It lies eight hours into a UTC+8
        // day, so each step of kDay lands at the same hour of the next day.
        clock = 1798848000;  // 2027-01-01 08:00 UTC+8
        makeCharacter(20, {{server::players::kSycee, 0}});
        protocol.add<s2c::ANNIVERSARY_RESPONSE>(scope, [&](const auto& m) {
            order.push_back("missions");
            missions = *m.AnniInfo;
        });
        protocol.add<s2c::SIGNER_INFO_RESPONSE>(scope, [&](const auto& m) {
            order.push_back("sign");
            signedDays = m.progress.value_or(0);
        });
        // Only the last of the three parts raises answers, so by the time an answer is counted the
        // missions and the sign-in are already stored.
        protocol.add<s2c::ACTIVITIES_INFO_RESPONSE>(scope, [&](const auto&) {
            order.push_back("dates");
            ++answers;
        });
        protocol.add<s2c::EXCHANGE_REWARD_REPONSE>(scope, [&](const auto& m) {
            made = m.info->front().count.value_or(0);
            ++answers;
        });
        protocol.add<s2c::FUND_DATA>(scope, [&](const auto& m) { fundRows = int(m.fundInfo->size()); });
        logIn();
    }
    // The pointer leads into missions and dangles once the next response replaces that vector, so
    // look the mission up again after each answer. A type or row that is not listed gives null.
    const s2c::AnniversaryMission* mission(int type, int row) {
        for (const auto& record : missions)
            if (record.type == type)
                for (const auto& m : *record.mission)
                    if (m.activityId == row) return &m;
        return nullptr;
    }

    std::vector<std::string> order;
    std::vector<s2c::AnniversaryRecord> missions;
    // The -1 tells "no sign-in received" from a sign-in with zero days.
    int signedDays = -1, made = 0, fundRows = 0;
};

TEST_F(AnniversaryHandlersTest, MissionsAreGrantedOnceReachedAndOnlyOnce) {
    EXPECT_TRUE(until([&] { return fundRows > 0; })) << "the fund's rows at login";
    EXPECT_EQ(answerTo(c2s::ANNIVERSARY_REQUEST{}), 0);
    // order is never cleared, so this holds only for the first request, and it also shows that
    // login sent none of the three parts.
    EXPECT_EQ(order, (std::vector<std::string>{"missions", "sign", "dates"}));
    // Stops the test here, since the next line dereferences the result.
    ASSERT_NE(mission(41, 1), nullptr);
    EXPECT_EQ(mission(41, 1)->progress, 1) << "today is one day logged in";
    // Row 1 wants two days: refused today, granted tomorrow, then refused as claimed.
    EXPECT_EQ(refusalsOf(c2s::REWARD_REQUEST{1, 41, 1}), std::vector<int>{kNotReady});
    EXPECT_EQ(refusalsOf(c2s::REWARD_REQUEST{1, 42, 1}), std::vector<int>{kNotReady}) << "a row of another type";
    *clock += kDay;
    // The new day counts without another login; asking again is enough to see it.
    EXPECT_EQ(answerTo(c2s::ANNIVERSARY_REQUEST{}), 0);
    EXPECT_EQ(mission(41, 1)->progress, 2);
    EXPECT_EQ(answerTo(c2s::REWARD_REQUEST{1, 41, 1}), 0);
    // No new request is sent: the answer to the claim itself brought the missions with the new
    // status.
    EXPECT_EQ(mission(41, 1)->status, 2);
    EXPECT_EQ(held(1001), 2);
    EXPECT_EQ(refusalsOf(c2s::REWARD_REQUEST{1, 41, 1}), std::vector<int>{kClaimed});
}

TEST_F(AnniversaryHandlersTest, ExchangesTakeTheirTokensAndTheSignInGivesADayADay) {
    EXPECT_EQ(refusalsOf(c2s::EXCHANGE_REWARD_REQUEST{1}), std::vector<int>{kNoTokens});
    EXPECT_EQ(answerTo(c2s::SIGNER_REQUEST{1}), 0);
    EXPECT_EQ(signedDays, 1);
    EXPECT_EQ(held(kToken), 2);
    // A second sign-in on the same day is refused even though day 2 is the next in line.
    EXPECT_EQ(refusalsOf(c2s::SIGNER_REQUEST{2}), std::vector<int>{kSignedToday});
    *clock += kDay;
    // One day is signed, so day 3 would skip day 2. The refusal leaves day 2 open, and the next
    // line takes it.
    EXPECT_EQ(refusalsOf(c2s::SIGNER_REQUEST{3}), std::vector<int>{kNotReady}) << "the next day only";
    EXPECT_EQ(answerTo(c2s::SIGNER_REQUEST{2}), 0);
    *clock += kDay;
    EXPECT_EQ(answerTo(c2s::SIGNER_REQUEST{3}), 0);
    // Day 1 gave two tokens, so days 2 and 3 gave five between them.
    EXPECT_EQ(held(kToken), 7);
    // Exchange 1 costs five tokens.
    EXPECT_EQ(answerTo(c2s::EXCHANGE_REWARD_REQUEST{1}), 0);
    EXPECT_EQ(made, 1);
    // 7 - 5 = 2, too few for another, so the last refusal below is for want of tokens.
    EXPECT_EQ(held(kToken), 2);
    EXPECT_EQ(held(30010), 1);
    EXPECT_EQ(refusalsOf(c2s::EXCHANGE_REWARD_REQUEST{1}), std::vector<int>{kNoTokens});
}

}  // namespace
}  // namespace nf::anniversary_handlers_test
