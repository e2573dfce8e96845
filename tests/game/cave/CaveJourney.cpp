// The north cave as a player meets it, against the stand-in: from the tower's floor list into the cave, a floor
// fought with an option accepted, the round finished and its chest opened, a buff bought that moves the map on to the
// next round, and the daily reset that starts a new run once and is then refused; the stand-in keeps the run. A refused
// challenge and a lost floor cost nothing won: the lost run waits, failed, through a re-login, until a reset.
#include <gtest/gtest.h>

#include <algorithm>

#include "Server.h"
#include "game/connection/CommonManager.h"
#include "game/data/Texts.h"
#include "game/features/cave/ClimbChooseLayer.h"
#include "game/features/cave/ClimbNorthMountainLayer.h"
#include "game/features/cave/NorthClimbManager.h"
#include "game/features/cave/NorthMountainDetailLayer.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/tower/ClimbManager.h"
#include "game/fight/FightManager.h"
#include "game/model/MainPlayer.h"
#include "messages/cave.h"
#include "support/HubSteps.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/PopupLayout.h"
#include "support/ScreenBoxes.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

using cave::CaveState;
using cave::NorthClimbManager;

constexpr int kLevel = 20;       // the hub then shows the tower's tile without scrolling
constexpr int kTowerFloor = 11;  // ten floors passed: the cave opens

void prepare(server::Server& server) {
    addCharacter(server, "delver", kLevel);
    auto& db = server.db();
    db.exec("CREATE TABLE IF NOT EXISTS tower_progress (account INTEGER PRIMARY KEY, cur INTEGER)");
    const auto id = *db.scalar("SELECT id FROM accounts WHERE user_id = ?", {std::string("delver")});
    db.exec("INSERT INTO tower_progress (account, cur) VALUES (?, ?)", {id, std::int64_t{kTowerFloor}});
}

class CaveJourney : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(enterTownAs(player, "delver"));
        // Heroes at the character's level and raised some stars, who weigh more than the first round's floors ask.
        player.server().db().exec("UPDATE heroes SET level = ?, star = 3 WHERE account = ?",
                                  {std::int64_t{kLevel}, player.account("delver")->id});
    }
    NorthClimbManager& north() { return player.game().get<NorthClimbManager>(); }
    std::string label(std::string_view path) {
        auto* l = dynamic_cast<QKLabel*>(player.find(path));
        return l ? l->getText() : "(no " + std::string(path) + ")";
    }
    /// Town -> hub -> tower page -> floor list -> the cave's button -> the cave.
    void openCave() {
        ASSERT_TRUE(openActivityEntry(player, hubs::ActivityManager::TAP_Climb));
        ASSERT_TRUE(player.tap("btn_go"));
        ASSERT_TRUE(player.waitFor("ClimbMountainListLayer", kNet));
        player.settle();
        ASSERT_TRUE(player.tap("btn_qubeiku"));
        ASSERT_TRUE(player.waitFor("ClimbNorthMountainLayer", kNet));
        player.settle();
    }
    /// The floor in view fought from the option popup, with the options given accepted.
    void fightFloor(std::initializer_list<int> options) {
        ASSERT_TRUE(player.tap("btn_attack2"));
        ASSERT_TRUE(player.waitFor("ClimbChooseLayer"));
        player.settle();
        for (int option : options) ASSERT_TRUE(player.tap("btn_tiaomu" + std::to_string(option)));
        // An accepted option's description shows white on its dark card, the others dark on light ones.
        for (int option = 1; option <= 2; ++option) {
            auto* text = dynamic_cast<QKLabel*>(player.find("btn_tiaomu" + std::to_string(option) + ".txt_shuoming"));
            ASSERT_TRUE(text);
            const bool accepted = std::find(options.begin(), options.end(), option) != options.end();
            const Color3 fill = text->getFontFillColor(), tint = text->getColor();
            const int shown = fill.r * tint.r / 255 + fill.g * tint.g / 255 + fill.b * tint.b / 255;
            EXPECT_EQ(shown, accepted ? 3 * 255 : 0) << option;
        }
        ASSERT_TRUE(player.tap("btn_kaishi"));
        ASSERT_TRUE(skipFightToResult(player)) << player.topName();
        // The victory counts the stars the map will keep, one and one per option, and lists what the floor pays.
        const auto& result = player.game().get<fight::FightManager>().fightResultInfo;
        ASSERT_TRUE(result);
        EXPECT_EQ(result->result, 1 + int(options.size()));
        EXPECT_FALSE(result->reslist.empty() && result->itemlist.empty()) << "no reward listed";
        ASSERT_TRUE(player.tap("leaveBtn"));
        ASSERT_TRUE(player.waitFor("ClimbNorthMountainLayer", kNet));
        player.settle();
    }
    std::int64_t storedNext() {
        const auto account = player.account("delver");
        return account ? player.server()
                             .db()
                             .scalar("SELECT next FROM cave_runs WHERE account = ?", {account->id})
                             .value_or(-1)
                       : -1;
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game, .prepare = prepare}};
};

TEST_F(CaveJourney, ARoundWithAnOptionAChestAndABuffThenAResetOnceADay) {
    openCave();
    EXPECT_EQ(label("txt_curIndex"), "1");
    // The floor panel's actions are built beside the map, so the layouts' check does not see them.
    EXPECT_EQ(marqueeBandButtons(player), std::vector<std::string>{}) << "under the marquee";
    EXPECT_EQ(north().mathFloorState(), CaveState::Fight);

    // Floor 1 with its first option accepted: two stars, and the option's reward on top of the victory's.
    fightFloor({1});
    EXPECT_EQ(north().floorRecord(1)->score, 2);
    EXPECT_EQ(north().floorMax, 2);
    fightFloor({});
    fightFloor({});
    // The round is over: its chest waits and the attack says so.
    EXPECT_EQ(north().mathFloorState(), CaveState::Chest);
    auto* map = dynamic_cast<cave::ClimbNorthMountainLayer*>(player.top());
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->detail().chestAnimated());
    // It glows from behind, the chest itself in sight: the glow alone, or in front, is a bright disc with no chest.
    const auto* chest = player.find("panel_box.img_icon");
    ASSERT_TRUE(chest);
    EXPECT_TRUE(chest->isVisible()) << "the glow stood in the chest's place";
    EXPECT_TRUE(drawsBehindTheRest(*map->detail().chestEffect())) << "the glow washed the chest out";
    const int tokens = north().northDiamod;
    EXPECT_GT(tokens, 0);

    // The chest of one reward brings the buff offer at once.
    ASSERT_TRUE(player.tap("panel_box"));
    ASSERT_TRUE(player.waitFor("ClimbInspireLayer", kNet));
    player.settle();
    EXPECT_EQ(north().chestGotMark, 1);
    ASSERT_TRUE(player.tap("btn_guwu1"));
    ASSERT_TRUE(player.tap("btn_next"));
    ASSERT_TRUE(player.waitFor("ClimbNorthMountainLayer", kNet));
    player.wait(2);  // the passage to the next round
    EXPECT_EQ(label("txt_curIndex"), "2");
    EXPECT_LT(north().northDiamod, tokens);
    EXPECT_EQ(north().getAttributeInfo().second, 1);
    EXPECT_EQ(storedNext(), 4);

    // The day's reset starts the run again; a second one is refused on the client.
    ASSERT_TRUE(player.tap("btn_chongzhi"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(
        player.waitFor([&] { return north().floorMax == 1 && north().remainResetCount == 0; }, "the reset", kNet));
    player.settle();
    EXPECT_EQ(label("txt_curIndex"), "1");
    EXPECT_EQ(north().northDiamod, 0);
    EXPECT_EQ(storedNext(), 1);
    ASSERT_TRUE(player.tap("btn_chongzhi"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    player.frames(5);
    EXPECT_TRUE(toastSays(player, data::text("BEIKU_CAN_NOT_RESET")));
    player.checkScreen();
}

TEST_F(CaveJourney, ARefusedOrLostFightCostsNothingAndTheFailedRunWaitsForAReset) {
    openCave();
    // A refused challenge leaves the run as it was and the map on floor 1.
    player.refuseNext<c2s::CHALLENGE_NORTH_CAVE>(server::errors::kBadRequest);
    ASSERT_TRUE(player.tap("btn_attack2"));
    ASSERT_TRUE(player.waitFor("ClimbChooseLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_kaishi"));
    player.settle();
    EXPECT_FALSE(player.game().get<fight::FightManager>().isFighting);
    EXPECT_EQ(player.topName(), "ClimbNorthMountainLayer");
    EXPECT_EQ(north().floorMax, 1);
    EXPECT_FALSE(north().isFail);
    auto* map = dynamic_cast<cave::ClimbNorthMountainLayer*>(player.top());
    ASSERT_TRUE(map);
    EXPECT_FALSE(map->detail().runOverShown());

    fightFloor({});
    const int tokens = north().northDiamod;
    ASSERT_GT(tokens, 0);
    ASSERT_EQ(north().floorRecord(1)->score, 1);

    // On the stand-in the main hero alone, at level 1, takes the field: floor 2's guardians win by far.
    auto& db = player.server().db();
    const std::int64_t account = player.account("delver")->id;
    const auto hero = db.scalar("SELECT gmid FROM heroes WHERE account = ? ORDER BY gmid LIMIT 1", {account});
    ASSERT_TRUE(hero);
    db.exec("UPDATE heroes SET level = 1, star = 0 WHERE account = ?", {account});
    db.exec("DELETE FROM lineups WHERE account = ? AND type = 1", {account});
    db.exec("INSERT INTO lineups VALUES (?, 1, 5, ?)", {account, *hero});
    ASSERT_TRUE(player.tap("btn_attack2"));
    ASSERT_TRUE(player.waitFor("ClimbChooseLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_kaishi"));
    ASSERT_TRUE(skipFightToResult(player)) << player.topName();
    const fight::FightEndReport report = *player.game().get<fight::FightManager>().lastEndFightMsg;
    EXPECT_FALSE(report.win);
    int standing = 0;
    for (const fight::FightFinalState& f : report.finalState) standing += f.posindex >= 9 && f.currHp > 0;
    EXPECT_GE(standing, 2) << "a clear defeat, not a close one";
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(player.waitFor("ClimbNorthMountainLayer", kNet));
    player.settle();
    EXPECT_TRUE(north().isFail);
    // Nothing won is taken: floor 1's stars, the tokens and the floor reached stay; the map flags the failure.
    EXPECT_EQ(north().floorMax, 2);
    EXPECT_EQ(north().northDiamod, tokens);
    EXPECT_EQ(north().floorRecord(1)->score, 1);
    EXPECT_EQ(storedNext(), 2);
    map = dynamic_cast<cave::ClimbNorthMountainLayer*>(player.top());
    ASSERT_TRUE(map && map->node(2));
    EXPECT_EQ(dynamic_cast<QKImage*>(Director::getChildByName(map->node(2), "img_flag"))->getTexture(),
              "ui_new/climb/wl_qizi2.png");
    // A failed run neither fights nor sweeps: its attack shows grey, and a tap says why.
    EXPECT_TRUE(map->detail().runOverShown());
    ASSERT_TRUE(player.tap("btn_attack2"));
    player.frames(5);
    EXPECT_TRUE(toastSays(player, data::text("BEIKU_HAS_NOT_PASS")));
    EXPECT_EQ(player.topName(), "ClimbNorthMountainLayer");

    // The stand-in keeps the failure through a re-login.
    int completions = 0;
    Scope scope;
    player.game().get<Director>().listen(scope, model::MainPlayer::RE_CONNECT_COMPLETE, [&] { ++completions; });
    player.dropConnection();
    ASSERT_TRUE(player.waitFor([&] { return completions == 1; }, "the re-login", kNet));
    player.settle();
    EXPECT_EQ(
        player.server().db().scalar("SELECT failed FROM cave_runs WHERE account = ?", {player.account("delver")->id}),
        1);
    EXPECT_TRUE(north().isFail);

    // Only the reset goes on: a new run from floor 1.
    ASSERT_TRUE(player.tap("btn_chongzhi"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return !north().isFail && north().floorMax == 1; }, "the reset", kNet));
    player.settle();
    EXPECT_EQ(storedNext(), 1);
    map = dynamic_cast<cave::ClimbNorthMountainLayer*>(player.top());
    ASSERT_TRUE(map);
    EXPECT_FALSE(map->detail().runOverShown());
    player.checkScreen();
}

}  // namespace
}  // namespace nf::test
