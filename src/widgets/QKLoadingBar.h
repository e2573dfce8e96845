#pragma once
// A loading bar shows a share of its picture, filling from one side or round a circle; it accepts any percent and
// shows 0 to 100 of it.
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

}  // namespace nf
