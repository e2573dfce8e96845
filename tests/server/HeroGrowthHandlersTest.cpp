// The stand-in's hero growth refusals: a point past its price or the meridians' end, experience for a hero already
// at the team's level, goods that are no pills or are not held, a star without its souls, a hero the account lacks,
// any step short of its coins. Each refusal names its reason and leaves the account as it was.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "login/Players.h"
#include "messages/common.h"
#include "messages/connection.h"
#include "messages/heroes.h"
#include "support/JourneySupport.h"
#include "support/StandInClient.h"

namespace nf::hero_growth_handlers_test {
namespace {

constexpr int kBadRequest = 1, kNotEnough = 5, kNotEnoughCoin = 6;
constexpr std::int64_t kGenuineQi = 5;
constexpr int kTeamLevel = 20;

struct HeroGrowthHandlersTest : test::StandInClient {
    HeroGrowthHandlersTest() : StandInClient("grower", Later) {
        // A character at level 20 with the starting genuine qi, made before it logs in.
        makeCharacter(kTeamLevel, {{5, 100}, {3, 20000}});
        protocol.add<s2c::ACUPOINT_LEVEL_UP_RESULT>(scope, [&](const auto& m) { points.push_back(m); });
        protocol.add<s2c::SPELL_LEVEL_UP_NOTIFY>(scope, [&](const auto& m) { skills.push_back(m); });
        logIn();
    }
    /// Sends a request and waits for its refusal; the code it was refused with.
    template <class T>
    int refused(const T& request) {
        const std::size_t before = refusals.size();
        client.send(request);
        return until([&] { return refusals.size() > before; }) ? refusals.back() : 0;
    }
    std::int64_t qi() {
        return server.db()
            .scalar("SELECT amount FROM resources WHERE account = ? AND kind = ?", {account, kGenuineQi})
            .value_or(0);
    }
    std::int64_t coins() {
        return server.db().scalar("SELECT amount FROM resources WHERE account = ? AND kind = 3", {account}).value_or(0);
    }
    std::int64_t starter() {
        return *server.db().scalar("SELECT gmid FROM heroes WHERE account = ? AND hero = 21", {account});
    }

    std::vector<s2c::ACUPOINT_LEVEL_UP_RESULT> points;
    std::vector<s2c::SPELL_LEVEL_UP_NOTIFY> skills;
};

TEST_F(HeroGrowthHandlersTest, APointIsPaidOnceAndTheNextOneWaitsForItsPrice) {
    client.send(c2s::REQUEST_ACUPOINT_LEVEL_UP{account, 1});
    ASSERT_TRUE(until([&] { return !points.empty(); }));
    ASSERT_TRUE(points[0].acupointInfo);
    EXPECT_EQ(points[0].acupointInfo->level, 1);
    EXPECT_EQ(qi(), 50);
    EXPECT_EQ(refused(c2s::REQUEST_ACUPOINT_LEVEL_UP{account, 1}), kNotEnough);  // level 2 costs 52
    EXPECT_EQ(qi(), 50);
    EXPECT_EQ(refused(c2s::REQUEST_ACUPOINT_LEVEL_UP{account, 9}), kBadRequest);  // eight points
    EXPECT_EQ(refused(c2s::REQUEST_ACUPOINT_LEVEL_UP{424242, 1}), kBadRequest);
    EXPECT_EQ(server.db().scalar("SELECT SUM(level) FROM hero_acupoints WHERE account = ?", {account}), 1);
}

TEST_F(HeroGrowthHandlersTest, TheOneKeySkillRaiseTakesEverySkillToTheHerosLevelANamedSkillOneLevel) {
    server.db().exec("UPDATE heroes SET level = 3 WHERE gmid = ?", {starter()});
    const std::int64_t before = coins();
    client.send(c2s::SPELL_LEVEL_UP_REQUEST{starter(), 0});
    ASSERT_TRUE(until([&] { return skills.size() == 3; }));
    std::int64_t paid = 0;
    for (const auto& told : skills) {
        EXPECT_EQ(told.userid, starter());
        EXPECT_EQ(told.oldLevel, 1);
        EXPECT_EQ(told.newLevel, 3);
        paid += 200 + 216;  // the costs of levels 1 and 2
    }
    EXPECT_EQ(coins(), before - paid);
    EXPECT_EQ(server.db().scalar("SELECT SUM(level) FROM hero_skills WHERE gmid = ?", {starter()}), 9);
    // At the hero's level nothing is left to raise; a level more lets a named skill rise by one.
    EXPECT_EQ(refused(c2s::SPELL_LEVEL_UP_REQUEST{starter(), 0}), kBadRequest);
    server.db().exec("UPDATE heroes SET level = 5 WHERE gmid = ?", {starter()});
    const int first = skills[0].skillId.value_or(0);
    client.send(c2s::SPELL_LEVEL_UP_REQUEST{starter(), first});
    ASSERT_TRUE(until([&] { return skills.size() == 4; }));
    EXPECT_EQ(skills[3].skillId, first);
    EXPECT_EQ(skills[3].newLevel, 4);
}

TEST_F(HeroGrowthHandlersTest, ExperienceAndStarsRefuseWhatTheyCannotTake) {
    // The main hero stands at the team's level; the starter may rise but holds no pills and no souls.
    EXPECT_EQ(refused(c2s::ROLE_TRANSFER{account, {}, std::vector<c2s::ItemCount>{{5101, 1}}}), kBadRequest);
    EXPECT_EQ(refused(c2s::ROLE_TRANSFER{starter(), {}, std::vector<c2s::ItemCount>{{5101, 1}}}), kNotEnough);
    EXPECT_EQ(refused(c2s::ROLE_TRANSFER{starter(), {}, std::vector<c2s::ItemCount>{{4021, 1}}}), kBadRequest);
    EXPECT_EQ(refused(c2s::ROLE_TRANSFER{starter(), {}, {}}), kBadRequest);
    EXPECT_EQ(refused(c2s::ROLE_PRACTICE{starter(), 0, 1, 0}), kNotEnough);
    EXPECT_EQ(refused(c2s::ROLE_PRACTICE{starter(), 0, 2, 0}), kBadRequest);  // skill stars are not offered
    EXPECT_EQ(server.db().scalar("SELECT level FROM heroes WHERE gmid = ?", {starter()}), 1);
    EXPECT_EQ(server.db().scalar("SELECT star FROM heroes WHERE gmid = ?", {starter()}), 0);
    EXPECT_EQ(server.db().scalar("SELECT amount FROM resources WHERE account = ? AND kind = 3", {account}), 20000);
}

TEST_F(HeroGrowthHandlersTest, ExperienceDanCostCoinsByTheirQualityAndTooFewCoinsTakeNothing) {
    // A fourth-grade dan costs 1250 coins: sixteen take the 20000 held, seventeen are more than that.
    test::giveBagItems(server, accountName, {{3003, 17}});
    const auto dan = [&] {
        return server.db().scalar("SELECT num FROM bag_items WHERE account = ? AND item = 3003", {account}).value_or(0);
    };
    EXPECT_EQ(refused(c2s::ROLE_TRANSFER{starter(), {}, std::vector<c2s::ItemCount>{{3003, 17}}}), kNotEnoughCoin);
    EXPECT_EQ(coins(), 20000);
    EXPECT_EQ(dan(), 17);
    EXPECT_EQ(server.db().scalar("SELECT level FROM heroes WHERE gmid = ?", {starter()}), 1);

    client.send(c2s::ROLE_TRANSFER{starter(), {}, std::vector<c2s::ItemCount>{{3000, 0}, {3003, 16}}});
    ASSERT_TRUE(until([&] { return dan() == 1; }));
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(server.db().scalar("SELECT level FROM heroes WHERE gmid = ?", {starter()}), kTeamLevel);
}

// Every step that asks coins is refused as short of coins when the purse lacks them, and takes nothing; a skill short
// of its skill point is refused as short of resources instead.
TEST_F(HeroGrowthHandlersTest, AStepShortOfCoinsIsRefusedForTheCoinsAndTakesNothing) {
    const std::int64_t gmid = starter();
    auto& db = server.db();
    db.exec("UPDATE heroes SET level = 10 WHERE gmid = ?", {gmid});  // below the team's, for the pill
    test::giveBagItems(server, accountName, {{4021, 10}, {3003, 1}});
    db.exec("INSERT INTO hero_acupoints VALUES (?, ?, 1, 20, 0)", {account, gmid});  // ready for its first breach
    db.exec("UPDATE resources SET amount = 100 WHERE account = ? AND kind = 3", {account});
    const std::vector<std::pair<const char*, std::function<int()>>> steps{
        {"every skill (200 coins the level)",
         [&] {
             return refused(c2s::SPELL_LEVEL_UP_REQUEST{gmid, 0});
         }},
        {"one skill",
         [&] {
             return refused(c2s::SPELL_LEVEL_UP_REQUEST{gmid, 10211});
         }},
        {"a star (5000)",
         [&] {
             return refused(c2s::ROLE_PRACTICE{gmid, 0, 1, 0});
         }},
        {"a breach (5000)",
         [&] {
             return refused(c2s::REQUEST_ACUPOINT_BREACH{gmid, 1});
         }},
        {"a pill (1250)",
         [&] {
             return refused(c2s::ROLE_TRANSFER{gmid, {}, std::vector<c2s::ItemCount>{{3003, 1}}});
         }},
    };
    for (const auto& [what, send] : steps) EXPECT_EQ(send(), kNotEnoughCoin) << what;
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(db.scalar("SELECT star FROM heroes WHERE gmid = ?", {gmid}), 0);
    EXPECT_EQ(db.scalar("SELECT breach FROM hero_acupoints WHERE gmid = ? AND position = 1", {gmid}), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM hero_skills WHERE gmid = ?", {gmid}), 0);

    db.exec("UPDATE resources SET amount = 20000 WHERE account = ? AND kind = 3", {account});
    const int points = server::players::counter(server, account, server::players::kSkillPoint).value;
    ASSERT_TRUE(server::players::spendCounter(server, account, server::players::kSkillPoint, points));
    EXPECT_EQ(refused(c2s::SPELL_LEVEL_UP_REQUEST{gmid, 0}), kNotEnough);
    EXPECT_EQ(coins(), 20000);
}

}  // namespace
}  // namespace nf::hero_growth_handlers_test
