#pragma once
// An image: a picture by path, stretched or nine-sliced to the widget's size, tinted by a mix colour. Without a
// set size it is as large as its picture.
#include <optional>
#include <string>
#include <vector>

#include "widgets/QKWidget.h"

namespace nf::engine {
class Scale9Sprite;
class Sprite;
class Renderer;
struct Affine;
class Label;
class ProgressTimer;
}  // namespace nf::engine

namespace nf {

/// The image size type of a picture repeated over the widget (a tiled image, image type 2 in layout documents).
inline constexpr SizeType QK_IMAGE_TILED = QK_SIZE_CORRDS;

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
    /// QK_IMAGE_TILED repeats the picture over the widget's size.
    void setImageSizeType(SizeType type) { imageSizeType_ = type, onLookChanged(); }
    SizeType getImageSizeType() const { return imageSizeType_; }
    /// A colour mixed over the picture, alpha being the mix's strength.
    void setMixColor(Color4 color) { mix_ = color, onLookChanged(); }
    std::optional<Color4> getMixColor() const { return mix_; }
    void clearMixColor() { mix_.reset(), onLookChanged(); }
    /// The picture's own rectangle (origin 0); empty without a picture.
    Rect getTextureRect() const;
    /// Repeats the picture over an area of that size, the first tile at (x, y) of the picture.
    void setCoordsSize(float width, float height, float x, float y);
    Vec2 getCoordsOrigin() const { return coordsOrigin_; }
    Size getAutoSize() const override;
    void copyProperties(const QKWidget& source) override;

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
    void onLookChanged() override;
    void onSizeChanged() override;
    void visit(engine::Renderer& renderer, const engine::Affine& parentTransform, float parentAlpha) override;

private:
    void layTiles();

    std::shared_ptr<engine::Scale9Sprite> sprite_;
    std::vector<std::shared_ptr<engine::Sprite>> tiles_;
    Vec2 coordsOrigin_;
    std::string texture_;
    SizeType imageSizeType_ = SizeType::Absolute;
    std::optional<Color4> mix_;
};

/// An image that stands for a character on a map (the editor names it so).
class QKNPC : public QKImage {
public:
    static std::shared_ptr<QKNPC> create() { return std::make_shared<QKNPC>(); }
    /// With its picture, as an image is made from one.
    static std::shared_ptr<QKNPC> create(std::string path) {
        auto npc = create();
        npc->setTexture(std::move(path));
        return npc;
    }
    std::string_view getEditorDescription() const { return "QKNPC"; }

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
};

}  // namespace nf
