/*
 * Lays tile pictures edge to edge as children of a panel and sizes the panel to them. The tiles
 * are also kept by key, so tile() can hand one out for later changes. A map built through
 * initControl raises bigMap_, and from then on setLayoutType does nothing.
 */
#include "framework/ui/QKBigMap.h"

#include "framework/core/Value.h"
#include "framework/ui/QKUIBase.h"

namespace nf {

QKBigMap::QKBigMap() {
    setClassName("QKBigMap");
    setClippingEnabled(false);
}

std::shared_ptr<QKWidget> QKBigMap::initControl(QKUIBase& loader, Value& record, QKWidget* parent) {
    auto map = create();
    if (parent) parent->addChild(map);
    // Set before the read, so that a layout type the reader applies is already ignored.
    map->bigMap_ = true;
    loader.read("BigMap", *map, record, parent);
    return map;
}

void QKBigMap::setLayoutType(LayoutType type) {
    if (!bigMap_) QKPanel::setLayoutType(type);
}

void QKBigMap::setBigMapTexture(std::string prefix, std::string suffix, int strips, int tiles) {
    if (!prefix.empty() && (prefix.front() == '/' || prefix.front() == '\\')) prefix.erase(0, 1);
    prefix_ = prefix;
    suffix_ = suffix;
    float y = 0;
    // Counts down because y starts at the bottom: with 2 strips of 2 tiles of 100x50, strip 1 is
    // centred at y 25 and strip 0 at 75, and the size ends as 200x100.
    for (int s = strips - 1; s >= 0; --s) {
        float x = 0, last = 0;
        for (int t = 0; t < tiles; ++t) {
            auto image = QKImage::create();
            image->setTexture(prefix + std::to_string(s) + "_" + std::to_string(t) + "." + suffix);
            const Size size = image->getSize();
            image->setPosition(x + size.width / 2, y + size.height / 2);
            addChild(image);
            textureTable_[std::to_string(s) + "_" + std::to_string(t)] = image;
            x += size.width;
            last = size.height;
        }
        if (tiles <= 0) continue;
        // The last tile alone sets the strip's height, so the tiles of one strip need equal
        // heights.
        y += last;
        setSize(Size{x, y});
    }
}

QKImage* QKBigMap::tile(const std::string& key) const {
    const auto it = textureTable_.find(key);
    return it == textureTable_.end() ? nullptr : it->second.get();
}

}  // namespace nf
