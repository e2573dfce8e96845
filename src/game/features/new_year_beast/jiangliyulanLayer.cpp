/*
 * Shows the items of one drop group as a grid of icons, each opening its item tip when tapped.
 * initUI takes the layout's sample cell out as a template, has DropGrid work out the columns from
 * the sizes of the area and the frame, then clones one cell per item and places it by its index.
 * Without a row for the drop group no cell is added.
 */
#include "game/features/new_year_beast/jiangliyulanLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/common/AlertManager.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/ConstantTable.h"
#include "game/data/DropTables.h"
#include "game/data/QualityUtil.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::new_year_beast {
namespace {

const ScreenRegistration<jiangliyulanLayer> jiangliyulanLayerRegistration{std::string(jiangliyulanLayer::kPath)};

// The icons stand this far apart, across and down; five of 100 centred in the 600 of the area.
constexpr float kGap = 8, kLeft = 34, kTop = 110;

}  // namespace

DropGrid DropGrid::of(float areaWidth, float areaHeight, float frameWidth, float frameHeight) {
    DropGrid grid;
    // A frame 100 wide gives a step of 108, and 600 / 108 rounds down to 5 columns.
    grid.step = frameWidth + kGap;
    // A frame wider than the area still lays out one column.
    grid.columns = grid.step > 0 ? std::max(1, int(std::floor(areaWidth / grid.step))) : 1;
    grid.areaHeight = areaHeight;
    grid.frameHeight = frameHeight;
    return grid;
}

Vec2 DropGrid::at(int i) const {
    // Rows run down from the area's top as y shrinks. With five columns and 100 by 100 frames, i =
    // 7 is column 2 of row 1: x = 2 * 108 + 34 = 250, y = areaHeight - 110 - 108.
    return {float(i % columns) * step + kLeft, areaHeight - kTop - float(i / columns) * (frameHeight + kGap)};
}

jiangliyulanLayer::jiangliyulanLayer() : BaseLayer(std::string(kLayout)) { setClassName("jiangliyulanLayer"); }

void jiangliyulanLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    QKWidget* area = find("panel_neirong");
    QKWidget* cell = find("panel_item");
    // This reference is taken before the cell leaves its parent, so the template stays alive for
    // the clones.
    const auto templ = std::dynamic_pointer_cast<QKWidget>(cell->shared());
    cell->removeFromParent();
    const Size frame = kit::part<QKWidget>(*templ, "bg_icon")->getSize();
    const DropGrid grid = DropGrid::of(area->getSize().width, area->getSize().height, frame.width, frame.height);
    const int group = int(data::ConstantData().getValue("MonsterNian.DropGroup.Fireworks"));
    const auto* row = data::DropGroupData().objectByID(group);
    if (!row) return;
    int i = 0;
    for (const data::RewardDisplay& item : row->GetDropItemList()) {
        auto copy = templ->clone();
        copy->setVisible(true);
        copy->setPosition(grid.at(i++));
        auto* button = kit::part<QKButton>(*copy, "bg_icon");
        button->setTextureNormal(data::GetColorIconByQuality(item.quality.value_or(1)));
        kit::part<QKImage>(*copy, "img_icon")->setTexture(item.path.value_or(""));
        kit::part<QKLabel>(*copy, "txt_num")->setText(std::to_string(item.number.value_or(0)));
        kit::part<QKWidget>(*copy, "img_jp")->setVisible(false);
        // The handler copies item, since it runs after the loop and its list are gone.
        onClick(*button, [item] { ShowItemTipLayer(item.itemid, item.type.value_or(0), item.number); });
        area->addChild(copy);
    }
}

}  // namespace nf::new_year_beast
