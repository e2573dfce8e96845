// The growth answers: stars and skill stars by the kind of the last request, skill levels, meridian points and the
// breakthrough clock, the name check's default; and the client-side arithmetic the hero screens preview with.
#include <gtest/gtest.h>

#include "game/common/LoadingView.h"
#include "game/features/heroes/HeroGrowth.h"
#include "game/heroes/HeroFixture.h"
#include "messages/heroes.h"
#include "messages/login.h"
#include "support/CountingVeil.h"
#include "support/DataFixture.h"

namespace nf::heroes {
namespace {

using test::HeroFixture;

struct CardRoleGrowthTest : HeroFixture {
    // The server time is the device clock turned into milliseconds, so both clocks agree. The cast
    // comes before the multiplication to keep the product in 64 bits.
    CardRoleGrowthTest() {
        makePlayer();
        s2c::PLAYER_INFO info;
        info.playerId = 7;
        info.playerName = "林清风";
        info.profession = 77;
        info.level = 30;
        info.exp = 0;
        info.serverTime = static_cast<std::int64_t>(device) * 1000;
        deliver(info);
        heroes->unlockRefresh();
    }
};

// The skill mark prices each entry by its own skill's level row: a key skill's levels cost nothing, and an entry
// naming no skill has no row to pay.
TEST_F(CardRoleGrowthTest, TheSkillMarkPaysTheLevelCostOfEachEntrysOwnSkill) {
    // Changes the purse the way the server does, by delivering the player's record again with
    // another amount. The name and the experience are left unset.
    const auto coins = [&](long long amount) {
        s2c::PLAYER_INFO info;
        info.playerId = 7;
        info.profession = 77;
        info.level = 30;
        info.coin = amount;
        info.serverTime = static_cast<std::int64_t>(device) * 1000;
        deliver(info);
    };
    deliver(s2c::CHALLENGE_TIME{s2c::ChallengeTime{4, 5, 20, 0, 0, 0, 0, 0}});  // five skill points
    const auto hero = add(1, 7001, 20);
    const auto main = add(77, 7, 20);
    coins(1'000'000);
    // A million coins are in hand, so the refusal comes from the missing skill and not from the
    // price.
    hero->setSpellLevelIdList({{99999, 3}});
    EXPECT_FALSE(heroes->checkRoleCanSkillUp(hero.get())) << "no such skill";
    // One entry that can be raised is enough: the unknown skill ahead of it neither counts as free
    // nor stops the search.
    hero->setSpellLevelIdList({{99999, 3}, {10011, 3}});
    EXPECT_TRUE(heroes->checkRoleCanSkillUp(hero.get()));
    coins(0);
    EXPECT_FALSE(heroes->checkRoleCanSkillUp(hero.get()));
    main->setLeadingRoleSpellList({{{7701, 3}, true}});
    EXPECT_FALSE(heroes->checkRoleCanSkillUp(main.get())) << "an ordinary leading skill costs coins";
    // The purse is still empty. The ordinary skill 7701 remains out of reach, so the yes comes
    // from 7704 alone.
    main->setLeadingRoleSpellList({{{7701, 3}, true}, {{7704, 3}, true}});
    EXPECT_TRUE(heroes->checkRoleCanSkillUp(main.get())) << "a key skill's level costs nothing";
}

// Each full 1800 seconds since the last attempt adds 500 to the rate, up to 10000. For 4200
// seconds that is two rises, 1000 to 2000, with 600 seconds already spent on the third. With no
// report at all the rate is 1000 and the wait a full half hour.
TEST(BreachCountdown, RisesEveryHalfHourFromTheReportedRateUpToCertain) {
    constexpr double now = 1'800'000'000;
    // A negative argument gives a moment after now, which the last case uses.
    const auto ms = [&](double secondsAgo) { return static_cast<std::int64_t>((now - secondsAgo) * 1000); };
    struct Case {
        std::optional<std::int64_t> last;
        std::optional<int> rate;
        int wantRate, wantWait;
    };
    for (const Case& c : std::vector<Case>{
             {ms(4200), 1000, 2000, 1200},  // two rises, 1200 s to the third
             {ms(1800), 9500, 10000, 0},    // capped: nothing to wait for
             {std::nullopt, std::nullopt, 1000, 1800},
             {ms(-600), 3000, 3000, 1800},  // an attempt "in the future" counts as now
         }) {
        const model::BreachCountdown got = model::breachCountdown(c.last, c.rate, now);
        EXPECT_EQ(got.rate, c.wantRate);
        EXPECT_EQ(got.wait, c.wantWait);
    }
}

// The points must stand exactly on a multiple of 24 above zero, and fewer breaches must have been
// made than that multiple allows. 48 points allow two, so one made leaves room and two do not. 47
// is refused even with no breach made, although 24 was passed on the way.
TEST(QimenBreach, OncePerTwentyFourPoints) {
    EXPECT_TRUE(model::CardRoleManager::checkCanBreach(48, 1));
    EXPECT_FALSE(model::CardRoleManager::checkCanBreach(48, 2));
    EXPECT_FALSE(model::CardRoleManager::checkCanBreach(47, 0));
    EXPECT_FALSE(model::CardRoleManager::checkCanBreach(0, 0));
}

TEST_F(CardRoleGrowthTest, AStarAnswerIsAppliedByTheKindOfTheLastStarRequest) {
    const auto hero = add(1, 7001, 20);
    int stars = 0, skillStars = 0;
    director->listen(scope, model::CardRoleManager::ROLE_PRACTICE_RESULT, [&](const auto&) { ++stars; });
    director->listen(scope, model::CardRoleManager::ROLE_PRACTICE_RESULT_SKILL, [&](const auto&) { ++skillStars; });
    const long long before = hero->getpower();
    // Taken before any answer arrives and compared later with the power the hero really gets,
    // which ties the screens' preview to the arithmetic applied to a real star.
    const long long previewed = powerAfterStar(*hero);
    EXPECT_EQ(hero->getpower(), before);  // the preview puts the hero back
    EXPECT_GT(previewed, before);

    // The answer carries only a hero and a number, so the manager reads the kind from breakType.
    // No request is sent here, hence the field is set by hand: 1 makes the number a hero star, 2 a
    // skill star.
    heroes->breakType = 1;
    deliver(s2c::ROLE_PRACTICE_RESULT{7001, 1});
    EXPECT_EQ(hero->starlevel, 1);
    EXPECT_EQ(hero->getpower(), previewed);
    heroes->breakType = 2;
    deliver(s2c::ROLE_PRACTICE_RESULT{7001, 3});
    EXPECT_EQ(hero->starlevel, 1);
    EXPECT_EQ(hero->skillStarLevel, 3);
    // breakType is still 2, so a wrongly accepted answer would raise the skill star count above
    // one.
    deliver(s2c::ROLE_PRACTICE_RESULT{424242, 2});  // nobody: nothing
    EXPECT_EQ(stars, 1);
    EXPECT_EQ(skillStars, 1);
}

TEST_F(CardRoleGrowthTest, ASkillLevelReplacesEveryEntryOfThatSkillAndTellsBothLevels) {
    auto record = HeroFixture::record(1, 7001, 20);
    // The second skill, also at level 1, is there to show that the change is matched by skill and
    // not by level.
    record.spellId = std::vector<s2c::HeroSkillRecord>{{10011, 1}, {10012, 1}};
    const auto hero = heroes->addCardRole(record);
    const long long previewed = powerAfterSkill(*hero, 10011);
    std::optional<model::SpellLevelChange> told;
    director->listen(scope, model::CardRoleManager::SPELL_LEVEL_UP_NOTIFY,
                     [&](const model::SpellLevelChange& c) { told = c; });
    // The message holds the hero, the skill, the old level and the new one. The listener receives
    // them as two complete skill references, so it need not look up the level that was replaced.
    deliver(s2c::SPELL_LEVEL_UP_NOTIFY{7001, 10011, 1, 2});
    ASSERT_TRUE(told);
    EXPECT_EQ(told->oldId, (model::SpellRef{10011, 1}));
    EXPECT_EQ(told->newId, (model::SpellRef{10011, 2}));
    EXPECT_EQ(hero->spellLevelIdList, (std::vector<model::SpellRef>{{10011, 2}, {10012, 1}}));
    EXPECT_EQ(hero->getpower(), previewed);
}

TEST_F(CardRoleGrowthTest, MeridianPointsArriveWholeOrOneByOneAndTheClockOnlyWithAList) {
    const auto hero = add(1, 7001, 20);
    const long long previewed = powerAfterPoint(*hero, 1);
    EXPECT_FALSE(hero->GetAcupointInfo(1));  // the preview leaves no point behind

    int all = 0;
    director->listen(scope, model::CardRoleManager::UPDATE_ALL_ROLE_TRAIN_INFO, [&](const auto&) { ++all; });
    // The rates come without a list of heroes, and the whole message is passed over: nothing is
    // stored in breachInfo and no event is raised.
    deliver(s2c::UPDATE_ALL_ROLE_TRAIN_INFO{std::nullopt, 5000, 4000, 0});
    EXPECT_FALSE(heroes->breachInfo.totalRate);
    EXPECT_EQ(all, 0);

    s2c::UPDATE_ALL_ROLE_TRAIN_INFO list;
    // The event is told once for the whole list, however many heroes it names, and the unknown
    // hero does not keep the known one from being updated.
    list.trainlist = std::vector<s2c::RoleTrainRecord>{
        {7001, std::vector<s2c::AcupointRecord>{{1, 1, 0}}},
        {424242, std::vector<s2c::AcupointRecord>{{1, 9, 0}}},  // nobody's: skipped
    };
    list.totalRate = 3000;
    deliver(list);
    EXPECT_EQ(all, 1);
    EXPECT_EQ(heroes->breachInfo.totalRate, 3000);
    ASSERT_TRUE(hero->GetAcupointInfo(1));
    EXPECT_EQ(hero->GetAcupointInfo(1)->level, 1);
    EXPECT_EQ(hero->getpower(), previewed);

    // A breakthrough answer for nobody still moves the clock.
    deliver(s2c::ACUPOINT_BREACH_RESULT{424242, s2c::AcupointRecord{1, 1, 1}, false, 1000, 1500, 1800});
    EXPECT_EQ(heroes->breachInfo.totalRate, 1500);
    deliver(s2c::ACUPOINT_LEVEL_UP_RESULT{7001, s2c::AcupointRecord{1, 2, 0}});
    EXPECT_EQ(hero->GetAcupointInfo(1)->level, 2);
}

TEST_F(CardRoleGrowthTest, TheNameCheckAnswersOneWhenTheServerSaysNothing) {
    // Starts empty, so finding a single 1 also proves that the listener was called.
    std::vector<int> got;
    director->listen(scope, model::CardRoleManager::CHECK_SENSITIVE_VOCABULARY_RESPONSE,
                     [&](const std::vector<int>& r) { got = r; });
    deliver(s2c::CHECK_SENSITIVE_VOCABULARY_RESPONSE{});
    EXPECT_EQ(got, std::vector<int>{1});
}

// An answer naming a hero the player does not hold lowers the veil and changes nobody; only the meridian results are
// still told (their sound plays whoever they name), and the breakthrough's clock is kept.
TEST_F(CardRoleGrowthTest, AnswersForAnUnknownHeroLowerTheVeilAndTellOnlyTheMeridianResults) {
    constexpr model::HeroGmId kNobody = 424242;
    // Registered under the LoadingView type, so that code asking the game for its loading view
    // reaches this one and the test can read how many raises are outstanding.
    auto& veil = game.emplace<test::CountingVeil, LoadingView>();
    const auto hero = add(1, 7001, 20);
    const long long power = hero->getpower();
    int told = 0;
    // The listener takes any number of arguments of any type, so one helper serves events whose
    // payloads differ.
    const auto count = [&](const auto& event) { director->listen(scope, event, [&](const auto&...) { ++told; }); };
    count(model::CardRoleManager::ROLE_TRANSFER_RESULT);
    count(model::CardRoleManager::ROLE_PRACTICE_RESULT);
    count(model::CardRoleManager::ROLE_PRACTICE_RESULT_SKILL);
    count(model::CardRoleManager::ROLE_REBIRTH_RESULT);
    count(model::CardRoleManager::SPELL_LEVEL_UP_NOTIFY);
    count(model::CardRoleManager::ROLE_SPELL_ENABLE_NOTIFY);
    count(model::CardRoleManager::ROLE_BREAKTHROUGH_RESULT);
    count(model::CardRoleManager::UPDATE_ROLE_TRAIN_INFO);
    // The veil is raised once by hand, as a request would have done; an answer that returned early
    // on the unknown hero without lowering it would leave 1.
    const auto quietly = [&](const auto& message) {
        veil.up = 1;
        deliver(message);
        EXPECT_EQ(veil.up, 0) << message.name;
    };
    const s2c::AcupointRecord point{1, 5, 0};
    quietly(s2c::ROLE_TRANSFER_RESULT{kNobody});
    quietly(s2c::ROLE_PRACTICE_RESULT{kNobody, 3});
    quietly(s2c::ROLE_REBIRTH_RESULT{kNobody});
    quietly(s2c::SPELL_LEVEL_UP_NOTIFY{kNobody, 1, 1, 2});
    quietly(s2c::ROLE_SPELL_ENABLE_NOTIFY{kNobody, std::vector<s2c::HeroSkillRecord>{}});
    quietly(s2c::ROLE_BREAKTHROUGH_RESULT{kNobody, 5});
    quietly(s2c::UPDATE_ROLE_TRAIN_INFO{kNobody, std::vector<s2c::AcupointRecord>{point}});
    EXPECT_EQ(told, 0);
    EXPECT_EQ(hero->getpower(), power);

    int meridian = 0;
    director->listen(scope, model::CardRoleManager::ACUPOINT_LEVEL_UP_RESULT, [&](const auto&) { ++meridian; });
    director->listen(scope, model::CardRoleManager::ACUPOINT_BREACH_RESULT, [&](const auto&) { ++meridian; });
    // Two answers follow, and each must lower the veil once to bring it from 2 to 0.
    veil.up = 2;
    deliver(s2c::ACUPOINT_LEVEL_UP_RESULT{kNobody, point});
    deliver(s2c::ACUPOINT_BREACH_RESULT{kNobody, point, false, 1'000'000, 4000, 0});
    EXPECT_EQ(veil.up, 0);
    EXPECT_EQ(meridian, 2);
    EXPECT_EQ(heroes->breachInfo.totalRate, 4000);
    EXPECT_EQ(hero->getpower(), power);
}

TEST_F(CardRoleGrowthTest, StarsWaitForSoulsAndNeverPassTheTop) {
    const auto hero = add(1, 7001, 20);
    EXPECT_FALSE(heroes->checkRoleCanStarUp(hero.get()));  // no souls in the bag
    hero->starlevel = hero->maxStar;
    EXPECT_FALSE(heroes->checkRoleCanStarUp(hero.get()));
    // A null hero is a valid argument here and gets a plain no.
    EXPECT_FALSE(heroes->checkRoleCanStarUp(nullptr));
    EXPECT_FALSE(heroes->isCanBreakUp(7001));
}

TEST_F(CardRoleGrowthTest, ExperienceFillsWholeLevelsAndStopsShortOfTheCap) {
    // Level n needs floor(100 * 1.08^(n-1)) + 50n: 150 at level 1, 208 at level 2, 266 at level 3.
    struct Case {
        LevelAndExp from;
        long long added;
        int cap;
        LevelAndExp want;
    };
    // In the third case 368 points pay 150 for level 1 and 208 for level 2, and the last 10 stay
    // at level 3. Filling a level exactly, 100 + 50, moves to the next with nothing left over.
    // With a cap of 2 the surplus is lost and the bar stops at 208 - 1 = 207. A negative amount
    // changes nothing.
    for (const Case& c : std::vector<Case>{
             {{1, 0}, 100, 10, {1, 100}},
             {{1, 100}, 50, 10, {2, 0}},
             {{1, 0}, 150 + 208 + 10, 10, {3, 10}},
             {{1, 0}, 100000, 2, {2, 207}},  // at the cap: one short of the next level
             {{5, 3}, -40, 10, {5, 3}},
         })
        EXPECT_EQ(levelAfterExperience(c.from, c.added, c.cap), c.want) << c.added;
}

// A forging milestone (one point of quality 4) lifting the meridian cap by five levels above the hero's own.
struct MeridianCapTest : HeroFixture {
    // The table must be handed to the base constructor, so that it is in place before the player
    // and the heroes are made.
    MeridianCapTest() : HeroFixture({{"LianTiExtraData", milestones()}}) {
        makePlayer();
        s2c::PLAYER_INFO info;
        info.playerId = 7;
        info.profession = 77;
        info.level = 30;
        info.inspiration = 100000;
        info.serverTime = static_cast<std::int64_t>(device) * 1000;
        deliver(info);
        heroes->unlockRefresh();
    }
    // Static because it runs while the arguments of the base constructor are being built, when no
    // object exists yet to call a member on.
    static std::string milestones() {
        test::TableBytes t("LianTiExtraData", {"id:int", "quality:int", "number:int", "attribute:text", "meridians:int",
                                               "breakthrough:int"});
        t.row({1, 4, 1, "0", 5, 0});
        return t.build();
    }
};

TEST_F(MeridianCapTest, BodyForgingLiftsTheMeridianCapAboveTheHerosLevel) {
    constexpr int kLevel = 20, kPoints = 8;
    const auto hero = add(1, 7001, kLevel);
    // All eight points are raised to level 20, since a single point below the cap would leave
    // something to train and the first check would say yes.
    for (int p = 1; p <= kPoints; ++p) hero->SetAcupointInfo({kLevel, p, std::nullopt});
    EXPECT_FALSE(heroes->checkRoleCanChongXue(hero.get())) << "every point at the hero's level";
    hero->setLianTiData({{1, 1}});  // the first point forged once: quality 4
    // Stops the test if the milestone was not reached; otherwise a failure of the next check could
    // be mistaken for a fault in the cap.
    ASSERT_EQ(hero->getExtraLianTiAttri().meridians, 5);
    EXPECT_TRUE(heroes->checkRoleCanChongXue(hero.get()));
    // The cap is the hero's level plus the milestone's bonus, 20 + 5 = 25, so points at 25 have no
    // room left although the hero is still at level 20.
    for (int p = 1; p <= kPoints; ++p) hero->SetAcupointInfo({kLevel + 5, p, std::nullopt});
    EXPECT_FALSE(heroes->checkRoleCanChongXue(hero.get())) << "at the lifted cap";
}

}  // namespace
}  // namespace nf::heroes
