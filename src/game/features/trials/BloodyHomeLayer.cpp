/*
 * Puts two trial pages on register under their paths and guards the way into the blood fight. A
 * tap on the entry button compares the player's level with the mode's open level, then either
 * shows a toast or hands over to the manager. The rule page only wires its close button.
 */
#include "game/features/trials/BloodyHomeLayer.h"

#include <string>

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/hubs/HubPanes.h"
#include "game/features/trials/BloodFightManager.h"
#include "game/model/MainPlayer.h"

namespace nf::trials {
namespace {

hubs::PaneRegistration<BloodyHomeLayer> bloodyHomeLayerRegistration{std::string(BloodyHomeLayer::kPath)};
ScreenRegistration<BloodRuleLayer> bloodRuleLayerRegistration{std::string(BloodRuleLayer::kPath)};

}  // namespace

BloodyHomeLayer::BloodyHomeLayer() : BaseLayer(std::string(kLayout)) { setClassName("BloodyHomeLayer"); }

void BloodyHomeLayer::registerEvents() {
    onClick("btn_go", [] {
        // With no open level configured the gate falls to 0 and lets a level 1 player in. With 30
        // configured, level 29 gets the toast and level 30 enters.
        const int open = data::FunctionOpenConfigure().getOpenLevel(BloodFightManager::kFunction).value_or(0);
        if (the<model::MainPlayer>().getLevel() < open) {
            toastMessage(data::stringUtils::format(data::text("bloodHomeLayer_text1"), open).value_or(""));
            return;
        }
        the<BloodFightManager>().EnterBlood();
    });
}

BloodRuleLayer::BloodRuleLayer() : BaseLayer(std::string(kLayout)) { setClassName("BloodRuleLayer"); }

void BloodRuleLayer::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close")); }

}  // namespace nf::trials
