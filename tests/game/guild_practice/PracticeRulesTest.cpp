// The practice ground's rules: which type a page's row shows, the finish price by started blocks, each screen's own
// rounding of a value, the marks beside a list, and what the choice, research and inheritance rows offer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/GuildTables.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild_practice/FactionPracticeManager.h"
#include "game/features/guild_practice/PracticeRules.h"
#include "game/heroes/HeroFixture.h"

namespace nf::test {
namespace {

using namespace guild_practice;

// Checks the rules behind the practice screens as plain functions, without opening a screen. The
// first tests need no game at all; the others use a fixture with a player and the two guild
// managers. There a row is first built from a type, a level or hero and a limit, and then handed
// to a refusal check together with what the player holds; an empty answer means the action is
// allowed. Limits are tried at the exact amount and one below it.
TEST(PracticeRules, ValuesRoundAsEachScreenShowsThem) {
    struct Case {
        double value;
        bool percent;
        std::string choose, result, inheritResult;
    };
    for (const Case& c : {Case{150, true, "1.5%", "1%", "1%"}, Case{250, true, "2.5%", "2%", "2%"},
                          Case{-1250, true, "12.5%", "13%", "12%"}, Case{-300, false, "300", "300", "300"},
                          Case{0, false, "0", "0", "0"}}) {
        EXPECT_EQ(chooseValueText(c.value, c.percent), c.choose) << c.value;
        EXPECT_EQ(resultValueText(c.value, c.percent), c.result) << c.value;
        EXPECT_EQ(inheritResultValueText(c.value, c.percent), c.inheritResult) << c.value;
    }
}

// The marks say whether rows are hidden above or below the visible part. Halfway, at -90, the 180
// that don't fit are split into 90 at each end, so both marks show; at either end only the
// opposite one does.
TEST(PracticeRules, MarksShowWhileRowsLieBeyondEitherEnd) {
    // Four rows of 120 in a view of 300: the offset runs from -180 (first row at the top) to 0 (last at the bottom).
    struct Case {
        float offset;
        bool above, below;
    };
    for (const Case& c : {Case{-180, false, true}, Case{-90, true, true}, Case{0, true, false}})
        EXPECT_EQ((std::pair{scrollMarks(300, 120, 4, c.offset).above, scrollMarks(300, 120, 4, c.offset).below}),
                  (std::pair{c.above, c.below}))
            << c.offset;
    // Two rows fill 240 of the 300: the list rests at 60 and nothing lies beyond it.
    EXPECT_FALSE(scrollMarks(300, 120, 2, 60).above);
    EXPECT_FALSE(scrollMarks(300, 120, 2, 60).below);
}

// The managers are put into the game after the player is made, so that the rules and tests can
// look them up.
struct PracticeRowsTest : HeroFixture {
    PracticeRowsTest() {
        makePlayer();
        game.emplace<guild::FactionManager>();
        game.emplace<FactionPracticeManager>();
    }
};

TEST_F(PracticeRowsTest, PagesCountTheirOwnTypesAndThePriceCountsStartedBlocks) {
    // The sixteen types run on through the pages: 1 to 4, 5 to 12, 13 to 16. Row 8 of page 2 is
    // therefore 4 + 8 = 12, and row 1 of page 3 is 13.
    EXPECT_EQ((std::vector{pageRows(1), pageRows(2), pageRows(3)}), (std::vector{4, 8, 4}));
    EXPECT_EQ((std::vector{pageType(1, 1), pageType(2, 1), pageType(2, 8), pageType(3, 1), pageType(3, 4)}),
              (std::vector{1, 5, 12, 13, 16}));
    // A sycee for each started ten minutes.
    struct Case {
        double left;
        std::int64_t price;
    };
    // One second past a full block starts the next, so 601 costs 2 where 600 costs 1. Time already
    // over costs nothing, also when the rest is negative.
    for (const Case& c : {Case{601, 2}, Case{600, 1}, Case{1, 1}, Case{0, 0}, Case{-5, 0}})
        EXPECT_EQ(finishPrice(c.left), c.price) << c.left;
    // The arguments are the duration and the time left: one second of 600 is about 0.17 percent
    // and shows as 0.
    EXPECT_EQ(progressPercent(600, 599), 0);
    EXPECT_EQ(progressPercent(600, 0), 100);
    EXPECT_EQ(progressPercent(0, 0), 0) << "no duration, no progress";
}

TEST_F(PracticeRowsTest, HousesOpenFromTheLeftAndALockedOneNamesWhatItStillWaitsFor) {
    constexpr int kHouses = 5;
    const auto& houses = data::GuildPracticePosData();
    int waitingOnTeam = 0;
    const int groundOpens = the<FactionPracticeManager>().getPracticeOpenLevel();
    ASSERT_GT(groundOpens, 0);
    for (int guildLevel = groundOpens; guildLevel <= 10; ++guildLevel)
        for (int team = 1; team <= 100; ++team) {
            SCOPED_TRACE("team " + std::to_string(team) + ", guild " + std::to_string(guildLevel));
            // Starts afresh for each pair of levels, since the order from left to right holds
            // within one pair only.
            bool lockedBefore = false;
            for (int house = 1; house <= kHouses; ++house) {
                const bool open = houses.isOpen(house, team, guildLevel);
                EXPECT_FALSE(open && lockedBefore) << "house " << house << " open right of a locked one";
                lockedBefore = lockedBefore || !open;
                if (open) continue;
                // The lock's words name a level not yet reached: the player's when it has one, else the guild's.
                const auto* row = houses.objectByID(house);
                ASSERT_TRUE(row) << house;
                // A row with a team level is judged by that alone, even if it has a guild level as
                // well; only a team level of 0 turns to the guild's.
                EXPECT_TRUE(row->team_level != 0 ? row->team_level > team : row->guild_level > guildLevel)
                    << "house " << house << ": " << houses.getOpenDescr(house);
                waitingOnTeam += row->team_level != 0;
            }
        }
    // Without this count the check of the team level could pass without ever having been reached.
    EXPECT_GT(waitingOnTeam, 0) << "some house waits for the player's own level";
}

TEST_F(PracticeRowsTest, AChoiceRowOffersWhatTheHeroAndTheGuildAllow) {
    // Without a hero: level 0, profession 1, the first level's cost (type 5: 1000 contribution and one pill 30118).
    const auto none = chooseRow(5, nullptr, 2);
    EXPECT_EQ(none.level, 0);
    EXPECT_EQ(none.now, "0");
    EXPECT_EQ(none.next, "200");
    EXPECT_EQ(none.contribution, 1000);
    EXPECT_EQ(none.itemId, 30118);
    EXPECT_EQ(none.itemCount, 1);
    EXPECT_EQ(none.state, ChooseRow::State::Practise);
    // The two numbers are the contribution and the pills held. Both must reach the row's cost, and
    // the refusal for missing pills carries the item's name as its argument.
    EXPECT_FALSE(practiseRefusal(none, 1000, 1)) << "exactly enough contribution and pills";
    EXPECT_EQ(practiseRefusal(none, 999, 1)->key, "Guild_Dedication_Not");
    EXPECT_EQ(practiseRefusal(none, 1000, 0)->argument, "初级修炼丹");
    // With the guild's level at 0 the type is closed, and no amount of contribution or pills
    // changes that.
    EXPECT_EQ(practiseRefusal(chooseRow(5, nullptr, 0), 9999, 9)->key, "Field_Study_skill_no_open");

    auto hero = add(1, 7001);
    // Each pair is a type and the hero's level in it. Type 11 at level 3 is then set against a
    // guild level of 2, and type 1 stands at its last level, 10.
    hero->setFactionPractice({{11, 3}, {1, 10}});
    const auto above = chooseRow(11, hero.get(), 2);
    EXPECT_TRUE(above.levelRed) << "the hero stands above a guild that researched less";
    EXPECT_EQ(above.now, "3%") << "an immune rate of 300 hundredths";
    EXPECT_EQ(practiseRefusal(above, 99999, 99)->key, "Field_Study_skill_max_level");
    const auto full = chooseRow(1, hero.get(), 10);
    EXPECT_EQ(full.state, ChooseRow::State::Max);
    EXPECT_EQ(full.next, "---");
}

TEST_F(PracticeRowsTest, AResearchRowStopsAtTheGroundsLimitAndAtItsLastStep) {
    constexpr int kLeader = 1, kMember = 3;
    // The arguments are the type, the level researched so far and the practice ground's level.
    const auto closed = studyRow(3, 0, 1);
    EXPECT_EQ(closed.state, StudyRow::State::Open);
    EXPECT_EQ(closed.cost, 500);
    // The post is refused before the price counts, as 9999 would be plenty. A closed type gives a
    // member another message than an opened one does further down.
    EXPECT_EQ(openRefusal(closed, kMember, 9999), "Field_Study_skill_no_open");
    EXPECT_EQ(openRefusal(closed, kLeader, 499), "NoT_Enough_Prosperity");
    EXPECT_FALSE(openRefusal(closed, kLeader, 500)) << "exactly enough prosperity";
    // Ground level 1 allows level 1: opening is all it allows.
    const auto opened = studyRow(3, 1, 1);
    EXPECT_EQ(opened.state, StudyRow::State::Research);
    EXPECT_EQ(researchRefusal(opened, kLeader, 9999), "Field_Research_skill_max_level");
    EXPECT_FALSE(researchRefusal(studyRow(3, 1, 2), kLeader, 1000));
    EXPECT_EQ(researchRefusal(studyRow(3, 1, 2), kMember, 9999), "Field_No_Permissions");
    // Level 10 is both the ground's limit and the last step; the message of the last step wins,
    // and there is no cost left to show.
    const auto last = studyRow(3, 10, 10);
    EXPECT_EQ(last.state, StudyRow::State::Max);
    EXPECT_FALSE(last.cost.has_value());
    EXPECT_EQ(researchRefusal(last, kLeader, 9999), "Field_Research_skill_max_level2");
}

TEST_F(PracticeRowsTest, InheritanceRowsOfferOnlyTypesTheGiverLeads) {
    auto giver = add(1, 7001);
    auto receiver = add(33, 7002);
    // Of these only 7, 12 and 14 lead: type 2 is level with the receiver and type 1 stands at 0,
    // which counts as no level.
    giver->setFactionPractice({{2, 4}, {7, 2}, {12, 3}, {14, 1}, {1, 0}});
    receiver->setFactionPractice({{2, 4}, {12, 1}});
    EXPECT_TRUE(hasPracticeLevel(*giver));
    const auto pages = inheritRows(*giver, *receiver);
    EXPECT_TRUE(pages[0].empty()) << "type 2: the receiver stands as high";
    ASSERT_EQ(pages[1].size(), 2u);
    EXPECT_EQ(pages[1][0].inheritId, 7);
    EXPECT_EQ(pages[1][0].inheritCurrLevel, 0) << "a type the receiver lacks";
    EXPECT_EQ(pages[1][0].inheritCurrValue, 0);
    EXPECT_EQ(pages[1][0].inheritNextLevel, 2);
    EXPECT_EQ(pages[1][0].inheritSycee, 40);
    EXPECT_EQ(pages[1][1].inheritId, 12);
    // Values are hundredths of a percent and keep their sign here, so level 1 of this type is
    // -1.25 percent.
    EXPECT_EQ(pages[1][1].inheritCurrValue, -125);
    EXPECT_TRUE(pages[1][1].inheritIsPercent);
    ASSERT_EQ(pages[2].size(), 1u);
    EXPECT_EQ(pages[2][0].inheritId, 14);
    receiver->setFactionPractice({});
    EXPECT_FALSE(hasPracticeLevel(*receiver));
}

}  // namespace
}  // namespace nf::test
