/*
 * Adapts the shared name popup to renaming a guild: the base class builds and wires the popup,
 * this class changes title, cost and close area, and a submitted name goes to the guild manager.
 */
#include "game/features/guild/FactionReNameLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/kit/CloseArea.h"
#include "game/data/Texts.h"
#include "game/features/guild/FactionManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::guild {
namespace {

const ScreenRegistration<FactionReNameLayer> factionReNameLayerRegistration{std::string(FactionReNameLayer::kPath)};

}  // namespace

FactionReNameLayer::FactionReNameLayer()
    : NamePopup(std::string(kLayout), {"playernameInput", kMaxNameLength, "factionRename_input"}) {
    setClassName("FactionReNameLayer");
}

void FactionReNameLayer::initUI(const WidgetPtr& ui) {
    // The base goes first, since the lines below alter widgets of the popup it sets up.
    NamePopup::initUI(ui);
    find("btn_random")->setVisible(false);
    find<QKLabel>("txt_title")->setText(data::text("factionRename_title"));
    showCost("guild.ReName.prop", "guild.Sycee.Rename");
}

void FactionReNameLayer::registerEvents() {
    NamePopup::registerEvents();
    find("btn_close")->setClickAreaLength(kit::kCloseArea);
}

void FactionReNameLayer::submitName(const std::string& name) {
    // When the cost is not covered, the submission ends here and no request is sent.
    if (!syceeCovered()) return;
    the<FactionManager>().RequestModifyFationName(name);
}

}  // namespace nf::guild
