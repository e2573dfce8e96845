// The game played by two, in one guild: the first founds a guild that the second applies to and is accepted into, the
// guild's mail reaches the second while he plays and the worship hall counts both; at the back mountain the first
// waits while the second holds a checkpoint, then kills it; both fight their guild's boss and each finds the other's
// damage on his board; on the guild war's sign-up day each takes a line and sees the other's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/features/guild/FactinApply.h"
#include "game/features/guild/FactinoMembers.h"
#include "game/features/guild/FactionHallTab.h"
#include "game/features/guild_boss/GuildBossMainLayer.h"
#include "game/features/guild_boss/GuildBossManager.h"
#include "game/features/guild_wars/BattleLineStore.h"
#include "game/features/guild_wars/FactionFightManager.h"
#include "game/features/trials/WuLinEnemyHurtLayer.h"
#include "game/model/MainPlayer.h"
#include "guild_boss/GuildBoss.h"
#include "journeys/TwoPlayersJourney.h"
#include "messages/back_mountain.h"
#include "messages/chat.h"
#include "messages/fight.h"
#include "messages/guild.h"
#include "messages/guild_boss.h"
#include "messages/guild_wars.h"
#include "support/ChatSteps.h"
#include "widgets/QKLabel.h"

namespace nf::test::two_players_guild_journey {
namespace {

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

    // The members: both, the first leading, and the second's row wearing his badges.
    secondWearsBadges();
    ASSERT_TRUE(player.tap("Button_FactinoBaseLayer_2"));
    auto& members = hall()->members();
    ASSERT_TRUE(player.waitFor([&] { return members.shown().size() == 2; }, "the two members", kNet));
    player.settle();
    const auto hisInfo = std::find_if(members.shown().begin(), members.shown().end(),
                                      [&](const auto& m) { return m.playerId == second.playerId(); });
    ASSERT_NE(hisInfo, members.shown().end());
    EXPECT_EQ(hisInfo->starHeroRanking.value_or(0), 1);
    EXPECT_EQ(hisInfo->ladderGrade.value_or(0), 6);
    const auto* hisRow = members.rowAt(static_cast<int>(hisInfo - members.shown().begin()));
    ASSERT_TRUE(hisRow);
    EXPECT_TRUE(wearsBadges(&guild::partOf(*hisRow, "panel_name"))) << "his member row";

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

TEST_F(TwoPlayersJourney, BothFightTheirGuildsBossAndEachSeesTheOthersDamageOnTheBoard) {
    // Their guild of level 4, whose boss the worship has triggered.
    const auto guildId = guildOfBoth(4);
    server::guild_boss::addProgress(player.server(), guildId, 1000);
    ASSERT_NO_FATAL_FAILURE(bothLogInAgain());

    // The leader opens the window from the guild's home: the first stage, shown at once.
    ASSERT_NO_FATAL_FAILURE(secondPage());
    ASSERT_TRUE(player.tap("btn_faction"));
    ASSERT_TRUE(settleOn(player, "FactionHomeLayer"));
    ASSERT_TRUE(tapBuilding("btn_ywc"));
    ASSERT_TRUE(settleOn(player, "GuildBossMainLayer"));
    ASSERT_TRUE(player.tap("btn_kqyw"));
    ASSERT_TRUE(settleOn(player, "GuildBossChooseStageLayer"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(settleOn(player, "GuildBossMainLayer"));
    player.wait(3);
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

}  // namespace
}  // namespace nf::test::two_players_guild_journey
