#pragma once
// A button with normal, pressed and disabled pictures and a title; it takes touches from creation.
#include <string>

#include "widgets/QKLabel.h"

namespace nf::engine {
class Scale9Sprite;
class ProgressTimer;
}  // namespace nf::engine

namespace nf {

class QKButton : public QKWidget {
public:
    QKButton();
    static std::shared_ptr<QKButton> create() { return std::make_shared<QKButton>(); }
    static std::shared_ptr<QKButton> create(std::string normal);
    std::string_view getDescription() const override { return "QKButton"; }

    void setTextureNormal(std::string path);
    const std::string& getTextureNormal() const { return normal_; }
    void setTexturePressed(std::string path) { pressed_ = std::move(path), onLookChanged(); }
    const std::string& getTexturePressed() const { return pressed_; }
    void setTextureDisabled(std::string path) { disabled_ = std::move(path), onLookChanged(); }
    const std::string& getTextureDisabled() const { return disabled_; }
    /// The picture the button shows now: disabled, pressed or normal.
    const std::string& shownTexture() const;

    void setText(std::string text);
    const std::string& getText() const;
    void setFontColor(Color3 color);
    Color3 getFontColor() const { return fontColor_; }
    void setFontSize(float size);
    float getFontSize() const;
    void setFontName(std::string name);
    const std::string& getFontName() const;
    void setTextHorizontalAlignment(TextHAlign align);
    TextHAlign getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlign align);
    TextVAlign getTextVerticalAlignment() const;
    /// The title label (stroke and shadow are set on it).
    QKLabel* getLabel() const { return title_.get(); }
    /// Pressed without a pressed picture: the normal one brightened.
    void setClickImgAdd(bool on) { clickImgAdd_ = on; }
    bool isClickImgAdd() const { return clickImgAdd_; }
    /// A button shown pressed without a finger on it (a selected tab).
    void setHighlighted(bool on) { forcedPress_ = on, onLookChanged(); }
    bool isShownPressed() const { return forcedPress_ || isHighlighted(); }
    Size getAutoSize() const override;
    void copyProperties(const QKWidget& source) override;

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
    void onSizeChanged() override;
    void onPressStateChanged() override { onLookChanged(); }
    void onLookChanged() override;
    void placeTitle();

private:
    std::shared_ptr<engine::Scale9Sprite> sprite_;
    std::string normal_, pressed_, disabled_;
    std::shared_ptr<QKLabel> title_;
    Color3 fontColor_{255, 255, 255};
    bool clickImgAdd_ = false, forcedPress_ = false;
};

/// A button with a title only; it is a button, described as a text button.
class QKTextButton : public QKButton {
public:
    static std::shared_ptr<QKTextButton> create() { return std::make_shared<QKTextButton>(); }
    std::string_view getDescription() const override { return "QKTextButton"; }

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
};

}  // namespace nf
