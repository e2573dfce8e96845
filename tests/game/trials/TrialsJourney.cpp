// The bloody battle as a player meets it, against the stand-in: the hub's 雁门关 tile and its page's way in open the
// map on page 1 (stage 1 to fight, the rest locked, the boxes closed); a locked stage names the one to beat; stage 1
// opens its versus screen with both line-ups and their bars, a drag between own stations moves a hero, and the
// challenge closes the screen and runs the fight; afterwards stage 1 shows beaten with its stars, stage 2 is current,
// stage 1 reopens without its challenge, and stage 2's versus screen shows the hit points the fight left.
#include <gtest/gtest.h>

#include <variant>

#include "Server.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/hubs/HubLayer.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/trials/BloodFightManager.h"
#include "game/features/trials/BloodybattleMainLayer.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "messages/trials.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::test {
namespace {

using trials::BloodFightManager;

constexpr int kNet = 3000;

class TrialsJourney : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "bloody")); }
    BloodFightManager& bloody() { return player.game().get<BloodFightManager>(); }
    std::string label(QKWidget* widget) {
        auto* l = dynamic_cast<QKLabel*>(widget);
        return l ? l->getText() : "(none)";
    }
    /// Town -> the hub's 雁门关 tile -> its page's way in -> the map.
    void openMap() {
        ASSERT_TRUE(player.tap("pvpBtn"));
        ASSERT_TRUE(player.waitFor("ActivityLayer"));
        player.settle();
        auto* hub = dynamic_cast<hubs::ActivityLayer*>(player.top());
        ASSERT_TRUE(hub);
        const auto place =
            player.game().get<hubs::ActivityManager>().getIndexById(hubs::ActivityManager::TAP_EverQuest);
        ASSERT_TRUE(place);
        // The pass stands low in the column: scrolled to its end, as a player would.
        hub->setTableViewTop(1);
        player.settle();
        ASSERT_TRUE(player.tap("ActivityLayer_" + std::to_string(*place) + ".tile"));
        player.settle();
        ASSERT_EQ(hub->paneEntryId(), hubs::ActivityManager::TAP_EverQuest);
        ASSERT_TRUE(player.tap("btn_go"));
        ASSERT_TRUE(player.waitFor("BloodybattleMainLayer", kNet));
        player.settle();
    }
    QKWidget* node(int n) { return player.find("mission_node_" + std::to_string(n)); }
    /// The own station's bar on the versus screen, in percent; -1 when it is hidden.
    float ownBar(int position) {
        auto* bar = dynamic_cast<QKLoadingBar*>(player.find("panel_buzhen.panel_item" + std::to_string(position) +
                                                            ".bar_xuetiao" + std::to_string(position)));
        return bar && bar->isVisible() ? bar->getPercent() : -1;
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& server) { addAdvancedCharacter(server, "bloody"); }}};
};

TEST_F(TrialsJourney, AStageBeatenMovesTheRunOnAndItsHitPointsCarryIntoTheNextVersusScreen) {
    openMap();
    auto* map = dynamic_cast<trials::BloodybattleMainLayer*>(player.top());
    ASSERT_TRUE(map);
    EXPECT_EQ(map->currentPage(), 1);
    ASSERT_TRUE(node(1) && node(2));
    EXPECT_EQ(label(player.find("cur_mission.txt_name")), data::text("bloodBattleMainLayer_ketiaozhan"));
    for (int s = 2; s <= 24; ++s) EXPECT_EQ(bloody().getPlayerStaus(s), BloodFightManager::PLAYER_LOCK) << s;
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(bloody().getBox(k)->got, BloodFightManager::kBoxLocked) << k;

    // A locked stage names the enemy to beat first and asks for nothing.
    const int asked = sentCount(player, "QUERY_BLOODY_ENEMY_INFO");
    ASSERT_TRUE(player.tap(*node(2)));
    player.settle();
    EXPECT_EQ(sentCount(player, "QUERY_BLOODY_ENEMY_INFO"), asked);
    EXPECT_TRUE(toastSays(
        player, data::stringUtils::format(data::text("bloodBattleMainLayer_please_fight"), bloody().getPlayer(1)->name)
                    .value_or("?")));

    // Stage 1's versus screen: both sides drawn, full bars on the own side.
    ASSERT_TRUE(player.tap(*node(1)));
    ASSERT_TRUE(player.waitFor("BloodybattleOtherArmyVSLayer", kNet));
    player.waitFor([&] { return bloody().getFightRoleNum() > 0; }, "the bloody line-up", kNet);
    player.settle();
    int own = 0;
    for (int p = 1; p <= 9; ++p)
        if (bloody().getList().at(p) != 0) {
            ++own;
            EXPECT_FLOAT_EQ(ownBar(p), 100.f) << p;
        }
    EXPECT_GT(own, 0);
    EXPECT_TRUE(player.find("panel_buzhen1.txt_name")->isVisible());
    EXPECT_TRUE(player.find("btn_challenge")->isVisible());

    // A drag from a filled station to an empty one moves the hero there.
    int from = 0, to = 0;
    for (int p = 1; p <= 9; ++p) {
        if (!from && bloody().getList().at(p) != 0) from = p;
        if (!to && bloody().getList().at(p) == 0) to = p;
    }
    ASSERT_TRUE(from && to);
    const auto moved = bloody().getList().at(from);
    const auto centre = [&](int p) {
        auto* cell = player.find("panel_buzhen.panel_item" + std::to_string(p));
        return cell->convertToWorldSpace({cell->getSize().width / 2, cell->getSize().height / 2});
    };
    player.drag(centre(from), centre(to), 12);
    player.waitFor([&] { return bloody().getList().at(to) == moved; }, "the moved hero", kNet);
    EXPECT_EQ(bloody().getList().at(to), moved);

    // The challenge closes the versus screen and fights; the map moves on.
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(skipFightToResult(player));
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(player.waitFor("BloodybattleMainLayer", kNet));
    player.waitFor([&] { return bloody().getMissionIndex() == 2; }, "stage 2 current", kNet);
    player.settle();
    EXPECT_EQ(bloody().getPlayerStaus(1), BloodFightManager::PLAYER_PASS);
    EXPECT_TRUE(player.find("pre_mission")) << "stage 1 drawn beaten, with its stars";
    EXPECT_TRUE(player.find("cur_mission"));

    // Stage 1 again: no challenge. Stage 2: the bars where the fight left them.
    ASSERT_TRUE(player.tap(*node(1)));
    ASSERT_TRUE(player.waitFor("BloodybattleOtherArmyVSLayer", kNet));
    player.settle();
    EXPECT_FALSE(player.find("btn_challenge")->isVisible());
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("BloodybattleMainLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap(*node(2)));
    ASSERT_TRUE(player.waitFor("BloodybattleOtherArmyVSLayer", kNet));
    player.settle();
    EXPECT_TRUE(player.find("btn_challenge")->isVisible());
    for (int p = 1; p <= 9; ++p) {
        const auto fighter = bloody().getRoleByIndex(p);
        if (!fighter) continue;
        const auto* hero = std::get_if<model::HeroPtr>(&*fighter);
        if (!hero || (*hero)->blood_maxHp <= 0) continue;
        EXPECT_NEAR(ownBar(p), 100.0 * double((*hero)->blood_curHp) / double((*hero)->blood_maxHp), 0.01) << p;
    }
}

TEST_F(TrialsJourney, ADroppedConnectionClosesTheVersusScreenAndLeavesTheMapWhole) {
    openMap();
    ASSERT_TRUE(node(1));
    ASSERT_TRUE(player.tap(*node(1)));
    ASSERT_TRUE(player.waitFor("BloodybattleOtherArmyVSLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.reLogin());
    EXPECT_EQ(player.topName(), "BloodybattleMainLayer");
    EXPECT_EQ(bloody().getMissionIndex(), 1);
    EXPECT_TRUE(node(1)) << player.topName();
}

}  // namespace
}  // namespace nf::test
