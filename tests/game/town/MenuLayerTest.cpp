// The main town: its three bars laid out as the rules say, the staged loads, the login popups once per town screen,
// and buttons that open their screens or tell the player that the function opens later.
#include "game/features/town/MenuLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "TownFixture.h"
#include "engine/ActionInstant.h"
#include "engine/Armature.h"
#include "engine/Assets.h"
#include "engine/SkeletonData.h"
#include "framework/core/Clock.h"
#include "framework/net/NetClient.h"
#include "game/common/AlertManager.h"
#include "game/common/ReconnectLayer.h"
#include "game/common/RedPoint.h"
#include "game/common/ToastMessage.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/PlayerGuideStepTable.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/data/TownTables.h"
#include "game/features/arena/StarHeroManager.h"
#include "game/features/chat/NotifyBanners.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/features/gold_egg/GoldEggManager.h"
#include "game/features/growth/XinFaManager.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/features/guild_wars/CrossGuildBattleManager.h"
#include "game/features/guild_wars/FactionFightManager.h"
#include "game/features/hubs/ActivityTipManager.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/mall/MallManager.h"
#include "game/features/tournaments/KingOfWarManager.h"
#include "game/features/tournaments/MultiServerFightManager.h"
#include "game/fight/view/FighterArmature.h"
#include "game/fight/view/GameResourceManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "messages/events.h"
#include "messages/gold_egg.h"
#include "messages/guild_wars.h"
#include "messages/heroes.h"
#include "messages/lineup.h"
#include "messages/mall.h"
#include "messages/tournaments.h"
#include "support/Content.h"
#include "support/GuideTip.h"
#include "support/PopupLayout.h"
#include "widgets/QKArmature.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKScrollRichText.h"

namespace nf {
namespace {

struct MenuLayerTest : test::TownFixture {
    std::vector<QKWidget*> topRow() {
        std::vector<QKWidget*> row;
        for (std::string_view name :
             {"btn_pay", "btn_yueka", "btn_firstpay", "WeixinBtn", "btn_vip", "btn_mingrentang", "btn_goldEgg",
              "btn_xunbao", "btn_longmenpo", "btn_tianjilun", "btn_youfang", "btn_sevenDayPower", "btn_import_huodong"})
            row.push_back(&widget(name));
        return row;
    }
    /// Five heroes, the first the strongest; the function stands the first `count` of them in the line-up.
    /// The top of the bottom bar, which the top rows end above.
    static float barTop(town::MenuLayer& menu) {
        return menu.findOptional<QKWidget>("img_bottom_bar")->getWorldBoundingBox().maxY();
    }
    std::function<void(int)> squareHeroes() {
        auto& heroes = game.emplace<model::CardRoleManager>();
        for (const int id : {1, 2, 3, 4, 5}) {
            s2c::HeroRecord record;
            record.id = id, record.userid = 100 + id, record.level = 1;
            heroes.addCardRole(record)->power = 1000 - id;
        }
        return [&heroes](int count) {
            for (const int id : {1, 2, 3, 4, 5}) heroes.getRoleById(id)->setPos(id <= count ? id : 0);
            heroes.updateUsedCardList = true;
        };
    }
    /// Shows the first `count` entries of the top rows, hides the others and lays the rows out: the shown ones.
    static std::vector<QKWidget*> showFirstRowButtons(town::MenuLayer& menu, std::size_t count) {
        std::vector<QKWidget*> shown;
        for (QKWidget* button : menu.findOptional<QKWidget>("panel_topright")->widgetChildren())
            if (button->getName().rfind("btn_", 0) == 0) {
                button->setVisible(shown.size() < count);
                if (button->isVisible()) shown.push_back(button);
            }
        menu.refreshBtnList();
        return shown;
    }
    /// Two heroes stand in a line-up of three places, so that place 3 is free and places 4 and 5 locked: the function
    /// enters the town at a width with the square's markers drawn.
    std::function<town::MenuLayer&(float)> twoHeroesOnThreePlaces() {
        auto lineUp = squareHeroes();
        game.emplace<lineup::StrategyManager>();
        the<net::Protocol>().dispatch(s2c::WAR_MATIX_SIZE_UPDATE{3});
        return [this, lineUp](float width) -> town::MenuLayer& {
            lineUp(2);
            town::MenuLayer& menu = enter(width);
            menu.InitRoleList();
            for (int i = 0; i < 60; ++i) frame();
            return menu;
        };
    }
    /// The managers of the three contests whose entries follow the championship's in the row, and the connection
    /// a change of their stages asks through.
    void rowContestManagers() {
        game.emplace<net::NetClient>(net::MessageTables::load((test::contentDir() / "messages.json").string()),
                                     the<net::Protocol>());
        game.emplace<guild_wars::CrossGuildBattleManager>();
        game.emplace<tournaments::KingOfWarManager>();
        game.emplace<tournaments::MultiServerFightManager>();
    }
    /// The managers of four contests of the event row, the guild war's among them in its fighting stage.
    void contestManagers() {
        rowContestManagers();
        game.emplace<guild_wars::FactionFightManager>().setActivityState(
            guild_wars::FactionFightManager::ActivityState_3);
    }
    /// The other three announce stages that open their entries.
    void openContests() {
        auto& protocol = the<net::Protocol>();
        protocol.dispatch(s2c::CURRENT_STATE{4});
        protocol.dispatch(s2c::GUILD_BATTLE_CURRENT_STATE{2});
        protocol.dispatch(s2c::CONTEST_STATUS_RESPONSE{1});
    }
};

TEST_F(MenuLayerTest, TheTopRowHoldsSixAndStartsASecondRowEightyLower) {
    town::MenuLayer& menu = enter();
    for (QKWidget* button : menu.findOptional<QKWidget>("panel_topright")->widgetChildren())
        if (button->getName().rfind("btn_", 0) == 0 || button->getName() == "WeixinBtn") button->setVisible(false);
    for (QKWidget* button : topRow()) button->setVisible(true);
    menu.refreshBtnList();
    const auto row = topRow();
    const float y0 = row[0]->getPositionY(), left = row[0]->getPositionX() - row[0]->getSize().width / 2;
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(row[i]->getPositionY(), y0) << i;
        EXPECT_FLOAT_EQ(row[i]->getPositionX() - row[i]->getSize().width / 2,
                        left + static_cast<float>(i) * row[0]->getSize().width)
            << "no gap, " << i;
    }
    EXPECT_FLOAT_EQ(row[6]->getPositionY(), y0 - 80);
    EXPECT_FLOAT_EQ(row[6]->getPositionX() - row[6]->getSize().width / 2, left) << "the same left edge";
    row[2]->setVisible(false);
    menu.refreshBtnList();
    EXPECT_FLOAT_EQ(row[6]->getPositionY(), y0) << "hiding one of the first six lifts the seventh";
    EXPECT_FLOAT_EQ(row[7]->getPositionY(), y0 - 80);
    // Thirteen visible: the last starts a third row at the same left edge instead of leaving the window.
    row[2]->setVisible(true);
    menu.refreshBtnList();
    EXPECT_FLOAT_EQ(row[11]->getPositionY(), y0 - 80);
    EXPECT_FLOAT_EQ(row[12]->getPositionY(), y0 - 160);
    EXPECT_FLOAT_EQ(row[12]->getPositionX() - row[12]->getSize().width / 2, left);
}

TEST_F(MenuLayerTest, TheBottomBarPagesByFiveAndKeepsThePetSlot) {
    town::MenuLayer& menu = enter();
    const char* names[] = {"roleBtn", "equipBtn", "bagBtn", "mallBtn", "zhaomuBtn", "taskBtn"};
    for (QKWidget* button :
         {&widget("btn_friends"), &widget("btn_faction"), &widget("btn_paihang"), &widget("btn_employ")})
        menu.setOpen(*button, false);
    for (int i = 0; i < 5; ++i) menu.setOpen(widget(names[i]), true);
    menu.setOpen(widget("taskBtn"), false);
    menu.refreshLeftDownBtnList();
    EXPECT_FALSE(widget("btn_change").isVisible());
    EXPECT_FLOAT_EQ(widget("Panel_MenuLayer_1").getPositionX(), -30);

    menu.setOpen(widget("taskBtn"), true);
    menu.refreshLeftDownBtnList();
    EXPECT_TRUE(widget("btn_change").isVisible());
    EXPECT_FLOAT_EQ(widget("Panel_MenuLayer_1").getPositionX(), 73);
    EXPECT_FALSE(widget("taskBtn").isVisible()) << "the sixth is on page 2";
    // A mark on the other page marks the switch itself, not the bar's air above it.
    setRedPoint(widget("taskBtn"), true, "taskBtnRedPoint");
    menu.refreshLeftDownBtnList();
    ASSERT_TRUE(hasRedPoint(widget("btn_change")));
    const auto switchBox = widget("btn_change").getWorldBoundingBox();
    const auto markBox = widget("btn_change").getChildByName("RedPoint")->getWorldBoundingBox();
    EXPECT_TRUE(
        switchBox.contains(markBox.origin + decltype(markBox.origin){markBox.size.width / 2, markBox.size.height / 2}))
        << "the mark at " << markBox.origin.x << "," << markBox.origin.y;
    setRedPoint(widget("taskBtn"), false, "taskBtnRedPoint");
    // The switch slides the bar out and back with the other page, and ignores taps meanwhile.
    auto& change = static_cast<QKButton&>(widget("btn_change"));
    change.performClick();
    EXPECT_TRUE(menu.isTurning());
    for (int i = 0; i < 10; ++i) frame();
    change.performClick();
    for (int i = 0; i < 45; ++i) frame();
    EXPECT_FALSE(menu.isTurning());
    EXPECT_EQ(menu.leftDownPage(), 2) << "one turn, not two";
    EXPECT_FLOAT_EQ(widget("panel_rightDown").getPositionX(), 0);
    EXPECT_FLOAT_EQ(widget("img_change").getRotation(), 45) << "turned from the first page";
    menu.turnChangeToIndex(2);
    EXPECT_TRUE(widget("taskBtn").isVisible());
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(widget(names[i]).isVisible()) << names[i];
    EXPECT_FLOAT_EQ(widget("taskBtn").getPositionX(), 40 + widget("taskBtn").getSize().width / 2);

    // The pet button, with the pets switched off, keeps its slot: the next button stands after the gap.
    menu.turnChangeToIndex(1);
    menu.setOpen(widget("taskBtn"), false);
    menu.setOpen(widget("mallBtn"), false);
    menu.setOpen(widget("btn_employ"), true);
    menu.setOpen(widget("zhaomuBtn"), false);
    menu.refreshLeftDownBtnList();
    EXPECT_FALSE(widget("btn_employ").isVisible());
    const float w = widget("roleBtn").getSize().width;
    EXPECT_FLOAT_EQ(widget("bagBtn").getPositionX(), 40 + 2.5f * w);
    menu.setOpen(widget("btn_paihang"), true);
    menu.refreshLeftDownBtnList();
    EXPECT_FLOAT_EQ(widget("btn_paihang").getPositionX(), 40 + 3.5f * w) << "after bag, before the pets' slot";
}

// A button that opens on the first page slides the ones after it along; a layout of the bar meanwhile (a switch
// or a red point redraws it) ends the slide, and at its end the bar stands in its slots with its page switch.
TEST_F(MenuLayerTest, AButtonOpeningOnTheBottomBarLeavesItInItsSlotsWithThePageSwitch) {
    town::MenuLayer& menu = enter();
    for (QKWidget* button :
         {&widget("btn_friends"), &widget("btn_faction"), &widget("btn_paihang"), &widget("btn_employ")})
        menu.setOpen(*button, false);
    for (const char* name : {"roleBtn", "equipBtn", "bagBtn", "zhaomuBtn", "taskBtn"}) menu.setOpen(widget(name), true);
    menu.setOpen(widget("mallBtn"), false);
    menu.refreshLeftDownBtnList();
    ASSERT_FALSE(widget("btn_change").isVisible()) << "five fit on one page";
    const float w = widget("roleBtn").getSize().width;
    for (const bool redrawnMeanwhile : {true, false}) {
        menu.setOpen(widget("mallBtn"), false);
        widget("mallBtn").setVisible(false);
        menu.refreshLeftDownBtnList();
        ASSERT_TRUE(menu.showLeftDownButtonOpenAni(widget("mallBtn")));
        for (int i = 0; i < 20; ++i) frame();
        if (redrawnMeanwhile) menu.refreshLeftDownBtnList();
        for (int i = 0; i < 90; ++i) frame();
        EXPECT_FLOAT_EQ(widget("mallBtn").getPositionX(), 40 + 3.5f * w) << redrawnMeanwhile;
        EXPECT_FLOAT_EQ(widget("zhaomuBtn").getPositionX(), 40 + 4.5f * w) << "the recruit button stays clear of "
                                                                           << "the page switch " << redrawnMeanwhile;
        EXPECT_FALSE(widget("taskBtn").isVisible()) << "the sixth goes to page 2";
        EXPECT_TRUE(widget("btn_change").isVisible()) << "and the switch shows " << redrawnMeanwhile;
    }
}

TEST_F(MenuLayerTest, AnUnlockOnTheOtherPageTurnsTheBarFirst) {
    town::MenuLayer& menu = enter();
    for (std::string_view name : {"roleBtn", "equipBtn", "bagBtn", "mallBtn", "zhaomuBtn"})
        menu.setOpen(widget(name), true);
    for (std::string_view name : {"taskBtn", "btn_friends", "btn_faction", "btn_paihang", "btn_employ"})
        menu.setOpen(widget(name), false);
    menu.turnChangeToIndex(1);
    QKWidget& friends = widget("btn_friends");
    EXPECT_EQ(menu.getWidgetInLeftDownPageIndex(friends), 6);
    EXPECT_EQ(menu.getWidgetInLeftDownPageIndex(widget("btn_chat")), 0);
    EXPECT_FALSE(menu.showLeftDownButtonOpenAni(widget("btn_chat")));
    EXPECT_TRUE(menu.showLeftDownButtonOpenAni(friends));
    EXPECT_EQ(menu.leftDownPage(), 2);
    EXPECT_TRUE(friends.isVisible());
    EXPECT_TRUE(menu.isOpen(friends));
    EXPECT_FLOAT_EQ(friends.getPositionX(), 40 + friends.getSize().width / 2);
    EXPECT_EQ(menu.getLeftDownWidgetShowNum(), 6);
}

// With every entry of the top rows shown, the rows leave each standing hero's figure clear at both widths, and a
// hero joining the line-up makes room again: at 960 they take the places left of the first entry and stand smaller,
// where the fifth hero, and at three heroes the third, once gave way.
TEST_F(MenuLayerTest, TheTopRowsLeaveTheSquaresHeroesInSight) {
    const auto lineUp = squareHeroes();
    for (const float width : {960.f, 1136.f}) {
        lineUp(2);
        town::MenuLayer& menu = enter(width);
        std::vector<QKWidget*> shown;
        for (QKWidget* button : menu.findOptional<QKWidget>("panel_topright")->widgetChildren())
            if (button->getName().rfind("btn_", 0) == 0) {
                button->setVisible(true);
                shown.push_back(button);
            }
        menu.refreshBtnList();
        for (const int standing : {3, 5}) {
            lineUp(standing);
            menu.InitRoleList();
            for (QKWidget* button : shown) {
                const Rect box = button->getWorldBoundingBox();
                EXPECT_GE(box.minY(), barTop(menu)) << button->getName() << " at " << width;
                for (int slot = 1; slot <= standing; ++slot)
                    EXPECT_FALSE(box.intersects(menu.squareHeroBox(slot)))
                        << button->getName() << " over the hero of place " << slot << " with " << standing
                        << " standing at " << width;
            }
        }
        EXPECT_LT(menu.topRowScale(), 1) << "two dozen buttons beside five heroes stand smaller at " << width;
    }
}

// A button of the rows held down stays under the finger while a button before it goes, so that the tap lands on
// it (the anniversary's button changing as the merchant's was pressed lost that tap); once it is let go the rows
// close up.
TEST_F(MenuLayerTest, AButtonOfTheRowsHeldDownKeepsItsPlaceUntilLetGo) {
    town::MenuLayer& menu = enter(1136);
    for (QKWidget* button : menu.findOptional<QKWidget>("panel_topright")->widgetChildren())
        if (button->getName().rfind("btn_", 0) == 0) button->setVisible(true);
    menu.refreshBtnList();
    QKWidget& merchant = widget("btn_youfang");
    const Vec2 at = merchant.getPosition();
    const Vec2 centre = merchant.convertToWorldSpace({merchant.getSize().width / 2, merchant.getSize().height / 2});
    const Touch finger{centre};
    ASSERT_TRUE(merchant.onTouchBegan(finger));
    widget("btn_pay").setVisible(false);
    menu.refreshBtnList();
    EXPECT_EQ(merchant.getPosition(), at) << "held down";
    merchant.onTouchCancelled(finger);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_NE(merchant.getPosition(), at) << "the rows closed up once it was let go";
}

// A free place of the line-up shows a marker that leads to the line-up screen: the rows leave it in sight as they
// leave a standing hero's figure, here places 3 and 4 beside two heroes, while two rows hold the buttons. With as
// many as a player of level 40 sees, the markers give way to the rows, which stay in their band.
TEST_F(MenuLayerTest, TheTopRowsLeaveTheFreePlacesMarkersInSight) {
    const auto lineUp = squareHeroes();
    game.emplace<lineup::StrategyManager>();
    the<net::Protocol>().dispatch(s2c::WAR_MATIX_SIZE_UPDATE{4});
    for (const float width : {960.f, 1136.f}) {
        lineUp(2);
        town::MenuLayer& menu = enter(width);
        for (const std::size_t count : {std::size_t(12), std::size_t(18)}) {
            const std::vector<QKWidget*> shown = showFirstRowButtons(menu, count);
            const float band = shown.front()->getWorldBoundingBox().minY() - 2 * town::MenuLayer::kTopRowStep;
            for (QKWidget* button : shown) {
                const Rect box = button->getWorldBoundingBox();
                EXPECT_GE(box.minY(), band - 0.5f) << button->getName() << " below the band at " << width;
                if (count > 12) continue;
                for (const int slot : {3, 4})
                    EXPECT_FALSE(box.intersects(menu.squareMarkerBox(slot)))
                        << button->getName() << " over the marker of place " << slot << " at " << width;
            }
        }
    }
}

// With most of the town's events running, five heroes standing and the right-hand column and the buttons below it
// shown, rows of full-size buttons that leave every hero's figure clear would reach below the window: the rows stand
// smaller instead, every hero stays clear and every button of the rows stays in the window.
TEST_F(MenuLayerTest, TheTopRowsStayInTheWindowWhenTheHeroesLeaveTooLittleRoom) {
    const auto lineUp = squareHeroes();
    for (const float width : {960.f, 1136.f}) {
        lineUp(5);
        town::MenuLayer& menu = enter(width);
        menu.InitRoleList();
        for (std::string_view name : {"qiyuBtn", "btn_huodong", "btn_wulin", "pvpBtn", "btn_youli", "pveBtn"})
            widget(name).setVisible(true);
        menu.refreshRightMiddleBtnList();
        std::vector<QKWidget*> shown;
        for (QKWidget* button : menu.findOptional<QKWidget>("panel_topright")->widgetChildren())
            if (button->getName().rfind("btn_", 0) == 0) {
                button->setVisible(true);
                shown.push_back(button);
            }
        ASSERT_GE(shown.size(), 20u);
        menu.refreshBtnList();
        for (QKWidget* button : shown)
            EXPECT_GE(button->getWorldBoundingBox().minY(), barTop(menu))
                << button->getName() << " over the bottom bar at " << width;
        for (QKWidget* button : shown)
            for (int slot = 1; slot <= 5; ++slot)
                EXPECT_FALSE(button->getWorldBoundingBox().intersects(menu.squareHeroBox(slot)))
                    << button->getName() << " over the hero of place " << slot << " at " << width;
    }
}

TEST_F(MenuLayerTest, TheRightColumnStacksVisibleButtonsTenApart) {
    town::MenuLayer& menu = enter();
    QKWidget &qiyu = widget("qiyuBtn"), &events = widget("btn_huodong"), &wulin = widget("btn_wulin");
    qiyu.setVisible(true);
    events.setVisible(true);
    wulin.setVisible(true);
    menu.refreshRightMiddleBtnList();
    const float top = qiyu.getPositionY() + qiyu.getSize().height / 2;
    EXPECT_FLOAT_EQ(events.getPositionY(), top - qiyu.getSize().height - 10 - events.getSize().height / 2);
    events.setVisible(false);
    menu.refreshRightMiddleBtnList();
    EXPECT_FLOAT_EQ(wulin.getPositionY(), top - qiyu.getSize().height - 10 - wulin.getSize().height / 2);
    EXPECT_GT(qiyu.getLocalZOrder(), events.getLocalZOrder());
    EXPECT_EQ(menu.showRightMiddeleButtonOpenAni(events), 2);
}

TEST_F(MenuLayerTest, AStagedLoadRunsOneStageAFrameAndRestsAfterThirtyMilliseconds) {
    town::MenuLayer& menu = enter();
    std::vector<int> ran;
    std::vector<std::function<void()>> stages;
    for (int i = 1; i <= 4; ++i)
        stages.push_back([&, i] {
            ran.push_back(i);
            if (i == 2) clock->advance(0.04);  // a stage that takes 40 ms
        });
    menu.delayedLoad(town::MenuLayer::Load::showDelayTimer_1,
                     [&](int step, double spent) { return town::runStage(stages, step, spent); });
    EXPECT_TRUE(menu.isLoading(town::MenuLayer::Load::showDelayTimer_1));
    std::vector<std::size_t> perFrame;
    for (int i = 0; i < 7; ++i) {
        frame();
        perFrame.push_back(ran.size());
    }
    // The load's timer first ticks in the frame after it was made.
    EXPECT_EQ(perFrame, (std::vector<std::size_t>{0, 1, 2, 2, 3, 4, 4})) << "a free frame after the slow stage";
    EXPECT_FALSE(menu.isLoading(town::MenuLayer::Load::showDelayTimer_1));
}

TEST_F(MenuLayerTest, OnShowDuringALoadStartsNoSecondOne) {
    town::MenuLayer& menu = enter();
    int runs = 0;
    const auto stage = [&](int step, double spent) -> std::pair<int, double> {
        ++runs;
        return {step < 3 ? step + 1 : -1, spent};
    };
    menu.delayedLoad(town::MenuLayer::Load::addLoadTimer_2, stage);
    menu.delayedLoad(town::MenuLayer::Load::addLoadTimer_2, stage);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(runs, 3);
}

// A reconnection stands the veil and the reconnect dialog over the town, takes both away and shows the scene again:
// every docked corner keeps to the window.
TEST_F(MenuLayerTest, TheDockedLayoutHoldsThroughTheVeilAndTheReconnectDialog) {
    for (const float width : {960.0f, 1136.0f}) {
        town::MenuLayer& menu = enter(width);
        loading->show();
        ReconnectLayer& dialog = ReconnectLayer::open();
        for (int i = 0; i < 10; ++i) frame();
        alerts->closeLayer(dialog);
        loading->clearForCuurentScene();
        home->onShow();
        home->reShow();
        for (int i = 0; i < 30; ++i) frame();
        EXPECT_EQ(menu.getContentSize(), (Size{width, 640})) << width;
        for (std::string_view name : {"btn_pay", "btn_add_3", "pveBtn", "btn_wulin", "roleBtn", "btn_touxiang",
                                      "btn_chat", "openBtn", "setingBtn"}) {
            const QKWidget& button = widget(name);
            if (!button.isVisible()) continue;
            const auto box = button.getWorldBoundingBox();
            EXPECT_TRUE(box.minX() >= 0 && box.maxX() <= width && box.minY() >= 0 && box.maxY() <= 640)
                << name << " at " << width << ": " << box.minX() << "," << box.minY() << " to " << box.maxX() << ","
                << box.maxY();
        }
    }
}

TEST_F(MenuLayerTest, TheDailyTasksButtonIsGreyBelowItsLevelAndInColourFromIt) {
    const int level = data::FunctionOpenConfigure().getOpenLevel(1001).value_or(0);
    ASSERT_GT(level, 1);
    the<model::MainPlayer>().setLevel(level - 1, 0);
    enter();
    EXPECT_TRUE(widget("openBtn").isGrayEnabled());
    the<model::MainPlayer>().setLevel(level, 0);
    director->dispatch(model::MainPlayer::LevelChange, s2c::TEAM_LEVEL_CHANGE_NOTIFY{});
    EXPECT_FALSE(widget("openBtn").isGrayEnabled());
}

TEST_F(MenuLayerTest, TheLoginPopupsComeOnceHalfASecondAfterTheLoginStage) {
    town::MenuLayer& menu = enter();
    for (int i = 0; i < 40; ++i) frame(0.05);
    EXPECT_EQ(menu.loginPopupsOpened(), 1);
    menu.onShow();
    for (int i = 0; i < 40; ++i) frame(0.05);
    EXPECT_EQ(menu.loginPopupsOpened(), 1) << "once per town screen, however often it shows";
}

TEST_F(MenuLayerTest, AButtonWhoseManagerTheGameLacksTellsThePlayerNothingOpened) {
    enter();
    widget("bagBtn").setVisible(true);
    static_cast<QKButton&>(widget("bagBtn")).performClick();
    auto* toast = dynamic_cast<ToastMessage*>(home->getBaseLayer()->childLayers().back().get());
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->find<QKLabel>("text")->getText(), data::text("common_nothing_opened"));
}

TEST_F(MenuLayerTest, TheGroundFollowsTheServerZonesHour) {
    town::MenuLayer& menu = enter();
    ASSERT_NE(menu.dayEffect(), nullptr);
    EXPECT_EQ(menu.nightEffect(), nullptr) << "the night's effects wait for the first night";
    menu.initNightScene(true);
    EXPECT_EQ(static_cast<QKImage&>(widget("bg")).getTexture(), "ui_new/home/main_bg_night1.jpg");
    ASSERT_NE(menu.nightEffect(), nullptr);
    const engine::Node* night = menu.nightEffect();
    EXPECT_FALSE(menu.dayEffect()->isVisible());
    menu.initNightScene(false);
    EXPECT_EQ(static_cast<QKImage&>(widget("bg")).getTexture(), "ui_new/home/main_bg1.jpg");
    EXPECT_TRUE(menu.dayEffect()->isVisible());
    EXPECT_FALSE(menu.nightEffect()->isVisible());
    menu.initNightScene(true);
    EXPECT_EQ(menu.nightEffect(), night) << "made once, then shown and hidden";
    // Each time of day has a second layer under its first, shown and hidden with it.
    ASSERT_NE(menu.dayEffect(1), nullptr);
    ASSERT_NE(menu.nightEffect(1), nullptr);
    EXPECT_FALSE(menu.dayEffect(1)->isVisible());
    EXPECT_TRUE(menu.nightEffect(1)->isVisible());
    EXPECT_LT(menu.nightEffect(1)->getLocalZOrder(), menu.nightEffect()->getLocalZOrder());
}

TEST_F(MenuLayerTest, TheCountersAndTheButtonsThatCallForATapCarryTheirLight) {
    engine::ArmatureDataCache armatures;
    enter();
    for (std::string_view name : {"img_chaungguanling", "img_tongbi", "img_yuanbao"})
        EXPECT_NE(widget(name).getChildByName("effect_main_res_effect"), nullptr) << name;
    EXPECT_NE(widget("pveBtn").getChildByName("effect_pveBtn_effect"), nullptr);
    const std::pair<std::string_view, std::string_view> buttons[] = {{"txt_vip", "effect_main_vip"},
                                                                     {"btn_pay", "effect_main_pay"},
                                                                     {"btn_firstpay", "effect_main_firstpay"},
                                                                     {"sevenday", "effect_main_huodong"},
                                                                     {"btn_zhengbasai", "effect_main_huodong"},
                                                                     {"btn_youfang", "effect_main_youfang"}};
    for (const auto& [button, effect] : buttons) EXPECT_NE(widget(button).getChildByName(effect), nullptr) << button;
}

TEST_F(MenuLayerTest, TheOnlineRewardGlowsWhileAClaimWaitsAndTheButtonGoesOnceAllAreTaken) {
    engine::ArmatureDataCache armatures;
    town::MenuLayer& menu = enter();
    ASSERT_FALSE(widget("btn_zaixian").isVisible());
    auto& countdown = static_cast<QKLabel&>(widget("txt_onlinetime"));
    menu.onOnlineRewardTick({"00:00:00", 0, true});
    EXPECT_TRUE(widget("btn_zaixian").isVisible());
    EXPECT_FALSE(countdown.isVisible());
    const auto* shown = dynamic_cast<const QKArmature*>(widget("btn_zaixian").getChildByName("onlinereward"));
    ASSERT_TRUE(shown && shown->getEngineArmature());
    const engine::Armature* glow = shown->getEngineArmature();
    // It breathes around the button, not over the hero standing below it.
    const Vec2 heart = glow->convertToWorldSpace(glow->getBoneTransform("glow").apply({0, 0}));
    EXPECT_TRUE(widget("btn_zaixian").getWorldBoundingBox().contains(heart)) << heart.x << "," << heart.y;
    menu.onOnlineRewardTick({"00:00:00", 0, true});
    const auto& children = widget("btn_zaixian").getChildren();
    EXPECT_EQ(std::count_if(children.begin(), children.end(),
                            [](const auto& child) { return child->getName() == "onlinereward"; }),
              1)
        << "one glow however many ticks find the reward ready";
    // After the claim the next countdown removes the glow and shows its time; with every online reward taken (as
    // the town hears while the rewards are not there) the button goes too.
    menu.onOnlineRewardTick({"00:10:00", 600, false});
    EXPECT_EQ(widget("btn_zaixian").getChildByName("onlinereward"), nullptr);
    EXPECT_TRUE(countdown.isVisible());
    EXPECT_EQ(countdown.getText(), "00:10:00");
    EXPECT_FALSE(widget("btn_zaixian").isVisible());
}

// The online-time rewards' button ends the left row above the first place: the square's heroes stand clear of it and
// of its countdown, five of them at 1136 as at 960, whether the button comes before or after the heroes.
TEST_F(MenuLayerTest, TheSquaresHeroesStandClearOfTheOnlineRewardsButtonAndItsCountdown) {
    engine::ArmatureDataCache armatures;
    const auto lineUp = squareHeroes();
    for (const float width : {960.f, 1136.f})
        for (const bool tickFirst : {false, true}) {
            lineUp(5);
            town::MenuLayer& menu = enter(width);
            if (tickFirst) menu.onOnlineRewardTick({"00:03:51", 231, false});
            menu.InitRoleList();
            for (int i = 0; i < 60; ++i) frame();
            if (!tickFirst) menu.onOnlineRewardTick({"00:03:51", 231, false});
            const Rect button = widget("btn_zaixian").getWorldBoundingBox();
            const Rect countdown = widget("txt_onlinetime").getWorldBoundingBox();
            ASSERT_TRUE(widget("txt_onlinetime").isVisible());
            for (int slot = 1; slot <= 5; ++slot) {
                const Rect hero = menu.squareHeroBox(slot);
                const std::string where = "place " + std::to_string(slot) + " at " + std::to_string(int(width)) +
                                          (tickFirst ? ", button first" : ", heroes first");
                EXPECT_FALSE(hero.intersects(button)) << where;
                EXPECT_FALSE(hero.intersects(countdown)) << where;
                EXPECT_GE(hero.minX(), 0) << where;
                EXPECT_LE(hero.maxX(), width) << where;
            }
        }
}

TEST(EventRowTest, ShownEntriesPackFromTheChampionshipsPlace) {
    const Vec2 championship{150, 262};
    // Only the cross-guild battle: it stands where the championship would.
    town::EventRowShown alone;
    alone.crossGuild = true;
    EXPECT_EQ(town::placeEventRow(alone, championship).slotX[town::ActivityBtn::crossGuild - 1], 150);
    // The championship, the tournament and the king war: 0, +105, +210; the guild boss after three.
    town::EventRowShown three;
    three.championship = three.kfFight = three.kingWar = true;
    const auto places = town::placeEventRow(three, championship);
    EXPECT_EQ(places.slotX[town::ActivityBtn::kfFight - 1], 255);
    EXPECT_EQ(places.slotX[town::ActivityBtn::kingWar - 1], 360);
    EXPECT_EQ(places.guildBoss.x, 150 + 315);
    EXPECT_EQ(places.guildBoss.y, 262);
}

TEST(EventRowTest, TheGuildWarShowsOnFridayUntilHalfPastSeven) {
    constexpr double kFridayMidnight = 1798761600 - 8 * 3600;  // 2027-01-01, a Friday, 00:00 UTC+8
    struct Case {
        double at;
        int state;
        bool open;
    };
    const Case cases[] = {
        {kFridayMidnight + 19 * 3600 + 29 * 60, 3, true},
        {kFridayMidnight + 19 * 3600 + 29 * 60 + 59, 3, true},  // seconds do not count
        {kFridayMidnight + 19 * 3600 + 30 * 60, 3, false},
        {kFridayMidnight + 12 * 3600, 2, false},
        {kFridayMidnight + 86400 + 12 * 3600, 3, false},  // Saturday
        {kFridayMidnight - 86400 + 12 * 3600, 3, false},  // Thursday
    };
    for (const Case& c : cases) EXPECT_EQ(town::guildWarEntryOpen(c.state, c.at), c.open) << c.at;
}

TEST_F(MenuLayerTest, TheEventRowFollowsTheAnnouncedStagesFromTheChampionshipsPlace) {
    // A change of the tournament's stage asks for the previous result.
    rowContestManagers();
    auto& protocol = the<net::Protocol>();
    enter();
    const float x = widget("btn_zhengbasai").getPositionX();
    EXPECT_FALSE(widget("btn_kfFight").isVisible());
    // The king war in sign-up: alone, it stands at the championship's place.
    protocol.dispatch(s2c::CONTEST_STATUS_RESPONSE{1});
    ASSERT_TRUE(widget("kingWarBtn").isVisible());
    EXPECT_EQ(widget("kingWarBtn").getPositionX(), x);
    // The tournament's stage 4 comes before it in the row.
    protocol.dispatch(s2c::CURRENT_STATE{4});
    EXPECT_TRUE(widget("btn_kfFight").isVisible());
    EXPECT_EQ(widget("btn_kfFight").getPositionX(), x);
    EXPECT_EQ(widget("kingWarBtn").getPositionX(), x + 105);
    // The cross-server guild battle's stage redraws the row at once; its fourth stage and the king war's sixth close
    // them.
    protocol.dispatch(s2c::GUILD_BATTLE_CURRENT_STATE{2});
    EXPECT_TRUE(widget("btn_crossGuildBattle").isVisible());
    protocol.dispatch(s2c::CONTEST_STATUS_RESPONSE{5});
    EXPECT_TRUE(widget("btn_crossGuildBattle").isVisible());
    EXPECT_EQ(widget("kingWarBtn").getPositionX(), x + 210);
    protocol.dispatch(s2c::GUILD_BATTLE_CURRENT_STATE{4});
    protocol.dispatch(s2c::CONTEST_STATUS_RESPONSE{6});
    EXPECT_FALSE(widget("btn_crossGuildBattle").isVisible());
    EXPECT_FALSE(widget("kingWarBtn").isVisible());
    // An entry's tap opens its event from the contest's level.
    protocol.dispatch(s2c::CONTEST_STATUS_RESPONSE{3});
    const auto toastText = [&] {
        static_cast<QKButton&>(widget("kingWarBtn")).performClick();
        auto* toast = dynamic_cast<ToastMessage*>(home->getBaseLayer()->childLayers().back().get());
        return toast ? toast->find<QKLabel>("text")->getText() : std::string();
    };
    const int level =
        data::FunctionOpenConfigure().getOpenLevel(tournaments::KingOfWarManager::kOpenFunction).value_or(0);
    the<model::MainPlayer>().setLevel(level - 1, 0);
    director->dispatch(model::MainPlayer::LevelChange, s2c::TEAM_LEVEL_CHANGE_NOTIFY{});
    EXPECT_TRUE(widget("kingWarBtn").isGrayEnabled()) << "an entry shown below its level is grey";
    EXPECT_EQ(toastText(), data::stringUtils::format(data::text("common_function_openlevel"), level).value_or(""));
    the<model::MainPlayer>().setLevel(level, 0);
    director->dispatch(model::MainPlayer::LevelChange, s2c::TEAM_LEVEL_CHANGE_NOTIFY{});
    EXPECT_FALSE(widget("kingWarBtn").isGrayEnabled());
    EXPECT_EQ(toastText(), "");
    EXPECT_TRUE(the<AlertManager>().getLayerByName(tournaments::KingOfWarManager::kMainPath)) << "the contest's screen";
}

// The contests' entries run in a row from the championship's place at the left, across the square: whichever of them
// a day shows, the square's heroes stand clear of them, inside the window and off the right-hand column, at both
// widths and with every count of heroes (王者之战 stood over the leftmost hero's body at 960 with four or five).
TEST_F(MenuLayerTest, TheSquaresHeroesStandClearOfTheContestsEntriesAtEveryCountAndWidth) {
    const auto lineUp = squareHeroes();
    rowContestManagers();
    auto& protocol = the<net::Protocol>();
    constexpr const char* kEntries[] = {"btn_kfFight", "btn_crossGuildBattle", "kingWarBtn"};
    for (const float width : {960.f, 1136.f})
        for (int shown = 0; shown < 8; ++shown) {  // each of the three entries announced or closed
            lineUp(1);
            town::MenuLayer& menu = enter(width);
            protocol.dispatch(s2c::CURRENT_STATE{(shown & 1) != 0 ? 4 : 9});
            protocol.dispatch(s2c::GUILD_BATTLE_CURRENT_STATE{(shown & 2) != 0 ? 2 : 4});
            protocol.dispatch(s2c::CONTEST_STATUS_RESPONSE{(shown & 4) != 0 ? 1 : 6});
            menu.refreshZhengbaBtn();  // the tournament's first announcement changes its stage silently
            for (int standing = 1; standing <= town::MenuLayer::kSquareSlots; ++standing) {
                lineUp(standing);
                menu.InitRoleList();
                for (int i = 0; i < 30; ++i) frame();
                for (int slot = 1; slot <= standing; ++slot) {
                    const Rect hero = menu.squareHeroBox(slot);
                    const std::string where = "the hero of place " + std::to_string(slot) + " with " +
                                              std::to_string(standing) + " standing at " + std::to_string(int(width)) +
                                              ", entries " + std::to_string(shown);
                    for (std::size_t e = 0; e < std::size(kEntries); ++e) {
                        if (widget(kEntries[e]).isVisible()) {
                            EXPECT_FALSE(hero.intersects(widget(kEntries[e]).getWorldBoundingBox()))
                                << kEntries[e] << " over " << where;
                        }
                    }
                    for (std::string_view column : {"qiyuBtn", "btn_huodong", "btn_wulin"})
                        if (const QKWidget* button = menu.widget(column); button && button->isVisible()) {
                            EXPECT_FALSE(hero.intersects(button->getWorldBoundingBox())) << column << " by " << where;
                        }
                    EXPECT_GE(hero.minX(), 0) << where;
                    EXPECT_LE(hero.maxX(), width) << where;
                    // The figure itself stands where its box says.
                    const QKWidget* figure = menu.findOptional<QKWidget>("armature" + std::to_string(slot));
                    ASSERT_TRUE(figure) << where;
                    const Vec2 foot = figure->getParent()->convertToWorldSpace(figure->getPosition());
                    EXPECT_NEAR(foot.x, (hero.minX() + hero.maxX()) / 2, 1) << where;
                }
            }
        }
}

// Every button of the town in sight, each with its box in the window.
void shownButtons(const QKWidget& node, std::vector<const QKWidget*>& out) {
    for (const QKWidget* child : node.widgetChildren()) {
        if (!child->isVisible()) continue;
        if (dynamic_cast<const QKButton*>(child)) out.push_back(child);
        shownButtons(*child, out);
    }
}

// Pairs of shown buttons that cover one another by more than a point each way.
std::vector<std::string> overlaps(const QKWidget& town) {
    std::vector<const QKWidget*> buttons;
    shownButtons(town, buttons);
    std::vector<std::string> found;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            const Rect a = buttons[i]->getWorldBoundingBox(), b = buttons[j]->getWorldBoundingBox();
            const float w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
            const float h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
            if (w > 1 && h > 1) found.push_back(buttons[i]->getName() + " / " + buttons[j]->getName());
        }
    return found;
}

// The next unlock's tip stands beside the foot of the right-hand column, where the lower rows reach down beside five
// heroes: with as many buttons as a player of level 17 sees, the rows leave it clear, unfolded, as they leave the
// column and the heroes, and stay above the bottom bar. The tip's icon, taller than its band, is
// left clear as well: a caption of the third row stood on it.
TEST_F(MenuLayerTest, TheTopRowsLeaveTheNextUnlockTipClear) {
    const auto lineUp = squareHeroes();
    for (const float width : {960.f, 1136.f}) {
        lineUp(5);
        town::MenuLayer& menu = enter(width);
        menu.InitRoleList();
        const QKWidget& tip = widget("panel_opennew");
        ASSERT_TRUE(tip.isVisible());
        for (const int count : {14, 18, 20}) {
            std::vector<QKWidget*> shown;
            for (QKWidget* button : menu.findOptional<QKWidget>("panel_topright")->widgetChildren())
                if (button->getName().rfind("btn_", 0) == 0) {
                    button->setVisible(int(shown.size()) < count);
                    if (button->isVisible()) shown.push_back(button);
                }
            menu.refreshBtnList();
            for (QKWidget* button : shown) {
                const Rect box = button->getWorldBoundingBox();
                EXPECT_FALSE(box.intersects(tip.getWorldBoundingBox()))
                    << button->getName() << " over the tip with " << count << " buttons at " << width;
                EXPECT_FALSE(box.intersects(widget("btn_opennew").getWorldBoundingBox()))
                    << button->getName() << " over the tip's icon with " << count << " buttons at " << width;
                EXPECT_GE(box.minY(), barTop(menu)) << button->getName() << " over the bottom bar at " << width;
            }
        }
    }
}

TEST_F(MenuLayerTest, TheMarqueeRunsAlongTheBottomUpToTheChallengeAndArenaButtonsAtBothWidths) {
    for (const float width : {960.f, 1136.f}) {
        enter(width);
        auto band =
            chat::NotifyMessageLayer::show(*home, "【系统】江湖告示：今日酉时，论剑台开擂，诸位侠士可前往一观。");
        const Rect ground = band->find<QKWidget>("bg")->getWorldBoundingBox();
        EXPECT_FLOAT_EQ(ground.minX(), 0) << width;
        EXPECT_GT(ground.maxX(), width / 2) << width;
        for (std::string_view name : {"pveBtn", "pvpBtn"}) {
            ASSERT_TRUE(widget(name).isVisible()) << name;
            EXPECT_FALSE(ground.intersects(widget(name).getWorldBoundingBox()))
                << name << " under the band at " << width;
        }
        // Its text passes inside the band, not over the buttons beyond it.
        const QKScrollRichText* text = nullptr;
        for (const auto& child : band->getChildren())
            if (auto* scroll = dynamic_cast<const QKScrollRichText*>(child.get())) text = scroll;
        ASSERT_TRUE(text);
        const Rect strip = text->getWorldBoundingBox();
        EXPECT_NEAR(strip.minX(), ground.minX(), 0.5f);
        EXPECT_NEAR(strip.maxX(), ground.maxX(), 0.5f);
        home->removeLayer(*band);
    }
}

// A line that comes as the town opens, before its stages have stood the arena in the travel button's place (travel
// opens at 33), ends before the arena once it stands there, and before travel's button once that opens: the band
// measured the corner as the layout had it and ran over 竞技's caption at 1136.
TEST_F(MenuLayerTest, AMarqueeThatCameAsTheTownOpenedEndsBeforeTheCornersButtonsOnceTheyStandAtEveryLevel) {
    for (const int level : {20, 25, 30, 40})
        for (const float width : {960.f, 1136.f}) {
            SCOPED_TRACE(::testing::Message() << "level " << level << " at " << width);
            playerInfo(level);
            scenes->stack().setWinSize({width, 640});
            home = std::make_shared<town::HomeScene>();
            run(home);
            auto band = chat::NotifyMessageLayer::show(*home, "【系统】江湖告示：请文明发言，共建和谐江湖。");
            for (int i = 0; i < 60; ++i) frame();
            const Rect ground = band->find<QKWidget>("bg")->getWorldBoundingBox();
            for (std::string_view name : {"pvpBtn", "btn_youli"}) {
                const QKWidget& button = widget(name);
                EXPECT_FALSE(button.isVisible() && ground.intersects(button.getWorldBoundingBox()))
                    << name << " under the band";
            }
            const QKScrollRichText* text = nullptr;
            for (const auto& child : band->getChildren())
                if (auto* scroll = dynamic_cast<const QKScrollRichText*>(child.get())) text = scroll;
            ASSERT_TRUE(text);
            EXPECT_NEAR(text->getWorldBoundingBox().maxX(), ground.maxX(), 0.5f) << "the text passes inside the band";
            home->removeLayer(*band);
        }
}

// The bottom bar stands above the marquee's band along the window's foot, on both of its pages: the band ran over
// its buttons' captions. Only the bottom right corner's buttons reach into it, and the band ends before them.
TEST_F(MenuLayerTest, TheBottomBarsButtonsAndCaptionsStandAboveTheMarqueesBandOnBothPagesAtBothWidths) {
    playerInfo(40);
    const std::vector<std::string> bar{"roleBtn",     "equipBtn",   "bagBtn",      "mallBtn",
                                       "zhaomuBtn",   "taskBtn",    "btn_friends", "btn_faction",
                                       "btn_paihang", "btn_employ", "btn_change"};
    for (const float width : {960.f, 1136.f}) {
        town::MenuLayer& menu = enter(width);
        for (const std::string& name : bar)
            if (name != "btn_change") menu.setOpen(widget(name), true);
        for (const int page : {1, 2}) {
            menu.turnChangeToIndex(page);
            ASSERT_TRUE(widget(page == 1 ? "roleBtn" : "taskBtn").isVisible());
            ASSERT_TRUE(widget("btn_change").isVisible());
            const auto corner = widget("panel_bottomright").getWorldBoundingBox();
            for (const std::string& name : test::marqueeBandButtons(menu)) {
                EXPECT_FALSE(std::ranges::find(bar, name) != bar.end())
                    << name << " in the band on page " << page << " at " << width;
                EXPECT_GE(widget(name).getWorldBoundingBox().minX(), corner.minX()) << name << " at " << width;
            }
        }
    }
}

TEST_F(MenuLayerTest, WithEveryButtonLitNoButtonOfTheTownCoversAnotherAtBothWidths) {
    // Four contests of the event row open on the guild war's day, every entry of the top rows that can show, the
    // right-hand column whole and the bottom bar's first page.
    contestManagers();
    playerInfo(40);
    for (const float width : {960.f, 1136.f}) {
        town::MenuLayer& menu = enter(width);
        openContests();
        ASSERT_TRUE(widget("kingWarBtn").isVisible());
        for (QKWidget* button : menu.findOptional<QKWidget>("panel_topright")->widgetChildren())
            if (button->getName().rfind("btn_", 0) == 0 || button->getName() == "rechargeCard")
                button->setVisible(button->getName() != "btn_langHuan");
        for (std::string_view name : {"qiyuBtn", "btn_huodong", "btn_wulin", "btn_youli"})
            widget(name).setVisible(true);
        menu.refreshRightMiddleBtnList();
        menu.refreshBtnList();
        EXPECT_EQ(overlaps(menu), std::vector<std::string>{}) << "at " << width;
    }
}

// The buttons a player of level 24 sees, two heroes standing and three places free, the right-hand column shown:
// the rows stay in their three-row band above the square's ground at both widths, clear of the heroes, where they
// went down on the ground among them.
TEST_F(MenuLayerTest, TheTopRowsStayInTheirBandAboveTheGroundAtBothWidths) {
    const auto lineUp = squareHeroes();
    game.emplace<lineup::StrategyManager>();
    the<net::Protocol>().dispatch(s2c::WAR_MATIX_SIZE_UPDATE{5});
    const std::set<std::string_view> levelTwentyFour{
        "btn_pay",       "btn_yueka",          "btn_firstpay",     "btn_goldEgg",       "btn_xunbao",
        "btn_tianjilun", "btn_import_huodong", "btn_murenzhuang",  "btn_limitExchange", "btn_goldenCard",
        "rechargeCard",  "btn_kfdl",           "btn_zhouNianQing", "btn_cjfl",          "btn_jhjh"};
    for (const float width : {960.f, 1136.f}) {
        lineUp(2);
        town::MenuLayer& menu = enter(width);
        menu.InitRoleList();
        for (std::string_view name : {"qiyuBtn", "btn_huodong", "btn_wulin"}) widget(name).setVisible(true);
        menu.refreshRightMiddleBtnList();
        std::vector<QKWidget*> shown;
        for (QKWidget* button : menu.findOptional<QKWidget>("panel_topright")->widgetChildren())
            if (button->getName().rfind("btn_", 0) == 0 || button->getName() == "rechargeCard") {
                button->setVisible(levelTwentyFour.contains(button->getName()));
                if (button->isVisible()) shown.push_back(button);
            }
        ASSERT_EQ(shown.size(), levelTwentyFour.size());
        menu.refreshBtnList();
        const float band = widget("btn_pay").getWorldBoundingBox().minY() - 2 * town::MenuLayer::kTopRowStep;
        for (QKWidget* button : shown) {
            const Rect box = button->getWorldBoundingBox();
            EXPECT_GE(box.minY(), band - 0.5f) << button->getName() << " below the band at " << width;
            for (const int slot : {1, 2})
                EXPECT_FALSE(box.intersects(menu.squareHeroBox(slot)))
                    << button->getName() << " over the hero of place " << slot << " at " << width;
        }
        EXPECT_EQ(overlaps(menu), std::vector<std::string>{}) << "at " << width;
    }
}

// The most the town can show, at every level from 1 to 30, by day and by night, at both widths: every entry of the
// top rows that a rule shows, the event row's contests, the right-hand column as the level opens it and the line-up's
// places all taken by heroes. No button of the rows covers a hero, the header (the plate, the clock, the counters),
// the right-hand column or the bottom bar, none leaves the window and no two buttons of the town cover one another.
// At 960 the rows ran to four and five rows among the heroes, the backmost behind the buttons. The heroes' figures
// stand clear of every button of the town too.
TEST_F(MenuLayerTest, TheCrowdedTopRowsLeaveTheHeroesTheHeaderAndTheBarsClearAtEveryLevel) {
    const auto lineUp = squareHeroes();
    game.emplace<lineup::StrategyManager>();
    contestManagers();
    const auto overOnePoint = [](const Rect& a, const Rect& b) {
        return std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX()) > 1 &&
               std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY()) > 1;
    };
    struct Level {
        int level, places;
    };
    constexpr Level kLevels[] = {{1, 3}, {7, 3}, {10, 4}, {15, 5}, {18, 5}, {20, 5}, {25, 5}, {30, 5}};
    for (const bool night : {false, true}) {
        if (night) clock->advance(12 * 3600);  // 20:00 in the server's zone
        for (const Level& at : kLevels)
            for (const float width : {960.f, 1136.f}) {
                SCOPED_TRACE(::testing::Message()
                             << "level " << at.level << (night ? " by night" : " by day") << " at " << width);
                playerInfo(at.level);
                the<net::Protocol>().dispatch(s2c::WAR_MATIX_SIZE_UPDATE{at.places});
                lineUp(at.places);
                town::MenuLayer& menu = enter(width);
                ASSERT_EQ(menu.isNight(), night);
                openContests();
                menu.InitRoleList();
                widget("btn_zaixian").setVisible(true);
                widget("qiyuBtn").setVisible(at.level >= 18);
                widget("btn_huodong").setVisible(at.level >= 4);
                widget("btn_wulin").setVisible(at.level >= 20);
                menu.refreshRightMiddleBtnList();
                std::vector<QKWidget*> rows;
                for (QKWidget* button : menu.findOptional<QKWidget>("panel_topright")->widgetChildren()) {
                    const std::string& name = button->getName();
                    if (name.rfind("btn_", 0) != 0 && name != "rechargeCard") continue;
                    button->setVisible(name != "btn_langHuan");
                    if (button->isVisible()) rows.push_back(button);
                }
                ASSERT_EQ(rows.size(), 24u);
                menu.refreshBtnList();
                std::vector<std::pair<std::string, Rect>> clearOf;
                for (int slot = 1; slot <= at.places; ++slot)
                    clearOf.emplace_back("the hero of place " + std::to_string(slot), menu.squareHeroBox(slot));
                for (std::string_view name : {"img_info_bg", "btn_touxiang", "txt_time", "img_chaungguanling",
                                              "img_tongbi", "img_yuanbao", "qiyuBtn", "btn_huodong", "btn_wulin"})
                    if (widget(name).isVisible())
                        clearOf.emplace_back(std::string(name), widget(name).getWorldBoundingBox());
                for (const QKWidget* button : rows) {
                    const Rect box = button->getWorldBoundingBox();
                    EXPECT_GE(box.minY(), barTop(menu)) << button->getName() << " over the bottom bar";
                    EXPECT_TRUE(box.minX() >= 0 && box.maxX() <= width && box.maxY() <= 640)
                        << button->getName() << " leaves the window";
                    for (const auto& [what, other] : clearOf)
                        EXPECT_FALSE(overOnePoint(box, other)) << button->getName() << " over " << what;
                }
                EXPECT_EQ(overlaps(menu), std::vector<std::string>{});
                // Nor does a standing hero's figure, its raised weapon with it, reach a button of the town or its
                // caption, the contests' entries among them: the back places' swords stood over 图鉴's and 设置's at
                // 960.
                std::vector<const QKWidget*> buttons;
                shownButtons(menu, buttons);
                for (int slot = 1; slot <= at.places; ++slot)
                    for (const QKWidget* button : buttons) {
                        EXPECT_FALSE(overOnePoint(menu.squareHeroBox(slot), button->getWorldBoundingBox()))
                            << "the hero of place " << slot << " over " << button->getName();
                    }
            }
    }
}

// A town of level 16 with five heroes on the square and sixteen buttons in the top rows, and one of level 25 with
// eighteen: they stand as large as the town lets them, each row unbroken, at no less than three quarters, where the
// buttons' captions stand apart (rows that fit only at six tenths ran them together). At 25 the back heroes stand low
// enough for the second row to pass above them: it stood at six or seven tenths over their raised weapons at 960.
TEST_F(MenuLayerTest, SixteenOrEighteenButtonsBesideFiveHeroesStandAsLargeAsTheTownLetsThem) {
    const auto lineUp = squareHeroes();
    game.emplace<lineup::StrategyManager>();
    the<net::Protocol>().dispatch(s2c::WAR_MATIX_SIZE_UPDATE{5});
    constexpr float kReadable = 0.75f;  // of a button's full size: its caption stands apart from its neighbours'
    for (const auto& [level, buttons] : {std::pair{16, std::size_t{16}}, std::pair{25, std::size_t{18}}})
        for (const float width : {960.f, 1136.f}) {
            playerInfo(level);
            lineUp(5);
            town::MenuLayer& menu = enter(width);
            menu.InitRoleList();
            for (int i = 0; i < 60; ++i) frame();
            for (const QKWidget* button : showFirstRowButtons(menu, buttons))
                EXPECT_GE(button->getWorldBoundingBox().size.width, kReadable * button->getSize().width)
                    << button->getName() << " at level " << level << " at " << width;
        }
}

/// Every shown widget that is a button of the town or stands on one: its caption, its countdown, its red point.
void shownOnButtons(const QKWidget& node, bool onButton, std::vector<const QKWidget*>& out) {
    for (const QKWidget* child : node.widgetChildren()) {
        if (!child->isVisible()) continue;
        const bool on = onButton || dynamic_cast<const QKButton*>(child);
        if (on) out.push_back(child);
        shownOnButtons(*child, on, out);
    }
}

// The server chat's banner and the big spender's run across the town clear of its rows of buttons, their captions
// and countdowns, at both widths and at every row count the town shows: a young town's single row, a player of level
// 17's two (the line crossed the second row at 1136, 设置 … 年兽), every entry lit in three rows or more; and clear of
// one another. The server chat's runs clear of the standing heroes' figures and the hints among them as well, shorter
// where no height leaves its whole width (five heroes at 960: it crossed their waists).
TEST_F(MenuLayerTest, TheTownsBannersRunClearOfItsRowsOfButtonsAndTheServerChatsOfItsHeroesAtEveryRowCount) {
    const auto lineUp = squareHeroes();
    game.emplace<lineup::StrategyManager>();
    struct Town {
        int level, places;
        bool everyEntry;
    };
    constexpr Town kTowns[] = {{3, 3, false}, {11, 3, false}, {17, 5, false}, {17, 5, true}, {25, 5, true}};
    for (const Town& at : kTowns)
        for (const float width : {960.f, 1136.f}) {
            SCOPED_TRACE(::testing::Message()
                         << "level " << at.level << (at.everyEntry ? ", every entry" : "") << " at " << width);
            playerInfo(at.level);
            the<net::Protocol>().dispatch(s2c::WAR_MATIX_SIZE_UPDATE{at.places});
            lineUp(at.places);
            town::MenuLayer& menu = enter(width);
            menu.InitRoleList();
            widget("btn_zaixian").setVisible(true);
            for (QKWidget* button : menu.findOptional<QKWidget>("panel_topright")->widgetChildren()) {
                const std::string& name = button->getName();
                if (at.everyEntry && (name.rfind("btn_", 0) == 0 || name == "rechargeCard"))
                    button->setVisible(name != "btn_langHuan");
            }
            menu.refreshRightMiddleBtnList();
            menu.refreshBtnList();
            std::vector<const QKWidget*> onButtons;
            shownOnButtons(menu, false, onButtons);
            const auto chat =
                chat::TownBanner::show(chat::TownBanner::Kind::ServerChat, "唐小刀：今天的签到奖励不错。", 0);
            const auto tuhao = chat::TownBanner::show(chat::TownBanner::Kind::Tuhao, "豪气干云", 0);
            ASSERT_TRUE(chat && tuhao);
            const auto stripOf = [](const chat::TownBanner& banner) {
                for (const auto& child : banner.getChildren())
                    if (auto* scroll = dynamic_cast<const QKScrollRichText*>(child.get()))
                        return scroll->getWorldBoundingBox();
                return Rect{};
            };
            const Rect chatStrip = stripOf(*chat), tuhaoStrip = stripOf(*tuhao);
            ASSERT_GT(chatStrip.size.width, 0);
            ASSERT_GT(tuhaoStrip.size.width, 0);
            const auto overOnePoint = [](const Rect& a, const Rect& b) {
                return std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX()) > 1 &&
                       std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY()) > 1;
            };
            for (const QKWidget* part : onButtons) {
                const Rect box = part->getWorldBoundingBox();
                EXPECT_FALSE(overOnePoint(chatStrip, box)) << "the server chat's line over " << part->getName();
                EXPECT_FALSE(overOnePoint(tuhaoStrip, box)) << "the big spender's line over " << part->getName();
            }
            EXPECT_FALSE(overOnePoint(chatStrip, tuhaoStrip)) << "the two lines over one another";
            EXPECT_GE(chatStrip.size.width, chat::TownBanner::kLeastServerChatWidth);
            EXPECT_LE(chatStrip.size.width, chat::TownBanner::kServerChatWidth);
            EXPECT_EQ(menu.standingHeroes(), at.places);
            for (int slot = 1; slot <= menu.standingHeroes(); ++slot)
                EXPECT_FALSE(overOnePoint(chatStrip, menu.squareHeroBox(slot)))
                    << "the server chat's line on hero " << slot;
            for (const char* hint : {"panel_1", "taskPanel", "panel_opennew", "img_qipao"})
                if (auto* widget = menu.findOptional<QKWidget>(hint); widget && widget->isVisible()) {
                    EXPECT_FALSE(overOnePoint(chatStrip, widget->getWorldBoundingBox()))
                        << "the server chat's line on " << hint;
                }
            EXPECT_GE(chatStrip.minY(), barTop(menu)) << "the line over the bottom bar";
            EXPECT_GE(tuhaoStrip.minY(), barTop(menu)) << "the line over the bottom bar";
            chat->removeFromParent();
            tuhao->removeFromParent();
        }
}

// A band finds the highest place that leaves its width clear, as near the middle as the gap lets it, else the widest
// span of any height, else none: in a window 1000 wide over a floor at 0, a band 600 wide and 50 high from 400.
TEST(TownClearBand, TheHighestPlaceOfItsWidthElseTheWidestSpanElseNone) {
    const Rect band{{200, 400}, {600, 50}};
    struct Case {
        const char* what;
        std::vector<Rect> boxes;
        std::optional<Rect> placed;
    } cases[] = {
        {"nothing in the way", {}, band},
        {"a box at its left end: it moves right", {{{0, 380}, {250, 100}}}, Rect{{254, 400}, {600, 50}}},
        {"a box across its height: it goes below", {{{0, 300}, {1000, 200}}}, Rect{{200, 250}, {600, 50}}},
        {"a column in the middle at every height: the wider side, highest",
         {{{400, 0}, {20, 500}}},
         Rect{{424, 400}, {572, 50}}},
        {"columns too close everywhere", {{{300, 0}, {20, 500}}, {{650, 0}, {20, 500}}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto placed = town::clearBand(band, c.boxes, 1000, 0, 360);
        ASSERT_EQ(placed.has_value(), c.placed.has_value());
        if (placed) {
            EXPECT_EQ(*placed, *c.placed);
        }
    }
}

// Whether each marker of the square is drawn exactly when no shown button of the town stands over its sign.
void expectMarkersDrawnWhereUncovered(town::MenuLayer& menu, float width) {
    std::vector<const QKWidget*> buttons;
    shownButtons(menu, buttons);
    for (int slot = 1; slot <= town::MenuLayer::kSquareSlots; ++slot) {
        const QKWidget* marker = menu.squareMarker(slot);
        if (!marker) continue;
        const Rect sign = menu.squareMarkerSign(slot);
        const auto over = std::find_if(buttons.begin(), buttons.end(), [&](const QKWidget* button) {
            const Rect box = button->getWorldBoundingBox();
            return std::min(box.maxX(), sign.maxX()) - std::max(box.minX(), sign.minX()) > 1 &&
                   std::min(box.maxY(), sign.maxY()) - std::max(box.minY(), sign.minY()) > 1;
        });
        EXPECT_EQ(marker->isVisible(), over == buttons.end())
            << "place " << slot << " at " << width << (over == buttons.end() ? "" : " under " + (*over)->getName());
    }
}

// The markers of a free and of a locked place stand on their place's ground, where a hero of the place would put
// its feet: they stood a hero's chest height above it, among the buttons 设置 and 在线礼.
TEST_F(MenuLayerTest, AFreeOrLockedPlacesMarkerStandsOnItsPlace) {
    const auto enterAt = twoHeroesOnThreePlaces();
    playerInfo(8);
    for (const float width : {960.f, 1136.f}) {
        town::MenuLayer& menu = enterAt(width);
        for (const int slot : {3, 4, 5}) {
            ASSERT_TRUE(menu.squareMarker(slot)) << slot;
            const Rect marker = menu.squareMarkerBox(slot), place = menu.squareHeroBox(slot);
            const float footX = place.minX() + place.size.width / 2, footY = place.minY();
            const float middle = marker.minY() + marker.size.height / 2;
            EXPECT_TRUE(marker.minX() < footX && footX < marker.maxX()) << "place " << slot << " at " << width;
            EXPECT_LE(marker.minY(), footY) << "place " << slot << " at " << width;
            EXPECT_GE(middle, footY) << "place " << slot << " at " << width;
            EXPECT_LT(middle, footY + place.size.height / 3) << "place " << slot << " at " << width;
        }
    }
}

// A place's marker whose sign a button of the town stands over gives way to it, where its light shone behind the
// button: the places that the rows take when every entry shows. The square stands so that a locked place's padlock
// is clear of the king war's entry, which opens for every level: at 960 the fourth place's gave way to it.
TEST_F(MenuLayerTest, AMarkerUnderAButtonOfTheTownGivesWayToIt) {
    const auto enterAt = twoHeroesOnThreePlaces();
    game.emplace<net::NetClient>(net::MessageTables::load((test::contentDir() / "messages.json").string()),
                                 the<net::Protocol>());
    game.emplace<tournaments::KingOfWarManager>();
    playerInfo(8);
    for (const float width : {960.f, 1136.f}) {
        town::MenuLayer& menu = enterAt(width);
        ASSERT_TRUE(menu.squareMarker(4) && menu.squareMarker(5)) << "the locked places' markers";
        EXPECT_TRUE(menu.squareMarker(4)->isVisible()) << width;
        the<net::Protocol>().dispatch(
            s2c::CONTEST_STATUS_RESPONSE{tournaments::KingOfWarManager::ActivityState_SignUp});
        ASSERT_TRUE(widget("kingWarBtn").isVisible());
        EXPECT_TRUE(menu.squareMarker(4)->isVisible()) << "beside the king war's entry at " << width;
        expectMarkersDrawnWhereUncovered(menu, width);
        the<net::Protocol>().dispatch(s2c::CONTEST_STATUS_RESPONSE{6});
        EXPECT_TRUE(menu.squareMarker(4)->isVisible()) << "once the entry closes, at " << width;
        // Every entry of the top rows shown: the rows take the places they cannot leave, whose markers give way.
        for (QKWidget* button : menu.findOptional<QKWidget>("panel_topright")->widgetChildren())
            if (button->getName().rfind("btn_", 0) == 0) button->setVisible(true);
        menu.refreshBtnList();
        expectMarkersDrawnWhereUncovered(menu, width);
    }
}

// The fourth place opens at level 10: its plus, which leads to the line-up, stood under the king war's entry at 960
// and gave way to it as a locked place's padlock does, so that the town showed three heroes and no free place. The
// square stands so that a free place's plus is clear of the town's buttons.
TEST_F(MenuLayerTest, AFreePlacesPlusStandsClearOfTheTownsButtons) {
    const auto lineUp = squareHeroes();
    game.emplace<lineup::StrategyManager>();
    the<net::Protocol>().dispatch(s2c::WAR_MATIX_SIZE_UPDATE{4});
    game.emplace<net::NetClient>(net::MessageTables::load((test::contentDir() / "messages.json").string()),
                                 the<net::Protocol>());
    game.emplace<tournaments::KingOfWarManager>();
    playerInfo(10);
    for (const float width : {960.f, 1136.f}) {
        lineUp(3);
        town::MenuLayer& menu = enter(width);
        menu.InitRoleList();
        for (int i = 0; i < 60; ++i) frame();
        the<net::Protocol>().dispatch(
            s2c::CONTEST_STATUS_RESPONSE{tournaments::KingOfWarManager::ActivityState_SignUp});
        ASSERT_TRUE(widget("kingWarBtn").isVisible());
        int index = -1;
        const QKWidget* plus = menu.squareMarker(4, &index);
        ASSERT_NE(plus, nullptr);
        EXPECT_EQ(index, 0) << "the fourth place is free";
        EXPECT_TRUE(plus->isVisible()) << "the fourth place's plus at " << width;
        expectMarkersDrawnWhereUncovered(menu, width);
    }
}

// The fifth place opens at level 15, the line-up's new size coming just before the level-up: its plus shows in the
// town with four heroes on the square, from the town in sight and from one entered after, at both widths.
TEST_F(MenuLayerTest, TheFifthPlacesPlusShowsOnceLevelFifteenOpensIt) {
    const auto lineUp = squareHeroes();
    game.emplace<lineup::StrategyManager>();
    playerInfo(14);
    for (const float width : {960.f, 1136.f}) {
        SCOPED_TRACE(::testing::Message() << "at " << width);
        the<net::Protocol>().dispatch(s2c::WAR_MATIX_SIZE_UPDATE{4});
        lineUp(4);
        town::MenuLayer& menu = enter(width);
        menu.InitRoleList();
        for (int i = 0; i < 120; ++i) frame();  // four heroes are placed one by one
        int index = -1;
        ASSERT_NE(menu.squareMarker(5, &index), nullptr);
        EXPECT_EQ(index, 1) << "locked at 14";
        the<net::Protocol>().dispatch(s2c::WAR_MATIX_SIZE_UPDATE{5});
        the<net::Protocol>().dispatch(s2c::TEAM_LEVEL_CHANGE_NOTIFY{1, 0, 0});
        for (int i = 0; i < 120; ++i) frame();  // four heroes are placed one by one
        const QKWidget* plus = menu.squareMarker(5, &index);
        ASSERT_NE(plus, nullptr) << "the fifth place's marker";
        EXPECT_EQ(index, 0) << "the fifth place is free";
        EXPECT_TRUE(plus->isVisible()) << "the fifth place's plus";
        expectMarkersDrawnWhereUncovered(menu, width);
        // A new player's top rows, eighteen entries: they stand aside for the plus rather than take its place.
        showFirstRowButtons(menu, 18);
        EXPECT_TRUE(menu.squareMarker(5)->isVisible()) << "the fifth place's plus beside eighteen entries";
        expectMarkersDrawnWhereUncovered(menu, width);
        town::MenuLayer& again = enter(width);
        again.InitRoleList();
        for (int i = 0; i < 120; ++i) frame();  // four heroes are placed one by one
        plus = again.squareMarker(5, &index);
        ASSERT_NE(plus, nullptr) << "the fifth place's marker in a town entered at 15";
        EXPECT_EQ(index, 0);
        EXPECT_TRUE(plus->isVisible()) << "the fifth place's plus in a town entered at 15";
        playerInfo(14);
    }
}

// The super rebate's countdown stands on its own button's picture, clear of every other button, at both widths and
// wherever the rows put the button; it stood above the picture, in the gap between two rows, where it read as the
// caption's of the button above.
TEST_F(MenuLayerTest, TheSuperRebatesCountdownStandsOnItsOwnButton) {
    contestManagers();
    playerInfo(40);
    for (const float width : {960.f, 1136.f})
        for (const int shownBefore : {25, 17}) {
            SCOPED_TRACE(::testing::Message() << shownBefore << " buttons before it at " << width);
            town::MenuLayer& menu = enter(width);
            int before = 0;
            for (QKWidget* button : menu.findOptional<QKWidget>("panel_topright")->widgetChildren())
                if (button->getName().rfind("btn_", 0) == 0 || button->getName() == "rechargeCard")
                    button->setVisible(button->getName() == "btn_cjfl" || ++before <= shownBefore);
            menu.refreshBtnList();
            auto* countdown = dynamic_cast<QKLabel*>(&widget("cjfltxt_time"));
            ASSERT_TRUE(countdown);
            countdown->setText("13天15时");
            const Rect figures = test::textBox(*countdown);
            const QKWidget& rebate = widget("btn_cjfl");
            const Rect own = rebate.getWorldBoundingBox();
            EXPECT_TRUE(own.contains(figures.origin) && own.contains({figures.maxX(), figures.maxY()}))
                << "the figures from y " << figures.minY() << " to " << figures.maxY() << ", the button from "
                << own.minY() << " to " << own.maxY();
            std::vector<const QKWidget*> buttons;
            shownButtons(menu, buttons);
            for (const QKWidget* other : buttons) {
                if (other == &rebate) continue;
                EXPECT_FALSE(figures.intersects(other->getWorldBoundingBox())) << other->getName();
            }
        }
}

TEST_F(MenuLayerTest, EveryGuideTipOfTheTownStaysInsideTheWindowWithItsTailOnItsButton) {
    constexpr int kTipTag = 100;  // the guide panel's tip bubble
    engine::Assets art;           // the bubbles' sizes
    test::useContentArt(art);
    playerInfo(40);
    auto& guides = game.emplace<guide::PlayerGuideManager>();
    int shown = 0;
    for (const float width : {960.f, 1136.f}) {
        enter(width);
        for (const data::PlayerGuideStepRow& step : data::PlayerGuideStepData()) {
            if (step.layer_name != "MenuLayer" || step.tip.empty() || step.guideType != step.Focus) continue;
            // The button that the step points at is opened, as the guide's function opens it.
            if (step.hasWidget()) widget(step.widget_name).setVisible(true);
            guides.showGuideLayerByStepId(step.id);
            const QKImage* tip = nullptr;
            for (int i = 0; i < 120 && !tip; ++i) {
                frame();
                if (const auto panel = guides.guidePanel())
                    tip = dynamic_cast<const QKImage*>(panel->getChildByTag(kTipTag));
            }
            ASSERT_TRUE(tip) << "step " << step.id << " at " << width;
            const Rect box = tip->getWorldBoundingBox();
            EXPECT_TRUE(box.minX() >= 0 && box.maxX() <= width && box.minY() >= 0 && box.maxY() <= 640)
                << "step " << step.id << "'s tip at " << width << ": " << box.minX() << ".." << box.maxX() << " x "
                << box.minY() << ".." << box.maxY();
            ++shown;
            if (!step.hasWidget()) continue;
            // Its tail ends on the button, or just above it.
            const Rect button = widget(step.widget_name).getWorldBoundingBox();
            const engine::Vec2 tail = test::guideTipTail(*tip);
            EXPECT_TRUE(button.contains({tail.x, std::min(tail.y, button.maxY())}) && tail.y <= button.maxY() + 24)
                << "step " << step.id << "'s tail at " << width << ": " << tail.x << ", " << tail.y << "; the button "
                << button.minX() << ".." << button.maxX() << " x " << button.minY() << ".." << button.maxY();
        }
    }
    EXPECT_GE(shown, 8) << "the town's steps at both widths";
}

TEST_F(MenuLayerTest, OnAFridayAfternoonEveryEntryOfTheEventRowWearsAPictureOfItsOwn) {
    // The guild war's day (2027-01-01 is a Friday) at 14:00 in the server's zone, with every contest of the row
    // open: the guild war stands in the championship's place, and no two entries look alike.
    contestManagers();
    clock->advance(6 * 3600);
    enter();
    openContests();
    std::map<std::string, std::string> byPicture;
    for (std::string_view name : {"btn_zhengbasai", "btn_kfFight", "btn_crossGuildBattle", "kingWarBtn"}) {
        auto& button = static_cast<QKButton&>(widget(name));
        ASSERT_TRUE(button.isVisible()) << name;
        const auto [other, alone] = byPicture.emplace(button.getTextureNormal(), name);
        EXPECT_TRUE(alone) << name << " looks like " << other->second << ": " << button.getTextureNormal();
    }
    EXPECT_EQ(static_cast<QKButton&>(widget("btn_zhengbasai")).getTextureNormal(), "ui_new/home/main_bpzf_btn.png");
}

TEST_F(MenuLayerTest, TheStarHeroHallShowsFromItsLevelWithItsSwitchAndStaysShutJustAfterMidnight) {
    game.emplace<arena::StarHeroManager>();
    playerInfo(35);
    setSwitch(data::ServerSwitchType::StarHero, true);
    enter();
    EXPECT_FALSE(widget("btn_mingrentang").isVisible()) << "below the level of its function";
    playerInfo(36);
    home->menu().refreshUI();
    ASSERT_TRUE(widget("btn_mingrentang").isVisible());
    // 00:03 in the server's zone: within the day's first five minutes the hall is being settled.
    constexpr double kToThreePastMidnight = 16 * 3600 + 3 * 60;
    clock->advance(kToThreePastMidnight);
    static_cast<QKButton&>(widget("btn_mingrentang")).performClick();
    auto* toast = dynamic_cast<ToastMessage*>(home->getBaseLayer()->childLayers().back().get());
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->find<QKLabel>("text")->getText(), data::text("star_hero_invalid_time_tip"));
    setSwitch(data::ServerSwitchType::StarHero, false);
    home->menu().refreshUI();
    EXPECT_FALSE(widget("btn_mingrentang").isVisible()) << "its switch off";
}

TEST(DropHintTest, TheLowerChapterWinsThenTheNearerStageThenTheNormalOne) {
    using C = town::DropHintCandidate;
    struct Case {
        std::optional<C> normal, master;
        std::optional<int> chosen;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt},
        {C{20, 2, 10, 3}, std::nullopt, 20},
        {std::nullopt, C{1010, 1, 10, 1}, 1010},
        {C{20, 2, 10, 3}, C{1010, 1, 10, 1}, 1010},  // the lower chapter, however far
        {C{10, 1, 10, 2}, C{1010, 1, 10, 5}, 1010},  // same chapter: 5 from its current stage against 8
        {C{10, 1, 10, 4}, C{1010, 1, 10, 4}, 10},    // equally near: the normal one
        {C{10, 1, 2, 9}, C{1010, 1, 10, 5}, 1010},   // the distance counts both ways
    };
    for (const Case& c : cases) EXPECT_EQ(town::chooseDropHint(c.normal, c.master), c.chosen);
}

TEST(StrategyAddressTest, CarriesWhatIsKnownPercentEncoded) {
    struct Case {
        std::string_view platform;
        int server;
        std::string_view user, address;
    };
    const Case cases[] = {
        {"win2015", 3, "shen", "http://p/curinfo/index?pfid=win2015&psid=3&uid=shen"},
        {"win2015", 0, "", "http://p/curinfo/index?pfid=win2015"},
        {"", 12, "a b", "http://p/curinfo/index?psid=12&uid=a%20b"},
        {"pf&x=1", 0, "u#1?", "http://p/curinfo/index?pfid=pf%26x%3D1&uid=u%231%3F"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(town::strategyAddress("http://p/curinfo/index", c.platform, c.server, c.user), c.address);
}

TEST_F(MenuLayerTest, TheNextUnlockTipFoldsItselfAfterSixSecondsUnlessFoldedByHand) {
    town::MenuLayer& menu = enter();
    QKWidget& tip = widget("panel_opennew");
    ASSERT_TRUE(tip.isVisible()) << "a function opens at a later level";
    QKWidget& title = widget("txt_newopen");
    menu.setNextOpenShow(true);
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_TRUE(title.isVisible()) << "unfolded";
    for (int i = 0; i < 6 * 60; ++i) frame();
    EXPECT_FALSE(title.isVisible()) << "folded again after 6 s";
    EXPECT_FLOAT_EQ(widget("btn_opennew").getPositionX(), widget("img_opennew").getPositionX() - 26);

    menu.setNextOpenShow(true);
    for (int i = 0; i < 60; ++i) frame();
    static_cast<QKButton&>(widget("btn_opennew")).performClick();  // folds it by hand
    for (int i = 0; i < 7 * 60; ++i) frame();
    EXPECT_FALSE(title.isVisible()) << "stays folded";
}

TEST_F(MenuLayerTest, TheNextUnlockTipNamesTheNextShownRowOnceALevelAndGoesForGoodPastTheLast) {
    playerInfo(20);  // the homestead at 21 is not shown: the pets at 25 are next
    town::MenuLayer& menu = enter();
    EXPECT_EQ(menu.find<QKLabel>("txt_newopen")->getText(), "灵兽");
    EXPECT_EQ(menu.find<QKLabel>("txt_openlevel")->getText(), "25级开启");
    EXPECT_EQ(static_cast<QKButton&>(widget("btn_opennew")).getTextureNormal(), "ui_new/home/tip_employ.png");
    EXPECT_TRUE(mainPlayer->levelOpenHistory().contains(20)) << "unfolded once at this level";
    for (int i = 0; i < 8 * 60; ++i) frame();
    menu.refreshUI();
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_FALSE(widget("txt_newopen").isVisible()) << "the same level only redraws it, folded";

    playerInfo(30);
    menu.refreshUI();
    EXPECT_FALSE(widget("panel_opennew").isVisible());
    playerInfo(10);
    menu.refreshUI();
    EXPECT_FALSE(widget("panel_opennew").isVisible()) << "once gone, gone for this screen";
}

// Level by level from 1 to 30 in one town, the next unlock's tip follows each level-up at once and its icon never
// wears the picture of a button the town already shows: at level 5 it showed the daily tasks' 日常 beside their own
// button, which stands from the start, and still did at 6 after the level-up that opened them. A function's picture
// there stands grey: the shop's 商城 read as its open button from level 6, two levels before it opens.
TEST_F(MenuLayerTest, TheNextUnlockTipFollowsEachLevelUpAndNeverRepeatsAButtonOfTheTown) {
    playerInfo(1);
    town::MenuLayer& menu = enter(960);
    for (int level = 1; level <= 30; ++level) {
        if (level > 1) the<net::Protocol>().dispatch(s2c::TEAM_LEVEL_CHANGE_NOTIFY{1, 0, 0});  // the server's level-up
        for (int i = 0; i < 5; ++i) frame();
        if (!widget("panel_opennew").isVisible()) continue;
        const data::OpenRow* next = nullptr;
        for (const data::OpenRow& row : data::OpenData())
            if (!next && row.level > level && row.show == 1) next = &row;
        ASSERT_TRUE(next) << "the tip shows past the last announced level " << level;
        const std::string& names = next->openfunction;
        EXPECT_EQ(menu.find<QKLabel>("txt_newopen")->getText(), names.substr(0, names.find('|'))) << level;
        const std::string& icon = static_cast<QKButton&>(widget("btn_opennew")).getTextureNormal();
        // A function's picture in the tip is grey, the closed function's, not its button's look.
        EXPECT_EQ(widget("btn_opennew").isGrayEnabled(), icon != "ui_new/home/imgnew_xin.png") << level;
        std::vector<const QKWidget*> buttons;
        shownButtons(menu, buttons);
        for (const QKWidget* button : buttons)
            if (button != &widget("btn_opennew")) {
                EXPECT_NE(static_cast<const QKButton*>(button)->getTextureNormal(), icon)
                    << "the tip wears " << button->getName() << "'s picture at level " << level;
            }
    }
}

TEST_F(MenuLayerTest, TheEventBubbleAndTheHintsLeaveTheSquaresHeroesAndTheButtonsBesideThemClearAtBothWidths) {
    game.emplace<hubs::ActivityTipManager>([] { return kEpoch; });
    playerInfo(40);  // travel open: the arena button stands at its own place, beside the bubble at 960
    // Where each place's hero stands, from the square's middle: its feet, its scale (the figure 110 by 170).
    struct Place {
        Vec2 feet;
        float scale;
    };
    constexpr Place kPlaces[] = {
        {{0, -56}, 1.2f}, {{-150, -26}, 1.1f}, {{150, -26}, 1.1f}, {{-290, 14}, 1.f}, {{290, 14}, 1.f}};
    constexpr Size kFigure{110, 170};
    constexpr float kBubbleAboveBar = 6;
    for (const float width : {960.f, 1136.f}) {
        town::MenuLayer& menu = enter(width);
        the<hubs::ActivityTipManager>().isCanTip = true;
        menu.refreshActivityBubbles();
        for (std::string_view hint : {"panel_1", "Panel_daoqi"}) widget(hint).setVisible(true);
        ASSERT_TRUE(widget("img_qipao").isVisible());
        ASSERT_TRUE(widget("btn_youli").isVisible());
        const Rect bubble = widget("img_qipao").getWorldBoundingBox();
        // Its foot stands clear above the bottom bar, where it sat on the bar's top edge.
        EXPECT_GE(bubble.minY(), barTop(menu) + kBubbleAboveBar) << "the event bubble on the bar at " << width;
        for (std::string_view button : {"pvpBtn", "btn_youli", "taskPanel", "panel_chatbubble", "pveBtn"})
            EXPECT_FALSE(bubble.intersects(widget(button).getWorldBoundingBox()))
                << "the event bubble over " << button << " at " << width;
        for (std::string_view line : {"img_qipao.txt_time", "img_qipao.txt_miaoshu"}) {
            const auto* label = menu.find<QKLabel>(std::string(line));
            ASSERT_FALSE(label->getText().empty()) << line;
            const Rect glyphs = test::textBox(*label);
            EXPECT_TRUE(glyphs.minX() >= bubble.minX() && glyphs.maxX() <= bubble.maxX())
                << line << " runs out of the bubble at " << width;
        }
        const QKWidget& square = widget("rolePanel");
        const Vec2 middle = square.convertToWorldSpace({square.getSize().width / 2, square.getSize().height / 2});
        for (std::size_t slot = 0; slot < std::size(kPlaces); ++slot) {
            const Place& place = kPlaces[slot];
            const Size size{kFigure.width * place.scale, kFigure.height * place.scale};
            const Rect hero{{middle.x + place.feet.x - size.width / 2, middle.y + place.feet.y}, size};
            for (std::string_view hint : {"img_qipao", "panel_1", "Panel_daoqi"})
                EXPECT_FALSE(widget(hint).getWorldBoundingBox().intersects(hero))
                    << hint << " over the hero of place " << slot + 1 << " at " << width;
        }
    }
}

// The event bubble and the next unlock's tip, unfolded, stand side by side at every level the tip names a function:
// at 960 the tip's icon and band lay over the bubble's right end, where its time read.
TEST_F(MenuLayerTest, TheEventBubbleAndTheUnfoldedNextUnlockTipLeaveEachOtherClearAtBothWidths) {
    game.emplace<hubs::ActivityTipManager>([] { return kEpoch; });
    for (const int level : {1, 6, 10, 20})
        for (const float width : {960.f, 1136.f}) {
            playerInfo(level);
            town::MenuLayer& menu = enter(width);
            the<hubs::ActivityTipManager>().isCanTip = true;
            menu.refreshActivityBubbles();
            menu.setNextOpenShow(true);
            for (int i = 0; i < 90; ++i) frame();
            ASSERT_TRUE(widget("img_qipao").isVisible() && widget("txt_newopen").isVisible()) << level;
            const Rect bubble = widget("img_qipao").getWorldBoundingBox();
            for (std::string_view part : {"img_opennew", "btn_opennew"})
                EXPECT_FALSE(bubble.intersects(widget(part).getWorldBoundingBox()))
                    << part << " over the event bubble at level " << level << " at " << width;
        }
}

TEST_F(MenuLayerTest, AHeroLeavingTheLineUpIsReleasedWithTheRigThatNothingElsePlays) {
    engine::ArmatureDataCache armatures;
    auto& held = game.emplace<fight::GameResourceManager>();
    auto& heroes = game.emplace<model::CardRoleManager>();
    // Heroes 1, 2 and 3 stand on three different rigs: standard, slim and heavy.
    for (const int id : {1, 2, 3}) {
        s2c::HeroRecord record;
        record.id = id, record.userid = 100 + id, record.level = 1;
        heroes.addCardRole(record)->power = 1000 - id;
    }
    // Places of the main line-up by template id (0: out), then the square as the town places it.
    const auto lineUp = [&](std::map<int, int> places) {
        for (const auto& [id, place] : places) heroes.getRoleById(id)->setPos(place);
        heroes.updateUsedCardList = true;
    };
    lineUp({{1, 1}, {3, 2}});
    town::MenuLayer& menu = enter();
    for (int i = 0; i < 60 && menu.isPlacingHeroes(); ++i) frame();
    ASSERT_NE(menu.squareHero(3), nullptr);
    EXPECT_TRUE(held.holdsRole(1) && held.holdsRole(3));
    ASSERT_NE(armatures.find("heavy"), nullptr);

    // Hero 3 swapped for hero 2: its node is released, and the heavy rig with it once the node is gone.
    lineUp({{3, 0}, {2, 2}});
    menu.InitRoleList();
    EXPECT_FALSE(menu.isPlacingHeroes()) << "one new hero is placed at once";
    EXPECT_EQ(menu.squareHero(3), nullptr);
    EXPECT_FALSE(held.holdsRole(3));
    EXPECT_TRUE(held.holdsRole(2));
    frame();
    frame();
    EXPECT_EQ(armatures.find("heavy"), nullptr);
    EXPECT_NE(armatures.find("standard"), nullptr) << "hero 1 still stands on it";
    EXPECT_NE(armatures.find("main_role_anim"), nullptr) << "the footing of the heroes still there";

    // A fight holds its own skeleton of hero 2: the town's release leaves it, and its rig, to the fight.
    held.addEnemy(2, fight::createFighterArmature(data::RoleData().objectByID(2)->image));
    lineUp({{2, 0}, {3, 2}});
    menu.InitRoleList();
    frame();
    frame();
    EXPECT_FALSE(held.holdsRole(2));
    EXPECT_GE(held.enemies().indexByKey(2), 0);
    EXPECT_NE(armatures.find("slim"), nullptr);
    // Hero 3 came back on a rig read again, and stands.
    ASSERT_NE(menu.squareHero(3), nullptr);
    const auto* figure = dynamic_cast<engine::Armature*>(menu.squareHero(3)->engine::Node::getChildByName("figure"));
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getCurrentMovementID(), "stand");
    EXPECT_NE(armatures.find("heavy"), nullptr);
    EXPECT_TRUE(held.holdsRole(3));
}

TEST(BuffRow, OneIconStandsAtMinusFortyAndMoreSpreadAroundIt) {
    EXPECT_EQ(town::placeBuffRow(1), (std::vector<Vec2>{{-40, 200}}));
    EXPECT_EQ(town::placeBuffRow(2), (std::vector<Vec2>{{-90, 200}, {10, 200}}));
}

TEST_F(MenuLayerTest, AMiniGamesButtonFollowsItsActivityOnceItsManagerExistsWithItsManagersPoint) {
    game.emplace<net::NetClient>(net::MessageTables::load((test::contentDir() / "messages.json").string()),
                                 the<net::Protocol>());
    auto& activities = game.emplace<events::OperationActivitiesManager>();
    game.emplace<gold_egg::GoldEggManager>();
    playerInfo(20);
    const auto now = mainPlayer->getNowtime();
    const auto announce = [&](int type, double endOffset) {
        s2c::ActivityInfoRecord record;
        record.id = 1500 + type;
        record.type = type;
        record.reward = "";
        record.endTime = data::GetCorrectDate("%Y-%m-%d %H:%M:%S", now + endOffset);
        return record;
    };
    the<net::Protocol>().dispatch(s2c::ACTIVITY_INFO_LIST{
        std::vector<s2c::ActivityInfoRecord>{announce(events::OperationActivitiesManager::Type_Hit_Egg, 3600),
                                             announce(events::OperationActivitiesManager::Type_Active_XunBao, 3600)}});
    ASSERT_TRUE(activities.ActivityTypeIsOpen(events::OperationActivitiesManager::Type_Hit_Egg));
    s2c::GOLD_EGG_INFO eggs;
    eggs.configList = std::vector<s2c::EggConfig>{{1, "", 1, 30410, 1, 10, 1}};
    the<net::Protocol>().dispatch(eggs);
    enter();
    EXPECT_TRUE(widget("btn_goldEgg").isVisible());
    EXPECT_TRUE(hasRedPoint(widget("btn_goldEgg"))) << "the silver egg's free smash";
    EXPECT_FALSE(widget("btn_xunbao").isVisible()) << "the treasure hunt's activity runs, its manager does not";
    EXPECT_FALSE(widget("btn_langHuan").isVisible());
    EXPECT_FALSE(widget("btn_gns").isVisible());
}

TEST_F(MenuLayerTest, TheMerchantsButtonShowsWithinItsWindowAndTheRowMakesRoomOnlyAsItChanges) {
    game.emplace<mall::MallManager>();
    playerInfo(20);
    enter();
    QKWidget& merchant = widget("btn_youfang");
    EXPECT_FALSE(merchant.isVisible()) << "no merchant has come";
    const auto now = static_cast<std::int64_t>(mainPlayer->getNowtime());
    s2c::MYSTERY_SHOP_LIST list;
    list.info = std::vector<s2c::MysteryOffer>{s2c::MysteryOffer{}};
    list.beginTime = now - 10;
    list.endTime = now + 5;
    the<net::Protocol>().dispatch(list);
    for (int i = 0; i < 70; ++i) frame();
    EXPECT_TRUE(merchant.isVisible());
    // A button placed by hand stays where it is while the merchant's state holds: nothing lays the row out again.
    QKWidget& pay = widget("btn_pay");
    const float x = pay.getPositionX();
    pay.setPositionX(x + 1);
    for (int i = 0; i < 70; ++i) frame();
    EXPECT_FLOAT_EQ(pay.getPositionX(), x + 1);
    for (int i = 0; i < 5 * 60; ++i) frame();
    EXPECT_FALSE(merchant.isVisible()) << "the window closed";
    EXPECT_FLOAT_EQ(pay.getPositionX(), x) << "the row laid out again";
}

TEST(ChatScroll, ALineWiderThanItsClipHoldsMovesStepsPlusOneTimesAndHolds) {
    EXPECT_FALSE(town::chatScrollFor(0)) << "as wide as the clip: no scroll";
    const auto scroll = town::chatScrollFor(25);
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->steps, 3);
    EXPECT_EQ(scroll->ticks(), 11) << "3.3 s a cycle";
    std::vector<float> xs;
    for (int tick = 1; tick <= scroll->ticks(); ++tick) xs.push_back(scroll->xAt(tick));
    EXPECT_EQ(xs, (std::vector<float>{0, 0, 0, -10, -20, -30, -40, -40, -40, -40, -40}));
}

TEST_F(MenuLayerTest, TheChatBubblesStripClipsTheLineItScrolls) {
    town::MenuLayer& menu = enter();
    // Unclipped, a line scrolled left ran over the bubble's channel title and out over the chat button.
    EXPECT_TRUE(menu.find<QKWidget>("panel_chatclip")->clipsChildren());
}

TEST_F(MenuLayerTest, ThePlateShowsThePlayerAndTheMenuRowsOpenByLevel) {
    playerInfo(5, "沈无涯", 3);
    town::MenuLayer& menu = enter();
    EXPECT_EQ(menu.find<QKLabel>("txt_name")->getText(), "沈无涯");
    EXPECT_EQ(menu.find<QKLabel>("txt_level")->getText(), "Lv 5");
    EXPECT_EQ(menu.find<QKLabel>("txt_vip")->getText(), "VIP 3");
    EXPECT_EQ(menu.find<QKLabel>("txt_number_2")->getText(), "128400");
    // Menu rows: heroes and bag from the start, the smithy from 3, recruiting from 5, the shop from 8.
    for (std::string_view name : {"roleBtn", "bagBtn", "equipBtn", "taskBtn", "zhaomuBtn"})
        EXPECT_TRUE(widget(name).isVisible()) << name;
    EXPECT_FALSE(widget("mallBtn").isVisible());
    EXPECT_FALSE(widget("btn_youli").isVisible()) << "travel opens at its function's level";
    EXPECT_EQ(widget("pvpBtn").getPosition(), widget("btn_youli").getPosition()) << "the arena stands in its place";

    // A level-up that reaches a row's level shows its button at once.
    mainPlayer->setLevel(8, 0);
    director->dispatch(model::MainPlayer::LevelChange, s2c::TEAM_LEVEL_CHANGE_NOTIFY{});
    EXPECT_TRUE(widget("mallBtn").isVisible());
    EXPECT_TRUE(menu.isOpen(widget("mallBtn")));
}

TEST_F(MenuLayerTest, VipLevelsAboveFifteenShowTheMarkAndNoOtherLevelGetsALight) {
    struct Case {
        int vip;
        bool text;
    };
    for (const Case c : {Case{15, true}, Case{16, false}, Case{19, false}}) {
        playerInfo(20, "沈无涯", c.vip);
        town::MenuLayer& menu = enter();
        menu.setInfo();
        EXPECT_EQ(widget("txt_vip").isVisible(), c.text) << c.vip;
        EXPECT_EQ(widget("img_vip").isVisible(), !c.text) << c.vip;
        const std::string light = "vip_" + std::to_string(c.vip);
        if (c.vip != 16) {
            EXPECT_EQ(widget("img_vip").getChildByName(light), nullptr) << c.vip;
        }
        menu.setInfo();
        int lights = 0;
        for (const auto* child : widget("img_vip").widgetChildren()) lights += child->getName() == light ? 1 : 0;
        EXPECT_LE(lights, 1) << "a second call replaces the light";
    }
}

TEST_F(MenuLayerTest, TheRefiningSwitchIsPassedToTheHeartMethods) {
    game.emplace<growth::XinFaManager>();
    int heard = 0;
    Scope scope;
    director->listen(scope, growth::XinFaManager::ServerSwitchChangeEvent, [&] { ++heard; });
    playerInfo(10);
    enter();
    setSwitch(data::ServerSwitchType::XinFaNingLian, true);
    EXPECT_EQ(heard, 1);
    setSwitch(data::ServerSwitchType::GongLv, true);
    EXPECT_EQ(heard, 1) << "another switch is not the heart methods'";
}

TEST_F(MenuLayerTest, TheExaminationButtonNeedsItsLevelAsWellAsItsSwitch) {
    playerInfo(10);
    setSwitch(data::ServerSwitchType::KaoJiao, true);
    setSwitch(data::ServerSwitchType::GongLv, true);
    enter();  // the staged load lays the top row out by the switches
    EXPECT_FALSE(widget("btn_kaojiao").isVisible()) << "the load's stage shows nothing below the examination's level";
    EXPECT_TRUE(widget("btn_gonglue").isVisible());
    setSwitch(data::ServerSwitchType::KaoJiao, true);
    EXPECT_FALSE(widget("btn_kaojiao").isVisible()) << "below the examination's level the switch alone shows nothing";
    mainPlayer->setLevel(30, 0);
    setSwitch(data::ServerSwitchType::KaoJiao, true);
    EXPECT_TRUE(widget("btn_kaojiao").isVisible());
    setSwitch(data::ServerSwitchType::KaoJiao, false);
    EXPECT_FALSE(widget("btn_kaojiao").isVisible());
}

TEST_F(MenuLayerTest, TheVipGuestButtonNeedsThePurchasesAsWellAsItsSwitch) {
    playerInfo(10);
    town::MenuLayer& menu = enter();
    widget("btn_pay").setVisible(true);
    setSwitch(data::ServerSwitchType::VipIcon, true);
    EXPECT_FALSE(widget("btn_vip").isVisible()) << "no purchase reaches the thresholds";
    // The real-name switch changes the top row and lays it out again.
    setSwitch(data::ServerSwitchType::FangCM, true);
    EXPECT_TRUE(widget("btn_fcm").isVisible());
    const QKWidget& pay = widget("btn_pay");
    EXPECT_FLOAT_EQ(widget("btn_fcm").getPositionX(), pay.getPositionX() + pay.getSize().width);
    EXPECT_EQ(menu.antiState(), 0);
}

TEST_F(MenuLayerTest, PlayTimeWarningsComeOnceAtThreeAndFiveHours) {
    playerInfo(10);
    setSwitch(data::ServerSwitchType::FangCM, true);
    s2c::REAL_NAME_RESULT realName;
    realName.AntiaddictionCode = 1;
    realName.GameTime = 10800 - 3;
    realName.getReward = 1;
    the<net::Protocol>().dispatch(realName);
    town::MenuLayer& menu = enter();
    const auto dialogs = [&] {
        int n = 0;
        for (BaseLayer* layer : alerts->openLayers()) n += layer->className() == "OperateSure" ? 1 : 0;
        return n;
    };
    EXPECT_EQ(menu.antiState(), 1);
    EXPECT_EQ(dialogs(), 0);
    for (int i = 0; i < 4 * 60; ++i) frame();
    EXPECT_EQ(menu.antiState(), 2) << "at 10800 s of play";
    EXPECT_EQ(dialogs(), 1);
    for (int i = 0; i < 3 * 60; ++i) frame();
    EXPECT_EQ(dialogs(), 1) << "a later tick in the same state opens nothing";

    // The daily reset lets the current state's warning come again.
    director->dispatch(model::MainPlayer::GAME_RESET);
    EXPECT_EQ(menu.antiState(), 0);
    for (int i = 0; i < 2 * 60; ++i) frame();
    EXPECT_EQ(dialogs(), 2);
}

// The crowded town's rows as one set: each row from the top as full as the rows below leave it, none longer than the
// one above and the last at least half the one above it; none when the runs cannot hold the buttons so. A player of
// level 24 by night at 960 saw 6, 6 and 6, the top row's left standing empty beside the plate.
TEST(TownWideRows, EachRowFromTheTopAsFullAsTheRowsBelowLeaveIt) {
    using Counts = std::optional<std::vector<std::size_t>>;
    struct Case {
        std::vector<std::size_t> runs;
        std::size_t n;
        Counts counts;
    } cases[] = {
        {{9, 8, 6}, 18, std::vector<std::size_t>{9, 6, 3}},
        {{10, 9}, 18, std::vector<std::size_t>{10, 8}},
        {{12, 8}, 19, std::vector<std::size_t>{12, 7}},
        {{9, 8}, 10, std::vector<std::size_t>{6, 4}},  // 9 over 1 would leave one alone
        {{9, 8, 1}, 18, std::nullopt},                 // one under eight
        {{6}, 5, std::vector<std::size_t>{5}},
        {{8, 5, 4}, 18, std::nullopt},  // one more than the runs hold
    };
    for (const Case& c : cases)
        EXPECT_EQ(town::shareWideRows(c.runs, c.n), c.counts) << ::testing::PrintToString(c.runs) << " for " << c.n;
}

}  // namespace
}  // namespace nf
