/*
 * Renames one hero in two steps: a submitted name is kept in pending_ and sent to the server's
 * check, and the answer comes back later as an event. Only an accepted answer changes the hero and
 * closes the popup; a refusal shows a toast and leaves it open. The hero is kept by id and looked
 * up again at each step, so nothing is renamed if it is no longer held. Going back to the default
 * name skips the check.
 */
#include "game/features/heroes/RoleReNameLayer.h"

#include <utility>
#include <vector>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKLabel.h"

namespace nf::heroes {

namespace {
ScreenRegistration<RoleReNameLayer> roleReNameLayerRegistration{std::string(RoleReNameLayer::kPath)};

using data::text;
}  // namespace

RoleReNameLayer::RoleReNameLayer()
    : NamePopup(std::string(kLayout), {"roleNameInput", kMaxNameLength, "RoleReName_input"}) {
    setClassName("RoleReNameLayer");
}

void RoleReNameLayer::loadData(model::HeroGmId gmId) {
    gmId_ = gmId;
    const auto hero = the<model::CardRoleManager>().getRoleByGmid(gmId);
    // With no hero found, the label's text is filled with an empty name.
    if (auto* label = find<QKLabel>("txt_default"))
        label->setText(data::stringUtils::format(text("RoleReName_own"), hero ? hero->getDefaultName() : std::string())
                           .value_or(""));
}

void RoleReNameLayer::registerEvents() {
    NamePopup::registerEvents();
    onClick("btn_default", [this] { btnDefaultClickHandle(); });
    // An answer without a code counts as acceptance; otherwise only its first number is read.
    listen(model::CardRoleManager::CHECK_SENSITIVE_VOCABULARY_RESPONSE,
           [this](const std::vector<int>& result) { onChecked(result.empty() ? kNameFine : result.front()); });
}

void RoleReNameLayer::btnOkClickHandle() {
    pending_.clear();  // an empty name waits for no answer
    submit();
}

void RoleReNameLayer::submitName(const std::string& name) {
    pending_ = name;
    the<model::CardRoleManager>().requestCheckName(pending_);
}

void RoleReNameLayer::btnDefaultClickHandle() {
    // The screen below redraws the name when it shows again.
    if (const auto hero = the<model::CardRoleManager>().getRoleByGmid(gmId_)) hero->returnToDefaultName();
    the<AlertManager>().close();
}

void RoleReNameLayer::onChecked(int result) {
    if (pending_.empty()) return;  // an answer to another screen's check
    // Empties pending_ before the branches, so one answer uses up one request: a repeated answer
    // stops at the check above, and a refused name has to be submitted again.
    const std::string name = std::exchange(pending_, std::string());
    if (result == kNameReserved) return (void)toastMessage(text("RoleReName_reserved"));
    // Takes kNameBadLength and also any code that is not known here.
    if (result != kNameFine) return (void)toastMessage(text("RoleReName_length"));
    const auto hero = the<model::CardRoleManager>().getRoleByGmid(gmId_);
    if (!hero) return;
    hero->changeName(name);
    toastMessage(text("RoleReName_done"));
    the<AlertManager>().close();
}

}  // namespace nf::heroes
