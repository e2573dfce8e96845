// The town as a player meets it: entered by its scene, its buttons tapped through hit testing; each either opens
// its screen or says that the function opens later, and the top bar's "+" leads to its remedy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "Server.h"
#include "engine/Armature.h"
#include "framework/core/Director.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/ReplyLayer.h"
#include "game/connection/CommonManager.h"
#include "game/connection/GameConnectionHost.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/campaign/MissionTipLayer.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/login/LoginManager.h"
#include "game/features/tournaments/KingOfWarManager.h"
#include "game/features/town/MenuLayer.h"
#include "game/fight/FightManager.h"
#include "game/model/MainPlayer.h"
#include "login/Players.h"
#include "messages/campaign.h"
#include "messages/login.h"
#include "messages/tournaments.h"
#include "support/CampaignSteps.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::test::town_journey {
namespace {

/// Frames a wait on the stand-in may take: its answers come over real sockets.

TEST(TownJourney, ButtonsOpenTheirScreensOrSayTheFunctionOpensLater) {
    JourneyPlayer player;
    player.frames(2);
    the<AlertManager>().changeScene(std::string(SceneType::HOME));
    player.frame();  // the scene stack takes the change at its next step
    ASSERT_TRUE(player.waitFor("MenuLayer"));
    player.frames(30);  // the town's staged loads
    // The mail button opens the mail box, whose return comes back to the town.
    ASSERT_TRUE(player.tap("infoBtn"));
    EXPECT_TRUE(player.waitFor("NotifyInfoLayer"));
    player.back();
    EXPECT_TRUE(player.waitFor("MenuLayer"));
    player.settle();

    // The stamina "+" opens the buy-back of the campaign counter over the town.
    ASSERT_TRUE(player.tap("btn_add_1"));
    EXPECT_TRUE(player.waitFor("ReplyLayer"));
    ASSERT_TRUE(player.tap("btn_cancel"));
    EXPECT_TRUE(player.waitFor("MenuLayer"));
    player.settle();

    // Before its function's level the daily-task button says the level it opens at.
    ASSERT_TRUE(player.tap("openBtn"));
    player.frames(5);
    const int level = data::FunctionOpenConfigure().getOpenLevel(1001).value_or(0);
    EXPECT_TRUE(toastSays(player, *data::stringUtils::format(data::text("common_function_openlevel"), level)));
}

// Logs a new account in to the stand-in as the login road does; the entry leads into the town.
void enterTown(JourneyPlayer& player, const std::string& account) {
    Game& game = player.game();
    auto& host = game.get<connection::GameConnectionHost>();
    host.chosenServer = [&player] {
        return connection::ServerChoice{1, "127.0.0.1:" + std::to_string(player.server().port())};
    };
    host.loginData = [account] {
        connection::LoginSources sources;
        sources.savedUserName = account;
        return sources;
    };
    std::optional<bool> empty;
    Scope scope;
    game.get<Director>().listen(scope, login::LoginManager::LOGIN_RESULT,
                                [&](const s2c::LOGIN_RESULT& answer) { empty = answer.empty.value_or(false); });
    game.get<connection::CommonManager>().loginServer();
    ASSERT_TRUE(player.waitFor([&] { return empty.has_value(); }, "the login answer", kNet));
    if (*empty) game.get<login::LoginManager>().regist({"沈无涯", 1, 78, 0, std::nullopt});
    ASSERT_TRUE(player.waitFor("MenuLayer", kNet));
    player.frames(30);
}

// Enters the town as enterTown does and closes the login popups: the town once they are gone, or null.
town::MenuLayer* enterTownPastItsPopups(JourneyPlayer& player, const std::string& account) {
    enterTown(player, account);
    player.wait(2);  // the login popups come half a second after the town's login stage
    the<AlertManager>().closeAll();
    player.wait(2);
    return dynamic_cast<town::MenuLayer*>(player.top());
}

TEST(TownJourney, AfterLoginTheTownShowsThePlayerAndStaysInTheWindowThroughAReconnect) {
    JourneyPlayer player;
    enterTown(player, "shen");
    auto* menu = dynamic_cast<town::MenuLayer*>(player.top());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->find<QKLabel>("txt_name")->getText(), "沈无涯");
    EXPECT_EQ(menu->find<QKLabel>("txt_level")->getText(), "Lv 1");
    EXPECT_EQ(menu->find<QKLabel>("txt_number_1")->getText(), "120/120");
    EXPECT_EQ(menu->find<QKLabel>("txt_number_2")->getText(), "20000");
    EXPECT_TRUE(menu->widget("roleBtn")->isVisible());
    EXPECT_FALSE(menu->widget("mallBtn")->isVisible()) << "the shop opens at a later level";
    // The line-up stands on the square, the strongest in the middle; the places after it show their markers.
    player.wait(2);
    auto& lineup = player.game().get<lineup::StrategyManager>();
    // The power told is the line-up's as worked out after login, not what the heroes weighed before it.
    EXPECT_EQ(menu->find<QKLabel>("txt_zhanlizhi")->getText(),
              data::text("town_power") + " " + std::to_string(lineup.getPower()));
    const int main = player.game().get<model::MainPlayer>().getProfession();
    ASSERT_NE(menu->squareHero(main), nullptr);
    EXPECT_FALSE(menu->isPlacingHeroes());
    int index = -1;
    const int free = lineup.getFightRoleNum() + 1;
    EXPECT_EQ(menu->squareMarker(free - 1), nullptr) << "a filled place has no marker";
    ASSERT_NE(menu->squareMarker(free, &index), nullptr);
    EXPECT_EQ(index, free <= lineup.getMaxNum() ? 0 : 1);
    ASSERT_NE(menu->squareMarker(town::MenuLayer::kSquareSlots, &index), nullptr);
    EXPECT_EQ(index, 1) << "the last place opens at a later level";
    player.checkScreen();

    int completions = 0;
    Scope scope;
    player.game().get<Director>().listen(scope, model::MainPlayer::RE_CONNECT_COMPLETE, [&] { ++completions; });
    player.dropConnection();
    ASSERT_TRUE(player.waitFor([&] { return completions == 1; }, "the re-login", kNet));
    player.frames(30);
    player.checkScreen();  // every button still within the window
    ASSERT_TRUE(player.tap("pveBtn"));
}

// Each level that opens a place (3 at 5, 4 at 10, 5 at 15) shows it free at once, the places after it still locked:
// the town kept the lock of a place just opened, whose tap told the level already reached, until a relaunch.
TEST(TownJourney, PlacesThatALevelOpensShowAsFreeWithoutARelogin) {
    JourneyPlayer player;
    enterTown(player, "shen");
    auto* menu = dynamic_cast<town::MenuLayer*>(player.top());
    ASSERT_NE(menu, nullptr);
    auto& lineup = player.game().get<lineup::StrategyManager>();
    ASSERT_LT(lineup.getMaxNum(), town::MenuLayer::kSquareSlots);
    for (const auto& [level, places] : {std::pair{5, 3}, std::pair{10, 4}, std::pair{15, 5}}) {
        SCOPED_TRACE(level);
        player.climbTo(player.account("shen")->id, level);
        player.wait(2);
        ASSERT_EQ(lineup.getMaxNum(), places);
        for (int slot = lineup.getFightRoleNum() + 1; slot <= town::MenuLayer::kSquareSlots; ++slot) {
            int index = -1;
            ASSERT_NE(menu->squareMarker(slot, &index), nullptr) << slot;
            EXPECT_EQ(index, slot <= places ? 0 : 1) << "place " << slot;
        }
        player.game().get<AlertManager>().closeAll();
        player.wait(1);
    }
}

/// Where every shown button of the town stands.
std::vector<Rect> shownButtonBoxes(const town::MenuLayer& menu) {
    std::vector<Rect> buttons;
    const auto walk = [&buttons](const QKWidget& node, const auto& self) -> void {
        for (const QKWidget* child : node.widgetChildren()) {
            if (!child->isVisible()) continue;
            if (dynamic_cast<const QKButton*>(child)) buttons.push_back(child->getWorldBoundingBox());
            self(*child, self);
        }
    };
    walk(menu, walk);
    return buttons;
}

// A new player's locked places show their padlocks, which tell by a tap the level that opens them, clear of the top
// rows, by day and by night, at both widths: at 960 at level 10 the fifth place's padlock stood hidden under the
// rows, by day beside room for them at their size, by night under the fourth of four rows.
TEST(TownJourney, ALockedPlacesPadlockStandsInSightBesideTheTopRows) {
    for (const int width : {960, 1136})
        for (const int level : {6, 10})
            for (const bool night : {false, true}) {
                SCOPED_TRACE(fmt::format("{} at level {}{}", width, level, night ? " by night" : ""));
                JourneyPlayer player({.width = width, .prepare = [level](server::Server& s) {
                                          addCharacter(s, "locked", level, "沈无涯");
                                      }});
                if (night) player.moveServerClock(12 * 3600);  // 20:00 in the server's zone
                auto* menu = enterTownPastItsPopups(player, "locked");
                ASSERT_TRUE(menu) << player.topName();
                const int open = player.game().get<lineup::StrategyManager>().getMaxNum();
                ASSERT_LT(open, town::MenuLayer::kSquareSlots);
                const std::vector<Rect> buttons = shownButtonBoxes(*menu);
                for (int slot = open + 1; slot <= town::MenuLayer::kSquareSlots; ++slot) {
                    int index = -1;
                    const QKWidget* marker = menu->squareMarker(slot, &index);
                    ASSERT_NE(marker, nullptr) << "place " << slot;
                    EXPECT_EQ(index, 1) << "place " << slot << " is locked";
                    EXPECT_TRUE(marker->isVisible())
                        << "the padlock of place " << slot << " beside rows of " << menu->topRowScale();
                    const Rect sign = menu->squareMarkerSign(slot);
                    EXPECT_FALSE(std::ranges::any_of(buttons, [&sign](const Rect& b) { return b.intersects(sign); }))
                        << "a button over the padlock of place " << slot;
                }
            }
}

// A new player of level 15, two heroes on the square and the line-up's three free places: each place shows its
// plus, the whole marker (light and plus) clear of every button of the town, beside top rows at a finger's size, at
// both widths. At 960 the rows stood at 0.85 over the fifth place and its plus gave way: four places showed where the
// guide had just said 第五个阵位开启了; the back places then stood lower under rows of 0.8, in three rows whose last
// ended short of 活动 standing lower beside it; they now stand in two even rows of 0.75, nine and seven, each ending
// at the right edge, and their captions apart.
TEST(TownJourney, EveryFreePlaceShowsItsPlusBesideTheRowsAtLevelFifteen) {
    constexpr float kFinger = 0.75f;
    for (const int width : {960, 1136}) {
        SCOPED_TRACE(width);
        JourneyPlayer player(
            {.width = width, .prepare = [](server::Server& s) { addCharacter(s, "fifth", 15, "沈无涯"); }});
        auto* menu = enterTownPastItsPopups(player, "fifth");
        ASSERT_TRUE(menu) << player.topName();
        ASSERT_FALSE(menu->isPlacingHeroes());
        ASSERT_EQ(menu->standingHeroes(), 2);
        EXPECT_GE(menu->topRowScale(), kFinger - 1e-3f);
        const std::vector<Rect> buttons = shownButtonBoxes(*menu);
        for (int slot = 3; slot <= town::MenuLayer::kSquareSlots; ++slot) {
            int index = -1;
            const QKWidget* marker = menu->squareMarker(slot, &index);
            ASSERT_NE(marker, nullptr) << "place " << slot;
            EXPECT_EQ(index, 0) << "place " << slot << " is free";
            EXPECT_TRUE(marker->isVisible()) << "the plus of place " << slot;
            const Rect box = menu->squareMarkerBox(slot);
            const auto over = std::ranges::count_if(buttons, [&box](const Rect& button) {
                return std::min(box.maxX(), button.maxX()) - std::max(box.minX(), button.minX()) > 1 &&
                       std::min(box.maxY(), button.maxY()) - std::max(box.minY(), button.minY()) > 1;
            });
            EXPECT_EQ(over, 0) << "buttons over the marker of place " << slot;
        }
    }
}

TEST(TownJourney, TravelsButtonShowsAtItsLevelWithoutARelogin) {
    JourneyPlayer player;
    enterTown(player, "shen");
    EXPECT_FALSE(player.find("btn_youli")->isVisible()) << "travel opens at level 33";
    player.climbTo(player.account("shen")->id, 33);
    player.wait(2);
    player.game().get<AlertManager>().closeAll();
    player.wait(1);
    ASSERT_TRUE(player.tap("btn_youli")) << "the level reached in the town opens travel";
    EXPECT_TRUE(player.waitFor("AdventureHomeLayer", 3000));
}

TEST(TownJourney, TheStaminaPlusBuysStaminaBackAtARisingPriceUntilTodaysPurchasesAreUsedUp) {
    JourneyPlayer player;
    enterTown(player, "lu");
    // VIP 1 allows three purchases a day, and ingots enough for them; the client learns both at the re-login.
    const auto account = player.account("lu")->id;
    player.server().db().exec("UPDATE players SET vip = 1 WHERE account = ?", {account});
    player.server().db().exec("INSERT OR REPLACE INTO resources (account, kind, amount) VALUES (?, 4, 1000)",
                              {account});
    ASSERT_TRUE(player.reLogin(kNet));

    auto& me = player.game().get<model::MainPlayer>();
    const auto sycee = me.getSycee();
    const double prices[] = {50, 50, 100};  // the third of the day costs more
    double paid = 0;
    for (int bought = 1; bought <= 3; ++bought) {
        ASSERT_TRUE(player.tap("btn_add_1"));
        ASSERT_TRUE(player.waitFor("ReplyLayer"));
        const auto* dialog = dynamic_cast<ReplyLayer*>(player.top());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->need(), prices[bought - 1]) << bought;
        paid += dialog->need();
        player.settle();
        ASSERT_TRUE(player.tap("btn_ok"));
        ASSERT_TRUE(player.waitFor([&] { return player.topName() != "ReplyLayer"; }, "the purchase", kNet));
        player.frames(10);
        EXPECT_EQ(me.GetChallengeTimesInfo(data::EnumRecoverableResType::PUSH_MAP)->dailyBuyTimes, bought);
    }
    EXPECT_EQ(me.getSycee(), sycee - paid);
    // Run short: the dialog shows none left, and the server refuses a fourth purchase; the dialog stays.
    ASSERT_TRUE(player.tap("btn_add_1"));
    ASSERT_TRUE(player.waitFor("ReplyLayer"));
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("txt_des"))->getText(),
              *data::stringUtils::format(data::text("replayLayer_today_left_times"), 0));
    ASSERT_TRUE(player.tap("btn_ok"));
    player.wait(1);
    EXPECT_EQ(player.topName(), "ReplyLayer");
    EXPECT_EQ(me.getSycee(), sycee - paid);
}

TEST(TownJourney, TheSpecialDropHintLeadsToItsStageAndBelowItsLevelLastsTenSecondsAfterLogin) {
    JourneyPlayer player;
    enterTown(player, "seeker");
    auto* menu = dynamic_cast<town::MenuLayer*>(player.top());
    ASSERT_NE(menu, nullptr);
    // The first stage whose drop needs stars is chapter 1's tenth, in both difficulties at the same distance from
    // their current stages: the normal one is named. Its level is 5: a level-1 player sees it for ten seconds.
    auto* hint = menu->find<QKWidget>("panel_1");
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(menu->find<QKLabel>("panel_1.txt_1")->getText(), "普通 第1章 第10关\n掉落");
    EXPECT_EQ(menu->find<QKLabel>("panel_1.btn_icon.txt_num2")->getText(), "1");
    player.wait(11);
    EXPECT_FALSE(hint->isVisible());

    // At the stage's level the hint stays, and its icon opens the chapter map.
    player.climbTo(player.account("seeker")->id, 5);
    ASSERT_TRUE(player.tap("pveBtn"));
    ASSERT_TRUE(player.waitFor("MissionLayer"));
    ASSERT_TRUE(player.tap("btn_return"));
    ASSERT_TRUE(player.waitFor("MenuLayer"));
    player.wait(11);
    ASSERT_TRUE(hint->isVisible());
    ASSERT_TRUE(player.tap("panel_1.btn_icon"));
    EXPECT_TRUE(player.waitFor("MissionLayer"));
}

/// A level-12 player who has won chapter 1 through its ninth stage.
JourneyOptions wonThroughNine(std::string account) {
    return {.start = JourneyOptions::Start::Game, .prepare = [account](server::Server& server) {
                addCharacter(server, account, 12);
                winStagesThrough(server, account, 9);
            }};
}

/// The town's menu once the account is in and the special-drop hint shows; null when it does not come.
town::MenuLayer* hintShown(JourneyPlayer& player, std::string_view account) {
    if (!enterTownAs(player, account)) return nullptr;
    auto* menu = dynamic_cast<town::MenuLayer*>(player.top());
    if (!menu || !player.waitFor([&] { return menu->find<QKWidget>("panel_1")->isVisible(); }, "the hint", kNet))
        return nullptr;
    return menu;
}

std::string hintOf(town::MenuLayer& menu) { return menu.find<QKLabel>("panel_1.txt_1")->getText(); }

TEST(TownJourney, TheSpecialDropHintMovesOnOnceItsStageIsWon) {
    JourneyPlayer player{wonThroughNine("reaper")};
    auto* menu = hintShown(player, "reaper");
    ASSERT_NE(menu, nullptr);
    const auto hint = [&] { return hintOf(*menu); };
    EXPECT_EQ(hint(), "普通 第1章 第10关\n掉落");

    // Chapter 1's last stage is won with its stars, its story lines tapped through.
    ASSERT_TRUE(player.tap("pveBtn"));
    ASSERT_TRUE(player.waitFor("MissionLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("cur_mission.btn_base"));
    ASSERT_TRUE(player.waitFor("MissionDetailLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_attack"));
    auto& fights = player.game().get<fight::FightManager>();
    const auto storyLine = [&]() -> QKWidget* {
        auto* scene = player.scene();
        if (!scene || !scene->getBaseLayer()) return nullptr;
        for (const auto& layer : scene->getBaseLayer()->childLayers())
            if (auto* tip = dynamic_cast<campaign::MissionTipLayer*>(layer.get()))
                return tip->find<QKWidget>("panel_bg");
        return nullptr;
    };
    const auto leave = [&] { return player.find("leaveBtn") && !player.whyNotTappable(*player.find("leaveBtn")); };
    for (int frame = 0; frame < 30 * 240 && !(player.topName() == "FightResultLayer" && leave()); ++frame) {
        if (QKWidget* line = storyLine(); line && frame % 30 == 0) player.tap(*line);
        if (fights.isFighting) fights.setTiaoGuo();
        player.frame();
    }
    ASSERT_TRUE(leave()) << "the result, the top is " << player.topName();
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(player.waitFor(
        [&] {
            if (QKWidget* line = storyLine(); line && !player.whyNotTappable(*line)) player.tap(*line);
            // The chapter's end leads on to the next chapter.
            if (player.topName() == "MissionSkipNewLayer" && player.find("Btn_goon") &&
                !player.whyNotTappable(*player.find("Btn_goon")))
                player.tap("Btn_goon");
            return player.topName() == "MissionLayer";
        },
        "back on the map", kNet * 4));
    player.settle();
    ASSERT_TRUE(player.tap("btn_return"));
    ASSERT_TRUE(player.waitFor("MenuLayer"));
    player.wait(2);
    // Its drop given, the hint moves on: to the master chapter 1's tenth, which holds the same good, as the lower
    // chapter comes before the normal 2-10.
    EXPECT_EQ(hint(), "精英 第1章 第10关\n掉落");
}

// The stage's update moves the hint on where it comes, with the town on top and not shown again (under a level-up's
// guide, say): the hint named the stage just won.
TEST(TownJourney, TheSpecialDropHintMovesOnWithTheStagesUpdate) {
    JourneyPlayer player{wonThroughNine("gleaner")};
    auto* menu = hintShown(player, "gleaner");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(hintOf(*menu), "普通 第1章 第10关\n掉落");
    constexpr int kStage = 10, kStars = 3, kDropTaken = 1;
    the<net::Protocol>().dispatch(s2c::UPDATE_MISSION{kStage, 1, kStars, 0, kDropTaken});
    player.frames(2);
    EXPECT_EQ(hintOf(*menu), "精英 第1章 第10关\n掉落");
}

TEST(TownJourney, AnEventThatTheServerOpensGetsItsEntryInTheRowAndItsTapOpensIt) {
    JourneyPlayer player;
    enterTown(player, "herald");
    auto* menu = dynamic_cast<town::MenuLayer*>(player.top());
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->widget("kingWarBtn")->isVisible()) << "no event runs on the stand-in by itself";
    player.server().db().exec("INSERT OR REPLACE INTO event_stages (event, stage) VALUES ('king_war', 1)");
    // The contest opens from its own level.
    player.climbTo(
        player.account("herald")->id,
        data::FunctionOpenConfigure().getOpenLevel(tournaments::KingOfWarManager::kOpenFunction).value_or(0));
    ASSERT_TRUE(player.reLogin(kNet));
    menu = dynamic_cast<town::MenuLayer*>(player.top());
    ASSERT_NE(menu, nullptr);
    player.frames(30);
    QKWidget* entry = menu->widget("kingWarBtn");
    ASSERT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->getPositionX(), menu->widget("btn_zhengbasai")->getPositionX());
    ASSERT_TRUE(player.tap(*entry));
    EXPECT_TRUE(player.waitFor("KingWarMainLayer")) << "the contest's sign-up";
}

}  // namespace
}  // namespace nf::test::town_journey

namespace nf::test::town_journey {
namespace {

// No piece of a square's standing figure covers one of the buttons by more than a point, in any frame of 90 of its
// standing, a weapon held out beside the body included; the five heroes stand.
void expectFiguresClearOf(JourneyPlayer& player, const town::MenuLayer& menu,
                          const std::vector<const QKWidget*>& buttons) {
    std::vector<const engine::Armature*> figures;
    for (const auto* node : menu.findOptional<QKWidget>("rolePanel")->widgetChildren())
        if (const auto* figure = dynamic_cast<const engine::Armature*>(node->engine::Node::getChildByName("figure")))
            figures.push_back(figure);
    ASSERT_EQ(figures.size(), 5u);
    for (int frame = 0; frame < 90; ++frame) {
        for (const engine::Armature* figure : figures)
            for (const Rect& piece : figure->getWorldPieceBoxes())
                for (const QKWidget* button : buttons) {
                    const Rect box = button->getWorldBoundingBox();
                    const bool over = std::min(box.maxX(), piece.maxX()) - std::max(box.minX(), piece.minX()) > 1 &&
                                      std::min(box.maxY(), piece.maxY()) - std::max(box.minY(), piece.minY()) > 1;
                    EXPECT_FALSE(over) << button->getName() << " over the hero of " << figure->getParent()->getName()
                                       << " at frame " << frame;
                }
        if (::testing::Test::HasFailure()) return;
        player.frame();
    }
}

// An advanced player's crowded town by night, its rows lit beside five heroes: no button of the rows stands on what a
// figure shows in any frame of its standing, a weapon held out beside the body included, at either width; and the
// rows read as one set, each unbroken and none longer than the one above, the last at least half the one above it.
// At 1136 江湖聚会 stood on the fan the rightmost hero holds out; at 960 it then stood alone in a third row below two
// of nine; later rows broke where a hero's sword reached up into them, in ragged pieces with gaps between. They stand
// as large as their room lets them: at 960 the eighteen entries fit two rows of ten and eight at 0.69, right of the
// plate and of 在线礼 and above the raised weapons, where sizes tried by twentieths left them at 0.65; at 1136 eleven
// and seven at 0.78, a finger's size.
TEST(TownJourney, TheCrowdedRowsLeaveWhatTheHeroesHoldOutClear) {
    for (const int width : {960, 1136}) {
        SCOPED_TRACE(width);
        JourneyPlayer player({.width = width, .prepare = [](server::Server& s) {
                                  addAdvancedCharacter(s, "crowded");
                                  s.db().exec(
                                      "UPDATE players SET level = 25 WHERE account = "
                                      "(SELECT id FROM accounts WHERE user_id = 'crowded')");
                              }});
        player.moveServerClock(12 * 3600);  // 20:00 in the server's zone
        auto* menu = enterTownPastItsPopups(player, "crowded");
        ASSERT_TRUE(menu) << player.topName();
        ASSERT_FALSE(menu->isPlacingHeroes());
        std::vector<const QKWidget*> rows;
        for (const QKWidget* button : menu->findOptional<QKWidget>("panel_topright")->widgetChildren())
            if (button->isVisible()) rows.push_back(button);
        ASSERT_GE(rows.size(), 12u);
        std::map<float, std::vector<Rect>, std::greater<>> byHeight;  // the rows, the top one first
        for (const QKWidget* button : menu->topRowButtons())
            if (button->isVisible())
                byHeight[std::round((button->getWorldBoundingBox().minY() + button->getWorldBoundingBox().maxY()) / 2)]
                    .push_back(button->getWorldBoundingBox());
        ASSERT_FALSE(byHeight.empty());
        std::vector<std::size_t> counts;
        std::optional<float> rightEnd;
        for (auto& [height, boxes] : byHeight) {
            std::sort(boxes.begin(), boxes.end(), [](const Rect& a, const Rect& b) { return a.minX() < b.minX(); });
            // A row runs unbroken, button beside button.
            for (std::size_t i = 1; i < boxes.size(); ++i) {
                const float from = boxes[i - 1].maxX(), to = boxes[i].minX();
                EXPECT_LE(std::abs(to - from), 1)
                    << "a gap in the row at " << height << " from " << from << " to " << to;
            }
            // A lower row may end short where a hero stands below the one above: one set of rows that each reach
            // the first's right end held the buttons so small that their captions ran together.
            if (!rightEnd) rightEnd = boxes.back().maxX();
            EXPECT_LE(boxes.back().maxX(), *rightEnd + 1) << "the row at " << height << " runs past the first";
            if (!counts.empty()) {
                EXPECT_LE(boxes.size(), counts.back()) << "the row at " << height;
            }
            counts.push_back(boxes.size());
        }
        EXPECT_TRUE(counts.size() < 2 || 2 * counts.back() >= counts[counts.size() - 2])
            << "the last row of " << counts.size() << " holds " << counts.back();
        EXPECT_GE(menu->topRowScale(), width == 960 ? 0.69f - 1e-3f : 0.78f - 1e-3f);
        expectFiguresClearOf(player, *menu, rows);
    }
}

/// The town's top rows, the top one first: each row's boxes from the left.
std::vector<std::vector<Rect>> topRowsOf(const town::MenuLayer& menu) {
    std::map<float, std::vector<Rect>, std::greater<>> byHeight;
    for (const QKWidget* button : menu.topRowButtons())
        if (button->isVisible()) {
            const Rect box = button->getWorldBoundingBox();
            byHeight[std::round((box.minY() + box.maxY()) / 2)].push_back(box);
        }
    std::vector<std::vector<Rect>> rows;
    for (auto& [height, boxes] : byHeight) {
        std::sort(boxes.begin(), boxes.end(), [](const Rect& a, const Rect& b) { return a.minX() < b.minX(); });
        rows.push_back(boxes);
    }
    return rows;
}

// A new player's town as the road fills its square: three heroes at level 10, four once the fourth has joined them on
// the next day (the New-Year beast's entry among the rows), five at level 16 on the third. The rows stand even and
// filled from the right edge: each unbroken, none longer than the one above, the last at least half the one above it,
// and each ending where the first ends, or at the left of a button of the right-hand column that stands in line with
// it. By hand at 1136 the rows stood 10, 4 and 2 with the third ending short of the right-hand column's 活动, which
// stood lower and larger beside a hole; with five heroes 13 and 5, the second from the left ending mid-screen.
TEST(TownJourney, ANewPlayersRowsStandEvenAndFilledFromTheEdgeAsHeroesJoinTheSquare) {
    struct Road {
        int level, day;
        std::vector<int> recruited;
        int standing;
    };
    const Road kRoad[] = {{10, 1, {29}, 3}, {10, 2, {29}, 4}, {16, 3, {29, 20}, 5}};
    for (const Road& at : kRoad)
        for (const int width : {960, 1136}) {
            SCOPED_TRACE(::testing::Message()
                         << at.standing << " heroes at level " << at.level << " on day " << at.day << " at " << width);
            JourneyPlayer player({.width = width, .prepare = [&at](server::Server& s) {
                                      addRoadCharacter(s, "road", at.level, at.recruited, at.standing);
                                      server::players::openTime(s);
                                  }});
            player.moveServerClock(double(at.day - 1) * 86400);
            auto* menu = enterTownPastItsPopups(player, "road");
            ASSERT_TRUE(menu) << player.topName();
            ASSERT_EQ(menu->standingHeroes(), at.standing);
            const auto rows = topRowsOf(*menu);
            ASSERT_FALSE(rows.empty());
            std::vector<Rect> column;
            for (const char* name : {"qiyuBtn", "btn_huodong", "btn_wulin"})
                if (const QKWidget* button = menu->widget(name); button && button->isVisible())
                    column.push_back(button->getWorldBoundingBox());
            const float edge = rows.front().back().maxX();
            for (std::size_t r = 0; r < rows.size(); ++r) {
                const auto& boxes = rows[r];
                for (std::size_t i = 1; i < boxes.size(); ++i)
                    EXPECT_LE(std::abs(boxes[i].minX() - boxes[i - 1].maxX()), 1) << "a gap in row " << r + 1;
                const Rect& last = boxes.back();
                const bool atEdge = std::abs(last.maxX() - edge) <= 1;
                // A button of the right-hand column in line with the row: centred on the row, as high as it.
                const bool besideColumn = std::ranges::any_of(column, [&](const Rect& b) {
                    return std::abs(b.minX() - last.maxX()) <= 1 &&
                           std::abs((b.minY() + b.maxY()) / 2 - (last.minY() + last.maxY()) / 2) <=
                               last.size.height / 4;
                });
                EXPECT_TRUE(atEdge || besideColumn) << "row " << r + 1 << " ends at " << last.maxX() << ", not at "
                                                    << edge << " nor in line beside the right-hand column";
                if (r > 0) {
                    EXPECT_LE(boxes.size(), rows[r - 1].size()) << "row " << r + 1 << " longer than the one above";
                }
            }
            EXPECT_TRUE(rows.size() < 2 || 2 * rows.back().size() >= rows[rows.size() - 2].size())
                << "the last row of " << rows.size() << " holds " << rows.back().size();
        }
}

// The same town on a Friday afternoon while the guild war fights, the cross-server tournament, the cross-server guild
// battle and the king war beside it: four entries in the event row where the square's heroes stand. No figure, in any
// frame of its standing, stands on an entry or a button of the rows, at either width: at 960 the heroes stood over
// 王者之战, 跨服武林 and the others, and their taps went to the entries drawn over them.
TEST(TownJourney, TheHeroesStandClearOfTheContestsEntriesOnAGuildWarDay) {
    constexpr std::int64_t kFridayAfternoon = 4 * 86400 + 14 * 3600 + 5 * 60;  // the week counted from Monday 00:00
    constexpr int kCrossServerFinals = 4;
    for (const int width : {960, 1136}) {
        SCOPED_TRACE(width);
        JourneyPlayer player({.width = width, .prepare = [](server::Server& s) {
                                  addAdvancedCharacter(s, "warday");
                                  s.db().exec(
                                      "UPDATE players SET level = 25 WHERE account = "
                                      "(SELECT id FROM accounts WHERE user_id = 'warday')");
                              }});
        std::int64_t ahead = kFridayAfternoon - data::weekSecond(player.serverTime());
        if (ahead <= 0) ahead += data::kSecondsPerWeek;
        player.moveServerClock(double(ahead));
        player.server().db().exec(
            "INSERT OR REPLACE INTO event_stages (event, stage) VALUES ('guild_war', 3), "
            "('cross_guild_battle', 2), ('king_war', 1)");
        enterTown(player, "warday");
        player.wait(2);  // the login popups come half a second after the town's login stage
        the<AlertManager>().closeAll();
        the<net::Protocol>().dispatch(s2c::CURRENT_STATE{kCrossServerFinals});  // the stand-in runs it on Sunday
        player.wait(2);
        auto* menu = dynamic_cast<town::MenuLayer*>(player.top());
        ASSERT_TRUE(menu) << player.topName();
        ASSERT_FALSE(menu->isPlacingHeroes());
        std::vector<const QKWidget*> buttons;
        for (std::string_view name : {"btn_zhengbasai", "btn_kfFight", "btn_crossGuildBattle", "kingWarBtn"}) {
            const QKWidget* entry = menu->widget(name);
            ASSERT_TRUE(entry && entry->isVisible()) << name;
            buttons.push_back(entry);
        }
        for (const QKWidget* button : menu->topRowButtons())
            if (button->isVisible()) buttons.push_back(button);
        expectFiguresClearOf(player, *menu, buttons);
        // A tap on an entry reaches it, no figure in the way (below its level the king war's tells when it opens).
        EXPECT_TRUE(player.tap(*menu->widget("kingWarBtn")));
    }
}

}  // namespace
}  // namespace nf::test::town_journey
