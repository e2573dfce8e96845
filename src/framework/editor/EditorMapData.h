#pragma once
// The editor's grid map data mode: a grid of square cells over the design root, each cell carrying a set of
// numbered values that the shell defines and paints with a brush; saved to and read from a map data file of 16-bit
// values (header: cell width, cell height, map width, map height; then records x, y, mask until a mask of 0).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "framework/editor/EditorSession.h"
#include "widgets/WidgetTypes.h"

namespace nf {
class QKPanel;
class QKDrawNode;
}  // namespace nf

namespace nf::editor {

/// A packed sequence of unsigned 16-bit values, little-endian on disk.
class QKMapBlock {
public:
    void setSize(int width, int height) { width_ = width, height_ = height; }
    void addShort(int value) { values_.push_back(static_cast<std::uint16_t>(value)); }
    void addShort(int x, int y, int mask) { addShort(x), addShort(y), addShort(mask); }
    bool save(const std::string& path) const;
    /// True when the file was read.
    bool open(const std::string& path);
    /// The i-th value from 0; 0 past the end.
    int getShort(std::size_t i) const { return i < values_.size() ? values_[i] : 0; }
    /// The three values at a byte offset; 0 for those past the end.
    std::tuple<int, int, int> getKeyandValue(std::size_t byteOffset) const {
        const std::size_t i = byteOffset / 2;
        return {getShort(i), getShort(i + 1), getShort(i + 2)};
    }
    std::size_t count() const { return values_.size(); }

private:
    std::vector<std::uint16_t> values_;
    int width_ = 0, height_ = 0;
};

struct DataFormat {
    int nValue = 0;
    std::string szColor;
    Color4 fill{255, 255, 255, 255};
};

class EditMapData {
public:
    static constexpr float kMapSize = 5000;
    static constexpr int kGridZ = 9999;
    static constexpr int kMaxValue = 31;  // the masks hold 32 values in memory; a file keeps values 0 to 15

    explicit EditMapData(EditorSession& session) : s_(session) {}

    /// The command of that name in the current mode, or null. setGridEnabled and saveData serve in both modes.
    const Command* command(const std::string& name) const;
    bool isMapCommand(const std::string& name) const { return commands_.contains(name); }

    void init();
    void dispose();
    bool setGridEnabled(const Value& args);
    void setGridSize(const Value& args);
    void setDataFormat(const Value& args);
    void removeDataFormat(const Value& args);
    void setGridMode(const Value& args);
    void setColorVisible(const Value& args);
    bool saveData(const std::string& path);
    void loadData(const std::string& path, const std::string& sceneId);
    void clearAllPainting();
    /// The brush at a world point.
    void paintAt(Vec2 world);
    void eraseAt(Vec2 world);

    /// The cell index under a point of the layer, or nothing off the grid.
    std::optional<int> cellAt(Vec2 local) const;
    /// The cells the brush covers from a touched cell.
    std::vector<int> brushCells(int touched) const;
    std::uint32_t maskOf(int cell) const;
    QKDrawNode* drawNodeOf(int value) const;

    bool bGridOn = false, bIsLoading = false, bIsSaving = false;
    std::string szLoadedSceneID;
    int nGridWidth = 20, nGridHeight = 20, nRow = 0, nCol = 0, nGridNum = 0, nBrushNum = 1;
    std::optional<int> nGridMode, nGridValue;
    std::map<int, std::uint32_t> tColorTotle;
    std::map<int, DataFormat> tDataFormats;
    std::vector<int> tColoredCells;
    std::map<int, std::set<int>> tValueCells;
    std::map<int, std::shared_ptr<QKDrawNode>> tValueDrawNodes;
    std::shared_ptr<QKPanel> objGridLayer;
    std::optional<Vec2> startPos;

private:
    friend void registerMapCommands(EditorSession&);
    void makeLayer(int width, int height);
    void setCellSize(int width, int height);
    Vec2 cellOrigin(int cell) const;
    void drawCell(int value, int cell);
    void undrawCell(int value, int cell);
    void onMoved(QKWidget& layer);

    EditorSession& s_;
    CommandTable commands_;
};

/// Makes the session's map mode and its commands.
void registerMapCommands(EditorSession& session);

}  // namespace nf::editor
