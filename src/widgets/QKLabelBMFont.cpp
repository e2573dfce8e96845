/*
 * Draws a text in a bitmap font through a single engine label. Both setters store their value,
 * resize the widget to the measured text and then push font, text and colour into the label.
 */
#include "widgets/QKLabelBMFont.h"

#include "engine/Assets.h"
#include "engine/Label.h"
#include "widgets/Look.h"
#include "widgets/WidgetHost.h"

namespace nf {

QKLabelBMFont::QKLabelBMFont() {
    setClassName("QKLabelBMFont");
    setIgnoreContentAdapt(true);
}

void QKLabelBMFont::setFntFile(std::string path) {
    fntFile_ = std::move(path);
    setContentSize(getAutoSize());
    onLookChanged();
}

void QKLabelBMFont::setText(std::string text) {
    text_ = std::move(text);
    setContentSize(getAutoSize());
    onLookChanged();
}

Size QKLabelBMFont::getAutoSize() const {
    // A temporary label does the measuring, since label_ may not exist yet. Without assets or a
    // font path the host estimates the size.
    if (engine::Assets::current() && !fntFile_.empty())
        return engine::Label::createWithBMFont(fntFile_, text_)->getTextSize();
    return WidgetHost::measureText(text_, fntFile_, 24, 0);
}

void QKLabelBMFont::onLookChanged() {
    // No label is made before a font path is known; text set earlier waits in text_ and is shown
    // then.
    if (fntFile_.empty()) return;
    if (!label_) {
        label_ = engine::Label::createWithBMFont(fntFile_, text_);
        label_->setAnchorPoint({0, 0});
        addRenderer(label_, look::kBackZ);
    }
    label_->setBMFontFilePath(fntFile_);
    label_->setString(text_);
    label_->setColor(getColor());
}

void QKLabelBMFont::copyProperties(const QKWidget& source) {
    QKWidget::copyProperties(source);
    const auto& s = static_cast<const QKLabelBMFont&>(source);
    fntFile_ = s.fntFile_, text_ = s.text_;
    onLookChanged();
}

}  // namespace nf
