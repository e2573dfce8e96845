// The developers' modes against the stand-in. The automated-test mode: the test console (the log, when the driver
// sets none) hears the login road's reports, the server chooser names its list by its length, and a fight on auto
// reports its end. A debug build in the town: the hot keys' reports, the key echo, the developer entry scene and
// the restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Log.h"
#include "game/App.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "framework/core/Director.h"
#include "framework/core/InputService.h"
#include "framework/core/LogOutputs.h"
#include "framework/editor/DebugPanel.h"
#include "framework/editor/SwitchNode.h"
#include "game/EntryScene.h"
#include "game/common/AlertManager.h"
#include "game/common/AutoTestManager.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/profile/ChangeIconLayer.h"
#include "game/fight/FightManager.h"
#include "game/model/MainPlayer.h"
#include "host/Input.h"
#include "support/Content.h"
#include "support/HubSteps.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"
#include "widgets/QKWidget.h"

namespace nf::test {
namespace {

/// The client's log lines from construction on, still handed to the journey's own sink.
struct LogLines {
    LogLines() {
        previous_ = setLogSink([this](LogLevel level, std::string_view text) {
            lines.emplace_back(text);
            if (previous_) previous_(level, text);
        });
    }
    ~LogLines() { setLogSink(std::move(previous_)); }
    bool has(std::string_view part) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
    }
    std::vector<std::string> lines;

private:
    LogSink previous_;
};

/// The client starts again with a further setting.
void restartWith(JourneyPlayer& player, std::string_view setting) {
    std::ofstream(player.app().options().settingsFile, std::ios::app) << setting << "\n";
    player.quitAndStartAgain();
}

/// The automated-test mode (the console, unset, is the log).
void restartInTestMode(JourneyPlayer& player) { restartWith(player, "debug.auto_test = true"); }

TEST(AutoTestJourney, TheLoginRoadReportsAndTheServerChooserNamesItsList) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(player.waitFor("LoginLayer"));
    LogLines log;
    EXPECT_FALSE(log.has("0x3f2"));
    restartInTestMode(player);
    ASSERT_TRUE(player.waitFor("LoginLayer"));
    EXPECT_TRUE(log.has("0x3f2 Client Ready!:"));
    player.tap("input_name");
    player.type("tester");
    player.tap("panel_touch");
    ASSERT_TRUE(player.waitFor("LoginNoticePage"));
    EXPECT_TRUE(log.has("0x3f2 serverList:http://127.0.0.1:")) << "the list's address with its query";
    EXPECT_TRUE(log.has("?system="));

    player.tap("btn_selectServer");
    ASSERT_TRUE(player.waitFor("ServerChoice"));
    player.settle();
    std::size_t servers = 0;
    while (player.find("btn_server" + std::to_string(servers + 1))) ++servers;
    ASSERT_GT(servers, 0u);
    EXPECT_TRUE(player.find("ServerListLen" + std::to_string(servers)));
    EXPECT_TRUE(player.find("ServerNode_1"));
}

TEST(AutoTestJourney, TheHubNamesItsChoiceAndAFightRunsOnAutoAndReportsItsEnd) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    LogLines log;
    restartInTestMode(player);
    ASSERT_TRUE(player.loginAs("tester"));
    player.settle();
    // The martial-world hub names its chosen tile for the driver, and the name follows the choice (its entries
    // open at higher levels).
    the<model::MainPlayer>().setLevel(45, 0);
    the<hubs::WulinManager>().showLayer();
    ASSERT_TRUE(player.waitFor("WulinLayer"));
    player.settle();
    const auto markIn = [&](int place) {
        auto* cell = player.find("ActivityLayer_" + std::to_string(place));
        return cell && cell->getChildByName("icon_select") && !cell->getChildByName("tile");
    };
    EXPECT_TRUE(markIn(1));
    ASSERT_TRUE(tapHubTile(player, 2));
    player.settle();
    EXPECT_TRUE(markIn(2));
    EXPECT_FALSE(markIn(1));
    EXPECT_TRUE(player.find("ActivityLayer_1.tile")) << "the tile left behind takes its own name again";
    EXPECT_TRUE(player.find("btn_go")) << "the tournament's way in";

    // The head icon grid names its list by its rows and its cells by their place.
    profile::ChangeIconLayer::open();
    ASSERT_TRUE(player.waitFor("ChangeIconLayer"));
    player.settle();
    std::string listName;
    const std::function<void(const engine::Node&)> walk = [&](const engine::Node& node) {
        if (node.getName().starts_with("tableViewLen_")) listName = node.getName();
        for (const auto& child : node.getChildren()) walk(*child);
    };
    walk(*player.top());
    EXPECT_TRUE(listName.size() > 13 && listName != "tableViewLen_0") << listName;
    EXPECT_TRUE(player.find("HeadCell_1"));
    the<AlertManager>().close();
    player.settle();
    auto& fights = player.game().get<fight::FightManager>();
    fights.requestFight(2, 1);
    ASSERT_TRUE(skipFightToResult(player)) << player.topName();
    EXPECT_TRUE(log.has("0x3f2 FightMsg:"));

    // The console starts a fight of its own from a description: it plays in skip mode to its result.
    ASSERT_TRUE(fights.fightBeginInfo);
    const fight::FightBeginInfo description = *fights.fightBeginInfo;
    the<AutoTestManager>().autoFight(description, false);
    EXPECT_TRUE(fights.isTiaoGuo);
    ASSERT_TRUE(skipFightToResult(player)) << player.topName();
}

TEST(DebugBuildJourney, TheHotKeysReportInTheTownAndF7Restarts) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    restartWith(player, "debug.level = 1");
    ASSERT_TRUE(player.loginAs("debugger"));
    player.settle();
    LogLines log;
    player.press(host::KeyCode(static_cast<int>(host::KeyCode::F1) + 11));  // F12
    player.wait(2.5);
    EXPECT_TRUE(log.has("[Memory] ")) << "every 2 s";
    player.press(host::KeyCode(static_cast<int>(host::KeyCode::F1) + 10));  // F11
    player.wait(10.5);
    EXPECT_TRUE(log.has("[timer]:")) << "the profiler's report after 10 s";
    player.press(host::KeyCode::KeypadDecimal);
    player.press(host::KeyCode::Space);
    EXPECT_TRUE(log.has("==> key[ 32 ] down."));
    EXPECT_TRUE(log.has("==> key[ 32 ] up."));

    // Ctrl+R: the developer entry scene, whose button restarts into the login.
    const auto ctrl = [&](bool down) {
        host::InputEvent event;
        event.type = down ? host::InputEvent::Type::KeyDown : host::InputEvent::Type::KeyUp;
        event.key = host::KeyCode::Ctrl;
        player.game().get<InputService>().router().handle(event);
    };
    ctrl(true);
    player.press(host::KeyCode{'r'});
    ctrl(false);
    player.frames(2);
    ASSERT_NE(dynamic_cast<EntryScene*>(player.app().currentScene()), nullptr);
    auto* login = dynamic_cast<QKWidget*>(Director::getChildByName(player.app().currentScene(), "btn_login"));
    ASSERT_NE(login, nullptr);
    const auto pictures = contentDir().parent_path() / "journeys";
    std::filesystem::create_directories(pictures);
    EXPECT_TRUE(player.savePicture(pictures / "entry-scene.png"));
    int restarts = player.app().restarts();
    player.tap(*login);
    player.frames(2);
    EXPECT_EQ(player.app().restarts(), restarts + 1);
    ASSERT_TRUE(player.waitFor("LoginLayer"));

    restarts = player.app().restarts();
    player.press(host::KeyCode(static_cast<int>(host::KeyCode::F1) + 6));  // F7
    player.frames(2);
    EXPECT_EQ(player.app().restarts(), restarts + 1);
    EXPECT_TRUE(player.waitFor("LoginLayer"));
}

/// A tap on a widget of the notification node, which lies over the running scene rather than in it.
void tapOver(JourneyPlayer& player, QKWidget& widget) {
    player.tapAt(widget.convertToWorldSpace({widget.getSize().width / 2, widget.getSize().height / 2}));
}

TEST(DebugBuildJourney, ADoubleTapInTheCornerOpensTheDebuggerPanelAndTheTapStillReachesTheTown) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    LogLines log;
    restartWith(player, "debug.level = 1");
    EXPECT_TRUE(log.has("Debug Panel inited..."));
    EXPECT_TRUE(log.has("Close log for Network.")) << "each switch applies its state as it is made";
    ASSERT_TRUE(player.loginAs("debugger"));
    player.settle();
    auto* panel = player.game().find<DebugPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(panel->engineFigures()) << "the engine counts only while the panel shows";

    // A double tap outside the corner opens nothing.
    player.tapAt({150, 150});
    player.tapAt({150, 150});
    player.settle();
    EXPECT_FALSE(panel->isOpen());
    const std::string town = player.topName();
    player.tapAt({50, 50});
    player.tapAt({50, 50});
    ASSERT_TRUE(panel->isOpen());
    player.settle();
    EXPECT_NE(player.topName(), town) << "the corner's button below took the tap too";

    // Its figures refresh once a second while it shows.
    QKLabel* fps = panel->label("fpsLabel");
    QKLabel* received = panel->label("netRecvLabel");
    ASSERT_TRUE(fps && received);
    player.wait(1.1);
    EXPECT_TRUE(fps->getText().starts_with("FPS: ")) << fps->getText();
    EXPECT_TRUE(received->getText().starts_with("RecvFlow: ")) << received->getText();
    EXPECT_NE(received->getText(), "RecvFlow: 0 bytes") << "the login's answers came in";
    EXPECT_TRUE(panel->label("textureCountLabel")->getText().starts_with("TextureCount: "));
    EXPECT_GT(panel->fps(), 0);
    const auto figures = panel->engineFigures();
    ASSERT_TRUE(figures);
    EXPECT_GT((*figures)[0], 9) << "images on screen";
    EXPECT_GT((*figures)[1], 15) << "labels on screen";
    // The image and label counts are the town's: the panel's own pictures and texts are left out.
    int images = 0, labels = 0;
    const std::function<void(const engine::Node&)> count = [&](const engine::Node& node) {
        if (!node.isVisible()) return;
        images += dynamic_cast<const engine::Sprite*>(&node) != nullptr;
        labels += dynamic_cast<const engine::Label*>(&node) != nullptr;
        for (const auto& child : node.getChildren()) count(*child);
    };
    count(*player.app().currentScene());
    panel->refresh();
    EXPECT_EQ(panel->label("imgCountLabel")->getText(), "Image Count: " + std::to_string(images));
    EXPECT_EQ(panel->label("labelCountLabel")->getText(), "Label Count: " + std::to_string(labels));
    const auto pictures = contentDir().parent_path() / "journeys";
    std::filesystem::create_directories(pictures);
    EXPECT_TRUE(player.savePicture(pictures / "debugger-panel.png"));

    // The three switches slide, and each tells its log.
    SwitchNode* netLog = panel->switches()[2];
    ASSERT_NE(netLog, nullptr);
    EXPECT_FALSE(netLog->isOn);
    const float from = netLog->block()->getPositionX();
    tapOver(player, *netLog);
    EXPECT_FALSE(netLog->canTouch) << "no tap while it slides";
    player.wait(0.4);
    EXPECT_TRUE(netLog->isOn && netLog->canTouch);
    EXPECT_FLOAT_EQ(netLog->block()->getPositionX(), from - DebugPanel::kSwitchWidth / 2);
    EXPECT_TRUE(log.has("Open log for Network."));
    SwitchNode* file = panel->switches()[0];
    const bool fileWasOn = file->isOn;
    tapOver(player, *file);
    player.wait(0.4);
    EXPECT_EQ(player.app().logOutputs().query() & LogOutputs::kFile, fileWasOn ? 0 : LogOutputs::kFile);
    tapOver(player, *file);
    player.wait(0.4);

    // The exit button closes it; closed, it refreshes nothing.
    tapOver(player, *panel->exitBtn());
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(panel->engineFigures());
}

}  // namespace
}  // namespace nf::test
