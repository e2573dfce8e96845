/*
 * Shows a popup for a contest red packet. An opening animation plays once, a second one follows
 * it, and the next tap sends the request and closes the popup. open() hands the packet over before
 * the layer is shown, and onShow writes the tip line from the stored copy. One flag, set when the
 * first animation ends, links the animation to the taps.
 */
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/Texts.h"
#include "game/features/tournaments/KingWarScreens.h"
#include "widgets/QKArmature.h"

namespace nf::tournaments {
namespace {
ScreenRegistration<KingWarRedPackLayer> kingWarRedPackLayerRegistration{std::string(KingWarRedPackLayer::kPath)};
constexpr int kEffectDepth = 120;
constexpr int kServerNumbers = 1000;
constexpr float kGroundY = -80;
}  // namespace

KingWarRedPackLayer::KingWarRedPackLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("KingWarRedPackLayer");
    setLayerName(std::string(kPath));
}

KingWarRedPackLayer& KingWarRedPackLayer::open(const ContestRedPacket& packet) {
    auto& alerts = the<AlertManager>();
    auto& popup = alerts.addLayerByFile<KingWarRedPackLayer>(kPath, LayerMode::Block, LayerTween::None);
    popup.setPacket(packet);
    alerts.show();
    return popup;
}

void KingWarRedPackLayer::setPacket(ContestRedPacket packet) {
    packet_ = std::move(packet);
    // Before the widgets are built there is no label to fill, so the packet is just stored for a
    // later onShow.
    if (ui()) onShow();
}

void KingWarRedPackLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    isCanNotClose = true;
    find("imgbg")->setPositionY(kGroundY);
    auto* panel = find("panel_red");
    tapsEnabled_ = false;
    // The packet opens once, then breathes; only then does a tap claim it.
    kit::EffectPlayer::play(
        *panel, "KingWarRedPacket",
        {.at = {0, 40}, .z = kEffectDepth, .loop = false, .onEnd = [this] {
             tapsEnabled_ = true;
             if (auto* red = find("panel_red"))
                 kit::EffectPlayer::play(*red, "KingWarRedPacket", {.at = {0, 40}, .z = kEffectDepth, .index = 1});
         }});
}

void KingWarRedPackLayer::registerEvents() {
    if (registered_) return;
    registered_ = true;
    onClick(*ui(), [this] { claim(); });
}

void KingWarRedPackLayer::removeEvents() {
    BaseLayer::removeEvents();
    registered_ = false;
}

void KingWarRedPackLayer::onShow() {
    BaseLayer::onShow();
    std::string line = data::text("KingWarRedPackTips");
    // Shows the server id modulo 1000 without padding: 12045 becomes "S45". A packet without a
    // server id shows the name alone.
    if (packet_.serverId) line += "S" + std::to_string(*packet_.serverId % kServerNumbers);
    line += packet_.name;
    kit::setLabelText(find("txt_name"), line);
}

void KingWarRedPackLayer::claim() {
    if (!tapsEnabled_) return;
    // Cleared before the request goes out, so a second tap cannot claim again.
    tapsEnabled_ = false;
    the<KingOfWarManager>().requestRedPacket();
    the<AlertManager>().closeLayer(*this);
}

}  // namespace nf::tournaments
