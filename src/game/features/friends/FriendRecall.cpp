/*
 * A popup is opened for one player id, its recall button passes that id to PlayBackManager, and it
 * closes on the success event or the close button.
 */
#include "game/features/friends/FriendRecall.h"

#include "game/common/AlertManager.h"
#include "game/features/returning/PlayBackManager.h"

namespace nf::friends {

namespace {
ScreenRegistration<FriendRecall> friendRecallRegistration{std::string(FriendRecall::kPath)};
}

FriendRecall::FriendRecall() : BaseLayer(std::string(kLayout)) { setClassName("FriendRecall"); }

FriendRecall& FriendRecall::open(std::int64_t playerId) {
    auto& alerts = the<AlertManager>();
    auto& popup = alerts.addLayerToQueueAndCacheByFile<FriendRecall>(kPath);
    // Set on every opening, before the popup shows, so the button never sends an earlier id.
    popup.setPlayer(playerId);
    alerts.show();
    return popup;
}

void FriendRecall::registerEvents() {
    onClick("btn_zhaohui", [this] {
        openFeature<returning::PlayBackManager>("returning players",
                                                [this](auto& back) { back.requestRecallPlayer(playerId_); });
    });
    onClick("btn_close", [] { the<AlertManager>().close(); });
    // The click itself leaves the popup open; it waits for this event.
    listen(returning::PlayBackManager::ZHAOHUISUCCESS, [] { the<AlertManager>().close(); });
}

}  // namespace nf::friends
