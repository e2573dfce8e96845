/*
 * Keeps a whole percent and a set of picture paths, and draws the slider from them. Changes to
 * either end in onLookChanged, which renews the bar, the progress and the ball from the current
 * state. A touch goes through followFinger, which turns its x into a percent and fires the change
 * event if the number moved; setPercent by itself fires nothing.
 */
#include "widgets/QKSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/ProgressTimer.h"
#include "engine/Scale9Sprite.h"
#include "widgets/Look.h"
#include "widgets/WidgetHost.h"

namespace nf {

QKSlider::QKSlider() {
    setClassName("QKSlider");
    setTouchEnabled(true);
    setIgnoreContentAdapt(true);
}

void QKSlider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, 100);
    onLookChanged();
}

void QKSlider::setBarTexture(std::string path) {
    bar_ = std::move(path);
    // A scale 9 bar keeps the size it was given, while a plain one may take its picture's.
    if (isIgnoreContentAdaptWithSize() && !isScale9Enabled()) setContentSize(getAutoSize());
    onLookChanged();
}

Size QKSlider::getAutoSize() const { return WidgetHost::pictureSize(bar_).value_or(getContentSize()); }

Vec2 QKSlider::ballPosition() const {
    const Size s = getContentSize();
    return {s.width * percent_ / 100.0f, s.height / 2};
}

void QKSlider::onLookChanged() {
    const Size s = getContentSize();
    look::picture(*this, barSprite_, bar_, s, isScale9Enabled(), getCapInsets());
    look::progress(*this, progressTimer_, progress_, s, look::kBackZ + 1);
    if (progressTimer_) {
        look::barDirection(*progressTimer_, LoadingBarDirection::Left);
        progressTimer_->setPercentage(static_cast<float>(percent_));
    }
    // Disabled goes before pressed, and a state without a picture of its own falls through to the
    // next, down to the normal ball.
    const std::string& ball = !isEnabled() && !ballDisabled_.empty()     ? ballDisabled_
                              : isHighlighted() && !ballPressed_.empty() ? ballPressed_
                                                                         : ballNormal_;
    const Size ballSize = WidgetHost::pictureSize(ball).value_or(Size{s.height, s.height});
    look::picture(*this, ballSprite_, ball, ballSize, false, {}, look::kBackZ + 2);
    if (ballSprite_) {
        const Vec2 at = ballPosition();
        // Placed by its corner: a 30 by 30 ball centred on (50, 10) goes to (35, -5).
        ballSprite_->setPosition(at.x - ballSize.width / 2, at.y - ballSize.height / 2);
    }
}

void QKSlider::onSizeChanged() {
    QKWidget::onSizeChanged();
    onLookChanged();
}

void QKSlider::followFinger(Vec2 world) {
    const float width = getContentSize().width;
    if (width <= 0) return;
    const int before = percent_;
    const float x = convertToNodeSpace(world).x;
    // An x of 51.5 on a width of 200 is 25.75, so 26; a finger beyond either end gives a number
    // that setPercent clamps.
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
