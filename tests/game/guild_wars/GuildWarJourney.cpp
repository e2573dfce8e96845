// The in-server guild war's sign-up played against the stand-in from the guild's home map: a leader of one of the
// sixteen opens the war's home on its sign-up panel with the countdown to the first match, joins line 1, names
// himself its elite in the chooser and drags a member into line 2 in the editor, whose save closes it. A plain member
// is refused the elite and the editor; a refused join keeps the lines; after the sign-up closes a join is refused on
// the client.
#include <gtest/gtest.h>

#include <string>

#include "Server.h"
#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild_wars/FactionFightManager.h"
#include "game/features/guild_wars/FactionSignUpChoose.h"
#include "game/features/guild_wars/FactionSignUpEditor.h"
#include "game/features/guild_wars/FightMainLayer.h"
#include "game/features/guild_wars/FightSignUp.h"
#include "game/guild_wars/GuildWarJourneySupport.h"
#include "game/model/MainPlayer.h"
#include "messages/guild_wars.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"
#include "world/Cast.h"
#include "world/SharedState.h"

namespace nf::test::guild_war_journey {
namespace {

using guild_wars::FactionFightManager;

constexpr std::int64_t kThursdayNoon = 3 * 86400 + 12 * 3600, kFridayNoon = 4 * 86400 + 12 * 3600;
constexpr int kNoPosition = 90005, kNoPower = 4401;

/// A guild with the week's greatest prosperity rise, the account in it with that post, three cast players of the
/// server in it as members.
void warGuild(server::Server& s, const std::string& account, server::world::Post post) {
    foundWarGuild(s, account, post, 500000);
}

/// Waits until every answer asked for has come and the veil is down.
bool answered(JourneyPlayer& player) {
    const bool down = player.waitFor([&player] { return player.game().get<LoadingService>().loadingCount() == 0; },
                                     "the loading veil lifts");
    player.settle();
    return down;
}

engine::Vec2 centreOf(const QKWidget& widget) {
    const auto size = widget.getContentSize();
    return widget.convertToWorldSpace({size.width / 2, size.height / 2});
}

/// From the town on the week's sign-up day: the guild's home map, its war building, the war's home.
bool openWar(JourneyPlayer& player, const std::string& account, std::int64_t weekSecond) {
    if (!enterTownAs(player, account) || !player.moveServerClockToWeekSecond(weekSecond)) return false;
    the<guild::FactionManager>().openFactionFromHomeIcon();
    if (!player.waitFor("FactionHomeLayer")) return false;
    player.drag({1000, 300}, {300, 300});
    if (!player.tap("btn_bangpaizhan")) return false;
    return player.waitFor("FightMainLayer") && answered(player);
}

bool openSignUp(JourneyPlayer& player) {
    return player.tap("btn_baoming") && player.waitFor("FightSignUp") && answered(player);
}

guild_wars::FightSignUp* signUpScreen() {
    return dynamic_cast<guild_wars::FightSignUp*>(
        the<AlertManager>().getLayerByName("logic.faction.fight.FightSignUp"));
}

TEST(GuildWarJourney, ALeaderJoinsALineNamesItsEliteAndRearrangesTheLinesInTheEditor) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& s) { warGuild(s, "warleader", server::world::Post::Leader); }});
    ASSERT_TRUE(openWar(player, "warleader", kThursdayNoon));
    auto* home = dynamic_cast<guild_wars::FightMainLayer*>(player.top());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->currLayerIndex(), 2);
    EXPECT_TRUE(player.find("panel_baoming.img_jinji")->isVisible()) << "promoted";
    // Thursday 12:00 when the clock moved; the login and the way to the building took a few seconds since.
    const int left = the<FactionFightManager>().getCutDownTimeByState(2);
    EXPECT_GT(left, 26 * 3600 - 30);
    EXPECT_EQ(shownText(player, "panel_baoming.img_bangpai.txt_time.txt_num1"),
              FactionFightManager::getTimeString(left));
    EXPECT_EQ(FactionFightManager::getTimeString(26 * 3600),
              data::stringUtils::format(data::text("common_time_7_ex"), 1, 2, 0, 0).value_or("?"));

    ASSERT_TRUE(openSignUp(player));
    auto* signUp = signUpScreen();
    ASSERT_NE(signUp, nullptr);
    EXPECT_EQ(signUp->buttonImage(1), guild_wars::FightSignUp::kSignUpImage);
    ASSERT_TRUE(player.tap("panel_zhenlie1.btn_liji"));
    ASSERT_TRUE(answered(player));
    EXPECT_TRUE(signUp->checkMySelfInTeam(1));
    EXPECT_EQ(signUp->buttonImage(1), guild_wars::FightSignUp::kWithdrawImage);

    ASSERT_TRUE(player.tap("panel_zhenlie1.img_jingying"));
    ASSERT_TRUE(player.waitFor("FactionSignUpChoose"));
    auto* chooser = dynamic_cast<guild_wars::FactionSignUpChoose*>(player.top());
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->currSelectIdx(), 0) << "the line has no elite yet";
    player.settle();
    QKWidget* place = chooser->list().itemAt(0);
    ASSERT_NE(place, nullptr);
    auto* tick = dynamic_cast<QKWidget*>(Director::getChildByPath(place, "img_jingying1.btn_xuanze"));
    ASSERT_TRUE(tick && player.tap(*tick));
    EXPECT_EQ(chooser->currSelectIdx(), 1);
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("FightSignUp"));
    ASSERT_TRUE(answered(player));
    EXPECT_TRUE(player.find("panel_zhenlie1.img_jingying.txt_name")->isVisible());
    EXPECT_EQ(shownText(player, "panel_zhenlie1.img_jingying.txt_name"), the<model::MainPlayer>().getPlayerName());

    ASSERT_TRUE(player.tap("btn_bianji"));
    ASSERT_TRUE(player.waitFor("FactionSignUpEditor"));
    ASSERT_TRUE(answered(player));
    auto* editor = dynamic_cast<guild_wars::FactionSignUpEditor*>(player.top());
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->edits().unsignedMembers.size(), 3u);
    ASSERT_TRUE(player.tap("btn_pageright"));
    EXPECT_EQ(editor->shownLine(), 2);
    QKWidget* row = editor->list().itemAt(0);
    ASSERT_NE(row, nullptr);
    const auto dragged = editor->edits().unsignedMembers.front().playerId;
    const auto from = centreOf(*dynamic_cast<QKWidget*>(Director::getChildByPath(row, "img_jingying1")));
    const auto to = centreOf(*player.find("img_di.panel_zhenlie1"));
    player.drag(from, to, 12);
    player.frames(2);
    ASSERT_EQ(editor->edits().line(2).size(), 1u) << "dropped into line 2";
    EXPECT_EQ(editor->edits().line(2).front().playerId, dragged);
    EXPECT_EQ(editor->edits().unsignedMembers.size(), 2u);

    // A refused save saved nothing: the editor stays with its edits, and goes on editing.
    player.refuseNext<c2s::UPDATE_APPLY>(kNoPower);
    ASSERT_TRUE(player.tap("img_di.btn_ok"));
    ASSERT_TRUE(answered(player));
    EXPECT_TRUE(toastSays(player, data::errorText(kNoPower)));
    EXPECT_EQ(player.topName(), "FactionSignUpEditor");
    EXPECT_TRUE(editor->firstShow());
    EXPECT_EQ(editor->edits().line(2).size(), 1u);

    ASSERT_TRUE(player.tap("img_di.btn_ok"));
    ASSERT_TRUE(player.waitFor([&player] { return player.topName() == "FightSignUp"; }, "the editor closes"));
    EXPECT_TRUE(toastSays(player, data::text("FactionFightManager_edit_success")));
    ASSERT_TRUE(answered(player));
    ASSERT_NE(the<FactionFightManager>().getMemberDataByIndex(2), nullptr);
    ASSERT_EQ(the<FactionFightManager>().getMemberDataByIndex(2)->size(), 1u);
    EXPECT_EQ(the<FactionFightManager>().getMemberDataByIndex(2)->front().playerId, dragged);
    EXPECT_TRUE(signUp->checkMySelfInTeam(1)) << "line 1 kept";
    auto* second = signUp->list(2).itemAt(0);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(dynamic_cast<QKWidget*>(Director::getChildByPath(second, "img_putong"))->isVisible());
    EXPECT_TRUE(player.takeFaults().empty());
}

TEST(GuildWarJourney, AMemberIsRefusedTheEliteAndTheEditorAndRefusedJoinsKeepTheLines) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& s) { warGuild(s, "warmember", server::world::Post::Member); }});
    ASSERT_TRUE(openWar(player, "warmember", kThursdayNoon));
    ASSERT_TRUE(openSignUp(player));
    EXPECT_FALSE(player.find("panel_zhenlie1.img_jingying.btn_jiahao")->isVisible()) << "no plus sign for a member";
    ASSERT_TRUE(player.tap("panel_zhenlie2.img_jingying"));
    player.frames(5);
    EXPECT_TRUE(toastSays(player, data::text("common_no_power")));
    EXPECT_EQ(player.topName(), "FightSignUp");
    ASSERT_TRUE(player.tap("btn_bianji"));
    player.frames(5);
    EXPECT_EQ(player.topName(), "FightSignUp");

    player.refuseNext<c2s::APPLY_GUILD_BATTLE>(kNoPosition);
    ASSERT_TRUE(player.tap("panel_zhenlie1.btn_liji"));
    ASSERT_TRUE(answered(player));
    EXPECT_TRUE(toastSays(player, data::errorText(kNoPosition)));
    EXPECT_FALSE(signUpScreen()->checkMySelfInTeam(1)) << "the lines stay";
    EXPECT_EQ(player.topName(), "FightSignUp");
    EXPECT_TRUE(player.takeFaults().empty());
}

TEST(GuildWarJourney, AfterTheSignUpClosesAJoinIsRefusedWithoutAsking) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& s) { warGuild(s, "warlate", server::world::Post::Member); }});
    ASSERT_TRUE(openWar(player, "warlate", kFridayNoon));
    ASSERT_TRUE(openSignUp(player));
    const auto code = data::errorCode("Guild_War_War_star");
    ASSERT_TRUE(code.has_value());
    for (const char* button : {"panel_zhenlie1.btn_liji", "panel_zhenlie3.btn_liji"}) {
        ASSERT_TRUE(player.tap(button));
        player.frames(5);
        EXPECT_TRUE(toastSays(player, data::errorText(*code))) << button;
    }
    player.settle();
    EXPECT_FALSE(signUpScreen()->checkMySelfInTeam(1));
    EXPECT_TRUE(player.takeFaults().empty());
}

}  // namespace
}  // namespace nf::test::guild_war_journey
