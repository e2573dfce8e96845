#pragma once
// Where a guide tip's tail ends and where its body stands, from the bubbles' art.
#include "widgets/QKImage.h"

namespace nf::test {

/// Whether the bubble has a tail: a tip standing beyond its reach has none, and the hand alone points.
inline bool guideTipPoints(const QKImage& bubble) {
    return bubble.getTexture().ends_with("_l.png") || bubble.getTexture().ends_with("_r.png");
}

/// Whether the bubble hangs below its widget, upside down, its tail pointing up.
inline bool guideTipHangs(const QKImage& bubble) { return bubble.getScaleY() < 0; }

/// The tip of a bubble's tail: the art hangs it at the bubble's foot (its head, upside down), a fifth of the width in
/// from the side it leans to, leaning 18 points further out (`right` bubbles lean right).
inline engine::Vec2 guideTipTail(const QKImage& bubble) {
    const Rect box = bubble.getWorldBoundingBox();
    const float in = box.size.width * 0.22f - 18;
    const bool right = bubble.getTexture().ends_with("_r.png");
    return {right ? box.maxX() - in : box.minX() + in, guideTipHangs(bubble) ? box.maxY() - 2 : box.minY() + 2};
}

/// The bubble without the band of 34 points its tail hangs in, if it has one.
inline Rect guideTipBody(const QKImage& bubble) {
    constexpr float tail = 34;
    Rect box = bubble.getWorldBoundingBox();
    if (!guideTipPoints(bubble)) return box;
    if (!guideTipHangs(bubble)) box.origin.y += tail;
    box.size.height -= tail;
    return box;
}

}  // namespace nf::test
