/*
 * Creates and refreshes the engine nodes that draw a widget's pictures and progress bars. The
 * caller owns a slot per node: the first call with a path fills it and adds the node to the owner
 * as a renderer, and later calls update that same node. Both drawing functions finish in shade,
 * which overwrites the sprite's shader, blend, flips and colour with the owner's, so a caller that
 * wants a special look must apply it after the call.
 */
#include "widgets/Look.h"

#include "engine/ProgressTimer.h"

namespace nf::look {

void picture(QKWidget& owner, std::shared_ptr<engine::Scale9Sprite>& slot, std::string_view path, Size size,
             bool scale9, Rect capInsets, int z) {
    if (path.empty()) {
        // The node is hidden, not dropped, so a later call with a path can reuse it.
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
    // Set again on each call, since an earlier empty path may have hidden the sprite; one without
    // a picture stays hidden.
    slot->setVisible(slot->hasPicture());
    slot->setScale9Enabled(scale9);
    if (scale9 && capInsets.size.width > 0 && capInsets.size.height > 0) {
        const Size full = slot->getOriginalSize();
        // Turns the stretchable centre into the borders around it: in a picture 100 wide, a centre
        // at x 30 and 40 wide leaves 30 on the left and 100 - 30 - 40 = 30 on the right.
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

/// A progress node showing `path` scaled to `size`, created on first use.
void progress(QKWidget& owner, std::shared_ptr<engine::ProgressTimer>& slot, const std::string& path, Size size,
              int z) {
    if (path.empty()) {
        if (slot) slot->setVisible(false);
        return;
    }
    if (!slot) {
        slot = engine::ProgressTimer::create(engine::Sprite::create(path));
        slot->setAnchorPoint({0, 0});
        owner.addRenderer(slot, z);
    } else if (slot->getSprite()->getPictureName() != path) {
        slot->getSprite()->setSpriteFrame(path);
    }
    slot->setVisible(true);
    const Size own = slot->getSprite()->getContentSize();
    slot->setContentSize(own);
    // The node keeps its picture's own size and is scaled to fit: a 200 wide picture in a 100 wide
    // bar gets scale 0.5. An empty picture would divide by zero, so its scale is left alone.
    if (own.width > 0 && own.height > 0)
        slot->setScaleX(size.width / own.width), slot->setScaleY(size.height / own.height);
    look::shade(*slot->getSprite(), owner);
}

/// Where a straight bar grows from and in which directions.
void barDirection(engine::ProgressTimer& timer, LoadingBarDirection d) {
    timer.setType(engine::ProgressTimer::Type::Bar);
    switch (d) {
        case LoadingBarDirection::Right:
            timer.setMidpoint({1, 0.5f}), timer.setBarChangeRate({1, 0});
            break;
        case LoadingBarDirection::Top:
            timer.setMidpoint({0.5f, 1}), timer.setBarChangeRate({0, 1});
            break;
        case LoadingBarDirection::Bottom:
            timer.setMidpoint({0.5f, 0}), timer.setBarChangeRate({0, 1});
            break;
        // Left and any value not named above: the left edge stays put and the bar grows
        // rightwards.
        default:
            timer.setMidpoint({0, 0.5f}), timer.setBarChangeRate({1, 0});
            break;
    }
}

}  // namespace nf::look
