// A forging manual's popup: its attribute lines from the equipment it makes, what it shows without a manual or a
// product, and its way to the forging home in place of itself and the screen below.
#include "game/features/forging/AtlasInfoLayer.h"

#include <gtest/gtest.h>

#include "game/common/AlertManager.h"
#include "game/common/DialogFixture.h"
#include "game/data/GameLabels.h"
#include "game/features/forging/BuildHomeLayer.h"
#include "widgets/QKLabel.h"

namespace nf::forging {
namespace {

// The armour manual forges armour 2007 at level 10: base attributes 1: 133 and 3: 13, the latter 3 wide, growing by
// its factor 3 into 399 and 39 to 48, as the forged piece has them.
constexpr int kArmourManual = 2107, kPill = 1001;

struct AtlasInfoLayerTest : test::DialogFixture {
    AtlasInfoLayer& open(int itemId) {
        auto& layer = alerts->addLayerByFile<AtlasInfoLayer>(AtlasInfoLayer::kPath, LayerMode::BlockAndGrayClose);
        layer.setItemid(itemId);
        alerts->show();
        return layer;
    }
    static std::string text(BaseLayer& layer, const std::string& name) { return layer.find<QKLabel>(name)->getText(); }
};

TEST_F(AtlasInfoLayerTest, TwoBaseAttributesFillTwoLinesInTypeOrderAndHideTheThird) {
    auto& atlas = open(kArmourManual);
    EXPECT_EQ(text(atlas, "txt_level"), "10");
    EXPECT_EQ(text(atlas, "txt_attr_1"), data::AttributeTypeStr(1));
    EXPECT_EQ(text(atlas, "txt_attrMin_1"), "399");
    EXPECT_EQ(text(atlas, "txt_attrMax_1"), "399");
    EXPECT_EQ(text(atlas, "txt_attr_2"), data::AttributeTypeStr(3));
    EXPECT_EQ(text(atlas, "txt_attrMin_2"), "39");
    EXPECT_EQ(text(atlas, "txt_attrMax_2"), "48");
    EXPECT_TRUE(atlas.find("bg_attr_2")->isVisible());
    EXPECT_FALSE(atlas.find("bg_attr_3")->isVisible());
    // The arrow stands after the minimum, the maximum after the arrow.
    auto* min = atlas.find<QKLabel>("txt_attrMin_2");
    EXPECT_GT(atlas.find("img_attrTo_2")->getPositionX(), min->getPositionX() + min->getAutoSize().width);
    EXPECT_GT(atlas.find("txt_attrMax_2")->getPositionX(), atlas.find("img_attrTo_2")->getPositionX());
}

TEST_F(AtlasInfoLayerTest, GoodsThatForgeNothingShowOnlyThemselvesAndTheButtonDoesNothing) {
    auto& atlas = open(kPill);
    EXPECT_FALSE(text(atlas, "txt_name").empty());
    EXPECT_FALSE(atlas.find("txt_level")->isVisible());
    for (const char* line : {"bg_attr_1", "bg_attr_2", "bg_attr_3"}) EXPECT_FALSE(atlas.find(line)->isVisible());
    tap(atlas, "btn_open");
    EXPECT_EQ(alerts->getTopLayer(), &atlas);
}

TEST_F(AtlasInfoLayerTest, TheButtonReplacesThePopupAndItsOpenerByTheForgingHomeAtTheManualsLevelAndSlot) {
    auto opener = makeLayer<BaseLayer>();
    opener->setClassName("Bag");
    alerts->addLayer(opener, LayerMode::BlockAndGray);
    alerts->show();
    tap(open(kArmourManual), "btn_open");
    auto* home = dynamic_cast<BuildHomeLayer*>(alerts->getTopLayer());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(alerts->openLayers().size(), 1u);
    EXPECT_EQ(home->record().level, 10);
    EXPECT_EQ(home->record().type, 2);
    frame();
    // Its list: the six armour manuals, the first within the level.
    EXPECT_EQ(home->rows().count(), 6);
}

}  // namespace
}  // namespace nf::forging
