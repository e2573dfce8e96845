#pragma once
// Buttons and toggles: a button with normal, pressed and disabled pictures and a title; a check box; the group
// button that a button group keeps one of selected. Buttons take touches from creation.
#include <functional>
#include <string>
#include <vector>

#include "widgets/QKLabel.h"

namespace nf::engine {
class Scale9Sprite;
class ProgressTimer;
}  // namespace nf::engine

namespace nf {

class QKButton : public QKWidget {
public:
    QKButton();
    static std::shared_ptr<QKButton> create() { return std::make_shared<QKButton>(); }
    static std::shared_ptr<QKButton> create(std::string normal);
    std::string_view getDescription() const override { return "QKButton"; }

    void setTextureNormal(std::string path);
    const std::string& getTextureNormal() const { return normal_; }
    void setTexturePressed(std::string path) { pressed_ = std::move(path), onLookChanged(); }
    const std::string& getTexturePressed() const { return pressed_; }
    void setTextureDisabled(std::string path) { disabled_ = std::move(path), onLookChanged(); }
    const std::string& getTextureDisabled() const { return disabled_; }
    /// The picture the button shows now: disabled, pressed or normal.
    const std::string& shownTexture() const;

    void setText(std::string text);
    const std::string& getText() const;
    void setFontColor(Color3 color);
    Color3 getFontColor() const { return fontColor_; }
    void setFontSize(float size);
    float getFontSize() const;
    void setFontName(std::string name);
    const std::string& getFontName() const;
    void setTextHorizontalAlignment(TextHAlign align);
    TextHAlign getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlign align);
    TextVAlign getTextVerticalAlignment() const;
    /// The title label (stroke and shadow are set on it).
    QKLabel* getLabel() const { return title_.get(); }
    /// Pressed without a pressed picture: the normal one brightened.
    void setClickImgAdd(bool on) { clickImgAdd_ = on; }
    bool isClickImgAdd() const { return clickImgAdd_; }
    /// A button shown pressed without a finger on it (a selected tab).
    void setHighlighted(bool on) { forcedPress_ = on, onLookChanged(); }
    bool isShownPressed() const { return forcedPress_ || isHighlighted(); }
    Size getAutoSize() const override;
    void copyProperties(const QKWidget& source) override;

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
    void onSizeChanged() override;
    void onPressStateChanged() override { onLookChanged(); }
    void onLookChanged() override;
    void placeTitle();

private:
    std::shared_ptr<engine::Scale9Sprite> sprite_;
    std::string normal_, pressed_, disabled_;
    std::shared_ptr<QKLabel> title_;
    Color3 fontColor_{255, 255, 255};
    bool clickImgAdd_ = false, forcedPress_ = false;
};

/// A button with a title only; it is a button, described as a text button.
class QKTextButton : public QKButton {
public:
    static std::shared_ptr<QKTextButton> create() { return std::make_shared<QKTextButton>(); }
    std::string_view getDescription() const override { return "QKTextButton"; }

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
};

class QKCheckBox : public QKWidget {
public:
    QKCheckBox();
    static std::shared_ptr<QKCheckBox> create() { return std::make_shared<QKCheckBox>(); }
    std::string_view getDescription() const override { return "QKCheckBox"; }

    void setTextureBackGround(std::string path);
    const std::string& getTextureBackGround() const { return back_; }
    void setTextureBackGroundSelected(std::string path) { backSelected_ = std::move(path), onLookChanged(); }
    const std::string& getTextureBackGroundSelected() const { return backSelected_; }
    void setTextureBackGroundDisabled(std::string path) { backDisabled_ = std::move(path), onLookChanged(); }
    const std::string& getTextureBackGroundDisabled() const { return backDisabled_; }
    void setTextureFrontCross(std::string path) { cross_ = std::move(path), onLookChanged(); }
    const std::string& getTextureFrontCross() const { return cross_; }
    void setTextureFrontCrossDisabled(std::string path) { crossDisabled_ = std::move(path), onLookChanged(); }
    const std::string& getTextureFrontCrossDisabled() const { return crossDisabled_; }
    /// Sets the tick without raising the selection events.
    void setSelectedState(bool selected) { selected_ = selected, onLookChanged(); }
    bool getSelectedState() const { return selected_; }
    /// 0: a tap toggles; 1: a tap only ticks (a ticked box stays ticked).
    void setClickType(int type) { clickType_ = type; }
    int getClickType() const { return clickType_; }
    void onTouchEnded(const Touch& touch) override;
    Size getAutoSize() const override;
    void copyProperties(const QKWidget& source) override;

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
    void onLookChanged() override;
    void onSizeChanged() override;

private:
    std::shared_ptr<engine::Scale9Sprite> back_Sprite_, crossSprite_;
    std::string back_, backSelected_, backDisabled_, cross_, crossDisabled_;
    bool selected_ = false;
    int clickType_ = 0;
};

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

/// A radio group over plain buttons, in the given order: the selected one shows pressed and takes no taps.
class GroupButtonManager {
public:
    using SelectFunc = std::function<void(int index, QKButton& button)>;

    explicit GroupButtonManager(std::vector<std::shared_ptr<QKButton>> buttons);
    /// Called after the selection changes by a tap or a select call.
    void setSelectFunc(SelectFunc fn) { onSelect_ = std::move(fn); }
    void selectIndex(int index);
    void selectBtn(const QKButton* button);
    QKButton* getSelectButton() const;
    int getSelectIndex() const { return selected_; }
    /// The i-th button (from 0), or null.
    QKButton* btnDic(int index) const;
    std::size_t size() const { return buttons_.size(); }

private:
    std::vector<engine::NodeRef> buttons_;
    int selected_ = -1;
    SelectFunc onSelect_;
};

}  // namespace nf
