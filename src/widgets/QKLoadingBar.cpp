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

namespace {
/// A progress node showing `path` scaled to `size`, created on first use.
void progress(QKWidget& owner, std::shared_ptr<engine::ProgressTimer>& slot, const std::string& path, Size size,
              int z) {
    if (path.empty()) {
        if (slot) slot->setVisible(false);
        return;
    }
    if (!slot) {
        slot = engine::ProgressTimer::create(engine::Sprite::create(path));
        slot->setAnchorPoint({0, 0});
        owner.addRenderer(slot, z);
    } else if (slot->getSprite()->getPictureName() != path) {
        slot->getSprite()->setSpriteFrame(path);
    }
    slot->setVisible(true);
    const Size own = slot->getSprite()->getContentSize();
    slot->setContentSize(own);
    if (own.width > 0 && own.height > 0)
        slot->setScaleX(size.width / own.width), slot->setScaleY(size.height / own.height);
    look::shade(*slot->getSprite(), owner);
}

/// Where a straight bar grows from and in which directions.
void barDirection(engine::ProgressTimer& timer, LoadingBarDirection d) {
    timer.setType(engine::ProgressTimer::Type::Bar);
    switch (d) {
        case LoadingBarDirection::Right:
            timer.setMidpoint({1, 0.5f}), timer.setBarChangeRate({1, 0});
            break;
        case LoadingBarDirection::Top:
            timer.setMidpoint({0.5f, 1}), timer.setBarChangeRate({0, 1});
            break;
        case LoadingBarDirection::Bottom:
            timer.setMidpoint({0.5f, 0}), timer.setBarChangeRate({0, 1});
            break;
        default:
            timer.setMidpoint({0, 0.5f}), timer.setBarChangeRate({1, 0});
            break;
    }
}
}  // namespace

void QKLoadingBar::onLookChanged() {
    progress(*this, timer_, texture_, getContentSize(), look::kBackZ);
    if (!timer_) return;
    const bool circle = direction_ == LoadingBarDirection::CircleLeft || direction_ == LoadingBarDirection::CircleRight;
    if (circle) {
        timer_->setType(engine::ProgressTimer::Type::Radial);
        timer_->setReverseDirection(direction_ == LoadingBarDirection::CircleLeft);
        timer_->setMidpoint(midPoint_);
    } else {
        barDirection(*timer_, direction_);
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

void QKSlider::onLookChanged() {
    const Size s = getContentSize();
    look::picture(*this, barSprite_, bar_, s, isScale9Enabled(), getCapInsets());
    progress(*this, progressTimer_, progress_, s, look::kBackZ + 1);
    if (progressTimer_) {
        barDirection(*progressTimer_, LoadingBarDirection::Left);
        progressTimer_->setPercentage(static_cast<float>(percent_));
    }
    const std::string& ball = !isEnabled() && !ballDisabled_.empty()     ? ballDisabled_
                              : isHighlighted() && !ballPressed_.empty() ? ballPressed_
                                                                         : ballNormal_;
    const Size ballSize = WidgetHost::pictureSize(ball).value_or(Size{s.height, s.height});
    look::picture(*this, ballSprite_, ball, ballSize, false, {}, look::kBackZ + 2);
    if (ballSprite_) {
        const Vec2 at = ballPosition();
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
