/*
 * Fills widgets that the pet screens hand in and keeps no state between calls. The functions find
 * their parts by name under the given root, so a layout used with them must carry those names.
 * Cells and slots can be filled again for another pet or cost, which is why visibility is mostly
 * set both ways rather than only switched on.
 */
#include "game/features/pets/PetViews.h"

#include <algorithm>

#include "game/common/BaseLayer.h"
#include "game/common/GameSounds.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/kit/Part.h"
#include "game/data/DropRecord.h"
#include "game/data/GameEnums.h"
#include "game/data/GameLabels.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/RewardDisplay.h"
#include "game/data/StringUtil.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::pets {

namespace {
const Color3 kEnough{255, 255, 255}, kShort{255, 0, 0};

using kit::part;
}  // namespace

// The conversion gives either finished text, used as it is, or a number, which is shortened here.
std::string displayValue(int type, double value) {
    const auto shown = data::covertToDisplayValue(type, value, true);
    if (const auto* text = std::get_if<std::string>(&shown)) return *text;
    return data::shortNumber(std::get<double>(shown));
}

std::string attributeLine(int type, double value, const std::string& gap) {
    return data::AttributeTypeStr(type) + gap + displayValue(type, value);
}

// Stars above the count are hidden as well, so a widget drawn before with more stars is corrected:
// 3 stars show 1 to 3 and hide 4 and 5. With a child name only that child is switched and its
// holder stays visible. Missing widgets are skipped.
void showStars(QKWidget& root, const std::string& prefix, int stars, const std::string& child) {
    for (int i = 1; i <= EudemonManager::MAX_STAR_LEVEL; ++i) {
        QKWidget* star = part(root, prefix + std::to_string(i));
        if (star && !child.empty()) star = part(*star, child);
        if (star) star->setVisible(i <= stars);
    }
}

void fillPetCell(QKWidget& cell, const PetPtr& pet, std::function<void()> onTap) {
    part(cell, "panel_empty")->setVisible(true);
    part(cell, "panel_info")->setVisible(pet != nullptr);
    part(cell, "img_jiantousheng")->setVisible(false);
    auto* node = part(cell, "btn_node");
    // An empty cell takes no taps, though its listener is still replaced below, which drops the
    // previous pet's handler.
    node->setTouchEnabled(pet != nullptr);
    node->addZQListener(QKWIDGET_CLICK, audioClickfun([onTap = std::move(onTap)](QKWidget&) {
                            if (onTap) onTap();
                        }));
    if (!pet) return;
    part<QKButton>(cell, "btn_equip")->setTextureNormal(data::GetColorIconByQuality(pet->getQuality()));
    part<QKImage>(cell, "img_skill_icon")->setTexture(pet->getIconPath());
    showStars(cell, "img_star_", pet->getStarLevel());
    part(cell, "img_equiped")->setVisible(pet->isHelpFight());
    // Looked up with find and tested, so a cell can be drawn without the manager; it then just
    // lacks the bound effect.
    if (const auto* pets = Game::current().find<EudemonManager>())
        pets->BindEffectOnEquip(part(cell, "panel_info"), pet->getId());
}

void drawDevelopmentPet(QKWidget& root, CardEudemon& pet, int fightType) {
    auto* picture = part<QKImage>(root, "img_pet");
    picture->setTexture(pet.getBigImagePath());
    picture->setVisible(true);
    auto* name = part<QKLabel>(root, "txt_eudemonName");
    name->setText(pet.getName());
    name->setVisible(true);
    // Qualities start at 1 and the list at 0, so quality 1 takes entry 0. A quality outside the
    // list fails in at().
    part<QKImage>(root, "icon_level")->setTexture(EudemonManager::img_quality.at(std::size_t(pet.getQuality() - 1)));
    showStars(*part(root, "img_leftbg"), "img_starbg", pet.getStarLevel(), "img_star");
    part(root, "img_zhan")->setVisible(pet.isHelpFight());
    const auto fight = pet.getFightAttribute(fightType);
    int k = 0;
    // One line per listed type, numbered from 1 in list order; the layout needs as many
    // img_shuxingbg lines as the list has entries.
    for (const int type : data::EudemonAttributeTypeList) {
        auto* line = part(root, "img_shuxingbg" + std::to_string(++k));
        part<QKLabel>(*line, "txt_number")->setText(attributeLine(type, fight.value(type), " : "));
        line->setVisible(true);
    }
}

void fillCostSlot(BaseLayer& screen, QKButton& slot, const data::DropRecord& cost) {
    // A cost without a type is treated as goods.
    const int id = cost.itemId.value_or(0), kind = cost.type.value_or(kGoods);
    screen.onClick(slot, [id, kind] { ShowItemTipLayer(id, kind); });
    const long long need = cost.number.value_or(0);
    long long held = 0;
    if (kind == kGoods) {
        if (const auto* item = data::ItemData().objectByID(id)) {
            part<QKImage>(slot, "img_tool")->setTexture(item->GetPath());
            slot.setTextureNormal(data::GetColorIconByQuality(item->quality));
        }
        // Counted outside the table lookup, so the held number is right even for an item that has
        // no table row.
        held = the<model::BagManager>().getItemNumById(id);
    } else if (const auto shown = data::getReward(cost)) {
        part<QKImage>(slot, "img_tool")->setTexture(shown->path.value_or("icon/notfound.png"));
        held = the<model::MainPlayer>().getResValueByType(data::EnumDropType(kind));
    }
    auto* owned = part<QKLabel>(slot, "txt_num1");
    owned->setText(data::shortNumber(double(held)));
    // Equal counts as enough: 20 held of 20 is white, 19 is red. A resource that can't be resolved
    // leaves held at 0.
    owned->setFontFillColor(held >= need ? kEnough : kShort);
    part<QKLabel>(slot, "txt_num2")->setText("/" + data::shortNumber(double(need)));
}

// Sorting touches the manager's own list, so its other readers see the new order too. It has to
// come before the grouping, which takes the sorted list.
PetList gridOrder() {
    auto& pets = the<EudemonManager>();
    EudemonManager::sortLevelList(pets.getEudemonList());
    return EudemonManager::onDutyFirst(pets.getEudemonList());
}

// Rounds up: 11 pets at five a row give (11 + 4) / 5 = 3. No pets give 0, which the minimum then
// raises. perRow must not be 0.
int gridRows(int pets, int perRow, int atLeast) { return std::max((pets + perRow - 1) / perRow, atLeast); }

}  // namespace nf::pets
