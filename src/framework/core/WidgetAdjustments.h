#pragma once
// Two adjustments the start-up applies to every widget: a generous click area for widgets outside scrolling
// containers (and a press-scale look for buttons that ask for it), and a font scale for devices whose font draws
// wider or taller than the layouts assume.
namespace nf {

class QKWidget;

/// For the first click handler of a widget: outside a scroll view, table-view cell or page view the click area
/// becomes 100 long; a button bound with click style 1 scales when pressed instead of lighting up.
void adjustClickWidget(QKWidget& widget, int clickStyle);

/// The scale k = min(1, 528 / w, 29 / h) from the measured size of 22 copies of "中" at font size 24.
double fontScaleFor(double measuredWidth, double measuredHeight);
/// A font size after scaling, floored.
int scaledFontSize(double size, double scale);

}  // namespace nf
