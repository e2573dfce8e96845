// The guild's own screens played against the stand-in: founding from the popup (price, refusal, the home map that
// follows), the home map's drag, notice and level gates, the worship hall's day (a worship, a box, the next day) and
// befriending, the guild ranking's pages, a guild that is gone while its map is open, and a connection dropped on it.
#include <gtest/gtest.h>

#include "Database.h"
#include "Server.h"
#include "game/common/AlertManager.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild/FactionHallTab.h"
#include "game/features/guild/FactionHomeLayer.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild/RankingList.h"
#include "game/features/guild/ZhongYiLayer.h"
#include "game/model/MainPlayer.h"
#include "guild/Guilds.h"
#include "messages/arena.h"
#include "messages/guild.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/ScreenBoxes.h"
#include "widgets/QKLabel.h"
#include "world/PlayerIds.h"
#include "world/SharedState.h"

namespace nf::test::guild_home_journey {
namespace {

void setSycee(server::Server& s, const std::string& account, std::int64_t amount) {
    s.db().exec("UPDATE resources SET amount = ? WHERE account = ? AND kind = 4", {amount, accountOf(s, account)});
}

/// A player in a guild of that level, the guild's leader.
std::int64_t leaderOf(server::Server& s, const std::string& account, int level, const std::string& notice = "") {
    addCharacter(s, account, 30);
    const auto guildId = server::world::foundGuild(s, accountOf(s, account), "铁衣门", "2_3_5_1");
    auto g = *server::world::guild(s.db(), *guildId);
    g.level = level;
    g.notice = notice;
    server::world::saveGuild(s.db(), g);
    return *guildId;
}

/// The guild's worships of the journeys' first day: how many members worshipped, to what progress.
void worshippedToday(server::Server& s, std::int64_t guildId, int count, int progress) {
    s.db().exec(
        "CREATE TABLE IF NOT EXISTS guild_worship (guild INTEGER PRIMARY KEY, day INTEGER NOT NULL, count INTEGER NOT "
        "NULL, progress INTEGER NOT NULL, last_name TEXT NOT NULL)");
    const auto day = std::int64_t((JourneyPlayer::kServerEpoch + 8 * 3600) / 86400);
    s.db().exec("INSERT INTO guild_worship VALUES (?, ?, ?, ?, '')",
                {guildId, day, std::int64_t{count}, std::int64_t{progress}});
}

/// Logs in and opens the guild's home map as the town's guild button would for a member.
bool openHome(JourneyPlayer& player, const std::string& account) {
    if (!enterTownAs(player, account)) return false;
    the<guild::FactionManager>().openFactionFromHomeIcon();
    return player.waitFor("FactionHomeLayer");
}

TEST(GuildHomeJourney, AFounderPaysFiveHundredAndLandsOnTheNewGuildsMap) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
                              addCharacter(s, "founder", 30);
                              setSycee(s, "founder", 599);
                          }});
    ASSERT_TRUE(enterTownAs(player, "founder"));
    the<guild::FactionManager>().openCreateFaction();
    ASSERT_TRUE(player.waitFor("createFactionLayer"));
    EXPECT_TRUE(player.find("LabelBMFont_yb")->isVisible());
    EXPECT_FALSE(player.find("txt_YbRed")->isVisible());

    // A name nobody typed is refused before anything is sent.
    ASSERT_TRUE(player.tap("Button_create"));
    EXPECT_TRUE(toastSays(player, data::text("creatFaction_input")));

    ASSERT_TRUE(player.tap("playernameInput"));
    player.type("青锋会");
    // A refusal of the name leaves the popup with what was typed.
    player.refuseNext<c2s::CREATE_GUILD>(4405);
    ASSERT_TRUE(player.tap("Button_create"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    player.wait(1);
    ASSERT_TRUE(player.waitFor("createFactionLayer"));
    EXPECT_EQ(the<model::MainPlayer>().getSycee(), 599);

    ASSERT_TRUE(player.tap("Button_create"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("FactionHomeLayer"));
    player.wait(1);
    EXPECT_EQ(shownText(player, "txt_name"), "青锋会");
    for (const char* strip : {"panel_msg", "img_notice_bg"})
        EXPECT_FALSE(player.find(strip)->isVisible()) << "no notice yet: no empty strip " << strip;
    EXPECT_EQ(the<guild::FactionManager>().getFactionInfo().level, 1);
    EXPECT_EQ(the<model::MainPlayer>().getSycee(), 99);
}

TEST(GuildHomeJourney, APlayerShortOfTheFoundingPriceSeesItRedAndIsToldSo) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
                              addCharacter(s, "poorer", 30);
                              setSycee(s, "poorer", 499);
                          }});
    ASSERT_TRUE(enterTownAs(player, "poorer"));
    the<guild::FactionManager>().openCreateFaction();
    ASSERT_TRUE(player.waitFor("createFactionLayer"));
    EXPECT_TRUE(player.find("txt_YbRed")->isVisible());
    ASSERT_TRUE(player.tap("playernameInput"));
    player.type("穷门");
    ASSERT_TRUE(player.tap("Button_create"));
    EXPECT_TRUE(toastSays(player, data::text("common_no_yuanbao")));
    EXPECT_EQ(player.topName(), "createFactionLayer");
}

TEST(GuildHomeJourney, TheMapDragsBetweenItsEndsTheNoticeScrollsAndClosedBuildingsSaySo) {
    const std::string notice = "本周六晚八点帮派战，全员准时集合，后山首领已开，请大家踊跃挑战，多多上香，共建帮派！";
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [&](server::Server& s) { leaderOf(s, "keeper", 1, notice); }});
    ASSERT_TRUE(openHome(player, "keeper"));
    player.wait(0.5);
    auto* home = dynamic_cast<guild::FactionHomeLayer*>(player.top());
    ASSERT_TRUE(home);
    auto* map = player.find("Panel_List");
    auto* arrow = player.find("img_jiantou");
    EXPECT_TRUE(arrow->isVisible());

    // Far to the left: the map stops with its right end at the window's edge, and the arrow has gone.
    player.drag({1000, 300}, {100, 300});
    player.drag({1000, 300}, {100, 300});
    EXPECT_FLOAT_EQ(map->getPositionX(), home->bounds().minX);
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_EQ(player.topName(), "FactionHomeLayer") << "a drag over a building taps none";
    player.drag({100, 300}, {1100, 300});
    player.drag({100, 300}, {1100, 300});
    EXPECT_FLOAT_EQ(map->getPositionX(), home->bounds().maxX);
    EXPECT_TRUE(arrow->isVisible());

    // The long notice moves after a second's pause; switched off it hides, switched on it starts again.
    auto* label = player.find("Label_FactionHomeLayer_1");
    EXPECT_EQ(shownText(player, "Label_FactionHomeLayer_1"), notice);
    EXPECT_GT(home->noticeStepCount(), 0);
    const float start = label->getPositionX();
    player.wait(1.7);
    EXPECT_LT(label->getPositionX(), start);
    ASSERT_TRUE(player.tap("Btn_gonggao"));
    EXPECT_FALSE(player.find("panel_msg")->isVisible());
    ASSERT_TRUE(player.tap("Btn_gonggao"));
    EXPECT_TRUE(player.find("panel_msg")->isVisible());
    EXPECT_FLOAT_EQ(label->getPositionX(), start);

    // A level-1 guild has no shop yet, nor activity red packets: those buildings stand grey beside the lit ones.
    for (const char* open : {"btn_zyt", "btn_jyt"}) EXPECT_FALSE(player.find(open)->isGrayEnabled()) << open;
    for (const char* shut : {"btn_zbg", "btn_hyhb"}) EXPECT_TRUE(player.find(shut)->isGrayEnabled()) << shut;
    ASSERT_TRUE(player.tap("btn_zbg"));
    const int shopLevel = the<guild::FactionManager>().getShopOpenLevel();
    EXPECT_TRUE(
        toastSays(player, data::stringUtils::format(data::text("factionHomeLayer_openlevel"), shopLevel).value_or("")));
    EXPECT_EQ(player.topName(), "FactionHomeLayer");
}

TEST(GuildHomeJourney, AWorshipCountsUpOpensABoxAndComesBackTheNextDay) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
                              // The guild's members have worshipped to 40 points today already.
                              worshippedToday(s, leaderOf(s, "devout", 1), 3, 40);
                          }});
    ASSERT_TRUE(openHome(player, "devout"));
    ASSERT_TRUE(player.tap("btn_zyt"));
    ASSERT_TRUE(player.waitFor("ZhongYiLayer"));
    player.wait(0.5);
    EXPECT_EQ(shownText(player, "txt_jindu"), "40/200");
    EXPECT_EQ(shownText(player, "txt_cishu"), "1");

    // A box below its threshold previews its reward.
    ASSERT_TRUE(player.tap("btn_baoxiang1"));
    ASSERT_TRUE(player.waitFor("zyBoxPop"));
    EXPECT_EQ(shownText(player, "txt_cishu"), "50");
    the<AlertManager>().close();
    ASSERT_TRUE(player.waitFor("ZhongYiLayer"));
    player.wait(0.5);  // the hall asks the guild's state again as it comes back on top

    // Grade 2 for 50 sycee: the text shows 70 at once, the bars count up, every grade is spent for the day; the
    // player's own contribution shows what he was given, as the top bar does.
    const auto sycee = the<model::MainPlayer>().getSycee();
    const auto dedication = the<model::MainPlayer>().getDedication();
    ASSERT_TRUE(player.tap("btn_jibai2"));
    player.wait(0.3);
    EXPECT_TRUE(toastSays(player, data::text("zhongyi_text1")));
    EXPECT_EQ(shownText(player, "txt_jindu"), "70/200");
    EXPECT_GT(the<model::MainPlayer>().getDedication(), dedication);
    EXPECT_EQ(shownText(player, "txt_gongxian"), std::to_string(the<model::MainPlayer>().getDedication()));
    EXPECT_EQ(the<model::MainPlayer>().getSycee(), sycee - 50);
    EXPECT_EQ(shownText(player, "txt_cishu"), "0");
    EXPECT_TRUE(player.find("Icon_jibai2")->isVisible());
    EXPECT_FALSE(player.find("Icon_jibai1")->isVisible());
    EXPECT_FALSE(player.find("btn_jibai1")->isTouchEnabled());
    const auto* glow = player.find("btn_baoxiang1")->getChildByName("factionbox1");
    ASSERT_TRUE(glow && glow->isVisible()) << "the reached box glows";
    EXPECT_TRUE(drawsBehindTheRest(*glow)) << "over the box its glow washed the chest pale";

    // The reached box opens once, says what it gave and turns grey.
    const auto coins = the<model::MainPlayer>().getCoin();
    ASSERT_TRUE(player.tap("btn_baoxiang1"));
    player.wait(0.5);
    const auto gained = the<model::MainPlayer>().getCoin() - coins;
    ASSERT_GT(gained, 0) << "the first box holds coins";
    EXPECT_TRUE(toastSays(player, data::text("common_coin") + "+" + std::to_string(gained)));
    EXPECT_TRUE(player.find("btn_baoxiang1")->isGrayEnabled());
    EXPECT_FALSE(player.find("btn_baoxiang1")->isTouchEnabled());

    // After 00:00 UTC+8 the player worships again.
    ASSERT_TRUE(player.moveServerClockAndReLogin(86400));
    the<guild::FactionManager>().openZhongYiLayer();
    ASSERT_TRUE(player.waitFor("ZhongYiLayer"));
    player.wait(0.5);
    EXPECT_EQ(shownText(player, "txt_cishu"), "1");
    EXPECT_TRUE(player.find("btn_jibai1")->isTouchEnabled());
}

TEST(GuildHomeJourney, BefriendingPaysTheOfferAndAClosedOfferAsksForVip) {
    std::int64_t friendId = 0;
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = [&](server::Server& s) {
                              const auto guildId = leaderOf(s, "host", 2);
                              addCharacter(s, "guest", 40, "顾长风");
                              friendId = accountOf(s, "guest");
                              server::world::join(s, guildId, friendId);
                          }});
    ASSERT_TRUE(openHome(player, "host"));
    the<guild::FactionManager>().makePlayerIdSet(friendId);
    ASSERT_TRUE(player.waitFor("MakeFriends"));
    EXPECT_EQ(shownText(player, "txt_cishu"), "1");

    // Offer 3 wants a VIP level the player lacks: the VIP prompt, and its OK the top-up list.
    ASSERT_TRUE(player.tap("Button_tggs"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    player.wait(0.5);
    EXPECT_NE(player.topName(), "MakeFriends");
    the<AlertManager>().closeAll();
    player.frames(2);

    the<guild::FactionManager>().makePlayerIdSet(friendId);
    ASSERT_TRUE(player.waitFor("MakeFriends"));
    const auto coins = the<model::MainPlayer>().getCoin();
    ASSERT_TRUE(player.tap("Button_xjhw"));
    player.wait(0.5);
    EXPECT_TRUE(
        toastSays(player, data::stringUtils::format(data::text("FactionManager_jiejiao_fation"), 5).value_or("")));
    EXPECT_EQ(the<model::MainPlayer>().getCoin(), coins - 20000);
    EXPECT_EQ(the<guild::FactionManager>().getCurrMakePlayerTimes(), 1);
}

TEST(GuildHomeJourney, AGuildGoneWhileItsMapIsOpenClosesEveryScreen) {
    std::int64_t guildId = 0;
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [&](server::Server& s) { guildId = leaderOf(s, "orphan", 2); }});
    ASSERT_TRUE(openHome(player, "orphan"));
    server::world::dissolveGuild(player.server().db(), guildId);
    ASSERT_TRUE(player.tap("btn_zyt"));  // the worship hall asks the guild's state: the server has no such guild
    ASSERT_TRUE(player.waitFor([&] { return !the<guild::FactionManager>().isJoinFaction(); }, "the guild gone"));
    player.wait(0.5);
    EXPECT_NE(player.topName(), "FactionHomeLayer");
    EXPECT_NE(player.topName(), "ZhongYiLayer");
    EXPECT_FALSE(the<guild::FactionManager>().factionInfo.has_value());
}

TEST(GuildHomeJourney, TheRankingPagesByTenToItsEndAndATabTapAsksItsFirstPage) {
    JourneyPlayer player(
        {.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) { leaderOf(s, "ranked", 2); }});
    ASSERT_TRUE(openHome(player, "ranked"));
    player.drag({1000, 300}, {100, 300});
    player.drag({1000, 300}, {100, 300});
    ASSERT_TRUE(player.tap("Btn_jhp"));
    ASSERT_TRUE(player.waitFor("RankingList"));
    auto* ranking = dynamic_cast<guild::RankingList*>(player.top());
    ASSERT_TRUE(ranking);
    const auto& rows = ranking->rows();
    ASSERT_TRUE(player.waitFor([&] { return rows.count() == 11; }, "ten rows and the load-more cell"));
    const auto more = [&] {
        const int last = rows.count() - 1;
        const_cast<kit::RowList&>(rows).scrollToIndex(last);
        player.frames(2);
        return rows.itemAt(last) ? &guild::partOf(*rows.itemAt(last), "more") : nullptr;
    };
    ASSERT_TRUE(more());
    ASSERT_TRUE(player.tap(*more()));
    ASSERT_TRUE(player.waitFor([&] { return rows.count() == 21; }, "twenty rows"));

    // The server has fewer than thirty guilds: the short page ends the list.
    const int guilds = int(
        server::world::guildsOf(player.server().db(), server::world::serverOf(the<model::MainPlayer>().getPlayerId()))
            .size());
    ASSERT_LT(guilds, 30);
    ASSERT_TRUE(player.tap(*more()));
    ASSERT_TRUE(player.waitFor([&] { return rows.count() == guilds; }, "every guild, no load-more cell"));
    EXPECT_FALSE(ranking->pages().needViewMoreBtn);

    // The power tab asks its first page; a refused request leaves the list as it was.
    ASSERT_TRUE(player.tap("btn_zhanli"));
    ASSERT_TRUE(player.waitFor([&] { return ranking->currIdx() == 2 && rows.count() == 11; }, "the power page"));
    player.settle();
    player.refuseNext<c2s::QUERY_RANKING_BASE_INFO>(server::errors::kBadRequest);
    ASSERT_TRUE(player.tap("btn_zhanli"));
    player.wait(1);
    player.settle();
    EXPECT_EQ(rows.count(), 11);
    EXPECT_EQ(player.topName(), "RankingList");
    EXPECT_FALSE(player.whyNotTappable(*player.find("btn_dengji"))) << "the veil lifted";
}

TEST(GuildHomeJourney, AWorshipWithTheGuildsCountAtItsMemberMaximumIsRefusedHere) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
                              worshippedToday(s, leaderOf(s, "late", 1), server::guild::maxMembers(s, 1), 90);
                          }});
    ASSERT_TRUE(openHome(player, "late"));
    ASSERT_TRUE(player.tap("btn_zyt"));
    ASSERT_TRUE(player.waitFor("ZhongYiLayer"));
    player.wait(0.5);
    const int sent = sentCount(player, "WORSHIP");
    ASSERT_TRUE(player.tap("btn_jibai1"));
    const int most = the<guild::FactionManager>().getWorshipMaxCount();
    EXPECT_TRUE(toastSays(player, data::stringUtils::format(data::text("zhongyi_text2"), most).value_or("")));
    EXPECT_EQ(sentCount(player, "WORSHIP"), sent);
}

TEST(GuildHomeJourney, AConnectionDroppedOnTheMapComesBackWithTheMapRedrawn) {
    std::int64_t guildId = 0;
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [&](server::Server& s) { guildId = leaderOf(s, "steady", 2); }});
    ASSERT_TRUE(openHome(player, "steady"));
    player.settle();
    ASSERT_EQ(shownText(player, "txt_name"), "铁衣门");
    player.dropConnection();
    player.server().db().exec("UPDATE guilds SET name = ? WHERE id = ?", {std::string("铁衣堂"), guildId});
    ASSERT_TRUE(player.waitFor([&] { return shownText(player, "txt_name") == "铁衣堂"; }, "the map redrawn"));
    EXPECT_EQ(player.topName(), "FactionHomeLayer");
}

}  // namespace
}  // namespace nf::test::guild_home_journey
