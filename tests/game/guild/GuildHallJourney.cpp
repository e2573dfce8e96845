// The guild hall as a member and a deputy meet it from the home map: the member's record with only the way out and
// three tabs, and the way out (the rejoin wait of a day after it); a deputy whom the stand-in has already demoted edits
// the notice, is refused, and nothing changes.
#include <gtest/gtest.h>

#include "Database.h"
#include "Server.h"
#include "game/common/AlertManager.h"
#include "game/data/Texts.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/guild/FactinoBaseLayer.h"
#include "game/features/guild/FactionManager.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTextField.h"
#include "world/SharedState.h"

namespace nf::test {
namespace {

constexpr const char* kNotice = "今晚八点后山集合";

/// A guild founded by "chief" with its notice, and "them" in it at the post given.
std::int64_t guildWith(server::Server& s, const std::string& them, server::world::Post post) {
    addCharacter(s, "chief", 30);
    addCharacter(s, them, 30);
    const auto guildId = server::world::foundGuild(s, accountOf(s, "chief"), "铁衣门", "2_3_5_1");
    auto g = *server::world::guild(s.db(), *guildId);
    g.level = 2;
    g.notice = kNotice;
    server::world::saveGuild(s.db(), g);
    server::world::join(s, *guildId, accountOf(s, them), post);
    return *guildId;
}

/// From the town through the home map's hall building to the info tab.
bool openHall(JourneyPlayer& player, const std::string& account) {
    if (!enterTownAs(player, account)) return false;
    the<guild::FactionManager>().openFactionFromHomeIcon();
    if (!player.waitFor("FactionHomeLayer") || !player.tap("btn_jyt")) return false;
    return player.waitFor("FactinoBaseLayer");
}

bool shown(JourneyPlayer& player, std::string_view path) {
    auto* widget = player.find(path);
    return widget && widget->isVisible();
}

TEST(GuildHallJourney, AMemberSeesTheRecordWithOnlyTheWayOut) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& s) { guildWith(s, "member", server::world::Post::Member); }});
    ASSERT_TRUE(openHall(player, "member"));
    ASSERT_TRUE(player.waitFor([&] { return shownText(player, "txt_name") == "铁衣门"; }, "the record"));
    EXPECT_EQ(shownText(player, "txt_renshu"), "2/" + std::to_string(guild::FactionManager::getFactionMaxMember(2)));
    EXPECT_EQ(shownText(player, "TxtArea_gg"), kNotice);
    EXPECT_TRUE(shown(player, "btn_tuichu"));
    for (const char* hidden : {"bg_xy.btn_xiugai", "bg_gg.btn_xiugai", "btn_youjian", "btn_js", "btn_qxjs",
                               "btn_shengji", "btn_bianji", "btn_gaiming", "btn_sqjr", "btn_qxsq"})
        EXPECT_FALSE(shown(player, hidden)) << hidden;
    for (int tab = 1; tab <= 3; ++tab) EXPECT_TRUE(shown(player, "Button_FactinoBaseLayer_" + std::to_string(tab)));
    EXPECT_FALSE(shown(player, "Button_FactinoBaseLayer_4"));

    // Leaving: the confirm, then every guild screen closes and the player has no guild.
    ASSERT_TRUE(player.tap("btn_tuichu"));
    ASSERT_TRUE(player.waitFor("jsTipsPop"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return !the<guild::FactionManager>().isJoinFaction(); }, "left the guild"));
    ASSERT_TRUE(player.waitFor([&] { return player.topName() != "FactinoBaseLayer"; }, "the hall closed"));
    EXPECT_FALSE(the<AlertManager>().getLayerByName("logic.faction.FactionHomeLayer"));
    EXPECT_TRUE(the<chat::ChatManager>().getGangList().empty()) << "the guild channel empties";

    // Within a day of leaving, applying is refused here; after it, the application goes.
    the<guild::FactionManager>().openFactionFromHomeIcon();
    ASSERT_TRUE(player.waitFor("ApplyLayer"));
    ASSERT_TRUE(player.waitFor([&] { return !player.whyNotTappable(*player.find("btn_sqjr")); }, "the list"));
    const int sent = sentCount(player, "APPLY_GUILD");
    ASSERT_TRUE(player.tap("btn_sqjr"));
    EXPECT_TRUE(toastSays(player, data::text("applyLayer_exit_tips")));
    EXPECT_EQ(sentCount(player, "APPLY_GUILD"), sent);

    ASSERT_TRUE(player.moveServerClockAndReLogin(86401));
    the<guild::FactionManager>().openFactionFromHomeIcon();
    ASSERT_TRUE(player.waitFor("ApplyLayer"));
    ASSERT_TRUE(player.waitFor([&] { return !player.whyNotTappable(*player.find("btn_sqjr")); }, "the list again"));
    ASSERT_TRUE(player.tap("btn_sqjr"));
    ASSERT_TRUE(player.waitFor([&] { return the<guild::FactionManager>().getRequestOneKeyTimes() == 9; }, "applied"));
}

TEST(GuildHallJourney, ARefusedNoticeEditLiftsTheVeilAndChangesNothing) {
    std::int64_t guildId = 0;
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = [&](server::Server& s) {
                              guildId = guildWith(s, "deputy", server::world::Post::Deputy);
                          }});
    ASSERT_TRUE(openHall(player, "deputy"));
    ASSERT_TRUE(player.waitFor([&] { return shownText(player, "TxtArea_gg") == kNotice; }, "the record"));
    EXPECT_TRUE(shown(player, "btn_shengji"));
    EXPECT_TRUE(shown(player, "btn_youjian"));
    EXPECT_FALSE(shown(player, "btn_js"));
    EXPECT_FALSE(shown(player, "btn_bianji"));
    // No declaration written: its box says so, and its edit starts from nothing rather than from that sentence.
    EXPECT_EQ(shownText(player, "TxtArea_xy"), data::text("applyLayer_no_declaration"));
    ASSERT_TRUE(player.tap("bg_xy.btn_xiugai"));
    ASSERT_TRUE(player.waitFor("NoticePop"));
    auto* field = dynamic_cast<QKTextField*>(player.find("playernameInput"));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->getText(), "");
    player.back();
    player.settle();
    ASSERT_EQ(player.topName(), "FactinoBaseLayer");

    // The leader demotes the deputy on the server; the client has not heard yet.
    server::world::setPost(player.server().db(), guildId, accountOf(player.server(), "deputy"),
                           server::world::Post::Member);
    ASSERT_TRUE(player.tap("bg_gg.btn_xiugai"));
    ASSERT_TRUE(player.waitFor("NoticePop"));
    ASSERT_TRUE(player.tap("playernameInput"));
    player.type("明日辰时集合");
    player.press(host::KeyCode::Enter);  // the keyboard goes and the box settles
    player.frames(3);
    ASSERT_TRUE(player.tap("btn_ok"));
    player.wait(1);
    player.settle();
    ASSERT_EQ(player.topName(), "FactinoBaseLayer");
    EXPECT_EQ(shownText(player, "TxtArea_gg"), kNotice);
    EXPECT_EQ(the<guild::FactionManager>().getFactionInfo().notice, kNotice);
    EXPECT_EQ(server::world::guild(player.server().db(), guildId)->notice, kNotice);
}

}  // namespace
}  // namespace nf::test
