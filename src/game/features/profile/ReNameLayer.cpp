/*
 * Adds a rename cost, a random-name button and the sending of the name to the shared name popup.
 * NamePopup owns the input field and the cost; this class fills the field and passes the submitted
 * name to CommonManager.
 */
#include "game/features/profile/ReNameLayer.h"

#include "framework/core/Random.h"
#include "game/common/AlertManager.h"
#include "game/connection/CommonManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/ItemTable.h"
#include "game/data/LoginTables.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/model/BagManager.h"
#include "game/model/GameItem.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTextField.h"

namespace nf::profile {

namespace {
ScreenRegistration<ReNameLayer> reNameLayerRegistration{std::string(ReNameLayer::kPath)};

constexpr int kMale = 1;  // the hero table's sex of a man
}  // namespace

ReNameLayer::ReNameLayer() : NamePopup(std::string(kLayout), {"playernameInput", kMaxNameLength, "ReNameLayer_input"}) {
    setClassName("ReNameLayer");
}

void ReNameLayer::initUI(const WidgetPtr& ui) {
    NamePopup::initUI(ui);
    showCost("Player.ReName.prop", "Player.Sycee.Rename");
}

void ReNameLayer::registerEvents() {
    NamePopup::registerEvents();
    onClick("btn_random", [this] { btnRandomClickHandle(); });
    find("btn_random")->setClickScaleEnabled(true);
    find("btn_ok")->setClickScaleEnabled(true);
}

void ReNameLayer::btnRandomClickHandle() {
    // Given names follow the sex of the player's leading role.
    const auto* role = data::RoleData().objectByID(the<model::MainPlayer>().getProfession());
    // A profession missing from the hero table draws a name that is not a man's. When no name can
    // be drawn, the field keeps what it holds.
    if (auto name = data::randomName(role && role->sex == kMale, the<LooksRandom>())) field().setText(*name);
}

void ReNameLayer::submitName(const std::string& name) {
    // The check stands before the request, so a name the player cannot pay for is never sent from
    // here.
    if (!syceeCovered()) return;
    the<connection::CommonManager>().reName(name);
}

}  // namespace nf::profile
