#include "support/PopupLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "framework/ui/WidgetService.h"
#include "game/App.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseLayer.h"
#include "game/common/BaseScene.h"
#include "support/JourneyPlayer.h"
#include "support/ScreenBoxes.h"
#include "widgets/QKArmature.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLabelBMFont.h"
#include "widgets/QKPanel.h"
#include "widgets/WidgetHost.h"

namespace nf::test {
namespace {

// Antialiased edges and strokes reach a little past a box; a text may touch its neighbour.
constexpr float kEdgeSlack = 3;
// A band across a frame with nothing in it, taller than this and than this share of the frame, is an empty area (a
// short message centred over its buttons leaves less).
constexpr float kEmptyBand = 80, kEmptyShare = 1.0f / 3;
// The ribbon's name, as the layouts build every popup's title.
constexpr std::string_view kRibbon = "img_title_bg";

std::string nodeNameOf(const engine::Node& node) {
    if (!node.getName().empty()) return node.getName();
    if (const auto* w = dynamic_cast<const QKWidget*>(&node)) return std::string(w->getDescription());
    return "a node";
}

bool shows(const QKLabel& label) { return !label.getText().empty(); }

bool outside(const engine::Rect& part, const engine::Rect& frame) {
    return part.minX() < frame.minX() - kEdgeSlack || part.maxX() > frame.maxX() + kEdgeSlack ||
           part.minY() < frame.minY() - kEdgeSlack || part.maxY() > frame.maxY() + kEdgeSlack;
}

/// A picture, or a panel drawn on a ground (an inset, a row's plate).
bool grounded(const QKWidget& widget) {
    if (dynamic_cast<const QKImage*>(&widget)) return true;
    const auto* panel = dynamic_cast<const QKPanel*>(&widget);
    return panel && !panel->getBackGroundImage().empty();
}

/// Whether anything under a node shows: a text, a picture, a ground, a button.
bool showsAnything(const engine::Node& node) {
    for (const auto& child : node.getChildren()) {
        if (!child->isVisible()) continue;
        if (const auto* label = dynamic_cast<const QKLabel*>(child.get())) {
            if (shows(*label)) return true;
            continue;
        }
        const auto* widget = dynamic_cast<const QKWidget*>(child.get());
        if (widget && (grounded(*widget) || dynamic_cast<const QKButton*>(widget) ||
                       dynamic_cast<const QKLabelBMFont*>(widget) || dynamic_cast<const QKArmature*>(widget)))
            return true;
        if (showsAnything(*child)) return true;
    }
    return false;
}

bool holdsText(const engine::Node& node) {
    for (const auto& child : node.getChildren())
        if (dynamic_cast<const QKLabel*>(child.get()) || holdsText(*child)) return true;
    return false;
}

/// A band on a ground (an inset, a row's plate) that holds texts: a picture with marks on it, or a cell of a grid
/// (an empty place is a place), is no row.
bool isRow(const QKWidget& widget) {
    const auto* panel = dynamic_cast<const QKPanel*>(&widget);
    const Size size = widget.getContentSize();
    return panel && !panel->getBackGroundImage().empty() && size.width >= 2 * size.height && holdsText(widget);
}

struct Walk {
    const QKWidget& frame;
    engine::Rect box;
    std::vector<std::string>& faults;
    std::vector<const QKLabel*> labels;

    void visit(const engine::Node& node) {
        for (const auto& child : node.getChildren()) {
            if (!child->isVisible() || dynamic_cast<const QKArmature*>(child.get())) continue;
            const auto* widget = dynamic_cast<const QKWidget*>(child.get());
            if (!widget) continue;
            check(*widget);
            // What a scroll view or a clipping panel holds may lie beyond it: only its window counts.
            if (!widget->clipsChildren()) visit(*widget);
        }
    }

    void check(const QKWidget& widget) {
        const auto* label = dynamic_cast<const QKLabel*>(&widget);
        if (label && !shows(*label)) return;
        const engine::Rect part = label ? textBox(*label) : widget.getWorldBoundingBox();
        if (part.size.width <= 0 || part.size.height <= 0) return;
        if (outside(part, box))
            faults.push_back(fmt::format("{} stands outside the frame: ({:.0f}, {:.0f}) to ({:.0f}, {:.0f})",
                                         nodeNameOf(widget), part.minX(), part.minY(), part.maxX(), part.maxY()));
        if (label) labels.push_back(label);
        if (draws(widget)) filled.emplace_back(part.minY(), part.maxY());
    }

    /// Whether the widget puts something on the screen itself; a scroll view counts by what it holds.
    static bool draws(const QKWidget& widget) {
        if (dynamic_cast<const QKLabel*>(&widget) || grounded(widget) || dynamic_cast<const QKButton*>(&widget) ||
            dynamic_cast<const QKLabelBMFont*>(&widget))
            return true;
        return widget.clipsChildren() && showsAnything(widget);
    }

    /// The tallest band across the frame, under its title, in which nothing shows.
    float emptiestBand(float top) const {
        auto spans = filled;
        spans.emplace_back(box.minY(), box.minY());
        std::sort(spans.begin(), spans.end(), [](auto& a, auto& b) { return a.second > b.second; });
        float widest = 0, reach = top;  // going down from the top: the lowest point shown so far
        for (const auto& [bottom, upper] : spans) {
            if (upper < reach) widest = std::max(widest, reach - upper);
            reach = std::min(reach, bottom);
        }
        return widest;
    }

    std::vector<std::pair<float, float>> filled;  // the vertical extents of what shows
};

// Two boxes meet when no gap of this much stands between them: a button and a box side by side need air.
constexpr float kTouch = 1;

/// How far two boxes run into each other, on the axis where they do least.
float overlapOf(const engine::Rect& a, const engine::Rect& b) {
    return std::min(std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX()),
                    std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY()));
}

/// How far a box runs out past another, on its worst side.
float pastOf(const engine::Rect& inner, const engine::Rect& outer) {
    return std::max({outer.minX() - inner.minX(), inner.maxX() - outer.maxX(), outer.minY() - inner.minY(),
                     inner.maxY() - outer.maxY()});
}

/// A marker on a bar: a button centred on a strip thinner than itself (a chest on a progress bar) overhangs it
/// on purpose.
bool marks(const engine::Rect& button, const engine::Rect& strip) {
    const Vec2 middle{button.minX() + button.size.width / 2, button.minY() + button.size.height / 2};
    return strip.contains(middle) && (strip.size.height <= button.size.height || strip.size.width <= button.size.width);
}

bool mostlyOn(const engine::Rect& part, const engine::Rect& ground) {
    const engine::Rect shared = intersection(part, ground);
    return 2 * shared.size.width * shared.size.height >= part.size.width * part.size.height;
}

bool holds(const engine::Node& ancestor, const engine::Node& node) {
    for (const engine::Node* n = node.getParent(); n; n = n->getParent())
        if (n == &ancestor) return true;
    return false;
}

bool showsText(const engine::Node& node) {
    for (const auto& child : node.getChildren())
        if (const auto* label = dynamic_cast<const QKLabel*>(child.get()); label && label->isVisible() && shows(*label))
            return true;
    return false;
}

/// Where a label's glyphs stand: a text area that wraps is as wide as its area, its lines often narrower.
engine::Rect glyphBox(const QKLabel& label) {
    engine::Rect box = textBox(label);
    const float area = std::min(label.getContentSize().width, label.getAutoSize().width);
    if (label.getTextAreaSize().width <= 0 || area <= 0) return box;
    const float scale = box.size.width / area;  // the label's scale in the world
    const float lines = WidgetHost::measureText(label.getText(), label.getFontName(), label.getFontSize(),
                                                label.getTextAreaSize().width)
                            .width *
                        scale;
    if (lines >= box.size.width) return box;
    box.origin.x += (box.size.width - lines) * static_cast<float>(label.getTextHorizontalAlignment()) / 2;
    box.size.width = lines;
    return box;
}

/// The parts of a popup that must keep clear of each other: its buttons, its boxes (a panel on a ground, a tile, a
/// picture that carries a text: a price, a counter) and its texts. Marks laid over them on purpose (red points,
/// badges, ribbons), effects and what a scroll view keeps out of sight are not collected.
struct Parts {
    struct Part {
        const QKWidget* widget;
        engine::Rect box;
        int order;  // in drawing order
    };
    int drawn = 0;
    std::vector<Part> buttons, boxes, priceBoxes, texts;

    void collect(const engine::Node& node, const engine::Rect& clip) {
        for (const auto& child : node.getChildren()) {
            if (!child->isVisible() || child->getOpacity() == 0 || child->getNumberOfRunningActions() > 0) continue;
            const auto* widget = dynamic_cast<const QKWidget*>(child.get());
            if (!widget || dynamic_cast<const QKArmature*>(widget) || widget->getName() == kRibbon) continue;
            const auto* label = dynamic_cast<const QKLabel*>(widget);
            if (label && !shows(*label)) continue;
            const engine::Rect box = label ? glyphBox(*label) : widget->getWorldBoundingBox();
            ++drawn;
            // A part the scroll view shows only in part, or not at all, is left to the scrolling.
            if (box.size.width > 0 && box.size.height > 0 && liesWithin(box, clip)) {
                if (label)
                    texts.push_back({widget, box, drawn});
                else if (const auto* button = dynamic_cast<const QKButton*>(widget)) {
                    // A button with neither picture nor caption is a tap area laid over what it belongs to.
                    if (!button->getTextureNormal().empty() || !button->getText().empty())
                        buttons.push_back({widget, box, drawn});
                } else if (grounded(*widget) && (dynamic_cast<const QKPanel*>(widget) || showsText(*widget))) {
                    boxes.push_back({widget, box, drawn});
                    if (isPriceBox(*widget, box)) priceBoxes.push_back({widget, box, drawn});
                }
            }
            engine::Rect inner = clip;
            if (widget->clipsChildren()) inner = intersection(clip, widget->getWorldBoundingBox());
            collect(*widget, inner);
        }
    }

    /// A one-line box that carries a text: a price, a counter. A list's row is no price box.
    static bool isPriceBox(const QKWidget& widget, const engine::Rect& box) {
        constexpr float kOneLine = 44;
        const auto* panel = dynamic_cast<const QKPanel*>(&widget);
        return box.size.height <= kOneLine && showsText(widget) &&
               !(panel && panel->getBackGroundImage() == "theme/row.png");
    }

    /// Leaves out what a box drawn later hides whole, or an overlay laid deep over other boxes hides in part: a
    /// picker or a ranking slid over a page covers the page's parts.
    void dropCovered() {
        // Deeper than a misplaced edge: a box laid this far over another on both axes, and not on it, lies over it
        // on purpose.
        constexpr float kOverlay = 24;
        const auto under = [](const Part& part, const Part& over) {
            return over.order > part.order && part.widget != over.widget && !holds(*over.widget, *part.widget) &&
                   !holds(*part.widget, *over.widget);
        };
        std::vector<const Part*> overlays;
        for (const auto& over : boxes)
            if (std::any_of(boxes.begin(), boxes.end(), [&](const Part& b) {
                    return under(b, over) && !liesWithin(over.box, b.box) && overlapOf(b.box, over.box) >= kOverlay;
                }))
                overlays.push_back(&over);
        const auto covered = [&](const Part& part) {
            return std::any_of(boxes.begin(), boxes.end(),
                               [&](const Part& over) { return under(part, over) && liesWithin(part.box, over.box); }) ||
                   std::any_of(overlays.begin(), overlays.end(), [&](const Part* over) {
                       return under(part, *over) && overlapOf(part.box, over->box) > 0;
                   });
        };
        for (auto* list : {&buttons, &priceBoxes, &texts}) std::erase_if(*list, covered);
        // Boxes last: the covering ones still count above.
        std::vector<Part> kept;
        for (const auto& b : boxes)
            if (!covered(b)) kept.push_back(b);
        boxes = std::move(kept);
    }

    /// The nearest box a part stands on, short of the frame.
    const Part* groundOf(const QKWidget& widget) const {
        for (const engine::Node* n = widget.getParent(); n; n = n->getParent())
            for (const auto& b : boxes)
                if (b.widget == n) return &b;
        return nullptr;
    }
};

/// A tab of a tab row, by its name or its picture.
bool isTab(const QKButton& button) {
    const std::string_view picture = button.getTextureNormal();
    return button.getName().starts_with("tab") ||
           picture.substr(picture.rfind('/') + 1).find("tab") != std::string_view::npos;
}

/// Two tiles of a row or a grid: square buttons of one size without a caption, which may stand edge to edge.
bool tiles(const Parts::Part& a, const Parts::Part& b) {
    const auto square = [](const Parts::Part& p) {
        return std::abs(p.box.size.width - p.box.size.height) <= 2 &&
               dynamic_cast<const QKButton&>(*p.widget).getText().empty();
    };
    return square(a) && square(b) && std::abs(a.box.size.width - b.box.size.width) <= 1;
}

/// A node's turn in the world, counter-clockwise in degrees within [0, 90): tiles set round a wheel stand turned.
float worldTurn(const engine::Node& node) {
    float degrees = 0;
    for (const engine::Node* n = &node; n; n = n->getParent()) degrees -= n->getRotation();  // clockwise
    degrees = std::fmod(degrees, 90.f);
    return degrees < 0 ? degrees + 90 : degrees;
}

/// The corners of what a part draws: its box, or the square inside it when the part is a square turned in the world.
/// A turned ground is a wheel's, round: it counts by the square it stands in unturned, which holds the round wheel,
/// not by the larger box its turn takes.
std::array<Vec2, 4> cornersOf(const Parts::Part& part) {
    const engine::Rect& r = part.box;
    const float turn = worldTurn(*part.widget);
    const auto cornersOfBox = [](const engine::Rect& b) {
        return std::array{Vec2{b.minX(), b.minY()}, Vec2{b.maxX(), b.minY()}, Vec2{b.maxX(), b.maxY()},
                          Vec2{b.minX(), b.maxY()}};
    };
    if (turn < 0.5f || turn > 89.5f || std::abs(r.size.width - r.size.height) > 2 ||
        dynamic_cast<const QKLabel*>(part.widget))
        return cornersOfBox(r);
    const float radians = turn * 3.14159265f / 180, c = std::cos(radians), s = std::sin(radians);
    const float half = r.size.width / (c + s) / 2;
    const Vec2 middle{r.minX() + r.size.width / 2, r.minY() + r.size.height / 2};
    if (!dynamic_cast<const QKButton*>(part.widget))
        return cornersOfBox({{middle.x - half, middle.y - half}, {2 * half, 2 * half}});
    std::array<Vec2, 4> corners;
    const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        const float x = signs[i][0] * half, y = signs[i][1] * half;
        corners[i] = {middle.x + x * c - y * s, middle.y + x * s + y * c};
    }
    return corners;
}

/// The gap between what two parts draw (below zero, how deep they run into each other), along the axis that parts
/// them best: for two boxes, the gap between the boxes; a turned square meets another part only where it is drawn.
float gapOf(const Parts::Part& a, const Parts::Part& b) {
    const auto one = cornersOf(a), two = cornersOf(b);
    float gap = -1e9f;
    for (const auto* corners : {&one, &two})
        for (int i = 0; i < 2; ++i) {
            const Vec2 edge{(*corners)[i + 1].x - (*corners)[i].x, (*corners)[i + 1].y - (*corners)[i].y};
            const float length = std::hypot(edge.x, edge.y);
            if (length <= 0) continue;
            const Vec2 axis{-edge.y / length, edge.x / length};
            const auto span = [&](const std::array<Vec2, 4>& points) {
                float low = 1e9f, high = -1e9f;
                for (const Vec2& p : points) {
                    const float at = p.x * axis.x + p.y * axis.y;
                    low = std::min(low, at);
                    high = std::max(high, at);
                }
                return std::pair{low, high};
            };
            const auto [lowA, highA] = span(one);
            const auto [lowB, highB] = span(two);
            gap = std::max({gap, lowB - highA, lowA - highB});
        }
    return gap;
}

std::string boxText(const engine::Rect& r) {
    return fmt::format("({:.0f}, {:.0f}) to ({:.0f}, {:.0f})", r.minX(), r.minY(), r.maxX(), r.maxY());
}

/// Buttons and price boxes that touch or run over another box or a text, a row's button out past its row, tiles
/// run over each other.
void addBoxFaults(const QKWidget& frame, std::vector<std::string>& faults) {
    Parts parts;
    const QKButton* close = closeButtonOf(frame);
    const engine::Rect everywhere{{-1e6f, -1e6f}, {2e6f, 2e6f}};
    parts.collect(frame, everywhere);
    parts.dropCovered();
    if (close) {
        const auto drop = [&](std::vector<Parts::Part>& list) {
            std::erase_if(list, [&](const Parts::Part& p) { return p.widget == close || holds(*close, *p.widget); });
        };
        drop(parts.buttons);
        drop(parts.texts);
    }
    const auto name = [](const Parts::Part& p) { return nodeNameOf(*p.widget); };
    const auto related = [](const Parts::Part& a, const Parts::Part& b) {
        return holds(*a.widget, *b.widget) || holds(*b.widget, *a.widget);
    };
    const auto& buttons = parts.buttons;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const auto& button = buttons[i];
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            if (related(button, buttons[j])) continue;
            const bool tile = tiles(button, buttons[j]);
            const float gap = gapOf(button, buttons[j]);
            if (tile ? -gap > kEdgeSlack : gap < kTouch)
                faults.push_back(fmt::format("the buttons {} {} and {} {} {}", name(button), boxText(button.box),
                                             name(buttons[j]), boxText(buttons[j].box),
                                             tile ? "run over each other" : "touch"));
        }
        for (const auto& box : parts.boxes) {
            if (related(button, box) || liesWithin(button.box, box.box) || liesWithin(box.box, button.box) ||
                marks(button.box, box.box))
                continue;
            // A tab stands on its page's edge.
            const bool tab = isTab(dynamic_cast<const QKButton&>(*button.widget));
            if (tab ? -gapOf(button, box) > kEdgeSlack : gapOf(button, box) < kTouch)
                faults.push_back(fmt::format("the button {} {} touches the box {} {}", name(button),
                                             boxText(button.box), name(box), boxText(box.box)));
        }
        for (const auto& text : parts.texts) {
            // A caption or a count laid on the button stands mostly on it; a text run onto it, mostly off.
            if (holds(*button.widget, *text.widget) || mostlyOn(text.box, button.box)) continue;
            if (-gapOf(button, text) > kEdgeSlack)
                faults.push_back(fmt::format("the text {} \"{}\" runs over the button {}", name(text),
                                             dynamic_cast<const QKLabel&>(*text.widget).getText(), name(button)));
        }
        if (const auto* row = parts.groundOf(*button.widget); row && pastOf(button.box, row->box) > kEdgeSlack)
            faults.push_back(fmt::format("the button {} runs {:.0f} past {} {}", name(button),
                                         pastOf(button.box, row->box), name(*row), boxText(row->box)));
    }
    const auto& boxes = parts.boxes;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const auto &a = boxes[i], &b = boxes[j];
            if (related(a, b) || liesWithin(a.box, b.box) || liesWithin(b.box, a.box)) continue;
            const bool price = std::any_of(parts.priceBoxes.begin(), parts.priceBoxes.end(), [&](const Parts::Part& p) {
                return p.widget == a.widget || p.widget == b.widget;
            });
            if (-gapOf(a, b) > kEdgeSlack || (price && gapOf(a, b) < kTouch))
                faults.push_back(fmt::format("the boxes {} {} and {} {} {}", name(a), boxText(a.box), name(b),
                                             boxText(b.box), price ? "touch" : "run over each other"));
        }
    for (const auto& box : parts.priceBoxes)
        for (const auto& text : parts.texts) {
            if (holds(*box.widget, *text.widget) || liesWithin(text.box, box.box)) continue;
            if (overlapOf(box.box, text.box) > kEdgeSlack)
                faults.push_back(fmt::format("the text {} \"{}\" runs over the box {}", name(text),
                                             dynamic_cast<const QKLabel&>(*text.widget).getText(), name(box)));
        }
}

/// Whether a node is drawn under another of the same scene, and is not part of it: children come in their parent's
/// drawing order, those of a negative z under the parent itself.
bool drawnBelow(const engine::Node& node, const engine::Node& other) {
    const auto chain = [](const engine::Node& from) {
        std::vector<const engine::Node*> nodes;
        for (const engine::Node* n = &from; n; n = n->getParent()) nodes.push_back(n);
        std::reverse(nodes.begin(), nodes.end());
        return nodes;
    };
    const auto a = chain(node), b = chain(other);
    if (a.front() != b.front()) return false;
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (i == b.size()) return false;                        // within the other
    if (i == a.size()) return b[i]->getLocalZOrder() >= 0;  // the node holds the other, drawn over it
    const auto& kids = a[i - 1]->getChildren();
    const auto index = [&](const engine::Node* n) {
        return std::find_if(kids.begin(), kids.end(), [n](const auto& kid) { return kid.get() == n; }) - kids.begin();
    };
    return index(a[i]) < index(b[i]);
}

}  // namespace

std::vector<std::string> popupLayoutFaults(const QKWidget& frame) {
    std::vector<std::string> faults;
    const engine::Rect box = frame.getWorldBoundingBox();
    Walk walk{frame, box, faults, {}, {}};
    for (const auto& child : frame.getChildren()) {
        const auto* widget = dynamic_cast<const QKWidget*>(child.get());
        if (!widget || !widget->isVisible() || widget->getName() == kRibbon || dynamic_cast<const QKArmature*>(widget))
            continue;
        // The close button is the one on the frame's top right corner: its middle stays on the frame.
        if (const auto* button = dynamic_cast<const QKButton*>(widget); button && atCloseCorner(*button, box)) {
            const engine::Rect b = button->getWorldBoundingBox();
            if (!box.contains({b.minX() + b.size.width / 2, b.minY() + b.size.height / 2}))
                faults.push_back(fmt::format("the close button {} stands off the frame's corner", nodeNameOf(*button)));
            continue;
        }
        // A row drawn on its ground with texts to show, none of which shows anything, is an empty band.
        if (isRow(*widget) && !showsAnything(*widget))
            faults.push_back(fmt::format("{} is an empty row", nodeNameOf(*widget)));
        walk.check(*widget);
        if (!widget->clipsChildren()) walk.visit(*widget);
    }
    // Below the title ribbon, a band of more than a third of the frame with nothing in it leaves it half empty.
    float top = box.maxY();
    if (const auto* ribbon = frame.getChildByName(kRibbon); ribbon && ribbon->isVisible())
        top = std::min(top, ribbon->getWorldBoundingBox().minY());
    const float band = walk.emptiestBand(top);
    if (band > std::max(kEmptyBand, box.size.height * kEmptyShare))
        faults.push_back(fmt::format("a band {:.0f} high across the frame shows nothing", band));
    const auto& labels = walk.labels;
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            if (textsOverlap(*labels[i], *labels[j], kEdgeSlack))
                faults.push_back(fmt::format("the texts {} \"{}\" and {} \"{}\" stand over each other",
                                             nodeNameOf(*labels[i]), labels[i]->getText(), nodeNameOf(*labels[j]),
                                             labels[j]->getText()));
    addBoxFaults(frame, faults);
    return faults;
}

std::vector<std::string> popupBoxFaults(const QKWidget& frame) {
    std::vector<std::string> faults;
    addBoxFaults(frame, faults);
    return faults;
}

std::vector<std::string> stackFaults(JourneyPlayer& player) {
    // Below this the screen beneath reads as clearly as the popup: at most a fifth of its light may show.
    constexpr std::uint8_t kDarkEnough = 200;
    std::vector<std::string> faults;
    auto opened = the<AlertManager>().openLayers();
    // A passing card stands whole in the window over the screen it tells of, which stays as it was: the screens
    // under it are asked as they stand without it.
    while (!opened.empty() && opened.back()->isPassingCard) {
        const BaseLayer& card = *opened.back();
        const auto* root = card.ui();
        const auto* frame = root && !root->widgetChildren().empty() ? root->widgetChildren().front() : nullptr;
        const engine::Size window = player.designSize();
        if (frame) {
            const engine::Rect box = frame->getWorldBoundingBox();
            if (box.minX() < 0 || box.minY() < 0 || box.maxX() > window.width || box.maxY() > window.height)
                faults.push_back(fmt::format("the card {} runs out of the window", card.className()));
        }
        opened.pop_back();
        if (!opened.empty() && !inSight(*opened.back()))
            faults.push_back(
                fmt::format("{} is out of sight under the card {}", opened.back()->className(), card.className()));
    }
    if (opened.size() < 2) return faults;
    const BaseLayer& top = *opened.back();
    const auto& veil = top.parentPanel();
    if (!veil || veil->getBackGroundColorType() != BackGroundColorType::Solid ||
        veil->getBackGroundColorOpacity() < kDarkEnough)
        faults.push_back(fmt::format("{} leaves {} undimmed", top.className(), opened[opened.size() - 2]->className()));
    // A drawer slid in at the window's side (a picker beside the editor it fills) leaves what it serves in sight.
    if (const engine::Node* root = top.ui(); root && root->findDescendant("panel_drawer")) return faults;
    // The top one's frame with what rides over its edges, as the stack weighs it: at rest, the top one perhaps still
    // growing.
    const QKWidget* topFrame = top.ui() ? popupFrame(*top.ui()) : nullptr;
    for (std::size_t i = 0; i + 1 < opened.size(); ++i) {
        // A popup's frame in sight beneath the top one: dim, with no close button of its own in sight and no title
        // beside or under the top one's. The page of a whole screen (the tavern's) fills the window and stays in
        // sight under the dark veil.
        const BaseLayer& below = *opened[i];
        const QKWidget* frame = below.ui() ? popupFrame(*below.ui()) : nullptr;
        if (!frame || !inSight(*frame) || restingBox(below, *frame).size.width >= player.designSize().width) continue;
        if (const QKButton* close = closeButtonOf(*frame); close && inSight(*close))
            faults.push_back(
                fmt::format("the close button of {} is in sight under {}", below.className(), top.className()));
        if (const QKButton* back = backButtonOf(*frame); back && inSight(*back))
            faults.push_back(
                fmt::format("the back button of {} is in sight under {}", below.className(), top.className()));
        const auto* ribbon = dynamic_cast<const QKWidget*>(frame->getChildByName(kRibbon));
        if (ribbon && inSight(*ribbon) && topFrame &&
            restingReach(top, *topFrame).intersects(restingBox(below, *ribbon)))
            faults.push_back(
                fmt::format("the title of {} shows beside the top of {}", below.className(), top.className()));
    }
    return faults;
}

std::vector<std::string> lonePopupFaults(JourneyPlayer& player) {
    // The first veil of the stack lets two fifths of the town's light through.
    constexpr std::uint8_t kDimEnough = 150;
    const auto& alerts = the<AlertManager>();
    const auto opened = alerts.openLayers();
    const BaseScene* scene = player.scene();
    if (opened.size() != 1 || !scene) return {};
    // The stack tells a popup from a whole page (the bag, a chapter map) by its layout, as it does for the marquee;
    // with one screen open, a popup on the scene is that screen. A framed one reads as a second window beside the
    // town unless the town is dimmed; a drawer at the window's side serves what it leaves in sight, and what floats
    // without a frame (a red packet) is not a window.
    const BaseLayer& only = *opened.back();
    if (!alerts.hasPopupOn(*scene)) return {};
    const engine::Node* root = only.ui();
    const auto* frame = root ? dynamic_cast<const QKWidget*>(root->findDescendant("panel_frame")) : nullptr;
    if (!frame || !inSight(*frame) || frame->getWorldBoundingBox().size.width >= player.designSize().width ||
        root->findDescendant("panel_drawer"))
        return {};
    const auto& veil = only.parentPanel();
    if (veil && veil->getBackGroundColorType() == BackGroundColorType::Solid &&
        veil->getBackGroundColorOpacity() >= kDimEnough)
        return {};
    return {fmt::format("{} leaves the screen beneath undimmed", only.className())};
}

std::vector<std::string> tapThroughFaults(JourneyPlayer& player) {
    // A point this far inside the window's edge, and as far outside the frame, is plainly beside the popup.
    constexpr float kInset = 4;
    // Only what the stack opened: a scene's own screen (the login page's framed form) has nothing below it.
    const BaseLayer* top = the<AlertManager>().getTopLayer();
    engine::Node* root = player.app().currentScene();
    if (!top || !root || !top->ui() || top->ui()->findDescendant("panel_drawer")) return {};
    const auto* frame = dynamic_cast<const QKWidget*>(top->ui()->findDescendant("panel_frame"));
    const auto window = player.designSize();
    if (!frame || !inSight(*frame) || frame->getWorldBoundingBox().size.width >= window.width) return {};
    const engine::Rect box = frame->getWorldBoundingBox();
    const float left = kInset, right = window.width - kInset, foot = kInset, head = window.height - kInset;
    const float midX = box.minX() + box.size.width / 2, midY = box.minY() + box.size.height / 2;
    const std::array<Vec2, 8> beside{{{left, foot},
                                      {right, foot},
                                      {left, head},
                                      {right, head},
                                      {left, midY},
                                      {right, midY},
                                      {midX, foot},
                                      {midX, head}}};
    // The popup's own tree holds its backdrop and what is put on it (the guide's panel); what is drawn over it (a
    // draw's effect, the marquee along the foot) may take the tap. Only what is drawn under it may not.
    const engine::Node* own = top->parentPanel() ? static_cast<const engine::Node*>(top->parentPanel().get()) : top;
    auto& touches = Game::current().get<WidgetService>().touches();
    touches.setRoot(root->shared());
    std::vector<std::string> faults;
    for (const Vec2 at : beside) {
        const bool onFrame = at.x > box.minX() - kInset && at.x < box.maxX() + kInset && at.y > box.minY() - kInset &&
                             at.y < box.maxY() + kInset;
        if (onFrame) continue;
        const QKWidget* hit = touches.widgetAt(at);
        if (hit && drawnBelow(*hit, *own)) {
            faults.push_back(fmt::format("{} lets a tap at ({:.0f}, {:.0f}) through to {}", top->className(), at.x,
                                         at.y, nodeNameOf(*hit)));
            break;  // one point tells it
        }
    }
    return faults;
}

std::vector<std::string> marqueeBandButtons(const engine::Node& root) {
    // The marquee's ground: 50 points high, centred 25 points above the window's foot, across the window.
    std::vector<std::string> found;
    // What a scroll view or a clipping panel holds shows only within it: its foot is the lowest a part can show.
    const auto walk = [&](const auto& self, const engine::Node& node, float foot) -> void {
        if (!node.isVisible()) return;
        const auto* widget = dynamic_cast<const QKWidget*>(&node);
        if (const auto* button = dynamic_cast<const QKButton*>(&node); button && button->isTouchEnabled()) {
            const engine::Rect box = button->getWorldBoundingBox();
            if (box.maxY() > foot && std::max(box.minY(), foot) < kMarqueeBandTop) found.push_back(nodeNameOf(node));
        }
        if (widget && widget->clipsChildren()) foot = std::max(foot, widget->getWorldBoundingBox().minY());
        for (const auto& child : node.getChildren()) self(self, *child, foot);
    };
    walk(walk, root, 0.f);
    return found;
}

std::vector<std::string> marqueeBandButtons(JourneyPlayer& player) {
    if (const BaseLayer* top = player.top()) return marqueeBandButtons(*top);
    return {};
}

engine::Rect intersection(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    if (x1 <= x0 || y1 <= y0) return {{x0, y0}, {0, 0}};
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

bool inSight(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

const QKWidget* topPopupFrame(JourneyPlayer& player) {
    auto* top = dynamic_cast<BaseLayer*>(player.top());
    if (!top || !top->ui()) return nullptr;
    const auto* frame = dynamic_cast<const QKWidget*>(top->ui()->findDescendant("panel_frame"));
    // A screen's frame fills the window; a popup's stands within it.
    const Size window = player.designSize();
    if (!frame || frame->getWorldBoundingBox().size.width >= window.width) return nullptr;
    return frame;
}

std::string outsideOfFrameBelow(const QKWidget& frame, const QKWidget& below) {
    engine::Rect box = frame.getWorldBoundingBox();
    if (const auto* ribbon = dynamic_cast<const QKWidget*>(frame.getChildByName("img_title_bg"))) {
        const engine::Rect top = ribbon->getWorldBoundingBox();
        box.size.height = std::max(box.maxY(), top.maxY()) - box.minY();
    }
    const engine::Rect ground = below.getWorldBoundingBox();
    if (box.minX() >= ground.minX() && box.maxX() <= ground.maxX() && box.minY() >= ground.minY() &&
        box.maxY() <= ground.maxY())
        return {};
    return fmt::format("the dialog {},{} to {},{} in the frame below {},{} to {},{}", box.minX(), box.minY(),
                       box.maxX(), box.maxY(), ground.minX(), ground.minY(), ground.maxX(), ground.maxY());
}

}  // namespace nf::test
