/*
 * Connects the arena with the screens around it: a page in the activity hub whose button leads
 * into the arena, and a popup that reports a new best rank. The page compares the main player's
 * level with the opening level at the moment of the click and either shows a toast or hands over
 * to ArenaManager. The popup is built, filled and shown in one static call, so callers pass only
 * the record.
 */
#include "game/features/arena/ArenaScreens.h"

#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/features/hubs/HubPanes.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::arena {

namespace {

hubs::PaneRegistration<ArenaHomeLayer> pane{std::string(ArenaHomeLayer::kPath)};
ScreenRegistration<ArenaResultLayer> resultRegistration{std::string(ArenaResultLayer::kPath)};

}  // namespace

// --- the hub's page --------------------------------------------------------------------------------------------

ArenaHomeLayer::ArenaHomeLayer() : BaseLayer(std::string(kLayout)) { setClassName("ArenaHomeLayer"); }

// The guide data is searched by the displayed text behind this key, so that text has to match the
// name the guide data uses.
int ArenaHomeLayer::openLevel() {
    return askFeature<guide::PlayerGuideManager>(
        0, [](auto& guides) { return guides.getFunctionOpenLevelByName(data::text("arenafightreport_rank")); });
}

void ArenaHomeLayer::registerEvents() {
    onClick("btn_go", [] {
        const int level = openLevel();
        // The opening level itself is enough: with an opening level of 20, a player at 19 gets the
        // toast and one at 20 goes in.
        if (the<model::MainPlayer>().getLevel() < level) {
            toastMessage(data::stringUtils::format(data::text("common_function_openlevel"), level).value_or(""));
            return;
        }
        the<ArenaManager>().openArenaLayer();
    });
}

// --- the best-rank popup ---------------------------------------------------------------------------------------

ArenaResultLayer::ArenaResultLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("ArenaResultLayer");
    setLayerName(std::string(kPath));
}

ArenaResultLayer& ArenaResultLayer::open(const ArenaBestUpdate& record) {
    auto& alerts = the<AlertManager>();
    auto& popup = alerts.addLayerByFile<ArenaResultLayer>(kPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    // The labels are filled between adding the layer and showing it, so the popup never appears
    // with its layout texts.
    popup.loadData(record);
    alerts.show();
    return popup;
}

void ArenaResultLayer::loadData(const ArenaBestUpdate& record) {
    // Ranks count from 0 in the record and from 1 on screen, so a currentRank of 0 reads as 1; the
    // places gained are shown unchanged.
    kit::setLabelText(find("txt_des"), data::stringUtils::format(data::text("arenaresultlayer_text1"),
                                                                 record.currentRank + 1, record.walk)
                                           .value_or(""));
    kit::setLabelText(find("txt_sycee"), std::to_string(record.sycee));
}

void ArenaResultLayer::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_ok")); }

}  // namespace nf::arena
