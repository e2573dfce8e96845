// Heart methods on the shipped tables: the layers a method computes from its record (practice under the
// breakthrough factor, breakthrough from practice level 20, holes, gems, recast grade), the preview, and the manager:
// one object per instance id, the bag's list, wearing with the previous wearer, and the sale's refund.
#include <gtest/gtest.h>

#include "game/common/AlertManager.h"
#include "game/common/DialogFixture.h"
#include "game/common/RewardManager.h"
#include "game/features/growth/XinFaManager.h"
#include "game/features/growth/XinFaPanelLayer.h"
#include "game/features/retirement/HermitSure.h"
#include "game/model/BagManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/MainPlayer.h"
#include "messages/growth.h"
#include "messages/heroes.h"

namespace nf::test::xin_fa_manager_test {
namespace {

using growth::XinFaManager;
using model::CardXinFa;
using model::GameAttributeData;
using Map = GameAttributeData::Map;

// Shipped rows: methods of quality 4 (growth type 1 and 2) and 3, a fragment, a gem of kind 1 (attribute 2, 20).
constexpr int kMethod = 8601, kSmallMethod = 8604, kFragment = 8611, kGem = 1211;
/// Practice rows of quality 4, growth type 1, by level; breakthrough rows by star.
constexpr int practiceRow(int level) { return 63 + level; }
// Star 0 has a row of its own, 23, so a method without breakthroughs still names one. That differs
// from passing 0 to record(), which leaves the field out.
constexpr int tupoRow(int star) { return 23 + star; }
constexpr int kHeroA = 21, kHeroB = 22;
constexpr std::int64_t kGmA = 501, kGmB = 502;

// A practice or breakthrough id of 0 is left out of the record altogether, since 0 stands here for
// an update that does not mention it.
s2c::HeroHeartMethodRecord record(std::int64_t id, int item, int practice = 0, int breach = 0) {
    s2c::HeroHeartMethodRecord r;
    r.instanceId = id;
    r.itemId = item;
    if (practice) r.practiceId = practice;
    if (breach) r.breachId = breach;
    return r;
}

// Sets up two heroes and the managers, but no MainPlayer: the one test that opens the practice
// page creates it.
struct XinFaTest : DialogFixture {
    XinFaTest() {
        common->setLoginCompleteState(true);
        game.emplace<RewardManager>();
        heroes = &game.emplace<model::CardRoleManager>();
        game.emplace<model::EquipmentManager>();
        game.emplace<model::BagManager>();
        methods = &game.emplace<XinFaManager>();
        heroes->unlockRefresh();
        for (auto [id, gm] : {std::pair{kHeroA, kGmA}, std::pair{kHeroB, kGmB}}) {
            s2c::HeroRecord r;
            r.id = id, r.userid = gm, r.level = 10, r.curexp = 0, r.starlevel = 0;
            heroes->addCardRole(r);
        }
    }
    // A second call with the same instance id updates the held method, so the tests use a new id
    // wherever they need a separate object.
    std::shared_ptr<CardXinFa> give(const s2c::HeroHeartMethodRecord& r) { return methods->addCardXinFa(r); }
    void dispatch(const auto& message) { the<net::Protocol>().dispatch(message); }

    model::CardRoleManager* heroes = nullptr;
    XinFaManager* methods = nullptr;
};

TEST_F(XinFaTest, PracticeCountsUnderTheFactorAndBreakthroughOnlyFromLevelTwenty) {
    const auto m = give(record(1, kMethod, practiceRow(19), tupoRow(3)));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->level, 19);
    EXPECT_EQ(m->star, 3);
    // Three stars raise the factor from 1 to 1.3. It already applies at practice level 19, while
    // the breakthrough's own attributes do not.
    EXPECT_DOUBLE_EQ(m->mulAttr, 1.3);
    EXPECT_TRUE(m->getTupoAttribute().attribute.empty()) << "breakthrough attributes wait for practice level 20";
    EXPECT_EQ(m->getTotalAttribute().attribute, (Map{{1, 4940}, {3, 494}}));  // 3800 and 380, times 1.3

    // This takes a row id and not a level, which is why practiceRow is needed.
    m->setlevelid(practiceRow(20));
    // Star 3 takes the star-2 row's values (star 3 names none; a higher row replaces, it does not add).
    EXPECT_EQ(m->getTupoAttribute().attribute, (Map{{1, 800}, {3, 80}}));
    // The factor covers practice alone: 4000 times 1.3 is 5200, and the breakthrough's 800 is
    // added afterwards without it.
    EXPECT_EQ(m->getTotalAttribute().attribute, (Map{{1, 800 + 5200}, {3, 80 + 520}}));
    EXPECT_EQ(m->getpower(), GameAttributeData::powerOf(m->getTotalAttribute().attribute));
}

TEST_F(XinFaTest, HolesTakeTheirGemsBonusAndEveryOpenHoleIsComputed) {
    const auto m = give(record(2, kMethod));
    // Hole 3 opens at hole 2's level 3: a gem for it is dropped while it is closed ...
    s2c::HeroHeartMethodRecord closed = record(2, kMethod);
    closed.gemInfo = std::vector<s2c::HeartGemRecord>{{3, kGem}};
    m->setData(closed);
    EXPECT_FALSE(m->getGemPos(3));
    // The second value names the hole that keeps this one closed, here hole 2.
    EXPECT_EQ(m->IsGemPosOpen(3), (std::pair{false, 2}));
    // ... and kept when the same record's hole levels open it first.
    s2c::HeroHeartMethodRecord opened = closed;
    opened.concise = std::vector<s2c::HeartPosLevel>{{1, 2}, {2, 3}};
    // The record is the closed one plus hole levels, so the gem is kept only if the levels are
    // applied before the gems.
    m->setData(opened);
    EXPECT_EQ(m->getGemPos(3), kGem);

    // A gem of the hole's own kind (bonus 0.2) in hole 1 at level 1 (factor 0.05): 200 and 20 times 1.25.
    s2c::HeroHeartMethodRecord gem = record(2, kMethod);
    gem.concise = std::vector<s2c::HeartPosLevel>{{1, 1}, {2, 0}};
    gem.gemInfo = std::vector<s2c::HeartGemRecord>{{1, kGem}};
    m->setData(gem);
    EXPECT_EQ(m->getGemPosIsExtra(1), (std::pair{1, 0.2}));
    // The factor is 1 + 0.2 + 0.05 = 1.25. It raises the hole's own 200 of attribute 1 to 250, and
    // the gem's 20 of attribute 2 to 25.
    EXPECT_EQ(m->getNingLianAttribute(1)->attribute, (Map{{1, 250}}));
    EXPECT_EQ(m->getTotalAttribute().value(2), 25);
    EXPECT_FALSE(m->getGemPos(3)) << "a gem record empties the holes it does not name";

    // Hole 1 beyond its rows gives nothing, and hole 2 after it still follows its own level.
    m->setGemPosLevel(1, 11);
    m->setGemPosLevel(2, 2);
    EXPECT_TRUE(m->getNingLianAttribute(1)->attribute.empty());
    // Level 2 brings a factor of 0.1 and there is no gem in this hole, so no gem bonus joins it.
    EXPECT_EQ(m->getNingLianAttribute(2)->attribute, (Map{{2, 44}}));  // 40 times 1.1
}

TEST_F(XinFaTest, AServerPositionOutOfRangeOrAnEntryWithoutItsValueIsIgnored) {
    const auto m = give(record(6, kMethod));
    // Well-formed entries are mixed in with positions 0, 6, negative ones and missing fields. An
    // unchecked position would index the five-element arrays outside their bounds.
    s2c::HeroHeartMethodRecord r = record(6, kMethod);
    r.concise =
        std::vector<s2c::HeartPosLevel>{{1, 2}, {2, 3}, {0, 3}, {6, 3}, {-1, 3}, {std::nullopt, 3}, {2, std::nullopt}};
    r.gemInfo = std::vector<s2c::HeartGemRecord>{{0, kGem}, {6, kGem}, {-3, kGem}, {std::nullopt, kGem}, {1, kGem}};
    r.recast = std::vector<s2c::HeartPosLevel>{{0, 5}, {-1, 5}, {6, 5}, {3, std::nullopt}, {2, 4}};
    m->setData(r);
    // The entry for hole 2 without a level comes after the good one, so the 3 also shows that a
    // missing value does not overwrite an earlier one with 0.
    EXPECT_EQ(m->gemHole, (std::array<int, 5>{2, 3, 0, 0, 0})) << "only the well-formed hole entries";
    EXPECT_EQ(m->getGemPos(1), kGem);
    for (int hole = 2; hole <= 5; ++hole) EXPECT_FALSE(m->gemId[std::size_t(hole - 1)]) << "hole " << hole;
    for (const auto& slot : m->getChongzhuData()) EXPECT_EQ(slot.level, slot.pos == 2 ? 4 : 0) << "slot " << slot.pos;
}

TEST_F(XinFaTest, RecastGradeNeedsEverySlotAtSixtyAndSmallMethodsHaveNoExtras) {
    const auto m = give(record(3, kMethod));
    // Four slots stand at 60 and the last at 59, one short. The percent is still 0, so it is all
    // or nothing and not a share for each slot.
    for (int pos = 1; pos <= 5; ++pos) m->setChongzhuInfo(pos, pos == 5 ? 59 : 60);
    EXPECT_EQ(m->MingXinPercent, 0);
    m->setChongzhuInfo(5, 60);
    EXPECT_EQ(m->MingXinPercent, 5250) << "ten times the percentages of all five slots' rows";
    m->setChongzhuInfo(6, 10);
    m->setChongzhuInfo(std::nullopt, 10);
    // Both bad calls carried level 10, so a position forced into range would have lowered a slot
    // from 60.
    EXPECT_EQ(m->getChongzhuDataByIdx(1)->level, 60) << "out-of-range and missing positions are ignored";

    const auto small = give(record(4, kSmallMethod));
    small->setChongzhuInfo(1, 2);
    EXPECT_EQ(small->MingXinAttribute.attribute, (Map{{1, 360}}));
    EXPECT_EQ(small->GemAddPercent, 0);
    EXPECT_TRUE(small->getMingXinExtraAttr().base.empty());
}

TEST_F(XinFaTest, PreviewLeavesTheMethodAsItIs) {
    const auto m = give(record(5, kMethod, practiceRow(10), tupoRow(0)));
    // Keeps a copy, not a reference, so that the last check compares with the values from before
    // the previews.
    const Map before = m->getTotalAttribute().attribute;
    // An empty result means that there is nothing to preview, either because the level has no row
    // or because no kind was given. Callers have to test it before reading.
    EXPECT_FALSE(m->getDiffTotalAttribute(CardXinFa::kPreviewXiuLian, 99)) << "no practice row at that level";
    EXPECT_FALSE(m->getDiffTotalAttribute(std::nullopt, 3));
    const auto tupo = m->getDiffTotalAttribute(CardXinFa::kPreviewTupo, 4);
    ASSERT_TRUE(tupo);
    // Below practice level 20 a breakthrough only raises the factor: 2000 and 200 times 1.4.
    EXPECT_EQ(tupo->attribute, (Map{{1, 2800}, {3, 280}}));
    const auto practice = m->getDiffTotalAttribute(CardXinFa::kPreviewXiuLian, 11);
    ASSERT_TRUE(practice);
    // Star 0 leaves the factor at 1, so level 11 gives 11 times 200. The star-4 preview just
    // before has left no trace in it.
    EXPECT_EQ(practice->value(1), 2200);
    EXPECT_EQ(m->getTotalAttribute().attribute, before);
}

TEST_F(XinFaTest, OneObjectPerInstanceAndFragmentsComputeNothing) {
    // Counts new objects: the first list makes two, and the later update of a held method adds
    // none.
    int merged = 0;
    Scope scope;
    director->events().listen(scope, XinFaManager::HeartMethodMerge, [&](std::int64_t) { ++merged; });
    s2c::ALL_HEART_METHOD_INFO all;
    auto stack = record(11, kFragment);
    stack.number = 3;
    all.heartMethodInfo = std::vector{record(10, kMethod, practiceRow(1)), stack};
    dispatch(all);
    EXPECT_EQ(merged, 2);
    const auto m = methods->getXinFaByGmId(10);
    dispatch(s2c::ALL_HEART_METHOD_INFO{std::vector{record(10, kMethod, practiceRow(2))}});
    EXPECT_EQ(methods->getXinFaByGmId(10), m) << "the full list updates the held object";
    EXPECT_EQ(m->level, 2);
    EXPECT_EQ(methods->list().length(), 2) << "an object the list does not name stays";
    EXPECT_EQ(merged, 2);
    // Item id 0 names no item, so no object is made and null comes back.
    EXPECT_FALSE(methods->addCardXinFa(record(12, 0)));
    const auto fragment = methods->getXinFaByGmId(11);
    EXPECT_EQ(fragment->number, 3);
    EXPECT_EQ(fragment->getpower(), 0);
    EXPECT_TRUE(fragment->getTotalAttribute().attribute.empty());
    // One stack holds three pieces, so the count adds up the stacks' numbers and not the objects.
    EXPECT_EQ(methods->getXinFaPieceNumById(kFragment), 3);
}

TEST_F(XinFaTest, AMethodComposedOnTheFragmentPanelIsShownThereOnItsPracticePage) {
    game.emplace<model::MainPlayer>();  // the practice page prices the next level
    std::vector<std::int64_t> stacks;
    // Composing takes one piece of each of three kinds. The last digit of the piece gives the
    // stacks their ids 81, 82 and 83.
    for (const int piece : {8611, 8612, 8613}) {
        auto r = record(80 + piece % 10, piece);
        r.number = 1;
        stacks.push_back(give(r)->instanceId);
    }
    methods->openEquipOperationLayer(stacks.front(), XinFaManager::select_type_hecheng, XinFaManager::BagPanelLayer);
    frame();
    auto* panel = dynamic_cast<growth::XinFaPanelLayer*>(alerts->getTopLayer());
    ASSERT_TRUE(panel);
    tap(*panel->find("btn_action4"));
    // The reply: the spent stacks leave, then the new method arrives.
    dispatch(s2c::HEART_METHOD_CHANGE{stacks});
    s2c::HEART_METHOD_SYNTHESIS made;
    made.instanceId = 90, made.itemId = kMethod, made.practiceId = practiceRow(1), made.breachId = tupoRow(0);
    dispatch(made);
    frame();
    // It is the same panel throughout. The stack it was opened on is removed before the new method
    // exists, so it has to stay open without its object and then move on to method 90.
    EXPECT_EQ(panel->instanceId(), 90);
    EXPECT_EQ(panel->selectType(), XinFaManager::select_type_xiulian);
    EXPECT_TRUE(methods->getAllXinFaPiece().empty());
}

TEST_F(XinFaTest, TheBagListsFreeMethodsThenFragmentsAndARoleIdOfZeroIsFree) {
    auto free0 = record(20, kMethod, practiceRow(5));
    free0.roleId = 0;  // a record may name no wearer with 0
    give(free0);
    give(record(21, kMethod, practiceRow(5)));
    give(record(22, kMethod, practiceRow(9)));
    give(record(23, kFragment));
    heroes->getRoleByGmid(kGmA)->setXinFa(give(record(24, kMethod, practiceRow(20))));
    std::vector<std::int64_t> order;
    for (const auto& m : methods->getListForBag()) order.push_back(m->instanceId);
    // Higher practice comes first, and at equal level the higher instance id, so 21 precedes 20.
    // The fragment is last, and method 24 is missing because a hero wears it.
    EXPECT_EQ(order, (std::vector<std::int64_t>{22, 21, 20, 23}));
    // Methods 20 and 22 are copies of the same item, but they have been practised to levels 5 and
    // 9.
    EXPECT_EQ(methods->getIdenticalXinFaStuffNum(kMethod, 21), 0) << "practised copies are no material";
    EXPECT_EQ(methods->getAllEquippedXinFa().length(), 1);
    // Fragments are left out here, so 20, 21 and 22 count, while the bag's list above has four
    // entries.
    EXPECT_EQ(methods->getAllUnEquippedXinFa().length(), 3);
}

TEST_F(XinFaTest, PuttingOnTakesTheMethodOffItsLastWearerAndPowerFollows) {
    const auto m = give(record(30, kMethod, practiceRow(10)));
    const auto a = heroes->getRoleByGmid(kGmA), b = heroes->getRoleByGmid(kGmB);
    const long long bare = b->getpower();
    dispatch(s2c::EQUIP_HEART_METHOD{kGmA, 30});
    EXPECT_EQ(a->getXinFa(), m);
    EXPECT_EQ(m->equip.templateId, kHeroA);
    dispatch(s2c::EQUIP_HEART_METHOD{kGmB, 30});
    EXPECT_FALSE(a->getXinFa()) << "no two heroes count one method";
    // Clearing the link is not enough: the hero's attributes from the method have to go too, or
    // the old bonus would stay.
    EXPECT_TRUE(a->xinFaAttribute.attribute.empty());
    EXPECT_EQ(b->getXinFa(), m);
    EXPECT_GT(b->getpower(), bare);
    // A worn method that grows makes its wearer recompute.
    const long long worn = b->getpower();
    dispatch(s2c::HEART_METHOD_PRACTICE{30, practiceRow(12)});
    // The difference is what the last practice gained: from level 10 to 12.
    EXPECT_EQ(m->getDifferlevel(), 2);
    EXPECT_GT(b->getpower(), worn);
    dispatch(s2c::UN_EQUIP_HEART_MEHOD{30});
    EXPECT_FALSE(b->getXinFa());
    EXPECT_FALSE(m->isWorn());
    EXPECT_EQ(b->getpower(), bare);
    dispatch(s2c::UN_EQUIP_HEART_MEHOD{30});  // no wearer: nothing
    EXPECT_EQ(b->getpower(), bare);
}

TEST_F(XinFaTest, SellingShowsTheRefundAndAsksAgainOnlyForAGrownMethod) {
    // The heart-method currency back: the base value of quality 4 (400) plus three quarters of the pills that its
    // practice from level 2 and its breakthroughs took. A method as it is made stands at practice level 1.
    struct Case {
        int level, star;
        long long currency;
    };
    // Two levels of practice add 3 to the base of 400, and two stars add another 9. The first row
    // has nothing to refund but the base.
    for (const Case c : {Case{1, 0, 400}, Case{3, 0, 403}, Case{3, 2, 412}}) {
        // The id is built from level and star, 70, 90 and 92, so each case gets a new object
        // instead of updating the one before.
        const auto m = give(record(60 + c.level * 10 + c.star, kMethod, practiceRow(c.level), tupoRow(c.star)));
        const auto paid = growth::xinFaSellBack(*m);
        ASSERT_FALSE(paid.entries.empty());
        // An entry without a number becomes -1 and fails the comparison, instead of reading an
        // empty optional.
        EXPECT_EQ(paid.entries.front().number.value_or(-1), c.currency) << "level " << c.level << ", star " << c.star;
        EXPECT_EQ(paid.grown, c.level > 1 || c.star > 0);
    }
    const auto fresh = give(record(40, kMethod, practiceRow(1)));
    const auto back = growth::xinFaSellBack(*fresh);
    ASSERT_EQ(back.entries.size(), 1u) << "only the base value";
    EXPECT_FALSE(back.grown);
    const auto grown = give(record(41, kMethod, practiceRow(3)));
    // This record carries just hole levels and a gem, and is applied to the practised method
    // already held.
    s2c::HeroHeartMethodRecord gem = record(41, kMethod);
    gem.concise = std::vector<s2c::HeartPosLevel>{{1, 2}, {2, 0}};
    gem.gemInfo = std::vector<s2c::HeartGemRecord>{{2, kGem}};
    grown->setData(gem);
    const auto more = growth::xinFaSellBack(*grown);
    EXPECT_TRUE(more.grown);
    EXPECT_EQ(more.entries.back(), (data::DropRecord{1, kGem, 1})) << "the gem of hole 2 comes back";

    int sold = 0;
    Scope scope;
    director->events().listen(scope, XinFaManager::XinFaSell, [&] { ++sold; });
    // Opens the confirmation with the refund. Nothing is sold until its button is tapped.
    methods->getXinFaSellList(*fresh);
    frame();
    auto* sure = dynamic_cast<retirement::HermitSure*>(alerts->getTopLayer());
    ASSERT_TRUE(sure);
    EXPECT_EQ(sure->rewardList().length(), 1);
    tap(*sure->find("btn_ok"));
    frame();
    EXPECT_EQ(sold, 1) << "a fresh method sells without a second question";
    dispatch(s2c::HEART_METHOD_SELL{40});
    // The event comes twice in one sale: once when the player confirms, and again when the
    // server's reply removes the method. A listener has to cope with both.
    EXPECT_EQ(sold, 2);
    EXPECT_FALSE(methods->getXinFaByGmId(40));
}

}  // namespace
}  // namespace nf::test::xin_fa_manager_test
