#pragma once
// A window onto a large grid of cells (a tile map), orthogonal or isometric. The layer that carries the cells is
// tilted back by a slope angle while each cell is turned upright again; only cells near the visible area exist, and
// cells that leave it go into a pool that the data source refills for the cells coming in. The map wraps round
// (loop mode) or stops at its edges (bounded mode). It reports taps on cells, the cells on screen after each move
// and the cell under its centre, jumps or glides to a cell, and draws a grid of cell outlines while dragged.
//
// The tilt is drawn as the turned layer looks from far away (its height shortened by the cosine of the angle), and
// every point conversion goes through the same transform, so what is picked is what is drawn.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Scope.h"
#include "framework/core/Timers.h"
#include "widgets/QKDrawNode.h"
#include "widgets/QKImage.h"
#include "widgets/QKPanel.h"

namespace nf {

inline constexpr int QKTABLEVIEWEX_ORTHO = 0;
inline constexpr int QKTABLEVIEWEX_HEX = 1;  // drawn and picked as orthogonal
inline constexpr int QKTABLEVIEWEX_ISO = 2;
inline constexpr int QKTABLEVIEWEX_CLICK = 234;
inline constexpr int QKTABLEVIEWEX_CELLAT = 235;
inline constexpr int QKTABLEVIEWEX_MOVECOMPLETED = 236;

class QKTableViewEx final : public QKPanel {
public:
    /// The data source: a widget for a grid position (one-based column and row), refilling `cell` from the pool
    /// when it is given, else a new one.
    using CellAt = std::function<std::shared_ptr<QKWidget>(std::shared_ptr<QKWidget> cell, int column, int row)>;
    /// A tap on the map: in loop mode (column, row), in bounded mode (row, column), one-based; the cell or null.
    using Click = std::function<void(QKTableViewEx&, QKWidget* cell, int first, int second)>;
    /// After every drag step and jump: the cells on screen, "row_column" one-based, comma-separated.
    using MoveCompleted = std::function<void(const std::string& changeCells)>;

    QKTableViewEx();
    ~QKTableViewEx() override;
    /// A view of that size; a missing (zero) side is the design resolution's.
    static std::shared_ptr<QKTableViewEx> create(float width = 0, float height = 0);
    std::string_view getDescription() const override { return "QKTableViewEx"; }

    // --- set-up ----------------------------------------------------------------------------------------------
    void setCellSize(float width, float height) { cellWidth_ = width, cellHeight_ = height; }
    void setRows(int rows) { rows_ = rows; }
    void setColumns(int columns) { columns_ = columns; }
    int getRows() const { return rows_; }
    int getColumns() const { return columns_; }
    void setOrientation(int code) { orien_ = code; }
    int getOrientation() const { return orien_; }
    /// Turns the map layer back and every pooled cell upright; cells on display keep their turn.
    void setSlopeAngle(std::optional<float> angle);
    float getSlopeAngle() const { return slopeAngle_; }
    void setMoveLoop(bool loop);
    bool isMoveLoop() const { return isLoop_; }
    void setTouchMoveEnable(bool on) { touchMoveEnable_ = on; }
    void setRemoveChild(bool on) { isRemoveChild_ = on; }
    void setTouchEndCallBack(double delayMs, std::function<void()> callback);
    void setCellAt(CellAt fn) { cellAt_ = std::move(fn); }
    void setClick(Click fn) { clickFunc_ = std::move(fn); }
    void setMoveCompleted(MoveCompleted fn) { moveCompleted_ = std::move(fn); }
    /// The same by listener code: a listener given with another code than its own is ignored.
    void addZQScriptListener(int code, CellAt fn) {
        if (code == QKTABLEVIEWEX_CELLAT) setCellAt(std::move(fn));
    }
    void addZQScriptListener(int code, Click fn) {
        if (code == QKTABLEVIEWEX_CLICK) setClick(std::move(fn));
    }
    void addZQScriptListener(int code, MoveCompleted fn) {
        if (code == QKTABLEVIEWEX_MOVECOMPLETED) setMoveCompleted(std::move(fn));
    }
    /// By listener code; other codes change nothing.
    void removeZQScriptListener(int code);
    /// A cell that never goes into the pool.
    void setSelectedCell(std::shared_ptr<QKWidget> cell) { selectedCell_ = std::move(cell); }

    // --- scrolling and queries -------------------------------------------------------------------------------
    /// Scrolls so that map point (x, y) lies at the map layer's origin, and redraws.
    void show(float x, float y);
    /// Stores the offset: wrapped in loop mode, clamped to the map in bounded mode.
    void checkPosition(float x, float y);
    /// The fractional zero-based column and row of a map point on the isometric lattice.
    Vec2 cellAtPos(float x, float y) const;
    /// The zero-based cell under a map point, as the cells are placed: the inverse of placement.
    std::pair<int, int> pickCell(float x, float y) const;
    QKWidget* getCell(int row, int column) const;
    void updateShowCell();
    QKWidget* getShowingCell() const { return showingCell_; }
    void showCell(int row, int column);
    /// Glides there over `duration` seconds, then calls back with the cell on display at the target (or null).
    void gotoCell(int row, int column, double duration = 0, std::function<void(QKWidget*)> callback = nullptr);
    void removeAllCell();
    void addChildOnMap(const std::shared_ptr<QKWidget>& node);
    Vec2 getOffset() const { return {x_, y_}; }
    const std::string& getChangeCells() const { return changeCells_; }
    std::size_t poolSize() const { return pool_.size(); }
    std::size_t displayedCount() const { return grid_.size(); }
    /// The one-based column and row a cell was last given; (0, 0) for a widget that is no cell.
    std::pair<int, int> cellPlace(const QKWidget& cell) const;

    // --- background and grid ---------------------------------------------------------------------------------
    void setBackgroupMap(const std::string& path);
    void setBackGridColor(float r, float g, float b, float a) { gridColor_ = {r, g, b, a}; }
    void setBackGridRadius(float radius) { gridRadius_ = radius; }
    void setGridVisisble(bool visible);
    void drawGrid();
    QKDrawNode* getBackGrid() const { return backGrid_.get(); }
    /// Fits the view into a design area (show-all unless told otherwise) and centres it in the design resolution.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy mode = ResolutionPolicy::ShowAll);

    // --- corners of a bounded isometric map -----------------------------------------------------------------
    void setTopCornerTex(std::string path) { topCornerTex_ = std::move(path); }
    void setBottomCornerTex(std::string path) { bottomCornerTex_ = std::move(path); }
    /// Stored only: no drawing reads it.
    void setIsoMapCornerTex(std::string path) { cornerImgFile_ = std::move(path); }
    void setCornerImgVisible(bool visible);
    /// Places the corner pictures for an offset (the isometric redraw calls it).
    void showIsoMapCorner(float x, float y);
    const std::vector<std::shared_ptr<QKImage>>& cornerImages() const { return corners_; }
    QKImage* getBackgroupMap() const { return mapBg_.get(); }
    QKPanel* getInnerContainer() const { return inner_.get(); }
    QKPanel* getTouchPanel() const { return touchPanel_.get(); }

    // --- touches (the touch panel reports here) ---------------------------------------------------------------
    void onTap(Vec2 world);
    void onDrag(Vec2 delta);
    void onRelease();
    /// Touches on the panel's children: state 1 while the touch moves.
    void onChildInfo(int state, Vec2 world);

    /// The map layer's point under a view point, and under a world point.
    Vec2 inner(Vec2 view) const;
    Vec2 screenInner(Vec2 world) const;

private:
    struct Color4F {
        float r = 1, g = 1, b = 1, a = 0.3f;
    };
    static std::string key(int column, int row) { return std::to_string(column) + "_" + std::to_string(row); }
    bool iso() const { return orien_ == QKTABLEVIEWEX_ISO; }
    /// The map's width and height, the periods of loop mode and the bounds of bounded mode.
    std::pair<float, float> extent() const;
    float upright() const;
    void redrawIso(float requestedX, float requestedY);
    void redrawOrtho(float requestedX, float requestedY);
    void moveOverlays(float x, float y);
    /// The cell for a grid position: on display already, or from the pool, or new.
    QKWidget* cellFor(int column, int row, bool turnNew);
    void mark(QKWidget* cell, float px, float py, int column, int row, bool zOrder);
    void sweep();
    void setGridShown(bool shown);

    std::shared_ptr<QKPanel> inner_, touchPanel_;
    std::shared_ptr<QKImage> mapBg_;
    std::shared_ptr<QKDrawNode> backGrid_;
    std::shared_ptr<QKPanel> moveNode_;
    float slopeAngle_ = 15;
    bool touchMoveEnable_ = true, isLoop_ = true, isRemoveChild_ = false;
    float x_ = 0, y_ = 0;
    std::string changeCells_;
    Color4F gridColor_;
    float gridRadius_ = 1;
    float cellWidth_ = 0, cellHeight_ = 0;
    int rows_ = 0, columns_ = 0, orien_ = QKTABLEVIEWEX_ORTHO;
    std::map<std::string, std::shared_ptr<QKWidget>> grid_;
    std::vector<std::shared_ptr<QKWidget>> pool_;  // first in, first out
    std::vector<QKWidget*> marked_;
    std::map<const QKWidget*, std::pair<int, int>> places_;
    std::shared_ptr<QKWidget> selectedCell_;
    QKWidget* showingCell_ = nullptr;
    CellAt cellAt_;
    Click clickFunc_;
    MoveCompleted moveCompleted_;
    double touchDelay_ = 0;
    std::function<void()> touchEndCallBack_;
    std::optional<TimerId> touchEndTimer_;
    std::optional<Vec2> childTouch_;
    Size design_{1136, 640};
    std::string topCornerTex_, bottomCornerTex_, cornerImgFile_;
    std::vector<std::shared_ptr<QKImage>> corners_;
    Scope glide_, timers_;
};

}  // namespace nf
