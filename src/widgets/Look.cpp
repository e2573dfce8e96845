#include "widgets/Look.h"

namespace nf::look {

void picture(QKWidget& owner, std::shared_ptr<engine::Scale9Sprite>& slot, std::string_view path, Size size,
             bool scale9, Rect capInsets, int z) {
    if (path.empty()) {
        if (slot) slot->setVisible(false);
        return;
    }
    if (!slot) {
        slot = engine::Scale9Sprite::create(path);
        slot->setAnchorPoint({0, 0});
        owner.addRenderer(slot, z);
    } else if (slot->getPictureName() != path) {
        slot->setSpriteFrame(path);
    }
    slot->setVisible(slot->hasPicture());
    slot->setScale9Enabled(scale9);
    if (scale9 && capInsets.size.width > 0 && capInsets.size.height > 0) {
        const Size full = slot->getOriginalSize();
        slot->setCapInsets({capInsets.origin.x, capInsets.origin.y,
                            full.width - capInsets.origin.x - capInsets.size.width,
                            full.height - capInsets.origin.y - capInsets.size.height});
    }
    slot->setPreferredSize(size);
    slot->setPosition(0, 0);
    shade(*slot, owner);
}

void shade(engine::Sprite& sprite, const QKWidget& owner) {
    sprite.setShaderName(owner.getShaderProgram());
    const BlendFunc b = owner.getBlendFunc();
    sprite.setBlendFunc({static_cast<unsigned>(b.src), static_cast<unsigned>(b.dst)});
    sprite.setFlippedX(owner.isFlipX());
    sprite.setFlippedY(owner.isFlipY());
    sprite.setColor(owner.getColor());
}

}  // namespace nf::look
