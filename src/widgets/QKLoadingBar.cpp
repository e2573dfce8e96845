/*
 * Shows a share of a picture through an engine progress timer. The setters store their value and
 * end in onLookChanged(), which brings the timer up to date with picture, size, direction and
 * percentage. percent_ stays as it was given; shownFraction() turns it into the 0 to 1 share used
 * for drawing and for filledRect().
 */
#include "widgets/QKLoadingBar.h"

#include <algorithm>
#include <cmath>

#include "engine/ProgressTimer.h"
#include "engine/Scale9Sprite.h"
#include "widgets/Look.h"
#include "widgets/WidgetHost.h"

namespace nf {

QKLoadingBar::QKLoadingBar() {
    setClassName("QKLoadingBar");
    setIgnoreContentAdapt(true);
}

std::shared_ptr<QKLoadingBar> QKLoadingBar::create(std::string texture) {
    auto bar = create();
    bar->setTexture(std::move(texture));
    return bar;
}

void QKLoadingBar::setTexture(std::string path) {
    texture_ = std::move(path);
    // The box follows the picture only in this mode; otherwise the size already set is kept.
    if (isIgnoreContentAdaptWithSize() && !isScale9Enabled()) setContentSize(getAutoSize());
    onLookChanged();
}

Size QKLoadingBar::getAutoSize() const { return WidgetHost::pictureSize(texture_).value_or(getContentSize()); }

float QKLoadingBar::shownFraction() const {
    // Clamping cannot bring NaN into range, so it is shown as an empty bar.
    if (std::isnan(percent_)) return 0;
    return std::clamp(percent_, 0.0f, 100.0f) / 100.0f;
}

Rect QKLoadingBar::filledRect() const {
    const Size s = getContentSize();
    const float k = shownFraction();
    switch (direction_) {
        case LoadingBarDirection::Right:
            // The filled part hangs on the right edge: 25 percent of a width of 200 gives x 150
            // and width 50.
            return {{s.width * (1 - k), 0}, {s.width * k, s.height}};
        case LoadingBarDirection::Top:
            return {{0, s.height * (1 - k)}, {s.width, s.height * k}};
        case LoadingBarDirection::Bottom:
            return {{0, 0}, {s.width, s.height * k}};
        // Left and both circular directions end here and get a box growing from the left edge.
        default:
            return {{0, 0}, {s.width * k, s.height}};
    }
}

void QKLoadingBar::onLookChanged() {
    look::progress(*this, timer_, texture_, getContentSize(), look::kBackZ);
    // The timer can still be null after the call above, and then there is nothing to set up.
    if (!timer_) return;
    const bool circle = direction_ == LoadingBarDirection::CircleLeft || direction_ == LoadingBarDirection::CircleRight;
    if (circle) {
        timer_->setType(engine::ProgressTimer::Type::Radial);
        timer_->setReverseDirection(direction_ == LoadingBarDirection::CircleLeft);
        timer_->setMidpoint(midPoint_);
    } else {
        look::barDirection(*timer_, direction_);
    }
    timer_->setPercentage(shownFraction() * 100);
}

void QKLoadingBar::onSizeChanged() {
    QKWidget::onSizeChanged();
    onLookChanged();
}

void QKLoadingBar::copyProperties(const QKWidget& source) {
    QKWidget::copyProperties(source);
    const auto& s = static_cast<const QKLoadingBar&>(source);
    percent_ = s.percent_, direction_ = s.direction_, texture_ = s.texture_;
    midPoint_ = s.midPoint_, beginPoint_ = s.beginPoint_;
    onLookChanged();
}

}  // namespace nf
