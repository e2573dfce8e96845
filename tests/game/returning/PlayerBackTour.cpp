// The returning-player event in the tour: the event screen on its gift page and on its task page, and the recall
// reward popup.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/data/TimeUtil.h"
#include "game/features/returning/PlayBackManager.h"
#include "messages/returning.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

using returning::PlayBackManager;

/// A player who came back two days ago, the gift taken, with four tasks to show.
void returned() {
    auto& protocol = the<net::Protocol>();
    const auto now = static_cast<std::int64_t>(data::GetGameTime());
    protocol.dispatch(s2c::RECALL_RETURN_INFO{now - 2 * 86400 - 3600, 1, 0, "HG3F2K"});
    auto& back = the<PlayBackManager>();
    back.requestQueryRecallTaskInfo();
    protocol.dispatch(s2c::RECALL_TASK_LIST{
        std::vector<s2c::RecallTask>{{1, 0, 1, 3}, {4, 0, 0, 1}, {10, 1, 3, 3}, {9, 0, 2, 3}, {2, 0, 3, 5}}});
}

}  // namespace

TOUR_ENTRY("logic.playerback.PlayerBackMainLayer") {
    returned();
    the<PlayBackManager>().showPlayerBackMainLayer();
}

TOUR_ENTRY("logic.playerback.PlayerBackMainLayer#tasks") {
    returned();
    the<PlayBackManager>().showPlayerBackMainLayer();
    player.frames(2);
    player.tap("btn_huigui2");
}

TOUR_ENTRY("logic.playerback.PlayerBackRewardLayer") {
    returned();
    the<PlayBackManager>().showPlayerBackRewardLayer();
}

}  // namespace nf::test
