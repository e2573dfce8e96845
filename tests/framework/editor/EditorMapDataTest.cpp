// The grid map data mode: the brush on the grid over the design root, the values' drawings, and the map data file
// that a save writes and a load of a scene reads back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/InputService.h"
#include "framework/core/KeyRegistry.h"
#include "framework/core/Log.h"
#include "framework/editor/EditBigMap.h"
#include "framework/editor/EditorMapData.h"
#include "framework/editor/EditorSession.h"
#include "support/EditorShellCall.h"
#include "widgets/QKDrawNode.h"
#include "widgets/QKPanel.h"
#include "widgets/TouchDispatcher.h"

namespace nf::editor {
namespace {

using Cells = std::vector<int>;

// Drives the map data mode through the same text commands the shell sends. The fixture builds a
// Game with the services the session needs, runs one command per call through run(), feeds presses
// and drags through touches, and reads the result from the map data, the drawn rectangles, the log
// or the saved file. A test has to enable the grid before it paints, and a value needs a data
// format before the brush can use it.
struct EditorMapDataTest : ::testing::Test {
    static constexpr Vec2 kOrigin{(1136 - 480) / 2.f, (640 - 320) / 2.f};  // the design root on the window

    void SetUp() override {
        // The sink writes into the fixture's own log, so it may not outlive the test. TearDown
        // puts the former sink back before the members are destroyed; log goes before game does,
        // and a line logged while game is torn down would otherwise land in a dead vector.
        previous = setLogSink([this](LogLevel, std::string_view line) { log.emplace_back(line); });
        auto& input = game.emplace<InputService>();
        auto& director = game.emplace<Director>(std::make_unique<SteppedClock>());
        keys = &game.emplace<KeyRegistry>(input.router(), director.clock());
        session = &game.emplace<EditorSession>(1136.f, 640.f, nullptr);
        session->init();
        // The scene is asked for again on demand instead of being stored, because
        // removeAllChildren replaces the edit scene.
        touches.setRootProvider([this] { return session->scene(); });
        run("setDesignMode", "bRet = true");
    }
    void TearDown() override { setLogSink(std::move(previous)); }

    void run(const std::string& command, const std::string& record = "") {
        runShellCall(*session, "", command, record);
    }
    EditMapData& map() { return *session->mapData; }
    // The scene id travels under the key szSavePath here, while loadData takes it as szSceneID and
    // uses szSavePath for the file.
    void enable(int width, int height, const std::string& scene = "") {
        run("setGridEnabled", "bRet = true, nWidth = " + std::to_string(width) +
                                  ", nHeight = " + std::to_string(height) + ", szSavePath = \"" + scene + "\"");
    }
    // Colours are written alpha first: #FFFF0000 is read as red 255, green 0, blue 0, alpha 255.
    // Values 0 and 3 stand for bits 0 and 3 of a cell's mask, so a cell with both has 1 + 8 = 9.
    void formats() {
        run("setDataFormat", "nAction = 0, szColor = \"#FF00FF00\"");
        run("setDataFormat", "nAction = 3, szColor = \"#FFFF0000\"");
    }
    // Mode 0 paints and mode 1 erases; nAction is the value that is put on or taken off.
    void brush(int mode, int value) {
        run("setGridMode",
            "nGridMode = " + std::to_string(mode) + ", szColor = \"#FF000000\", nAction = " + std::to_string(value));
    }
    // Holds while the design root stands at kOrigin, which is (328, 160). After the canvas has
    // been moved or scaled the result no longer matches the layer.
    static Vec2 onLayer(Vec2 p) { return kOrigin + p; }  // the layer stands on the root at scale 1
    std::size_t rects(int value) { return map().drawNodeOf(value)->getRectCount(); }
    bool logged(std::string_view line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    // Reads the file as unsigned 16-bit numbers, low byte first: the bytes 0x88 0x13 give 0x1388,
    // which is 5000. An odd last byte is dropped, and a file that cannot be opened gives an empty
    // list.
    static std::vector<int> shorts(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<int> out;
        for (std::size_t i = 0; i + 1 < b.size(); i += 2) out.push_back(b[i] | b[i + 1] << 8);
        return out;
    }

    // The game owns the services, so keys and session are plain pointers that stay valid as long
    // as it lives. It is declared before the members that refer to it and is therefore destroyed
    // after them.
    Game game;
    KeyRegistry* keys = nullptr;
    EditorSession* session = nullptr;
    TouchDispatcher touches;
    LogSink previous;
    std::vector<std::string> log;
};

TEST_F(EditorMapDataTest, TheBrushPaintsWholeRowsOfCellsAndNeverWraps) {
    // The map is 5000 by 5000, so cells of 20 give 5000 / 20 = 250 columns and rows. A cell's
    // index is row * nCol + column, counted from 0 at the lower left.
    enable(20, 20);
    ASSERT_TRUE(session->inMapMode());
    EXPECT_EQ(map().nCol, 250);
    EXPECT_EQ(map().nRow, 250);
    EXPECT_EQ(map().objGridLayer->getLocalZOrder(), EditMapData::kGridZ);
    formats();
    brush(0, 0);
    // A drag over the layer paints under the pointer; a press that does not move paints nothing.
    touches.touchBegan(onLayer({44, 25}));
    touches.touchEnded(onLayer({44, 25}));
    EXPECT_TRUE(map().tColoredCells.empty());
    touches.touchBegan(onLayer({44, 25}));
    touches.touchMoved(onLayer({45, 25}));
    touches.touchEnded(onLayer({45, 25}));
    // Point (45, 25) is column 2, row 1, so the index is 1 * 250 + 2 = 252.
    EXPECT_EQ(map().tColoredCells, Cells{252});
    map().paintAt(onLayer({45, 25}));
    EXPECT_EQ(map().maskOf(252), 1u) << "the same value twice leaves the mask";
    EXPECT_EQ(rects(0), 1u);
    brush(0, 3);
    map().paintAt(onLayer({45, 25}));
    // Value 3 joins value 0 in the same cell: 1 | 8 = 9. The cell is not listed a second time.
    EXPECT_EQ(map().maskOf(252), 9u);

    run("setBrushNum", "nBrushNum = 3");
    // The brush covers 3 by 3 cells to the right and upwards from the pointer's cell, here column
    // 248, row 0. Column 250 does not exist; as a bare index, 250 would be column 0 of row 1, so
    // each row has to be cut at the last column.
    map().paintAt(onLayer({248 * 20 + 5, 5}));
    EXPECT_EQ(map().tColoredCells, (Cells{252, 248, 249, 498, 499, 748, 749})) << "two cells per row, no wrap";
    map().paintAt(onLayer({5, 249 * 20 + 5}));  // the top row: the rows above the grid are not painted
    // In row 249 one row of three cells fits, which takes the list from 7 to 10.
    EXPECT_EQ(map().tColoredCells.size(), 10u);
    // Points left of the map or above its 5000 units belong to no cell. Without this check, -5 /
    // 20 would be cut to column 0 and paint there.
    map().paintAt(onLayer({-5, 5}));
    map().paintAt(onLayer({5, 5001}));
    EXPECT_EQ(map().tColoredCells.size(), 10u);
    // A brush of size 0 covers no cell, so the list stays as it was.
    run("setBrushNum", "nBrushNum = 0");
    map().paintAt(onLayer({105, 105}));
    EXPECT_EQ(map().tColoredCells.size(), 10u);

    brush(0, 7);  // a value without a data format
    map().paintAt(onLayer({105, 105}));
    // The brush size is still 0 here, so the logged line is what shows that the missing format was
    // noticed.
    EXPECT_TRUE(logged("brush data is null"));
}

TEST_F(EditorMapDataTest, ErasingAndRemovingAValueTakeItsBitsAndDrawings) {
    enable(20, 20);
    formats();
    brush(0, 0);
    map().paintAt(onLayer({5, 5}));
    map().paintAt(onLayer({25, 5}));
    brush(0, 3);
    map().paintAt(onLayer({25, 5}));
    // Erasing takes off the brush's value alone: cell 1 goes from 9 to 1 and keeps its drawing for
    // value 0.
    brush(1, 3);
    map().eraseAt(onLayer({25, 5}));
    EXPECT_EQ(map().maskOf(1), 1u) << "the other value stays";
    brush(1, 0);
    map().eraseAt(onLayer({5, 5}));
    EXPECT_EQ(map().tColoredCells, Cells{1}) << "a cell without values leaves the list";
    EXPECT_EQ(rects(0), 1u);

    brush(0, 3);
    map().paintAt(onLayer({45, 5}));
    // Removing a format clears its bit from the cells and empties its drawing. Unlike the eraser,
    // it leaves a cell whose mask has become 0 in the list, so code that walks tColoredCells must
    // expect masks of 0.
    run("removeDataFormat", "nAction = 3");
    EXPECT_EQ(map().maskOf(2), 0u);
    EXPECT_EQ(rects(3), 0u);
    EXPECT_EQ(map().tColoredCells, (Cells{1, 2})) << "emptied cells stay listed until a save skips them";
    map().paintAt(onLayer({45, 5}));  // the value keeps its format and colour
    EXPECT_EQ(map().maskOf(2), 8u);
    EXPECT_EQ(map().tDataFormats.at(3).fill, (Color4{255, 0, 0, 255}));

    // Mode 3 is a command to clear the whole grid. It is carried out at once and not stored, so
    // the brush mode set earlier stays in force.
    run("setGridMode", "nGridMode = 3");
    EXPECT_TRUE(map().tColoredCells.empty());
    EXPECT_EQ(map().maskOf(1), 0u);
    EXPECT_EQ(rects(0) + rects(3), 0u);
    EXPECT_EQ(map().nGridMode, 0) << "clearing is not a brush mode";
}

TEST_F(EditorMapDataTest, ASaveIsReadBackAfterTheGridIsDisposed) {
    const std::string path = ::testing::TempDir() + "editor-map.bin";
    enable(32, 16);
    run("setDataFormat", "nAction = 0, szColor = \"#FF00FF00\"");
    // A format may take this value, since masks in memory have 32 bits, but the file stores a mask
    // as one 16-bit number, which has room for values 0 to 15.
    run("setDataFormat", "nAction = 16, szColor = \"#FF0000FF\"");
    brush(0, 0);
    map().paintAt(onLayer({70, 20}));  // column 2, row 1
    brush(0, 16);
    map().paintAt(onLayer({5, 5}));  // a value the file cannot hold
    brush(0, 0);
    map().paintAt(onLayer({5, 40}));  // column 0, row 2
    run("saveData", "szSavePath = \"" + path + "\"");
    // The file starts with cell width, cell height, map width and map height, followed by records
    // of x, y and mask. Column 2, row 1 becomes x = 2 * 32 = 64, y = 1 * 16 = 16. The cell with
    // value 16 would have a stored mask of 0 and is left out.
    EXPECT_EQ(shorts(path), (std::vector<int>{32, 16, 5000, 5000, 64, 16, 1, 0, 32, 1}))
        << "no record of mask 0, which would end the reading";

    // A new edit scene ends map mode and drops the grid layer, so what is found after the load can
    // come from the file alone.
    run("removeAllChildren");
    EXPECT_FALSE(session->inMapMode());
    EXPECT_EQ(session->mapData->objGridLayer, nullptr);
    enable(32, 16, "scene1");
    run("setDataFormat", "nAction = 0, szColor = \"#FF00FF00\"");
    run("loadData", "szSavePath = \"" + path + "\", szSceneID = \"scene1\"");
    // 5000 / 32 gives 156 whole columns, so the cells are 156 + 2 = 158 and 2 * 156 + 0 = 312.
    EXPECT_EQ(map().tColoredCells, (Cells{158, 312}));
    EXPECT_EQ(rects(0), 2u);
    run("loadData", "szSavePath = \"" + path + "\", szSceneID = \"scene1\"");  // the scene already shown
    // Loading the scene that is already shown must not draw its cells a second time.
    EXPECT_EQ(rects(0), 2u);

    // Another scene's file of another cell size takes its own rows and columns.
    const std::string other = ::testing::TempDir() + "editor-map-20.bin";
    QKMapBlock block;
    // The header changes the grid from 32 by 16 to 20 by 20, so the record at (20, 20) is column
    // 1, row 1, index 251. With the old 156 columns it would have another index.
    for (const int v : {20, 20, 5000, 5000, 20, 20, 1}) block.addShort(v);
    ASSERT_TRUE(block.save(other));
    run("loadData", "szSavePath = \"" + other + "\", szSceneID = \"scene2\"");
    EXPECT_EQ(map().nCol, 250);
    EXPECT_EQ(map().maskOf(251), 1u);
    run("saveData", "szSavePath = \"" + path + "\"");
    // The save holds the second scene's cell and size, with nothing left over from the first
    // scene.
    EXPECT_EQ(shorts(path), (std::vector<int>{20, 20, 5000, 5000, 20, 20, 1}));

    run("loadData", "szSavePath = \"" + ::testing::TempDir() + "missing.bin\", szSceneID = \"scene3\"");
    EXPECT_TRUE(logged("open File failed!!!!!!!!!!!!!"));
    // The scene id is taken over even when its file cannot be opened.
    EXPECT_EQ(map().szLoadedSceneID, "scene3");
}

TEST_F(EditorMapDataTest, ADamagedFileKeepsItsCellsOnTheEditorsMapAndSavesThemInPlace) {
    const std::string path = ::testing::TempDir() + "editor-map-damaged.bin";
    enable(20, 20);
    run("setDataFormat", "nAction = 0, szColor = \"#FF00FF00\"");
    // Cells of 7 by 3 on a map of 65535 by 65535: a record at the map's corner lies past the last whole column, one
    // at (4997, 2997) inside, one beyond the editor's map of 5000.
    QKMapBlock block;
    for (const int v : {7, 3, 65535, 65535, 65535, 65535, 1, 4997, 2997, 1, 6000, 30, 1}) block.addShort(v);
    ASSERT_TRUE(block.save(path));
    run("loadData", "szSavePath = \"" + path + "\", szSceneID = \"damaged\"");
    // The grid is counted on the editor's map of 5000 and not on the file's 65535: 5000 / 7 gives
    // 714 columns, 5000 / 3 gives 1666 rows.
    EXPECT_EQ(map().nCol, 714);
    EXPECT_EQ(map().nRow, 1666);
    // 4997 / 7 is column 713 and 2997 / 3 is row 999. The record at x = 6000 would be column 857,
    // beyond the 714 of a row, and is dropped.
    EXPECT_EQ(map().tColoredCells, (Cells{713 + 999 * 714})) << "off the grid, a record would land on another row";
    run("saveData", "szSavePath = \"" + path + "\"");
    // A save writes the cell's corner, not the position that was read: 713 * 7 = 4991. The map
    // size is written as 5000 as well.
    EXPECT_EQ(shorts(path), (std::vector<int>{7, 3, 5000, 5000, 4991, 2997, 1}));

    // A map narrower than one cell has no cells: what was painted goes with the grid (and a save has no column to
    // place it in).
    QKMapBlock narrow;
    // 5 / 7 leaves 0 columns, so even the record at (0, 0) has no cell to go to.
    for (const int v : {7, 3, 5, 5000, 0, 0, 1}) narrow.addShort(v);
    ASSERT_TRUE(narrow.save(path));
    run("loadData", "szSavePath = \"" + path + "\", szSceneID = \"narrow\"");
    EXPECT_TRUE(map().tColoredCells.empty());
    run("saveData", "szSavePath = \"" + path + "\"");
    EXPECT_EQ(shorts(path), (std::vector<int>{7, 3, 5000, 5000}));
}

TEST_F(EditorMapDataTest, TheModeSwitchesAndRefusals) {
    brush(0, 0);
    EXPECT_FALSE(map().nGridMode) << "a map command in layout mode does nothing";
    // A size of 0 is refused before map mode starts, since columns and rows are counted by
    // dividing by it.
    enable(0, 20);
    EXPECT_FALSE(session->inMapMode());
    EXPECT_TRUE(logged("!!!!!!!!!!!!!!!!!!! grid width or grid height can not be 0 !!!!!!!!!!!!!!!!!!!!!"));
    enable(20, 20, "scene1");
    formats();
    // An empty path starts the scene with new data instead of trying to open a file.
    run("loadData", "szSavePath = \"\", szSceneID = \"scene1\"");
    EXPECT_TRUE(logged("new data"));
    // The same size is refused and leaves the grid alone, whereas a different size, as at the end
    // of this test, throws the cells away.
    run("setGridSize", "nWidth = 20, nHeight = 20");
    EXPECT_TRUE(logged("!!!!!!!!!!!!!!!!!!!! this is same size of grid !!!!!!!!!!!!!!!!!"));
    brush(0, 0);
    map().paintAt(onLayer({5, 5}));

    // Ctrl-drag moves the map with the design root.
    keys->onKeyDownFunc(keys::kCtrl);
    touches.touchBegan(onLayer({100, 100}));
    touches.touchMoved(onLayer({130, 90}));
    touches.touchEnded(onLayer({130, 90}));
    keys->onKeyUpFunc(keys::kCtrl);
    EXPECT_EQ(session->root()->getPosition(), (kOrigin + Vec2{30, -10}));
    EXPECT_EQ(map().objGridLayer->getPosition(), session->root()->getPosition());
    EXPECT_EQ(map().tColoredCells, Cells{0});

    // Leaving map mode hides the layer and keeps it with its cells, ready for a return to the same
    // scene.
    run("setGridEnabled", "bRet = false, nWidth = 20, nHeight = 20");
    EXPECT_FALSE(session->inMapMode());
    EXPECT_FALSE(map().objGridLayer->isVisible());
    run("setGridEnabled", "bRet = true, nWidth = 20, nHeight = 20, szSavePath = \"scene1\"");
    EXPECT_TRUE(map().objGridLayer->isVisible()) << "the loaded scene's grid comes back with its cells";
    EXPECT_EQ(map().tColoredCells, Cells{0});
    // After the return to a loaded scene, formats are refused until loadData has been called for
    // it. The old colour therefore stays until bIsLoading is false.
    run("setDataFormat", "nAction = 0, szColor = \"#FF0000FF\"");
    EXPECT_TRUE(logged("is loading data "));
    EXPECT_EQ(map().tDataFormats.at(0).szColor, "#FF00FF00");
    run("loadData", "szSavePath = \"\", szSceneID = \"scene1\"");
    EXPECT_FALSE(map().bIsLoading);
    run("setDataFormat", "nAction = 0, szColor = \"#FF0000FF\"");
    EXPECT_EQ(map().tDataFormats.at(0).fill, (Color4{0, 0, 255, 255}));
    // A new colour for a value redraws its cell and does not add a second rectangle.
    EXPECT_EQ(rects(0), 1u);

    run("setGridSize", "nWidth = 50, nHeight = 25");
    // 5000 / 50 = 100 columns and 5000 / 25 = 200 rows. A cell's index depends on the column
    // count, so old indexes would point to other places.
    EXPECT_EQ(map().nCol, 100);
    EXPECT_EQ(map().nRow, 200);
    EXPECT_TRUE(map().tColoredCells.empty());
}

TEST_F(EditorMapDataTest, TheGridStaysOnTheDesignRootWhenTheCanvasMovesInLayoutMode) {
    enable(20, 20, "scene1");
    run("setGridEnabled", "bRet = false, nWidth = 20, nHeight = 20");
    struct Move {
        const char* command;
        const char* record;
    };
    // The order matters: each command has to move the root away from where the one before left it,
    // or the check against before fails.
    const std::vector<Move> moves = {
        {"moveAllWidgetBy", "nDeltX = 0.01, nDeltY = -0.02"},
        {"setDesignPanelScale", "nScale = 2, nX = 300, nY = 200"},
        {"setDesignPanelSize", "nWidth = 600, nHeight = 400"},
        {"moveAllWidgetBy", "nDeltX = 0, nDeltY = 0"},
        {"setDesignPanelScale", "nScale = 0.5, nX = 100, nY = 100"},
        {"setDesignPanelPos", "nWidth = 0, nHeight = 0"},
    };
    Vec2 before = session->root()->getPosition();
    for (const auto& [command, record] : moves) {
        run(command, record);
        const QKPanel& root = *session->root();
        const QKPanel& layer = *map().objGridLayer;
        // Guards the comparisons below, which would also hold if a command had done nothing at
        // all.
        EXPECT_NE(root.getPosition(), before) << command << ": the canvas moved";
        EXPECT_EQ(layer.getPosition(), root.getPosition()) << command;
        EXPECT_EQ(layer.getScaleX(), root.getScaleX()) << command;
        EXPECT_EQ(layer.getScaleY(), root.getScaleY()) << command;
        before = root.getPosition();
    }
    // Back in map mode on the same scene, the painted cells lie on the layout again at once.
    run("setGridEnabled", "bRet = true, nWidth = 20, nHeight = 20, szSavePath = \"scene1\"");
    EXPECT_EQ(map().objGridLayer->getPosition(), session->root()->getPosition());
}

TEST_F(EditorMapDataTest, InMapModeTheIdPlaysNoPartAndValuesStopAt31) {
    enable(20, 20);
    // An id that is not registered reaches the general commands as it stands: no fatal state.
    runShellCall(*session, "ghost", "removeFromParent");
    // The brush is set to value 31 before that value has a format. The paint further down still
    // works, so the format is looked up when painting.
    runShellCall(*session, "ghost", "setGridMode", "nGridMode = 0, szColor = \"#FF000000\", nAction = 31");
    EXPECT_FALSE(session->isFatal());
    EXPECT_EQ(map().nGridMode, 0);

    // Masks are 32 bits: value 31 is the last one a format may take.
    run("setDataFormat", "nAction = 31, szColor = \"#FF00FF00\"");
    run("setDataFormat", "nAction = 32, szColor = \"#FF00FF00\"");
    run("setDataFormat", "nAction = -1, szColor = \"#FF00FF00\"");
    EXPECT_EQ(map().tDataFormats.size(), 1u);
    EXPECT_TRUE(map().tDataFormats.contains(31));
    map().paintAt(onLayer({5, 5}));
    // Value 31 is the top bit, 1 << 31 = 0x80000000, so masks have to be handled as unsigned.
    EXPECT_EQ(map().maskOf(0), 0x80000000u);
    brush(0, 32);
    map().paintAt(onLayer({25, 5}));
    EXPECT_EQ(map().maskOf(1), 0u) << "a value without a format paints nothing";
    EXPECT_TRUE(logged("brush data is null"));
}

TEST(EditBigMap, StripsStackUpwardsAndASecondTextureReplacesTheTiles) {
    Game game;
    engine::Assets assets;
    for (const char* name :
         {"map/t_0_0.png", "map/t_0_1.png", "map/t_0_2.png", "map/t_1_0.png", "map/t_1_1.png", "map/t_1_2.png"}) {
        // Four bytes for each of the 40 * 30 pixels.
        std::vector<std::uint8_t> px(40 * 30 * 4, 200);
        assets.addTexture(name, std::make_shared<engine::Texture>(40, 30, std::move(px), name));
    }
    auto holder = QKPanel::create();
    auto map = EditBigMap::create();
    holder->addChild(map);
    // Two strips of three tiles: 3 * 40 = 120 wide and 2 * 30 = 60 high. A tile's name is its
    // strip, then its column.
    map->setBigMapTexture("map/t_", "png", 2, 3);
    EXPECT_EQ(map->getDescription(), "QKBigMap");
    EXPECT_EQ(map->getSize(), Size(120, 60));
    EXPECT_EQ(map->tile("1_0")->getPosition(), (Vec2{20, 15})) << "strip 1 along the bottom";
    EXPECT_EQ(map->tile("1_2")->getPosition(), (Vec2{100, 15}));
    // Positions are tile centres: column 1 gives 40 + 20 = 60, and strip 0 lies above strip 1, at
    // 30 + 15 = 45.
    EXPECT_EQ(map->tile("0_1")->getPosition(), (Vec2{60, 45}));

    map->setPosition({7, 9});
    auto copy = std::dynamic_pointer_cast<EditBigMap>(map->clone());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->bIsBigMap);
    EXPECT_EQ(copy->getBigMapTexture(), map->getBigMapTexture());
    // A clone that copied the children and also built them from the texture would end up with 12.
    EXPECT_EQ(copy->widgetChildren().size(), 6u) << "the same tiles, once";
    EXPECT_EQ(copy->getPosition(), (Vec2{7, 9}));

    // A count of 0 removes the tiles, forgets the texture names and counts, and sets the size to
    // 100 by 100.
    map->setBigMapTexture("map/t_", "png", 0, 3);
    EXPECT_TRUE(map->widgetChildren().empty());
    EXPECT_EQ(map->getSize(), Size(100, 100));
    EXPECT_EQ(map->getBigMapTexture(), (std::make_tuple(std::string(), std::string(), 0, 0)));
}

}  // namespace
}  // namespace nf::editor
