// The guild boss played against the stand-in: a deputy opens the triggered boss from its manager, chooses the stage
// above the one passed and sees the fight window at once; a tap on a boss leads to the versus screen,
// where a hero is dragged to another cell and the challenge fought, and back in the town the own hit floats over the
// boss, the cool-down refuses the next tap and the rankings slide out; the leader summons an absent member in the
// editor and sends the helpers, the window ends into its result, its rankings and rewards, and the guild gathers
// again; a refused refresh or a dropped connection is followed by the next refresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Database.h"
#include "Server.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild_boss/GuildBossChooseStageLayer.h"
#include "game/features/guild_boss/GuildBossMainLayer.h"
#include "game/features/guild_boss/GuildBossManager.h"
#include "game/features/guild_boss/YanWuEditorLayer.h"
#include "game/features/guild_boss/YanWuZhaoJiLayer.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/trials/WuLinEnemyHurtLayer.h"
#include "game/fight/FightManager.h"
#include "game/guild/GuildScreensSupport.h"
#include "game/guild_boss/GuildBossSupport.h"
#include "guild_boss/GuildBoss.h"
#include "messages/guild_boss.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/ScreenBoxes.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/SharedState.h"

namespace nf::test::guild_boss_journey {
namespace {

using guild_boss::GuildBossManager;

/// A deputy of a guild whose boss has been triggered.
void deputyOfTriggered(server::Server& s) {
    addCharacter(s, "deputy", 30);
    const auto guildId = server::world::foundGuild(s, accountOf(s, "deputy"), "铁衣门", "2_3_5_1").value();
    auto g = *server::world::guild(s.db(), guildId);
    g.level = 4;
    server::world::saveGuild(s.db(), g);
    server::world::setPost(s.db(), guildId, accountOf(s, "deputy"), server::world::Post::Deputy);
    server::guild_boss::addProgress(s, guildId, 1000);
}

/// The same deputy's guild, having passed stage 1 in an earlier window.
void deputyOfTriggeredPastStage1(server::Server& s) {
    deputyOfTriggered(s);
    s.db().exec("UPDATE guild_boss SET pass_stage = 1");
}

/// The founder (the leader) of a guild whose boss has been triggered, with a cast member away for days in it.
void leaderOfTriggered(server::Server& s) {
    addCharacter(s, "bossleader", 30);
    const auto guildId = server::world::foundGuild(s, accountOf(s, "bossleader"), "铁衣门", "2_3_5_1").value();
    auto g = *server::world::guild(s.db(), guildId);
    g.level = 4;
    server::world::saveGuild(s.db(), g);
    const auto away = server::world::cast(s).players().at(20).playerId;  // away for more than three days
    server::world::leave(s.db(), away);
    server::world::join(s, guildId, away);
    server::guild_boss::addProgress(s, guildId, 1000);
}

/// From the town: the main screen opened, the first stage chosen, and the window shown at the next refresh.
bool openWindow(JourneyPlayer& player) {
    the<GuildBossManager>().openMainLayer();
    if (!player.waitFor("GuildBossMainLayer") || !player.tap("btn_kqyw")) return false;
    if (!player.waitFor("GuildBossChooseStageLayer") || !player.tap("btn_ok")) return false;
    player.wait(61);  // the stage's answer stores nothing: the next periodic refresh shows the window
    return player.find("panel_kaiqi") && player.find("panel_kaiqi")->isVisible();
}

/// The floating hits now shown on the main screen, by where they float.
std::vector<Vec2> floatingHits(JourneyPlayer& player) {
    std::vector<Vec2> at;
    if (auto* layer = player.find("panel_hurt"))
        for (const auto& child : layer->getChildren())
            if (dynamic_cast<trials::WuLinEnemyHurtLayer*>(child.get())) at.push_back(child->getPosition());
    return at;
}

QKWidget* inItem(QKWidget* item, std::string_view path) {
    return item ? dynamic_cast<QKWidget*>(Director::getChildByPath(item, path)) : nullptr;
}

TEST(GuildBossJourney, ADeputyOpensTheWindowAndABossLeadsToTheVersusScreen) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = deputyOfTriggeredPastStage1});
    ASSERT_TRUE(enterTownAs(player, "deputy"));
    player.wait(2);
    the<GuildBossManager>().openMainLayer();
    ASSERT_TRUE(player.waitFor("GuildBossMainLayer"));
    EXPECT_EQ(the<GuildBossManager>().getActivityState(), GuildBossManager::ActivityState_2);
    EXPECT_TRUE(player.find("tipcanopentime")->isVisible());

    ASSERT_TRUE(player.tap("btn_kqyw"));
    ASSERT_TRUE(player.waitFor("GuildBossChooseStageLayer"));
    player.settle();
    auto* choice = dynamic_cast<guild_boss::GuildBossChooseStageLayer*>(player.top());
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->curSelectStage(), 1) << "the stage passed is chosen at opening";
    // Stage 2, one above the stage passed, can be chosen; stage 3 is locked.
    ASSERT_TRUE(scrollToTappable(player, *static_cast<QKWidget*>(choice->list().view()),
                                 *inItem(choice->list().itemAt(1), "bg_wxz.btn_xz")));
    ASSERT_TRUE(player.tap(*inItem(choice->list().itemAt(1), "bg_wxz.btn_xz")));
    EXPECT_EQ(choice->curSelectStage(), 2);
    EXPECT_FALSE(inItem(choice->list().itemAt(2), "bg_wxz.btn_xz")->isVisible());
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("GuildBossMainLayer"));
    // The stage's answer stores nothing, but the state pushed with the window's opening asks for the main info at
    // once: the window shows within moments, not at the periodic refresh a minute later.
    player.wait(3);
    EXPECT_EQ(the<GuildBossManager>().getActivityState(), GuildBossManager::ActivityState_3);
    EXPECT_TRUE(player.find("panel_kaiqi")->isVisible());
    EXPECT_FALSE(player.find("panel_wkq")->isVisible()) << "the ready countdown is gone with its panel";
    EXPECT_EQ(the<GuildBossManager>().getMianInfo().stage, 2);

    ASSERT_TRUE(player.tap("panel_kaiqi.panel_boss"));
    ASSERT_TRUE(player.waitFor("GuildBossVSLayer"));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("GuildBossMainLayer"));
}

TEST(GuildBossJourney, AFallenProtectorsReviveCountdownStandsAboveItsPortrait) {
    JourneyPlayer player({.start = JourneyOptions::Start::Blank});
    tellGuild();
    tellActivity({});  // the left protector fell five minutes ago and revives in its time
    the<GuildBossManager>().showMainLayer();
    ASSERT_TRUE(player.waitFor("GuildBossMainLayer"));
    player.wait(0.5);
    int reviving = 0;
    for (const char* side : {"panel_roleleft", "panel_roleright", "panel_rolez"}) {
        SCOPED_TRACE(side);
        const auto* countdown = player.find(std::string(side) + ".txt_yj");
        if (!countdown->isVisible()) continue;
        reviving += 1;
        const Rect portrait = player.find(std::string(side) + ".img_role")->getWorldBoundingBox();
        EXPECT_FALSE(overlap(countdown->getWorldBoundingBox(), portrait))
            << "复活 and its time sat on the portrait's edge";
    }
    EXPECT_EQ(reviving, 1);
}

TEST(GuildBossJourney, ARefusedRefreshIsFollowedByTheNextOne) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = deputyOfTriggered});
    ASSERT_TRUE(enterTownAs(player, "deputy"));
    the<GuildBossManager>().openMainLayer();
    ASSERT_TRUE(player.waitFor("GuildBossMainLayer"));
    player.refuseNext<c2s::GUILD_BOSS_REQUEST>(1);
    player.wait(61);
    player.takeFaults();
    auto* screen = dynamic_cast<guild_boss::GuildBossMainLayer*>(player.top());
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->isRequestBrush()) << "the refusal frees the refresh";
    const int before = sentCount(player, "GUILD_BOSS_REQUEST");
    player.wait(61);
    EXPECT_EQ(sentCount(player, "GUILD_BOSS_REQUEST"), before + 1);
}

TEST(GuildBossJourney, AChallengeFoughtFloatsTheOwnHitOnTheReturnAndTheRankingsSlideOut) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = deputyOfTriggered});
    ASSERT_TRUE(enterTownAs(player, "deputy"));
    ASSERT_TRUE(openWindow(player));
    ASSERT_TRUE(player.tap("panel_kaiqi.panel_roleleft"));
    ASSERT_TRUE(player.waitFor("GuildBossVSLayer"));
    player.settle();

    // A hero dragged onto an empty cell moves there once the server answers.
    auto& lineup = player.game().get<lineup::StrategyManager>();
    int from = 0, to = 0;
    for (int p = 1; p <= 9; ++p) {
        if (!from && lineup.getList().at(p) != 0) from = p;
        if (lineup.getList().at(p) == 0 && (!to || p == 7)) to = p;
    }
    ASSERT_NE(from, 0);
    ASSERT_NE(to, 0);
    const auto moved = lineup.getList().at(from);
    const int moves = sentCount(player, "CHANGE_INDEX");
    player.drag(centreOf(*player.find("panel_buzhen.panel_item" + std::to_string(from))),
                centreOf(*player.find("panel_buzhen.panel_item" + std::to_string(to))));
    ASSERT_TRUE(player.waitFor([&] { return lineup.getList().at(to) == moved; }, "the move"));
    EXPECT_EQ(sentCount(player, "CHANGE_INDEX"), moves + 1);
    EXPECT_EQ(lineup.getList().at(from), 0);

    // The challenge is a fight of its own; the own hit waits for the town and floats over the boss.
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(skipFightToResult(player)) << player.topName();
    EXPECT_EQ(the<fight::FightManager>().fightBeginInfo->fighttype, 7);
    // Its result shows who fought: the line-up's heroes and the team, at the experience they had.
    ASSERT_TRUE(player.waitFor(
        [&] {
            auto* hero = player.find("rewardPanel.roleImg1");
            return hero && hero->isVisible();
        },
        "the heroes on the result"));
    EXPECT_TRUE(player.find("teamExpBg")->isVisible());
    auto* gained = dynamic_cast<QKLabel*>(player.find("rewardPanel.roleImg1.expLabel"));
    ASSERT_TRUE(gained);
    EXPECT_EQ(gained->getText(), data::stringUtils::format(data::text("common_exp_add"), 0).value_or(""));
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(player.waitFor([&] { return !floatingHits(player).empty(); }, "the own hit floating"))
        << player.topName();
    EXPECT_EQ(floatingHits(player).front().x, 41) << "over the left-hand boss";
    auto* screen = dynamic_cast<guild_boss::GuildBossMainLayer*>(player.top());
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->heldHit());

    // Once the refresh has told the challenge's time, the cool-down refuses the next tap.
    player.wait(61);
    ASSERT_TRUE(player.tap("panel_kaiqi.panel_roleleft"));
    EXPECT_TRUE(toastSays(player, data::text("GuildBoss_main_tzcold")));
    EXPECT_EQ(player.topName(), "GuildBossMainLayer");

    // The rankings slide out with the own line; the refresh button asks again and says so.
    ASSERT_TRUE(player.tap("btn_jifen"));
    ASSERT_TRUE(player.waitFor(
        [&] { return screen->rankingsOut() && the<GuildBossManager>().getHurtRank().myPlayerId.value_or(0) > 0; },
        "the damage ranking"));
    player.wait(0.5);  // slid out
    EXPECT_EQ(player.find("img_di")->getPositionX(), guild_boss::GuildBossMainLayer::kPanelOut);
    auto* own = dynamic_cast<QKLabel*>(player.find("txt_paiming.txt_num"));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->getText(), "1");
    ASSERT_TRUE(player.tap("btn_shuaxin"));
    EXPECT_TRUE(player.waitFor([&] { return toastSays(player, data::text("GuildBoss_rank_shuaxin_tip")); },
                               "the refresh's toast"));
    ASSERT_TRUE(player.tap("btn_cishu"));
    ASSERT_TRUE(player.waitFor([&] { return the<GuildBossManager>().getAttNumRank().has_value(); }, "attacks"));
    player.settle();
    EXPECT_EQ(screen->currTabType(), guild_boss::GuildBossMainLayer::TABTYPE_CISHU);
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("txt_shanghai.txt_num"))->getText(), "1") << "one attack";
    ASSERT_TRUE(player.tap("btn_cishu"));
    player.wait(0.5);
    EXPECT_FALSE(screen->rankingsOut());
    EXPECT_EQ(player.find("img_di")->getPositionX(), 0);
}

TEST(GuildBossJourney, TheLeaderSendsAnAbsentMemberAndTheWindowEndsIntoItsResult) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = leaderOfTriggered});
    ASSERT_TRUE(enterTownAs(player, "bossleader"));
    ASSERT_TRUE(openWindow(player));

    // The summary's first column is the left-hand boss: its editor lists the absent member, who is summoned.
    ASSERT_TRUE(player.tap("btn_zzzj"));
    ASSERT_TRUE(player.waitFor("YanWuZhaoJi"));
    player.settle();
    auto* summary = dynamic_cast<guild_boss::YanWuZhaoJiLayer*>(player.top());
    ASSERT_TRUE(summary && summary->columnList(1).itemAt(0));
    ASSERT_TRUE(player.tap(*summary->columnList(1).itemAt(0)));
    ASSERT_TRUE(player.waitFor("YanWuEditor"));
    player.settle();
    auto* editor = dynamic_cast<guild_boss::YanWuEditorLayer*>(player.top());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->typeIndex(), GuildBossManager::BossType_2);
    ASSERT_EQ(editor->candidates().size(), 1u) << "only the member away for days";
    ASSERT_TRUE(player.tap(*inItem(editor->candidateList().itemAt(0), "btn_jia")));
    ASSERT_TRUE(player.waitFor([&] { return the<GuildBossManager>().getBossHelpInfo()[2].size() == 1; }, "helper"));
    player.settle();
    EXPECT_TRUE(editor->candidates().empty());
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("YanWuZhaoJi"));
    player.settle();
    auto* filled = inItem(summary->columnList(1).itemAt(0), "img_putong");
    ASSERT_TRUE(filled);
    EXPECT_TRUE(filled->isVisible()) << "the summary shows the new helper";

    // Too early for the helpers' attack; once the time has come, one number floats over the boss they help.
    ASSERT_TRUE(player.tap("btn_zzjg"));
    EXPECT_TRUE(toastSays(player, data::text("GuildBoss_main_helpAttackLimit")));
    EXPECT_EQ(sentCount(player, "GUILD_BOSS_HELP_BATTLE_REQUEST"), 0);
    ASSERT_TRUE(player.moveServerClockAndReLogin(600));
    the<GuildBossManager>().openMainLayer();
    ASSERT_TRUE(player.waitFor("GuildBossMainLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_zzzj"));
    ASSERT_TRUE(player.waitFor("YanWuZhaoJi"));
    ASSERT_TRUE(player.tap("btn_zzjg"));
    ASSERT_TRUE(player.waitFor([&] { return floatingHits(player).size() == 1; }, "the helpers' hit"))
        << player.topName();
    EXPECT_EQ(floatingHits(player).front().x, 41);
    EXPECT_EQ(player.topName(), "GuildBossMainLayer") << "the summary closes with the attack";

    // The clock ends the window: the result with its countdown, the rankings, the first kills and the rewards.
    ASSERT_TRUE(player.moveServerClockAndReLogin(7200));
    the<GuildBossManager>().openMainLayer();
    ASSERT_TRUE(player.waitFor("GuildBossMainLayer"));
    player.settle();
    EXPECT_EQ(the<GuildBossManager>().getActivityState(), GuildBossManager::ActivityState_1);
    EXPECT_TRUE(player.find("panel_kaiqi.panel_boss.img_ywsb")->isVisible()) << "the main boss stood";
    EXPECT_TRUE(player.find("bg_sysj")->isVisible());
    EXPECT_FALSE(player.find("bg_time")->isVisible());
    ASSERT_TRUE(player.tap("btn_paihang"));
    ASSERT_TRUE(player.waitFor("GuildBossRankLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_jdsp"));
    ASSERT_TRUE(player.waitFor("GuildBossFirstKillRankLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("GuildBossRankLayer"));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("GuildBossMainLayer"));
    ASSERT_TRUE(player.tap("btn_jiangli"));
    ASSERT_TRUE(player.waitFor("YanWuRewardLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("tab_shjl"));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("GuildBossMainLayer"));

    // After the show time the guild gathers again.
    ASSERT_TRUE(player.moveServerClockAndReLogin(3600));
    the<GuildBossManager>().openMainLayer();
    ASSERT_TRUE(player.waitFor("GuildBossMainLayer"));
    player.settle();
    EXPECT_EQ(the<GuildBossManager>().getActivityState(), GuildBossManager::ActivityState_0);
    EXPECT_FALSE(player.find("btn_kqyw")->isTouchEnabled()) << "grey while the progress gathers";
}

TEST(GuildBossJourney, MembersHitsFloatOverTheMainBossUntilItFallsAndTheResultShowsTheTimeTaken) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = leaderOfTriggered});
    ASSERT_TRUE(enterTownAs(player, "bossleader"));
    ASSERT_TRUE(openWindow(player));
    const auto member = server::world::cast(player.server()).players().at(20).playerId;
    ASSERT_TRUE(server::world::CastActs::run(player.server(), "guild_boss.hit", {.cast = member, .target = 0}));
    ASSERT_TRUE(player.waitFor([&] { return !floatingHits(player).empty(); }, "the member's hit floating"));
    EXPECT_EQ(floatingHits(player).front().x, 315) << "over the main boss";

    // The members fight on until the main boss falls: the window ends in success.
    for (int hit = 0; hit < 40; ++hit)
        server::world::CastActs::run(player.server(), "guild_boss.hit", {.cast = member, .target = 0});
    player.wait(61);
    ASSERT_EQ(the<GuildBossManager>().getActivityState(), GuildBossManager::ActivityState_1);
    player.settle();
    const auto& info = the<GuildBossManager>().getMianInfo();
    EXPECT_NE(info.result, 0);
    EXPECT_TRUE(player.find("panel_kaiqi.panel_boss.img_ywcg")->isVisible()) << "the success mark";
    EXPECT_FALSE(player.find("panel_kaiqi.panel_boss.img_ywsb")->isVisible());
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("panel_kaiqi.panel_boss.txt_jindunumber"))->getText(), "0%");
    ASSERT_TRUE(player.find("bg_time")->isVisible());
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("bg_time.txt_time"))->getText(),
              guild::FactionManager::getTimeString(double(info.endTime - info.openTime)))
        << "the time the guild took";
}

TEST(GuildBossJourney, AConnectionDroppedInTheWindowIsFollowedByTheNextRefresh) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = deputyOfTriggered});
    ASSERT_TRUE(enterTownAs(player, "deputy"));
    ASSERT_TRUE(openWindow(player));
    player.dropNext(c2s::GUILD_BOSS_REQUEST::code);
    player.wait(61);
    ASSERT_TRUE(player.waitFor("GuildBossMainLayer"));
    player.wait(5);
    player.takeFaults();
    auto* screen = dynamic_cast<guild_boss::GuildBossMainLayer*>(player.top());
    ASSERT_TRUE(screen);
    const int before = sentCount(player, "GUILD_BOSS_REQUEST");
    player.wait(61);
    EXPECT_GT(sentCount(player, "GUILD_BOSS_REQUEST"), before) << "the refreshes go on";
    EXPECT_FALSE(screen->isRequestBrush());
    EXPECT_TRUE(player.find("panel_kaiqi")->isVisible());
}

}  // namespace
}  // namespace nf::test::guild_boss_journey
