/*
 * Declares the slider and the event that reports its moves. The percent and the five picture paths
 * are the state, and the sprites are derived from them in onLookChanged, so a texture setter
 * stores its path and then calls it. Changes of size and of press state lead there too.
 */
#pragma once
// A slider: a bar with a ball that the finger drags; it reports and takes whole percents.
#include <memory>
#include <string>

#include "widgets/QKWidget.h"

namespace nf::engine {
// Declared without their headers, since a shared_ptr member can hold an incomplete type.
class Scale9Sprite;
class ProgressTimer;
}  // namespace nf::engine

namespace nf {

class QKSlider : public QKWidget {
public:
    QKSlider();
    static std::shared_ptr<QKSlider> create() { return std::make_shared<QKSlider>(); }
    std::string_view getDescription() const override { return "QKSlider"; }

    // Clamps to 0..100, so 130 becomes 100, and fires no event.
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
    // The bar picture's size, or the present size while that is unknown.
    Size getAutoSize() const override;
    void copyProperties(const QKWidget& source) override;

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
    void onLookChanged() override;
    void onSizeChanged() override;
    void onPressStateChanged() override { onLookChanged(); }

private:
    // Filled in by onLookChanged, which tests the ball and the progress for null before placing
    // them.
    std::shared_ptr<engine::Scale9Sprite> barSprite_, ballSprite_;
    std::shared_ptr<engine::ProgressTimer> progressTimer_;
    void followFinger(Vec2 world);
    int percent_ = 0;
    std::string bar_, progress_, ballNormal_, ballPressed_, ballDisabled_;
};

// Fired by a touch after the whole percent has changed, so a handler already reads the new number
// from getPercent.
inline constexpr ZQEvent<void(QKWidget&)> QKSLIDER_PERCENTCHANGED{91, "QKSLIDER_PERCENTCHANGED"};

}  // namespace nf
