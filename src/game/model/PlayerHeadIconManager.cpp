/*
 * Keeps the list of usable head icons in step with server messages and tells listeners through
 * events. Until a message fills the list it is absent, which differs from a known but empty list.
 */
#include "game/model/PlayerHeadIconManager.h"

#include "game/common/ToastMessage.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/model/MainPlayer.h"
#include "messages/login.h"

namespace nf::model {

PlayerHeadIconManager::PlayerHeadIconManager() {
    addProto(&PlayerHeadIconManager::onHaveIcon);
    addProto(&PlayerHeadIconManager::onUpdateIcon);
    addProto(&PlayerHeadIconManager::onChangeIcon);
}

// The flag set here is not cleared when the list arrives; restart() clears it.
bool PlayerHeadIconManager::check() {
    if (iconList_) return true;
    isRequest_ = true;
    return false;
}

void PlayerHeadIconManager::requestChangeIcon(int heroId) {
    showLoading();
    send(c2s::CHANGE_ICON_REQUEST{heroId});
}

void PlayerHeadIconManager::restart() {
    iconList_.reset();
    isRequest_ = false;
}

void PlayerHeadIconManager::onHaveIcon(const s2c::HAVE_ICON_NOTIFY& message) {
    hideLoading();
    // A message without the field still makes the list known, as empty, so check() succeeds
    // afterwards.
    iconList_ = message.icon.value_or(std::vector<int>{});
    dispatch(Init_Data);
}

void PlayerHeadIconManager::onUpdateIcon(const s2c::UPDATE_ICON_NOTIFY& message) {
    hideLoading();
    for (int id : message.newIcon.value_or(std::vector<int>{})) {
        if (id <= 0) continue;
        const auto* row = data::RoleData().objectByID(id);
        if (!row) continue;
        toastMessage(data::text("PlayerHeadIconManager_unlock") + row->getName());
        // An unlock can arrive before the first full list; push_back needs a vector to exist.
        if (!iconList_) iconList_.emplace();
        iconList_->push_back(id);
    }
    dispatch(Add_Icon);
}

void PlayerHeadIconManager::onChangeIcon(const s2c::CHANGE_ICON_NOTIFY& message) {
    hideLoading();
    // An absent result becomes 0, which is stored and dispatched like any other id.
    const int id = message.result.value_or(0);
    if (auto* player = Game::current().find<MainPlayer>()) player->setHeadIconId(id);
    dispatch(Set_Icon, id);
}

}  // namespace nf::model
