#include "support/PopupLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "game/common/AlertManager.h"
#include "game/common/BaseLayer.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKArmature.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLabelBMFont.h"
#include "widgets/QKPanel.h"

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

/// Whether a button of a frame stands on its top right corner, where the close button goes.
bool atCloseCorner(const QKButton& button, const engine::Rect& frame) {
    const engine::Rect b = button.getWorldBoundingBox();
    const Vec2 middle{b.minX() + b.size.width / 2, b.minY() + b.size.height / 2};
    return std::abs(middle.x - frame.maxX()) < b.size.width && std::abs(middle.y - frame.maxY()) < b.size.height;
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
    return faults;
}

std::vector<std::string> stackFaults(JourneyPlayer& player) {
    // Below this the screen beneath reads as clearly as the popup: at most a fifth of its light may show.
    constexpr std::uint8_t kDarkEnough = 200;
    std::vector<std::string> faults;
    const auto opened = the<AlertManager>().openLayers();
    if (opened.size() < 2) return faults;
    const BaseLayer& top = *opened.back();
    const auto& veil = top.parentPanel();
    if (!veil || veil->getBackGroundColorType() != BackGroundColorType::Solid ||
        veil->getBackGroundColorOpacity() < kDarkEnough)
        faults.push_back(fmt::format("{} leaves {} undimmed", top.className(), opened[opened.size() - 2]->className()));
    for (std::size_t i = 0; i + 1 < opened.size(); ++i) {
        // A popup's frame stands right under its root; the page of a whole screen (the tavern's) lies deeper, and
        // that screen stays in sight under a dark veil.
        const BaseLayer& below = *opened[i];
        const engine::Node* root = below.ui();
        const engine::Node* frame = root ? root->getChildByName("panel_frame") : nullptr;
        bool inSight = frame && frame->isVisible();
        for (const engine::Node* node = frame; inSight && node; node = node->getParent()) inSight = node->isVisible();
        const auto* widget = dynamic_cast<const QKWidget*>(frame);
        if (inSight && widget && widget->getWorldBoundingBox().size.width < player.designSize().width)
            faults.push_back(fmt::format("the frame of {} is in sight under {}", below.className(), top.className()));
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

const QKButton* closeButtonOf(const QKWidget& frame) {
    const engine::Rect box = frame.getWorldBoundingBox();
    for (const auto& child : frame.getChildren()) {
        const auto* button = dynamic_cast<const QKButton*>(child.get());
        if (button && button->isVisible() && atCloseCorner(*button, box)) return button;
    }
    return nullptr;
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
