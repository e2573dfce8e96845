/*
 * Registers the grid map commands and carries them out: the shell turns the grid on, defines
 * numbered values with colours, then paints or erases them by dragging over a touch layer.
 * Painting is recorded in four places that must change together: the cell's bit mask in
 * tColorTotle, its index in tColoredCells, the set per value in tValueCells and a rectangle in
 * that value's draw node. Cell indexes count along rows of nCol cells, so they lose their meaning
 * when the grid size changes. Values must be defined before loadData runs, because it draws only
 * those with a format.
 */
#include "framework/editor/EditorMapData.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "framework/core/Log.h"
#include "widgets/QKDrawNode.h"
#include "widgets/QKImage.h"
#include "widgets/QKPanel.h"

namespace nf::editor {

// --- the map data file -------------------------------------------------------------------------------------

bool QKMapBlock::save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (const std::uint16_t v : values_) {
        const char bytes[] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
        out.write(bytes, 2);
    }
    return static_cast<bool>(out);
}

bool QKMapBlock::open(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    values_.clear();
    // Stops before an unpaired last byte, so a file of five bytes yields two values and an empty
    // one yields none; both count as read.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        values_.push_back(static_cast<std::uint16_t>(bytes[i] | (bytes[i + 1] << 8)));
    return true;
}

// --- the grid ------------------------------------------------------------------------------------------------

namespace {
int intPart(double v) { return static_cast<int>(std::trunc(v)); }

int hexAt(const std::string& text, std::size_t at) {
    if (text.size() < at + 2) return 0;
    try {
        return std::stoi(text.substr(at, 2), nullptr, 16);
    } catch (...) {
        return 0;
    }
}
/// "#AARRGGBB": red, green and blue in characters 4-5, 6-7 and 8-9.
Color4 colourOf(const std::string& text) {
    return {static_cast<unsigned char>(hexAt(text, 3)), static_cast<unsigned char>(hexAt(text, 5)),
            static_cast<unsigned char>(hexAt(text, 7)), 255};
}
constexpr Color4 kBorder{255, 0, 0, 128};
constexpr float kBorderWidth = 2;
bool hasAll(const Value& args, std::initializer_list<std::string_view> keys) {
    for (const auto key : keys)
        if (!args.has(key)) return false;
    return true;
}
// The value must lie in 0 to 31, because a shift by the width of the type or more is undefined.
// setDataFormat enforces that, and the other callers use only values that have a format.
std::uint32_t bit(int value) { return std::uint32_t{1} << value; }
}  // namespace

const Command* EditMapData::command(const std::string& name) const {
    const auto it = commands_.find(name);
    if (it == commands_.end()) return nullptr;
    if (!bGridOn && name != "setGridEnabled" && name != "saveData") return nullptr;
    return &it->second;
}

void EditMapData::init() {
    tColoredCells.clear();
    tValueCells.clear();
    tDataFormats.clear();
    tValueDrawNodes.clear();
}

std::uint32_t EditMapData::maskOf(int cell) const {
    const auto it = tColorTotle.find(cell);
    return it == tColorTotle.end() ? 0 : it->second;
}

QKDrawNode* EditMapData::drawNodeOf(int value) const {
    const auto it = tValueDrawNodes.find(value);
    return it == tValueDrawNodes.end() ? nullptr : it->second.get();
}

// Both sizes must be above zero, which the callers check. Cells that don't fit whole are left out:
// a width of 30 gives 5000 / 30 = 166 columns, covering 4980. The masks are dropped because their
// keys are indexes counted with the old nCol.
void EditMapData::setCellSize(int width, int height) {
    nGridWidth = width, nGridHeight = height;
    nRow = intPart(kMapSize / height), nCol = intPart(kMapSize / width);
    nGridNum = nRow * nCol;
    tColorTotle.clear();
}

// Reverses the index made in cellAt: with 250 columns of 20 by 20 cells, cell 251 is column 1 of
// row 1 and starts at (20, 20). nCol must not be 0.
Vec2 EditMapData::cellOrigin(int cell) const {
    return {static_cast<float>(cell % nCol * nGridWidth), static_cast<float>(cell / nCol * nGridHeight)};
}

// The new layer copies the design root's position and scale so that it lies over the design. It
// starts with no formats and no painting, so the shell must define its values again.
void EditMapData::makeLayer(int width, int height) {
    if (objGridLayer) objGridLayer->setVisible(false);
    auto layer = QKPanel::create();
    QKPanel* designRoot = s_.root();
    if (designRoot) {
        layer->setPosition(designRoot->getPosition());
        layer->setScaleX(designRoot->getScaleX());
        layer->setScaleY(designRoot->getScaleY());
    }
    layer->setAnchorPoint({0, 0});
    layer->setSize({kMapSize, kMapSize});
    layer->setTouchEnabled(true);
    layer->setTag(-1);
    layer->setClippingEnabled(false);
    // The listeners hold a bare this, so they first check the session's weak pointer; once that
    // has expired, a touch is ignored.
    std::weak_ptr<int> alive = s_.alive();
    layer->addZQListener(QKWIDGET_TOUCHBEGAN, [this, alive](QKWidget& l) {
        if (alive.lock()) startPos = l.getTouchStartPos();
    });
    layer->addZQListener(QKWIDGET_TOUCHMOVED, [this, alive](QKWidget& l) {
        if (alive.lock()) onMoved(l);
    });
    if (QKPanel* editing = s_.uiLayer()) editing->addChild(layer, kGridZ);
    objGridLayer = layer;
    setCellSize(width, height);
    nBrushNum = 1;
    init();
}

// With Ctrl held, a drag pans the design root and carries the layer along, so the two stay
// aligned. Otherwise the mode picks the brush; until setGridMode has set one, the optional equals
// neither number and nothing happens.
void EditMapData::onMoved(QKWidget& layer) {
    const Vec2 point = layer.getTouchMovePos();
    if (!startPos) startPos = layer.getTouchStartPos();
    if (s_.isCtrlDown()) {
        if (QKPanel* designRoot = s_.root()) {
            designRoot->setPosition(designRoot->getPosition() + (point - *startPos));
            layer.setPosition(designRoot->getPosition());
        }
    } else if (nGridMode == 0) {
        paintAt(point);
    } else if (nGridMode == 1) {
        eraseAt(point);
    }  // mode 2 is reserved: a drag does nothing
    // Moves the reference on, so the next event pans only by the distance since this one; keeping
    // the first point would add the whole drag again each time.
    startPos = point;
}

// --- commands ------------------------------------------------------------------------------------------------

bool EditMapData::setGridEnabled(const Value& args) {
    if (!hasAll(args, {"bRet", "nWidth", "nHeight"})) return false;
    if (!args["bRet"].asBool()) {
        if (!bGridOn) return false;
        bGridOn = false;
        if (objGridLayer) objGridLayer->setVisible(false);
        return true;
    }
    if (bGridOn) return false;
    const std::string& path = args["szSavePath"].asString();
    // Shows the hidden layer again with the painting it had. Raising bIsLoading makes
    // setDataFormat leave known colours alone until loadData lowers the flag.
    if (!path.empty() && path == szLoadedSceneID) {
        if (objGridLayer) objGridLayer->setVisible(true);
        bIsLoading = true;
        bGridOn = true;
        return true;
    }
    const int width = intPart(args["nWidth"].asNumber()), height = intPart(args["nHeight"].asNumber());
    if (width <= 0 || height <= 0) {
        logInfo("!!!!!!!!!!!!!!!!!!! grid width or grid height can not be 0 !!!!!!!!!!!!!!!!!!!!!");
        return false;
    }
    makeLayer(width, height);
    bGridOn = true;
    s_.setSelectedRectVisible("", false);
    return true;
}

void EditMapData::setGridSize(const Value& args) {
    if (!hasAll(args, {"nWidth", "nHeight"})) return;
    const int width = intPart(args["nWidth"].asNumber()), height = intPart(args["nHeight"].asNumber());
    if (width <= 0 || height <= 0) {
        logInfo("!!!!!!!!!!!!!!!!!!! grid width or grid height can not be 0 !!!!!!!!!!!!!!!!!!!!!");
        return;
    }
    if (width == nGridWidth && height == nGridHeight) {
        logInfo("!!!!!!!!!!!!!!!!!!!! this is same size of grid !!!!!!!!!!!!!!!!!");
        return;
    }
    clearAllPainting();
    setCellSize(width, height);
}

void EditMapData::drawCell(int value, int cell) {
    QKDrawNode* node = drawNodeOf(value);
    const auto format = tDataFormats.find(value);
    if (!node || format == tDataFormats.end()) return;
    node->addRect(cellOrigin(cell), static_cast<float>(nGridWidth), static_cast<float>(nGridHeight),
                  format->second.fill, kBorder, kBorderWidth);
}
// Finds the rectangle by origin and size, so it must run while the grid still has the cell size it
// was drawn with. Callers follow a batch with one reDrawAfterRemovePoint.
void EditMapData::undrawCell(int value, int cell) {
    if (QKDrawNode* node = drawNodeOf(value))
        node->removeRect(cellOrigin(cell), static_cast<float>(nGridWidth), static_cast<float>(nGridHeight));
}

void EditMapData::setDataFormat(const Value& args) {
    if (!hasAll(args, {"nAction", "szColor"}) || !objGridLayer) return;
    const int value = intPart(args["nAction"].asNumber());
    if (value < 0 || value > kMaxValue) {
        logInfo("data format value out of range: " + std::to_string(value));
        return;
    }
    const std::string& colour = args["szColor"].asString();
    const auto it = tDataFormats.find(value);
    // A first definition only registers the value and gives it a draw node of its own, which lets
    // setColorVisible hide one value alone. This is accepted during loading too; only recolouring
    // is refused then.
    if (it == tDataFormats.end()) {
        tDataFormats[value] = DataFormat{value, colour, colourOf(colour)};
        tValueCells[value].clear();
        auto node = QKDrawNode::create();
        objGridLayer->addChild(node);
        tValueDrawNodes[value] = node;
        return;
    }
    if (bIsLoading) {
        logInfo("is loading data ");
        return;
    }
    // The new fill has to be stored before the loop, because drawCell reads it from the format.
    // Each cell is undrawn first, so the old rectangle doesn't stay beside the new one.
    it->second.szColor = colour;
    it->second.fill = colourOf(colour);
    for (const int cell : tColoredCells)
        if (maskOf(cell) & bit(value)) undrawCell(value, cell), drawCell(value, cell);
    if (QKDrawNode* node = drawNodeOf(value)) node->reDrawAfterRemovePoint();
}

void EditMapData::removeDataFormat(const Value& args) {
    if (!args.has("nAction")) return;
    const int value = intPart(args["nAction"].asNumber());
    if (!tDataFormats.contains(value)) return;
    for (const int cell : tColoredCells)
        if (maskOf(cell) & bit(value)) {
            undrawCell(value, cell);
            tValueCells[value].erase(cell);
            // Takes out one bit and leaves the cell's other values: mask 10 holds values 1 and 3,
            // and removing 3 leaves 2.
            tColorTotle[cell] &= ~bit(value);
        }
    if (QKDrawNode* node = drawNodeOf(value)) node->reDrawAfterRemovePoint();
}

void EditMapData::setGridMode(const Value& args) {
    if (!args.has("nGridMode")) return;
    const int mode = intPart(args["nGridMode"].asNumber());
    // Mode 3 is a single action and not a state: the painting goes and the brush keeps its former
    // mode.
    if (mode == 3) {
        clearAllPainting();
        return;
    }
    nGridMode = mode;
    if (!args["szColor"].asString().empty() && args.has("nAction")) nGridValue = intPart(args["nAction"].asNumber());
}

// Hides the drawing only. The masks stay, so a hidden value can still be painted, erased and
// saved.
void EditMapData::setColorVisible(const Value& args) {
    if (!hasAll(args, {"nAction", "bIsVisible"})) return;
    if (QKDrawNode* node = drawNodeOf(intPart(args["nAction"].asNumber())))
        node->setVisible(args["bIsVisible"].asBool());
}

// Formats and draw nodes survive for further painting. The masks are zeroed through tColoredCells,
// so that list must be emptied after them.
void EditMapData::clearAllPainting() {
    for (auto& [value, node] : tValueDrawNodes) node->clear();
    for (const int cell : tColoredCells) tColorTotle[cell] = 0;
    for (auto& [value, cells] : tValueCells) cells.clear();
    tColoredCells.clear();
}

// --- the brush -----------------------------------------------------------------------------------------------

std::optional<int> EditMapData::cellAt(Vec2 local) const {
    // Negative coordinates must be refused before the division: -5 / 20 truncates to 0 and would
    // pass as column 0.
    if (nCol <= 0 || local.x < 0 || local.y < 0 || local.x > kMapSize || local.y > kMapSize) return std::nullopt;
    const int column = intPart(local.x / nGridWidth), row = intPart(local.y / nGridHeight);
    if (column >= nCol || row >= nRow) return std::nullopt;  // the strip past the last whole cell
    return column + row * nCol;
}

// The brush is a square reaching from the touched cell to higher columns and rows. The row check
// clips it at the edge: with 250 columns and brush 2, cell 249 yields 249 and 499, since 250
// already begins the next row. A brush size below 1 covers nothing.
std::vector<int> EditMapData::brushCells(int touched) const {
    std::vector<int> cells;
    for (int r = 0; r < nBrushNum; ++r) {
        const int start = touched + r * nCol, gridRow = start / nCol;
        for (int k = 0; k < nBrushNum; ++k) {
            const int cell = start + k;
            if (cell < 0 || cell > nGridNum - 1 || cell / nCol != gridRow) break;
            cells.push_back(cell);
        }
    }
    return cells;
}

void EditMapData::paintAt(Vec2 world) {
    if (!nGridValue || !tDataFormats.contains(*nGridValue)) {
        logInfo("brush data is null");
        return;
    }
    if (!objGridLayer) return;
    const auto touched = cellAt(objGridLayer->convertToNodeSpace(world));
    if (!touched) return;
    const int value = *nGridValue;
    for (const int cell : brushCells(*touched)) {
        const std::uint32_t mask = maskOf(cell);
        // Skipping cells that already have the value keeps a drag over the same cell from adding a
        // second rectangle.
        if (mask & bit(value)) continue;
        if (std::find(tColoredCells.begin(), tColoredCells.end(), cell) == tColoredCells.end())
            tColoredCells.push_back(cell);
        tColorTotle[cell] = mask | bit(value);
        drawCell(value, cell);
        tValueCells[value].insert(cell);
    }
}

void EditMapData::eraseAt(Vec2 world) {
    if (!nGridValue || !tDataFormats.contains(*nGridValue) || !objGridLayer) return;
    const auto touched = cellAt(objGridLayer->convertToNodeSpace(world));
    if (!touched) return;
    const int value = *nGridValue;
    for (const int cell : brushCells(*touched)) {
        const std::uint32_t mask = maskOf(cell);
        if (!(mask & bit(value))) continue;
        tColorTotle[cell] = mask & ~bit(value);
        undrawCell(value, cell);
        tValueCells[value].erase(cell);
        // The cell leaves the list only when its last value is gone; until then saveData must
        // still find it. brushCells returned a separate list, so erasing here doesn't disturb the
        // loop.
        if (tColorTotle[cell] == 0) std::erase(tColoredCells, cell);
    }
    if (QKDrawNode* node = drawNodeOf(value)) node->reDrawAfterRemovePoint();
}

// --- the file ------------------------------------------------------------------------------------------------

bool EditMapData::saveData(const std::string& path) {
    if (bIsSaving) {
        logInfo("=================== isSaving ===================");
        return false;
    }
    if (path.empty() || !objGridLayer) return false;
    bIsSaving = true;
    QKMapBlock block;
    block.setSize(nGridWidth * nCol, nGridHeight * nRow);
    block.addShort(nGridWidth);
    block.addShort(nGridHeight);
    block.addShort(static_cast<int>(kMapSize));
    block.addShort(static_cast<int>(kMapSize));
    for (const int cell : tColoredCells) {
        // Only the 16 bits the file holds: a record of mask 0 would end the reading of the file there.
        const int mask = static_cast<int>(maskOf(cell) & 0xFFFF);
        if (mask == 0) continue;
        // Records store the cell's origin and not its index: with 20 by 20 cells in 250 columns,
        // cell 251 painted with value 3 becomes 20, 20, 8.
        const Vec2 origin = cellOrigin(cell);
        block.addShort(static_cast<int>(origin.x), static_cast<int>(origin.y), mask);
    }
    const bool saved = block.save(path);
    if (!saved) logInfo("save map data failed: " + path);
    // Lowered after a failure as well, or every later save would be refused.
    bIsSaving = false;
    return saved;
}

void EditMapData::loadData(const std::string& path, const std::string& sceneId) {
    if (sceneId == szLoadedSceneID) {
        bIsLoading = false;
        return;
    }
    // Recorded before the file is tried, so a scene with no path or an unreadable file also counts
    // as loaded, and asking for it again returns at once.
    szLoadedSceneID = sceneId;
    if (path.empty()) {
        logInfo("new data");
    } else if (QKMapBlock block; !block.open(path)) {
        logInfo("open File failed!!!!!!!!!!!!!");
    } else {
        // A zero or absent size becomes 20, which also keeps the divisions below from dividing by
        // zero.
        const int width = block.getShort(0) ? block.getShort(0) : 20;
        const int height = block.getShort(1) ? block.getShort(1) : 20;
        // The file's map, within the editor's: a damaged file may name up to 65535 by 65535.
        const int mapWidth = std::min(block.getShort(2), static_cast<int>(kMapSize));
        const int mapHeight = std::min(block.getShort(3), static_cast<int>(kMapSize));
        const int columns = mapWidth / width, rows = mapHeight / height;
        // The grid takes the file's cell size, rows and columns, so that its cells keep their places; a grid of no
        // cells keeps no painting.
        if (width != nGridWidth || height != nGridHeight || columns == 0 || rows == 0) clearAllPainting();
        nGridWidth = width, nGridHeight = height, nCol = columns, nRow = rows, nGridNum = columns * rows;
        // The header takes eight bytes and each record six. Reading past the end gives 0, so a
        // file without a closing mask of 0 still ends the loop.
        for (std::size_t at = 8; columns > 0 && rows > 0; at += 6) {
            const auto [x, y, mask] = block.getKeyandValue(at);
            if (mask == 0) break;
            // A record off the grid has no cell: it would land on another row's.
            if (x / width >= columns || y / height >= rows) continue;
            const int cell = x / width + y / height * nCol;
            const std::uint32_t before = maskOf(cell);
            // The record replaces the mask and isn't merged into it. A bit with no format is kept
            // and saved again, but not drawn.
            tColorTotle[cell] = static_cast<std::uint32_t>(mask);
            if (std::find(tColoredCells.begin(), tColoredCells.end(), cell) == tColoredCells.end())
                tColoredCells.push_back(cell);
            // Draws only the difference: going from mask 3 to 6 removes value 0, leaves 1 as it is
            // and adds 2.
            for (const auto& [value, format] : tDataFormats) {
                const bool had = before & bit(value), has = mask & bit(value);
                if (has && !had) drawCell(value, cell), tValueCells[value].insert(cell);
                if (had && !has) undrawCell(value, cell), tValueCells[value].erase(cell);
            }
        }
        for (auto& [value, node] : tValueDrawNodes) node->reDrawAfterRemovePoint();
    }
    // Reached whether or not a file was read, so a new scene leaves the loading state and gets its
    // backdrop too.
    bIsLoading = false;
    if (objGridLayer) {
        if (auto backdrop = QKImage::create("test/imageGrid.png")) {
            backdrop->ignoreContentAdaptWithSize(false);
            backdrop->setAnchorPoint({0, 0});
            backdrop->setSize(objGridLayer->getSize());
            backdrop->setOpacity(30);
            objGridLayer->addChild(backdrop, -1);
        }
    }
}

// Forgetting the scene id makes the next setGridEnabled build a new layer instead of trying to
// show the removed one.
void EditMapData::dispose() {
    clearAllPainting();
    if (objGridLayer) objGridLayer->removeFromParentAndCleanup(true);
    objGridLayer.reset();
    tDataFormats.clear();
    tValueDrawNodes.clear();
    szLoadedSceneID.clear();
    bGridOn = bIsLoading = false;
    startPos.reset();
}

// --- registration --------------------------------------------------------------------------------------------

void registerMapCommands(EditorSession& session) {
    session.mapData = std::make_unique<EditMapData>(session);
    EditMapData& map = *session.mapData;
    auto add = [&map](const char* name, std::function<void(EditMapData&, Value&)> run) {
        // Looks the map up through the session on each call and so holds no reference to the one
        // built here. The name is kept as a bare pointer, so it must be a string literal. The
        // result is always false: the outcome of setGridEnabled or saveData doesn't reach the
        // caller.
        map.commands_[name] = [name, run](EditorSession& s, const std::string&, Value& args) {
            logInfo(std::string("map data: ") + name);
            run(*s.mapData, args);
            return false;
        };
    };
    add("setGridEnabled", [](EditMapData& m, Value& a) { m.setGridEnabled(a); });
    add("setGridSize", [](EditMapData& m, Value& a) { m.setGridSize(a); });
    add("setDataFormat", [](EditMapData& m, Value& a) { m.setDataFormat(a); });
    add("removeDataFormat", [](EditMapData& m, Value& a) { m.removeDataFormat(a); });
    add("setGridMode", [](EditMapData& m, Value& a) { m.setGridMode(a); });
    add("setColorVisible", [](EditMapData& m, Value& a) { m.setColorVisible(a); });
    add("setBrushNum", [](EditMapData& m, Value& a) {
        if (a.has("nBrushNum")) m.nBrushNum = intPart(a["nBrushNum"].asNumber());
    });
    add("setMoveMode", [](EditMapData&, Value&) {});
    add("saveData", [](EditMapData& m, Value& a) { m.saveData(a["szSavePath"].asString()); });
    add("loadData", [](EditMapData& m, Value& a) {
        if (a.has("szSceneID")) m.loadData(a["szSavePath"].asString(), a["szSceneID"].asString());
    });
}

}  // namespace nf::editor
