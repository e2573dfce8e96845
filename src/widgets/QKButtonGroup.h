#pragma once
// Group buttons and the group that keeps one of them selected, laid out in rows and columns from a corner.
#include <string>
#include <vector>

#include "widgets/QKButton.h"

namespace nf {

class QKButtonGroup;

/// A button of a button group: selecting one deselects the others; its title takes the selected or normal colour.
class QKGroupButton : public QKButton {
public:
    QKGroupButton();
    static std::shared_ptr<QKGroupButton> create() { return std::make_shared<QKGroupButton>(); }
    std::string_view getDescription() const override { return "QKGroupButton"; }

    void setNormalTexture(std::string path) { setTextureNormal(std::move(path)); }
    void setPressedTexture(std::string path) { setTexturePressed(std::move(path)); }
    void setSelect(bool on);
    bool isSelect() const { return selected_; }
    void setSelectedColor(Color3 color) { selectedColor_ = color, refreshColor(); }
    Color3 getSelectedColor() const { return selectedColor_; }
    void setNormalColor(Color3 color) { normalColor_ = color, refreshColor(); }
    Color3 getNormalColor() const { return normalColor_; }
    /// Place in its group, from 0; -1 outside a group.
    int getGroupIndex() const { return index_; }
    void onTouchEnded(const Touch& touch) override;
    void copyProperties(const QKWidget& source) override;

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }

private:
    friend class QKButtonGroup;
    void refreshColor();
    bool selected_ = false;
    Color3 selectedColor_{255, 255, 255}, normalColor_{255, 255, 255};
    int index_ = -1;
};

/// A container of group buttons laid out in rows and columns from one corner, one of them selected.
class QKButtonGroup : public QKWidget {
public:
    QKButtonGroup();
    static std::shared_ptr<QKButtonGroup> create() { return std::make_shared<QKButtonGroup>(); }
    std::string_view getDescription() const override { return "QKButtonGroup"; }
    int getNodeType() const override { return QKWIDGET_TYPE_CONTAINER; }

    /// "horizontal" fills rows first, "vertical" columns first.
    void setLayoutType(std::string type) { layoutType_ = std::move(type), doLayout(); }
    const std::string& getLayoutType() const { return layoutType_; }
    void setRows(int rows) { rows_ = rows, doLayout(); }
    int getRows() const { return rows_; }
    void setColumn(int columns) { columns_ = columns, doLayout(); }
    int getColumn() const { return columns_; }
    /// The corner the first button sits in: "left_top", "right_top", "left_bottom" or "right_bottom".
    void setLayoutDirect(std::string corner) { corner_ = std::move(corner), doLayout(); }
    const std::string& getLayoutDirect() const { return corner_; }
    void setHGap(float gap) { hGap_ = gap, doLayout(); }
    float getHGap() const { return hGap_; }
    void setVGap(float gap) { vGap_ = gap, doLayout(); }
    float getVGap() const { return vGap_; }
    /// One spacing between members in both directions.
    void setGap(float gap) { hGap_ = vGap_ = gap, doLayout(); }

    void addGroupButton(const std::shared_ptr<QKGroupButton>& button);
    /// Null when no button has the index.
    QKGroupButton* getGroupButtonByIndex(int index) const;
    int getGroupButtonCount() const { return static_cast<int>(buttons_.size()); }
    /// Moves the button at `index` to `target`, shifting those between.
    void changeGroupButtonIndex(int target, int index);
    void removeGroupButton(QKGroupButton* button, bool cleanup = true);
    void doLayout();
    /// Selects one button (the others are deselected); QKBUTTONGROUP_CHANGED follows when it changed.
    void selectIndex(int index);
    int getSelectedIndex() const;

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
    void onChildrenChanged() override;
    void copyChildren(const QKWidget& source) override;
    void copyProperties(const QKWidget& source) override;

private:
    friend class QKGroupButton;
    void renumber();
    std::vector<std::shared_ptr<QKGroupButton>> buttons_;
    std::string layoutType_ = "horizontal", corner_ = "left_top";
    int rows_ = 0, columns_ = 0;
    float hGap_ = 0, vGap_ = 0;
    bool syncing_ = false;
};

inline constexpr ZQEvent<void(QKWidget&)> QKBUTTONGROUP_CHANGED{90, "QKBUTTONGROUP_CHANGED"};

}  // namespace nf
