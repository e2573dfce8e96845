// The New-Year beasts in the tour: the world beast's field with its beast, chests and open ranking, and away with
// its notice; its history, drop preview and rank rewards; the personal beast's field with beasts of every round,
// coins and the away panel; its notice of a beast driven on.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/data/TimeUtil.h"
#include "game/features/new_year_beast/DaNianShouManager.h"
#include "game/features/new_year_beast/NianShouManager.h"
#include "game/model/MainPlayer.h"
#include "messages/events.h"
#include "messages/login.h"
#include "messages/new_year_beast.h"
#include "support/JourneySupport.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

using new_year_beast::DaNianShouManager;
using new_year_beast::NianShouManager;

std::string dateOf(double t) { return data::GetCorrectDate("%Y-%m-%d %H:%M:%S", t); }
double now() { return data::GetGameTime(); }

/// Both beasts running: from the start of yesterday to the end of three days on, the daily hours 0:00 to 23:00. The
/// world beast's field keeps those hours, so its entries play logged in, on the stand-in's clock (Saturday morning):
/// on the device's clock the game's last hour of the day would close it.
void beastsRunning() {
    const double t = now();
    const std::string from = dateOf(t - 86400).substr(0, 10) + " 00:00:00";
    const std::string to = dateOf(t + 3 * 86400).substr(0, 10) + " 23:59:59";
    const auto record = [&](int id, int type, const char* name) {
        return s2c::ActivityInfoRecord{id, type, name, name, "", "", 2, false, false, false, from, to, "", 1};
    };
    the<net::Protocol>().dispatch(s2c::ACTIVITY_INFO_LIST{
        std::vector<s2c::ActivityInfoRecord>{record(5101, 51, "驱赶年兽"), record(5201, 52, "世界年兽")}});
}

void ranking() {
    std::vector<s2c::WorldBeastRank> rows;
    const char* names[] = {"苏晚晴", "雷万钧", "林月娥", "孟铁牛", "叶知秋", "林清风"};
    for (int i = 0; i < 6; ++i) rows.push_back({i + 1, names[i], 2400 - 300 * i});
    the<net::Protocol>().dispatch(s2c::SEND_WORLD_BEAST_RANK{6, 900, rows});
}

void worldBeast(int blood, std::int64_t lastRefreshMs) {
    beastsRunning();
    ranking();
    s2c::OPEN_WORLD_BEAST open;
    open.blood = blood;
    open.lastRefreshTime = lastRefreshMs;
    open.dropGoods = std::vector<s2c::BeastChest>{{1, 0}, {2, 0}};
    the<net::Protocol>().dispatch(open);
}

s2c::BeastInfo beast(int id, std::int64_t owner, std::int64_t to, int round, int count, double age) {
    return {id, owner, "雷万钧", 11000, to, "苏晚晴", 11001, round, 0, std::int64_t((now() - age) * 1000), count};
}

/// Logged in, so that the game's clock is the stand-in's.
const JourneyOptions kLoggedIn{.start = JourneyOptions::Start::Game,
                               .prepare = [](server::Server& server) { addCharacter(server, "beasts", 30); }};

}  // namespace

TOUR_ENTRY_WITH("logic.nianshou.DaNianShouMainLayer", {kLoggedIn}) {
    if (!enterTownAs(player, "beasts")) return;
    worldBeast(2100, 0);
    player.wait(3);
}

TOUR_ENTRY_WITH("logic.nianshou.DaNianShouMainLayer#away", {kLoggedIn}) {
    if (!enterTownAs(player, "beasts")) return;
    worldBeast(0, std::int64_t(now() - 100) * 1000);
    player.settle();
    player.tap("btn_jifen");
    player.wait(2);
}

TOUR_ENTRY("logic.nianshou.DaNianShouHistoryLayer") {
    const auto t = std::int64_t(now());
    the<net::Protocol>().dispatch(
        s2c::SEND_HISTORY{std::vector<s2c::BeastHistory>{{"林清风", (t - 60) * 1000, "3,0,2000"},
                                                         {"林清风", (t - 3600) * 1000, "1,30010,1"},
                                                         {"林清风", (t - 7200) * 1000, "1,30432,2"}}});
    player.wait(1);
}

TOUR_ENTRY("logic.nianshou.jiangliyulanLayer") {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(DaNianShouManager::kDropPreviewLayer, LayerMode::BlockAndGrayClose);
    alerts.show();
    player.wait(1);
}

TOUR_ENTRY("logic.nianshou.rankrewardLayer") {
    ranking();
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(DaNianShouManager::kRankRewardLayer, LayerMode::BlockAndGrayClose);
    alerts.show();
    player.wait(1);
}

TOUR_ENTRY("logic.nianshou.NianShouMainLayer") {
    beastsRunning();
    const std::int64_t me = the<model::MainPlayer>().getPlayerId(), other = 900;
    s2c::OPEN_DRIVE_BEAST_INFO field;
    field.infos = std::vector<s2c::BeastInfo>{beast(1, me, 0, 1, 3, 600), beast(2, other, me, 2, 7, 900),
                                              beast(3, me, other, 3, 0, 300), beast(4, me, other, 2, 0, 1200),
                                              beast(5, me, other, 2, 0, 200)};
    field.dropMoney = std::vector<s2c::BeastMoney>{{1, 500}, {2, 500}};
    field.lastRefreshTime = std::int64_t(now() - 600) * 1000;
    field.leftRefreshMyTimes = 2;
    field.leftRefreshOthersTimes = 1;
    field.leftRefreshBackTimes = 2;
    the<net::Protocol>().dispatch(field);
    player.wait(3);
}

TOUR_ENTRY("logic.nianshou.NianShouTanChuLayer") {
    beastsRunning();
    const std::int64_t me = the<model::MainPlayer>().getPlayerId();
    s2c::RERESH_DRIVE_BEAST_INFO push;
    auto driven = beast(1, me, 900, 2, 0, 20);
    driven.isEscape = 1;
    push.infos = std::vector<s2c::BeastInfo>{driven};
    the<net::Protocol>().dispatch(push);
    the<NianShouManager>().openNianShouTanChuLayer(NianShouManager::BeastStage_1);
    player.wait(1);
}

}  // namespace nf::test
