// The attribute vector and the effect maps: present-with-0 against absent, clamping only where it clamps, the fold
// and its order, the power rule, the scale factor; and a hero's effect stack by level.
#include <gtest/gtest.h>

#include <string>

#include "game/model/EffectExtraData.h"
#include "game/model/GameAttributeData.h"
#include "game/model/RoleEffectExtraData.h"

namespace nf::model {
namespace {

using Map = GameAttributeData::Map;

GameAttributeData vec(const Map& m) {
    GameAttributeData v;
    v.attribute = m;
    return v;
}

TEST(GameAttributeDataTest, AddAttrClampsAtZeroWhileVectorAdditionDoesNot) {
    auto clamped = vec({{2, 30}});
    clamped.addAttr(2, -50);
    EXPECT_EQ(clamped.value(2), 0);

    auto summed = vec({{2, 30}});
    summed.setAddAttData(vec({{2, -50}}));
    EXPECT_EQ(summed.value(2), -20);

    // add() of a plain map skips keys outside the vector; clone() keeps them.
    auto added = vec({});
    added.add({{2, 5}, {40, 9}});
    EXPECT_EQ(added.attribute, (Map{{2, 5}}));
    GameAttributeData copy;
    copy.clone(vec({{2, 5}, {40, 9}}));
    EXPECT_EQ(copy.attribute, (Map{{2, 5}, {40, 9}}));
}

TEST(GameAttributeDataTest, SetAddMakesEveryTypePresentAndAFoldOfZerosChangesNothing) {
    GameAttributeData v;
    v.setAdd(GameAttributeData{}, GameAttributeData{});
    EXPECT_EQ(v.attribute.size(), 33u);
    v.refreshBypercent();
    for (const auto& [type, value] : v.attribute) EXPECT_EQ(value, 0) << type;
}

TEST(GameAttributeDataTest, EmptyTextsGiveAnEmptyVector) {
    for (const char* text : {"", "0"}) {
        GameAttributeData v;
        v.init("1_5|2_6");
        v.init(text);
        EXPECT_TRUE(v.attribute.empty()) << text;
        EXPECT_EQ(v.getPower(), 0) << text;
    }
    GameAttributeData v;
    v.init("1_1200|2_150|1_1300");
    EXPECT_EQ(v.attribute, (Map{{1, 1300}, {2, 150}}));
    EXPECT_EQ(v.getIndexTable(), (std::vector<int>{1, 2, 1}));
}

TEST(GameAttributeDataTest, TheFoldNeedsBothEntriesAndRoundsDownInDoubles) {
    auto v = vec({{2, 100}, {19, 1500}});
    v.refreshBypercent();
    EXPECT_EQ(v.value(2), 114);  // 100 raised by 15 %: integer maths would give 115
    EXPECT_EQ(v.getAttribute(19), 0.0);
    v.refreshBypercent();
    EXPECT_EQ(v.value(2), 114);

    auto waiting = vec({{19, 1000}});
    waiting.refreshBypercent();
    EXPECT_EQ(waiting.value(19), 1000);
    waiting.addAttr(2, 200);
    waiting.refreshBypercent();
    EXPECT_EQ(waiting.value(2), 220);

    // Against a base: the percentage of this vector applies to the source's base value.
    auto own = vec({{2, 10}, {19, 1000}});
    own.refreshRoleAttrBypercent(vec({{2, 500}}));
    EXPECT_EQ(own.value(2), 60);
    EXPECT_EQ(own.attribute.size(), 22u);
}

TEST(GameAttributeDataTest, PowerCountsBloodAtATenthAndTypesTwoToFifteenAtAHalf) {
    struct Case {
        Map m;
        long long power;
    };
    const Case cases[] = {
        {{{1, 1000}, {2, 200}, {3, 100}}, 250}, {{{1, 9}}, 0}, {{{1, 10}}, 1}, {{{16, 5000}}, 0},
        {{{15, 3}, {16, 9999}, {33, 9999}}, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(GameAttributeData::powerOf(c.m), c.power);

    auto v = vec({{1, 1000}});
    v.updatePower();
    v.setAddAttData(vec({{1, 1000}}));
    EXPECT_EQ(v.getPower(), 100);  // stale until the next update
    v.updatePower();
    EXPECT_EQ(v.getPower(), 200);
}

TEST(GameAttributeDataTest, IndexAndFactor) {
    const auto v = vec({{1, 0}, {2, 5}, {3, 7}});
    ASSERT_TRUE(v.getAttributeByIndex(2));
    EXPECT_EQ(*v.getAttributeByIndex(2), (std::pair<int, double>{3, 7}));
    EXPECT_FALSE(v.getAttributeByIndex(3));

    auto scaled = vec({{2, 150}, {3, 0}, {18, 100}});
    scaled.setFactor(2);
    EXPECT_EQ(scaled.value(2), 300);
    EXPECT_EQ(scaled.value(18), 100);  // percentages are not scaled
    auto again = vec({{2, 150}});
    again.setFactor(2);
    again.attribute[2] = 150;
    again.setFactor(3);
    EXPECT_EQ(again.value(2), 225);
    // A factor of 0 cannot be divided by: the values stay, the factor moves on.
    auto zero = vec({{2, 150}});
    zero.setFactor(0);
    zero.setFactor(2);
    EXPECT_EQ(zero.value(2), 0);
    EXPECT_EQ(zero.getFactor(), 2);
}

TEST(EffectExtraDataTest, AnyIdNoClampAndCopiesStandApart) {
    EffectExtraData m;
    m.addAttr(5, -30);
    EXPECT_EQ(m.value(5), -30);
    m.add({{90, 4}});
    EXPECT_EQ(m.value(90), 4);
    EffectExtraData copy;
    copy.clone(m);
    copy.addAttr(90, 1);
    EXPECT_EQ(m.value(90), 4);
    m.setAttr(90, std::nullopt);
    EXPECT_FALSE(m.getAttribute(90));
}

TEST(RoleEffectExtraDataTest, TheTotalGrowsWithTheHerosLevel) {
    int level = 20;
    RoleEffectExtraData stack([&] { return level; });
    stack.initBaseAttribute("27_100_10|28_50");
    EXPECT_EQ(stack.total().value(27), 300);
    EXPECT_EQ(stack.total().value(28), 50);
    EXPECT_TRUE(stack.isNeedUpdateByLevelUp());

    // Layers written by different sources each count once.
    stack.getSkillAttribute().addAttr(27, 5);
    stack.getPracticeAttribute().addAttr(27, 7);
    level = 1;
    stack.updateAttribute();
    EXPECT_EQ(stack.total().value(27), 100 + 10 + 5 + 7);

    RoleEffectExtraData empty([] { return 9; });
    empty.initBaseAttribute("");
    EXPECT_TRUE(empty.total().isEmpty());
    EXPECT_FALSE(empty.isNeedUpdateByLevelUp());
}

}  // namespace
}  // namespace nf::model
