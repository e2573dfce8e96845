// A developer brings a debug build's resources up to a revision of the development resource server: from the
// developer entry scene (Ctrl+R) to the updater's screen, an update whose files the game then reads, Clear, and
// Cancel.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "engine/FileUtils.h"
#include "framework/core/Director.h"
#include "framework/core/InputService.h"
#include "game/App.h"
#include "game/EntryScene.h"
#include "game/UpdateScene.h"
#include "host/Input.h"
#include "support/Content.h"
#include "support/FileText.h"
#include "support/HostileResourceServer.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTextField.h"

namespace nf::test {
namespace {
namespace fs = std::filesystem;

// Both servers of answers and client live as long as the fixture: the resource server is declared
// before the player, so it is built first and destroyed last, and the client never outlives the
// server it fetches from.
struct DevUpdateJourney : ::testing::Test {
    DevUpdateJourney() {
        // Appended, so the settings already in the file stay. The client has started once by now,
        // and the restart that follows makes it read the new level.
        std::ofstream(player.app().options().settingsFile, std::ios::app) << "debug.level = 1\n";
        player.quitAndStartAgain();
    }
    /// Ctrl+R, then the entry scene's updater button: the updater's screen.
    UpdateScene* openUpdater() {
        const auto ctrl = [&](bool down) {
            host::InputEvent event;
            event.type = down ? host::InputEvent::Type::KeyDown : host::InputEvent::Type::KeyUp;
            event.key = host::KeyCode::Ctrl;
            player.game().get<InputService>().router().handle(event);
        };
        player.wait(1);
        // Ctrl has to be down before the r and let go after it, or the router sees a plain r. The
        // two frames afterwards give the scene change time to happen.
        ctrl(true);
        player.press(host::KeyCode{'r'});
        ctrl(false);
        player.frames(2);
        // Each step that does not reach its scene or button gives nullptr, which the test asserts
        // against before it uses the scene.
        if (!dynamic_cast<EntryScene*>(player.app().currentScene())) return nullptr;
        auto* button = dynamic_cast<QKWidget*>(Director::getChildByName(player.app().currentScene(), "btn_update"));
        if (!button || !player.tap(*button)) return nullptr;
        player.frames(2);
        return dynamic_cast<UpdateScene*>(player.app().currentScene());
    }
    /// Frames in real time, for the resource server's answers.
    bool until(const std::function<bool()>& holds) {
        // The limit is 30 seconds of steady clock, not game time. The condition is tested first,
        // so one that already holds steps no frame.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!holds()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            player.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void pointAtServer(UpdateScene& scene) {
        const std::string root = server.root();  // http://127.0.0.1:PORT/nqo/
        scene.ipField->setText("127.0.0.1");
        scene.portField->setText(root.substr(17, root.find('/', 17) - 17));
    }

    HostileResourceServer server;
    JourneyPlayer player{{.start = JourneyOptions::Start::Game}};
};

TEST_F(DevUpdateJourney, AnUpdateFromTheEntrySceneLandsInTheOverrideFolderAndTheGameReadsIt) {
    UpdateScene* scene = openUpdater();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->ipField->getText(), player.app().settings().serverHost) << "the saved host, or the default";
    EXPECT_EQ(scene->portField->getText(), "8092");
    EXPECT_EQ(scene->nowVersionLabel->getText(), "0");
    EXPECT_EQ(scene->percentLabel->getText(), "%0");
    EXPECT_EQ(scene->logSwitch->getText(), "Debug面板: 开启");
    const auto pictures = contentDir().parent_path() / "journeys";
    fs::create_directories(pictures);
    EXPECT_TRUE(player.savePicture(pictures / "update-scene.png"));

    player.tap(*scene->logSwitch);
    EXPECT_EQ(scene->logSwitch->getText(), "Debug面板: 关闭");
    EXPECT_EQ(player.app().settings().debugLevel, 0) << "for the next start";
    // The second tap undoes the first, so the restarts below do not begin with level 0 saved.
    player.tap(*scene->logSwitch);

    // The list names revision 15 and two added files, but only the first gets an answer below. The
    // other one drives the retries and the passed-over case.
    server.answer("diff", "15\nA  Resource/editor_probe.txt\nA  Resource/missing.txt\n");
    server.answer("Resource/editor_probe.txt", "fetched");
    pointAtServer(*scene);
    scene->versionTextField->setText("15");
    // Read before the tap, so that a restart coming at once is still counted.
    const int restarts = player.app().restarts();
    ASSERT_TRUE(player.tap(*scene->updateBtn));
    ASSERT_TRUE(until([&] { return player.app().restarts() > restarts; })) << "a finished update hands over";
    ASSERT_TRUE(player.waitFor("LoginLayer"));

    // The listed "Resource/" prefix is not part of the local path: the probe lands directly in
    // QKDebug.
    const fs::path folder = player.app().options().userDir / "QKDebug";
    EXPECT_EQ(readWholeFile(folder / "editor_probe.txt"), "fetched");
    // A file that is not found becomes an empty string, which fails the check instead of throwing.
    EXPECT_NE(engine::FileUtils::current()->fullPathForFilename("editor_probe.txt").value_or("").find("QKDebug"),
              std::string::npos)
        << "the game reads the override folder";
    const std::string record = readWholeFile(player.app().options().userDir / "svnConfigFile");
    // The record holds two revisions: the 15 typed in, and the one reached, still 0 because
    // missing.txt never came.
    EXPECT_NE(record.find("inputVersion=15\n"), std::string::npos);
    EXPECT_NE(record.find("svnVersion=0\n"), std::string::npos) << "a passed-over file keeps the old revision";
    EXPECT_TRUE(player.app().settings().debugUpdate);

    // Clear empties the folder and records 0; Cancel hands over without an update.
    scene = openUpdater();
    // The restart replaced the running scene, so the old pointer is dropped and the screen opened
    // anew.
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->portField->getText(), server.root().substr(17, server.root().find('/', 17) - 17))
        << "the record keeps the server";
    player.tap(*scene->clearBtn);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(scene->nowVersionLabel->getText(), "0");
    const int before = player.app().restarts();
    player.tap(*scene->cancelBtn);
    player.frames(2);
    EXPECT_EQ(player.app().restarts(), before + 1);
    // 1 list + 1 probe + 4 tries for the missing file = 6 over the whole test, so a single request
    // by Clear or Cancel would make it 7.
    EXPECT_EQ(server.asked().size(), 6u) << "the list, two files and three retries; Cancel fetched nothing";
}

}  // namespace
}  // namespace nf::test
