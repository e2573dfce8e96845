#pragma once
// An image: a picture by path, stretched or nine-sliced to the widget's size, tinted by a mix colour. Without a
// set size it is as large as its picture.
#include <optional>
#include <string>

#include "widgets/QKWidget.h"

namespace nf::engine {
class Scale9Sprite;
class Label;
class ProgressTimer;
}  // namespace nf::engine

namespace nf {

class QKImage : public QKWidget {
public:
    QKImage();
    static std::shared_ptr<QKImage> create() { return std::make_shared<QKImage>(); }
    /// Null when the picture does not load.
    static std::shared_ptr<QKImage> create(std::string_view path);
    std::string_view getDescription() const override { return "QKImage"; }

    /// "" clears the picture.
    void setTexture(std::string path);
    const std::string& getTexture() const { return texture_; }
    void setImageSizeType(SizeType type) { imageSizeType_ = type; }
    SizeType getImageSizeType() const { return imageSizeType_; }
    /// A colour mixed over the picture, alpha being the mix's strength.
    void setMixColor(Color4 color) { mix_ = color, onLookChanged(); }
    std::optional<Color4> getMixColor() const { return mix_; }
    void clearMixColor() { mix_.reset(), onLookChanged(); }
    Size getAutoSize() const override;
    void copyProperties(const QKWidget& source) override;

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
    void onLookChanged() override;
    void onSizeChanged() override;

private:
    std::shared_ptr<engine::Scale9Sprite> sprite_;
    std::string texture_;
    SizeType imageSizeType_ = SizeType::Absolute;
    std::optional<Color4> mix_;
};

/// An image that stands for a character on a map (the editor names it so).
class QKNPC : public QKImage {
public:
    static std::shared_ptr<QKNPC> create() { return std::make_shared<QKNPC>(); }
    std::string_view getEditorDescription() const { return "QKNPC"; }

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
};

}  // namespace nf
