// Floor breaking in the tour: the screen before a run, with the free start, and on the fourth floor of a run with a
// trap uncovered, the feed of players' wins and the countdown running.
#include "framework/net/Protocol.h"
#include "game/data/TimeUtil.h"
#include "game/features/floor_breaking/LongMenPoManager.h"
#include "messages/events.h"
#include "messages/floor_breaking.h"
#include "support/Tour.h"

namespace nf::test::long_men_po_tour {
namespace {

using floor_breaking::LongMenPoManager;

// Goods name their item in a drop's second field; the two currencies leave it 0.
constexpr int kGoods = 1, kCoin = 3, kSycee = 4;

std::string dateOf(std::int64_t t) { return data::GetCorrectDate("%Y-%m-%d %H:%M:%S", double(t)); }

// The window is laid around the game's own clock, from a day ago to three days and 4321 seconds
// ahead, so the event is running whenever the tour is taken and the countdown starts near 3 days,
// 1 hour and 12 minutes.
void eventRunning() {
    const auto now = static_cast<std::int64_t>(data::GetGameTime());
    the<net::Protocol>().dispatch(s2c::ACTIVITY_INFO_LIST{
        std::vector<s2c::ActivityInfoRecord>{{2501, 25, "龙门坡", "龙门坡", "", "", 2, false, false, false,
                                              dateOf(now - 86400), dateOf(now + 3 * 86400 + 4321), "", 1}}});
}

// The event is announced before the screen is opened, and the replies come a frame later, so they
// reach a screen already standing. A floorId of 0 means no run: the start mark and the used
// reveals are then 0 too.
void openFloors(JourneyPlayer& player, int runs, int floorId, std::vector<int> points) {
    eventRunning();
    the<LongMenPoManager>().openMainLayer();
    player.frames(1);
    // One reward for each of the nine floors, read below as f - 1; the two lengths must stay
    // equal.
    const s2c::DropItem rewards[] = {{kCoin, 0, 5000},  {kGoods, 1001, 3}, {kGoods, 30010, 1},
                                     {kCoin, 0, 12000}, {kSycee, 0, 20},   {kGoods, 30010, 3},
                                     {kGoods, 5005, 1}, {kSycee, 0, 60},   {kGoods, 5007, 1}};
    std::vector<s2c::LongMenFloor> floors;
    // Floors 1 to 4 allow one reset and floors 5 to 9 two; each allows one reveal and one revive.
    for (int f = 1; f <= 9; ++f)
        floors.push_back(
            {f, rewards[f - 1], std::vector<s2c::DropItem>{{kCoin, 0, 2000}, {kGoods, 1001, 1}}, 1, 1, f < 5 ? 1 : 2});
    s2c::LongMenRun run;
    run.challengeCount = runs, run.start = floorId > 0 ? 1 : 0, run.floorId = floorId, run.die = 0;
    run.point = std::move(points), run.minedCount = floorId > 0 ? 1 : 0, run.reviveCount = 0, run.resetCount = 0;
    auto& protocol = the<net::Protocol>();
    // The leading 0 replaces the feed, so wins do not pile up when both entries run in one game.
    protocol.dispatch(s2c::LONG_MEN_BREAK_PUSH_REWARD_RESPONSE{
        0, std::vector<s2c::LongMenWin>{{"苏晚晴", 7, s2c::DropItem{kGoods, 5005, 1}},
                                        {"雷万钧", 3, s2c::DropItem{kCoin, 0, 250000}},
                                        {"林月娥", 0, s2c::DropItem{kSycee, 0, 60}},
                                        {"孟铁牛", 2, s2c::DropItem{kGoods, 1001, 3}}}});
    // The start costs begin with 0, which makes the first start of the day free; after two runs
    // the next costs 50.
    protocol.dispatch(s2c::LONG_MEN_BREAK_INFO_RESPONSE{
        run, floors,
        std::vector<s2c::LongMenPrice>{{1, "30"}, {2, "0_20_50_100"}, {3, "30132_20|30133_50|30134_100"}}});
}

}  // namespace

TOUR_ENTRY("logic.longmenpo.LongMenPoLayer") {
    openFloors(player, 0, 0, {});
    player.wait(2);
}

// Two runs today, the run on floor 4, and the floor's one reveal spent on the uncovered cell.
TOUR_ENTRY("logic.longmenpo.LongMenPoLayer#run") {
    openFloors(player, 2, 4, {4});
    player.wait(2);
}

}  // namespace nf::test::long_men_po_tour
