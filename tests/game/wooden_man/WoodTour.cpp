// The wooden-man journey in the tour: the main screen with a chest due and a special reward to claim, with its
// records; a chest's detail; a play's result; the choice of a special reward.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/features/wooden_man/WoodActivityManager.h"
#include "messages/wooden_man.h"
#include "support/Tour.h"
#include "support/TourEvents.h"

namespace nf::test {
namespace {

using wooden_man::WoodActivityManager;
constexpr int kGoods = 1, kCoin = 3, kSycee = 4;

/// The event running and configured, the player 130 li along (the second chest due, the first special reward).
void running(bool open) {
    auto& protocol = the<net::Protocol>();
    announceRunning(3201, 32, "侠客行");
    s2c::WOOD_MAN_REWARD_CONFIG_RESULT c;
    c.consumeGoods = "1_30440_1";
    c.boxCount = "50_100_200_300_500";
    c.configList = std::vector<s2c::WoodConfigReward>{{kCoin, 0, 6000}, {kGoods, 1001, 2}};
    c.boxRewardList = tourBoxLadder<s2c::WoodBoxReward>();
    c.specialRewardList = std::vector<s2c::WoodSpecialReward>{
        {150, 1, kSycee, 0, 100}, {400, 1, kGoods, 5005, 1}, {400, 2, kGoods, 5006, 3}, {800, 1, kSycee, 0, 300}};
    the<WoodActivityManager>().setLayerOpen(open);
    protocol.dispatch(c);
    protocol.dispatch(s2c::WOOD_MAN_OWN_PROGRESS_RESULT{160, 0, 1, 0, (tourNow() + kTourActivityLeft) * 1000, 48, 0});
}

void records() {
    std::vector<s2c::WoodRecord> list;
    for (int i = 0; i < 5; ++i)
        list.push_back({kTourCastNames[i], tourRecordTimeMs(i), 20 + 7 * i,
                        std::vector<s2c::DropItem>{{kGoods, kTourGoods[i % 3], 2 + i}}});
    the<net::Protocol>().dispatch(s2c::WOOD_MAN_HISTORY_RESULT{1, list});
}

}  // namespace

TOUR_ENTRY("logic.woodActivity.WoodActivityLayer") {
    running(true);
    player.frames(2);
    records();
}

TOUR_ENTRY("logic.woodActivity.XiakexingBaoxiang") {
    running(false);
    the<WoodActivityManager>().openBoxDetailLayer(2, true);
}

TOUR_ENTRY("logic.woodActivity.XiakexingReward") {
    running(false);
    the<net::Protocol>().dispatch(s2c::WOOD_MAN_RESULT{37, 1, std::vector<s2c::DropItem>{{kGoods, 30010, 1}}});
    the<WoodActivityManager>().openResultLayer(37, 1);
}

TOUR_ENTRY("logic.woodActivity.WoodChoiceLayer") {
    running(false);
    auto& wood = the<WoodActivityManager>();
    wood.openChoiceLayer(400, *wood.isNewBox(400));
}

}  // namespace nf::test
