/*
 * Moves a private rich text leftwards through a clipped panel and wraps it round to the right edge
 * once it has left on the left. New text, a new size or a new font size goes through restart,
 * which places the text and turns on the per-frame update that does the moving.
 */
#include "widgets/QKScrollRichText.h"

namespace nf {
namespace {
constexpr float kFramesPerSecond = 30;
}

QKScrollRichText::QKScrollRichText() {
    setClassName("QKScrollRichText");
    setClippingEnabled(true);
    text_ = QKRichText::create();
    text_->setAnchorPoint({0, 0.5f});
    text_->setZQFlagEnabled(NodeFlag::PrivateChild, true);
    addChild(text_);
}

std::shared_ptr<QKScrollRichText> QKScrollRichText::create(std::string text) {
    auto strip = std::make_shared<QKScrollRichText>();
    if (!text.empty()) strip->setText(std::move(text));
    return strip;
}

void QKScrollRichText::setText(std::string richText) {
    text_->setText(std::move(richText));
    reported_ = false;
    restart();
}

void QKScrollRichText::setTextPos(Vec2 point) {
    textPos_ = point;
    text_->setPosition(point);
}

// The text's anchor is its left edge at mid-height, so x = box.width puts it just out of sight on
// the right, vertically centred.
void QKScrollRichText::restart() {
    const Size box = getContentSize();
    if (special_)
        text_->setPosition(textPos_);
    else
        text_->setPosition(box.width, box.height / 2);
    setUpdateEnabled(true);
}

void QKScrollRichText::onLookChanged() {
    QKPanel::onLookChanged();
    if (text_) text_->setColor(getColor());  // the strip's tint is its text's
}

void QKScrollRichText::onSizeChanged() {
    QKPanel::onSizeChanged();
    restart();
}

void QKScrollRichText::onEnter() {
    QKPanel::onEnter();
    setUpdateEnabled(true);
}

void QKScrollRichText::update(float dt) {
    const Size box = getContentSize();
    Vec2 at = text_->getPosition();
    at.x -= speed_ * dt * kFramesPerSecond;
    if (at.x + text_->getSize().width < 0) {
        // Through the box: start again at the right edge; the first passage is reported.
        at.x = box.width;
        if (!reported_) {
            reported_ = true;
            if (onPassed_) {
                // The callback may set new text or another callback, so a copy runs, after the
                // wrapped position is stored; returning then keeps any place the callback chose.
                auto fn = onPassed_;
                text_->setPosition(at);
                fn();
                return;
            }
        }
    }
    text_->setPosition(at);
}

}  // namespace nf
