#include "game/features/pets/PetViews.h"

#include <algorithm>

#include "game/common/BaseLayer.h"
#include "game/data/GameLabels.h"
#include "game/data/QualityUtil.h"
#include "game/data/StringUtil.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"

namespace nf::pets {

namespace {
template <class T = QKWidget>
T* part(QKWidget& root, std::string_view name) {
    return dynamic_cast<T*>(root.findDescendant(name));
}
}  // namespace

std::string displayValue(int type, double value) {
    const auto shown = data::covertToDisplayValue(type, value, true);
    if (const auto* text = std::get_if<std::string>(&shown)) return *text;
    return data::shortNumber(std::get<double>(shown));
}

std::string attributeLine(int type, double value, const std::string& gap) {
    return data::AttributeTypeStr(type) + gap + displayValue(type, value);
}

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
    node->setTouchEnabled(pet != nullptr);
    node->addZQListener(QKWIDGET_CLICK, [onTap = std::move(onTap)](QKWidget&) {
        if (onTap) onTap();
    });
    if (!pet) return;
    part<QKButton>(cell, "btn_equip")->setTextureNormal(data::GetColorIconByQuality(pet->getQuality()));
    part<QKImage>(cell, "img_skill_icon")->setTexture(pet->getIconPath());
    showStars(cell, "img_star_", pet->getStarLevel());
    part(cell, "img_equiped")->setVisible(pet->isHelpFight());
    if (const auto* pets = Game::current().find<EudemonManager>())
        pets->BindEffectOnEquip(part(cell, "panel_info"), pet->getId());
}

PetList gridOrder() {
    auto& pets = the<EudemonManager>();
    EudemonManager::sortLevelList(pets.getEudemonList());
    return EudemonManager::onDutyFirst(pets.getEudemonList());
}

int gridRows(int pets, int perRow, int atLeast) { return std::max((pets + perRow - 1) / perRow, atLeast); }

}  // namespace nf::pets
