// What retiring and rebirth preview on the shipped tables: the experience souls, the chivalry points of the souls
// that went into a hero, the order of the list, and the retire page's six places.
#include <gtest/gtest.h>

#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/AutoTestManager.h"
#include "game/data/ItemTable.h"
#include "game/data/RoleTable.h"
#include "game/features/retirement/DogfoodIcon.h"
#include "game/features/retirement/HermitLayer.h"
#include "game/features/retirement/RetirementRefund.h"
#include "game/features/retirement/RoleFireLayer.h"
#include "game/features/retirement/RoleReBirthLayer.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "messages/bag.h"
#include "messages/heroes.h"
#include "support/JourneyPlayer.h"

namespace nf::test {
namespace {

using retirement::ExpSoul;
using D = data::EnumDropType;

// Adds a hero as the server would describe one, with the quality the role table gives it. The id
// must have a row in that table, since the row is read without a check.
std::shared_ptr<model::CardRole> addHero(std::int64_t gmId, int id, int level, int star = 0) {
    s2c::HeroRecord hero;
    hero.userid = gmId;
    hero.id = id;
    hero.level = level;
    hero.starlevel = star;
    hero.quality = data::RoleData().objectByID(id)->quality;
    return the<model::CardRoleManager>().addCardRole(hero);
}

// Turns the souls into plain pairs, so that one comparison covers item, count and order together.
std::vector<std::pair<int, long long>> pairs(const std::vector<ExpSoul>& souls) {
    std::vector<std::pair<int, long long>> out;
    for (const auto& s : souls) out.emplace_back(s.itemId, s.count);
    return out;
}

// For 31650 the worths are taken from the largest down: 20000 leaves 11650, 10000 leaves 1650,
// 5000 and 2000 don't fit, 1000 leaves 650 and 500 leaves 150. That rest is one and a half of the
// smallest, rounded up to two.
TEST(RetirementRefund, ExperienceBecomesTheWorthiestSoulsAndTheRestRoundsUpIntoTheSmallest) {
    JourneyPlayer player;
    EXPECT_TRUE(retirement::experienceSouls(0).empty());
    // Worths: 20000, 10000, 5000, 2000, 1000, 500, and 100 of quality 1; a soul and an experience dan share each of
    // 20000, 5000, 1000 and 100, and two pills 500, the first of a pair in table order taking it.
    EXPECT_EQ(pairs(retirement::experienceSouls(31650)),
              (std::vector<std::pair<int, long long>>{{4903, 1}, {5103, 1}, {4901, 1}, {1003, 1}, {3000, 2}}));
    EXPECT_EQ(pairs(retirement::experienceSouls(40)), (std::vector<std::pair<int, long long>>{{3000, 1}}))
        << "less than every worth still gives one of the smallest, and only one: the remainder rounds up once";
}

TEST(RetirementRefund, RetiringCountsEverySoulThatWentIntoAHeroAndTheSoulsChosen) {
    JourneyPlayer player;
    const auto hero = addHero(7001, 11, 1);
    const int soul = hero->soul_card_id;
    const auto* soulRow = data::ItemData().objectByID(soul);
    ASSERT_TRUE(soulRow);
    // The first percent scales skill goods, as the practice sum further down shows. The chivalry
    // sum below uses none of them: hero souls and chosen souls count in full.
    const retirement::RefundPercents percents{50, 80, 80, 0, 0};
    const auto refund = retirement::retireRefund({hero.get()}, {{4012, 3}}, percents);
    EXPECT_TRUE(refund.highQuality);
    ASSERT_FALSE(refund.drops.empty());
    EXPECT_EQ(refund.drops[0].type, int(D::XIAYI)) << "chivalry points first";
    // The hero's soul is worth its row's xiayi, once for each soul that went into the hero. The
    // three chosen souls of item 4012 add 40 each, so 120.
    EXPECT_EQ(refund.drops[0].number, soulRow->xiayi * hero->getChangSoulNum() + 40 * 3);
    for (const auto& drop : refund.drops) EXPECT_NE(drop.type, int(D::COIN)) << "nothing spent, nothing listed";

    const auto grown = addHero(7002, 33, 12);
    const auto rebirth = retirement::rebirthRefund(*grown, percents);
    EXPECT_FALSE(rebirth.highQuality);
    long long worth = 0;
    // Adds up the experience the returned items would give. Lines without an item row, such as
    // points, are skipped.
    for (const auto& drop : rebirth.drops)
        if (const auto* row = data::ItemData().objectByID(drop.itemId.value_or(0)))
            worth += row->provide_exp * drop.number.value_or(0);
    // The sum may exceed 80 percent, because the remainder is rounded up into one more of the
    // smallest soul; hence "at least" and not "equal".
    EXPECT_GE(worth, grown->getTotalExp() * 80 / 100) << "its experience comes back as souls";

    // Potential practice: the first stage counts its blood at a fifth, 25 to a goods, then the skill percent.
    grown->setQianXiuAttri({1, {1, 2}, {500, 100}});
    const auto practised = retirement::rebirthRefund(*grown, percents);
    // Answers 0 for an item that has no line, so a missing line and a line of nothing read alike.
    const auto count = [&](int item) {
        for (const auto& drop : practised.drops)
            if (drop.itemId == item) return drop.number.value_or(0);
        // Written as 0LL because both returns of the lambda must deduce the same type.
        return 0LL;
    };
    // In whole numbers: 500 / 5 = 100, plus 100 is 200, in lots of 25 makes 8, and half of that is
    // 4. The order of the divisions matters, as each drops its remainder.
    EXPECT_EQ(count(30125), (500 / 5 + 100) / 25 * 50 / 100);
    EXPECT_EQ(count(30286), 0) << "no second stage, no line";
}

TEST(RetirementRefund, GuildPracticeGivesBackItsShareOfContributionAndItsGoodsWhole) {
    JourneyPlayer player;
    // Practice type 5 at level 2: 1000 and 2000 contribution, one and two practice pills.
    const auto practised = addHero(7003, 33, 1);
    // The practice is written straight into the hero, so the cost checked next is derived from the
    // type and level reached: 1000 + 2000 contribution and 1 + 2 pills.
    practised->factionPractice.push_back({5, 2, 0, practised->id});
    EXPECT_EQ(practised->getFactionPracticeCost(),
              (std::pair<long long, std::map<int, long long>>{3000, {{30118, 3}}}));
    // The last percent, 33, is the share of guild contribution given back. It was 0 in the test
    // before.
    const retirement::RefundPercents percents{50, 80, 80, 0, 33};
    // Contribution has no item id, so its line is looked up with item 0, while goods need their
    // own id to be told apart.
    const auto lineOf = [](const retirement::Refund& refund, D type, int item = 0) {
        for (const auto& drop : refund.drops)
            if (drop.type == int(type) && drop.itemId.value_or(0) == item) return drop.number.value_or(0);
        return 0LL;
    };
    // Retiring and rebirth must agree on guild practice, so both refunds pass through the same two
    // checks.
    for (const auto& refund :
         {retirement::retireRefund({practised.get()}, {}, percents), retirement::rebirthRefund(*practised, percents)}) {
        EXPECT_EQ(lineOf(refund, D::FACTION_GX), 990) << "ceil(3000 x 33%)";
        EXPECT_EQ(lineOf(refund, D::GOODS, 30118), 3) << "the goods come back unscaled";
    }
    const auto candidates = the<model::CardRoleManager>().getNotUsedAndNotDevelop(false);
    // Positions in this list count from 1, so an index above 0 means the hero was found.
    EXPECT_GT(candidates.indexOf(practised), 0) << "guild practice alone makes a hero developed";
}

TEST(RetirementRefund, TheRetirePageHoldsSixEntriesAndMovesTheRestUp) {
    JourneyPlayer player;
    the<model::MainPlayer>().setLevel(30, 0);
    // Seven kinds of soul for six places, so that one kind is left over to be refused.
    s2c::GET_BAG bag;
    bag.ItemInfo =
        std::vector<s2c::BagItemRecord>{{4001, 2}, {4002, 3}, {4003, 1}, {4007, 4}, {4008, 1}, {4009, 2}, {4010, 5}};
    the<net::Protocol>().dispatch(bag);
    retirement::HermitLayer::open();
    ASSERT_TRUE(player.waitFor("HermitLayer"));
    player.settle();
    auto* page = dynamic_cast<retirement::HermitLayer*>(player.top())->firePage();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->soulList().length(), 7);
    // Each tap moves one entry to the page, filling the places in list order. The move-up check at
    // the end relies on that order.
    for (int i = 1; i <= 6; ++i) ASSERT_TRUE(player.tap("btn_icon" + std::to_string(i)));
    EXPECT_EQ(page->foodNum(), 6);
    // An icon made outside the list lets the test call addCatFood directly and reach the page's
    // own limit, without depending on what a tap would do.
    auto seventh = makeLayer<retirement::DogfoodIcon>("RoleFireLayer");
    page->addCatFood(page->soulList().objectAt(7)->get()->id, *seventh, 1);
    EXPECT_EQ(page->foodNum(), 6) << "a seventh is refused";
    // iconAt counts from 0 while the button names count from 1, so this is the icon of btn_icon2.
    // It is fetched before the drop to show that the same icon is reset.
    auto* second = page->iconAt(1);
    ASSERT_TRUE(second);
    ASSERT_TRUE(player.tap("btn_add_2"));
    EXPECT_EQ(page->foodNum(), 5);
    EXPECT_EQ(second->num(), 0) << "the dropped entry's icon shows it is free again";
    // catfood counts from 0 and soulList from 1: place [1] held the second soul and must now hold
    // the third, leaving no gap.
    EXPECT_EQ(page->catfood()[1].id, page->soulList().objectAt(3)->get()->id) << "the third moved up";
    player.takeFaults();
}

}  // namespace
}  // namespace nf::test

namespace nf::test {
namespace {

TEST(RetirementRefund, AFullRebirthPageRefusesAHeroWithEquipmentBeforeTakingAnythingOff) {
    JourneyPlayer player;
    the<model::MainPlayer>().setLevel(30, 0);
    addHero(7001, 33, 12);
    // Built by hand because addHero gives no equipment. The worn piece is what would normally lead
    // to a question before the hero is picked.
    s2c::HeroRecord worn;
    worn.userid = 7002;
    worn.id = 27;
    worn.level = 12;
    worn.quality = data::RoleData().objectByID(27)->quality;
    s2c::HeroEquipRecord piece;
    piece.userid = 9001;
    piece.id = 2001;
    piece.level = 1;
    piece.quality = 1;
    worn.equiplist = std::vector<s2c::HeroEquipRecord>{piece};
    const auto wearer = the<model::CardRoleManager>().addCardRole(worn);
    // Checked first, since the last expectation, that the equipment is still on, would mean
    // nothing for a hero who wore none.
    ASSERT_GT(wearer->getEquipment().length(), 0);
    retirement::HermitLayer::open();
    ASSERT_TRUE(player.waitFor("HermitLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_rebirth"));
    auto* page = dynamic_cast<retirement::HermitLayer*>(player.top())->rebirthPage();
    ASSERT_EQ(page->roleList().length(), 2);
    ASSERT_EQ((*page->roleList().objectAt(1))->gmId, 7002) << "the better hero first";
    // The plain hero stands second in the list and takes the page's single place, so the next pick
    // meets a full page.
    ASSERT_TRUE(player.tap("btn_icon2"));
    ASSERT_EQ(page->dogfood(), 7001);
    ASSERT_TRUE(player.tap("btn_icon1"));
    // A few frames give a wrongly opened question time to appear; checking at once could miss it.
    player.frames(3);
    EXPECT_NE(player.topName(), "OperateSure") << "no question for a pick that is refused anyway";
    EXPECT_EQ(page->dogfood(), 7001);
    EXPECT_GT(wearer->getEquipment().length(), 0);
    player.takeFaults();
}

// In test mode the driver reads both lists at every redraw, each tab's list when it is chosen, the list's length in
// its name and every candidate's number in its faces' names.
TEST(RetirementRefund, TheTestDriverReadsTheRetireListsAndFindsTheirCandidates) {
    JourneyPlayer player;
    the<model::MainPlayer>().setLevel(30, 0);
    auto& tests = the<AutoTestManager>();
    // Switched on before the hall opens, so that the first drawing already reports the lists and
    // names the faces.
    tests.isAutoTest = true;
    std::vector<std::string> reports;
    // The console writes into a local vector by reference, so it has to be unset before this test
    // ends.
    tests.console = [&](std::string_view, std::string_view text) { reports.emplace_back(text); };
    s2c::GET_BAG bag;
    bag.ItemInfo = std::vector<s2c::BagItemRecord>{{4001, 2}, {4002, 3}};
    the<net::Protocol>().dispatch(bag);
    addHero(7001, 11, 1);
    retirement::HermitLayer::open();
    ASSERT_TRUE(player.waitFor("HermitLayer"));
    player.settle();
    // Compares the start of a report, capitals included. "SoulList:" comes from a redraw and
    // "soulList:" from choosing the tab. The reports are never cleared in between, so the capital
    // is what tells the two apart.
    const auto said = [&](const std::string& tag) {
        return std::any_of(reports.begin(), reports.end(), [&](const std::string& r) { return r.starts_with(tag); });
    };
    EXPECT_TRUE(said("SoulList:"));
    EXPECT_TRUE(said("RoleList:"));
    auto* page = dynamic_cast<retirement::HermitLayer*>(player.top())->firePage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->iconAt(1));
    EXPECT_TRUE(page->iconAt(1)->findOptional("panel_info_2"));
    // Two kinds of soul fill icons 0 and 1, so icon 2 is the first empty place.
    EXPECT_TRUE(page->iconAt(2)->findOptional("panel_empty")) << "an empty place has no number";
    ASSERT_TRUE(player.tap("btn_xiake"));
    EXPECT_TRUE(said("roleList:"));
    EXPECT_TRUE(page->findOptional("roleListLen_" + std::to_string(page->roleList().length())));
    ASSERT_TRUE(player.tap("btn_xiahun"));
    EXPECT_TRUE(said("soulList:"));
    // The length counts entries, not pieces: two kinds make 2, though the bag holds five souls.
    EXPECT_TRUE(page->findOptional("soulListLen_2"));
    tests.isAutoTest = false;
    tests.console = nullptr;
    player.takeFaults();
}

}  // namespace
}  // namespace nf::test
