// The home map's notice: a change pushed while the map lies under another screen pops the notice up once, at the
// map's next showing; a notice change while the strip is switched off marks its button until it is switched on.
#include <gtest/gtest.h>

#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/RedPoint.h"
#include "game/features/guild/FactionHomeLayer.h"
#include "game/features/guild/FactionManager.h"
#include "game/guild/GuildScreensSupport.h"
#include "messages/guild.h"
#include "support/JourneyPlayer.h"

namespace nf::test {
namespace {

bool marked(JourneyPlayer& player, std::string_view button) {
    auto* widget = player.find(button);
    return widget && hasRedPoint(*widget);
}

TEST(FactionHomeLayer, ANewNoticePopsUpOnceAtTheMapsNextShowing) {
    JourneyPlayer player;
    tellGuild();
    auto& guild = the<guild::FactionManager>();
    guild.openFactionHomeLayer();
    ASSERT_TRUE(player.waitFor("FactionHomeLayer"));
    the<AlertManager>().addLayerByFile("logic.faction.MakeFriends", LayerMode::BlockAndGray, LayerTween::None);
    the<AlertManager>().show();
    ASSERT_TRUE(player.waitFor("MakeFriends"));

    the<net::Protocol>().dispatch(s2c::NEW_NOTICE{});
    guild.factionInfo->notice = "明日辰时后山集合";
    the<AlertManager>().close();
    ASSERT_TRUE(player.waitFor("FactionNoticeLayer"));
    EXPECT_FALSE(guild.isNeedPopNotice());
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("FactionHomeLayer"));
    player.frames(3);
    EXPECT_EQ(player.topName(), "FactionHomeLayer") << "shown once";
}

TEST(FactionHomeLayer, ANoticeChangedWhileTheStripIsOffMarksItsButtonUntilSwitchedOn) {
    JourneyPlayer player;
    tellGuild();
    auto& guild = the<guild::FactionManager>();
    guild.openFactionHomeLayer();
    ASSERT_TRUE(player.waitFor("FactionHomeLayer"));
    ASSERT_TRUE(player.tap("Btn_gonggao"));
    EXPECT_EQ(guild.getGonggaoView(), false);
    guild.noticeRed = true;  // as the guild's record of a notice change leaves it while the strip is off
    auto* home = dynamic_cast<guild::FactionHomeLayer*>(player.top());
    ASSERT_TRUE(home);
    home->refreshWindow();
    EXPECT_TRUE(marked(player, "Btn_gonggao"));
    ASSERT_TRUE(player.tap("Btn_gonggao"));
    EXPECT_FALSE(guild.noticeRed);
    EXPECT_FALSE(marked(player, "Btn_gonggao"));
    EXPECT_TRUE(player.find("panel_msg")->isVisible());
}

TEST(FactionHomeLayer, TheWorshipHallsFiguresGoWithTheGuildAtLogout) {
    JourneyPlayer player;
    tellGuild();
    auto& guild = the<guild::FactionManager>();
    guild.zhongYiState.progressValue = 130;
    guild.zhongYiState.currWorshipCount = 20;
    guild.zhongYiState.lastPlayerName = "沈青崖";
    guild.restart();  // logout, and before a fresh login
    EXPECT_EQ(guild.zhongYiState.progressValue, 0);
    EXPECT_EQ(guild.zhongYiState.currWorshipCount, 0) << "the next account's worship is not refused on this count";
    EXPECT_TRUE(guild.zhongYiState.lastPlayerName.empty());
}

}  // namespace
}  // namespace nf::test
