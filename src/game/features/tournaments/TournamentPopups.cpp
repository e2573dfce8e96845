#include "game/features/tournaments/TournamentPopups.h"

#include <algorithm>
#include <array>

#include "game/common/AlertManager.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/PlayerHead.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/Texts.h"
#include "widgets/QKImage.h"

namespace nf::tournaments {
namespace {
ScreenRegistration<KingWarRewardLayer> contestRewardRegistration{std::string(KingWarRewardLayer::kPath)};
ScreenRegistration<KuaFuRewardLayer> rewardRegistration{std::string(KuaFuRewardLayer::kPath)};
ScreenRegistration<KuaFuCheckLayer> checkRegistration{std::string(KuaFuCheckLayer::kPath)};
constexpr int kBands = 7;
}  // namespace

std::string tournamentRankPicture(int column) {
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

KuaFuCheckLayer::KuaFuCheckLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("KuaFuCheckLayer");
    setLayerName(std::string(kPath));
}

KuaFuCheckLayer& KuaFuCheckLayer::open(const KuaFuCheckRecord& record) {
    auto& alerts = the<AlertManager>();
    auto& card = alerts.addLayerByFile<KuaFuCheckLayer>(kPath, LayerMode::BlockAndGrayClose, LayerTween::None);
    card.setData(record);
    alerts.show();
    return card;
}

void KuaFuCheckLayer::setData(const KuaFuCheckRecord& record) {
    kit::setLabelText(find("txt_name"), record.playerName);
    kit::setLabelText(find("txt_fuwu"), record.serverName);
    kit::setLabelText(find("txt_num"), std::to_string(record.power));
    auto* head = find<QKImage>("icon_head");
    head->setTexture(kit::PlayerHead::heroHead(record.headIcon));
    kit::addFrameImg(*head, record.headFrame);
}

}  // namespace nf::tournaments
