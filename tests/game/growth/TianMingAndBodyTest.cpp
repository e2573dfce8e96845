// Destiny stones, body forging and potential practice on the shipped tables: what a stone's kind, quality and level
// give, how the full list and single records slot the heroes (a held stone's record re-slots its carriers, and the
// free counts follow the stones), the slot picker's toggling, the forging pushes and their answer mark, the hero's
// forging and potential layers, and the potential replies.
#include <gtest/gtest.h>

#include "game/common/AlertManager.h"
#include "game/common/DialogFixture.h"
#include "game/common/RewardManager.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/features/growth/LianTiManager.h"
#include "game/features/growth/QianXiuManager.h"
#include "game/features/growth/TianMingManager.h"
#include "game/features/growth/TianMingScreens.h"
#include "game/features/growth/XiaKeExchangeManager.h"
#include "game/model/BagManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/MainPlayer.h"
#include "messages/growth.h"
#include "messages/heroes.h"

namespace nf::test::tian_ming_and_body_test {
namespace {

using growth::TianMingManager;
using Map = model::EffectExtraData::Map;

// Shipped stones: kind 1 squares of quality 3 and 4, a kind 2 triangle.
constexpr int kSquare = 8801, kTriangle = 8811;
// A shape has a number of its own and is not the stone's kind: freeStonesOfShape and the slot
// picker take this 27 for squares, and the picker test passes 28 for a triangle slot.
constexpr int kSquareShape = 27;
// The two qualities fall on either side of a line: the full stone list re-slots the quality-4 hero
// and leaves the other alone, and only the stronger one gets values from forged points.
constexpr int kStrongHero = 21, kWeakHero = 27;  // quality 4 (given by the record) and 3
constexpr std::int64_t kStrongGm = 501, kWeakGm = 502;

// The arguments are not in the record's order: quality comes last here but before position and
// level in the record. A free stone has carrier 0 and position 0.
s2c::HeroDestinyRecord stone(std::int64_t id, int item, std::int64_t carrier, int pos, int level = 0, int quality = 3) {
    return {id, item, carrier, 0, quality, pos, level};
}

struct GrowthTest : DialogFixture {
    GrowthTest() {
        common->setLoginCompleteState(true);
        game.emplace<RewardManager>();
        // An error manager that already exists is kept rather than replaced; the forging test
        // sends a refusal through it.
        if (!Game::current().find<connection::ErrorCodeManager>()) game.emplace<connection::ErrorCodeManager>();
        heroes = &game.emplace<model::CardRoleManager>();
        game.emplace<model::EquipmentManager>();
        game.emplace<model::BagManager>();
        stones = &game.emplace<TianMingManager>();
        forging = &game.emplace<growth::LianTiManager>();
        potential = &game.emplace<growth::QianXiuManager>();
        heroes->unlockRefresh();
        for (auto [id, gm, quality] : {std::tuple{kStrongHero, kStrongGm, 4}, std::tuple{kWeakHero, kWeakGm, 3}}) {
            s2c::HeroRecord r;
            r.id = id, r.userid = gm, r.level = 30, r.curexp = 0, r.starlevel = 0, r.quality = quality;
            heroes->addCardRole(r);
        }
    }
    // Hands the message straight to the protocol's handlers, so a test can read the result on the
    // next line.
    void dispatch(const auto& message) { the<net::Protocol>().dispatch(message); }
    std::shared_ptr<model::CardRole> strong() { return heroes->getRoleByGmid(kStrongGm); }
    std::shared_ptr<model::CardRole> weak() { return heroes->getRoleByGmid(kWeakGm); }

    model::CardRoleManager* heroes = nullptr;
    TianMingManager* stones = nullptr;
    growth::LianTiManager* forging = nullptr;
    growth::QianXiuManager* potential = nullptr;
};

TEST_F(GrowthTest, AStoneGivesItsRowsGrownByLevelHoweverOftenItsRecordComes) {
    // The object is held across the later records: its values have to change in place for the
    // checks below to see them.
    const auto s = stones->addCardTianMing(stone(1, kSquare, 0, 0));
    EXPECT_EQ(s->eatotalAttribute.attribute, (Map{{41, 3}}));
    EXPECT_EQ(s->power, 90);
    stones->addCardTianMing(stone(1, kSquare, 0, 0, 3));
    // The same record comes twice on purpose. If growth were added to the stone's current values
    // instead of its base, the second would raise them again.
    stones->addCardTianMing(stone(1, kSquare, 0, 0, 3));
    EXPECT_EQ(s->eatotalAttribute.attribute, (Map{{41, 3 + 3 * 1.5}}));
    EXPECT_EQ(s->totalAttribute.attribute, s->eatotalAttribute.attribute);
    // At level 3 the attribute is 3 + 4.5 = 7.5, which is 2.5 times the base, while power is 360,
    // four times the base. The two grow by different rules.
    EXPECT_EQ(s->power, 90 * 4);
    EXPECT_EQ(stones->list().length(), 1);
}

TEST_F(GrowthTest, TheFullListReslotsStrongHeroesAndAHeldStonesRecordReslotsItsCarriers) {
    weak()->TianMing[4].id = 99;  // a quality-3 hero's slots are the full list's to leave alone
    // Stone 4 names a carrier the client does not hold, stone 5 a slot beyond the nine: both are slotted nowhere,
    // and neither is free.
    dispatch(s2c::DESTINY_ALL_DATA_INFO{std::vector{stone(1, kSquare, kStrongGm, 1, 2), stone(2, kSquare, 0, 0, 0),
                                                    stone(3, kTriangle, 0, 0, 1), stone(4, kSquare, 999, 2),
                                                    stone(5, kSquare, kStrongGm, 10)}});
    EXPECT_EQ(weak()->TianMing[4].id, 99);
    // Positions in records count from 1 and the array from 0, so position 1 is TianMing[0] and the
    // other slots have to be empty.
    for (std::size_t slot = 1; slot < strong()->TianMing.size(); ++slot) EXPECT_EQ(strong()->TianMing[slot].id, 0);
    EXPECT_EQ(strong()->TianMing[0].id, 1);
    EXPECT_EQ(strong()->TianMing[0].level, 2);
    const long long slotted = strong()->TianMingPower;
    EXPECT_GT(slotted, 0);
    // Stone 2 is the one free square. Stones 4 and 5 name a carrier, so they do not count as free
    // although no hero's slot shows them.
    EXPECT_EQ(stones->SquareTianMingNum(), 1);
    EXPECT_EQ(stones->TriangleTianMingNum(), 1);

    // The stone rises a level: its carrier's slot follows at once.
    dispatch(s2c::DESTINY_DATA_INFO{1, kSquare, kStrongGm, 0, 3, 1, 4});
    EXPECT_EQ(strong()->TianMing[0].level, 4);
    // Nothing but the stone's level has changed since slotted was read, so the rise shows that the
    // hero's power was worked out again.
    EXPECT_GT(strong()->TianMingPower, slotted);
    // It comes out: the hero's slot empties and it counts among the free squares.
    dispatch(s2c::DESTINY_DATA_INFO{1, kSquare, 0, 0, 3, 0, 4});
    EXPECT_EQ(strong()->TianMing[0].id, 0);
    EXPECT_EQ(strong()->TianMingPower, 0);
    EXPECT_EQ(stones->SquareTianMingNum(), 2);
    // Stones 1, 2 and 3 are free now: two squares and one triangle, which is why the lookup by
    // shape below gives 2.
    EXPECT_EQ(stones->EmptyTianMingList().length(), 3);
    EXPECT_EQ(stones->freeStonesOfShape(kSquareShape).length(), 2);

    dispatch(s2c::DESTINY_ALL_DATA_INFO{});  // no list: no stones, strong heroes emptied
    EXPECT_TRUE(stones->list().empty());
}

TEST_F(GrowthTest, TheSlotPickerTogglesForOneSlotAndMovesToAnother) {
    // One stone of each shape is free, so the stone shown at the end tells whether the picker
    // filtered by the slot's shape.
    dispatch(s2c::DESTINY_ALL_DATA_INFO{std::vector{stone(2, kSquare, 0, 0), stone(3, kTriangle, 0, 0)}});
    // Looks the layer up again on each call, because it closes during the test and a kept pointer
    // could outlive it.
    const auto picker = [&] {
        return dynamic_cast<growth::TianMingSelect*>(alerts->getLayerByName(growth::TianMingSelect::kPath));
    };
    stones->openTianMingListSelectLayer(27, 3, kStrongGm);
    frame();
    ASSERT_TRUE(picker());
    // pos remembers the slot the picker is open for, and 0 means it is closed. The toggle depends
    // on it: the same slot again closes, another one moves the picker.
    EXPECT_EQ(stones->pos, 3);
    stones->openTianMingListSelectLayer(27, 3, kStrongGm);
    frame();
    EXPECT_FALSE(picker()) << "the same slot again slides it out";
    EXPECT_EQ(stones->pos, 0);
    stones->openTianMingListSelectLayer(27, 3, kStrongGm);
    frame();
    // The picker is open for slot 3 at this point, so this takes the moving branch and not the
    // plain opening one.
    stones->openTianMingListSelectLayer(28, 5, kStrongGm);
    frame();
    ASSERT_TRUE(picker());
    EXPECT_EQ(picker()->slot(), 5);
    EXPECT_EQ(stones->pos, 5);
    ASSERT_TRUE(picker()->shown().portrait);
    EXPECT_EQ(picker()->shown().portrait->name, "流云角命石") << "only the triangles slot 5 takes";
}

TEST_F(GrowthTest, ForgingPushesMarkOnlyTheAnswerAndARefusalEndsTheWait) {
    int results = 0, infos = 0;
    // Declared after the two counters and so destroyed before them, since the listeners refer to
    // those locals.
    Scope scope;
    director->events().listen(scope, growth::LianTiManager::lianTiResult, [&](const auto&) { ++results; });
    director->events().listen(scope, growth::LianTiManager::roleLianTiInfo, [&](const auto&) { ++infos; });
    // The second record names a hero who is not held. It has to be skipped without spoiling the
    // first, and infos rises by one for the push, not by two.
    const s2c::XIA_KE_FORGING push{std::vector<s2c::XiaKeForgingRecord>{
        {kStrongGm, std::vector<s2c::AcupointLevel>{{1, 2}, {2, 0}}}, {999, std::vector<s2c::AcupointLevel>{{1, 1}}}}};
    dispatch(push);
    EXPECT_EQ(results, 0);
    EXPECT_EQ(infos, 1);
    EXPECT_EQ(strong()->LianTiData[0].level, 2);
    // A request leaves a mark that the next push uses up. Without one, as in the push above, the
    // data is stored and no result is announced.
    forging->requestLianti(kStrongGm, 1);
    dispatch(push);
    dispatch(push);
    EXPECT_EQ(results, 1) << "only the first record after a request answers it";
    EXPECT_EQ(infos, 3);
    forging->requestLianti(kStrongGm, 1);
    // The refusal is reported under the request's own code. If the mark survived it, the next
    // unrelated push would be announced as the answer.
    the<connection::ErrorCodeManager>().dispatchWith(c2s::FORGING_THE_BODY_REQUEST::code, 5);
    EXPECT_FALSE(forging->isLianTi()) << "a refused request leaves no answer pending";
    dispatch(push);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(forging->getMaxPointLvl(9), 0);
    // Asked a second time so that an unknown point is seen to give 0 again, with nothing left
    // behind by the first lookup.
    EXPECT_EQ(forging->getMaxPointLvl(9), 0);
    EXPECT_FALSE(forging->getPointAttriType(1, 3));
    EXPECT_EQ(forging->getPointAttriType(1, 4), 2);
}

TEST_F(GrowthTest, TheEquipmentSwapOpensAtItsFunctionsLevel) {
    constexpr int kSwapLevel = 40;  // function 2204
    auto& me = game.emplace<model::MainPlayer>();
    const auto& swap = game.emplace<growth::XiaKeExchangeManager>();
    me.setLevel(kSwapLevel - 1, 0);
    EXPECT_FALSE(swap.IsOpenEquipChange());
    // The level is read at the time of the call: the same manager answers no at 39 and yes at 40,
    // so the limit itself is included.
    me.setLevel(kSwapLevel, 0);
    EXPECT_TRUE(swap.IsOpenEquipChange());
}

TEST_F(GrowthTest, ForgingValuesFollowTheHerosQualityAndThePointsOpenInTurn) {
    // Point 1 unforged: a list without it forging point 1 is ignored.
    weak()->setLianTiData({{2, 3}});
    // LianTiData counts from 0, so this is point 2, whose level 3 was not taken over.
    EXPECT_EQ(weak()->LianTiData[1].level, 0);
    strong()->setLianTiData({{1, 4}, {2, 0}});
    EXPECT_EQ(strong()->LianTiData[0].quality, 5);
    EXPECT_TRUE(strong()->LianTiData[1].isOpen) << "point 2 opens once point 1 reaches violet";
    // Points open one after another: point 2 is open but stands at level 0, so point 3 cannot be
    // forged yet.
    EXPECT_FALSE(strong()->checkCanLianTi(3));
    // Quality 4 takes the violet values: 20 + 40 + 60 + 80 of attribute 2.
    EXPECT_EQ(strong()->getLianTiTotalAttribute(2), 200);
    // A quality-3 hero that is not the main hero gets no point values.
    weak()->setLianTiData({{1, 4}});
    EXPECT_EQ(weak()->getLianTiTotalAttribute(2), 0);
}

TEST_F(GrowthTest, PotentialStagesFoldFlatThenRaisedAndTheRepliesKeepOnlyWhatDiffers) {
    const auto h = strong();
    h->setQianXiuAttri({1, {2}, {100}});
    // The stages are folded in order: stage 1 gives a flat 100, and 50 per mille of that adds 5.
    // Adding both as flat values would give 150 here.
    h->setQianXiuAttri({2, {2}, {50}});
    EXPECT_EQ(h->qianxiuAttribute.value(2), 105) << "stage 2 raises stage 1 by per mille: 100 and 5%";
    // Starts again from nothing, so the second round checks 500 per mille of 100 and not of what
    // the first round left.
    h->clearQianXiu();
    h->setQianXiuAttri({1, {2}, {100}});
    h->setQianXiuAttri({2, {2}, {500}});
    EXPECT_EQ(h->qianxiuAttribute.value(2), 150);

    // A kind is set so that its return to 0 can be seen once the rolled values have been taken.
    potential->setRoleQianXiuType(kStrongHero, growth::QianXiuManager::kSyceeKind);
    int rolled = 0, taken = 0;
    Scope scope;
    director->events().listen(scope, growth::QianXiuManager::qianxiuResult, [&](auto) { ++rolled; });
    director->events().listen(scope, growth::QianXiuManager::tihuanResult, [&](auto) { ++taken; });
    const s2c::HeroPracticeRecord roll{kStrongGm, 1, std::vector<int>{1, 2, 3}, std::vector<int>{300, 100, 20}};
    dispatch(s2c::POTENTIAL_PRACTICE_RESPONSE{roll});
    dispatch(
        s2c::POTENTIAL_PRACTICE_RESPONSE{s2c::HeroPracticeRecord{999, 1, std::vector<int>{1}, std::vector<int>{1}}});
    EXPECT_EQ(rolled, 1) << "a roll for a hero not held says nothing";
    // The three rolled values are only pending here; they become the hero's own when the replace
    // reply comes.
    EXPECT_EQ(h->getQianXiuChangeAttriTable(1).size(), 3u);
    dispatch(s2c::POTENTIAL_PRACTICE_REPLACE_RESPONSE{std::vector{roll}});
    EXPECT_EQ(taken, 1);
    EXPECT_TRUE(h->getQianXiuChangeAttriTable(1).empty()) << "the values taken leave nothing pending";
    EXPECT_EQ(h->getQianXiuAttriTable(1).at(1), 300);
    EXPECT_EQ(potential->getRoleQianXiuType(kStrongHero), 0);

    // An inheritance clears the hero's potential; stage-0 records set nothing.
    dispatch(s2c::POTENTIAL_PRACTICE_EXCHANGE_RESPONSE{std::vector<s2c::XiaKePotentialRecord>{
        {std::vector<s2c::HeroPracticeRecord>{{kStrongGm, 0, std::vector<int>{}, std::vector<int>{}}},
         std::vector<s2c::HeroPracticeRecord>{}}}});
    EXPECT_TRUE(h->getQianXiuAttriTable(1).empty());
    // The stage goes back to 1, the lowest, and not to the 0 that the record carried.
    EXPECT_EQ(h->maxQianXiuStage, 1);
    EXPECT_TRUE(h->qianxiuAttribute.attribute.empty());
}

}  // namespace
}  // namespace nf::test::tian_ming_and_body_test
