// An editing session in the real client: the edit scene replaces the first scene, the shell's lines build a root
// panel with a button, a label and an image, set their place, size, colour and order, and read each reply; then the
// mouse edits the canvas in design mode (drag, Ctrl-click, rubber band, corner handle, Space pan, a palette drop),
// each change reaching the shell as a line of its own. The canvas is looked at
// (build/test/journeys/editor-session.png). A line that is no call is answered, not run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/Scene.h"
#include "framework/core/InputService.h"
#include "framework/editor/EditBigMap.h"
#include "framework/editor/EditorMapData.h"
#include "framework/editor/EditorSession.h"
#include "framework/editor/ShellHost.h"
#include "framework/ui/QKUIBase.h"
#include "game/App.h"
#include "support/Content.h"
#include "support/EditorShellCall.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/LayoutParameter.h"
#include "widgets/QKArmature.h"
#include "widgets/QKButtonGroup.h"
#include "widgets/QKDrawNode.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabelBMFont.h"
#include "widgets/QKMovieClip.h"
#include "widgets/QKPageView.h"
#include "widgets/QKPanel.h"
#include "widgets/QKParticle.h"
#include "widgets/QKRichText.h"
#include "widgets/QKTableView.h"
#include "widgets/QKWidget.h"

namespace nf::test {
namespace {

/// A key held down or let go, as the window reports it.
void key(JourneyPlayer& player, host::KeyCode code, bool down) {
    host::InputEvent event;
    event.type = down ? host::InputEvent::Type::KeyDown : host::InputEvent::Type::KeyUp;
    event.key = code;
    player.game().get<InputService>().router().handle(event);
    player.frames(1);
}

/// The client in the editing mode on the edit scene, and the scripted shell's calls: one line a call, the result
/// reply read back.
class EditorJourney : public ::testing::Test {
protected:
    EditorJourney() {
        session_ = &startEditing(player);
        player.frames(2);
    }
    std::string answer(const std::string& id, const std::string& command, const std::string& record) {
        const auto reply = Value::parseJson(editor::runShellLine(*session_, editor::shellLine(id, command, record)));
        EXPECT_TRUE(reply && reply->has("result")) << command;
        return reply ? (*reply)["result"].asString() : std::string();
    }
    template <class W>
    W& widget(const std::string& id) {
        return dynamic_cast<W&>(*session_->find(id)->widget);
    }

    JourneyPlayer player;
    editor::EditorSession* session_ = nullptr;
};

TEST_F(EditorJourney, TheShellBuildsALayoutOnTheCanvas) {
    auto& session = *session_;
    ASSERT_EQ(player.app().currentScene(), session.scene().get());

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
    const auto after = Value::parseJson(editor::runShellLine(session, editor::shellLine("ok", "setTag", "nTag = 1")));
    ASSERT_TRUE(after);
    EXPECT_EQ((*after)["cmdGet"].asString().rfind("showMessage:Error,", 0), 0u);
}

// Containers: a relative panel's child re-aligned stays put and reports its margins, a vertical linear panel lays a
// child by its gravity, a page view takes pages and moves the last to the front, a table view shows its cells, a
// clone of a movie clip plays on as its source does, and a group's selected button reports the others as not.
TEST_F(EditorJourney, ContainersPlaceTheirChildrenAndCopiesPlayOn) {
    auto& session = *session_;
    answer("page", "createPanel", "bIsRoot = true");
    answer("box", "createPanel", "szParent = \"page\"");
    answer("box", "setLayoutType", "nType = 3");
    answer("a", "createPanel", "szParent = \"box\"");
    answer("a", "setSize", "nWidth = 40, nHeight = 20");
    answer("a", "setPosition", "nX = 100, nY = 300");
    const Vec2 onScreen = widget<QKWidget>("a").convertToWorldSpace({0, 0});
    answer("a", "setAlign", "nAlign = 1");
    answer("a", "setAlign", "nAlign = 9");
    EXPECT_EQ(widget<QKWidget>("a").convertToWorldSpace({0, 0}), onScreen);
    const auto* relative =
        widget<QKWidget>("a").getLayoutParameterAs<QKRelativeLayoutParameter>(QK_LAYOUT_PARAMETER_RELATIVE);
    ASSERT_TRUE(relative);
    EXPECT_EQ(relative->getMargin(), (QKMargin{0, 0, 260, 300})) << "right 400 - 140, bottom 300";
    EXPECT_EQ(session.getCmdGetString().rfind("ID=a;nLeft=0.000000,nTop=0.000000,nRight=260.000000,", 0), 0u)
        << session.getCmdGetString();

    answer("column", "createPanel", "szParent = \"page\"");
    answer("column", "setLayoutType", "nType = 1");
    answer("b", "createPanel", "szParent = \"column\"");
    answer("b", "setSize", "nWidth = 40, nHeight = 20");
    answer("b", "setGravity", "nGravity = 6");
    EXPECT_EQ(widget<QKWidget>("b").getPosition(), (Vec2{180, 380})) << "centred across the column, at its top";

    answer("pv", "createPageView", "szParent = \"page\"");
    answer("pv", "addPage", "");
    answer("pg", "createPage", "szParent = \"pv\"");
    auto& view = widget<QKPageView>("pv");
    ASSERT_EQ(view.getPageCount(), 2);
    answer("pv", "changePageIndex", "nOldIndex = -1, nNewIndex = 0");
    EXPECT_EQ(view.getPage(0), session.find("pg")->widget.get());

    answer("tv", "createTableView", "szParent = \"page\"");
    EXPECT_EQ(widget<QKTableView>("tv").numberOfCells(), 20);

    // A clip that plays another movement, and its copy.
    EXPECT_EQ(
        answer("clip", "createMovieClip", "szParent = \"page\"").rfind("movieNames = default;turn,nX = 0,nY = 0,", 0),
        0u);
    answer("clip", "playMovieClipByName", "szName = \"turn\", nCount = 3, fDelay = 0.5");
    answer("clip", "clone", "szBeClonedID = \"twin\", szCloneParent = \"page\"");
    auto& twin = widget<QKMovieClip>("twin");
    EXPECT_EQ(twin.getMovieClipFile(), "test/movieclip/1_0.mp");
    EXPECT_EQ(twin.getPlayMovieName(), "turn");
    EXPECT_EQ(twin.getRepeatCount(), 3);
    EXPECT_EQ(twin.getDelayTime(), 0.5f);
    EXPECT_EQ(session.find("twin")->szParentID, "page");
    EXPECT_EQ(answer("clip", "setMovieClipPath", "szPath = \"test/movieclip/face_jingya.mp\""),
              "movieNames = default,nX = 0,nY = 0");
    answer("clip", "clone", "szBeClonedID = \"face\", szCloneParent = \"page\"");
    EXPECT_EQ(widget<QKMovieClip>("face").getMovieClipFile(), "test/movieclip/face_jingya.mp");

    answer("g", "createButtonGroup", "szParent = \"page\"");
    for (const char* id : {"b1", "b2", "b3"}) answer(id, "createGroupButton", "szParent = \"g\"");
    answer("b2", "setSelect", "bRet = true");
    EXPECT_EQ(session.getCmdGetString(), "ID=b1;bIsGroupButtonSelected=false|ID=b3;bIsGroupButtonSelected=false|");

    player.frames(2);
    const auto pictures = contentDir().parent_path() / "journeys";
    std::filesystem::create_directories(pictures);
    EXPECT_TRUE(player.savePicture(pictures / "editor-containers.png"));
}

// Animation: an action with a control and two key frames, shown at a frame and reported, then played; an armature
// made, switched and played; a particle file's attributes, and the stop reaching the shell.
TEST_F(EditorJourney, ActionsArmaturesAndParticlesPlayOnTheCanvas) {
    auto& session = *session_;
    answer("page", "createPanel", "bIsRoot = true");
    answer("hero", "createImage", "szParent = \"page\"");
    answer("page", "addUIAction", "szActionName = \"enter\", FPS = 30, duration = 1");
    answer("page", "addActionControl", "szActionName = \"enter\", szControlID = \"hero\"");
    answer("page", "addControlKeyFrame",
           "szActionName = \"enter\", szControlID = \"hero\", frames = {frame = 0, position = {x = 100, y = 100}, "
           "tweenToNext = true}");
    answer("page", "addControlKeyFrame",
           "szActionName = \"enter\", szControlID = \"hero\", frames = {frame = 30, position = {x = 300, y = 200}}");
    answer("page", "updateToFrame", "szActionName = \"enter\", nFrame = 15");
    QKWidget& hero = widget<QKWidget>("hero");
    EXPECT_EQ(hero.getPosition(), (Vec2{200, 150}));
    EXPECT_EQ(answer("page", "updateToFrame", "szActionName = \"enter\", nFrame = 15, szID = \"hero\""),
              "nX = 0, nY = 0, nWidth = 480, nHeight = 320, x=200,y=150,scaleX=1.00,scaleY=1.00,rotate=0,"
              "tweenToNext=true,visible=true, posPerEnabled = false, xPer=0.00, yPer = 0.00,r=255,g=255,b=255,"
              "alpha=255,mixR=255,mixG=255,mixB=255,mixA=255");
    answer("page", "runUIAction", "szActionName = \"enter\"");
    player.wait(1.5);
    EXPECT_EQ(hero.getPosition(), (Vec2{300, 200}));

    const std::string made = answer("arm", "createArmature", "szParent = \"page\"");
    EXPECT_EQ(made.rfind("armatureNames =10001_anim;,nX = 0,nY = 0,nWidth = ", 0), 0u) << made;
    EXPECT_NE(made.find(",MovementNames=animation;animation1"), std::string::npos) << made;
    EXPECT_TRUE(answer("arm", "setArmatureName", "szName = \"10001_anim\"")
                    .ends_with("nWidth = 128, nHeight = 128, MovementNames=animation;animation1"))
        << "the armature's geometry in front";
    answer("arm", "playerArmatureByName", "szName = \"animation1\", nLoop = 1");
    EXPECT_EQ(widget<QKArmature>("arm").getPlayMovieName(), "animation1");
    EXPECT_TRUE(widget<QKArmature>("arm").isPlaying());

    const std::string report =
        answer("fx", "createParticle", "szParent = \"page\", szFileName = \"test/particle/Flower.plist\"");
    EXPECT_EQ(report.rfind("EmitterMode = 0, GravityX = 0.00, GravityY = -40.00, Speed = 60.00, SpeedVar = 20.00, ", 0),
              0u)
        << report;
    EXPECT_NE(report.find("StartColor = 4294967295, "), std::string::npos) << report;
    EXPECT_NE(report.find("TotalParticles = 60, "), std::string::npos) << report;
    EXPECT_NE(report.find("nWidth = 0, nHeight = 0,nX = 0.000000, nY = 0.000000,"), std::string::npos) << report;
    std::vector<std::string> lines;
    session.onCmdGetBetweenCalls = [&](const std::string& reply) { lines.push_back(reply); };
    answer("fx", "stopParticle", "");
    player.wait(4);
    EXPECT_EQ(lines, (std::vector<std::string>{"ID=fx;bIsPlaying = false|"}));
    EXPECT_FALSE(widget<QKParticle>("fx").getAnimationPlay());

    answer("page", "runUIAction", "szActionName = \"enter\"");
    player.frames(10);
    const auto pictures = contentDir().parent_path() / "journeys";
    std::filesystem::create_directories(pictures);
    EXPECT_TRUE(player.savePicture(pictures / "editor-animation.png"));
}

// Rich text: the demonstration document with its faces, clips, picture and colours, flowed in the box it is given.
TEST_F(EditorJourney, RichTextShowsItsDemonstrationInItsBox) {
    answer("page", "createPanel", "bIsRoot = true");
    answer("rt", "createRichText", "szParent = \"page\"");
    answer("rt", "setSize", "nWidth = 460, nHeight = 300");
    answer("rt", "setPosition", "nX = 10, nY = 10");
    auto& rich = widget<QKRichText>("rt");
    EXPECT_EQ(rich.getMarkupError(), "");
    EXPECT_EQ(rich.getRichTextSize(), (Size{460, 300}));
    int texts = 0, clips = 0, pictures = 0;
    for (const auto& piece : rich.pieces()) {
        EXPECT_LE(piece.box.maxX(), 460.5f) << piece.content;
        if (piece.kind == QKRichText::Piece::Kind::Text && piece.box.size.width > 0) ++texts;
        if (piece.kind == QKRichText::Piece::Kind::Clip) ++clips;
        if (piece.kind == QKRichText::Piece::Kind::Image) ++pictures;
    }
    EXPECT_GT(texts, 10) << "every face's file is there to measure with";
    EXPECT_EQ(clips, 5);
    EXPECT_EQ(pictures, 1);
    const auto& children = rich.getChildren();
    EXPECT_EQ(std::count_if(children.begin(), children.end(),
                            [](const auto& c) {
                                auto* clip = dynamic_cast<QKMovieClip*>(c.get());
                                return clip && clip->isPlaying();
                            }),
              5)
        << "every embedded clip plays in its place";
    player.frames(2);
    const auto folder = contentDir().parent_path() / "journeys";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(player.savePicture(folder / "editor-richtext.png"));
}

// A new bitmap-font label draws its text in the editing mode's own font, and any text the shell types.
TEST_F(EditorJourney, ABitmapFontLabelDrawsInTheEditorsFont) {
    answer("page", "createPanel", "bIsRoot = true");
    answer("digits", "createLabelBMFont", "szParent = \"page\"");
    auto& label = widget<QKLabelBMFont>("digits");
    const Size first = label.getContentSize();
    EXPECT_GT(first.width, 100) << "\"QKLabelBMFont\" in glyphs of its own";
    EXPECT_GT(first.height, 10);
    answer("digits", "setText", "szText = \"Lv.99 {x}!\"");
    EXPECT_GT(label.getContentSize().width, 50);
    EXPECT_LT(label.getContentSize().width, first.width);
}

// A big map: made empty, tiled from the shell's prefix once every key is there, copied with its tiles; a layout
// opened while editing gets the editor's big map in place of the game's, bare.
TEST_F(EditorJourney, BigMapsTileTheShellsPictures) {
    answer("page", "createPanel", "bIsRoot = true");
    answer("map", "createBigMap", "szParent = \"page\"");
    auto& map = widget<editor::EditBigMap>("map");
    EXPECT_TRUE(map.bIsBigMap);
    EXPECT_EQ(map.getSize(), (Size{100, 100}));
    EXPECT_TRUE(map.isTouchEnabled());
    answer("map", "setBigMapTexture", "szPrefix = \"test/bigmap/map_\", szSuffix = \"png\", nColumn = 2");
    EXPECT_TRUE(map.widgetChildren().empty()) << "the tile count is needed";
    answer("map", "setBigMapTexture", "szPrefix = \"test/bigmap/map_\", szSuffix = \"png\", nColumn = 2, nRow = 3");
    EXPECT_EQ(map.getSize(), (Size{240, 120}));
    ASSERT_TRUE(map.tile("1_2"));
    EXPECT_EQ(map.tile("1_2")->getPosition(), (Vec2{200, 30})) << "strip 1 along the bottom";
    EXPECT_EQ(map.tile("0_0")->getPosition(), (Vec2{40, 90}));
    answer("map", "setPosition", "nX = 20, nY = 20");
    answer("map", "createBigMap", "szParent = \"page\"");
    EXPECT_EQ(&widget<editor::EditBigMap>("map"), &map) << "a taken id keeps its map";

    answer("map", "clone", "szBeClonedID = \"copy\", szCloneParent = \"page\"");
    auto& copy = widget<editor::EditBigMap>("copy");
    EXPECT_TRUE(copy.bIsBigMap);
    EXPECT_EQ(copy.getBigMapTexture(), map.getBigMapTexture());
    EXPECT_EQ(copy.widgetChildren().size(), 6u);
    answer("copy", "setPosition", "nX = 240, nY = 160");
    answer("copy", "setBigMapTexture", "szPrefix = \"test/bigmap/map_\", szSuffix = \"png\", nColumn = 1, nRow = 2");
    EXPECT_EQ(copy.getSize(), (Size{160, 60})) << "a second texture takes the old tiles out";
    EXPECT_EQ(copy.widgetChildren().size(), 2u);

    Value document = *Value::parseJson(R"({"version": 1, "components": [{"classname": "Panel",
        "compPath": "scriptcomponents.common.QKBigMap", "texturePath": "test/bigmap/map_", "format": "png",
        "cloumn": "2", "row": "3", "components": [{"classname": "QKPanel", "name": "marker"}]}]})");
    auto loaded = player.game().get<QKUIBase>().createUIByLayout(document, nullptr, "editing");
    auto* bare = dynamic_cast<editor::EditBigMap*>(loaded.get());
    ASSERT_TRUE(bare) << "the editor's map answers the component";
    EXPECT_TRUE(bare->widgetChildren().empty()) << "none of the record is applied";
    EXPECT_EQ(std::get<2>(bare->getBigMapTexture()), 0);

    player.frames(2);
    const auto pictures = contentDir().parent_path() / "journeys";
    std::filesystem::create_directories(pictures);
    EXPECT_TRUE(player.savePicture(pictures / "editor-bigmap.png"));
}

TEST_F(EditorJourney, GridMapData) {
    auto& session = *session_;
    const std::string path = (contentDir().parent_path() / "journeys" / "editor-map.bin").string();
    std::filesystem::create_directories(contentDir().parent_path() / "journeys");
    answer("page", "createPanel", "bIsRoot = true");
    answer("", "setGridEnabled", "bRet = true, nWidth = 20, nHeight = 20, szSavePath = \"\"");
    ASSERT_TRUE(session.inMapMode());
    editor::EditMapData& map = *session.mapData;
    answer("", "setDataFormat", "nAction = 1, szColor = \"#FF3C8CDC\"");
    answer("", "setDataFormat", "nAction = 2, szColor = \"#FFDCA03C\"");
    answer("", "setBrushNum", "nBrushNum = 3");
    answer("", "setGridMode", "nGridMode = 0, szColor = \"#FF3C8CDC\", nAction = 1");
    const Vec2 origin = session.root()->convertToWorldSpace({0, 0});
    player.drag(origin + Vec2{30, 30}, origin + Vec2{190, 30}, 16);
    answer("", "setGridMode", "nGridMode = 0, szColor = \"#FFDCA03C\", nAction = 2");
    player.drag(origin + Vec2{110, 150}, origin + Vec2{110, 250}, 10);
    const std::vector<int> painted = map.tColoredCells;
    EXPECT_EQ(map.tColoredCells.front(), 2 + 1 * 250) << "the first step of the drag paints";
    EXPECT_EQ(map.maskOf(2 + 3 * 250), 2u) << "the first stroke, three rows high";
    EXPECT_EQ(map.maskOf(2 + 4 * 250), 0u);
    EXPECT_EQ(map.maskOf(5 + 8 * 250), 4u);

    // Ctrl-drag carries the map and the design root together; nothing is painted.
    key(player, host::KeyCode::Ctrl, true);
    player.drag(origin + Vec2{300, 200}, origin + Vec2{340, 180});
    key(player, host::KeyCode::Ctrl, false);
    EXPECT_EQ(session.root()->convertToWorldSpace({0, 0}), origin + Vec2(40, -20));
    EXPECT_EQ(map.objGridLayer->getPosition(), session.root()->getPosition());
    EXPECT_EQ(map.tColoredCells, painted);
    player.frames(2);
    EXPECT_TRUE(player.savePicture(contentDir().parent_path() / "journeys" / "editor-griddata.png"));
    answer("", "saveData", "szSavePath = \"" + path + "\"");

    // A fresh canvas; the same scene's file shows the same cells.
    answer("", "removeAllChildren", "");
    EXPECT_FALSE(session.inMapMode());
    answer("page", "createPanel", "bIsRoot = true");
    answer("", "setGridEnabled", "bRet = true, nWidth = 20, nHeight = 20, szSavePath = \"hall\"");
    answer("", "setDataFormat", "nAction = 1, szColor = \"#FF3C8CDC\"");
    answer("", "setDataFormat", "nAction = 2, szColor = \"#FFDCA03C\"");
    answer("", "loadData", "szSavePath = \"" + path + "\", szSceneID = \"hall\"");
    std::vector<int> loaded = session.mapData->tColoredCells;
    std::vector<int> expected = painted;
    std::sort(loaded.begin(), loaded.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(session.mapData->drawNodeOf(1)->getRectCount() + session.mapData->drawNodeOf(2)->getRectCount(),
              expected.size());

    answer("", "setGridEnabled", "bRet = false, nWidth = 20, nHeight = 20");
    EXPECT_FALSE(session.inMapMode());
    answer("", "setGridMode", "nGridMode = 3");
    EXPECT_EQ(session.mapData->tColoredCells.size(), expected.size()) << "map commands wait for map mode";
}

}  // namespace
}  // namespace nf::test
