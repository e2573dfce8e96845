#include "game/common/kit/FramedDialog.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "widgets/PopupFrame.h"
#include "widgets/QKWidget.h"

namespace nf::kit {
namespace {

constexpr std::string_view kFrame = "panel_frame";
/// How far the dialog's title stands below the top of the frame beneath, and the least room left between what the
/// dialog holds (its close button, beyond its corner) and the window's edge.
constexpr float kBelowFrameTop = 6, kWindowMargin = 4;

/// How far what a frame holds reaches past each of its edges (its title ribbon above, its close button at a corner).
struct Overhang {
    float left = 0, right = 0, above = 0;
};

Overhang overhangOf(const QKWidget& frame) {
    const Size size = frame.getContentSize();
    Overhang o;
    for (const auto& child : frame.getChildren()) {
        if (!child->isVisible()) continue;
        const engine::Rect box = child->getBoundingBox();
        o.left = std::max(o.left, -box.minX());
        o.right = std::max(o.right, box.maxX() - size.width);
        o.above = std::max(o.above, box.maxY() - size.height);
    }
    return o;
}

/// The top of the room a frame leaves a dialog across that span: its own top, or lower, the foot of what rides down
/// over it there (a popup's title ribbon).
float roomTop(const QKWidget& ground, float left, float right) {
    const engine::Rect area = ground.getWorldBoundingBox();
    float top = area.maxY();
    for (const QKWidget* part : ground.widgetChildren()) {
        if (!isFramePart(*part)) continue;
        const engine::Rect box = part->getWorldBoundingBox();
        if (box.maxY() > area.maxY() && box.minY() < top && box.maxX() > left && box.minX() < right) top = box.minY();
    }
    return top;
}

/// Places the dialog's frame over the frame of the screen beneath, before it shows; where that frame cannot hold it,
/// it keeps the window's middle.
void standOverFrame(BaseLayer& dialog, const BaseLayer* below) {
    auto* frame = dynamic_cast<QKWidget*>(dialog.ui() ? dialog.ui()->findDescendant(kFrame) : nullptr);
    const auto* ground =
        dynamic_cast<const QKWidget*>(below && below->ui() ? below->ui()->findDescendant(kFrame) : nullptr);
    if (!frame || !ground || !ground->isVisible()) return;
    const Size size = frame->getContentSize();
    const Overhang out = overhangOf(*frame);
    const engine::Rect area = ground->getWorldBoundingBox();
    // The window, which the screen beneath spans as the dialog will once it shows (it has no size of its own before).
    const Size room = below->ui()->getContentSize();
    if (size.width > area.size.width || room.width <= 0 || room.height <= 0) return;
    // Both screens span the window from its corner, so the frame's world place is the dialog's own. A frame that
    // fills the one beneath has its close button beyond that one's edge, and kept inside the window.
    Vec2 centre{area.minX() + area.size.width / 2, 0};
    centre.x = std::min(centre.x, room.width - kWindowMargin - out.right - size.width / 2);
    centre.x = std::max(centre.x, kWindowMargin + out.left + size.width / 2);
    // Its title stands under the title ribbon of a popup beneath, so that one title shows over the other's frame.
    const float top = roomTop(*ground, centre.x - size.width / 2 - out.left, centre.x + size.width / 2 + out.right);
    if (size.height + out.above + kBelowFrameTop > top - area.minY()) return;
    centre.y = top - kBelowFrameTop - out.above - size.height / 2;
    frame->setPositionType(PositionType::Percent);
    frame->setPositionPercent({centre.x / room.width, centre.y / room.height});
}

}  // namespace

void openOverFrame(const LayerPtr& dialog) {
    auto& alerts = the<AlertManager>();
    // Placed before it shows, so that the stack weighs what stays in sight beneath it where it comes to rest.
    standOverFrame(*dialog, alerts.getTopLayer());
    alerts.addLayer(dialog, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
}

}  // namespace nf::kit
