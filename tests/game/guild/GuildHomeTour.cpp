// The guild's own screens in the tour: the home map of a guild at level 3, the founding popup, the text popups, the
// level-up and befriend popups, the worship hall with its box preview and records, and the ranking.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/features/guild/FactionNoticeLayer.h"
#include "game/features/guild/FationLevelUp.h"
#include "game/features/guild/MakeFriends.h"
#include "game/features/guild/NoticePop.h"
#include "game/features/guild/jsTipsPop.h"
#include "game/features/guild/zyBoxPop.h"
#include "game/guild/GuildScreensSupport.h"
#include "game/model/MainPlayer.h"
#include "messages/arena.h"
#include "messages/guild.h"
#include "messages/guild_practice.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

template <class T>
T& open(std::string_view path, LayerMode mode = LayerMode::BlockAndGray) {
    auto& screen = the<AlertManager>().addLayerByFile<T>(path, mode, LayerTween::None);
    return screen;
}

/// The guild record as the server answers a screen that asks for it again: the guild told.
s2c::GUILD_INFO toldGuildAnswer() {
    const auto& g = *the<guild::FactionManager>().factionInfo;
    s2c::GuildInfo w;
    w.guildId = g.guildId, w.name = g.name, w.level = g.level, w.exp = g.exp, w.boom = g.boom;
    w.memberCount = g.memberCount, w.presidentName = g.presidentName, w.power = g.power, w.notice = g.notice;
    w.declaration = g.declaration, w.bannerId = g.bannerId, w.state = g.state;
    return s2c::GUILD_INFO{w};
}

}  // namespace

TOUR_ENTRY("logic.faction.FactionHomeLayer") {
    tellGuild();
    the<guild::FactionManager>().openFactionHomeLayer();
    player.waitFor("FactionHomeLayer");
    player.wait(1.5);  // the notice has begun to move
}

TOUR_ENTRY("logic.faction.FactinoBaseLayer") {
    tellGuild();
    the<guild::FactionManager>().openFactinoBaseLayer();
    player.waitFor("FactinoBaseLayer");
    // The tour's player is not logged in: the guild record asked stays unanswered, the one told stands for it.
    the<LoadingService>().hideAllLoading();
    player.frames(3);
}

TOUR_ENTRY("logic.faction.createFaction") {
    the<AlertManager>().addLayerByFile("logic.faction.createFaction", LayerMode::BlockAndGray, LayerTween::None);
    the<AlertManager>().show();
}

TOUR_ENTRY("logic.faction.FactionNoticeLayer") {
    tellGuild();
    auto& popup = open<guild::FactionNoticeLayer>(guild::FactionNoticeLayer::kPath);
    popup.setContentText(ToldGuild{}.notice);
    the<AlertManager>().show();
}

TOUR_ENTRY("logic.faction.NoticePop") {
    tellGuild();
    auto& popup = open<guild::NoticePop>(guild::NoticePop::kPath, LayerMode::BlockAndGrayClose);
    popup.setTitle(data::text("factionNotice_title"));
    popup.setMsg(ToldGuild{}.notice);
    popup.setContectMaxLength(120);
    the<AlertManager>().show();
}

TOUR_ENTRY("logic.faction.FactionMailLayer") {
    tellGuild();
    the<guild::FactionManager>().setFactionMailTips(std::string("帮派战集合"));
    the<AlertManager>().addLayerByFile("logic.faction.FactionMailLayer", LayerMode::BlockAndGray, LayerTween::None);
    the<AlertManager>().show();
}

TOUR_ENTRY("logic.faction.FactionReNameLayer") {
    tellGuild();
    the<AlertManager>().addLayerByFile("logic.faction.FactionReNameLayer", LayerMode::BlockAndGray);
    the<AlertManager>().show();
}

TOUR_ENTRY("logic.faction.jsTipsPop") {
    tellGuild({.post = 3});
    auto& popup = open<guild::jsTipsPop>(guild::jsTipsPop::kPath, LayerMode::BlockAndGrayClose);
    popup.setUIConfig(guild::jsTipsPop::kLayout);
    popup.setTitle(data::text("factionInfo_exit_fa"));
    popup.setMsg(data::text("factionInfo_exit_ok"));
    popup.setBtnHandle(nullptr, nullptr);
    the<AlertManager>().show();
}

TOUR_ENTRY("logic.faction.FationLevelUp") {
    tellGuild({.level = 4});
    auto& popup = open<guild::FationLevelUp>(guild::FationLevelUp::kPath);
    popup.setLevel(3, 4);
    the<AlertManager>().show();
    player.wait(1);
}

TOUR_ENTRY("logic.faction.MakeFriends") {
    tellGuild();
    auto& popup = open<guild::MakeFriends>(guild::MakeFriends::kPath);
    popup.refreshWindow();
    the<AlertManager>().show();
}

TOUR_ENTRY("logic.faction.ZhongYi") {
    tellGuild({.level = 6});
    // The hall's 个人贡献 and the top bar's counter are the player's contribution.
    the<model::MainPlayer>().updateDedication(the<guild::FactionManager>().getPersonalInfo().dedication);
    the<guild::FactionManager>().openZhongYiLayer();
    player.waitFor("ZhongYiLayer");
    // The hall asks for the guild and its day's worship as it shows; a guild of this level then for its research.
    auto& protocol = the<net::Protocol>();
    protocol.dispatch(toldGuildAnswer());
    protocol.dispatch(s2c::GUILD_STAT_INFO_REULT{12, 130, "沈青崖"});
    protocol.dispatch(s2c::GUILD_PRACTICE_INFOS{});
    player.wait(1);
}

TOUR_ENTRY("logic.faction.zyBoxPop") {
    tellGuild();
    auto& popup = the<AlertManager>().addLayerToQueueAndCacheByFile<guild::zyBoxPop>(
        guild::zyBoxPop::kPath, LayerMode::BlockAndGrayClose, LayerTween::None);
    popup.loadData({*data::getReward({3, 0, 20000})}, 50);
    the<AlertManager>().show();
}

TOUR_ENTRY("logic.faction.JiBaiJiLu") {
    tellGuild();
    s2c::WORSHIP_RECORDS records;
    records.infos.emplace();
    const std::int64_t day = 1798848000000;  // a Saturday, 08:00 UTC+8
    records.infos->push_back({day + 3600000, 2, 3, "沈青崖", 200, 4, 60, 100, 100, 100});
    records.infos->push_back({day + 60000, 3, 1, "林小楼", 10000, 3, 10, 10, 10, 10});
    records.infos->push_back({day - 86400000, 1, 2, "顾长风", 50, 4, 30, 30, 30, 30});
    the<net::Protocol>().dispatch(records);
}

TOUR_ENTRY("logic.faction.RankingList") {
    tellGuild();
    the<guild::FactionManager>().openFactionRankLayer();
    player.waitFor("RankingList");
    // The tour's player is not logged in: the board's first page is told as the server would answer it.
    s2c::RANK_LIST_GUILD_LEVEL page;
    page.rankInfo.emplace();
    const char* names[] = {"听雪楼", "落霞谷", "铁衣门", "铁剑门", "流沙帮", "烟雨楼", "青竹社", "白鹿书院"};
    for (int i = 0; i < 8; ++i)
        page.rankInfo->push_back(
            {10 + i, names[i], 9 - i / 2, 900000 - i * 40000, 30 - i, boardLeader(i), "以武会友，守望相助", false});
    page.myRanking = 3;
    the<net::Protocol>().dispatch(page);
    the<LoadingService>().hideAllLoading();
    player.wait(1);
}

}  // namespace nf::test
