/*
 * Fills a detail screen from an id: AdventureMissionManager supplies the name and the drops, and
 * each of the two fight rounds gets its own strip. loadData writes to the widgets and strips that
 * initUI sets up, so it must run after initUI. It also stores the id, which the challenge button
 * later hands to AdventureManager.
 */
#include "game/features/travel/AdventureMissionDetailLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/Texts.h"
#include "game/features/travel/AdventureManager.h"
#include "game/features/travel/AdventureMissionManager.h"
#include "widgets/QKLabel.h"

namespace nf::travel {
namespace {
ScreenRegistration<AdventureMissionDetailLayer> missions{std::string(AdventureManager::kMissionDetailLayer)};
ScreenRegistration<AdventureRandomDetailLayer> adventureRandomDetailLayerRegistration{
    std::string(AdventureManager::kRandomDetailLayer)};
}  // namespace

AdventureMissionDetailLayer::AdventureMissionDetailLayer(const std::string& className)
    : BaseLayer(std::string(kLayout)) {
    setClassName(className);
}

void AdventureMissionDetailLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    first_ = kit::RewardStrip(*find("panel_drop1"), {.cell = {96, 106}, .scale = 0.7f});
    second_ = kit::RewardStrip(*find("panel_drop2"), {.cell = {96, 106}, .scale = 0.7f});
}

void AdventureMissionDetailLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("btn_challenge", [this] {
        // Copied before the layer is closed, so the request below reads nothing from this layer or
        // its callback once closeLayer has run.
        const int id = id_;
        the<AlertManager>().closeLayer(*this);
        the<AdventureManager>().requestEventComplete(id);
    });
}

void AdventureMissionDetailLayer::loadData(int id) {
    id_ = id;
    auto& missions = the<AdventureMissionManager>();
    const auto* mission = missions.getMissionById(id);
    // The manager gives random events an id but no name, so they take the generic event text, as
    // does an id it does not know.
    find<QKLabel>("txt_name")
        ->setText(mission && !mission->name.empty() ? mission->name : data::text("youli_event_due"));
    const auto first = missions.getDropItemListByMissionId(id, AdventureMissionManager::fightRound_1);
    const auto second = missions.getDropItemListByMissionId(id, AdventureMissionManager::fightRound_2);
    first_.show(first);
    second_.show(second);
    find("txt_nodrop1")->setVisible(first.empty());
    find("txt_nodrop2")->setVisible(second.empty());
}

}  // namespace nf::travel
