// The guild boss's screens in the tour: the main screen gathering progress, triggered for the leader to open, in the
// fight window (a side boss fallen and reviving, the all-attribute bonus, the leader's helper buttons) and showing a
// success.
#include "framework/net/Protocol.h"
#include "game/common/LoadingLayer.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild_boss/GuildBossManager.h"
#include "game/guild/GuildScreensSupport.h"
#include "game/guild_boss/GuildBossSupport.h"
#include "game/model/MainPlayer.h"
#include "support/JourneySupport.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

using guild_boss::GuildBossManager;

void openMain(const ToldActivity& told) {
    tellGuild();
    tellActivity(told);
    the<GuildBossManager>().showMainLayer();
}

}  // namespace

TOUR_ENTRY("logic.guildBoss.GuildBossMainLayer") { openMain({.status = 3}); }

TOUR_ENTRY("logic.guildBoss.GuildBossMainLayer#gathering") { openMain({.status = 0, .stage = 0, .progress = 37}); }

TOUR_ENTRY("logic.guildBoss.GuildBossMainLayer#triggered") {
    openMain({.status = 2, .stage = 0, .progress = 100, .triggeredAgo = 1800});
}

TOUR_ENTRY("logic.guildBoss.GuildBossMainLayer#success") {
    openMain({.status = 1,
              .stage = 3,
              .openedAgo = 5000,
              .endedAgo = 600,
              .result = 1,
              .bosses = {{9001, 0}, {9004, 0, 1, 600}, {9006, 0, 1, 900}, {9008, 0.2}}});
}

TOUR_ENTRY("logic.guildBoss.GuildBossChooseStageLayer") {
    openMain({.status = 2, .stage = 0, .passStage = 3, .progress = 100});
    the<GuildBossManager>().openChooseStageLayer();
}

/// Ranking rows of guilds on several servers.
s2c::GuildBossRankInfo guildRows(int count) {
    const char* names[] = {"听雪楼", "青云阁", "铁衣门", "天机阁", "落霞庄", "万剑宗", "听风堂", "百花谷"};
    const char* servers[] = {"云梦泽", "碧海潮", "S11", "S24"};
    s2c::GuildBossRankInfo info;
    std::vector<s2c::GuildBossRankRow> rows;
    for (int i = 0; i < count; ++i) rows.push_back({i + 1, names[i % 8], servers[i % 4], 6 - i / 2, 1800 + i * 437});
    info.guildBossRank = rows;
    info.myRanking = 3;
    info.myStage = 5;
    return info;
}

TOUR_ENTRY("logic.guildBoss.GuildBossRankLayer") {
    tellGuild();
    the<net::Protocol>().dispatch(s2c::GUILD_BOSS_RANK_RESPONSE{1, guildRows(8)});
}

TOUR_ENTRY("logic.guildBoss.GuildBossFirstKillRankLayer") {
    tellGuild();
    auto info = guildRows(6);
    for (int i = 0; i < 6; ++i) (*info.guildBossRank)[std::size_t(i)].stage = 1 + (i * 4) % 6;
    the<net::Protocol>().dispatch(s2c::GUILD_BOSS_RANK_RESPONSE{2, info});
}

TOUR_ENTRY("logic.guildBoss.GuildBossVSLayer") {
    // The own half names the player, whose record has come (before it the name reads the record's placeholder "0");
    // the requests the record starts get no answer.
    tourPlayer(the<model::MainPlayer>().getPlayerId(), 40);
    the<LoadingService>().hideAllLoading();
    grantTourHeroes();
    tellGuild();
    tellActivity({.bosses = {{9001, 0.62}, {9004, 0, 2, 300}, {9006, 0.8}, {9008, 0}}});
    the<GuildBossManager>().openVSLayer(GuildBossManager::BossType_1);
}

/// The guild's members: three away for days, two of them helping; the rest about.
void tellMembersAndHelpers() {
    auto& members = the<guild::FactionManager>().getMemberInfo();
    members.clear();
    const auto nowMs = std::int64_t(the<model::MainPlayer>().getNowtime() * 1000);
    const char* names[] = {"沈青崖", "柳如是", "东方晓", "谢流云", "冷月痕", "欧阳青"};
    for (int i = 0; i < 6; ++i) {
        guild::GuildMemberInfo m;
        m.playerId = 1001 * 131072 + 100000 + i + 1, m.name = names[i], m.icon = 1 + i * 3, m.power = 120000 + i * 9000;
        m.lastLoginTime = nowMs - std::int64_t(i % 2 == 1 ? 5 : 0) * 86400000;
        members.push_back(m);
    }
    std::vector<s2c::GuildBossHelper> helpers;
    const char* helperNames[] = {"萧寒江", "沈落雁", "陆远山", "温如玉", "秦无衣"};
    for (int i = 0; i < 5; ++i)
        helpers.push_back(
            {1001 * 131072 + 100050 + i, i < 3 ? 9001 : 9004, helperNames[i], 80000 + i * 4000, 3 + i, 0});
    the<net::Protocol>().dispatch(s2c::GUILD_BOSS_HELP_LIST_RESPONSE{helpers});
}

TOUR_ENTRY("logic.guildBoss.YanWuZhaoJiLayer") {
    openMain({.status = 3, .helpAgo = 300});
    tellMembersAndHelpers();
    the<GuildBossManager>().openYanWuZhaoJiLayer();
}

TOUR_ENTRY("logic.guildBoss.YanWuEditorLayer") {
    openMain({.status = 3});
    tellMembersAndHelpers();
    the<GuildBossManager>().openYanWuEditorLayer(GuildBossManager::BossType_1);
}

TOUR_ENTRY("logic.guildBoss.YanWuRewardLayer") { the<GuildBossManager>().openRewardLayer(); }

}  // namespace nf::test
