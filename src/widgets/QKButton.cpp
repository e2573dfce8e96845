/*
 * Draws a button as one sprite that changes picture with its state, under a label that holds the
 * title. Texture setters, press changes and resizes lead to onLookChanged, which asks shownTexture
 * for the picture and then adds an effect when the state has no picture of its own. Text, font and
 * alignment values live in the label alone, apart from a copy of the font colour, and placeTitle
 * sets the label against the button's current size.
 */
#include "widgets/QKButton.h"

#include <algorithm>

#include "engine/Scale9Sprite.h"
#include "widgets/Look.h"
#include "widgets/WidgetHost.h"

namespace nf {

// --- button ------------------------------------------------------------------------------------------------

QKButton::QKButton() {
    setClassName("QKButton");
    setTouchEnabled(true);
    // Lets setTextureNormal size the button to its picture; with this off, the button keeps the
    // size it was given.
    setIgnoreContentAdapt(true);
    title_ = QKLabel::create();
    title_->setZQFlagEnabled(NodeFlag::PrivateChild, true);
    title_->setTextHorizontalAlignment(TextHAlign::Center);
    title_->setTextVerticalAlignment(TextVAlign::Center);
    addChild(title_, 1);
}

std::shared_ptr<QKButton> QKButton::create(std::string normal) {
    auto button = create();
    button->setTextureNormal(std::move(normal));
    return button;
}

void QKButton::setTextureNormal(std::string path) {
    normal_ = std::move(path);
    // A nine-sliced picture is stretched to the button, so it must not dictate the size.
    if (isIgnoreContentAdaptWithSize() && !isScale9Enabled()) setContentSize(getAutoSize());
    // Needed for the case where no size was taken, which would otherwise leave the old picture on
    // show.
    onLookChanged();
}

Size QKButton::getAutoSize() const {
    if (auto s = WidgetHost::pictureSize(normal_)) return *s;
    // A picture of unknown size leaves the button as large as it is.
    return getContentSize();
}

const std::string& QKButton::shownTexture() const {
    // Disabled comes before pressed, but only with a picture of its own. A disabled button without
    // one can still show the pressed picture, which onLookChanged then greys.
    if (!isEnabled() && !disabled_.empty()) return disabled_;
    if (isShownPressed() && !pressed_.empty()) return pressed_;
    return normal_;
}

void QKButton::setText(std::string text) {
    title_->setText(std::move(text));
    placeTitle();
}
const std::string& QKButton::getText() const { return title_->getText(); }

void QKButton::setFontColor(Color3 color) {
    // Kept apart from the label, whose colour can also be changed through getLabel, so
    // getFontColor returns the last colour set here.
    fontColor_ = color;
    title_->setColor(color);
}

void QKButton::setFontSize(float size) {
    title_->setFontSize(size);
    placeTitle();
}
float QKButton::getFontSize() const { return title_->getFontSize(); }

void QKButton::setFontName(std::string name) {
    title_->setFontName(std::move(name));
    placeTitle();
}
const std::string& QKButton::getFontName() const { return title_->getFontName(); }

void QKButton::setTextHorizontalAlignment(TextHAlign align) {
    title_->setTextHorizontalAlignment(align);
    placeTitle();
}
TextHAlign QKButton::getTextHorizontalAlignment() const { return title_->getTextHorizontalAlignment(); }
void QKButton::setTextVerticalAlignment(TextVAlign align) {
    title_->setTextVerticalAlignment(align);
    placeTitle();
}
TextVAlign QKButton::getTextVerticalAlignment() const { return title_->getTextVerticalAlignment(); }

void QKButton::placeTitle() {
    const Size s = getContentSize();
    const float x = title_->getTextHorizontalAlignment() == TextHAlign::Left    ? 0.0f
                    : title_->getTextHorizontalAlignment() == TextHAlign::Right ? 1.0f
                                                                                : 0.5f;
    const float y = title_->getTextVerticalAlignment() == TextVAlign::Bottom ? 0.0f
                    : title_->getTextVerticalAlignment() == TextVAlign::Top  ? 1.0f
                                                                             : 0.5f;
    // Anchor and position use the same fraction, so the title's edge meets the button's:
    // right-aligned on a 200 wide button, x is 1 and the text ends at 200.
    title_->setAnchorPoint({x, y});
    title_->setPosition(s.width * x, s.height * y);
}

void QKButton::onSizeChanged() {
    QKWidget::onSizeChanged();
    placeTitle();
    onLookChanged();
}

void QKButton::onLookChanged() {
    // The title is a widget of its own that look::picture does not touch, so the shader is handed
    // to it here.
    if (title_->getShaderProgram() != getShaderProgram()) title_->setShaderProgram(getShaderProgram(), false);
    look::picture(*this, sprite_, shownTexture(), getContentSize(), isScale9Enabled(), getCapInsets());
    if (!sprite_) return;
    // These effects must follow look::picture, which resets shader and colour; that reset is also
    // what brings a released button back to normal.
    const bool pressedLook = isShownPressed() && pressed_.empty();
    if (!isEnabled() && disabled_.empty())
        sprite_->setShaderName("GrayShader");
    else if (pressedLook && (isClickHighLightEnabled() || clickImgAdd_))
        sprite_->setShaderName("HighLight");
    else if (pressedLook)
        sprite_->setColor({200, 200, 200});  // a pressed button without its own picture darkens
}

void QKButton::copyProperties(const QKWidget& source) {
    QKWidget::copyProperties(source);
    const auto& s = static_cast<const QKButton&>(source);
    normal_ = s.normal_, pressed_ = s.pressed_, disabled_ = s.disabled_;
    fontColor_ = s.fontColor_, clickImgAdd_ = s.clickImgAdd_, forcedPress_ = s.forcedPress_;
    // Copied into this button's own label, not shared, so that changing one title leaves the other
    // alone.
    title_->copyProperties(*s.title_);
    placeTitle();
    onLookChanged();
}

}  // namespace nf
