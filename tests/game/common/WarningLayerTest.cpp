// The restart warning and the reconnect dialog's way out of the tutorial: an error caught at the top of a release
// build opens the warning, whose button forgets the cached screens and restarts into the login scene; confirming
// the reconnect dialog in the tutorial's town closes the town's screens and starts the tutorial again.
#include "game/common/WarningLayer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "DialogFixture.h"
#include "game/common/ReconnectLayer.h"
#include "game/common/ReplyLayer.h"

namespace nf {
namespace {

struct WarningLayerTest : test::DialogFixture {};

TEST_F(WarningLayerTest, AnErrorAtTheTopOpensTheWarningWhoseButtonRestartsAtTheLoginScene) {
    auto& cached = ReplyLayer::open(data::EnumRecoverableResType::PUSH_MAP, true);
    alerts->close();
    frame();
    EXPECT_FALSE(ErrorTrap::guard("test", [] { throw std::runtime_error("broken on purpose"); }));
    auto* warning = dynamic_cast<WarningLayer*>(alerts->getTopLayer());
    ASSERT_TRUE(warning);
    EXPECT_TRUE(alerts->isCached(cached));
    touches->touchBegan({20, 20});  // the veil does nothing
    touches->touchEnded({20, 20});
    frame();
    EXPECT_EQ(alerts->getTopLayer(), warning);
    tap(*warning, "btn_ok");
    EXPECT_EQ(connection->restartMode, "CompleteUpdate");
    EXPECT_FALSE(common->autoConnect());
    EXPECT_FALSE(alerts->isCached(cached));
}

TEST_F(WarningLayerTest, ConfirmingTheReconnectDialogInTheTutorialsTownClosesItsScreens) {
    town->setClassName("HomeScene");
    common->showOperateSureLayer([](const std::any&) {});
    player->tutorial = true;
    tap(ReconnectLayer::open(), "btn_ok");
    EXPECT_EQ(alerts->getTopLayer(), nullptr);
    EXPECT_EQ(player->tutorialRestarts, 1);

    player->tutorial = false;
    auto& kept = common->showOperateSureLayer([](const std::any&) {});
    tap(ReconnectLayer::open(), "btn_ok");
    EXPECT_EQ(alerts->getTopLayer(), &kept) << "outside the tutorial the screens stay";
    EXPECT_EQ(player->tutorialRestarts, 1);
}

}  // namespace
}  // namespace nf
