#pragma once
// A single-line text input. A tap attaches it to the keyboard (QKTEXTFIELD_ATTACH); typed text is inserted up to
// the maximum length in characters (QKTEXTFIELD_TEXTCHANGE); closeIME or a tap elsewhere detaches it
// (QKTEXTFIELD_DETACH). A password field shows one style character per character.
#include <optional>
#include <string>

#include "widgets/QKLabel.h"

namespace nf::engine {
class LayerColor;
}

namespace nf {

/// Enter typed into a field on a keyboard of the desktop's (QKTextField::pressReturn).
inline constexpr ZQEvent<void(QKWidget&)> QKTEXTFIELD_RETURN{33, "QKTEXTFIELD_RETURN"};

/// The number of characters (code points) in a UTF-8 text.
std::size_t utf8Length(std::string_view text);
/// The first `count` characters of a UTF-8 text.
std::string utf8Prefix(std::string_view text, std::size_t count);

class QKTextField : public QKWidget {
public:
    QKTextField();
    ~QKTextField() override;
    static std::shared_ptr<QKTextField> create() { return std::make_shared<QKTextField>(); }
    std::string_view getDescription() const override { return "QKTextField"; }

    void setText(std::string text);
    const std::string& getText() const { return text_; }
    void setString(std::string text) { setText(std::move(text)); }
    void setPlaceHolder(std::string text) { placeHolder_ = std::move(text), refresh(); }
    const std::string& getPlaceHolder() const { return placeHolder_; }
    void setPasswordEnabled(bool on) { password_ = on, refresh(); }
    /// Older names of the same switch.
    void setPasswordEnable(bool on) { setPasswordEnabled(on); }
    void setIsPassWord(bool on) { setPasswordEnabled(on); }
    bool isPasswordEnabled() const { return password_; }
    void setPasswordStyleText(std::string style) { passwordStyle_ = style.empty() ? "*" : std::move(style), refresh(); }
    const std::string& getPasswordStyleText() const { return passwordStyle_; }
    void setMaxLengthEnabled(bool on);
    void setMaxLengthEnable(bool on) { setMaxLengthEnabled(on); }
    bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    void setMaxLength(int characters);
    int getMaxLength() const { return maxLength_; }
    void setFontSize(float size) { shown_->setFontSize(size); }
    float getFontSize() const { return shown_->getFontSize(); }
    void setFontName(std::string name) { shown_->setFontName(std::move(name)); }
    const std::string& getFontName() const { return shown_->getFontName(); }
    /// The colour of what is typed; the placeholder shows in its own.
    void setFontFillColor(Color3 color) { fill_ = color, refresh(); }
    Color3 getFontFillColor() const { return fill_; }
    void setPlaceHolderColor(Color3 color) { placeHolderColor_ = color, refresh(); }
    Color3 getPlaceHolderColor() const { return placeHolderColor_; }
    void setCursorEnabled(bool on) { cursor_ = on; }
    bool isCursorEnabled() const { return cursor_; }
    void setCursorColor(Color3 color) { cursorColor_ = color, placeCaret(); }
    Color3 getCursorColor() const { return cursorColor_; }
    void setTextAreaSize(Size size);
    Size getTextAreaSize() const { return shown_->getTextAreaSize(); }
    void setTextHorizontalAlignment(TextHAlign align) { shown_->setTextHorizontalAlignment(align); }
    TextHAlign getTextHorizontalAlignment() const { return shown_->getTextHorizontalAlignment(); }
    void setTextVerticalAlignment(TextVAlign align) { shown_->setTextVerticalAlignment(align); }
    TextVAlign getTextVerticalAlignment() const { return shown_->getTextVerticalAlignment(); }
    /// The kind of on-screen keyboard the platform shows (0 default, 1 numbers ...); passed on as it is.
    void setKeyBoardType(int type) { keyboardType_ = type; }
    int getKeyBoardType() const { return keyboardType_; }
    /// Whether the blinking caret shows now (attached, cursor on, in its visible half-second).
    bool isCaretShown() const;
    /// Where the caret stands, from the field's left edge: just after the text as drawn.
    float caretX() const;
    /// What the field shows: the text, its password form, or the placeholder.
    const std::string& shownText() const { return shown_->getText(); }
    QKLabel* getRenderLabel() const { return shown_.get(); }

    void attachWithIME();
    void closeIME();
    void detachWithIME() { closeIME(); }
    bool isAttached() const;
    /// Whether the keyboard this field takes covers part of the window (WidgetHost::screenKeyboard): what a screen
    /// lifts above the keyboard stays where it is without one.
    static bool keyboardOnScreen();
    /// Enter: on a desktop a field with a QKTEXTFIELD_RETURN handler keeps the keyboard and tells the handler (a chat
    /// line goes out); otherwise, and on a screen keyboard, whose Enter is its done key, the keyboard goes.
    void pressReturn();
    /// Typed text from the keyboard; cut at the maximum length. It replaces the text while all of it is selected.
    void insertText(std::string_view text);
    /// The last character, or the whole text while it is selected.
    void deleteBackward();
    /// Selects the whole text (Ctrl+A on the desktop), shown on a highlight until a key or the keyboard's end lets it
    /// go; the caret always stands at the end, so the selection is all or nothing.
    void selectAll();
    void clearSelection();
    bool isAllSelected() const { return selected_; }
    /// What a copy takes: the text, but never a password's.
    std::optional<std::string> copyableText() const;

    void onTouchEnded(const Touch& touch) override;
    void onExit() override;
    void copyProperties(const QKWidget& source) override;

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
    void onSizeChanged() override;
    void update(float dt) override;

private:
    void refresh();
    void placeCaret();
    void placeSelection();
    std::shared_ptr<engine::LayerColor> caret_, selection_;
    float blink_ = 0;
    std::string text_, placeHolder_, passwordStyle_ = "*";
    std::shared_ptr<QKLabel> shown_;
    bool password_ = false, maxLengthEnabled_ = false, cursor_ = true, selected_ = false;
    int maxLength_ = 0, keyboardType_ = 0;
    Color3 placeHolderColor_{150, 150, 150}, cursorColor_{255, 255, 255}, fill_{255, 255, 255};
};

}  // namespace nf
