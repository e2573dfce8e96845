// The notice page's answers: a refused login lowers every overlay, an account without a hero goes on to character
// creation, a closed server stops the enter silently, and the repair forgets what updates brought and checks again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/core/Director.h"
#include "framework/ui/WidgetService.h"
#include "game/App.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/connection/CommonManager.h"
#include "game/data/Texts.h"
#include "game/features/login/LoginManager.h"
#include "game/features/login/LoginNoticePage.h"
#include "game/features/login/SaveManager.h"
#include "messages/login.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTextField.h"
#include "widgets/WidgetHost.h"

namespace nf::login {
namespace {

struct NoticePage : ::testing::Test {
    NoticePage() {
        auto& store = player.game().get<SaveManager>();
        ServerRecord open, closed;
        open.serverId = 1, open.address = "127.0.0.1:1", open.name = "开";
        closed.serverId = 2, closed.address = "127.0.0.1:1", closed.name = "关", closed.openServer = false;
        store.setDownloadedLists({open, closed}, {{1, "一区"}});
        store.pageUserName = "tester";
        player.game().get<AlertManager>().changeScene(engine::ScenePtr(LoginNoticePage::scene()));
        EXPECT_TRUE(player.waitFor([this] { return player.app().currentScene() == player.scene(); }, "the page"));
    }
    std::string toastText() {
        auto* toast = player.scene()->findDescendant("ToastMessage");
        auto* label = toast ? dynamic_cast<QKLabel*>(toast->findDescendant("text")) : nullptr;
        return label ? label->getText() : std::string();
    }
    void answer(int status, bool empty) {
        player.game().get<Director>().dispatch(LoginManager::LOGIN_RESULT, s2c::LOGIN_RESULT{status, empty});
    }
    test::JourneyPlayer player;
};

TEST_F(NoticePage, ARefusedLoginLowersEveryOverlayAndANewAccountGoesOnToCreation) {
    auto& loading = player.game().get<LoadingService>();
    loading.showLongLoading();
    answer(3, false);
    EXPECT_EQ(loading.loadingCount(), 0);
    EXPECT_EQ(toastText(), data::text("loginNoticePage_login_fail"));
    loading.showLongLoading();
    answer(0, true);
    EXPECT_EQ(loading.loadingCount(), 0);
    EXPECT_TRUE(player.waitFor("CreatePlayerNew"));
}

// The account's box rises over a phone's keyboard while the field has it and comes down after; on the desktop, where
// no keyboard covers the window, it stays where the pointer found it.
TEST_F(NoticePage, TheAccountBoxRisesOnlyOverAKeyboardDrawnOnTheWindow) {
    for (const bool onScreen : {false, true}) {
        SCOPED_TRACE(onScreen ? "a phone's keyboard" : "the desktop");
        player.game().get<WidgetService>().host().screenKeyboard = onScreen;
        auto* box = player.find("img_input_bg");
        auto* field = dynamic_cast<QKTextField*>(player.find("input_name"));
        ASSERT_TRUE(box && field);
        const float rest = box->getPositionY();
        field->attachWithIME();
        EXPECT_EQ(box->getPositionY(), onScreen ? rest + LoginNoticePage::kInputRise : rest);
        field->closeIME();
        player.settle();
        EXPECT_EQ(box->getPositionY(), rest);
    }
}

TEST_F(NoticePage, AClosedServerStopsTheEnterWithoutConnecting) {
    player.game().get<SaveManager>().getUserInfo().currentServer = "2";
    player.tap("btn_login");
    EXPECT_FALSE(player.game().get<connection::CommonManager>().connectPending());
    EXPECT_EQ(player.game().get<SaveManager>().getUserInfo().userName, "");  // nothing saved either
    player.game().get<SaveManager>().getUserInfo().currentServer = "1";
    player.tap("btn_login");
    EXPECT_EQ(player.game().get<SaveManager>().getUserInfo().userName, "tester");
    EXPECT_TRUE(player.game().get<connection::CommonManager>().connectPending());
    player.allowLog("connect");
}

TEST_F(NoticePage, TheRepairForgetsTheDownloadedResourcesAndChecksAgain) {
    const auto update = player.app().options().userDir / "update";
    std::filesystem::create_directories(update / "tables");
    std::ofstream(update / "tables" / "old.nft") << "left by an earlier update";
    player.tap("btn_khdxf");
    ASSERT_TRUE(player.waitFor("LoginXiuFu"));
    player.settle();
    const int restarts = player.app().restarts();
    player.tap("btn_xiufu");
    // The package screen finds the resources current and restarts the game into the login.
    EXPECT_TRUE(player.waitFor([&] { return player.app().restarts() == restarts + 1; }, "the restart"));
    EXPECT_FALSE(std::filesystem::exists(update / "tables" / "old.nft"));
}

}  // namespace
}  // namespace nf::login
