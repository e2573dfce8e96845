/*
 * Sets the click area and press look of one widget and works out the font shrink factor, keeping
 * no state between calls.
 */
#include "framework/core/WidgetAdjustments.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "widgets/QKButton.h"
#include "widgets/QKWidget.h"

namespace nf {
namespace {
constexpr float kClickAreaLength = 100;
constexpr int kClickStyleScale = 1;
constexpr double kMeasuredWidth = 528, kMeasuredHeight = 29;

// The walk starts at the parent, so a scroll view does not count as inside itself; ancestors that
// are not widgets are passed over.
bool insideScrollingContainer(const engine::Node& node) {
    for (const engine::Node* up = node.getParent(); up; up = up->getParent()) {
        const auto* widget = dynamic_cast<const QKWidget*>(up);
        if (!widget) continue;
        const std::string_view kind = widget->getDescription();
        if (kind == "QKScrollView" || kind == "QKTableViewCell" || kind == "QKPageView") return true;
    }
    return false;
}
}  // namespace

void adjustClickWidget(QKWidget& widget, int clickStyle) {
    if (!insideScrollingContainer(widget)) widget.setClickAreaLength(kClickAreaLength);
    if (clickStyle == kClickStyleScale && dynamic_cast<QKButton*>(&widget)) {
        widget.setClickScaleEnabled(true);
        widget.setClickHighLightEnabled(false);
    }
}

// A size of 0 or less leaves its axis out. Width 660 and height 29 give min(1, 528 / 660, 29 / 29)
// = 0.8, and font size 24 then becomes floor(19.2) = 19.
double fontScaleFor(double w, double h) {
    double k = 1;
    if (w > 0) k = std::min(k, kMeasuredWidth / w);
    if (h > 0) k = std::min(k, kMeasuredHeight / h);
    return k;
}

int scaledFontSize(double size, double scale) { return static_cast<int>(std::floor(size * scale)); }

}  // namespace nf
