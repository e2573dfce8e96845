#include "game/common/kit/FramedDialog.h"

#include <algorithm>

#include "game/common/AlertManager.h"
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

void standOverFrame(BaseLayer& dialog, BaseLayer* below) {
    auto* frame = dynamic_cast<QKWidget*>(dialog.ui() ? dialog.ui()->findDescendant(kFrame) : nullptr);
    const auto* ground =
        dynamic_cast<const QKWidget*>(below && below->ui() ? below->ui()->findDescendant(kFrame) : nullptr);
    const auto* root = frame ? dynamic_cast<const QKWidget*>(frame->getParent()) : nullptr;
    if (!ground || !root || !ground->isVisible()) return;
    // Sizes at rest: the dialog is still growing out of the window's middle.
    const Size size = frame->getContentSize();
    const Overhang out = overhangOf(*frame);
    const engine::Rect area = ground->getWorldBoundingBox();
    if (size.width > area.size.width || size.height + out.above + kBelowFrameTop > area.size.height) return;
    const Size room = root->getContentSize();
    if (room.width <= 0 || room.height <= 0) return;
    // Both screens span the window from its corner, so the frame's world place is the dialog's own. A frame that
    // fills the one beneath has its close button beyond that one's edge, and kept inside the window.
    Vec2 centre{area.minX() + area.size.width / 2, area.maxY() - kBelowFrameTop - out.above - size.height / 2};
    centre.x = std::min(centre.x, room.width - kWindowMargin - out.right - size.width / 2);
    centre.x = std::max(centre.x, kWindowMargin + out.left + size.width / 2);
    frame->setPositionType(PositionType::Percent);
    frame->setPositionPercent({centre.x / room.width, centre.y / room.height});
}

}  // namespace

void openOverFrame(const LayerPtr& dialog) {
    auto& alerts = the<AlertManager>();
    BaseLayer* below = alerts.getTopLayer();
    alerts.addLayer(dialog, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
    if (alerts.getTopLayer() == dialog.get()) standOverFrame(*dialog, below);
}

}  // namespace nf::kit
