#include "widgets/QKLoadingBar.h"

#include <algorithm>
#include <cmath>

#include "widgets/WidgetHost.h"

namespace nf {

QKLoadingBar::QKLoadingBar() {
    setClassName("QKLoadingBar");
    ignoreContentAdaptWithSize(true);
}

std::shared_ptr<QKLoadingBar> QKLoadingBar::create(std::string texture) {
    auto bar = create();
    bar->setTexture(std::move(texture));
    return bar;
}

void QKLoadingBar::setTexture(std::string path) {
    texture_ = std::move(path);
    if (isIgnoreContentAdaptWithSize() && !isScale9Enabled()) setContentSize(getAutoSize());
    onLookChanged();
}

Size QKLoadingBar::getAutoSize() const { return WidgetHost::pictureSize(texture_).value_or(getContentSize()); }

float QKLoadingBar::shownFraction() const {
    if (std::isnan(percent_)) return 0;
    return std::clamp(percent_, 0.0f, 100.0f) / 100.0f;
}

Rect QKLoadingBar::filledRect() const {
    const Size s = getContentSize();
    const float k = shownFraction();
    switch (direction_) {
        case LoadingBarDirection::Right:
            return {{s.width * (1 - k), 0}, {s.width * k, s.height}};
        case LoadingBarDirection::Top:
            return {{0, s.height * (1 - k)}, {s.width, s.height * k}};
        case LoadingBarDirection::Bottom:
            return {{0, 0}, {s.width, s.height * k}};
        default:
            return {{0, 0}, {s.width * k, s.height}};
    }
}

void QKLoadingBar::copyProperties(const QKWidget& source) {
    QKWidget::copyProperties(source);
    const auto& s = static_cast<const QKLoadingBar&>(source);
    percent_ = s.percent_, direction_ = s.direction_, texture_ = s.texture_;
    midPoint_ = s.midPoint_, beginPoint_ = s.beginPoint_;
    onLookChanged();
}

QKSlider::QKSlider() {
    setClassName("QKSlider");
    setTouchEnabled(true);
    ignoreContentAdaptWithSize(true);
}

void QKSlider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, 100);
    onLookChanged();
}

void QKSlider::setBarTexture(std::string path) {
    bar_ = std::move(path);
    if (isIgnoreContentAdaptWithSize() && !isScale9Enabled()) setContentSize(getAutoSize());
    onLookChanged();
}

Size QKSlider::getAutoSize() const { return WidgetHost::pictureSize(bar_).value_or(getContentSize()); }

Vec2 QKSlider::ballPosition() const {
    const Size s = getContentSize();
    return {s.width * percent_ / 100.0f, s.height / 2};
}

void QKSlider::followFinger(Vec2 world) {
    const float width = getContentSize().width;
    if (width <= 0) return;
    const int before = percent_;
    const float x = convertToNodeSpace(world).x;
    setPercent(static_cast<int>(std::lround(x / width * 100.0f)));
    if (percent_ != before) fire(QKSLIDER_PERCENTCHANGED, *this);
}

bool QKSlider::onTouchBegan(const Touch& touch) {
    followFinger(touch.point);
    return QKWidget::onTouchBegan(touch);
}

void QKSlider::onTouchMoved(const Touch& touch) {
    followFinger(touch.point);
    QKWidget::onTouchMoved(touch);
}

void QKSlider::copyProperties(const QKWidget& source) {
    QKWidget::copyProperties(source);
    const auto& s = static_cast<const QKSlider&>(source);
    percent_ = s.percent_, bar_ = s.bar_, progress_ = s.progress_;
    ballNormal_ = s.ballNormal_, ballPressed_ = s.ballPressed_, ballDisabled_ = s.ballDisabled_;
    onLookChanged();
}

}  // namespace nf
