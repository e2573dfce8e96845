/*
 * Measures and draws a text through one engine label, and formats numbers for display. Setters
 * that affect the text's measure go through refit, which settles the content size before
 * refreshing; those for colour, alignment, stroke and shadow leave the size alone. onLookChanged
 * pushes the complete state to the engine label, so the fields here are authoritative and the
 * label can be created late.
 */
#include "widgets/QKLabel.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "engine/Assets.h"
#include "engine/Label.h"
#include "widgets/Look.h"
#include "widgets/WidgetHost.h"

namespace nf {

std::string formatNumber(double value) {
    if (std::isnan(value)) return "nan";
    // Whole values below 1e15 print without a fraction or exponent, and at most 15 digits and a
    // sign fit the buffer. Larger ones and infinities fail this test and take the general format.
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", value);
        // Negative zero equals 0 but would print as "-0", hence the fixed "0".
        return value == 0 ? "0" : buf;
    }
    char buf[32];
    // Fourteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3.
    std::snprintf(buf, sizeof buf, "%.14g", value);
    return buf;
}

QKLabel::QKLabel() {
    setClassName("QKLabel");
    setIgnoreContentAdapt(true);
}

// An area with a width but no height resizes the label even when content adapt is off: (200, 0)
// with wrapped text 48 high gives 200 by 48.
void QKLabel::refit() {
    // A text area fixes the size; otherwise the label follows its text unless it was given a size to keep.
    if (area_.width > 0 && area_.height > 0)
        setContentSize(area_);
    else if (isIgnoreContentAdaptWithSize() || area_.width > 0)
        setContentSize(getAutoSize());
    // Needed even when the size came out the same, since the text or font may have changed.
    onLookChanged();
}

Size QKLabel::getAutoSize() const {
    const Size text = WidgetHost::measureText(text_, fontName_, fontSize_, area_.width);
    return area_.width > 0 ? Size{area_.width, text.height} : text;
}

void QKLabel::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    refit();
}

void QKLabel::setFontName(std::string name) {
    fontName_ = std::move(name);
    refit();
}

void QKLabel::setFontSize(float size) {
    // Zero, negative and NaN sizes keep the previous font size.
    fontSize_ = size > 0 ? size : fontSize_;
    refit();
}

void QKLabel::setGravity(int gravity) {
    if (gravity < 0 || gravity > 8) throw std::invalid_argument("unknown label gravity " + std::to_string(gravity));
    // The remainder is the column and the quotient the row: 5 gives 2 and 1, right-aligned and
    // vertically centred. The range check above keeps both casts within 0 to 2.
    hAlign_ = static_cast<TextHAlign>(gravity % 3);
    vAlign_ = static_cast<TextVAlign>(gravity / 3);
    onLookChanged();
}

void QKLabel::setTextAreaSize(Size size) {
    area_ = size;
    refit();
}

void QKLabel::setFontFillColor(Color3 color) {
    fill_ = color;
    // The tint is handed to the engine label next to the fill, so a leftover one would alter the
    // colour asked for.
    if (getColor() != Color3{255, 255, 255})
        setColor({255, 255, 255});
    else
        onLookChanged();
}

void QKLabel::enableStroke(Color3 color, float width, bool) {
    stroke_ = true, strokeColor_ = color, strokeSize_ = width;
    onLookChanged();
}

void QKLabel::disableStroke(bool) {
    stroke_ = false;
    onLookChanged();
}

void QKLabel::enableShadow(Color3 color, Vec2 offset, std::uint8_t opacity) {
    shadow_ = true, shadowColor_ = color, shadowOffset_ = offset, shadowOpacity_ = opacity;
    onLookChanged();
}

void QKLabel::disableShadow() {
    shadow_ = false;
    onLookChanged();
}

void QKLabel::onLookChanged() {
    if (!label_) {
        // An empty label creates no engine label. Once one exists it stays, and an empty text must
        // still reach it to wipe the old glyphs.
        if (text_.empty()) return;
        label_ = engine::Label::create("");
        label_->setAnchorPoint({0, 0});
        addRenderer(label_, look::kBackZ);
    }
    label_->setFontName(fontName_);
    label_->setFontSize(fontSize_);
    label_->setString(text_);
    // Aligned within the widget's box, wrapped at the area's width.
    label_->setDimensions(getContentSize());
    label_->setHorizontalAlignment(static_cast<engine::TextHAlign>(hAlign_));
    label_->setVerticalAlignment(static_cast<engine::TextVAlign>(vAlign_));
    // Greyed text keeps its brightness and loses its hue, like greyed pictures.
    Color3 fill = fill_;
    if (isGrayEnabled()) {
        // The weights follow perceived brightness: pure red (255, 0, 0) becomes 76 in each
        // channel.
        const auto y = static_cast<std::uint8_t>(0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b);
        fill = {y, y, y};
    }
    label_->setTextColor(look::withAlpha(fill, 255));
    label_->setColor(getColor());
    if (stroke_)
        label_->enableOutline(look::withAlpha(strokeColor_, 255), strokeSize_);
    else
        label_->disableOutline();
    if (shadow_)
        label_->enableShadow(look::withAlpha(shadowColor_, shadowOpacity_), shadowOffset_);
    else
        label_->disableShadow();
}

bool QKLabel::overflows() const {
    if (text_.empty()) return false;
    const Size box = getContentSize();
    // Measured at the area's width, so with an area wrapped text normally overflows in height;
    // without one, long lines overflow in width.
    const Size text = WidgetHost::measureText(text_, fontName_, fontSize_, area_.width);
    constexpr float kSlack = 0.5f;  // rounding of glyph metrics
    return text.width > box.width + kSlack || text.height > box.height + kSlack;
}

void QKLabel::onSizeChanged() {
    QKWidget::onSizeChanged();
    onLookChanged();
}

void QKLabel::copyProperties(const QKWidget& source) {
    QKWidget::copyProperties(source);
    const auto& s = static_cast<const QKLabel&>(source);
    // Assigned directly rather than through the setters, so refit does not run and the text is not
    // measured again here.
    text_ = s.text_, fontName_ = s.fontName_, fontSize_ = s.fontSize_, area_ = s.area_;
    hAlign_ = s.hAlign_, vAlign_ = s.vAlign_;
    stroke_ = s.stroke_, shadow_ = s.shadow_;
    strokeColor_ = s.strokeColor_, shadowColor_ = s.shadowColor_, fill_ = s.fill_;
    strokeSize_ = s.strokeSize_, shadowOffset_ = s.shadowOffset_, shadowOpacity_ = s.shadowOpacity_;
    onLookChanged();
}

}  // namespace nf
