#include "widgets/QKImage.h"

#include "widgets/Look.h"
#include "widgets/WidgetHost.h"

namespace nf {

QKImage::QKImage() {
    setClassName("QKImage");
    ignoreContentAdaptWithSize(true);
}

std::shared_ptr<QKImage> QKImage::create(std::string_view path) {
    if (WidgetHost::pictureMissing(path)) return nullptr;
    auto image = create();
    image->setTexture(std::string(path));
    return image;
}

Size QKImage::getAutoSize() const { return WidgetHost::pictureSize(texture_).value_or(getContentSize()); }

void QKImage::setTexture(std::string path) {
    texture_ = std::move(path);
    if (isIgnoreContentAdaptWithSize() && !isScale9Enabled()) setContentSize(getAutoSize());
    onLookChanged();
}

void QKImage::onLookChanged() {
    look::picture(*this, sprite_, texture_, getContentSize(), isScale9Enabled(), getCapInsets());
    if (sprite_ && mix_) {
        // The mix colour blends over the tint by its alpha.
        const Color3 base = getColor();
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
    texture_ = s.texture_, imageSizeType_ = s.imageSizeType_, mix_ = s.mix_;
    onLookChanged();
}

}  // namespace nf
