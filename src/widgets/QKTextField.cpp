/*
 * Edits UTF-8 text and draws it through a private label, a caret and a selection ground. text_
 * holds what was entered, and refresh turns it into what the label shows: the text, its mask or
 * the placeholder. The host's single focus pointer tells which field is being edited;
 * attachWithIME and closeIME move it and fire the matching events. insertText and deleteBackward
 * work at the end of the text or on the whole of it when selected, and fire a change event, which
 * setText does not.
 */
#include "widgets/QKTextField.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/LayerColor.h"
#include "widgets/Look.h"
#include "widgets/WidgetHost.h"

namespace nf {

// Counts the bytes that are not continuation bytes (10xxxxxx), so a two-byte letter counts once.
std::size_t utf8Length(std::string_view text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Stops at the first byte of the character after the last one wanted, so a character is not cut in
// half. A text with fewer characters comes back whole.
std::string utf8Prefix(std::string_view text, std::size_t count) {
    std::size_t seen = 0, i = 0;
    for (; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (seen == count) break;
            ++seen;
        }
    }
    return std::string(text.substr(0, i));
}

QKTextField::QKTextField() {
    setClassName("QKTextField");
    setTouchEnabled(true);
    shown_ = QKLabel::create();
    shown_->setZQFlagEnabled(NodeFlag::PrivateChild, true);
    shown_->setAnchorPoint({0, 0});
    addChild(shown_);
}

QKTextField::~QKTextField() {
    // The host keeps a plain pointer to the focused field, which would dangle after this. No
    // detach event is fired from here.
    if (auto* host = WidgetHost::current(); host && host->focus() == this) host->setFocus(nullptr);
}

void QKTextField::refresh() {
    // The placeholder in its own colour, not tinted by the typed text's (grey over ink read as typed).
    if (text_.empty()) {
        shown_->setText(placeHolder_);
        shown_->setFontFillColor({255, 255, 255});
        shown_->setColor(placeHolderColor_);
        return;
    }
    shown_->setFontFillColor(fill_);
    shown_->setColor({255, 255, 255});
    if (password_) {
        std::string masked;
        // One mask per character, not per byte, so the number of marks matches what was typed.
        for (std::size_t i = 0, n = utf8Length(text_); i < n; ++i) masked += passwordStyle_;
        shown_->setText(masked);
    } else {
        shown_->setText(text_);
    }
}

namespace {
constexpr float kBlink = 0.5f;  // seconds shown, then hidden
constexpr float kCaretWidth = 2;
// The selected text's ground: a soft blue that the ink and the light field ground both read against.
constexpr engine::Color4 kSelection{96, 150, 220, 110};
}  // namespace

bool QKTextField::isCaretShown() const { return caret_ && caret_->isVisible(); }

void QKTextField::placeCaret() {
    // Within each second the caret shows for the first half: blink_ = 1.2 leaves 0.2 and shows it,
    // 0.7 hides it. Setting blink_ to 0 therefore makes it visible at once.
    const bool on = cursor_ && isAttached() && std::fmod(blink_, 2 * kBlink) < kBlink;
    if (!on) {
        if (caret_) caret_->setVisible(false);
        return;
    }
    const float height = shown_->getFontSize() * 1.1f;
    if (!caret_) {
        caret_ = engine::LayerColor::create({255, 255, 255, 255}, {kCaretWidth, height});
        addRenderer(caret_, 1);
    }
    caret_->setContentSize({kCaretWidth, height});
    caret_->setColor(cursorColor_);
    caret_->setPosition(caretX(), (getContentSize().height - height) / 2);
    caret_->setVisible(true);
}

float QKTextField::caretX() const {
    // The caret follows the text drawn, not the box: a field with a text area is wider than what it holds.
    const float box = shown_->getSize().width;
    const Size drawn = WidgetHost::measureText(shown_->getText(), shown_->getFontName(), shown_->getFontSize(), 0);
    // With no text the label holds the placeholder, whose width must not push the caret along.
    const float text = text_.empty() ? 0 : std::min(box, drawn.width);
    switch (shown_->getTextHorizontalAlignment()) {
        case TextHAlign::Center:
            // A text of 80 centred in a box of 200 ends at 140, so the caret stands at 141.
            return (box + text) / 2 + 1;
        case TextHAlign::Right:
            return box + 1;
        case TextHAlign::Left:
            break;
    }
    return text + 1;
}

void QKTextField::update(float dt) {
    blink_ += dt;
    placeCaret();
    // Comes after placeCaret, which has then hidden the caret; attachWithIME turns the updates on
    // again.
    if (!isAttached()) setUpdateEnabled(false);
}

void QKTextField::setText(std::string text) {
    // The limit counts characters, and 0 or less means none, even when it is enabled.
    text_ = maxLengthEnabled_ && maxLength_ > 0 ? utf8Prefix(text, maxLength_) : std::move(text);
    selected_ = false;
    refresh();
}

void QKTextField::setMaxLengthEnabled(bool on) {
    maxLengthEnabled_ = on;
    setText(text_);
}

void QKTextField::setMaxLength(int characters) {
    maxLength_ = characters;
    // Setting the text again cuts it to the new limit. What was cut does not return when the limit
    // is raised.
    setText(text_);
}

void QKTextField::setTextAreaSize(Size size) {
    shown_->setTextAreaSize(size);
    setContentSize(size);
}

void QKTextField::onSizeChanged() {
    QKWidget::onSizeChanged();
    shown_->setPosition(0, 0);
}

bool QKTextField::isAttached() const {
    auto* host = WidgetHost::current();
    return host && host->focus() == this;
}

void QKTextField::attachWithIME() {
    auto* host = WidgetHost::current();
    if (!host || host->focus() == this) return;
    // The other field closes first, so its detach event comes before this field's attach event.
    if (QKTextField* other = host->focus()) other->closeIME();
    host->setFocus(this);
    blink_ = 0;
    setUpdateEnabled(true);
    placeCaret();
    fire(QKTEXTFIELD_ATTACH, *this);
}

void QKTextField::closeIME() {
    auto* host = WidgetHost::current();
    if (!host || host->focus() != this) return;
    clearSelection();
    // The focus goes before placeCaret, which hides the caret only once isAttached is false. A
    // second call stops at the check above, so the event is not repeated.
    host->setFocus(nullptr);
    placeCaret();
    fire(QKTEXTFIELD_DETACH, *this);
}

bool QKTextField::keyboardOnScreen() {
    auto* host = WidgetHost::current();
    return host && host->screenKeyboard;
}

void QKTextField::pressReturn() {
    // With a hardware keyboard a return handler decides what happens and the field keeps its
    // focus; without a handler, or with a keyboard on screen, return closes the field.
    if (!keyboardOnScreen() && getZQListener(QKTEXTFIELD_RETURN)) return fire(QKTEXTFIELD_RETURN, *this);
    closeIME();
}

void QKTextField::insertText(std::string_view text) {
    const bool replacing = std::exchange(selected_, false);
    if (replacing) placeSelection();
    std::string next = (replacing ? std::string() : text_) + std::string(text);
    if (maxLengthEnabled_ && maxLength_ > 0) next = utf8Prefix(next, maxLength_);
    // Typing into a full field changes nothing, so no event is fired.
    if (next == text_) return;
    text_ = std::move(next);
    refresh();
    blink_ = 0;
    placeCaret();
    fire(QKTEXTFIELD_TEXTCHANGE, *this);
}

void QKTextField::deleteBackward() {
    if (text_.empty()) return;
    if (std::exchange(selected_, false)) {
        text_.clear();
        placeSelection();
        refresh();
        placeCaret();
        fire(QKTEXTFIELD_TEXTCHANGE, *this);
        return;
    }
    // Steps back over continuation bytes to the character's first byte: for a one-byte letter
    // followed by a two-byte one, cut goes from 2 to 1 and both bytes of the second are erased.
    std::size_t cut = text_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
    text_.erase(cut);
    refresh();
    fire(QKTEXTFIELD_TEXTCHANGE, *this);
}

void QKTextField::selectAll() {
    if (text_.empty() || !isAttached()) return;
    // The selection is a single flag, covering the whole text or nothing.
    selected_ = true;
    placeSelection();
}

void QKTextField::clearSelection() {
    if (!std::exchange(selected_, false)) return;
    placeSelection();
}

std::optional<std::string> QKTextField::copyableText() const {
    // A password is withheld even though the field holds it in plain form.
    if (password_ || text_.empty()) return std::nullopt;
    return text_;
}

void QKTextField::placeSelection() {
    if (!selected_) {
        if (selection_) selection_->setVisible(false);
        return;
    }
    const float height = shown_->getFontSize() * 1.2f;
    if (!selection_) {
        selection_ = engine::LayerColor::create(kSelection, {1, height});
        // Drawn at -1, beneath the label, while the caret is at 1.
        addRenderer(selection_, -1);
    }
    // Under the text, from its first drawn character to the caret.
    const float box = shown_->getSize().width;
    const Size drawn = WidgetHost::measureText(shown_->getText(), shown_->getFontName(), shown_->getFontSize(), 0);
    // caretX stands one point past the text, so end is the text's right edge: centred in 200, a
    // text of 80 gives 140 and the ground starts at 60.
    const float width = std::min(box, drawn.width), end = caretX() - 1;
    selection_->setContentSize({width, height});
    selection_->setPosition(end - width, (getContentSize().height - height) / 2);
    selection_->setVisible(true);
}

void QKTextField::onTouchEnded(const Touch& touch) {
    const bool tap = releaseClicks(touch) && isEnabled();
    // Holds the field alive in case a handler run by the base class drops its last owner before
    // attachWithIME.
    auto self = shared();
    QKWidget::onTouchEnded(touch);
    if (tap) attachWithIME();
}

void QKTextField::onExit() {
    closeIME();
    QKWidget::onExit();
}

void QKTextField::copyProperties(const QKWidget& source) {
    QKWidget::copyProperties(source);
    const auto& s = static_cast<const QKTextField&>(source);
    placeHolder_ = s.placeHolder_, passwordStyle_ = s.passwordStyle_;
    password_ = s.password_, maxLengthEnabled_ = s.maxLengthEnabled_, cursor_ = s.cursor_;
    maxLength_ = s.maxLength_, keyboardType_ = s.keyboardType_;
    placeHolderColor_ = s.placeHolderColor_, cursorColor_ = s.cursorColor_, fill_ = s.fill_;
    shown_->copyProperties(*s.shown_);
    // Comes last, since it cuts by the limit and draws with the mask and colours copied above.
    // Focus and selection are not copied.
    setText(s.text_);
}

}  // namespace nf
