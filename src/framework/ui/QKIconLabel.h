#pragma once
// A text with an icon beside, above or below it and a gap between them. While on screen it lays both out again
// whenever something that changes their size or place is set, and by default takes the size of its content; off
// screen its setters only store, and the first layout comes when it arrives.
#include <memory>
#include <string>

#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"

namespace nf {

class QKUIBase;
class Value;

inline constexpr int QKIconLabel_IconLeft = 1;
inline constexpr int QKIconLabel_IconUp = 2;
inline constexpr int QKIconLabel_IconRight = 3;
inline constexpr int QKIconLabel_IconDown = 4;

class QKIconLabel final : public QKPanel {
public:
    QKIconLabel();
    /// With a text: that text at font size 24; with an icon path: that icon.
    static std::shared_ptr<QKIconLabel> create(const std::string& icon = "", const std::string& text = "");
    /// The layout entry: a plain label when the record names no icon.
    static std::shared_ptr<QKWidget> initControl(QKUIBase& loader, Value& record, QKWidget* parent);
    std::string_view getDescription() const override { return "QKIconLabel"; }
    std::string_view getEditorDescription() const { return "QKIconLabel"; }
    /// A copy with copies of the label and the icon as its only children (clone() gives the same).
    std::shared_ptr<QKIconLabel> cloneIconLabel() const;
    void copyProperties(const QKWidget& source) override;
    /// The label and the icon are copied with the properties; an icon label has no other children to copy.
    void copyChildren(const QKWidget&) override {}

    void setIcon(const std::string& path);
    QKImage* getIcon() const { return icon_.get(); }
    QKLabel* getLabel() const { return label_.get(); }
    void setText(const std::string& text);
    const std::string& getText() const { return label_->getText(); }
    void setFontSize(float size);
    void setFontName(const std::string& name);
    /// The label's font colour; on the desktop also its node colour, which is what reads back there.
    void setTextColor(Color3 colour);
    void setFontColor(Color3 colour) { setTextColor(colour); }
    Color3 getTextColor() const;
    Color3 getFontColor() const { return getTextColor(); }
    void setIconDir(int dir);
    int getIconDir() const { return iconDir_; }
    void setGap(float gap);
    float getGap() const { return gap_; }
    void setIconVAlign(TextVAlign align);
    TextVAlign getIconVAlign() const { return iconAlign_; }
    void setTextVAlign(TextVAlign align);
    void setTextVerticalAlignment(TextVAlign align) { setTextVAlign(align); }
    TextVAlign getTextVAlign() const { return labelAlign_; }
    bool isIgnoreContentAdaptWithSize() const { return ignore_; }
    /// Records the size as set (a width of 0 means none), then sizes the panel.
    void setSize(Size size);
    void setSizePercent(Vec2 percent);
    void setAnchorPoint(Vec2 anchor) override;
    Size getSelfSize() const { return selfSize_; }
    void setTouchScaleChangeAble(bool on) { label_->setTouchScaleChangeAble(on); }
    bool isTouchScaleChangeEnabled() const { return label_->isTouchScaleChangeAble(); }
    void enableShadow(Color3 colour, Vec2 offset, std::uint8_t opacity = 255) {
        label_->enableShadow(colour, offset, opacity);
    }
    void disableShadow() { label_->disableShadow(); }
    void enableStroke(Color3 colour, float width, bool update = true) { label_->enableStroke(colour, width, update); }
    void disableStroke() { label_->disableStroke(); }

    /// Lays the children out.
    void updatePosition();
    /// What a size change on screen does: the content size when none was set, then two layout passes.
    void onSizeChangeFunc();
    bool isOnScreen() const { return isRunning_; }

    void onEnter() override;
    void onExit() override;

protected:
    void setIgnoreContentAdapt(bool ignore) override;
    std::shared_ptr<QKWidget> createSame() const override { return std::make_shared<QKIconLabel>(); }

private:
    void changed() {
        if (isRunning_) onSizeChangeFunc();
    }

    std::shared_ptr<QKLabel> label_;
    std::shared_ptr<QKImage> icon_;
    float gap_ = 0;
    int iconDir_ = QKIconLabel_IconLeft;
    TextVAlign iconAlign_ = TextVAlign::Center, labelAlign_ = TextVAlign::Center;
    bool ignore_ = true;
    Size selfSize_;
    bool isRunning_ = false;
    bool inChange_ = false;
};

}  // namespace nf
