/*
 * Registers and sets up two popups that list tournament rewards by final place. Both hand the same
 * layout and the same band-picture function to a shared place-rewards base; they differ in reward
 * type, screen path and title text. One of them can also bring itself up through the alert
 * manager.
 */
#include "game/features/tournaments/TournamentPopups.h"

#include <algorithm>
#include <array>

#include "game/common/AlertManager.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/Texts.h"

namespace nf::tournaments {
namespace {
ScreenRegistration<KingWarRewardLayer> kingWarRewardLayerRegistration{std::string(KingWarRewardLayer::kPath)};
ScreenRegistration<KuaFuRewardLayer> kuaFuRewardLayerRegistration{std::string(KuaFuRewardLayer::kPath)};
constexpr int kBands = 7;
}  // namespace

std::string tournamentRankPicture(int column) {
    // The clamp also lifts columns below 1: column 0 gives img_rank_1.png, and column 9 gives
    // img_rank_7.png.
    return "ui_new/crosszhenba/img_rank_" + std::to_string(std::clamp(column, 1, kBands)) + ".png";
}

KingWarRewardLayer::KingWarRewardLayer()
    : PlaceRewardsLayer(std::string(kLayout), KingOfWarManager::kRewardType, tournamentRankPicture) {
    setClassName("KingWarRewardLayer");
    setLayerName(std::string(kPath));
}

void KingWarRewardLayer::open() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kPath, LayerMode::BlockAndGray, LayerTween::None);
    alerts.show();
}

void KingWarRewardLayer::initUI(const WidgetPtr& ui) {
    // The base runs first so that the title set below is the one left standing.
    PlaceRewardsLayer::initUI(ui);
    kit::setLabelText(find("txt_title"), data::text("KingWarRewardTitle"));
}

KuaFuRewardLayer::KuaFuRewardLayer() : PlaceRewardsLayer(std::string(kLayout), kAwardType, tournamentRankPicture) {
    setClassName("KuaFuRewardLayer");
    setLayerName(std::string(kPath));
}

void KuaFuRewardLayer::initUI(const WidgetPtr& ui) {
    PlaceRewardsLayer::initUI(ui);
    kit::setLabelText(find("txt_title"), data::text("KuaFuRewardTitle"));
}

}  // namespace nf::tournaments
