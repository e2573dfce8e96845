#include "game/features/encounters/GambleMainLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/EncounterTables.h"
#include "game/data/ResourceUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/encounters/GambleManager.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::encounters {
namespace {

ScreenRegistration<GambleMainLayer> registration{std::string(GambleManager::kMainLayer)};

}  // namespace

GambleMainLayer::GambleMainLayer() : BaseLayer("encounters/GambleMainLayer") { setClassName("GambleMainLayer"); }

void GambleMainLayer::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close")); }

void GambleMainLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void GambleMainLayer::refreshUI() {
    const auto& gamble = the<GambleManager>();
    for (int level = 1; level <= GambleManager::kLevels; ++level) {
        const std::string panel = "panel_level" + std::to_string(level) + ".";
        const auto* row = data::GambleTypeData().objectByID(data::drawKindId(level));
        find<QKLabel>(panel + "txt_title")->setText(row ? row->title : "");
        const data::DropRecord cost = row ? row->getConsumes() : data::DropRecord{};
        find<QKLabel>(panel + "txt_cost")->setText(std::to_string(cost.number.value_or(0)));
        find<QKImage>(panel + "img_cost")->setTexture(data::GetResourceIcon(cost.type.value_or(0)));
        const bool open = gamble.getStateByIndex(level);
        find<QKLabel>(panel + "txt_state")->setText(data::text(open ? "Gamble_open" : "Gamble_closed"));
        find(panel + "img_stone")->setColor(open ? Color3{255, 255, 255} : Color3{128, 128, 128});
    }
    find<QKLabel>("txt_bag")->setText(
        data::stringUtils::format(data::text("Gamble_bag"), gamble.getBagNum(), GambleManager::bagMaxNum).value_or(""));
}

}  // namespace nf::encounters
