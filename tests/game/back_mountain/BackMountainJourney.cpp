// The back mountain played against the stand-in: the leader of a prepared guild opens zone 1 from the home map's
// entry, taps its first checkpoint (a fresh zone refresh, the lock, the detail at 02:00), fights it, and comes back
// to the detail for the second challenge, which closes it and gives the lock back; the damage reward and the two
// rankings follow. The failure roads: another member's lock, a refused lock, the lock lapsing, a refused challenge
// that leaves no fight limit behind, a fight stalled past its ten minutes.
#include <gtest/gtest.h>

#include "Database.h"
#include "Server.h"
#include "game/common/BaseScene.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/back_mountain/HoushanBossDetail.h"
#include "game/features/back_mountain/HoushanManager.h"
#include "game/features/guild/FactionManager.h"
#include "game/fight/FightManager.h"
#include "game/fight/rules/FightRoundManager.h"
#include "game/guild/GuildScreensSupport.h"
#include "messages/back_mountain.h"
#include "messages/guild.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/ScreenBoxes.h"
#include "widgets/QKLabel.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/SharedState.h"

namespace nf::test {
namespace {

using back_mountain::HoushanManager;

/// The leader of a level-3 guild with prosperity for its first zone, and one cast member in it.
void leaderOfPrepared(server::Server& s) {
    addCharacter(s, "hsleader", 30);
    const auto guildId = server::world::foundGuild(s, accountOf(s, "hsleader"), "青云会", "2_3_5_1").value();
    auto g = *server::world::guild(s.db(), guildId);
    g.level = 3, g.prosperity = 500;
    server::world::saveGuild(s.db(), g);
    const auto cast = server::world::cast(s).players().front().playerId;
    server::world::leave(s.db(), cast);
    server::world::join(s, guildId, cast);
}

/// Into the zone list by the home map's entry, zone 1 opened and its map shown.
bool openFirstZone(JourneyPlayer& player) {
    if (!enterTownAs(player, "hsleader")) return false;
    grantTourHeroes();
    the<guild::FactionManager>().openFactionFromHomeIcon();
    if (!player.waitFor("FactionHomeLayer")) return false;
    player.drag({1000, 300}, {600, 300});  // the back mountain stands right of the first view
    if (!player.tap("btn_hs") || !player.waitFor("ChapterListLayer")) return false;
    if (!player.tap("Panel_Zhanjie.btn_kaiqi") || !player.waitFor("OperateSure") || !player.tap("btn_ok")) return false;
    if (!player.waitFor(
            [&] {
                return player.find("Panel_Zhanjie.btn_jinru") && player.find("Panel_Zhanjie.btn_jinru")->isVisible();
            },
            "the opened zone's enter button"))
        return false;
    return player.tap("Panel_Zhanjie.btn_jinru") && player.waitFor("HoushanLayer");
}

/// Whether a label under the node shows the text.
bool showsText(const engine::Node& node, const std::string& text) {
    if (const auto* label = dynamic_cast<const QKLabel*>(&node); label && label->getText() == text) return true;
    for (const auto& child : node.getChildren())
        if (showsText(*child, text)) return true;
    return false;
}

/// Stops (or starts again) everything under the node that moves by its own actions and updates, as a device that
/// stalls a fight's drawing would; the timers of the screens keep running.
void freeze(engine::Node& node, bool on) {
    on ? node.pause() : node.resume();
    for (const auto& child : node.getChildren()) freeze(*child, on);
}

/// The first checkpoint tapped: the zone refreshed, the lock taken, the detail shown.
bool tapFirstCheckpoint(JourneyPlayer& player) {
    return player.tap("panel_list.btn_base") && player.waitFor("HoushanBossDetail");
}

TEST(BackMountainJourney, ALeaderOpensAZoneFightsItsFirstCheckpointTwiceAndClaimsTheReward) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = leaderOfPrepared});
    ASSERT_TRUE(openFirstZone(player)) << player.topName();
    const int refreshes = sentCount(player, "GAIN_GUILD_ZONE_INFO");
    ASSERT_TRUE(tapFirstCheckpoint(player)) << player.topName();
    EXPECT_EQ(sentCount(player, "GAIN_GUILD_ZONE_INFO"), refreshes + 1);
    EXPECT_EQ(sentCount(player, "LOCKED_ZONE"), 1);
    EXPECT_EQ(shownText(player, "Label_BossDetail_1"), "02:00");
    EXPECT_EQ(the<HoushanManager>().getHoushanChapterAndBossId().checkpointid, 101);

    ASSERT_TRUE(player.tap("btn_army"));
    ASSERT_TRUE(player.waitFor("ArmyLayer")) << player.topName();
    player.back();
    ASSERT_TRUE(player.waitFor("HoushanBossDetail"));

    ASSERT_TRUE(player.tap("btn_attack"));
    // The first visit opens with the checkpoint's begin tip.
    ASSERT_TRUE(player.waitFor("MissionTipLayer")) << player.topName();
    EXPECT_EQ(the<fight::FightManager>().fightBeginInfo->fighttype, 17);
    for (int line = 0; line < 4 && player.topName() == "MissionTipLayer"; ++line) player.tap("panel_bg");
    ASSERT_TRUE(skipFightToResult(player, "BossFightResultLayer")) << player.topName();
    player.wait(21);  // the boss result leaves by itself, and the short notice says so
    ASSERT_TRUE(player.waitFor("OperateSure")) << player.topName();
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("HoushanBossDetail")) << player.topName();
    EXPECT_EQ(sentCount(player, "UNLOCK_ZONE"), 0) << "one challenge left: the detail stays";

    ASSERT_TRUE(player.tap("btn_attack"));
    ASSERT_TRUE(skipFightToResult(player, "BossFightResultLayer")) << player.topName();
    ASSERT_TRUE(player.tap("leaveBtn"));
    EXPECT_TRUE(player.waitFor([&] { return sentCount(player, "UNLOCK_ZONE") == 1; }, "the lock given back"))
        << "both challenges used: the detail closes itself";
    ASSERT_TRUE(player.waitFor([&] { return player.topName() == "HoushanLayer"; }, "the zone map"));
    player.wait(1);
    EXPECT_EQ(sentCount(player, "UNLOCK_ZONE"), 1) << "once";
    EXPECT_EQ(the<HoushanManager>().challengesLeft(1), 0);

    ASSERT_TRUE(player.tap("btn_shph"));
    ASSERT_TRUE(player.waitFor("HoushanDamageRank"));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.tap("btn_zjph"));
    ASSERT_TRUE(player.waitFor("HoushanChapterRank"));
    ASSERT_TRUE(player.tap("btn_close"));
    if (the<guild::FactionManager>().isCanGetRewardByZoneId(1)) {
        ASSERT_TRUE(player.tap("btn_baoxiang"));
        ASSERT_TRUE(player.waitFor("HoushanReward"));
        ASSERT_TRUE(player.tap("Panel_Reward.btn_get"));
        EXPECT_TRUE(player.waitFor([&] { return sentCount(player, "DRAW_DPS_AWARD") == 1; }, "the claim"));
    }

    // Back on the list, the zones after the one under way are locked, and say what opens them.
    for (int i = 0; i < 3 && player.topName() != "ChapterListLayer"; ++i) {
        player.back();
        player.settle();
    }
    ASSERT_TRUE(settleOn(player, "ChapterListLayer"));
    std::vector<QKWidget*> locks, reasons;
    shownWidgets(*player.top(), "img_suo", locks);
    shownWidgets(*player.top(), "txt_suoding", reasons);
    ASSERT_FALSE(reasons.empty());
    EXPECT_EQ(locks.size(), reasons.size());
    EXPECT_EQ(dynamic_cast<QKLabel*>(reasons.front())->getText(), "通关第一章后开启");
}

/// The first node of that name under the node, at any depth.
const engine::Node* namedUnder(const engine::Node& node, std::string_view name) {
    for (const auto& child : node.getChildren()) {
        if (child->getName() == name) return child.get();
        if (const auto* found = namedUnder(*child, name)) return found;
    }
    return nullptr;
}

TEST(BackMountainJourney, TheMapsGlowsRingTheBossToFightAndTheChestFromBehindTheirPictures) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = leaderOfPrepared});
    ASSERT_TRUE(openFirstZone(player)) << player.topName();
    const auto* mark = namedUnder(*player.top(), "mission_attacking_anim");
    ASSERT_TRUE(mark && mark->isVisible()) << "the first checkpoint is the one to fight";
    EXPECT_TRUE(drawsBehindTheRest(*mark)) << "the fighting mark washed the boss's face pale";
    const auto* chest = player.find("btn_baoxiang");
    ASSERT_TRUE(chest);
    if (const auto* glow = chest->getChildByName("northClimbBox_anim")) {
        EXPECT_TRUE(drawsBehindTheRest(*glow)) << "the reward's glow washed the chest pale";
    }
}

TEST(BackMountainJourney, AnotherMembersLockRefusalsAndTheLapsedLockLeaveNothingBehind) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = leaderOfPrepared});
    ASSERT_TRUE(openFirstZone(player)) << player.topName();

    // A refused lock (someone fights there) toasts and fetches the whole back mountain again.
    player.refuseNext<c2s::LOCKED_ZONE>(17429);
    const int wholes = sentCount(player, "GUILD_ZONE_INFO");
    ASSERT_TRUE(player.tap("panel_list.btn_base"));
    EXPECT_TRUE(player.waitFor([&] { return sentCount(player, "GUILD_ZONE_INFO") == wholes + 1; }, "the refetch"));
    EXPECT_TRUE(toastSays(player, data::text("Zone_somebody_attacking")));
    player.wait(1);
    player.takeFaults();
    EXPECT_EQ(player.topName(), "HoushanLayer");

    // Waiting out the lock closes the detail with the two-minute notice, and gives nothing back.
    ASSERT_TRUE(tapFirstCheckpoint(player)) << player.topName();
    player.wait(121);
    ASSERT_TRUE(player.waitFor("OperateSure")) << player.topName();
    EXPECT_EQ(sentCount(player, "UNLOCK_ZONE"), 0);
    ASSERT_TRUE(player.tap("btn_ok"));

    // A refused challenge leaves no ten-minute limit behind.
    ASSERT_TRUE(player.waitFor("HoushanLayer"));
    ASSERT_TRUE(tapFirstCheckpoint(player)) << player.topName();
    player.refuseNext<c2s::CHALLENGE_GUILD_CHECKPOINT>(2275);
    ASSERT_TRUE(player.tap("btn_attack"));
    player.wait(1);
    // The refusal reads as the back mountain's own (the guild practice's codes are others).
    EXPECT_TRUE(toastSays(player, "关卡锁定已失效，请重新选择关卡"));
    player.takeFaults();
    auto* detail = dynamic_cast<back_mountain::HoushanBossDetail*>(player.top());
    ASSERT_TRUE(detail) << player.topName();
    EXPECT_FALSE(detail->fighting()) << "the refusal stops the limit";
    EXPECT_TRUE(detail->waiting()) << "and the lock's countdown runs again";
    // Ten minutes on nothing is left to interrupt the next fight, whatever its mode; the lock lapsed meanwhile.
    player.wait(601);
    EXPECT_FALSE(the<fight::FightManager>().callBackInterrupt);
    ASSERT_TRUE(player.waitFor("OperateSure")) << player.topName();
    ASSERT_TRUE(player.tap("btn_ok"));

    // Another member takes the zone's lock: the node shows the banner, and a tap takes nothing.
    ASSERT_TRUE(player.waitFor("HoushanLayer"));
    const auto cast = server::world::cast(player.server()).players().front().playerId;
    ASSERT_TRUE(server::world::CastActs::run(player.server(), "back_mountain.lock", {.cast = cast, .target = 1}));
    ASSERT_TRUE(player.waitFor([&] { return player.find("panel_list.bg_zhengzaitiaozhan")->isVisible(); },
                               "the banner of the member fighting"));
    const int locks = sentCount(player, "LOCKED_ZONE");
    ASSERT_TRUE(player.tap("panel_list.btn_base"));
    player.wait(1);
    EXPECT_EQ(sentCount(player, "LOCKED_ZONE"), locks) << "the refreshed zone shows it held: nothing more is sent";
    EXPECT_EQ(player.topName(), "HoushanLayer");
}

TEST(BackMountainJourney, AFightStalledPastTenMinutesEndsAsAnOvertimeAndTheNoticeFollowsOnTheReturn) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = leaderOfPrepared});
    ASSERT_TRUE(openFirstZone(player)) << player.topName();
    ASSERT_TRUE(tapFirstCheckpoint(player)) << player.topName();
    ASSERT_TRUE(player.tap("btn_attack"));
    ASSERT_TRUE(player.waitFor("MissionTipLayer")) << player.topName();
    for (int line = 0; line < 4 && player.topName() == "MissionTipLayer"; ++line) player.tap("panel_bg");
    auto& fights = the<fight::FightManager>();
    ASSERT_TRUE(player.waitFor("FightUiLayer", 3000)) << player.topName();

    // The fight stalls; the detail's limit runs on the town's scene and interrupts it at ten minutes.
    auto* scene = player.scene();
    ASSERT_TRUE(scene);
    freeze(*scene, true);
    player.wait(600);
    // The limit's one-second ticks lag the frames a little: the interrupt follows within seconds.
    EXPECT_TRUE(player.waitFor([&] { return fights.callBackInterrupt; }, "the limit's interrupt", 60 * 20));
    EXPECT_TRUE(fights.isFighting) << "still stalled";
    freeze(*scene, false);
    ASSERT_TRUE(player.waitFor("BossFightResultLayer", 30 * 240)) << player.topName();
    ASSERT_TRUE(fights.getFightRoundMgr());
    EXPECT_TRUE(fights.getFightRoundMgr()->bOverTime) << "ended as an overtime";

    // Back in the town the detail closes with the ten-minute notice.
    ASSERT_TRUE(
        player.waitFor([&] { return player.find("leaveBtn") && !player.whyNotTappable(*player.find("leaveBtn")); },
                       "the result's buttons"));
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(player.waitFor("OperateSure")) << player.topName();
    EXPECT_TRUE(
        showsText(*player.top(), data::stringUtils::format(data::text("Zone_time_out_ten_minute"), 10).value_or("")));
    ASSERT_TRUE(player.tap("btn_ok"));
    EXPECT_TRUE(player.waitFor("HoushanLayer")) << player.topName();
}

}  // namespace
}  // namespace nf::test
