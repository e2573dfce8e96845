#pragma once
// Bars and sliders. A loading bar shows a share of its picture, filling from one side or round a circle; it
// accepts any percent and shows 0 to 100 of it. A slider is a bar with a ball that the finger drags; it reports and
// takes whole percents.
#include <string>

#include "widgets/QKWidget.h"

namespace nf::engine {
class Scale9Sprite;
class ProgressTimer;
}  // namespace nf::engine

namespace nf {

class QKLoadingBar : public QKWidget {
public:
    QKLoadingBar();
    static std::shared_ptr<QKLoadingBar> create() { return std::make_shared<QKLoadingBar>(); }
    static std::shared_ptr<QKLoadingBar> create(std::string texture);
    std::string_view getDescription() const override { return "QKLoadingBar"; }

    /// Any value is kept as given; the bar shows it clamped to 0..100.
    void setPercent(float percent) { percent_ = percent, onLookChanged(); }
    float getPercent() const { return percent_; }
    float shownFraction() const;
    void setDirection(LoadingBarDirection direction) { direction_ = direction, onLookChanged(); }
    LoadingBarDirection getDirection() const { return direction_; }
    void setTexture(std::string path);
    const std::string& getTexture() const { return texture_; }
    /// Centre of a circular bar, as a fraction of its size.
    void setMidPoint(Vec2 point) { midPoint_ = point, onLookChanged(); }
    Vec2 getMidPoint() const { return midPoint_; }
    /// Where a circular bar starts, as a fraction of its size.
    void setBeginPoint(Vec2 point) { beginPoint_ = point, onLookChanged(); }
    Vec2 getBeginPoint() const { return beginPoint_; }
    /// The part of the widget's box that is filled, in its own space (for straight bars).
    Rect filledRect() const;
    Size getAutoSize() const override;
    void copyProperties(const QKWidget& source) override;

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
    void onLookChanged() override;
    void onSizeChanged() override;

private:
    std::shared_ptr<engine::ProgressTimer> timer_;
    float percent_ = 100;
    LoadingBarDirection direction_ = LoadingBarDirection::Left;
    std::string texture_;
    Vec2 midPoint_{0.5f, 0.5f}, beginPoint_{0.5f, 1.0f};
};

class QKSlider : public QKWidget {
public:
    QKSlider();
    static std::shared_ptr<QKSlider> create() { return std::make_shared<QKSlider>(); }
    std::string_view getDescription() const override { return "QKSlider"; }

    void setPercent(int percent);
    int getPercent() const { return percent_; }
    void setBarTexture(std::string path);
    const std::string& getBarTexture() const { return bar_; }
    void setProgressBarTexture(std::string path) { progress_ = std::move(path), onLookChanged(); }
    const std::string& getProgressBarTexture() const { return progress_; }
    void setSlidBallTextureNormal(std::string path) { ballNormal_ = std::move(path), onLookChanged(); }
    const std::string& getSlidBallTextureNormal() const { return ballNormal_; }
    void setSlidBallTexturePressed(std::string path) { ballPressed_ = std::move(path), onLookChanged(); }
    const std::string& getSlidBallTexturePressed() const { return ballPressed_; }
    void setSlidBallTextureDisabled(std::string path) { ballDisabled_ = std::move(path), onLookChanged(); }
    const std::string& getSlidBallTextureDisabled() const { return ballDisabled_; }
    /// The ball's centre in the slider's own space.
    Vec2 ballPosition() const;

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    Size getAutoSize() const override;
    void copyProperties(const QKWidget& source) override;

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
    void onLookChanged() override;
    void onSizeChanged() override;
    void onPressStateChanged() override { onLookChanged(); }

private:
    std::shared_ptr<engine::Scale9Sprite> barSprite_, ballSprite_;
    std::shared_ptr<engine::ProgressTimer> progressTimer_;
    void followFinger(Vec2 world);
    int percent_ = 0;
    std::string bar_, progress_, ballNormal_, ballPressed_, ballDisabled_;
};

inline constexpr ZQEvent<void(QKWidget&)> QKSLIDER_PERCENTCHANGED{91, "QKSLIDER_PERCENTCHANGED"};

}  // namespace nf
