// The game played by two: two new players on one stand-in, the first in the real client by taps, the second through a
// protocol client as a second window would be. They meet in the public channel, the first applies to befriend the
// second from his line's head, the second accepts and both talk in private; the first founds a guild that the second
// applies to and is accepted into, the guild's mail reaches the second while he plays, and the worship hall counts
// both, and at the back mountain the first waits while the second holds a checkpoint, then kills it (the guild's record
// of the kill reaches both, and what it gained the guild shows in the first's guild header); on the arena ladder the
// second takes the first's place, the first takes it back from him and finds the second's challenge in his fight mails;
// on the guild war's sign-up day each takes a line and sees the other's; on the travel map the second digs up the
// treasure the first buried; both fight their guild's boss and each finds the other's damage on his board; through the
// tournament week each bets on the other in the bracket that shows both, and the first watches the second's fight; in
// the mines the first robs the second's mine and the second robs the first's, each robbery told in the robbed one's
// mine and reports. Each step checks what the other player sees. Against the cast the first beats a cast opponent on
// the arena, mines under a hired cast team (the mercenaries are the cast's) and robs a cast miner; and alone he plays
// each trial of the trials' hub, an event of the centre (claimed by both) and each of the centre's games.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "Database.h"
#include "Server.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/common/kit/Part.h"
#include "game/data/FightModeTables.h"
#include "game/data/GameEnums.h"
#include "game/data/TimeUtil.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/arena/ArenaPlayerListLayer.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/chat/NotifyManager.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/features/floor_breaking/LongMenPoLayer.h"
#include "game/features/friends/FriendLayer.h"
#include "game/features/friends/FriendManager.h"
#include "game/features/gold_egg/GoldEggItemResultLayer.h"
#include "game/features/guild/FactinApply.h"
#include "game/features/guild/FactinoBaseLayer.h"
#include "game/features/guild/FactinoMembers.h"
#include "game/features/guild/FactionHallTab.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild_boss/GuildBossMainLayer.h"
#include "game/features/guild_boss/GuildBossManager.h"
#include "game/features/guild_wars/BattleLineStore.h"
#include "game/features/guild_wars/FactionFightManager.h"
#include "game/features/mercenaries/ShowEmployTeamLayer.h"
#include "game/features/mines/MiningFightReportLayer.h"
#include "game/features/tournaments/ChampionsScreens.h"
#include "game/features/tournaments/MultiServerFightManager.h"
#include "game/features/travel/AdventureTreasureManager.h"
#include "game/features/trials/WuLinEnemyHurtLayer.h"
#include "game/features/wooden_man/WoodActivityManager.h"
#include "game/fight/FightManager.h"
#include "game/model/MainPlayer.h"
#include "guild_boss/GuildBoss.h"
#include "host/Input.h"
#include "messages/arena.h"
#include "messages/back_mountain.h"
#include "messages/chat.h"
#include "messages/common.h"
#include "messages/events.h"
#include "messages/fight.h"
#include "messages/friends.h"
#include "messages/guild.h"
#include "messages/guild_boss.h"
#include "messages/guild_wars.h"
#include "messages/lineup.h"
#include "messages/mines.h"
#include "messages/tournaments.h"
#include "messages/travel.h"
#include "support/ChatSteps.h"
#include "support/EventSteps.h"
#include "support/HubSteps.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/MineSteps.h"
#include "support/OtherPlayer.h"
#include "tournaments/Champions.h"
#include "widgets/QKLabel.h"
#include "world/SharedState.h"

namespace nf::test {
namespace {

constexpr int kNet = 3000;
constexpr int kLevel = 30;

struct TwoPlayersJourney : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(enterTownAs(player, "first"));
        me = player.account("first")->id;
        auto& db = player.server().db();
        // Enough ingots to found a guild, mail it and worship.
        db.exec("UPDATE resources SET amount = 2000 WHERE account = ? AND kind = 4", {me});
        // The first's heroes outclass the second's, so that the first's fights are won.
        db.exec("UPDATE heroes SET level = 150, star = 5 WHERE account = ?", {me});
        player.climbTo(me, kLevel);
        ASSERT_TRUE(player.reLogin());
        ASSERT_TRUE(settleOn(player, "MenuLayer"));
        // The second window comes in once the first's re-login (which drops every connection) is done.
        ASSERT_TRUE(second.logIn("苏晚")) << "the second window's new character";
        db.exec("UPDATE players SET level = ? WHERE account = ?", {std::int64_t{kLevel}, second.playerId()});
    }
    chat::ChatManager& chat() { return player.game().get<chat::ChatManager>(); }
    friends::FriendManager& friendList() { return player.game().get<friends::FriendManager>(); }
    guild::FactionManager& guilds() { return player.game().get<guild::FactionManager>(); }
    guild::FactinoBaseLayer* hall() {
        return dynamic_cast<guild::FactinoBaseLayer*>(
            player.game().get<AlertManager>().getLayerByName(guild::FactinoBaseLayer::kPath));
    }
    /// The town's second page of buttons, where the friends and the guild are.
    void secondPage() {
        if (auto* b = player.find("btn_friends"); b && !player.whyNotTappable(*b)) return;
        ASSERT_TRUE(player.tap("btn_change"));
        player.wait(1);
    }
    /// Back key presses until the town is on top again.
    void backToTown() {
        for (int i = 0; i < 6 && player.topName() != "MenuLayer"; ++i) {
            player.back();
            player.settle();
        }
        ASSERT_EQ(player.topName(), "MenuLayer");
    }
    arena::ArenaManager& arena() { return player.game().get<arena::ArenaManager>(); }
    arena::ArenaPlayerListLayer* arenaScreen() {
        return dynamic_cast<arena::ArenaPlayerListLayer*>(
            player.game().get<AlertManager>().getLayerByName(arena::ArenaPlayerListLayer::kPath));
    }
    chat::NotifyManager& mail() { return player.game().get<chat::NotifyManager>(); }
    /// From the town's button through the hub to the arena, its five slots filled.
    bool openArena() {
        if (!player.tap("pvpBtn") || !settleOn(player, "ActivityLayer")) return false;
        if (!player.tap("btn_go") || !player.waitFor("ArenaPlayerListLayer", kNet)) return false;
        const bool listed =
            player.waitFor([&] { return arenaScreen() && arenaScreen()->slotPlayer(2) != 0; }, "the slots", kNet);
        player.settle();
        return listed;
    }
    /// Every reply waited for has come: the loading veil is down.
    void answered() {
        ASSERT_TRUE(player.waitFor([&] { return player.game().get<LoadingService>().loadingCount() == 0; },
                                   "the replies", kNet));
        player.settle();
    }
    /// A building of the guild's home map: the map dragged until it is in reach, then tapped.
    bool tapBuilding(const std::string& name) {
        for (int drag = 0; drag < 8; ++drag) {
            if (auto* b = player.find(name); b && !player.whyNotTappable(*b)) return player.tap(*b);
            if (drag < 4)
                player.drag({1000, 300}, {600, 300});
            else
                player.drag({200, 300}, {600, 300});
        }
        return player.tap(name);
    }
    /// The guild of the two, the first leading it and the second a member: founded and joined on the stand-in.
    std::int64_t guildOfBoth(int level) {
        auto& server = player.server();
        const auto guildId = *server::world::foundGuild(server, me, "同心盟", "2_3_5_1");
        auto g = *server::world::guild(server.db(), guildId);
        g.level = level;
        server::world::saveGuild(server.db(), g);
        server::world::join(server, guildId, second.playerId());
        return guildId;
    }
    /// The first logs in again (after a change made on the stand-in), and the second window after him when the
    /// re-login dropped it.
    void bothLogInAgain() {
        ASSERT_TRUE(player.reLogin());
        ASSERT_TRUE(settleOn(player, "MenuLayer"));
        if (!server::world::online(player.server(), second.playerId())) {
            ASSERT_TRUE(second.logIn()) << "the second window logs in again after the drop";
        }
    }
    void typeInto(const char* field, const char* text) {
        ASSERT_TRUE(player.tap(field));
        player.type(text);
        player.press(host::KeyCode::Enter);
        player.frames(3);
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game}};
    OtherPlayer second{player.server(), "second", [this] { player.frame(); }};
    std::int64_t me = 0;
};

TEST_F(TwoPlayersJourney, TheyMeetInThePublicChannelBefriendEachOtherAndTalkInPrivate) {
    // The public channel: each hears the other.
    ASSERT_TRUE(player.tap("btn_chat"));
    ASSERT_TRUE(settleOn(player, "ChatMainLayer"));
    second.send(c2s::CHAT{1, "初来乍到，可有同道？", std::nullopt, 0});
    ASSERT_TRUE(player.waitFor([&] { return lineOf(player, second.playerId()) != nullptr; }, "his line", kNet));
    player.settle();
    auto from = second.mark();
    ASSERT_TRUE(player.tap("txt_input"));
    player.type("在下也是新来的");
    ASSERT_TRUE(player.tap("btn_send"));
    EXPECT_TRUE(heardBy(second, "在下也是新来的", from)) << "the second hears the first's answer";

    // The first applies from the head of the second's line; the second sees the application and accepts it.
    ASSERT_TRUE(player.tap(*lineOf(player, second.playerId())->find("img_icon")));
    ASSERT_TRUE(settleOn(player, "FriendInfoLayer"));
    from = second.mark();
    ASSERT_TRUE(player.tap("Button_add"));
    const auto application =
        second.waitFor<s2c::NEW_APPLY>([&](const s2c::NEW_APPLY& m) { return m.info && m.info->playerId == me; }, from);
    ASSERT_TRUE(application) << "the application reaches the second";
    EXPECT_EQ(application->info->name, player.game().get<model::MainPlayer>().getPlayerName());
    EXPECT_TRUE(second.ask<s2c::SUCESS_FRIEND_EXEC>(c2s::EXEC_APPLY_FRIEND{1, me}));
    ASSERT_TRUE(player.waitFor([&] { return friendList().isInFriendList(second.playerId()); }, "the new friend", kNet));
    ASSERT_NO_FATAL_FAILURE(backToTown());

    // In private: from the friends screen's row of the second, a typed line, which he is told of and reads.
    ASSERT_NO_FATAL_FAILURE(secondPage());
    ASSERT_TRUE(player.tap("btn_friends"));
    ASSERT_TRUE(settleOn(player, "FriendLayer"));
    auto* friendsScreen = dynamic_cast<friends::FriendLayer*>(player.top());
    ASSERT_TRUE(friendsScreen);
    ASSERT_TRUE(player.waitFor(
        [&] {
            const auto& rows = friendsScreen->rows();
            return std::any_of(rows.begin(), rows.end(),
                               [&](const auto& r) { return r.playerId == second.playerId(); });
        },
        "his row", kNet));
    const auto& rows = friendsScreen->rows();
    const auto at =
        std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.playerId == second.playerId(); });
    ASSERT_TRUE(player.tap("friendCell_" + std::to_string(at - rows.begin() + 1) + ".bg"));
    ASSERT_TRUE(settleOn(player, "FriendInfoLayer"));
    ASSERT_TRUE(player.tap("Button_chat"));
    ASSERT_TRUE(settleOn(player, "ChatMainLayer"));
    ASSERT_TRUE(chat().getChatFriendInfo());
    EXPECT_EQ(chat().getChatFriendInfo()->playerId, second.playerId());
    from = second.mark();
    ASSERT_TRUE(player.tap("txt_input"));
    player.type("明日城外再会");
    ASSERT_TRUE(player.tap("btn_send"));
    EXPECT_TRUE(second.waitFor<s2c::NEW_PRIVATE_CHAT_MESSAGE>(
        [&](const s2c::NEW_PRIVATE_CHAT_MESSAGE& m) { return m.playerId == me; }, from))
        << "the second is told of the line";
    const auto conversation = second.ask<s2c::SWAP_CHAT_PLAYER>(c2s::SWAP_CURRENT_CHAT_PLAYER{me});
    ASSERT_TRUE(conversation);
    ASSERT_FALSE(conversation->chat.value_or(std::vector<s2c::ChatMessage>{}).empty());
    EXPECT_EQ(conversation->chat->back().content, "明日城外再会");

    // His answer shows in the first's open conversation.
    second.send(c2s::CHAT{4, "一言为定", std::nullopt, me});
    ASSERT_TRUE(player.waitFor(
        [&] { return !chat().getFriendList().empty() && chat().getFriendList().back().content == "一言为定"; },
        "his answer", kNet));
    player.settle();
    EXPECT_TRUE(lineOf(player, second.playerId())) << "his answer on show";
}

TEST_F(TwoPlayersJourney, OneFoundsAGuildTheOtherIsAcceptedGetsItsMailAndBothWorship) {
    // The first founds the guild from the town's guild button.
    ASSERT_NO_FATAL_FAILURE(secondPage());
    ASSERT_TRUE(player.tap("btn_faction"));
    ASSERT_TRUE(settleOn(player, "ApplyLayer"));
    ASSERT_TRUE(player.tap("btn_create"));
    ASSERT_TRUE(settleOn(player, "createFactionLayer"));
    ASSERT_NO_FATAL_FAILURE(typeInto("playernameInput", "同心盟"));
    ASSERT_TRUE(player.tap("Button_create"));
    ASSERT_TRUE(player.waitFor("OperateSure", kNet));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(settleOn(player, "FactionHomeLayer"));
    const auto guildId = server::world::guildOf(player.server().db(), me);
    ASSERT_NE(guildId, 0);

    // The second applies; the first accepts him from the hall's applications, and the second is told he is in.
    ASSERT_TRUE(second.ask<s2c::APPLY_GUILD_SUCESS>(c2s::APPLY_GUILD{std::vector<std::int64_t>{guildId}}));
    ASSERT_TRUE(player.tap("btn_jyt"));
    ASSERT_TRUE(settleOn(player, "FactinoBaseLayer"));
    ASSERT_TRUE(player.tap("Button_FactinoBaseLayer_4"));
    auto& applications = hall()->applications();
    ASSERT_TRUE(player.waitFor([&] { return applications.shown().size() == 1; }, "his application", kNet));
    EXPECT_EQ(applications.shown()[0].playerId, second.playerId());
    auto from = second.mark();
    ASSERT_TRUE(player.tap(guild::partOf(*applications.rowAt(0), "Btn_tongyi")));
    const auto opted =
        second.waitFor<s2c::OPTED_GUILD>([&](const s2c::OPTED_GUILD& m) { return m.guildId == guildId; }, from);
    ASSERT_TRUE(opted) << "the second is told he is in";
    EXPECT_EQ(opted->type, 1);

    // The members: both, the first leading.
    ASSERT_TRUE(player.tap("Button_FactinoBaseLayer_2"));
    auto& members = hall()->members();
    ASSERT_TRUE(player.waitFor([&] { return members.shown().size() == 2; }, "the two members", kNet));
    player.settle();
    EXPECT_TRUE(std::any_of(members.shown().begin(), members.shown().end(),
                            [&](const auto& m) { return m.playerId == second.playerId(); }));

    // The leader's mail: the second, playing, is told of an unread mail and finds it.
    ASSERT_TRUE(player.tap("Button_FactinoBaseLayer_1"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_youjian"));
    ASSERT_TRUE(player.waitFor("FactionMailLayer"));
    ASSERT_NO_FATAL_FAILURE(typeInto("playernameInput1", "后山集合"));
    ASSERT_NO_FATAL_FAILURE(typeInto("playernameInput2", "今晚戌时，后山见。"));
    from = second.mark();
    ASSERT_TRUE(player.tap("btn_send"));
    ASSERT_TRUE(player.waitFor([&] { return player.topName() == "FactinoBaseLayer"; }, "the mail sent", kNet));
    const auto counts = second.waitFor<s2c::RETURN_NOTIFY_NUM>(
        [](const s2c::RETURN_NOTIFY_NUM& m) { return m.systemNotifyNum.value_or(0) > 0; }, from);
    EXPECT_TRUE(counts) << "the second's mail mark";
    const auto box = second.ask<s2c::RETURN_SYSTEM_NOTIFY>(c2s::QUERY_SYSTEM_NOTIFY{});
    ASSERT_TRUE(box);
    const auto mails = box->notifyList.value_or(std::vector<s2c::SystemNotify>{});
    EXPECT_TRUE(std::any_of(mails.begin(), mails.end(), [](const auto& m) { return m.textTitle == "后山集合"; }));

    // The worship hall: the second worshipped first, and the first's offering counts on top of his.
    ASSERT_TRUE(second.ask<s2c::WORSHIP_REULT>(c2s::WORSHIP{1})) << "the second's worship";
    player.back();
    ASSERT_TRUE(settleOn(player, "FactionHomeLayer"));
    ASSERT_TRUE(player.tap("btn_zyt"));
    ASSERT_TRUE(settleOn(player, "ZhongYiLayer"));
    const auto progress = [&] {
        const auto text = shownText(player, "txt_jindu");
        return std::atoi(text.substr(0, text.find('/')).c_str());
    };
    ASSERT_TRUE(player.waitFor([&] { return progress() > 0; }, "his worship counted", kNet));
    // The guild's prosperity shown is the guild's, his worship in it, not what it was when the first opened the map.
    const auto prosperity = [&] {
        return std::to_string(server::world::guild(player.server().db(), guildId)->prosperity);
    };
    EXPECT_TRUE(player.waitFor([&] { return shownText(player, "txt_fangrong") == prosperity(); },
                               "the guild's prosperity with his worship", kNet));
    const int his = progress();
    ASSERT_TRUE(player.tap("btn_jibai1"));
    ASSERT_TRUE(player.waitFor([&] { return progress() > his; }, "both worships counted", kNet));
    player.settle();
    EXPECT_EQ(shownText(player, "txt_fangrong"), prosperity()) << "both worships in the guild's prosperity";
    EXPECT_EQ(shownText(player, "txt_cishu"), "0") << "the first's worship spent for the day";

    // The guild has grown (level 3, the prosperity of the first zone): the back mountain. The leader opens its first
    // zone; the second takes the checkpoint's lock, the first sees him fighting there and can take nothing; once he
    // gives it back, the first fights the checkpoint.
    auto g = *server::world::guild(player.server().db(), guildId);
    g.level = 3, g.prosperity = 500;
    server::world::saveGuild(player.server().db(), g);
    ASSERT_NO_FATAL_FAILURE(backToTown());

    // His line in the public channel: its head's popup names the guild and offers no invitation into it.
    second.send(c2s::CHAT{1, "多谢帮主收留", std::nullopt, 0});
    ASSERT_TRUE(player.tap("btn_chat"));
    ASSERT_TRUE(settleOn(player, "ChatMainLayer"));
    ASSERT_TRUE(player.waitFor([&] { return lineOf(player, second.playerId()) != nullptr; }, "his line", kNet));
    player.settle();
    ASSERT_TRUE(player.tap(*lineOf(player, second.playerId())->find("img_icon")));
    ASSERT_TRUE(settleOn(player, "FriendInfoLayer"));
    EXPECT_TRUE(player.find("txt_bangpai")->isVisible());
    EXPECT_FALSE(player.find("Button_invite")->isVisible()) << "an invitation into his own guild";
    EXPECT_TRUE(player.find("Button_add")->isVisible());
    ASSERT_NO_FATAL_FAILURE(backToTown());
    ASSERT_NO_FATAL_FAILURE(secondPage());
    ASSERT_TRUE(player.tap("btn_faction"));
    ASSERT_TRUE(settleOn(player, "FactionHomeLayer"));
    ASSERT_TRUE(player.waitFor([&] { return guilds().getFactionInfo().level == 3; }, "the grown guild", kNet));
    player.drag({1000, 300}, {600, 300});  // the back mountain stands right of the first view
    ASSERT_TRUE(player.tap("btn_hs"));
    ASSERT_TRUE(settleOn(player, "ChapterListLayer"));
    ASSERT_TRUE(player.tap("Panel_Zhanjie.btn_kaiqi"));
    ASSERT_TRUE(player.waitFor("OperateSure", kNet));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor(
        [&] { return player.find("Panel_Zhanjie.btn_jinru") && player.find("Panel_Zhanjie.btn_jinru")->isVisible(); },
        "the opened zone", kNet));
    ASSERT_TRUE(player.tap("Panel_Zhanjie.btn_jinru"));
    ASSERT_TRUE(settleOn(player, "HoushanLayer"));
    ASSERT_TRUE(second.ask<s2c::LOCKED_ZONE_SUCESS>(c2s::LOCKED_ZONE{1})) << "the second holds the checkpoint";
    ASSERT_TRUE(player.waitFor([&] { return player.find("panel_list.bg_zhengzaitiaozhan")->isVisible(); },
                               "the banner of the second fighting", kNet));
    EXPECT_LE(player.find("panel_list.bg_zhengzaitiaozhan")->getWorldBoundingBox().maxY(),
              player.find("panel_head")->getWorldBoundingBox().minY())
        << "the banner over the first checkpoint stands clear of the top bar";
    const int locks = sentCount(player, "LOCKED_ZONE");
    ASSERT_TRUE(player.tap("panel_list.btn_base"));
    player.wait(1);
    EXPECT_EQ(sentCount(player, "LOCKED_ZONE"), locks) << "the checkpoint is his: nothing is asked";
    second.send(c2s::UNLOCK_ZONE{1});
    ASSERT_TRUE(player.waitFor([&] { return !player.find("panel_list.bg_zhengzaitiaozhan")->isVisible(); },
                               "the checkpoint free again", kNet));
    ASSERT_TRUE(player.tap("panel_list.btn_base"));
    ASSERT_TRUE(settleOn(player, "HoushanBossDetail"));
    from = second.mark();
    ASSERT_TRUE(player.tap("btn_attack"));
    ASSERT_TRUE(player.waitFor("MissionTipLayer", kNet));
    for (int line = 0; line < 4 && player.topName() == "MissionTipLayer"; ++line) player.tap("panel_bg");
    ASSERT_TRUE(skipFightToResult(player, "BossFightResultLayer"));

    // The checkpoint killed: the guild's record of it reaches both, and the first's guild header shows what the
    // guild gained by it, as the stand-in counts it.
    const auto killed =
        second.waitFor<s2c::GUILD_DYNAMIC>([](const s2c::GUILD_DYNAMIC& m) { return m.type.value_or(0) == 19; }, from);
    ASSERT_TRUE(killed) << "the second hears of the kill";
    EXPECT_NE(killed->mess.value_or("").find("独眼狼"), std::string::npos) << killed->mess.value_or("");
    g = *server::world::guild(player.server().db(), guildId);
    EXPECT_GT(g.exp, 0) << "the kill's experience";
    ASSERT_TRUE(player.tap("leaveBtn"));
    for (int i = 0; i < 6 && player.topName() != "FactionHomeLayer"; ++i) {
        player.back();
        player.settle();
    }
    ASSERT_TRUE(settleOn(player, "FactionHomeLayer"));
    EXPECT_EQ(shownText(player, "txt_fangrong"), prosperity()) << "the kill's prosperity in the header";
    const auto exp = shownText(player, "txt_exp");
    EXPECT_EQ(exp.substr(0, exp.find('/')), std::to_string(g.exp)) << "the kill's experience in the header";
}

TEST_F(TwoPlayersJourney, OnTheArenaLadderEachChallengesTheOtherAndTheDefenderGetsTheFightsMail) {
    // The first takes his place on the ladder from the town; the second comes in below him and finds him above.
    ASSERT_TRUE(openArena());
    const int first = *arena().getMyRank();
    const auto hisList = second.ask<s2c::ARENA_PLAYER_LIST>(c2s::ARENA_GET_PLAYER_LIST{});
    ASSERT_TRUE(hisList);
    const auto& entries = *hisList->playerList;
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front().rank, first + 1) << "the second's own place, under the first";
    EXPECT_TRUE(std::any_of(entries.begin() + 1, entries.end(), [&](const auto& e) { return e.playerId == me; }))
        << "the first among his opponents";

    // The second challenges the first and wins: the places swap, and the first has the fight's mail.
    ASSERT_TRUE(second.ask<s2c::FIGHT_BEGIN>(c2s::ARENA_CHALLENGE_PLAYER{me}));
    c2s::FIGHT_END_REQUEST end;
    end.fighttype = 3;
    end.win = true;
    ASSERT_TRUE(second.ask<s2c::FIGHT_RESULT>(end));
    ASSERT_TRUE(player.waitFor([&] { return mail().isHaveUnReadMailForType(1); }, "the first's fight mail", kNet));

    // The first comes back to the arena a minute later (the arena keeps what it was told for a minute): one place
    // down, and the second is the player above to challenge.
    ASSERT_NO_FATAL_FAILURE(backToTown());
    player.wait(61);
    ASSERT_TRUE(openArena());
    EXPECT_EQ(*arena().getMyRank(), first + 1);
    int slot = 0;
    for (int s = 2; s <= 5 && !slot; ++s)
        if (arenaScreen()->slotPlayer(s) == second.playerId()) slot = s;
    ASSERT_NE(slot, 0) << "the second stands among the first's opponents";
    ASSERT_TRUE(player.tap("panel_role" + std::to_string(slot - 1) + ".img_rolexingxiang"));
    ASSERT_TRUE(settleOn(player, "ArenaOtherArmyVSLayer"));
    EXPECT_EQ(shownText(player, "Panel_2.txt_name"), "苏晚");
    auto from = second.mark();
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(skipFightToResult(player));
    ASSERT_TRUE(player.waitFor([&] { return arena().getMyRank() == first; }, "the place won back", kNet));
    const auto told = second.waitFor<s2c::RETURN_NOTIFY_NUM>(
        [](const s2c::RETURN_NOTIFY_NUM& m) { return m.fightNotifyNum.value_or(0) > 0; }, from);
    EXPECT_TRUE(told) << "the second is told of the fight by mail";
    const auto home = second.ask<s2c::ARENA_HOME_INFO>(c2s::ARENA_GET_HOME_INFO{});
    ASSERT_TRUE(home);
    EXPECT_EQ(home->myRank, first + 1) << "the second fell back under the first";

    // The first's mail box: the second's challenge, with his name and his win.
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_NO_FATAL_FAILURE(backToTown());
    ASSERT_TRUE(player.tap("infoBtn"));
    ASSERT_TRUE(settleOn(player, "NotifyInfoLayer"));
    ASSERT_TRUE(player.tap("notifyBtn1"));
    ASSERT_TRUE(player.waitFor([&] { return !mail().getFightNotifyList().empty(); }, "the fight mails", kNet));
    player.settle();
    EXPECT_EQ(mail().getFightNotifyList().front()->playerName, "苏晚");
    EXPECT_EQ(mail().getFightNotifyList().front()->win, true) << "the attacker won";
}

TEST_F(TwoPlayersJourney, BothFightTheirGuildsBossAndEachSeesTheOthersDamageOnTheBoard) {
    // Their guild of level 4, whose boss the worship has triggered.
    const auto guildId = guildOfBoth(4);
    server::guild_boss::addProgress(player.server(), guildId, 1000);
    ASSERT_NO_FATAL_FAILURE(bothLogInAgain());

    // The leader opens the window from the guild's home: the first stage, shown at the next refresh.
    ASSERT_NO_FATAL_FAILURE(secondPage());
    ASSERT_TRUE(player.tap("btn_faction"));
    ASSERT_TRUE(settleOn(player, "FactionHomeLayer"));
    ASSERT_TRUE(tapBuilding("btn_ywc"));
    ASSERT_TRUE(settleOn(player, "GuildBossMainLayer"));
    ASSERT_TRUE(player.tap("btn_kqyw"));
    ASSERT_TRUE(settleOn(player, "GuildBossChooseStageLayer"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(settleOn(player, "GuildBossMainLayer"));
    player.wait(61);
    ASSERT_TRUE(player.find("panel_kaiqi")->isVisible()) << "the window open";

    // The second fights the main boss and takes half of every fighter's hit points: his hit floats over it on the
    // first's screen.
    const auto bosses = second.ask<s2c::GUILD_BOSS_RESPONSE>(c2s::GUILD_BOSS_REQUEST{});
    ASSERT_TRUE(bosses && bosses->npcInfo && !bosses->npcInfo->empty());
    const auto begun = second.ask<s2c::FIGHT_BEGIN>(c2s::GUILD_BOSS_CHALLENGE_REQUEST{bosses->npcInfo->front().npcId});
    ASSERT_TRUE(begun) << "the second's challenge";
    c2s::FIGHT_END_REQUEST end;
    end.fighttype = server::guild_boss::kBossFight;
    end.win = false;
    std::vector<c2s::FightFinalStateRecord> left;
    for (const auto& role : begun->rolelist.value_or(std::vector<s2c::FightRoleRecord>{}))
        if (role.posindex.value_or(0) >= 9)
            left.push_back({role.posindex, std::floor(role.maxhp.value_or(0) / 2), 0.f});
    ASSERT_FALSE(left.empty()) << "the boss's fighters";
    end.finalState = left;
    ASSERT_TRUE(second.ask<s2c::FIGHT_RESULT>(end));
    const auto hisHit = [&] {
        if (auto* hits = player.find("panel_hurt"))
            for (const auto& child : hits->getChildren())
                if (dynamic_cast<trials::WuLinEnemyHurtLayer*>(child.get()) &&
                    shownText(player, "panel_hurt." + child->getName() + ".txt_name") == "苏晚")
                    return true;
        return false;
    };
    EXPECT_TRUE(player.waitFor(hisHit, "the second's hit floating", kNet));

    // The first challenges the left-hand boss by taps; the second is told of his hit.
    auto from = second.mark();
    ASSERT_TRUE(player.tap("panel_kaiqi.panel_roleleft"));
    ASSERT_TRUE(settleOn(player, "GuildBossVSLayer"));
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(skipFightToResult(player));
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(settleOn(player, "GuildBossMainLayer"));
    const auto told = second.waitFor<s2c::GUILD_BOSS_PUSH_RESPONSE>(
        [&](const s2c::GUILD_BOSS_PUSH_RESPONSE& m) { return m.playerId == me; }, from);
    ASSERT_TRUE(told) << "the second sees the first's hit";
    const std::int64_t mine = told->hurt.value_or(std::vector<std::int64_t>{0}).at(0);
    EXPECT_GT(mine, 0);

    // The second's board: the first with his damage.
    const auto board = second.ask<s2c::GUILD_BOSS_DAMAGE_RANK_RESPONSE>(c2s::GUILD_BOSS_DAMAGE_RANK_REQUEST{});
    ASSERT_TRUE(board);
    const auto name = player.game().get<model::MainPlayer>().getPlayerName();
    const auto rows = board->guildBossDamageRankData.value_or(std::vector<s2c::GuildBossDamageRow>{});
    const auto first = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.playerName == name; });
    ASSERT_NE(first, rows.end()) << "the first on the second's board";
    EXPECT_EQ(first->damage, mine);
    const std::int64_t his = board->myDamage.value_or(0);
    EXPECT_GT(his, 0) << "the second's own damage";

    // The first's board: both, each with his damage.
    ASSERT_TRUE(player.tap("btn_jifen"));
    auto& boss = player.game().get<guild_boss::GuildBossManager>();
    ASSERT_TRUE(player.waitFor(
        [&] {
            return boss.getHurtRank().guildBossDamageRankData.value_or(std::vector<s2c::GuildBossDamageRow>{}).size() ==
                   2;
        },
        "the damage board", kNet));
    player.wait(0.5);
    const auto onBoard = [&](const std::string& who) -> std::string {
        std::vector<QKWidget*> names;
        visibleNamed(*player.find("panel_gun"), "txt_name", names);
        for (auto* n : names)
            if (auto* label = dynamic_cast<QKLabel*>(n); label && label->getText() == who)
                if (auto* num = dynamic_cast<QKLabel*>(n->getParent()->getChildByName("txt_num")))
                    return num->getText();
        return "";
    };
    EXPECT_EQ(onBoard("苏晚"), std::to_string(his)) << "the second's damage on the first's board";
    EXPECT_EQ(onBoard(name), std::to_string(mine)) << "his own";
}

TEST_F(TwoPlayersJourney, OnTheArenaLadderTheFirstBeatsACastOpponentAndTakesHisPlace) {
    ASSERT_TRUE(openArena());
    const int rank = *arena().getMyRank();
    // The highest of the opponents on show who is none of the two: one of the cast.
    int slot = 0;
    std::int64_t opponent = 0;
    for (int s = 2; s <= 5 && !slot; ++s)
        if (const auto id = arenaScreen()->slotPlayer(s); id != 0 && id != second.playerId() && id != me)
            slot = s, opponent = id;
    ASSERT_NE(slot, 0) << "a cast opponent on show";
    const auto list = arena().playerList();
    const auto his = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.playerId == opponent; });
    ASSERT_NE(his, list.end());
    const int place = his->rank;
    ASSERT_LT(place, rank) << "he stands above";

    ASSERT_TRUE(player.tap("panel_role" + std::to_string(slot - 1) + ".img_rolexingxiang"));
    ASSERT_TRUE(settleOn(player, "ArenaOtherArmyVSLayer"));
    EXPECT_EQ(shownText(player, "Panel_2.txt_name"), his->playerName);
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(skipFightToResult(player));
    ASSERT_TRUE(player.waitFor([&] { return arena().getMyRank() == place; }, "his place taken", kNet));
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(settleOn(player, "ArenaResultLayer")) << "the best rank's popup";
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(settleOn(player, "ArenaPlayerListLayer"));
    EXPECT_EQ(shownText(player, "txt_paimingzhi"), std::to_string(place + 1));

    // The cast's player stands in the first's old place.
    EXPECT_EQ(player.server().db().scalar("SELECT rank FROM arena_ranks WHERE player = ?", {opponent}),
              std::optional<std::int64_t>(rank));
}

TEST_F(TwoPlayersJourney, AgainstTheCastTheFirstMinesUnderAHiredGuardAndRobsACastMine) {
    // The stand-in's mines and mercenaries are the cast's: the first mines with a hired cast team guarding the hole,
    // then robs a cast miner. Mining opens at level 35.
    player.climbTo(me, 35);
    MineSteps mines{player};
    ASSERT_TRUE(mines.enterMining());
    ASSERT_TRUE(settleOn(player, "MiningLayer"));
    ASSERT_TRUE(player.tap("btn_caikuang1"));
    ASSERT_TRUE(settleOn(player, "ChooseMineralLayer"));
    ASSERT_TRUE(mines.placeDefender(1));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(settleOn(player, "ChooseMineralLayer"));

    // A cast team hired through the team hire screen guards the hole.
    ASSERT_TRUE(player.tap("btn_zrhk"));
    ASSERT_TRUE(settleOn(player, "HireTeamLayer"));
    auto* teams = dynamic_cast<mercenaries::HireTeamLayer*>(player.top());
    ASSERT_TRUE(teams);
    ASSERT_TRUE(player.waitFor([&] { return !teams->shown().empty(); }, "the cast's teams", kNet));
    player.settle();
    ASSERT_TRUE(mercenaries::HireTeamLayer::isCanHire(*teams->shown().objectAt(1))) << "a team the first can hire";
    const auto hired = teams->shown().objectAt(1)->playerId;
    const auto owner = teams->shown().objectAt(1)->playerName;
    ASSERT_TRUE(player.tap("btn_guyong"));
    ASSERT_TRUE(settleOn(player, "EmployTeamSureLayer"));
    ASSERT_TRUE(player.tap("btn_queding"));
    ASSERT_TRUE(settleOn(player, "ChooseMineralLayer"));
    const auto guardedBy = [&] {
        const auto* mine = mines.mining().mineRecord(1);
        return mine && mine->guardInfo ? mine->guardInfo->playerId.value_or(0) : 0;
    };
    ASSERT_TRUE(player.waitFor([&] { return guardedBy() == hired; }, "the hired guard", kNet));
    ASSERT_NO_FATAL_FAILURE(answered());
    EXPECT_EQ(shownText(player, "txt_name"), owner) << "the guard on the choose screen";

    // With a guard the start asks nothing.
    ASSERT_TRUE(player.tap("btn_caikuang"));
    ASSERT_TRUE(settleOn(player, "MiningLayer"));
    ASSERT_TRUE(
        player.waitFor([&] { return mines.mining().mineRecord(1) && mines.mining().mineRecord(1)->status == 1; },
                       "the mine mining", kNet));
    EXPECT_EQ(guardedBy(), hired);

    // The rob page: a sneak, a cast miner without a guard locked and beaten, and the robbery in the reports.
    ASSERT_TRUE(mines.turnToRobPage());
    ASSERT_TRUE(mines.sneak());
    auto chosen = mines.target(true, false);
    if (!chosen) chosen = mines.target(true);
    ASSERT_TRUE(chosen) << "a cast mine to rob";
    const bool guarded = mines.mining().getFreshMineListResult()[std::size_t(*chosen - 1)].guardPlayerId.has_value();
    ASSERT_TRUE(mines.tapTarget(*chosen));
    ASSERT_TRUE(settleOn(player, "LootEmbattleLayer"));
    ASSERT_TRUE(mines.fightTeam("Panel_3")) << "the miner";
    if (guarded) {
        ASSERT_TRUE(settleOn(player, "LootEmbattleLayer"));
        ASSERT_NO_FATAL_FAILURE(answered());
        ASSERT_TRUE(mines.fightTeam("Panel_2")) << "the guard";
    }
    ASSERT_TRUE(settleOn(player, "MiningLayer")) << "the robbery done";
    ASSERT_NO_FATAL_FAILURE(answered());
    ASSERT_TRUE(player.tap("btn_zhandoujilu"));
    ASSERT_TRUE(settleOn(player, "MiningFightReportLayer"));
    ASSERT_NO_FATAL_FAILURE(answered());
    const auto& reports = mines.mining().getMineReplayResult();
    ASSERT_TRUE(reports && !reports->empty());
    EXPECT_EQ(mines::reportOutcome(reports->front(), me), 1) << "a robbery of the first's, won";
}

TEST_F(TwoPlayersJourney, EachRobsTheOthersMineAndTheRobbedOneSeesItInHisMineAndHisReports) {
    // Mining opens at level 35. The second mines with one hero defending the hole.
    player.climbTo(me, 35);
    auto& db = player.server().db();
    db.exec("UPDATE players SET level = 35 WHERE account = ?", {second.playerId()});
    std::vector<std::int64_t> defence(9, 0);
    defence[4] = db.scalar("SELECT MIN(gmid) FROM heroes WHERE account = ?", {second.playerId()}).value_or(0);
    ASSERT_TRUE(second.ask<s2c::UPDATE_FORMATION_SUCESS>(c2s::UPDATE_FORMATION{6, defence}));
    ASSERT_TRUE(second.ask<s2c::MINE>(c2s::QUERY_MINE{}));
    ASSERT_TRUE(second.ask<s2c::MINE_RESULT>(c2s::MINE{1, 0}));

    // The first's sneak finds the second's mine among the targets, named as the rob page names a player.
    MineSteps mines{player};
    ASSERT_TRUE(mines.openRobPage());
    ASSERT_TRUE(mines.sneak());
    const auto& list = mines.mining().getFreshMineListResult();
    const auto his = std::ranges::find_if(list, [&](const auto& t) { return t.minePlayerId == second.playerId(); });
    ASSERT_NE(his, list.end()) << "the second's mine on offer";
    const int index = int(his - list.begin()) + 1;
    const int slot = mines.mining().getRandomPostable()[std::size_t(index - 1)];
    EXPECT_EQ(shownText(player, "Panel_role" + std::to_string(slot) + ".txt_name"),
              "S" + std::to_string(server::world::serverOf(second.playerId()) % 1000) + "苏晚");

    // Locked, his defender beaten: the robbery done.
    ASSERT_TRUE(mines.tapTarget(index));
    ASSERT_TRUE(settleOn(player, "LootEmbattleLayer"));
    ASSERT_TRUE(mines.fightTeam("Panel_3")) << "the second's defence";
    ASSERT_TRUE(settleOn(player, "MiningLayer")) << "the robbery done";
    ASSERT_NO_FATAL_FAILURE(answered());

    // The second's mine names the first as its robber, and his report has the robbery and its fight.
    const auto robbed = second.ask<s2c::MINE>(c2s::QUERY_MINE{});
    ASSERT_TRUE(robbed && robbed->info);
    ASSERT_EQ(robbed->info->front().robStatus, 1);
    ASSERT_TRUE(robbed->info->front().robInfo);
    EXPECT_EQ(robbed->info->front().robInfo->playerId, me);
    EXPECT_FALSE(robbed->info->front().robResource.value_or("").empty());
    const auto hisReports = second.ask<s2c::MINE_REPLAY_RESULTS>(c2s::GAIN_RELPYS{});
    ASSERT_TRUE(hisReports && hisReports->results && !hisReports->results->empty());
    EXPECT_EQ(mines::reportOutcome(hisReports->results->front(), second.playerId()), 4) << "robbed of his mine";
    const auto fights =
        second.ask<s2c::MINE_BATTLE_REPORT_LIST>(c2s::GAIN_MINE_BATTLE_REPORT{*hisReports->results->front().id});
    ASSERT_TRUE(fights && fights->report && fights->report->size() == 1u);

    // The first mines in his turn, and the second robs him: the second's window offers the first's mine.
    ASSERT_TRUE(player.tap("btn_next"));
    ASSERT_TRUE(player.waitFor([&] { return dynamic_cast<mines::MiningLayer*>(player.top())->pageIndex() == 2; },
                               "my mines", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_caikuang1"));
    ASSERT_TRUE(settleOn(player, "ChooseMineralLayer"));
    ASSERT_TRUE(mines.placeDefender(1));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(settleOn(player, "ChooseMineralLayer"));
    ASSERT_TRUE(mines.startWithoutGuard());
    const auto offered = second.ask<s2c::FRESH_MINE_LIST_RESULT>(c2s::FRESH_MINE_LIST{});
    ASSERT_TRUE(offered && offered->info);
    EXPECT_TRUE(std::ranges::any_of(*offered->info, [&](const auto& t) { return t.minePlayerId == me; }));
    ASSERT_TRUE(second.ask<s2c::MINE_FORMATION_INFO>(c2s::LOCK_PLAYER_MINE{me, 1}));
    ASSERT_TRUE(second.ask<s2c::FIGHT_BEGIN>(c2s::CHALLENGE_MINE{me, 1, 1}));
    ASSERT_TRUE(second.ask<s2c::ROB_MINE_SUCCESS>(c2s::FIGHT_END_REQUEST{18, true, {}, {}, 0, 0, {}}));

    // The first's next look at his mines shows the second as the robber, and his reports the robbery.
    ASSERT_NO_FATAL_FAILURE(backToTown());
    ASSERT_TRUE(mines.enterMining());
    ASSERT_TRUE(settleOn(player, "MiningLayer"));
    ASSERT_TRUE(
        player.waitFor([&] { return mines.mining().mineRecord(1) && mines.mining().mineRecord(1)->robStatus == 1; },
                       "the robbed mine", kNet));
    player.settle();
    EXPECT_EQ(shownText(player, "Panel_jiekuangxinxi1.txt_name"),
              "S" + std::to_string(server::world::serverOf(second.playerId())) + "苏晚");
    ASSERT_TRUE(player.tap("btn_zhandoujilu"));
    ASSERT_TRUE(settleOn(player, "MiningFightReportLayer"));
    ASSERT_NO_FATAL_FAILURE(answered());
    const auto& reports = mines.mining().getMineReplayResult();
    ASSERT_TRUE(reports && reports->size() >= 2u);
    EXPECT_EQ(mines::reportOutcome(reports->front(), me), 4) << "the second's robbery of the first";
    EXPECT_EQ(mines::reportOutcome(reports->at(1), me), 1) << "the first's robbery of the second";
}

TEST_F(TwoPlayersJourney, TheTournamentWeekGoesByWithEachBettingOnTheOtherAndTheOthersFightWatched) {
    // Both qualified at level 50, every score fight of the week won: both among the sixteen of Tuesday's bracket.
    constexpr std::int64_t kTuesdayAfternoon = 86400 + 16 * 3600 + 30 * 60,
                           kTuesdayEvening = 86400 + 20 * 3600 + 30 * 60;
    player.climbTo(me, 50);
    auto& server = player.server();
    server.db().exec("UPDATE players SET level = 50 WHERE account = ?", {second.playerId()});
    // Coins for their bets of coins.
    server.db().exec("UPDATE resources SET amount = 100000 WHERE account IN (?, ?) AND kind = 3",
                     {me, second.playerId()});
    const double now = server.now();
    const std::int64_t week = std::int64_t(now) - data::weekSecond(now) +
                              (data::weekSecond(now) < kTuesdayAfternoon ? 0 : data::kSecondsPerWeek);
    for (const auto id : {me, second.playerId()}) server::champions::enterWithScoreFights(server, id, week, true);
    // The client starts again after the clock moves: its managers are asked for anew each time.
    const auto tournament = [&]() -> auto& { return player.game().get<tournaments::MultiServerFightManager>(); };
    const auto onStage = [&](std::int64_t weekSecond, int stage) {
        ASSERT_TRUE(player.moveServerClockToWeekSecond(weekSecond));
        ASSERT_TRUE(player.waitFor([&] { return tournament().getActivityState() == stage; }, "the stage", kNet));
        ASSERT_TRUE(settleOn(player, "MenuLayer"));
        if (!server::world::online(server, second.playerId())) {
            ASSERT_TRUE(second.logIn()) << "the second window logs in again after the drop";
        }
    };
    ASSERT_NO_FATAL_FAILURE(onStage(kTuesdayAfternoon, tournaments::MultiServerFightManager::ActivityState_5));

    // The bracket shows both, each on his card.
    ASSERT_TRUE(player.tap("btn_kfFight"));
    ASSERT_TRUE(settleOn(player, "KuaFuFirstRoundLayer"));
    const auto matchOf = [&](std::int64_t id) {
        const auto round = tournament().getFightDataByRound(1);
        const auto at =
            std::ranges::find_if(round, [&](const auto& w) { return w.atkPlayerId == id || w.defPlayerId == id; });
        return at == round.end() ? std::optional<tournaments::ChampionsWarInfo>() : std::optional(*at);
    };
    const auto his = matchOf(second.playerId()), mine = matchOf(me);
    ASSERT_TRUE(his && mine) << "both among the sixteen";
    auto* bracket = dynamic_cast<tournaments::KuaFuRoundLayer*>(player.top());
    ASSERT_TRUE(bracket);
    const auto cardOf = [&](const tournaments::ChampionsWarInfo& match, std::int64_t id) {
        return kit::part(*bracket->slot(match.index.value_or(0)), match.atkPlayerId == id ? "role1_bg" : "role2_bg");
    };
    const auto name = player.game().get<model::MainPlayer>().getPlayerName();
    EXPECT_EQ(dynamic_cast<QKLabel*>(kit::part(*cardOf(*his, second.playerId()), "txt_name"))->getText(), "苏晚");
    EXPECT_EQ(dynamic_cast<QKLabel*>(kit::part(*cardOf(*mine, me), "txt_name"))->getText(), name);

    // The first bets on the second from his card; the second bets on the first.
    ASSERT_TRUE(player.tap(*kit::part(*cardOf(*his, second.playerId()), "btn_yazhu")));
    ASSERT_TRUE(settleOn(player, "KuaFuBetsLayer"));
    ASSERT_TRUE(player.tap("img_kuang1.Btn_buy"));
    ASSERT_TRUE(settleOn(player, "KuaFuFirstRoundLayer"));
    ASSERT_TRUE(player.waitFor(
        [&] { return matchOf(second.playerId()) && matchOf(second.playerId())->betPlayerId == second.playerId(); },
        "the bet on the second", kNet));
    ASSERT_TRUE(second.ask<s2c::CROSS_CHAMPIONS_BET_SUCESS>(c2s::CROSS_CHAMPIONS_BET{1, mine->index, 1, me}))
        << "the second's bet on the first";
    const auto betOn = [&](std::int64_t by) {
        return server.db().scalar("SELECT bet_on FROM champions_bets WHERE player = ? AND round = 1", {by});
    };
    EXPECT_EQ(betOn(me), std::optional<std::int64_t>(second.playerId()));
    EXPECT_EQ(betOn(second.playerId()), std::optional<std::int64_t>(me));

    // The evening, the games fought: the first watches the second's last game from the bracket.
    player.back();
    ASSERT_TRUE(settleOn(player, "MenuLayer"));
    ASSERT_NO_FATAL_FAILURE(onStage(kTuesdayEvening, tournaments::MultiServerFightManager::ActivityState_6));
    ASSERT_TRUE(player.tap("btn_kfFight"));
    ASSERT_TRUE(settleOn(player, "KuaFuFirstRoundLayer"));
    bracket = dynamic_cast<tournaments::KuaFuRoundLayer*>(player.top());
    ASSERT_TRUE(bracket);
    const auto fought = matchOf(second.playerId());
    ASSERT_TRUE(fought && fought->winPlayerId.value_or(0) != 0) << "the second's match decided";
    ASSERT_TRUE(fought->replayId && !fought->replayId->empty());
    const int asked = sentCount(player, "WATCH_CROSS_SERVER_BATTLE_REPLAY");
    ASSERT_TRUE(player.tap(*kit::part(*bracket->slot(fought->index.value_or(0)), "btn_zhanbao1")));
    ASSERT_TRUE(
        player.waitFor([&] { return player.game().get<fight::FightManager>().isFighting; }, "the replay", kNet));
    EXPECT_EQ(sentCount(player, "WATCH_CROSS_SERVER_BATTLE_REPLAY"), asked + 1);
    ASSERT_TRUE(player.waitFor("BattleResultLayer", 30 * 240)) << "the replay played to its end";
    ASSERT_TRUE(player.tap("btn_jixu"));
    ASSERT_TRUE(settleOn(player, "KuaFuFirstRoundLayer")) << "back on the bracket";
}

TEST_F(TwoPlayersJourney, OnASundayTheFirstPlaysEachTrialOfTheTrialsHubOnce) {
    // Sunday, the one day all three of the trials' stages are open.
    constexpr std::int64_t kSundayNoon = 6 * 86400 + 12 * 3600;
    ASSERT_TRUE(player.moveServerClockToWeekSecond(kSundayNoon));
    ASSERT_TRUE(settleOn(player, "MenuLayer"));
    ASSERT_TRUE(openActivityEntry(player, hubs::ActivityManager::TAP_Carbon)) << "the trials' tile";
    ASSERT_TRUE(player.tap("btn_go"));
    ASSERT_TRUE(settleOn(player, "ClimbCarbonListLayer"));
    for (int stage = 1; stage <= 3; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        const auto* row =
            data::MoHeYaConfigure().findFirst([&](const auto& r) { return r.stage == stage && r.difficulty == 1; });
        ASSERT_TRUE(row && row->isOpen());
        const auto left = [&] {
            const auto* c = player.game().get<model::MainPlayer>().GetChallengeTimesInfo(
                data::EnumRecoverableResType(row->res_type));
            return c ? c->currentValue : -1;
        };
        const int before = left();
        ASSERT_GT(before, 0);
        ASSERT_TRUE(player.tap("item_" + std::to_string(stage)));
        ASSERT_TRUE(settleOn(player, "CarbonMountainChoose"));
        ASSERT_TRUE(player.tap("btn_pt"));
        ASSERT_TRUE(settleOn(player, "CarbonDetailLayer"));
        ASSERT_TRUE(player.tap("btn_attack"));
        ASSERT_TRUE(skipFightToResult(player));
        ASSERT_TRUE(player.tap("leaveBtn"));
        ASSERT_TRUE(settleOn(player, "ClimbCarbonListLayer")) << "back on the trials' stages";
        EXPECT_EQ(left(), before - 1) << "one challenge spent";
        const auto shown = shownText(player, "item_" + std::to_string(stage) + ".txt_number");
        EXPECT_TRUE(shown.starts_with(std::to_string(before - 1) + "/")) << shown;
    }
}

TEST_F(TwoPlayersJourney, EachClaimsAnEventOfTheCentreAndTheFirstPlaysEachOfItsGames) {
    constexpr int kLevelGoals = 501, kCasino = 901, kEggs = 1501, kHunt = 2001, kFloors = 2501;
    // The floors open at level 40.
    player.climbTo(me, 40);
    auto& events = player.game().get<events::OperationActivitiesManager>();
    const auto closeRewards = [&] {
        player.settle();
        if (player.topName() == "RewardListMessage") {
            ASSERT_TRUE(player.tap("btn_ok"));
            player.settle();
        }
    };
    /// Back key presses until the centre is on top again.
    const auto backToCentre = [&] {
        for (int i = 0; i < 6 && player.topName() != "OpenServiceHomeLayer"; ++i) {
            player.back();
            player.settle();
        }
        ASSERT_EQ(player.topName(), "OpenServiceHomeLayer");
    };

    // The first claims the level goal's first row by taps; the second claims his own of it.
    ASSERT_TRUE(openCentre(player));
    ASSERT_TRUE(chooseTab(player, kLevelGoals));
    ASSERT_TRUE(claimButton(player, 1));
    ASSERT_TRUE(player.tap(*claimButton(player, 1)));
    ASSERT_TRUE(player.waitFor([&] { return events.getActivityRewardStatus(kLevelGoals, 5) == events::Status_Got; },
                               "the first's claim", kNet));
    ASSERT_NO_FATAL_FAILURE(closeRewards());
    EXPECT_EQ(page(player)->order().back(), 1) << "the claimed row sinks";
    ASSERT_TRUE(second.ask<s2c::GOT_ACTIVITY_REWARD_RESULT>(
        c2s::GOT_ACTIVITY_REWARD{kLevelGoals, 1, std::nullopt, std::nullopt, std::nullopt}))
        << "the second's claim of his own row";
    const auto refused =
        second.ask<s2c::ERROR_CODE>(c2s::GOT_ACTIVITY_REWARD{kLevelGoals, 1, std::nullopt, std::nullopt, std::nullopt});
    ASSERT_TRUE(refused) << "his row claimed once";
    EXPECT_EQ(refused->cmdId, c2s::GOT_ACTIVITY_REWARD::code);

    // The casino: a bet.
    ASSERT_TRUE(chooseTab(player, kCasino));
    ASSERT_TRUE(player.tap("btn_duqian"));
    ASSERT_TRUE(player.waitFor([&] { return events.getActivityVaule(kCasino) == 1; }, "the bet", kNet));
    ASSERT_NO_FATAL_FAILURE(closeRewards());

    // The golden eggs from their page: the free smash of the silver egg and its result.
    ASSERT_TRUE(takeShortcut(player, kEggs));
    ASSERT_TRUE(settleOn(player, "GoldEggMainLayer"));
    ASSERT_TRUE(player.tap("panel_dan1.btn_zadan"));
    ASSERT_TRUE(player.waitFor("GoldEggItemResultLayer", kNet));
    auto* smashed = dynamic_cast<gold_egg::GoldEggItemResultLayer*>(player.top());
    ASSERT_TRUE(smashed);
    ASSERT_TRUE(player.waitFor([&] { return smashed->revealed(); }, "the smash's reveal", kNet));
    ASSERT_NO_FATAL_FAILURE(backToCentre());

    // The treasure hunt from its page: the free hunt and its result.
    ASSERT_TRUE(takeShortcut(player, kHunt));
    ASSERT_TRUE(settleOn(player, "TreasureMain"));
    ASSERT_TRUE(player.tap("btn_free"));
    ASSERT_TRUE(settleOn(player, "TreasureResult"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(settleOn(player, "TreasureMain"));
    EXPECT_FALSE(player.find("btn_free")->isVisible()) << "the free hunt spent";
    ASSERT_NO_FATAL_FAILURE(backToCentre());

    // The floors from their page: the day's free run starts on the first floor.
    ASSERT_TRUE(takeShortcut(player, kFloors));
    ASSERT_TRUE(settleOn(player, "LongMenPoLayer"));
    auto* floors = dynamic_cast<floor_breaking::LongMenPoLayer*>(player.top());
    ASSERT_TRUE(floors);
    ASSERT_TRUE(player.tap("btn_pozhen"));
    ASSERT_TRUE(player.waitFor([&] { return floors->floorId() == 1; }, "the first floor", kNet));
    ASSERT_NO_FATAL_FAILURE(backToCentre());

    // The centre's other two games run from the town's buttons: the wheel's free turn, the wooden man's free walk.
    ASSERT_NO_FATAL_FAILURE(backToTown());
    ASSERT_TRUE(player.tap("btn_tianjilun"));
    ASSERT_TRUE(settleOn(player, "TianJiLunLayer"));
    ASSERT_TRUE(player.tap("btn_start"));
    ASSERT_TRUE(settleOn(player, "RewardListMessage")) << "the free turn's reward";
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(settleOn(player, "TianJiLunLayer"));
    ASSERT_NO_FATAL_FAILURE(backToTown());
    ASSERT_TRUE(player.tap("btn_murenzhuang"));
    ASSERT_TRUE(settleOn(player, "WoodActivityLayer"));
    ASSERT_TRUE(player.tap("btn_free"));
    ASSERT_TRUE(settleOn(player, "XiakexingReward")) << "the free walk's reward";
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(settleOn(player, "WoodActivityLayer"));
    EXPECT_GE(player.game().get<wooden_man::WoodActivityManager>().getTotalDis(), 10) << "the walk counted";
    ASSERT_NO_FATAL_FAILURE(backToTown());
}

TEST_F(TwoPlayersJourney, TheirGuildTakesItsPlacesInTheGuildWarEachSeeingTheOthersLine) {
    // Their guild, the week's most prosperous, on the war's sign-up day.
    auto& server = player.server();
    auto g = *server::world::guild(server.db(), guildOfBoth(1));
    g.prosperity = 500000;
    server::world::saveGuild(server.db(), g);
    constexpr std::int64_t kThursdayNoon = 3 * 86400 + 12 * 3600;
    ASSERT_TRUE(player.moveServerClockToWeekSecond(kThursdayNoon));
    if (!server::world::online(server, second.playerId())) {
        ASSERT_TRUE(second.logIn()) << "the second window logs in again after the drop";
    }

    // The second joins line 1 first.
    ASSERT_TRUE(second.ask<s2c::APPLY_SUCESS>(c2s::APPLY_GUILD_BATTLE{0})) << "the second in line 1";

    // The first, from the guild's war building: the sign-up shows the second in line 1; he joins line 2.
    ASSERT_TRUE(settleOn(player, "MenuLayer"));
    ASSERT_NO_FATAL_FAILURE(secondPage());
    ASSERT_TRUE(player.tap("btn_faction"));
    ASSERT_TRUE(settleOn(player, "FactionHomeLayer"));
    player.drag({1000, 300}, {300, 300});
    ASSERT_TRUE(player.tap("btn_bangpaizhan"));
    ASSERT_TRUE(settleOn(player, "FightMainLayer"));
    ASSERT_TRUE(player.tap("btn_baoming"));
    ASSERT_TRUE(settleOn(player, "FightSignUp"));
    auto& war = player.game().get<guild_wars::FactionFightManager>();
    const auto inLine = [](const std::vector<guild_wars::LineMember>* line, std::int64_t id) {
        return line && std::any_of(line->begin(), line->end(), [&](const auto& m) { return m.playerId == id; });
    };
    ASSERT_TRUE(player.waitFor([&] { return inLine(war.getMemberDataByIndex(1), second.playerId()); },
                               "the second in line 1", kNet));
    ASSERT_TRUE(player.tap("panel_zhenlie2.btn_liji"));
    ASSERT_TRUE(player.waitFor([&] { return inLine(war.getMemberDataByIndex(2), me); }, "the first in line 2", kNet));
    player.settle();

    // The second sees both lines as they stand.
    const auto lines = second.ask<s2c::GUILD_BATTLE_MEMBER_INFO>(c2s::QUERY_GUILD_BATTLE_MEMBER_INFO{});
    ASSERT_TRUE(lines);
    const auto teams = lines->infos.value_or(std::vector<s2c::BattleTeam>{});
    ASSERT_GE(teams.size(), 2u);
    const auto holds = [](const s2c::BattleTeam& team, std::int64_t id) {
        const auto slots = team.battleInfo.value_or(std::vector<s2c::BattleSlot>{});
        return std::any_of(slots.begin(), slots.end(), [&](const auto& slot) { return slot.playerId == id; });
    };
    EXPECT_TRUE(holds(teams[0], second.playerId()));
    EXPECT_TRUE(holds(teams[1], me)) << "the first's place, as the second sees it";
}

TEST_F(TwoPlayersJourney, ATreasureOneBuriesOnTheTravelMapIsDugByTheOther) {
    // The first digs up what the cast buried at a spot and buries it at another.
    // Travel opens at level 33.
    player.climbTo(me, 40);
    ASSERT_NO_FATAL_FAILURE(backToTown());
    auto& treasures = player.game().get<travel::AdventureTreasureManager>();
    const auto held = [&] {
        int n = 0;
        for (const auto& h : treasures.getMyBagBoxList()) n += h.num.value_or(0);
        return n;
    };
    const auto shown = [&](std::string_view name) { return player.find(name) && player.find(name)->isVisible(); };
    ASSERT_TRUE(player.tap("btn_youli"));
    ASSERT_TRUE(settleOn(player, "AdventureHomeLayer"));
    ASSERT_TRUE(player.tap("btn_dig"));
    ASSERT_TRUE(player.tap("spot1.btn_spot"));
    ASSERT_TRUE(player.waitFor([&] { return shown("panel_dig"); }, "the dig panel", kNet));
    ASSERT_TRUE(player.tap("panel_dig.btn_dig_go"));
    ASSERT_TRUE(player.waitFor([&] { return held() == 1; }, "the find in the bag", kNet));
    ASSERT_NO_FATAL_FAILURE(answered());
    ASSERT_TRUE(player.tap("btn_return"));
    ASSERT_TRUE(player.tap("btn_bury"));
    ASSERT_TRUE(player.tap("spot2.btn_spot"));
    ASSERT_TRUE(player.waitFor([&] { return shown("panel_bury"); }, "the bury panel", kNet));
    ASSERT_TRUE(player.tap("treasure1.btn_bury_go"));
    ASSERT_TRUE(player.waitFor([&] { return held() == 0; }, "the treasure buried", kNet));
    ASSERT_NO_FATAL_FAILURE(answered());
    const auto rows = player.server().db().query(
        "SELECT x, y, treasure FROM travel_treasures WHERE owner = ? AND digger IS NULL", {me});
    ASSERT_EQ(rows.size(), 1u) << "the first's treasure lies at the spot";
    const int x = int(server::asInt(rows[0][0])), y = int(server::asInt(rows[0][1]));
    const int buried = int(server::asInt(rows[0][2]));

    // The second digs at that spot (under what the cast left there first, the oldest) and finds the first's.
    const auto name = player.game().get<model::MainPlayer>().getPlayerName();
    std::optional<s2c::DIG_TREASURE> mine;
    for (int dig = 0; dig < 4 && !mine; ++dig) {
        const auto found = second.ask<s2c::DIG_TREASURE>(c2s::DIG_TREASURE{y, x});
        ASSERT_TRUE(found);
        ASSERT_NE(found->result.value_or(0), 0) << "a treasure found at each dig until the first's";
        if (found->playerName == name) mine = found;
    }
    ASSERT_TRUE(mine) << "the second found the first's treasure";
    EXPECT_EQ(mine->treasureId, buried);

    // The first's burial records: the treasure dug up, by the second.
    ASSERT_TRUE(player.tap("panel_bury.btn_bury_record"));
    ASSERT_TRUE(settleOn(player, "MaiBaoRecordLayer"));
    EXPECT_NE(shownText(player, "record1.txt_time").find("苏晚"), std::string::npos)
        << shownText(player, "record1.txt_time");
}

}  // namespace
}  // namespace nf::test
