// A heart method's recast extras on tables made for the case: a bonus text that names an attribute twice.
#include <gtest/gtest.h>

#include "game/model/CardXinFa.h"
#include "messages/heroes.h"
#include "support/Content.h"
#include "support/DataFixture.h"

namespace nf::test {
namespace {

using model::CardXinFa;
using Map = model::GameAttributeData::Map;

// The method's item quality is 4, which the kongfu_quality of the recast rows has to match.
constexpr int kMethod = 9101;

TEST(CardXinFa, TheRecastBonusesAddUpAnAttributeTheirTextNamesTwice) {
    TableBytes items("ItemData", {"id:int", "name:text", "type:int", "kind:int", "quality:int", "usable:int"});
    items.row({kMethod, "试炼心法", 35, 1, 4, 1});
    TableBytes recast("KongfuRefineData", {"id:int", "kongfu_quality:int", "position:int", "level:int",
                                           "attribute:text", "extra_attribute:num", "quality:int", "consume:text"});
    // Gives every slot a level 1 row of grade 5, so a fully recast method meets the bonus row's
    // demand for five slots of quality 5.
    for (int pos = 1; pos <= CardXinFa::kRecastSlots; ++pos) recast.row({pos, 4, pos, 1, "2_10", 0.0, 5, ""});
    TableBytes extra("KongfuRefineExtraData", {"id:int", "kongfu_id:int", "quality:int", "number:int", "attribute:text",
                                               "special_attr:text", "base_attribute:text", "gem_attr:text"});
    // The repeated ids are the point of the case: 1 appears with 300 and 20, and 501 with 40 and
    // 2. A reader that kept one entry per id would lose part of each sum.
    extra.row({1, kMethod, 5, 5, "0", "501_40|501_2", "1_300|1_20", ""});
    // Declared before the method, so the tables are in place when setData runs and outlive the
    // method at the end of the case.
    DataGame game(
        {{"ItemData", items.build()}, {"KongfuRefineData", recast.build()}, {"KongfuRefineExtraData", extra.build()}});
    CardXinFa method(1);
    s2c::HeroHeartMethodRecord record;
    record.instanceId = 1;
    record.itemId = kMethod;
    std::vector<s2c::HeartPosLevel> slots;
    for (int pos = 1; pos <= CardXinFa::kRecastSlots; ++pos) slots.push_back({pos, 1});
    record.recast = slots;
    method.setData(record);
    const CardXinFa::Extras extras = method.getMingXinExtraAttr();
    EXPECT_EQ(extras.base, (Map{{1, 320}}));
    EXPECT_EQ(extras.special, (Map{{501, 42}}));
    // The recast rows grant attribute 2, so attribute 1 comes from the bonus alone; 320 shows that
    // it enters the total exactly once.
    EXPECT_EQ(method.getTotalAttribute().value(1), 320);
}

}  // namespace
}  // namespace nf::test
