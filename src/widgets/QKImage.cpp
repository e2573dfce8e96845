/*
 * Shows a picture either through one sprite, plain or nine-sliced, or as a grid of repeated tiles.
 * onLookChanged picks the mode from the image size type and hides the sprites of the other mode;
 * changes of picture, size type, mix colour or widget size lead there. Tile sprites form a pool
 * that grows on demand and is reused, and visit clips a tiled image to the widget's box.
 */
#include "widgets/QKImage.h"

#include <algorithm>
#include <cmath>

#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "widgets/BoxClip.h"
#include "widgets/Look.h"
#include "widgets/WidgetHost.h"

namespace nf {

QKImage::QKImage() {
    setClassName("QKImage");
    setIgnoreContentAdapt(true);
}

std::shared_ptr<QKImage> QKImage::create(std::string_view path) {
    // Checked before anything is built, so the caller gets null rather than an image without its
    // picture.
    if (WidgetHost::pictureMissing(path)) return nullptr;
    auto image = create();
    image->setTexture(std::string(path));
    return image;
}

Size QKImage::getAutoSize() const { return WidgetHost::pictureSize(texture_).value_or(getContentSize()); }

void QKImage::setTexture(std::string path) {
    texture_ = std::move(path);
    // A nine-sliced image keeps its size, because fitting it to the picture would undo the
    // stretch.
    if (isIgnoreContentAdaptWithSize() && !isScale9Enabled()) setContentSize(getAutoSize());
    onLookChanged();
}

Rect QKImage::getTextureRect() const { return Rect{{0, 0}, WidgetHost::pictureSize(texture_).value_or(Size{})}; }

void QKImage::setCoordsSize(float width, float height, float x, float y) {
    // Origin and mode are set before the size, so a refresh brought on by the resize already uses
    // them. The closing refresh covers a size that did not change.
    coordsOrigin_ = {x, y};
    imageSizeType_ = QK_IMAGE_TILED;
    setSize(width, height);
    onLookChanged();
}

void QKImage::layTiles() {
    // At most this many tiles a side: a tiny picture over a large area is drawn coarser rather than without end.
    constexpr int kMaxTiles = 64;
    const Size tile = getTextureRect().size;
    const Size area = getContentSize();
    std::size_t used = 0;
    if (tile.width > 0 && tile.height > 0) {
        // Whole tiles are dropped from the origin: 70 with a 32 wide tile leaves an offset of 6.
        const float ox = std::fmod(coordsOrigin_.x, tile.width), oy = std::fmod(coordsOrigin_.y, tile.height);
        // The offset widens the span to cover. For an area 100 wide, tiles 32 wide and offset 6,
        // ceil(106 / 32) gives 4 columns at x = -6, 26, 58 and 90.
        const int columns = std::min(kMaxTiles, static_cast<int>(std::ceil((area.width + ox) / tile.width)));
        const int rows = std::min(kMaxTiles, static_cast<int>(std::ceil((area.height + oy) / tile.height)));
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column, ++used) {
                // A sprite is created only once the pool is used up; earlier ones are moved, and
                // get a new frame only if the picture changed.
                if (used == tiles_.size()) {
                    tiles_.push_back(engine::Sprite::create(texture_));
                    tiles_.back()->setAnchorPoint({0, 0});
                    addRenderer(tiles_.back(), look::kBackZ);
                } else if (tiles_[used]->getPictureName() != texture_) {
                    tiles_[used]->setSpriteFrame(texture_);
                }
                tiles_[used]->setVisible(true);
                tiles_[used]->setPosition(column * tile.width - ox, row * tile.height - oy);
                look::shade(*tiles_[used], *this);
            }
    }
    // Sprites left over from a larger grid are hidden, not destroyed. Without a picture size
    // nothing was laid, so the whole pool is hidden.
    for (; used < tiles_.size(); ++used) tiles_[used]->setVisible(false);
}

void QKImage::visit(engine::Renderer& renderer, const engine::Affine& parentTransform, float parentAlpha) {
    if (imageSizeType_ != QK_IMAGE_TILED || !isVisible())
        return QKWidget::visit(renderer, parentTransform, parentAlpha);
    // Tiles at the far edges are cut at the widget's box.
    visitClippedToBox(*this, renderer, parentTransform, parentAlpha);
}

void QKImage::onLookChanged() {
    const bool tiled = imageSizeType_ == QK_IMAGE_TILED;
    if (tiled || !tiles_.empty()) layTiles();
    if (tiled) {
        if (sprite_) sprite_->setVisible(false);
        return;
    }
    for (auto& tile : tiles_) tile->setVisible(false);
    look::picture(*this, sprite_, texture_, getContentSize(), isScale9Enabled(), getCapInsets());
    if (sprite_ && mix_) {
        // The mix colour blends over the tint by its alpha.
        const Color3 base = getColor();
        // Alpha 0 keeps the tint and 255 replaces it. A channel of 255 mixed with 55 at alpha 128
        // becomes 154. Starting from the widget's colour, not the sprite's, keeps repeated
        // refreshes from adding up.
        const float k = mix_->a / 255.0f;
        auto mix = [k](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a + (b - a) * k); };
        sprite_->setColor({mix(base.r, mix_->r), mix(base.g, mix_->g), mix(base.b, mix_->b)});
    }
}

void QKImage::onSizeChanged() {
    QKWidget::onSizeChanged();
    onLookChanged();
}

void QKImage::copyProperties(const QKWidget& source) {
    QKWidget::copyProperties(source);
    const auto& s = static_cast<const QKImage&>(source);
    // Only the settings are copied; sprites and tiles stay with their own image, and the refresh
    // builds them here.
    texture_ = s.texture_, imageSizeType_ = s.imageSizeType_, mix_ = s.mix_, coordsOrigin_ = s.coordsOrigin_;
    onLookChanged();
}

}  // namespace nf
