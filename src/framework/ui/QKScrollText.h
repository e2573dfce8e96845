#pragma once
// One text moving endlessly through a clipped box, right to left or bottom to top, a fixed number of points a frame,
// re-entering from the far side once it has left. It scrolls exactly while it is on screen.
#include <memory>
#include <string>

#include "framework/core/Scope.h"
#include "widgets/QKPanel.h"

namespace nf {

class QKScrollText final : public QKPanel {
public:
    static constexpr int SCROLLHORIZONTAL = 0;
    static constexpr int SCROLLVERTICAL = 1;

    explicit QKScrollText(bool rich = false);
    /// A plain label (font size 24) or a rich text; with a text, the start-position handler is registered at once.
    static std::shared_ptr<QKScrollText> create(const std::string& text = "", bool isRich = false);
    std::string_view getDescription() const override { return "QKScrollText"; }

    void setText(const std::string& text);
    /// Any value other than SCROLLHORIZONTAL scrolls vertically.
    void setScrollDirection(int direction);
    int getScrollDirection() const { return scrollDirection_; }
    void setFontSize(float size);
    void setFontName(const std::string& name);
    void setSpeed(float points) { speed_ = points; }
    float getSpeed() const { return speed_; }
    void setTextVisibleSize(Size size);
    /// Places the text, then registers the start-position handler.
    void setTextPos(Vec2 point);
    QKWidget* getLabel() const { return label_.get(); }

    void start();
    void stop();
    void startScroll();
    void stopScroll();
    /// One frame's step.
    void step();
    /// The start-position handler: a text exactly at (0, 0) goes to its start.
    void onSizeOrPosChangeFunc();
    void registerEvents() { listening_ = true; }
    void removeEvents() { listening_ = false; }
    bool isScrolling() const { return scrolling_; }

    void onEnter() override;
    void onExit() override;

protected:
    void onSizeChanged() override;

private:
    void updatePos() {
        if (listening_) onSizeOrPosChangeFunc();
    }

    std::shared_ptr<QKWidget> label_;
    float speed_ = 1;
    int scrollDirection_ = SCROLLHORIZONTAL;
    bool listening_ = false, scrolling_ = false;
    Scope frames_;
};

}  // namespace nf
