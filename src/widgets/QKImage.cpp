#include "widgets/QKImage.h"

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

void QKImage::copyProperties(const QKWidget& source) {
    QKWidget::copyProperties(source);
    const auto& s = static_cast<const QKImage&>(source);
    texture_ = s.texture_, imageSizeType_ = s.imageSizeType_, mix_ = s.mix_;
    onLookChanged();
}

}  // namespace nf
