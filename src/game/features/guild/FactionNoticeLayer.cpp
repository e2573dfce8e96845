/*
 * Shows a notice popup: the constructor names the layout, setContentText writes the caller's text
 * into its label, and the ok button asks the alert manager to close this layer.
 */
#include "game/features/guild/FactionNoticeLayer.h"

#include "game/common/AlertManager.h"
#include "widgets/QKLabel.h"

namespace nf::guild {
namespace {

const ScreenRegistration<FactionNoticeLayer> factionNoticeLayerRegistration{std::string(FactionNoticeLayer::kPath)};

}  // namespace

FactionNoticeLayer::FactionNoticeLayer() : BaseLayer(std::string(kLayout)) { setClassName("FactionNoticeLayer"); }

void FactionNoticeLayer::registerEvents() {
    onClick("btn_ok", [this] { the<AlertManager>().closeGivenOrTop(this); });
}

void FactionNoticeLayer::setContentText(const std::string& text) { find<QKLabel>("txt_contect")->setText(text); }

}  // namespace nf::guild
