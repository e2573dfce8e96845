// The reconnect dialog: opened over the current scene with the waits dropped, and answered only by its button.
#include "game/common/ReconnectLayer.h"

#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "game/data/Texts.h"
#include "support/Content.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/TouchDispatcher.h"

namespace nf {
namespace {

// Stands in for the dialog's real layout with a small tree built in code, holding just a message
// label and a button under the names txt_message and btn_ok.
struct ReconnectLayerTest : test::ScreenFixture {
    ReconnectLayerTest() {
        game.emplace<data::Texts>(data::Texts::load(test::contentDir()));
        trees[std::string(ReconnectLayer::kLayout)] = [] {
            auto root = QKPanel::create();
            root->setSize({560, 300});
            auto message = std::make_shared<QKLabel>();
            message->setName("txt_message");
            root->addChild(message);
            auto ok = QKButton::create();
            ok->setName("btn_ok");
            root->addChild(ok);
            return WidgetPtr(root);
        };
        // Runs last, so the texts and the layout are registered before a test opens the dialog
        // over this scene.
        town = run();
    }
    std::shared_ptr<BaseScene> town;
};

TEST_F(ReconnectLayerTest, OpensOverTheSceneWithTheWaitsDroppedAndIgnoresTheVeil) {
    // A wait is put up first; without it the count of 0 below would not show that opening the
    // dialog drops waits.
    loading->showLongLoading();
    ReconnectLayer& dialog = ReconnectLayer::open();
    EXPECT_EQ(loading->loadingCount(), 0);
    EXPECT_EQ(town->getTopLayer(), &dialog);
    EXPECT_EQ(dialog.toScene.lock().get(), town.get());
    EXPECT_EQ(dialog.find<QKLabel>("txt_message")->getText(), data::text("common_net_reset_connnet"));
    TouchDispatcher touches{town};
    // Press and release at one point make a whole tap, after which the dialog must still be the
    // top layer.
    touches.touchBegan({900, 600});
    touches.touchEnded({900, 600});
    EXPECT_EQ(alerts->getTopLayer(), &dialog);
    EXPECT_EQ(alerts->getTopLayer()->className(), "ReconnectLayer");
}

}  // namespace
}  // namespace nf
