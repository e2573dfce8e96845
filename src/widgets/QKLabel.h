#pragma once
// A label in a font, wrapping in a text area, aligned, with stroke, shadow and fill colour. Without a text area a label
// is as large as its text; with a width and no height it wraps at that width and its height follows the text.
#include <string>

#include "widgets/QKWidget.h"

namespace nf::engine {
class Scale9Sprite;
class Label;
class ProgressTimer;
}  // namespace nf::engine

namespace nf {

/// Shortest decimal form of a number: 120, 12.5, -3 (what labels show for numbers).
std::string formatNumber(double value);

class QKLabel : public QKWidget {
public:
    QKLabel();
    static std::shared_ptr<QKLabel> create() { return std::make_shared<QKLabel>(); }
    std::string_view getDescription() const override { return "QKLabel"; }

    void setText(std::string text);
    void setText(double number) { setText(formatNumber(number)); }
    void setString(std::string text) { setText(std::move(text)); }
    const std::string& getText() const { return text_; }
    const std::string& getString() const { return text_; }
    void setFontName(std::string name);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    /// (0, 0): as large as the text; (w, 0): wraps at w; (w, h): that box.
    void setTextAreaSize(Size size);
    Size getTextAreaSize() const { return area_; }
    void setTextHorizontalAlignment(TextHAlign align) { hAlign_ = align, onLookChanged(); }
    TextHAlign getTextHorizontalAlignment() const { return hAlign_; }
    void setTextVerticalAlignment(TextVAlign align) { vAlign_ = align, onLookChanged(); }
    TextVAlign getTextVerticalAlignment() const { return vAlign_; }
    /// Both alignments in one number: vertical * 3 + horizontal (0 top left, 4 centred, 8 bottom right).
    void setGravity(int gravity);
    int getGravity() const { return static_cast<int>(vAlign_) * 3 + static_cast<int>(hAlign_); }
    /// The label grows a little while pressed (two names for one switch).
    void setTouchScaleChangeEnabled(bool on) { setClickScaleEnabled(on); }
    void setTouchScaleChangeAble(bool on) { setClickScaleEnabled(on); }
    bool isTouchScaleChangeEnabled() const { return isClickScaleEnabled(); }
    bool isTouchScaleChangeAble() const { return isClickScaleEnabled(); }
    void enableStroke(Color3 color, float width, bool update = true);
    void disableStroke(bool update = true);
    bool isStrokeEnabled() const { return stroke_; }
    Color3 getStrokeColor() const { return strokeColor_; }
    float getStrokeSize() const { return strokeSize_; }
    void enableShadow(Color3 color, Vec2 offset, std::uint8_t opacity = 255);
    void disableShadow();
    bool isShadowEnabled() const { return shadow_; }
    Color3 getShadowColor() const { return shadowColor_; }
    Vec2 getShadowOffset() const { return shadowOffset_; }
    std::uint8_t getShadowOpacity() const { return shadowOpacity_; }
    /// The glyphs show this colour as set: a tint the label carried (a wrapped text's layout colour) goes.
    void setFontFillColor(Color3 color);
    Color3 getFontFillColor() const { return fill_; }
    /// The size of the text as laid out (wrapped in the area's width, if any).
    Size getAutoSize() const override;
    /// True when the text does not fit the widget's box (a fixed size or text area too small for it).
    bool overflows() const;
    void copyProperties(const QKWidget& source) override;

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
    void refit();
    void onLookChanged() override;
    void onSizeChanged() override;

private:
    std::shared_ptr<engine::Label> label_;
    std::string text_;
    std::string fontName_;
    float fontSize_ = 20;
    Size area_;
    TextHAlign hAlign_ = TextHAlign::Left;
    TextVAlign vAlign_ = TextVAlign::Top;
    bool stroke_ = false, shadow_ = false;
    Color3 strokeColor_{0, 0, 0}, shadowColor_{0, 0, 0}, fill_{255, 255, 255};
    float strokeSize_ = 1;
    Vec2 shadowOffset_{2, -2};
    std::uint8_t shadowOpacity_ = 255;
};

/// A multi-line label: the same widget, sized by its text area.
using QKTextArea = QKLabel;

}  // namespace nf
