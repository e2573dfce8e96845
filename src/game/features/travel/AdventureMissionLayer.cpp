/*
 * Lists the missions of one map as rows and marks one of them. showMissionById is the way in: it
 * collects the ids of the map's missions in listed_, then sizes and scrolls the row list, whose
 * callback fillRow turns an index back into a mission. initUI builds the row list before it shows
 * the starting mission, since showMissionById needs it.
 */
#include "game/features/travel/AdventureMissionLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/Part.h"
#include "game/data/EncounterTables.h"
#include "game/data/GameLabels.h"
#include "game/data/Texts.h"
#include "game/features/travel/AdventureMissionManager.h"
#include "widgets/QKLabel.h"

namespace nf::travel {
namespace {

ScreenRegistration<AdventureMissionLayer> adventureMissionLayerRegistration{std::string(AdventureMissionLayer::kPath)};

constexpr int kStars = 3;

using kit::part;

}  // namespace

AdventureMissionLayer::AdventureMissionLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("AdventureMissionLayer");
}

void AdventureMissionLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    rows_ = kit::RowList(*find("panel_list"), *find("img_cellbg"), [this](QKWidget& row, int i) { fillRow(row, i); });
    find<QKLabel>("txt_mapname")->setText("");
    // Until asked for another, the map of the furthest mission passed.
    if (const AdventureMission* furthest = the<AdventureMissionManager>().getCurrAcrossMission())
        showMissionById(furthest->id);
}

void AdventureMissionLayer::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close")); }

void AdventureMissionLayer::showMissionById(int missionId) {
    auto& travel = the<AdventureMissionManager>();
    const AdventureMission* mission = travel.getMissionById(missionId);
    // Leaves before anything is assigned, so the earlier list and mark stay as they were.
    if (!mission) return;
    // shown_ and listed_ are both set before setCount below, because fillRow reads them to draw a
    // row.
    shown_ = missionId;
    listed_.clear();
    int place = 0;
    for (const AdventureMission* m : travel.getMissionListByMapIdAndDifficulty(mission->map_id, std::nullopt)) {
        // The size before the push is the index this mission is about to get: as third in the list
        // it finds two ids there, so place is 2.
        if (m->id == missionId) place = static_cast<int>(listed_.size());
        listed_.push_back(m->id);
    }
    const data::AdventureMapInfoRow* map = travel.getMapById(mission->map_id);
    find<QKLabel>("txt_mapname")->setText(map ? map->name : "");
    rows_.setCount(static_cast<int>(listed_.size()));
    rows_.scrollToIndex(place);
}

void AdventureMissionLayer::fillRow(QKWidget& row, int index) {
    // Rows keep ids and look the mission up at each fill, so a row shows the stars held at that
    // moment.
    const AdventureMission* mission = the<AdventureMissionManager>().getMissionById(listed_[std::size_t(index)]);
    if (!mission) return;
    row.setName("mission" + std::to_string(index + 1));
    part<QKLabel>(row, "txt_name")->setText(mission->name);
    part<QKLabel>(row, "txt_difficulty")->setText(data::label("youli_difficulty", mission->difficulty));
    part<QKLabel>(row, "txt_state")
        ->setText(data::text(mission->starLevel > 0 ? "youli_mission_passed" : "youli_mission_unpassed"));
    // With starLevel 2, stars 1 and 2 are shown and 3 is hidden; 0 hides all three.
    for (int k = 1; k <= kStars; ++k) part(row, "img_star" + std::to_string(k))->setVisible(k <= mission->starLevel);
    part(row, "img_xuanzhong")->setVisible(mission->id == shown_);
}

}  // namespace nf::travel
