#include "widgets/PopupFrame.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "widgets/QKArmature.h"
#include "widgets/QKButton.h"
#include "widgets/QKWidget.h"

namespace nf {

namespace {
// A tag no layout gives: the button it marks is a frame's back button.
constexpr int kBackButtonTag = 0x0BAC4;

template <class W>
W* frameUnder(W& root) {
    if (auto* frame = root.getChildByName("panel_frame")) return frame;
    for (QKWidget* child : root.widgetChildren())
        if (child->isVisible()) return child;
    return nullptr;
}

/// The frame's button nearest its top right corner of those standing on it, when it is in sight: a large button of
/// the frame's own may reach that corner too (the third of three options side by side), where the close button sits
/// on it, and stays no close button while that one is out of sight.
QKButton* cornerButton(const QKWidget& frame) {
    const engine::Rect box = frame.getWorldBoundingBox();
    QKButton* nearest = nullptr;
    float least = 0;
    for (const auto& child : frame.getChildren()) {
        auto* button = dynamic_cast<QKButton*>(child.get());
        if (!button || !atCloseCorner(*button, box)) continue;
        const engine::Rect b = button->getWorldBoundingBox();
        const float far =
            std::hypot(b.minX() + b.size.width / 2 - box.maxX(), b.minY() + b.size.height / 2 - box.maxY());
        if (!nearest || far < least) nearest = button, least = far;
    }
    return nearest && nearest->isVisible() ? nearest : nullptr;
}

QKButton* markedButton(const QKWidget& frame) {
    for (const auto& child : frame.getChildren())
        if (auto* button = dynamic_cast<QKButton*>(child.get()); button && button->getTag() == kBackButtonTag)
            return button->isVisible() ? button : nullptr;
    return nullptr;
}
}  // namespace

const QKWidget* popupFrame(const QKWidget& root) { return frameUnder(root); }
QKWidget* popupFrame(QKWidget& root) { return frameUnder(root); }

engine::Rect restingBox(const engine::Node& screen, const engine::Node& node) {
    const engine::Rect world = node.getWorldBoundingBox();
    const engine::Vec2 low = screen.convertToNodeSpace(world.origin);
    const engine::Vec2 high = screen.convertToNodeSpace({world.maxX(), world.maxY()});
    return {low, {high.x - low.x, high.y - low.y}};
}

bool isFramePart(const QKWidget& child) { return child.isVisible() && !dynamic_cast<const QKArmature*>(&child); }

engine::Rect restingReach(const engine::Node& screen, const QKWidget& frame) {
    const engine::Rect own = restingBox(screen, frame);
    float left = own.minX(), bottom = own.minY(), right = own.maxX(), top = own.maxY();
    for (const QKWidget* part : frame.widgetChildren()) {
        if (!isFramePart(*part)) continue;
        const engine::Rect box = restingBox(screen, *part);
        left = std::min(left, box.minX());
        bottom = std::min(bottom, box.minY());
        right = std::max(right, box.maxX());
        top = std::max(top, box.maxY());
    }
    return {{left, bottom}, {right - left, top - bottom}};
}

bool atCloseCorner(const QKButton& button, const engine::Rect& frame) {
    const engine::Rect b = button.getWorldBoundingBox();
    const engine::Vec2 middle{b.minX() + b.size.width / 2, b.minY() + b.size.height / 2};
    return std::abs(middle.x - frame.maxX()) < b.size.width && std::abs(middle.y - frame.maxY()) < b.size.height;
}

QKButton* closeButtonOf(QKWidget& frame) { return cornerButton(frame); }
const QKButton* closeButtonOf(const QKWidget& frame) { return cornerButton(frame); }

void markBackButton(QKButton& button) { button.setTag(kBackButtonTag); }
QKButton* backButtonOf(QKWidget& frame) { return markedButton(frame); }
const QKButton* backButtonOf(const QKWidget& frame) { return markedButton(frame); }

}  // namespace nf
