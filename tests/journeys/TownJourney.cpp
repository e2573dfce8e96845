// The town as a player meets it: entered by its scene, its buttons tapped through hit testing; each either opens
// its screen or says that the function opens later, and the top bar's "+" leads to its remedy.
#include <gtest/gtest.h>

#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/ToastMessage.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/town/MenuLayer.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

bool toastSays(JourneyPlayer& player, std::string_view text) {
    auto* scene = player.scene();
    if (!scene || !scene->getBaseLayer()) return false;
    for (const auto& layer : scene->getBaseLayer()->childLayers())
        if (auto* toast = dynamic_cast<ToastMessage*>(layer.get()))
            if (auto* label = toast->findOptional<QKLabel>("text"); label && label->getText() == text) return true;
    return false;
}

TEST(TownJourney, ButtonsOpenTheirScreensOrSayTheFunctionOpensLater) {
    JourneyPlayer player;
    player.frames(2);
    the<AlertManager>().changeScene(std::string(SceneType::HOME));
    player.frame();  // the scene stack takes the change at its next step
    ASSERT_TRUE(player.waitFor("MenuLayer"));
    player.frames(30);  // the town's staged loads
    ASSERT_TRUE(player.tap("bagBtn"));
    player.frames(5);
    EXPECT_TRUE(toastSays(player, data::text("common_function_will_open")));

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

}  // namespace
}  // namespace nf::test
