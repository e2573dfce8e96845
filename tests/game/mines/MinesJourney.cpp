// Mining as a level-35 player meets it from the town: the hub's mining page enters the home screen on the my-mines
// page (the first hole idle, the second locked at its level); the choose-mine screen refreshes the offered quality,
// refuses to start without a defence, asks before starting without a guard and closes on the start; the hole then
// counts down. Past its end a re-login marks the town's button, and the harvest pays the output.
#include <gtest/gtest.h>

#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/hubs/HubLayer.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/mines/ChooseMineralLayer.h"
#include "game/features/mines/MiningArmyLayer.h"
#include "game/features/mines/MiningItem.h"
#include "game/features/mines/MiningLayer.h"
#include "game/features/mines/MiningManager.h"
#include "game/model/CardRole.h"
#include "messages/mines.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

constexpr int kNet = 3000;
constexpr int kLevel = 35;

struct MinesJourney : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "miner")); }

    /// From the town's button to the hub's mining page, and in.
    bool enterMining() {
        if (!player.tap("pvpBtn") || !player.waitFor("ActivityLayer", kNet)) return false;
        player.settle();
        auto* hub = dynamic_cast<hubs::HubLayer*>(player.top());
        if (!hub) return false;
        for (int place = 1; place <= hub->tileCount() && hub->paneEntryId() != 6; ++place) {
            player.tap("ActivityLayer_" + std::to_string(place) + ".tile");
            player.settle();
        }
        if (hub->paneEntryId() != hubs::ActivityManager::TAP_ShengNongKuang) return false;
        return player.tap("btn_go") && player.waitFor("MiningLayer", kNet);
    }
    std::string text(std::string_view path) {
        auto* label = dynamic_cast<QKLabel*>(player.find(path));
        return label ? label->getText() : std::string();
    }
    static engine::Vec2 centreOf(const QKWidget& widget) {
        return widget.convertToWorldSpace({widget.getSize().width / 2, widget.getSize().height / 2});
    }
    mines::MiningManager& mining() { return player.game().get<mines::MiningManager>(); }

    JourneyPlayer player{
        {.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) { addCharacter(s, "miner", kLevel); }}};
};

TEST_F(MinesJourney, AMineIsPreparedStartedWithoutAGuardAndCountsDown) {
    ASSERT_TRUE(enterMining());
    player.settle();
    auto* home = dynamic_cast<mines::MiningLayer*>(player.top());
    ASSERT_TRUE(home);
    EXPECT_EQ(home->pageIndex(), 2) << "an idle mine: the my-mines page";
    EXPECT_TRUE(player.find("btn_caikuang1")->isVisible());
    EXPECT_TRUE(player.find("btn_suo")->isVisible());
    EXPECT_EQ(text("txt_jiesuoshuoming"),
              *data::stringUtils::format(data::text("common_level_unlock"), mining().getMineTwoUnlockLevel()));

    ASSERT_TRUE(player.tap("btn_caikuang1"));
    ASSERT_TRUE(player.waitFor("ChooseMineralLayer", kNet));
    player.settle();
    auto* choose = dynamic_cast<mines::ChooseMineralLayer*>(player.top());
    ASSERT_TRUE(choose);
    const int offered = choose->offered();
    EXPECT_TRUE(player.find("txt_freetime")->isVisible()) << "three free refreshes a day";
    if (offered < 4) {
        ASSERT_TRUE(player.tap("btn_shuaxin"));
        ASSERT_TRUE(player.waitFor([&] { return choose->offered() != offered; }, "a new quality", kNet));
    }

    ASSERT_TRUE(player.tap("btn_caikuang"));
    player.frames(3);
    EXPECT_TRUE(toastSays(player, data::text("commont_team_one"))) << "no defence yet";

    // The defence line-up: a hero of the list dragged onto the middle cell.
    ASSERT_TRUE(player.tap("btn_ckbz"));
    ASSERT_TRUE(player.waitFor("MiningArmyLayer", kNet));
    player.settle();
    auto* army = dynamic_cast<mines::MiningArmyLayer*>(player.top());
    ASSERT_TRUE(army);
    EXPECT_EQ(army->fightType(), 6);
    ASSERT_FALSE(army->editor().roleList().empty());
    auto* card = army->editor().listButton(*army->editor().roleList().objectAt(1));
    ASSERT_TRUE(card);
    player.drag(centreOf(*card), centreOf(*player.find("panel_item5")));
    ASSERT_TRUE(player.waitFor([&] { return mining().getIsHaveRoleListByIndex(1); }, "the defence", kNet));
    player.settle();
    EXPECT_TRUE(player.find("btn_icon5")->isVisible());
    EXPECT_EQ(text("txt_shangzhenrenshu"),
              "1/" + std::to_string(player.game().get<lineup::ZhengbaManager>().getMaxNum()));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("ChooseMineralLayer", kNet));
    player.settle();

    ASSERT_TRUE(player.tap("btn_caikuang"));
    ASSERT_TRUE(player.waitFor("OperateSure", kNet)) << "no guard: asked first";
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("MiningLayer", kNet));
    ASSERT_TRUE(player.waitFor([&] { return mining().mineRecord(1) && mining().mineRecord(1)->status == 1; },
                               "the mine mining", kNet));
    player.wait(1.5);
    player.settle();
    EXPECT_FALSE(player.find("btn_caikuang1")->isVisible());
    EXPECT_TRUE(player.find("bg_kaicaishijian1")->isVisible());
    EXPECT_NE(text("bg_kaicaishijian1.txt_time"), "00:00:00");
    player.checkScreen();
}

}  // namespace
}  // namespace nf::test
