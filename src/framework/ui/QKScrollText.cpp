/*
 * Slides one label through a clipped panel, one step per Director frame. Entering the scene turns
 * on both the start-position handler and the frame subscription, and leaving it turns both off.
 * Changes of text, font size, direction or panel size go through updatePos, which places the label
 * only while the handler is on and the label still lies at (0, 0).
 */
#include "framework/ui/QKScrollText.h"

#include "framework/core/Director.h"
#include "widgets/QKLabel.h"
#include "widgets/QKRichText.h"

namespace nf {

QKScrollText::QKScrollText(bool rich) {
    setClassName("QKScrollText");
    setClippingEnabled(true);
    if (rich) {
        label_ = QKRichText::create();
    } else {
        // Kept in a typed local first, because label_ is a plain widget pointer without
        // setFontSize.
        auto label = QKLabel::create();
        label->setFontSize(24);
        label_ = label;
    }
    addChild(label_);
}

std::shared_ptr<QKScrollText> QKScrollText::create(const std::string& text, bool isRich) {
    auto widget = std::make_shared<QKScrollText>(isRich);
    // The text goes straight to the label and not through setText, so the handler is on but has
    // not yet placed anything.
    if (!text.empty()) {
        widget->registerEvents();
        if (auto* label = dynamic_cast<QKLabel*>(widget->label_.get()))
            label->setText(text);
        else if (auto* rich = dynamic_cast<QKRichText*>(widget->label_.get()))
            rich->setText(text);
    }
    return widget;
}

void QKScrollText::setText(const std::string& text) {
    if (auto* label = dynamic_cast<QKLabel*>(label_.get()))
        label->setText(text);
    else if (auto* rich = dynamic_cast<QKRichText*>(label_.get()))
        rich->setText(text);
    // A label already under way keeps its position; only one still at (0, 0) is sent to its start.
    updatePos();
}

void QKScrollText::onSizeChanged() {
    QKPanel::onSizeChanged();
    updatePos();
}

void QKScrollText::setScrollDirection(int direction) {
    scrollDirection_ = direction;
    updatePos();
}

void QKScrollText::setFontSize(float size) {
    auto* label = dynamic_cast<QKLabel*>(label_.get());
    if (!label) return;  // a rich text has no font size of its own
    label->setFontSize(size);
    updatePos();
}

void QKScrollText::setFontName(const std::string& name) {
    if (auto* label = dynamic_cast<QKLabel*>(label_.get())) label->setFontName(name);
}

void QKScrollText::setTextVisibleSize(Size size) {
    if (auto* label = dynamic_cast<QKLabel*>(label_.get())) label->setTextAreaSize(size);
}

// The handler is switched on but not run, so the point given here stands. A point of (0, 0) counts
// as not yet placed and is replaced at the next updatePos.
void QKScrollText::setTextPos(Vec2 point) {
    label_->setPosition(point);
    registerEvents();
}

void QKScrollText::onSizeOrPosChangeFunc() {
    const Size s = getSize(), l = label_->getSize();
    const Vec2 a = label_->getAnchorPoint();
    Vec2 p = label_->getPosition();
    // For a 200 x 40 box and a 100 x 20 label anchored in its middle, the horizontal start is
    // (250, 20): the label's left edge touches the box's right edge. The vertical start is the
    // box's centre, (100, 20). The anchor terms keep these edges right for other anchors.
    if (p == Vec2{0, 0}) {
        if (scrollDirection_ == SCROLLHORIZONTAL)
            p = {s.width + l.width * a.x, s.height / 2 + l.height * (a.y - 0.5f)};
        else
            p = {s.width / 2 + l.width * (a.x - 0.5f), s.height / 2 + l.height * (a.y - 0.5f)};
    }
    label_->setPosition(p);
}

void QKScrollText::step() {
    if (!label_) return stop();
    const Size s = getSize(), l = label_->getSize();
    Vec2 p = label_->getPosition();
    if (scrollDirection_ == SCROLLHORIZONTAL) {
        p.x -= speed_;
        // The half width takes the anchor to be in the label's middle. With a 200 wide box and a
        // 100 wide label, the label leaves below x = -50 and comes back at 250.
        if (p.x + l.width / 2 < 0) p = {s.width + l.width / 2, s.height / 2};
    } else {
        p.y += speed_;
        if (p.y - l.height / 2 > s.height) p = {s.width / 2, l.height / 2 - s.height};
    }
    label_->setPosition(p);
}

void QKScrollText::startScroll() {
    // Dropping the old subscription first keeps a second call from stepping the label twice a
    // frame.
    stopScroll();
    if (!Game::exists() || !Game::current().find<Director>()) return;
    // Captured weakly so that the subscription does not keep the text alive; lock() then holds it
    // for the length of the step.
    std::weak_ptr<QKScrollText> weak = std::static_pointer_cast<QKScrollText>(shared());
    the<Director>().enterFrame().add(frames_, [weak](double) {
        if (auto self = weak.lock()) self->step();
    });
    scrolling_ = true;
}

void QKScrollText::stopScroll() {
    frames_.clear();
    scrolling_ = false;
}

void QKScrollText::start() {
    // Only sets the flag: no label is placed until the next change that calls updatePos.
    registerEvents();
    startScroll();
}

void QKScrollText::stop() {
    removeEvents();
    stopScroll();
}

void QKScrollText::onEnter() {
    QKPanel::onEnter();
    start();
}

void QKScrollText::onExit() {
    QKPanel::onExit();
    stop();
}

}  // namespace nf
