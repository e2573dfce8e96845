// The guild hall's tabs in the tour, each with the records the server would send: the members of a guild with a
// hand-over pending, the applications, the records of two days; the appointment popup and the banner editor.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/features/guild/AppointLayer.h"
#include "game/features/guild/EditBannerLayer.h"
#include "game/features/guild/FactinoBaseLayer.h"
#include "game/guild/GuildScreensSupport.h"
#include "game/model/MainPlayer.h"
#include "messages/guild.h"
#include "support/Tour.h"

namespace nf::test::guild_hall_tour {
namespace {

constexpr std::int64_t kDay = 1798848000000;  // a Saturday, 08:00 UTC+8

/// The player's clock, in the milliseconds of the records.
std::int64_t nowMs() { return std::int64_t(the<model::MainPlayer>().getNowtime()) * 1000; }

void sendMembers() {
    s2c::GUILD_MEMBER_INFO_LIST list;
    list.infos.emplace();
    auto member = [&](std::int64_t id, std::string name, int post, int level, int vip, std::int64_t power, bool online,
                      std::int64_t away) {
        s2c::GuildMemberInfo m;
        m.playerId = id, m.name = std::move(name), m.competence = post, m.level = level, m.vip = vip;
        m.power = power, m.online = online, m.lastLoginTime = nowMs() - away;
        m.icon = int(id % 5) + 1;  // a head of its own
        m.totleDedication = int(power / 100), m.todayDedication = 30;
        list.infos->push_back(m);
    };
    member(the<model::MainPlayer>().getPlayerId(), "沈青崖", 1, 40, 6, 182000, true, 0);
    member(131072 * 1 + 11, "林小楼", 2, 45, 17, 176500, false, 3 * 3600 * 1000LL);
    member(131072 * 1 + 12, "顾长风", 2, 38, 127, 150200, true, 0);
    member(131072 * 1 + 13, "苏晚晴", 3, 52, 3, 98000, false, 2 * 86400 * 1000LL);
    member(131072 * 1 + 14, "陆青山", 3, 30, 0, 64000, false, 9 * 86400 * 1000LL);
    the<net::Protocol>().dispatch(list);
}

/// The tour's player is not logged in: the requests of the hall's tabs stay unanswered, their data is dispatched
/// instead, and their veil goes as their answers would take it.
void answered(JourneyPlayer& player) {
    the<LoadingService>().hideAllLoading();
    player.frames(3);
}

void openHall(int tab) {
    tellGuild();
    auto& info = *the<guild::FactionManager>().factionInfo;
    // The hand-over has twenty hours to run on the player's clock.
    const auto now = std::int64_t(the<model::MainPlayer>().getNowtime());
    info.state = 1, info.operateId = 131072 * 1 + 11, info.operateTime = (now + 20 * 3600) * 1000;
    tab == 2 ? the<guild::FactionManager>().openFactinoMemberLayer()
             : the<guild::FactionManager>().openFactinoBaseLayer();
}

/// The banner editor over the guild, showing a choice (and charging for a change when needMessage).
void openEditor(const guild::BannerChoice& choice, bool needMessage) {
    tellGuild();
    auto& editor = the<AlertManager>().addLayerByFile<guild::EditBannerLayer>(
        guild::EditBannerLayer::kPath, LayerMode::BlockAndGray, LayerTween::None);
    editor.setData(choice, needMessage);
    the<AlertManager>().show();
}

}  // namespace

TOUR_ENTRY("logic.faction.FactinoBaseLayer#members") {
    openHall(2);
    player.waitFor("FactinoBaseLayer");
    sendMembers();
    answered(player);
}

TOUR_ENTRY("logic.faction.FactinoBaseLayer#applications") {
    openHall(1);
    player.waitFor("FactinoBaseLayer");
    s2c::APPLY_GUILD_INFO_LIST list;
    list.list.emplace();
    const std::int64_t now = nowMs();
    list.list->push_back({131072 + 21, "白露", 33, 2, 72000, 2, 2, 0, now - 600000, now - 60000});
    list.list->push_back({131072 + 22, "岳千峰", 41, 16, 133000, 3, 3, 0, now - 7200000, now - 3600000});
    list.list->push_back({131072 + 23, "唐小棠", 29, 0, 51000, 1, 1, 0, now - 86400000, now - 7200000});
    the<net::Protocol>().dispatch(list);
    if (auto* hall = dynamic_cast<guild::FactinoBaseLayer*>(player.top())) hall->loadData(4);
    answered(player);
}

TOUR_ENTRY("logic.faction.FactinoBaseLayer#records") {
    openHall(1);
    player.waitFor("FactinoBaseLayer");
    if (auto* hall = dynamic_cast<guild::FactinoBaseLayer*>(player.top())) hall->loadData(3);
    s2c::GUILD_DYNAMIC_INFO records;
    records.dyns.emplace();
    const auto at = [](std::int64_t ms) { return std::to_string(ms); };
    records.dyns->push_back({1, "白露," + at(kDay - 86400000 + 3600000) + ",白露"});
    records.dyns->push_back({3, "沈青崖," + at(kDay - 86400000 + 7200000) + ",3"});
    records.dyns->push_back({6, "沈青崖," + at(kDay + 600000) + ",林小楼," + std::to_string(131072 + 11)});
    records.dyns->push_back({8, "沈青崖," + at(kDay + 1200000) + ",陆青山"});
    records.dyns->push_back({5, "沈青崖," + at(kDay + 1800000) + ",林小楼"});
    the<net::Protocol>().dispatch(records);
    answered(player);
}

TOUR_ENTRY("logic.faction.AppointLayer") {
    tellGuild();
    sendMembers();
    auto& popup = the<AlertManager>().addLayerByFile<guild::AppointLayer>(guild::AppointLayer::kPath,
                                                                          LayerMode::BlockAndGray, LayerTween::None);
    popup.setPlayerId(131072 + 13);
    the<AlertManager>().show();
}

TOUR_ENTRY("logic.faction.EditBannerLayer") { openEditor({3, 6, 5, 2}, true); }

// A black ground on the preview's dark frame, its edge pale gold.
TOUR_ENTRY("logic.faction.EditBannerLayer#dark") { openEditor({2, 2, 3, 1}, true); }

TOUR_ENTRY("logic.faction.EditBannerLayer#emblems") {
    openEditor({3, 6, 15, 2}, false);
    player.frames(1);
    player.tap("btn_next");
}

}  // namespace nf::test::guild_hall_tour
