// An editing session in the real client: the edit scene replaces the first scene, the shell's lines build a root
// panel with a button, a label and an image, set their place, size, colour and order, and read each reply; then the
// mouse edits the canvas in design mode (drag, Ctrl-click, rubber band, corner handle, Space pan, a palette drop),
// each change reaching the shell as a line of its own. The canvas is looked at
// (build/test/journeys/editor-session.png). A line that is no call is answered, not run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/core/Director.h"
#include "framework/core/InputService.h"
#include "framework/core/KeyRegistry.h"
#include "framework/core/SceneManager.h"
#include "framework/editor/EditorSession.h"
#include "framework/editor/ShellHost.h"
#include "game/App.h"
#include "support/Content.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKImage.h"
#include "widgets/QKPanel.h"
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

/// A key held down or let go, as the window reports it.
void key(JourneyPlayer& player, host::KeyCode code, bool down) {
    host::InputEvent event;
    event.type = down ? host::InputEvent::Type::KeyDown : host::InputEvent::Type::KeyUp;
    event.key = code;
    player.game().get<InputService>().router().handle(event);
    player.frames(1);
}

TEST(EditorJourney, TheShellBuildsALayoutOnTheCanvas) {
    JourneyPlayer player;
    auto& game = player.game();
    const engine::Size design = player.designSize();
    if (!game.find<KeyRegistry>())
        game.emplace<KeyRegistry>(game.get<InputService>().router(), game.get<Director>().clock());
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

    // Design mode: the mouse edits the canvas and every change goes to the shell at once, as a line of its own.
    std::vector<std::string> lines;
    session.onCmdGetBetweenCalls = [&](const std::string& reply) {
        const auto parsed = Value::parseJson(editor::cmdGetLine(reply));
        lines.push_back(parsed ? (*parsed)["cmdGet"].asString() : std::string());
    };
    answer("", "setDesignMode", "bRet = true");
    const Vec2 origin = session.root()->convertToWorldSpace({0, 0});
    const auto onPanel = [&](const std::string& id, Vec2 local) {
        return session.find(id)->widget->convertToWorldSpace(local);
    };
    QKWidget& ok = *session.find("ok")->widget;
    const Vec2 grip = onPanel("ok", {20, 20});
    player.drag(grip, grip + Vec2{-40, 30});
    EXPECT_EQ(ok.getPosition(), Vec2(320, 90));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("ID=ok;bIsSelected=true,positionX=320.000000,positionY=90.000000", 0), 0u)
        << lines.back();

    key(player, host::KeyCode::Ctrl, true);
    player.tapAt(onPanel("title", {5, 5}));
    key(player, host::KeyCode::Ctrl, false);
    EXPECT_EQ(session.tSelectedIDs, (std::vector<std::string>{"ok", "title"}));
    answer("", "alignTheLeft", "");
    EXPECT_FLOAT_EQ(ok.getWorldBoundingBox().minX(), session.find("title")->widget->getWorldBoundingBox().minX());
    const float left = ok.getPositionX();
    player.press(host::KeyCode::Right);
    EXPECT_FLOAT_EQ(ok.getPositionX(), left + 1);

    // A rubber band from the root panel's empty corner over both; then the upper-right handle with Shift.
    player.drag(origin + Vec2{470, 310}, origin + Vec2{200, 40});
    EXPECT_EQ(session.tSelectedIDs, (std::vector<std::string>{"ok", "title"}));
    answer("ok", "isControlSelect", "bSelected = true");
    auto* corner = dynamic_cast<QKWidget*>(session.find("ok")->rect->getChildByTag(2));
    ASSERT_TRUE(corner);
    const Vec2 handle = corner->convertToWorldSpaceAR({0, 0});
    const Vec2 toHandle = handle - ok.convertToWorldSpace({0, 0});
    key(player, host::KeyCode::Shift, true);
    player.drag(handle, handle + Vec2{toHandle.x, toHandle.y / 2});
    key(player, host::KeyCode::Shift, false);
    EXPECT_NEAR(ok.getScaleX(), 1.5, 0.05);
    EXPECT_EQ(ok.getScaleX(), ok.getScaleY()) << "Shift scales both sides alike";
    EXPECT_EQ(lines.back().rfind("ID=ok;bIsSelected=true,nScaleX=1.5,nScaleY=1.5|", 0), 0u) << lines.back();

    // Space pans the design root and replies its origin.
    key(player, host::KeyCode::Space, true);
    player.drag(origin + Vec2{200, 200}, origin + Vec2{230, 190});
    key(player, host::KeyCode::Space, false);
    const Vec2 moved = session.root()->convertToWorldSpace({0, 0});
    EXPECT_EQ(moved, origin + Vec2(30, -10));
    EXPECT_EQ(lines.back(), "originX = " + std::to_string(static_cast<int>(moved.x)) +
                                ", originY = " + std::to_string(static_cast<int>(moved.y)));

    // A drop from the palette over the image lands the new widget at the drop point inside it.
    const Vec2 drop = onPanel("stone", {10, 12});
    EXPECT_EQ(
        answer("", "createWidgetTouchMoved", "nX = " + std::to_string(drop.x) + ", nY = " + std::to_string(drop.y)),
        "ID=stone");
    answer("", "createWidgetTouchEnded", "nX = 0");
    answer("seal", "createImage", "szParent = \"stone\"");
    EXPECT_NEAR((session.find("seal")->widget->convertToWorldSpaceAR({0, 0}) - drop).length(), 0, 0.01);

    // The canvas with the selection's rectangle, its anchor mark and its corner handles.
    answer("", "cancelAllSelected", "");
    answer("ok", "isControlSelect", "bSelected = true");
    player.frames(2);
    const auto pictures = contentDir().parent_path() / "journeys";
    std::filesystem::create_directories(pictures);
    EXPECT_TRUE(player.savePicture(pictures / "editor-session.png"));

    // Removing the image takes its subtree; a text that cannot be read ends the session.
    answer("stone", "removeFromParent", "");
    EXPECT_FALSE(session.isRegistered("stone") || session.isRegistered("seal"));
    const auto broken = Value::parseJson(editor::runShellLine(session, R"(["", "return {\"setTag\"", "return {}"])"));
    ASSERT_TRUE(broken);
    EXPECT_TRUE(session.isFatal());
    player.takeFaults();  // the fatal state is logged as an error on purpose
    const auto after = Value::parseJson(editor::runShellLine(session, line("ok", "setTag", "nTag = 1")));
    ASSERT_TRUE(after);
    EXPECT_EQ((*after)["cmdGet"].asString().rfind("showMessage:Error,", 0), 0u);
}

}  // namespace
}  // namespace nf::test
