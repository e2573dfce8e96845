// The golden eggs in the tour: the main screen with its hammers, free smash, marquee and open ranking; the item, hero
// and multi-result screens at the end of their reveals; the records of both tabs; the two reward previews.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/data/DropTables.h"
#include "game/data/TimeUtil.h"
#include "game/features/gold_egg/GoldEggCheckRewardLayer.h"
#include "game/features/gold_egg/GoldEggManager.h"
#include "game/features/gold_egg/GoldEggRecordLayer.h"
#include "messages/events.h"
#include "messages/gold_egg.h"
#include "support/Tour.h"

namespace nf::test::gold_egg_tour {
namespace {

using gold_egg::GoldEggManager;

// The drop group whose items fill the plain reward preview in the last entry.
constexpr int kMountainPathGroup = 2;
// Kinds of reward, the first field in the reward texts; coins carry the id 0.
constexpr int kGoods = 1, kHero = 2, kCoin = 3;
constexpr int kSilverHammer = 30410, kGoldHammer = 30411;

std::string dateOf(std::int64_t t) { return data::GetCorrectDate("%Y-%m-%d %H:%M:%S", double(t)); }

// The dates are taken from the game's clock, so the event is always running: it began a day ago
// and ends in 3 days and 4321 seconds, which is 3 days, 1 hour, 12 minutes and 1 second.
s2c::ActivityInfoRecord activity(int id, int type, const char* name, bool cross) {
    const auto now = static_cast<std::int64_t>(data::GetGameTime());
    return {id, type, name, name, "", "", 2, cross, false, false, dateOf(now - 86400), dateOf(now + 3 * 86400 + 4321),
            "", 1};
}

// ago is in seconds while the message's time is in milliseconds, hence the factor 1000. The
// default of 600 puts a win ten minutes back.
s2c::EggWin win(const char* name, std::vector<s2c::EggReward> rewards, std::int64_t ago = 600) {
    const auto now = static_cast<std::int64_t>(data::GetGameTime());
    return {name, (now - ago) * 1000, std::move(rewards)};
}

/// The events running, the eggs configured with a free silver smash and colour chances, hammers in the bag.
void eggsRunning() {
    auto& protocol = the<net::Protocol>();
    protocol.dispatch(s2c::ACTIVITY_INFO_LIST{std::vector<s2c::ActivityInfoRecord>{
        activity(1501, 15, "砸金蛋", false), activity(1601, 16, "砸蛋积分榜", true)}});
    s2c::GOLD_EGG_INFO info;
    // Only the silver egg's last field is 1, its free smash. The texts mix items with the id 0
    // entries of kinds 3 and 4, so the previews show both sorts.
    info.configList = std::vector<s2c::EggConfig>{{1, "1,1001&1,1003&1,30010&3,0", kGoods, kSilverHammer, 1, 10, 1},
                                                  {2, "1,30010&4,0&1,5006&1,5005", kGoods, kGoldHammer, 1, 20, 0},
                                                  {3, "", 0, 0, 0, 30, std::nullopt}};
    info.ColorEggInfoReward = "1,1001,5&1,30010,2&1,1003,5&3,0,20000&1,1151,1&1,5006,1&1,5005,1";
    info.ColorEggSpecialReward = "1,5007,1&80";
    protocol.dispatch(info);
    // Three chances left, a score of 240, and one reward already won. It equals the pool's second
    // entry in both id and number, as it must to count as won.
    protocol.dispatch(s2c::COLOR_EGG_DATA_RESPONSE{3, 240, std::vector<s2c::EggReward>{{kGoods, 30010, 2, 0}}});
}

void othersWins() {
    // List 2 is the other players'. Five wins fill the marquee exactly, so none is dropped.
    the<net::Protocol>().dispatch(s2c::EGG_RECORD_LIST{
        2, std::vector<s2c::EggWin>{win("苏晚晴", {{kGoods, 1001, 2, 0}}),
                                    win("雷万钧", {{kCoin, 0, 5000, 0}, {kGoods, 30010, 1, 0}}),
                                    win("林月娥", {{kGoods, 5007, 1, 1}}), win("孟铁牛", {{kGoods, 1003, 3, 0}}),
                                    win("叶知秋", {{kGoods, 5006, 1, 0}})}});
}

void ranking() {
    std::vector<s2c::EggRank> list;
    const char* names[] = {"苏晚晴", "雷万钧", "林月娥", "孟铁牛", "叶知秋", "方素问"};
    // The scores fall by 60 from 600 to 300, so the own rank 12 with 240 fits below the last row.
    for (int i = 0; i < 6; ++i) list.push_back({i + 1, names[i], 600 - 60 * i, "S" + std::to_string(2001 + i)});
    the<net::Protocol>().dispatch(s2c::FRESH_EGG_CROSS_RANK_RESULT{s2c::EggOwnRank{12, 240}, list});
}

void result(int type, std::vector<s2c::EggReward> rewards) {
    the<net::Protocol>().dispatch(s2c::GOLD_EGG_RESULT{type, std::move(rewards), 3, 250});
}

// The wins and the ranking are dispatched two frames after the screen opens, so it has to take
// them up while it is already showing.
void openMain(JourneyPlayer& player) {
    eggsRunning();
    the<GoldEggManager>().openGoldEggMainLayer();
    player.frames(2);
    othersWins();
    ranking();
}

}  // namespace

TOUR_ENTRY("logic.gameactivity.GoldEgg.GoldEggMainLayer") {
    openMain(player);
    // The marquee's strips start at the right edge and move left, so the wait lets them run into
    // view.
    player.wait(8);
}

TOUR_ENTRY("logic.gameactivity.GoldEgg.GoldEggMainLayer#ranking") {
    openMain(player);
    player.settle();
    player.tap("btn_jifen");
    player.wait(1);
}

TOUR_ENTRY("logic.gameactivity.GoldEgg.GoldEggItemResultLayer") {
    eggsRunning();
    // The result goes in before the screen is opened directly, since the screen shows what the
    // manager holds. The last 1 marks the grand prize.
    result(3, {{kGoods, 5007, 1, 1}});
    the<GoldEggManager>().ShowGetOneItemLayer(GoldEggManager::kSingleCard, 1);
    player.wait(2);
}

TOUR_ENTRY("logic.gameactivity.GoldEgg.GoldEggRoleResultLayer") {
    eggsRunning();
    result(1, {{kHero, 13, 30, 0}});
    the<GoldEggManager>().ShowGetOneRoleLayer(GoldEggManager::kSingleCard, 1);
    player.wait(2);
}

TOUR_ENTRY("logic.gameactivity.GoldEgg.GoldEggTenRoleResultLayer") {
    eggsRunning();
    std::vector<s2c::EggReward> rewards;
    // 1001 stands in the list twice, and each entry gets its own icon; the numbers 1 to 7 tell the
    // icons apart.
    const int items[] = {1001, 30010, 1003, 5006, 5005, 1151, 1001};
    for (int i = 0; i < 7; ++i) rewards.push_back({kGoods, items[i], i + 1, 0});
    // With the coins there are eight rewards, a full row of five and one of three. That is below
    // eleven, so they keep this order, and with no hero among them the reveal does not stop for a
    // tap.
    rewards.push_back({kCoin, 0, 5000, 0});
    result(1, rewards);
    the<GoldEggManager>().showResult();
    player.wait(3);
}

TOUR_ENTRY("logic.gameactivity.GoldEgg.GoldEggRecordLayer") {
    eggsRunning();
    the<GoldEggManager>().ShowRecordLayer();
    player.frames(2);
    // List 1 is the player's own, so the names stay empty. The first win has seven rewards and
    // needs a second row of icons; the other has one and lies two hours back.
    the<net::Protocol>().dispatch(
        s2c::EGG_RECORD_LIST{1, std::vector<s2c::EggWin>{win("", {{kGoods, 1001, 2, 0},
                                                                  {kCoin, 0, 5000, 0},
                                                                  {kGoods, 30010, 1, 0},
                                                                  {kGoods, 1003, 3, 0},
                                                                  {kGoods, 5006, 1, 0},
                                                                  {kGoods, 5007, 1, 1},
                                                                  {kHero, 13, 0, 0}}),
                                                         win("", {{kGoods, 30010, 2, 0}}, 7200)}});
    player.wait(1);
}

TOUR_ENTRY("logic.gameactivity.GoldEgg.GoldEggRecordLayer#others") {
    eggsRunning();
    the<GoldEggManager>().ShowRecordLayer();
    player.frames(2);
    // The own list is answered as empty first, and the other players' wins arrive only after the
    // tab has changed.
    the<net::Protocol>().dispatch(s2c::EGG_RECORD_LIST{1, std::nullopt});
    auto* records = dynamic_cast<gold_egg::GoldEggRecordLayer*>(the<AlertManager>().getTopLayer());
    // Tab 2 shows list 2. If another layer is on top the cast gives null and the tab is not
    // changed.
    if (records) records->chooseTab(2);
    player.frames(2);
    othersWins();
    player.wait(1);
}

TOUR_ENTRY("logic.gameactivity.GoldEgg.GoldEggCheckColorRewardLayer") {
    eggsRunning();
    // Egg 3 is the colour egg, whose preview has its own screen with the pool, the grand prize and
    // the re-roll.
    the<GoldEggManager>().CheckEggReward(3);
    player.wait(1);
}

TOUR_ENTRY("logic.gameactivity.GoldEgg.GoldEggCheckRewardLayer") {
    // This entry reads the tables alone and needs no running event. The group is dereferenced at
    // once, so its id must exist in the drop table.
    const auto items = data::DropGroupData().objectByID(kMountainPathGroup)->GetDropItemList();
    gold_egg::GoldEggCheckRewardLayer::open(std::vector<data::RewardDisplay>(items.begin(), items.end()));
}

}  // namespace nf::test::gold_egg_tour
