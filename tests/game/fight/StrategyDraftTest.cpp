// The strategy as the editor holds it: cast-order slots that keep their places, swaps, the conditional slots'
// parts, the warning and the confirmation, and the compact record a save sends.
#include <gtest/gtest.h>

#include "game/fight/strategy/CustomSkillAiManage.h"
#include "game/fight/strategy/StrategyDraft.h"

namespace nf::fight {
namespace {

CustomSkillInfo stored(std::vector<int> base, std::vector<SpecialOrderInfo> special = {}, bool use = true) {
    CustomSkillInfo info;
    info.strategyType = StrategyType_PVE;
    info.isUse = use;
    info.baseOrder = std::move(base);
    info.specialOrder = std::move(special);
    return info;
}

TEST(StrategyDraft, CastOrderSlotsKeepTheirPlacesAndTheSaveCompactsThem) {
    const CustomSkillInfo info = stored({11, 12, 13});
    StrategyDraft draft(StrategyType_PVE, &info);
    EXPECT_EQ(draft.firstEmptyBase(), 4);
    draft.clearBase(2);
    EXPECT_EQ(draft.baseAt(3), 13) << "the other slots do not move";
    EXPECT_EQ(draft.firstEmptyBase(), 2);
    ASSERT_TRUE(draft.addToBase(14));  // into the first empty slot, whichever was tapped
    EXPECT_EQ(draft.baseAt(2), 14);
    draft.swapBase(1, 5);  // onto an empty slot: a move
    EXPECT_EQ(draft.baseAt(1), 0);
    EXPECT_EQ(draft.baseAt(5), 11);
    draft.swapBase(5, 3);  // onto a hero: a swap
    EXPECT_EQ(draft.baseAt(3), 11);
    EXPECT_EQ(draft.baseAt(5), 13);
    EXPECT_EQ(CustomSkillAiManage::compact(draft.info()).baseOrder, (std::vector<int>{14, 11, 13}));

    for (int id = 20; draft.firstEmptyBase(); ++id) ASSERT_TRUE(draft.addToBase(id));
    EXPECT_FALSE(draft.addToBase(99)) << "a full order takes no more";
    EXPECT_THROW(draft.baseAt(10), std::out_of_range);
}

TEST(StrategyDraft, ConditionalSlotsStartAtFiftyAndOnlyWholeOnesAreSaved) {
    StrategyDraft draft(StrategyType_PVE, nullptr);
    EXPECT_EQ(draft.cellMax(), 5);
    EXPECT_EQ(StrategyDraft(StrategyType_CHUANGZHEN, nullptr).cellMax(), 7);
    EXPECT_EQ(draft.specialAt(3), nullptr);
    EXPECT_THROW(draft.setSpecialHero(6, 1), std::out_of_range);

    draft.setSpecialHero(1, 11);  // a hero but no condition
    draft.setCondition(2, 3);     // a condition but no hero
    draft.setSpecialHero(3, 12);
    draft.setPercent(3, 20);
    draft.setCondition(3, 1);  // a chosen condition starts again at 50
    EXPECT_EQ(draft.specialAt(3)->percentNum, 50);
    draft.setPercent(3, 37);
    draft.setSpecialHero(4, 13);
    draft.setCondition(4, 2);
    draft.setCheckBox(4, true);
    const CustomSkillInfo saved = CustomSkillAiManage::compact(draft.info());
    ASSERT_EQ(saved.specialOrder.size(), 2u);
    EXPECT_EQ(saved.specialOrder[0], (SpecialOrderInfo{12, std::nullopt, 1, 37}));
    EXPECT_EQ(saved.specialOrder[1], (SpecialOrderInfo{13, true, 2, 50}));
}

TEST(StrategyDraft, WarningForMissingHeroesAndConfirmationOfAnEmptyStrategy) {
    const CustomSkillInfo info = stored({11}, {{12, std::nullopt, 0, 0}});
    StrategyDraft draft(StrategyType_PVE, &info);
    EXPECT_FALSE(draft.namesMissingHero({11, 12}));
    EXPECT_TRUE(draft.namesMissingHero({11})) << "a slot without a condition still names its hero";
    EXPECT_TRUE(draft.namesMissingHero({12}));
    EXPECT_FALSE(draft.checkNeedShowTips());

    draft.clearBase(1);  // on, and nothing would cast: the slot has a hero but no condition
    EXPECT_TRUE(draft.checkNeedShowTips());
    draft.setUse(false);
    EXPECT_FALSE(draft.checkNeedShowTips());
    draft.setUse(true);
    draft.setCondition(1, 2);
    EXPECT_FALSE(draft.checkNeedShowTips());
}

}  // namespace
}  // namespace nf::fight
