// The guild list in the tour: a first page of ten guilds and the more-row, the first guild chosen.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/features/guild/ApplyLayer.h"
#include "game/guild/GuildScreensSupport.h"
#include "messages/arena.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

s2c::RANK_LIST_GUILD_LEVEL firstPage() {
    s2c::RANK_LIST_GUILD_LEVEL page;
    page.rankInfo.emplace();
    const char* names[] = {"听雪楼", "落霞谷", "飞鸿堂",   "铁剑门", "流沙帮",
                           "烟雨楼", "青竹社", "白鹿书院", "赤霄宫", "寒江阁"};
    for (int i = 0; i < 10; ++i)
        page.rankInfo->push_back({10 + i, names[i], 9 - i / 2, 900000 - i * 40000, 18 - i, boardLeader(i),
                                  "招贤纳士，同闯江湖，每晚八点后山集合。", i == 2});
    page.myRanking = 0;
    return page;
}

}  // namespace

TOUR_ENTRY("logic.faction.ApplyLayer") {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(guild::ApplyLayer::kPath, LayerMode::BlockAndGray, LayerTween::None);
    alerts.show();
    the<net::Protocol>().dispatch(firstPage());
    player.wait(1);
}

}  // namespace nf::test
