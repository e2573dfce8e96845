// The stand-in's quality breakthrough, the main hero's skill in use, the one-key qimen injection and the name check:
// each takes what it asks for only when the account has it, and a refusal leaves the account as it was.
#include <gtest/gtest.h>

#include "Server.h"
#include "fight/FightCast.h"
#include "messages/heroes.h"
#include "support/StandInClient.h"

namespace nf {
namespace {

// Codes that answerTo is checked against below; 0 stands for a request that was granted.
constexpr int kBadRequest = 1, kNotEnough = 5, kQimenStarsShort = 13210;
constexpr int kClimbStar = 15;

// Each handler keeps the newest message of its kind and then raises the inherited answers count,
// so a test can read the fields once its request is answered. The handlers are added before logIn,
// since the skill list and the chart already arrive with the login.
struct HeroChoiceHandlersTest : test::StandInClient {
    HeroChoiceHandlersTest() : StandInClient("chooser", Later) {
        // Level 30 opens the main hero's second skill; 60 tower stars light the first nodes of the chart.
        makeCharacter(30, {{kClimbStar, 60}});
        protocol.add<s2c::LEADING_ROLE_SPELL_LIST>(scope, [&](const auto& m) {
            spells = m.spell.value_or(std::vector<s2c::LeadingSpellRecord>{});
            ++answers;
        });
        protocol.add<s2c::SELECT_SPELL_RESULT>(scope, [&](const auto& m) {
            selected = m;
            ++answers;
        });
        protocol.add<s2c::ROLE_BREAKTHROUGH_RESULT>(scope, [&](const auto& m) {
            quality = m.quality;
            ++answers;
        });
        protocol.add<s2c::QUERY_QIMEN_MSG_RESULT>(scope, [&](const auto& m) {
            qimen = m.id;
            ++answers;
        });
        protocol.add<s2c::CHECK_SENSITIVE_VOCABULARY_RESPONSE>(scope, [&](const auto& m) {
            nameResult = m.result;
            ++answers;
        });
        logIn();
        // Both must be in before a test starts: a login message that came later would raise
        // answers in the middle of the test's first request.
        until([&] { return !spells.empty() && qimen; });
    }
    // The hero must belong to the account, because the row's value is read without a check for a
    // missing one.
    std::int64_t gmidOf(int hero) {
        return *server.db().scalar("SELECT gmid FROM heroes WHERE account = ? AND hero = ?",
                                   {account, std::int64_t{hero}});
    }
    std::int64_t stars() {
        return server.db()
            .scalar("SELECT amount FROM resources WHERE account = ? AND kind = ?", {account, kClimbStar})
            .value_or(0);
    }
    std::vector<int> chosen() const {
        std::vector<int> ids;
        // A record without the choice flag counts as not in use; one that has it set must carry
        // its spellId.
        for (const auto& s : spells)
            if (s.choice.value_or(false)) ids.push_back(s.spellId->skillId.value_or(0));
        return ids;
    }

    std::vector<s2c::LeadingSpellRecord> spells;
    // Empty until the first such message arrives, and otherwise left over from an earlier request
    // unless a test resets it.
    std::optional<s2c::SELECT_SPELL_RESULT> selected;
    std::optional<int> quality, qimen, nameResult;
};

TEST_F(HeroChoiceHandlersTest, TheMainHeroUsesOneOpenedSkillAtATime) {
    ASSERT_EQ(spells.size(), 2u) << "skills 7701 and 7702 are open at level 30";
    EXPECT_EQ(chosen(), std::vector<int>{7701});
    EXPECT_EQ(answerTo(c2s::SELECT_SPELL_REQUEST{7703}), kBadRequest) << "opens at quality 5";
    EXPECT_EQ(answerTo(c2s::SELECT_SPELL_REQUEST{7701}), kBadRequest) << "already in use";
    // Asserted, since selected stays empty after a refusal and the next lines read through it.
    ASSERT_EQ(answerTo(c2s::SELECT_SPELL_REQUEST{7702}), 0);
    // The old skill is still 7701, so the two refusals above changed nothing.
    EXPECT_EQ(selected->oldSpellId->skillId, 7701);
    EXPECT_EQ(selected->spellId->skillId, 7702);
    EXPECT_EQ(server.db().scalar("SELECT skill FROM leading_choice WHERE account = ?", {account}), 7702);
    // The skill in use is the one his fights cast, as his power counts it.
    const auto session = server::Session::detached(server, account);
    server::Call call(server, *session, 0);
    // Stays empty if no fighter with role 77 is in the line-up, which then fails the comparison.
    std::optional<int> cast;
    for (const auto& fighter : server::fight::playerLineUp(call))
        if (fighter.roleId == 77) cast = fighter.spellId->skillId;
    EXPECT_EQ(cast, 7702);
}

TEST_F(HeroChoiceHandlersTest, AQualityBreakthroughWaitsForItsStarsAndQimen) {
    // Hero 33 (quality 1) rises with one star and no qimen breakthrough; the main hero also needs one breakthrough.
    const std::int64_t hero = gmidOf(33);
    EXPECT_EQ(answerTo(c2s::ROLE_BREAKTHROUGH{hero}), kNotEnough);
    server.db().exec("UPDATE heroes SET star = 1 WHERE gmid = ?", {hero});
    ASSERT_EQ(answerTo(c2s::ROLE_BREAKTHROUGH{hero}), 0);
    EXPECT_EQ(quality, 2);
    EXPECT_EQ(server.db().scalar("SELECT quality FROM heroes WHERE gmid = ?", {hero}), 2);
    // The hero now lacks a further quality rather than stars, hence a different code from the
    // first refusal.
    EXPECT_EQ(answerTo(c2s::ROLE_BREAKTHROUGH{hero}), kBadRequest) << "its path ends at quality 2";

    // The main hero's gmid is the account id itself. With his stars granted, only the missing
    // qimen breakthrough can hold him back.
    server.db().exec("UPDATE heroes SET star = 3 WHERE gmid = ?", {account});
    EXPECT_EQ(answerTo(c2s::ROLE_BREAKTHROUGH{account}), kNotEnough);
    EXPECT_EQ(server.db().scalar("SELECT quality FROM heroes WHERE gmid = ?", {account}), 4);
    EXPECT_EQ(answerTo(c2s::ROLE_BREAKTHROUGH{424242}), kBadRequest);
}

TEST_F(HeroChoiceHandlersTest, OneKeyInjectionLightsWhatTheStarsPayForAndStopsAtABreakthrough) {
    // Nodes ask 0, 0, then 1, 2, 3 ... stars three nodes at a time: 60 stars light nodes 1 to 19 and leave 3.
    ASSERT_EQ(answerTo(c2s::QIMEN_INJECT_BREACH{}), 0);
    // Nodes 3 to 17 cost 3 + 6 + 9 + 12 + 15 = 45, nodes 18 and 19 cost 6 each, 57 in all. Node 20
    // asks 6 again and only 3 are left.
    EXPECT_EQ(qimen, 19);
    EXPECT_EQ(stars(), 3);
    // Short of the stars, both injections say so by name.
    EXPECT_EQ(answerTo(c2s::QIMEN_INJECT_BREACH{}), kQimenStarsShort);
    EXPECT_EQ(answerTo(c2s::QIMEN_INJECT{}), kQimenStarsShort);
    EXPECT_EQ(server.db().scalar("SELECT idx FROM qimen WHERE account = ?", {account}), 19);

    // By the same prices nodes 20 to 24 ask 6 + 7 + 7 + 7 + 8 = 35, so stars can't be what stops
    // the chart this time.
    server.db().exec("UPDATE resources SET amount = 100000 WHERE account = ? AND kind = ?", {account, kClimbStar});
    ASSERT_EQ(answerTo(c2s::QIMEN_INJECT_BREACH{}), 0);
    EXPECT_EQ(qimen, 24) << "the chart waits for its breakthrough at 24";
    EXPECT_EQ(answerTo(c2s::QIMEN_INJECT_BREACH{}), kBadRequest);
}

TEST_F(HeroChoiceHandlersTest, TheNameCheckAnswersWhatIsWrongWithAName) {
    const std::pair<std::string, int> cases[] = {
        {"断桥客", 1}, {"", 3}, {"一二三四五六七八", 3}, {"官方剑客", 2}, {"GM", 2},
    };
    for (const auto& [name, result] : cases) {
        // Neighbouring cases expect the same result, so without the reset an old verdict could
        // pass for a new one.
        nameResult.reset();
        // A bad name is no refusal: the request still answers 0 and the verdict travels in the
        // result.
        ASSERT_EQ(answerTo(c2s::CHECK_SENSITIVE_VOCABULARY_REQUEST{name}), 0) << name;
        EXPECT_EQ(nameResult, result) << name;
    }
}

TEST_F(HeroChoiceHandlersTest, AFateCharmBindsOnlyAFateOfAnOwnedHeroAndAddsAWeekAtATime) {
    constexpr int kCharm = 5010, kFate = 123, kHero = 27;  // fate 123 is hero 27's
    std::vector<s2c::ROLE_FATE_INFO> bound;
    // Every message is kept, not just the last, because the end times of two bindings are compared
    // below.
    protocol.add<s2c::ROLE_FATE_INFO>(scope, [&](const auto& m) {
        bound.push_back(m);
        ++answers;
    });
    EXPECT_EQ(answerTo(c2s::REQUEST_MATCH_FATE{kHero, kFate, kCharm, 1}), kNotEnough);
    server.db().exec("INSERT INTO bag_items VALUES (?, ?, 3)", {account, std::int64_t{kCharm}});
    EXPECT_EQ(answerTo(c2s::REQUEST_MATCH_FATE{kHero, kFate, 5006, 1}), kBadRequest) << "not a charm";
    EXPECT_EQ(answerTo(c2s::REQUEST_MATCH_FATE{33, kFate, kCharm, 1}), kBadRequest) << "another hero's fate";
    EXPECT_EQ(answerTo(c2s::REQUEST_MATCH_FATE{kHero, kFate, kCharm, 0}), kBadRequest);
    // Three charms are held, so four are one too many; the refusals so far must leave all three.
    EXPECT_EQ(answerTo(c2s::REQUEST_MATCH_FATE{kHero, kFate, kCharm, 4}), kNotEnough);
    EXPECT_EQ(held(kCharm), 3);

    ASSERT_EQ(answerTo(c2s::REQUEST_MATCH_FATE{kHero, kFate, kCharm, 1}), 0);
    ASSERT_EQ(answerTo(c2s::REQUEST_MATCH_FATE{kHero, kFate, kCharm, 2}), 0);
    ASSERT_EQ(bound.size(), 2u);
    constexpr std::int64_t kWeek = 7 * 24 * 3600;
    EXPECT_EQ(bound[0].instanceId, kHero);
    // One charm ends at now + 1 week, two more at that end + 2 weeks. Counted from the present
    // instead, the second end would lie only about one week after the first.
    EXPECT_EQ(bound[1].endTime.value_or(0) - bound[0].endTime.value_or(0), 2 * kWeek) << "from the running end";
    EXPECT_EQ(held(kCharm), 0);
}

}  // namespace
}  // namespace nf
