// The codex's detail popups' names of the main attributes: two-digit groups, most significant first.
#include <gtest/gtest.h>

#include "game/data/Texts.h"
#include "game/features/codex/IllustrationDetails.h"
#include "game/model/PlayerFixture.h"

namespace nf::test {
namespace {

struct IllustrationDetailsTest : PlayerFixture {};

TEST_F(IllustrationDetailsTest, AMainAttributeNumberNamesItsTypesFromTheMostSignificantGroup) {
    const auto name = [](int type) { return data::textAt("AttributeTypeStr", type); };
    EXPECT_EQ(codex::getAttrName(10205), name(1) + "、" + name(2) + "、" + name(5));
    EXPECT_EQ(codex::getAttrName(203), name(2) + "、" + name(3));
    EXPECT_EQ(codex::getAttrName(0), "");
}

}  // namespace
}  // namespace nf::test
