// The connection manager's badges and function buttons: keyed marks gated by a function's opening, and a button that
// answers with its opening level until the player reaches it, then takes its own click again.
#include <gtest/gtest.h>

#include "../common/DialogFixture.h"
#include "game/common/RedPoint.h"
#include "game/common/ToastMessage.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/TextsFormat.h"
#include "widgets/QKLabel.h"

namespace nf::connection {
namespace {

// Puts one button on a shown layer and runs it through the connection manager's state calls while
// the player's level and closed functions change. A locked button turns grey and answers a tap
// with a toast; an open one takes the caller's click and may carry a badge. Changing the player
// does not touch the button by itself, so each case repeats the call after such a change.
constexpr int kEquipment = 101;  // opens at level 3

struct RedPointStateTest : test::DialogFixture {
    RedPointStateTest() {
        screen = makeLayer<BaseLayer>();
        auto root = QKPanel::create();
        root->setSize({400, 300});
        auto made = QKButton::create();
        made->setSize({120, 60});
        made->setPosition({200, 150});
        root->addChild(made);
        // A borrowed pointer: the panel tree under screen keeps the button alive after this
        // constructor ends.
        button = made.get();
        screen->init(root);
        alerts->addLayer(screen, LayerMode::None);
        alerts->show();
        frame();
    }
    // Gives an empty text when no toast is up, so a missing toast fails the comparison instead of
    // dereferencing null.
    std::string toast() {
        auto* shown = dynamic_cast<ToastMessage*>(town->findDescendant("ToastMessage"));
        return shown ? shown->find<QKLabel>("text")->getText() : "";
    }
    std::shared_ptr<BaseLayer> screen;
    QKButton* button = nullptr;
};

TEST_F(RedPointStateTest, AFunctionButtonTellsItsLevelUntilItOpensAndThenTakesItsOwnClick) {
    const auto& row = *data::FunctionOpenConfigure().objectByID(kEquipment);
    // One level short is the last locked state; the row's own level, used further down, already
    // opens the function.
    player->level = row.level - 1;
    int clicks = 0;
    common->updateWidgetState(button, row.id, true, {}, [&] { ++clicks; });
    EXPECT_TRUE(button->isGrayEnabled());
    EXPECT_FALSE(hasRedPoint(*button)) << "the badge is left as it was";
    tap(*button);
    // The caller's click is withheld while the button is locked; the tap produces the level toast
    // instead.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(toast(), *data::stringUtils::format(data::text("common_function_openlevel"), row.level));

    player->level = row.level;
    common->updateWidgetState(button, row.id, true, {}, [&] { ++clicks; });
    EXPECT_FALSE(button->isGrayEnabled());
    EXPECT_TRUE(hasRedPoint(*button));
    tap(*button);
    EXPECT_EQ(clicks, 1);
}

TEST_F(RedPointStateTest, UnlockingAButtonWithoutItsOwnClickDropsTheLevelAnswer) {
    const auto& row = *data::FunctionOpenConfigure().objectByID(kEquipment);
    player->level = row.level - 1;
    common->updateWidgetState(button, row.id, false);
    player->level = row.level;
    common->updateWidgetState(button, row.id, false);
    // With no click passed in, unlocking removes the lock's listener and puts nothing in its
    // place. If it stayed, an open function would still answer with its level.
    EXPECT_FALSE(button->getZQListener(QKWIDGET_CLICK));
    // A button the lock never touched keeps its click.
    int own = 0;
    screen->onClick(*button, [&] { ++own; });
    // The button is no longer locked, so this call has nothing to undo and must leave the screen's
    // own listener alone.
    common->updateWidgetState(button, row.id, false);
    tap(*button);
    EXPECT_EQ(own, 1);
}

TEST_F(RedPointStateTest, AKeyedMarkOfAClosedFunctionStaysHiddenButItsKeyStillClearsIt) {
    common->setRedPoint(button, true, "mail");
    // Setting the same key twice must not stack badges; the count below looks at the children by
    // name.
    common->setRedPoint(button, true, "mail");
    EXPECT_EQ(std::count_if(button->getChildren().begin(), button->getChildren().end(),
                            [](const auto& c) { return c->getName() == "RedPoint"; }),
              1);
    common->setRedPoint(button, false, "tasks");
    EXPECT_TRUE(hasRedPoint(*button)) << "another key's mark stays";
    player->closedFunctions = {kEquipment};
    // While the function is closed, a request to show acts as a clear for the same key, so the
    // earlier mail mark goes away.
    common->setRedPoint(button, true, "mail", {}, kEquipment);
    EXPECT_FALSE(hasRedPoint(*button));
    player->closedFunctions.clear();
    // Reopening the function does not bring the mark back; it takes another call.
    common->setRedPoint(button, true, "mail", {}, kEquipment);
    EXPECT_TRUE(hasRedPoint(*button));
}

}  // namespace
}  // namespace nf::connection
