#pragma once
// A container: an optional background (solid colour, gradient, or an image, stretched or nine-sliced), optional
// clipping, and a layout of its children: absolute, linear (vertical or horizontal, by margins and gravity),
// relative (against the panel or a named sibling) or a grid. Percent-sized children follow its size.
#include <map>
#include <optional>
#include <string>

#include "widgets/QKWidget.h"

namespace nf::engine {
class Scale9Sprite;
class DrawNode;
}  // namespace nf::engine

namespace nf {

struct PanelOptions {
    BackGroundColorType colorType = BackGroundColorType::Solid;
    std::optional<Color3> backColor;
    std::optional<Color3> endColor;  // gradients
    std::optional<Size> size;        // without it the panel fills its parent (100 percent)
};

/// How a panel of size type QK_SIZE_ADAPT fits its design size into its parent.
enum class ResolutionPolicy : int { ExactFit = 0, NoBorder = 1, ShowAll = 2, FixedHeight = 3, FixedWidth = 4 };

class QKPanel : public QKWidget {
public:
    QKPanel();
    static std::shared_ptr<QKPanel> create() { return std::make_shared<QKPanel>(); }
    static std::shared_ptr<QKPanel> create(const PanelOptions& options);

    std::string_view getDescription() const override { return "QKPanel"; }
    int getNodeType() const override { return QKWIDGET_TYPE_CONTAINER; }

    // --- background -----------------------------------------------------------------------------------------
    void setBackGroundColorType(BackGroundColorType type) { colorType_ = type, onLookChanged(); }
    BackGroundColorType getBackGroundColorType() const { return colorType_; }
    void setBackGroundColor(Color3 color);
    void setBackGroundColor(Color3 start, Color3 end);
    Color3 getBackGroundColor() const { return startColor_; }
    Color3 getBackGroundStartColor() const { return startColor_; }
    Color3 getBackGroundEndColor() const { return endColor_; }
    /// The gradient's direction, from start to end colour.
    void setBackGroundColorVector(Vec2 vector) { colorVector_ = vector, onLookChanged(); }
    Vec2 getBackGroundColorVector() const { return colorVector_; }
    void setBackGroundColorOpacity(std::uint8_t opacity) { colorOpacity_ = opacity, onLookChanged(); }
    std::uint8_t getBackGroundColorOpacity() const { return colorOpacity_; }
    /// "" removes the image.
    void setBackGroundImage(std::string path) { backImage_ = std::move(path), onLookChanged(); }
    const std::string& getBackGroundImage() const { return backImage_; }
    void setBackGroundImageScale9Enabled(bool on) { backScale9_ = on, onLookChanged(); }
    bool isBackGroundImageScale9Enabled() const { return backScale9_; }
    void setBackGroundImageCapInsets(Rect insets) { backInsets_ = insets, onLookChanged(); }
    Rect getBackGroundImageCapInsets() const { return backInsets_; }
    void setClippingEnabled(bool on) { clipping_ = on; }
    bool isClippingEnabled() const { return clipping_; }
    bool clipsChildren() const override { return clipping_; }

    // --- layout ---------------------------------------------------------------------------------------------
    virtual void setLayoutType(LayoutType type);
    virtual LayoutType getLayoutType() const { return layoutType_; }
    /// Places the children by their layout parameters now.
    virtual void doLayout();
    /// Marks the layout for the next doLayout, draw or entry.
    void requestDoLayout() { layoutDirty_ = true; }
    void setRows(int rows) { rows_ = rows, requestDoLayout(); }
    int getRows() const { return rows_; }
    void setColumns(int columns) { columns_ = columns, requestDoLayout(); }
    int getColumns() const { return columns_; }
    /// The gap between rows (columns); setting it for all clears the gaps set one by one.
    void setRowPadding(float padding) { rowPadding_ = padding, rowPaddings_.clear(), requestDoLayout(); }
    float getRowPadding() const { return rowPadding_; }
    void setColumnPadding(float padding) { columnPadding_ = padding, columnPaddings_.clear(), requestDoLayout(); }
    float getColumnPadding() const { return columnPadding_; }
    /// The gap after the index-th row (column), counted from 1.
    void setRowPadding(float padding, int index) { rowPaddings_[index] = padding, requestDoLayout(); }
    float getRowPadding(int index) const;
    void setColumnPadding(float padding, int index) { columnPaddings_[index] = padding, requestDoLayout(); }
    float getColumnPadding(int index) const;
    /// 0 fills a row before the next; 1 fills a column before the next.
    void setGridLayoutPriority(int priority) { gridPriority_ = priority, requestDoLayout(); }
    int getGridLayoutPriority() const { return gridPriority_; }
    void setGridLayoutEnabled(bool on) { gridEnabled_ = on, requestDoLayout(); }
    bool isGridLayoutEnabled() const { return gridEnabled_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getDesignResolutionPolicy() const { return designPolicy_; }

    void onEnter() override;
    void visit(engine::Renderer& renderer, const engine::Affine& parentTransform, float parentAlpha) override;

    void copyProperties(const QKWidget& source) override;

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
    void onSizeChanged() override;
    void onChildrenChanged() override;
    void onLookChanged() override;

private:
    void layoutLinear(bool vertical);
    void layoutRelative();
    void layoutGrid();
    void fitDesignSize();

    std::shared_ptr<engine::DrawNode> colorNode_;
    std::shared_ptr<engine::Scale9Sprite> imageNode_;
    BackGroundColorType colorType_ = BackGroundColorType::None;
    Color3 startColor_{255, 255, 255}, endColor_{255, 255, 255};
    Vec2 colorVector_{0, -1};
    std::uint8_t colorOpacity_ = 255;
    std::string backImage_;
    bool backScale9_ = false;
    Rect backInsets_;
    bool clipping_ = false;

    LayoutType layoutType_ = LayoutType::Absolute;
    bool layoutDirty_ = false;
    int rows_ = 0, columns_ = 0, gridPriority_ = 0;
    float rowPadding_ = 0, columnPadding_ = 0;
    std::map<int, float> rowPaddings_, columnPaddings_;
    bool gridEnabled_ = false;
    Size designSize_;
    ResolutionPolicy designPolicy_ = ResolutionPolicy::ShowAll;
};

/// The framework's name for a plain panel used as a layer.
using QKLayer = QKPanel;

}  // namespace nf
