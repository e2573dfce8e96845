// An editing session in the real client: the edit scene replaces the first scene, the shell's lines build a root
// panel with a button, a label and an image, set their place, size, colour and order, and read each reply; the
// canvas is looked at (build/test/journeys/editor-session.png). A line that is no call is answered, not run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/core/SceneManager.h"
#include "framework/editor/EditorSession.h"
#include "framework/editor/ShellHost.h"
#include "game/App.h"
#include "support/Content.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKWidget.h"

namespace nf::test {
namespace {

/// One shell line for one command with its record.
std::string line(const std::string& id, const std::string& command, const std::string& record) {
    Value call;
    call.push(id);
    call.push("return {\"" + command + "\"}");
    std::string escaped;
    for (const char c : "return {" + record + "}") {
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    call.push("return {\"" + escaped + "\"}");
    return call.toJson();
}

TEST(EditorJourney, TheShellBuildsALayoutOnTheCanvas) {
    JourneyPlayer player;
    auto& game = player.game();
    const engine::Size design = player.designSize();
    auto& session = game.emplace<editor::EditorSession>(
        design.width, design.height,
        [&game](std::shared_ptr<engine::Scene> scene) { game.get<SceneManager>().changeScene(scene); });
    session.init();
    player.frames(2);
    ASSERT_EQ(player.app().currentScene(), session.scene().get());

    const auto answer = [&](const std::string& id, const std::string& command, const std::string& record) {
        const auto reply = Value::parseJson(editor::runShellLine(session, line(id, command, record)));
        EXPECT_TRUE(reply && reply->has("result")) << command;
        return reply ? (*reply)["result"].asString() : std::string();
    };
    EXPECT_EQ(answer("page", "createPanel", "bIsRoot = true"), "nX = 0, nY = 0, nWidth = 480, nHeight = 320, ");
    answer("page", "setColor", "nR = 74, nG = 50, nB = 38");
    answer("ok", "createButton", "szParent = \"page\"");
    EXPECT_EQ(answer("ok", "setPosition", "nX = 360, nY = 60").rfind("nX = 360, nY = 60, nWidth = 160, ", 0), 0u);
    answer("title", "createLabel", "szParent = \"page\"");
    answer("title", "setPosition", "nX = 240, nY = 280");
    answer("title", "setColor", "nR = 217, nG = 169, nB = 65");
    answer("stone", "createImage", "szParent = \"page\"");
    answer("stone", "setPosition", "nX = 120, nY = 150");
    EXPECT_EQ(answer("stone", "setZOrder", "nOrder = 5").rfind("nX = 120, nY = 150, ", 0), 0u);
    EXPECT_EQ(session.find("page")->children, (std::vector<std::string>{"ok", "title", "stone"}));

    const auto refused = Value::parseJson(editor::runShellLine(session, "[\"only two\", \"texts\"]"));
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->has("error"));
    EXPECT_FALSE(session.isFatal());
    player.takeFaults();  // the refused line is logged as an error on purpose

    player.frames(2);
    const auto pictures = contentDir().parent_path() / "journeys";
    std::filesystem::create_directories(pictures);
    EXPECT_TRUE(player.savePicture(pictures / "editor-session.png"));
}

}  // namespace
}  // namespace nf::test
