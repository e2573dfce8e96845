/*
 * Places an icon and a label inside a panel and, while ignore_ is on, sizes the panel to them.
 * Setters that affect the layout store their value and call changed(), which reaches
 * onSizeChangeFunc while isRunning_ is set, from onEnter to onExit. That method takes the content
 * size if selfSize_ has no width, then runs updatePosition twice. updatePosition sizes through
 * QKPanel::setSize and not the class's own setSize, so a layout pass neither overwrites selfSize_
 * nor starts another layout.
 */
#include "framework/ui/QKIconLabel.h"

#include <algorithm>

#include "framework/core/Value.h"
#include "framework/ui/QKUIBase.h"
#include "framework/ui/ScriptComponents.h"

namespace nf {

QKIconLabel::QKIconLabel() {
    setClassName("QKIconLabel");
    setAnchorPoint({0, 0});
    label_ = QKLabel::create();
    icon_ = QKImage::create();
    addChild(label_);
    addChild(icon_);
}

std::shared_ptr<QKIconLabel> QKIconLabel::create(const std::string& icon, const std::string& text) {
    auto widget = std::make_shared<QKIconLabel>();
    if (!text.empty()) {
        widget->setText(text);
        widget->setFontSize(24);
    }
    if (!icon.empty()) widget->setIcon(icon);
    return widget;
}

std::shared_ptr<QKWidget> QKIconLabel::initControl(QKUIBase& loader, Value& record, QKWidget* parent) {
    const Value& texture = record["szIconTexture"];
    const Value& group = record["tIconLabelProperty"];
    // A path in szIconTexture is not enough when tIconLabelProperty is present: its szIcon must be
    // a non-empty string too, or the record becomes a plain label.
    const bool noIcon = (texture.isString() && texture.asString().empty()) || (texture.isNull() && group.isNull()) ||
                        (!group.isNull() && (!group["szIcon"].isString() || group["szIcon"].asString().empty()));
    if (noIcon) {
        const InitControl* label = loader.registerComponents().find("QKLabel");
        return label ? (*label)(loader, record, parent) : nullptr;
    }
    auto widget = std::make_shared<QKIconLabel>();
    if (parent) parent->addChild(widget);
    loader.read("IconLabel", *widget, record, parent);
    return widget;
}

std::shared_ptr<QKIconLabel> QKIconLabel::cloneIconLabel() const {
    return std::static_pointer_cast<QKIconLabel>(clone(false));
}

void QKIconLabel::copyProperties(const QKWidget& source) {
    const auto* from = dynamic_cast<const QKIconLabel*>(&source);
    if (!from) return QKPanel::copyProperties(source);
    // The old children must leave before label_ and icon_ are reassigned, or they would stay in
    // the panel with no field pointing to them.
    removeChild(label_.get());
    removeChild(icon_.get());
    label_ = std::static_pointer_cast<QKLabel>(from->label_->clone(false));
    icon_ = std::static_pointer_cast<QKImage>(from->icon_->clone(false));
    addChild(label_);
    addChild(icon_);
    gap_ = from->gap_;
    selfSize_ = from->selfSize_;
    iconAlign_ = from->iconAlign_;
    labelAlign_ = from->labelAlign_;
    setIgnoreContentAdapt(from->ignore_);
    iconDir_ = from->iconDir_;
    scriptComponentsCopyProperties(*this, source);
}

void QKIconLabel::setIcon(const std::string& path) {
    // An empty path keeps the current icon.
    if (path.empty()) return;
    icon_->setTexture(path);
    changed();
}

void QKIconLabel::setText(const std::string& text) {
    label_->setText(text);
    changed();
}

void QKIconLabel::setFontSize(float size) {
    label_->setFontSize(size);
    changed();
}

void QKIconLabel::setFontName(const std::string& name) {
    label_->setFontName(name);
    changed();
}

// A colour changes no size, so no layout follows.
void QKIconLabel::setTextColor(Color3 colour) { label_->setFontFillColor(colour); }

Color3 QKIconLabel::getTextColor() const { return label_->getFontFillColor(); }

void QKIconLabel::setIconDir(int dir) {
    iconDir_ = dir;
    changed();
}

void QKIconLabel::setGap(float gap) {
    gap_ = gap;
    changed();
}

void QKIconLabel::setIconVAlign(TextVAlign align) {
    iconAlign_ = align;
    changed();
}

void QKIconLabel::setTextVAlign(TextVAlign align) {
    labelAlign_ = align;
    changed();
}

void QKIconLabel::setIgnoreContentAdapt(bool ignore) {
    ignore_ = ignore;
    changed();
}

void QKIconLabel::setSize(Size size) {
    selfSize_ = size;
    QKPanel::setSize(size);
    changed();
}

void QKIconLabel::setSizePercent(Vec2 percent) {
    // Percentages are stored as if they were a size: {0.5, 1} has a width other than 0, so
    // onSizeChangeFunc does not replace it with the content size.
    selfSize_ = {percent.x, percent.y};
    QKPanel::setSizePercent(percent);
    changed();
}

void QKIconLabel::setAnchorPoint(Vec2 anchor) {
    QKPanel::setAnchorPoint(anchor);
    if (label_) changed();  // the constructor sets the anchor before the children exist
}

namespace {

// Returns the y of the child's centre, counted from the bottom: with height 40 and own 10 that is
// 20 for Center, 35 for Top and 5 otherwise.
float alignedY(TextVAlign align, float height, float own) {
    if (align == TextVAlign::Center) return height / 2;
    if (align == TextVAlign::Top) return height - own / 2;
    return own / 2;
}

}  // namespace

void QKIconLabel::updatePosition() {
    const Size s = getSize(), i = icon_->getSize(), l = label_->getSize();
    const float scaleX = getScaleX(), scaleY = getScaleY();
    setScaleX(1), setScaleY(1);
    float w = s.width, h = s.height;
    const bool side = iconDir_ == QKIconLabel_IconLeft || iconDir_ == QKIconLabel_IconRight;
    if (ignore_) {
        // With an icon of 20x20, a label of 60x30 and a gap of 5, side by side gives 85x30 and
        // stacked gives 60x50; the gap does not count when stacked.
        w = side ? i.width + l.width + gap_ : std::max(i.width, l.width);
        h = side ? std::max(i.height, l.height) : i.height + l.height;
    }
    const float iconY = alignedY(iconAlign_, h, i.height), labelY = alignedY(labelAlign_, h, l.height);
    Vec2 iconAt, labelAt;
    switch (iconDir_) {
        case QKIconLabel_IconRight:
            iconAt = {l.width + gap_ + i.width / 2, iconY};
            labelAt = {l.width / 2, labelY};
            break;
        case QKIconLabel_IconUp:  // the icon centred above the label
            iconAt = {w / 2, l.height + i.height / 2};
            labelAt = {w / 2, l.height / 2};
            break;
        case QKIconLabel_IconDown:  // the icon centred below the label
            iconAt = {w / 2, i.height / 2};
            labelAt = {w / 2, i.height + l.height / 2};
            break;
        default:
            // With the sizes above, the icon is centred at x 10 and the label at 20 + 5 + 30 = 55,
            // whatever the panel's width.
            iconAt = {i.width / 2, iconY};
            labelAt = {i.width + gap_ + l.width / 2, labelY};
    }
    const Vec2 anchor = getAnchorPoint();
    // Uses the size from before this pass. With anchor.x 0.5 and a width going from 100 to 140,
    // this pass shifts the children by 50 and the next one by 70, which is why onSizeChangeFunc
    // runs two.
    const Vec2 offset{anchor.x * s.width, anchor.y * s.height};
    icon_->setPosition({iconAt.x - offset.x, iconAt.y - offset.y});
    label_->setPosition({labelAt.x - offset.x, labelAt.y - offset.y});
    if (ignore_) QKPanel::setSize(Size{w, h});
    setScaleX(scaleX), setScaleY(scaleY);
}

void QKIconLabel::onSizeChangeFunc() {
    // Reached when setSize(content) below comes back through changed(); the nested call then does
    // the layout alone.
    if (inChange_) return updatePosition(), updatePosition();
    inChange_ = true;
    if (selfSize_.width == 0) {
        const Size i = icon_->getSize(), l = label_->getSize();
        const Size content{i.width + l.width + gap_, std::max(i.height, l.height)};
        // setSize records the content size in selfSize_, so this branch is not taken again until a
        // width of 0 is set. Later content changes reach the panel through updatePosition while
        // ignore_ is on.
        if (content.width != 0 && content.height != 0) setSize(content);
    }
    inChange_ = false;
    updatePosition();
    updatePosition();
}

void QKIconLabel::onEnter() {
    QKPanel::onEnter();
    isRunning_ = true;
    onSizeChangeFunc();
}

void QKIconLabel::onExit() {
    QKPanel::onExit();
    isRunning_ = false;
}

}  // namespace nf
