// A sky book's computation on tables made for each case: the order of holes, breakthrough, comprehension and the
// practice percent, the setters' bounds, gems, and the practice bonus rows.
#include <gtest/gtest.h>

#include "game/features/growth/SkyBookManager.h"
#include "game/model/CardSkyBook.h"
#include "support/Content.h"
#include "support/DataFixture.h"

namespace nf::test {
namespace {

using model::CardSkyBook;
using model::EffectExtraData;
using model::GameAttributeData;

// kBook's row below has quality 4, and the breakthrough rows are keyed on that same quality, so
// the two must change together.
constexpr int kBook = 9001, kEssential = 8101;

TableBytes items() {
    TableBytes t("ItemData", {"id:int", "name:text", "type:int", "kind:int", "quality:int", "display:text"});
    t.row({kBook, "试炼天书", 12, 1, 4, "shilian"});
    t.row({kEssential, "试炼精要", 14, 1, 2, "jingyao"});
    return t;
}

// Attribute texts are id_value pairs joined by a bar: "1_100|2_50" is 100 of attribute 1 and 50 of
// attribute 2. The single row gives the book one level with one essential hole, which is what
// makes position 2 out of bounds in the bounds case.
TableBytes levels(const std::string& base = "1_100|2_50", const std::string& holes = "2_20") {
    TableBytes t("BibleData", {"id:int", "level:int", "bible_att:text", "essential_att:text", "essential_num:int",
                               "essential_id:text", "mosaic:text", "comsume:text"});
    t.row({kBook, 1, base, holes, 1, "8101", "16_0_20", "3_0_800"});
    return t;
}

// Breakthrough 0 takes the factor 1.5, so even a new book shows scaling: 100 becomes 150 and 50
// becomes 75.
TableBytes breaches(double factor = 1.5) {
    TableBytes t("BibleBreachData", {"id:int", "quality:int", "times:int", "factor:num", "comsume:text"});
    t.row({1, 4, 0, factor, "1_30098_2"});
    // Counts 1 to 6 get factors 1.1 to 1.6. The 6 that ends this loop is the cap the bounds case
    // expects from setTupoLevel.
    for (int n = 1; n <= 6; ++n) t.row({n + 1, 4, n, 1.0 + n / 10.0, "1_30098_2"});
    return t;
}

struct Tables {
    // Keyed by table name, so a case copies the map and adds its own tables before it builds the
    // DataGame.
    std::map<std::string, std::string> files{
        {"ItemData", items().build()}, {"BibleData", levels().build()}, {"BibleBreachData", breaches().build()}};
};

TEST(CardSkyBook, HolesBreakthroughComprehensionAndPercentComputeInTheirOrder) {
    DataGame game(Tables{}.files);
    CardSkyBook book(kBook);
    // A new book: the base scaled by the factor of breakthrough 0.
    EXPECT_EQ(book.getTotalAttr(), (GameAttributeData::Map{{1, 150}, {2, 75}}));
    book.setStonePos(1, kEssential);
    EXPECT_EQ(book.getTotalAttr().at(2), 75) << "a hole filled without updatePower changes nothing yet";
    book.addSkyBookAttr(3, 10);
    book.setChongzhuPercent(1000);  // recomputes
    // The percent is in ten-thousandths, so 1000 adds a tenth. Attribute 2 is (50 + 20) * 1.5 =
    // 105, plus a floored 10, giving 115. The comprehended 10 joins after the breakthrough factor:
    // it ends at 11, where scaling it by 1.5 first would give 16.
    EXPECT_EQ(book.getTotalAttr(), (GameAttributeData::Map{{1, 165}, {2, 115}, {3, 11}}));
    EXPECT_EQ(book.getpower(), 79);
    // No gem is set here, so the sum without gems has to equal the total.
    EXPECT_EQ(book.getAttrWithOutGem().attribute, book.getTotalAttr());

    // The hole's attribute comes from the hole, whatever essential fills it.
    book.setStonePos(1, 4242);
    // Needed because setStonePos does not recompute; without it the next check would read the old
    // total and prove nothing about the new essential.
    book.updatePower();
    EXPECT_EQ(book.getTotalAttr().at(2), 115);
    book.setChongzhuPercent(10000);  // doubles what is there, each increase floored
    // The new percent replaces the earlier 1000. Attribute 1 is 150 * 2 = 300; had the two
    // percents added up to 11000 it would be 315.
    EXPECT_EQ(book.getTotalAttr(), (GameAttributeData::Map{{1, 300}, {2, 210}, {3, 20}}));
}

TEST(CardSkyBook, PositionsOutsideTheBookAreIgnored) {
    DataGame game(Tables{}.files);
    CardSkyBook book(kBook);
    // Hole positions count from 1, so 0 falls just below the range and 2 just above it.
    book.setStonePos(0, kEssential);
    book.setStonePos(2, kEssential);  // one hole at this level
    EXPECT_TRUE(book.sbStoneId.empty());
    EXPECT_FALSE(book.getStonePos(2));
    book.setGemPos(3, 1211);
    book.setGemPos(-1, 1211);
    EXPECT_TRUE(book.gemId.empty());
    // Practice positions run from 1 to 5. A missing position or a missing level also drops the
    // whole call, so the slots stay at level 0.
    book.setChongzhuInfo(6, 3);
    book.setChongzhuInfo(std::nullopt, 3);
    book.setChongzhuInfo(1, std::nullopt);
    for (const auto& slot : book.getChongzhuData()) EXPECT_EQ(slot.level, 0);
    book.setTupoLevel(9);
    EXPECT_EQ(book.tupoLevel, 6) << "capped at the quality's last breakthrough";
    book.setTupoLevel(-2);
    EXPECT_EQ(book.tupoLevel, 0);
    EXPECT_EQ(book.getTotalGemNum(), 1) << "counts essential holes, not gems";
}

TEST(CardSkyBook, GemsAddAttributesToTheTotalOnlyAndEffectsWithTheirPower) {
    TableBytes gems("GemData", {"id:int", "kind:int", "level:int", "attribute:text", "immune:text",
                                "effect_active:text", "effect_passive:text", "power:int"});
    // Gem 1 carries an attribute and gem 2 an immunity, with different powers (10 and 25), so the
    // checks can tell which gem contributed what.
    gems.row({1, 1, 1, "2_20", "", "", "", 10});
    gems.row({2, 1, 1, "", "41_100", "", "", 25});
    auto files = Tables{}.files;
    files["GemData"] = gems.build();
    DataGame game(files);
    CardSkyBook book(kBook);
    // Read before a gem is set, as the baseline for the power comparison below.
    const long long bare = book.getpower();
    book.setGemPos(1, 1);
    book.setGemPos(2, 2);
    book.updatePower();
    // The gem's 20 is added after the breakthrough factor: 75 + 20 = 95, where scaling it too
    // would give 105.
    EXPECT_EQ(book.getTotalAttr().at(2), 95);
    EXPECT_EQ(book.getAttrWithOutGem().value(2), 75);
    EXPECT_EQ(book.getImmuneAttr(), (EffectExtraData::Map{{41, 100}}));
    EXPECT_EQ(book.gemPower, 35);
    EXPECT_EQ(book.getpower(), bare + 10 + 35);  // 20 more of attribute 2 is 10 power
    book.setGemPos(1, 99);                       // no gem row: nothing
    book.updatePower();
    // Gem power is rebuilt on each update, not accumulated: slot 1 now gives nothing and gem 2
    // leaves its 25.
    EXPECT_EQ(book.gemPower, 25);
}

TEST(CardSkyBook, ThePracticeBonusTakesTheBestReachedRowsFromQualityFourOn) {
    TableBytes practice("BiblePracticeData", {"id:int", "bible_quality:int", "position:int", "level:int",
                                              "attribute:text", "extra_attribute:text", "quality:int"});
    int id = 1;
    // Quality 3 gets the same rows as quality 4, so the empty bonus at the end comes from the
    // quality rule and not from absent rows.
    for (int q : {3, 4})
        for (int pos = 1; pos <= 5; ++pos) {
            // Level 1 has grade 3 and level 2 has grade 5. The bonus rows below ask for five slots
            // at those grades, so raising the slots from level 1 to level 2 moves the book from
            // the first row to the second.
            practice.row({id++, q, pos, 1, "1_10", "100", 3});
            practice.row({id++, q, pos, 2, "1_10", "200", 5});
        }
    TableBytes extra("BiblePracticeExtraData", {"id:int", "bible_id:int", "quality:int", "number:int", "attribute:text",
                                                "base_attribute:text", "gem_open:int"});
    extra.row({1, kBook, 3, 5, "20_300", "1_300|1_200", 0});  // an attribute named twice adds up
    extra.row({2, kBook, 5, 5, "20_600|21_100", "0", 1});
    // Its values of 900 are the largest in the table, so if this row ever counted, it would win
    // and show in the checks.
    extra.row({3, kBook, 0, 1, "20_900", "1_900", 0});  // no quality: never reached
    auto files = Tables{}.files;
    files["BiblePracticeData"] = practice.build();
    files["BiblePracticeExtraData"] = extra.build();
    DataGame game(files);
    CardSkyBook book(kBook);
    for (int pos = 1; pos <= 5; ++pos) book.setChongzhuInfo(pos, 1);
    // With five slots at grade 3, the first bonus row is reached and the grade 5 row is not.
    auto bonus = book.getChongzhuExtraAttr();
    EXPECT_EQ(bonus.attr1, (GameAttributeData::Map{{20, 300}}));
    EXPECT_EQ(bonus.attr2, (GameAttributeData::Map{{1, 500}}));
    EXPECT_FALSE(book.getSecondGemOpen());
    for (int pos = 1; pos <= 5; ++pos) book.setChongzhuInfo(pos, 2);
    bonus = book.getChongzhuExtraAttr();
    // Both rows are reached now, but they do not add up: attribute 20 is 600, not 300 + 600.
    // Attribute 21 comes along with the winning row.
    EXPECT_EQ(bonus.attr1, (GameAttributeData::Map{{20, 600}, {21, 100}})) << "the larger first value wins";
    EXPECT_EQ(bonus.attr2, (GameAttributeData::Map{{1, 500}})) << "a base text of 0 is passed over";
    EXPECT_TRUE(book.getSecondGemOpen());
    // A percentage without its attribute stays unfolded in the total.
    EXPECT_EQ(book.getTotalAttr().at(20), 600);
    EXPECT_EQ(book.getHoleNumByQuality(5), 5);

    // The percent of the five slots counts only once all five reach the high grade.
    std::vector<growth::PracticeLevel> slots;
    for (int pos = 1; pos <= 5; ++pos) slots.push_back({pos, 2});
    // The percent adds up the rows of the levels passed: 100 + 200 for a slot at level 2, times
    // five slots, is 1500.
    EXPECT_EQ(growth::SkyBookManager::practicePercentOf(book, slots), 1500);
    slots[4].level = 1;  // grade 3
    // One slot short gives no value at all, not the partial sum of the other four.
    EXPECT_EQ(growth::SkyBookManager::practicePercentOf(book, slots), std::nullopt);
    slots[4].level = 0;  // not counted at all
    EXPECT_EQ(growth::SkyBookManager::practicePercentOf(book, slots), std::nullopt);
    // The list still has five entries at level 2, but they cover just four positions.
    slots[4] = {4, 2};  // a slot named twice is one slot
    EXPECT_EQ(growth::SkyBookManager::practicePercentOf(book, slots), std::nullopt);

    book.setQuality(3);
    EXPECT_TRUE(book.getChongzhuExtraAttr().attr1.empty()) << "below quality 4 there is no bonus";
}

}  // namespace
}  // namespace nf::test
