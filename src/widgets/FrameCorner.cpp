#include "widgets/FrameCorner.h"

#include <cmath>

#include "widgets/QKButton.h"
#include "widgets/QKWidget.h"

namespace nf {

bool atCloseCorner(const QKButton& button, const engine::Rect& frame) {
    const engine::Rect b = button.getWorldBoundingBox();
    const engine::Vec2 middle{b.minX() + b.size.width / 2, b.minY() + b.size.height / 2};
    return std::abs(middle.x - frame.maxX()) < b.size.width && std::abs(middle.y - frame.maxY()) < b.size.height;
}

namespace {
QKButton* cornerButton(const QKWidget& frame) {
    const engine::Rect box = frame.getWorldBoundingBox();
    for (const auto& child : frame.getChildren()) {
        auto* button = dynamic_cast<QKButton*>(child.get());
        if (button && button->isVisible() && atCloseCorner(*button, box)) return button;
    }
    return nullptr;
}
}  // namespace

QKButton* closeButtonOf(QKWidget& frame) { return cornerButton(frame); }
const QKButton* closeButtonOf(const QKWidget& frame) { return cornerButton(frame); }

}  // namespace nf
