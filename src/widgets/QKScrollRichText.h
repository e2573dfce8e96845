#pragma once
// A one-line strip that scrolls a rich text through its box from right to left, over and over. After each setText
// the end callback runs exactly once, when the text has passed through the box the first time.
#include <functional>

#include "widgets/QKPanel.h"
#include "widgets/QKRichText.h"

namespace nf {

class QKScrollRichText : public QKPanel {
public:
    using ChangeFunc = std::function<void()>;

    QKScrollRichText();
    static std::shared_ptr<QKScrollRichText> create(std::string text = {});
    std::string_view getDescription() const override { return "QKScrollRichText"; }

    /// Replaces the text and starts it again from the box's right edge.
    void setText(std::string richText);
    const std::string& getText() const { return text_->getText(); }
    /// Points per frame at 30 frames a second.
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }
    void setChangeFunc(ChangeFunc fn) { onPassed_ = std::move(fn); }
    /// A special strip starts with its text at the given place instead of the right edge.
    void setSpecial(bool on) { special_ = on; }
    bool isSpecial() const { return special_; }
    void setTextPos(Vec2 point);
    Vec2 getTextPos() const { return text_->getPosition(); }
    QKRichText* getRichText() const { return text_.get(); }
    void setFontSize(float size) { text_->setFontSize(size), restart(); }
    void onEnter() override;

protected:
    void update(float dt) override;
    void onLookChanged() override;
    void onSizeChanged() override;

private:
    void restart();
    std::shared_ptr<QKRichText> text_;
    float speed_ = 1;
    bool special_ = false, reported_ = false;
    Vec2 textPos_;
    ChangeFunc onPassed_;
};

}  // namespace nf
