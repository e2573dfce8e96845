// The three bars of the town: the top row in rows of six, the bottom-left bar in pages of five, the right-hand
// column, and the animations that make room for a button that a guide unlocks.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "game/common/RedPoint.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/features/town/MenuLayer.h"
#include "game/features/town/TownPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKWidget.h"

namespace nf::town {

namespace {
constexpr float kPanelBesideOpen = 73, kPanelBesideClosed = -30;
constexpr float kOpenGap = 10;
constexpr float kSlideSeconds = 1;
constexpr float kPageSlideX = -560;
constexpr double kPageSlideSeconds = 0.3;
constexpr int kArrowStep = 45;        // degrees
constexpr Vec2 kChangePointOffset{};  // on the switch's own corner, as on the bar's buttons
constexpr int kSlideTag = 0x51DE;     // a bottom-left button making room for one that opens
constexpr int kSettleTag = 0x5E77;    // the bar laid out again once that room is made
}  // namespace

namespace {
/// The town's buttons that stand where the top rows may reach down to: the timed-event row at the left and, at the
/// right edge, the column and the arena and travel buttons below it.
constexpr std::string_view kBelowTheRows[] = {"btn_zhengbasai", "btn_kfFight", "btn_crossGuildBattle", "kingWarBtn",
                                              "btn_wulinenemy", "btn_biaoche", "btn_guildBoss",        "pvpBtn",
                                              "btn_youli",      "pveBtn"};
/// Rows of the top bar before it gives up making room: far below the window.
constexpr int kMostRows = 12;
/// Rows of the top bar's band, above the square's ground, and the rounding its foot allows.
constexpr int kBandRows = 3;
constexpr float kFloorSlack = 0.5f;
/// The front heroes of the square whose figures the rows leave clear before the next unlock's tip.
constexpr int kHeroesBeforeTip = 3;

/// Whether two boxes cover one another by more than a point each way: buttons laid edge to edge do not.
bool covers(const Rect& a, const Rect& b) {
    const float w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
    const float h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
    return w > 1 && h > 1;
}
}  // namespace

void MenuLayer::refreshBtnList() {
    layOutTopRows();
    showUncoveredMarkers();  // the rows, or the buttons they make room for, may now stand over a place
}

void MenuLayer::layOutTopRows() {
    if (btn_list_.empty()) return;
    // The first entry never leaves the first row's height, shown or not: the band's foot is counted from it.
    const float rowY = btn_list_.front()->getPositionY();
    const float band = btn_list_.front()->getWorldBoundingBox().minY() - float(kBandRows - 1) * kTopRowStep;
    // Six to a row, the rows going down from the first; a slot where another of the town's buttons stands (the
    // right-hand column beside the third row, the event row below the left end of the rows), or where a hero of the
    // square stands or a free place shows its marker, is left to it, and the button takes the next slot. The rows
    // keep to a band of three above the square's ground: the places give way to them, the backmost first (the free
    // places' markers before the heroes), when making room for them all would push a row below it. Only when even
    // that cannot hold them do the rows reach further down beside the front three heroes, never onto the bottom
    // bar, whose buttons they would otherwise stand over.
    std::vector<Rect> buttons;
    for (QKWidget* button : rightMiddleBtnList_)
        if (button->isVisible()) buttons.push_back(button->getWorldBoundingBox());
    for (std::string_view name : kBelowTheRows)
        if (QKWidget* button = widget(name); button && button->isVisible())
            buttons.push_back(button->getWorldBoundingBox());
    // Lays the rows out beside the first `places` of the square, a standing hero's figure or a free place's
    // marker; the lowest edge they reach.
    const int heroes = standingHeroes();
    // The next unlock's tip, unfolded as far as it goes, is left to it as well: the backmost heroes and the free
    // places' markers give way to it, and it gives way only to the front three heroes, beside whom the rows reach
    // down.
    const QKWidget* tip = widget("panel_opennew");
    const std::optional<Rect> tipBox =
        tip && tip->isVisible() ? std::optional(tip->getWorldBoundingBox()) : std::nullopt;
    const auto layOut = [&](int places, bool besideTip) {
        std::vector<Rect> taken = buttons;
        if (besideTip && tipBox) taken.push_back(*tipBox);
        for (int slot = 1; slot <= places; ++slot)
            taken.push_back(slot <= heroes ? squareHeroBox(slot) : squareMarkerBox(slot));
        float cursor = btn_list_pos_, lowest = std::numeric_limits<float>::max();
        int row = 0, inRow = 0;
        for (QKWidget* button : btn_list_) {
            if (!button->isVisible()) continue;
            const float width = button->getSize().width;
            for (bool placed = false; !placed;) {
                if (inRow == kTopRowLength) {
                    ++row;
                    inRow = 0;
                    cursor = btn_list_pos_;
                }
                button->setPosition(cursor + width / 2, rowY - float(row) * kTopRowStep);
                cursor += width;
                ++inRow;
                const Rect box = button->getWorldBoundingBox();
                placed = row >= kMostRows || std::none_of(taken.begin(), taken.end(),
                                                          [&](const Rect& other) { return covers(box, other); });
                if (placed) lowest = std::min(lowest, box.minY());
            }
        }
        return lowest;
    };
    const QKWidget* bar = widget("img_bottom_bar");
    const float barTop = bar && bar->isVisible() ? bar->getWorldBoundingBox().maxY() : 0;
    rowsBesidePlaces_ = placesInSight();
    const auto fitAbove = [&](float floor) {
        for (int places = rowsBesidePlaces_; places > 0; --places)
            if (layOut(places, true) >= floor ||
                (places <= std::min(heroes, kHeroesBeforeTip) && layOut(places, false) >= floor))
                return true;
        return layOut(0, true) >= floor || layOut(0, false) >= floor;
    };
    if (!fitAbove(std::max(band - kFloorSlack, barTop))) fitAbove(barTop);
}

void MenuLayer::showUncoveredMarkers() {
    std::vector<Rect> buttons;
    const auto collect = [&buttons](const QKWidget& node, const auto& self) -> void {
        for (const QKWidget* child : node.widgetChildren()) {
            if (!child->isVisible()) continue;
            if (dynamic_cast<const QKButton*>(child)) buttons.push_back(child->getWorldBoundingBox());
            self(*child, self);
        }
    };
    collect(*this, collect);
    for (const auto& [slot, marker] : posEffList_) {
        const Rect box = squareMarkerSign(slot);
        marker.node->setVisible(
            std::none_of(buttons.begin(), buttons.end(), [&](const Rect& b) { return covers(box, b); }));
    }
}

void MenuLayer::refreshLeftDownBtnList() {
    float cursor = kLeftDownStart;
    int k = 0;
    const bool pets = player::switchOn(data::ServerSwitchType::Eudemon);
    for (QKWidget* button : leftDownBtnList_) {
        if (!isOpen(*button)) {
            button->setVisible(false);
            continue;
        }
        ++k;
        // A slide that makes room for an opened button would carry on past this layout: it ends here.
        button->stopActionByTag(kSlideTag);
        if ((leftDownPage_ - 1) * kLeftDownPerPage < k && k <= leftDownPage_ * kLeftDownPerPage) {
            const float width = button->getSize().width;
            button->setPositionX(cursor + width / 2);
            cursor += width;
            // The pet button keeps its slot while the pets are switched off.
            button->setVisible(button->getName() != "btn_employ" || pets);
        } else {
            button->setVisible(false);
        }
    }
    const bool paged = k > kLeftDownPerPage;
    find<QKWidget>("btn_change")->setVisible(paged);
    find<QKWidget>("Panel_MenuLayer_1")->setPositionX(paged ? kPanelBesideOpen : kPanelBesideClosed);
    updateChangeBtnRedPoint();
}

void MenuLayer::refreshRightMiddleBtnList() {
    float cursor = rightMiddleBtnList_pos_;
    for (QKWidget* button : rightMiddleBtnList_) {
        if (!button->isVisible()) continue;
        const float height = button->getSize().height;
        button->setPositionY(cursor - height / 2);
        cursor -= height + kOpenGap;
    }
    refreshBtnList();  // the rows make room for the column
}

float MenuLayer::bottomRightButtonsStart(float height) const {
    const auto shown = [](const engine::Node& node) {
        for (const engine::Node* at = &node; at; at = at->getParent())
            if (!at->isVisible()) return false;
        return true;
    };
    const auto* corner = find<QKWidget>("panel_bottomright");
    float start = std::numeric_limits<float>::infinity();
    for (const QKWidget* button : corner->widgetChildren()) {
        const Rect box = button->getWorldBoundingBox();
        if (shown(*button) && box.minY() < height) start = std::min(start, box.minX());
    }
    return start;
}

int MenuLayer::getLeftDownWidgetShowNum() const {
    int n = 0;
    for (const QKWidget* button : leftDownBtnList_) n += isOpen(*button) ? 1 : 0;
    return n;
}

int MenuLayer::getWidgetInLeftDownPageIndex(const QKWidget& widget) const {
    int before = 0;
    for (const QKWidget* button : leftDownBtnList_) {
        if (button == &widget) return before + 1;
        before += isOpen(*button) ? 1 : 0;
    }
    return 0;
}

void MenuLayer::turnChangeToIndex(int page) {
    leftDownPage_ = page;
    refreshLeftDownBtnList();
    refreshRightMiddleBtnList();
    ischang_ = false;
    find<QKWidget>("img_change")->setRotation(static_cast<float>((2 - page) * kArrowStep));
}

void MenuLayer::turnChangeTowidget(QKWidget& widget) {
    // A guide step points elsewhere: the campaign button's long-time marker goes.
    if (auto* guides = Game::current().find<guide::PlayerGuideManager>())
        guides->addLongTimeGuide(*this, this->widget("pveBtn"), 1, false);
    const int i = getWidgetInLeftDownPageIndex(widget);
    if (i == 0) {
        if (std::find(rightMiddleBtnList_.begin(), rightMiddleBtnList_.end(), &widget) != rightMiddleBtnList_.end())
            refreshRightMiddleBtnList();
        return;
    }
    const int page = (i - 1) / kLeftDownPerPage + 1;
    if (page != leftDownPage_) turnChangeToIndex(page);
}

void MenuLayer::updateChangeBtnRedPoint() {
    // A marked button on the page not shown marks the switch; the leaderboards never do.
    int k = 0;
    bool marked = false;
    for (const QKWidget* button : leftDownBtnList_) {
        if (!isOpen(*button)) continue;
        ++k;
        const bool onThisPage = (leftDownPage_ - 1) * kLeftDownPerPage < k && k <= leftDownPage_ * kLeftDownPerPage;
        if (!onThisPage && button->getName() != "btn_paihang" && hasRedPoint(*button)) marked = true;
    }
    setRedPoint(*find<QKWidget>("btn_change"), marked, "btn_change", kChangePointOffset);
}

void MenuLayer::changeBtnClickHandle() {
    if (getLeftDownWidgetShowNum() <= kLeftDownPerPage) return;
    turnChange();
}

void MenuLayer::turnChange() {
    // The bar slides out, turns its page while hidden and slides back; taps meanwhile are ignored.
    if (ischang_) return;
    ischang_ = true;
    auto* change = find<QKWidget>("btn_change");
    change->setVisible(true);
    auto* panel = find<QKWidget>("panel_rightDown");
    const float y = panel->getPositionY();
    // The arrow turns from the page shown: from the first it ends at 45 degrees, from the second back at 0.
    const float angle = static_cast<float>((2 - leftDownPage_) * kArrowStep);
    using engine::FiniteActionPtr;
    panel->stopAllActions();
    panel->runAction(engine::Sequence::create(
        FiniteActionPtr(std::make_shared<engine::MoveTo>(kPageSlideSeconds, Vec2{kPageSlideX, y})),
        FiniteActionPtr(std::make_shared<engine::CallFunc>([this] {
            leftDownPage_ = 3 - leftDownPage_;
            refreshLeftDownBtnList();
            find<QKWidget>("btn_change")->setVisible(true);
        })),
        FiniteActionPtr(std::make_shared<engine::MoveTo>(kPageSlideSeconds, Vec2{0, y})),
        FiniteActionPtr(std::make_shared<engine::CallFunc>([this] { ischang_ = false; }))));
    auto* arrow = find<QKWidget>("img_change");
    arrow->stopAllActions();
    arrow->runAction(engine::Sequence::create(
        FiniteActionPtr(std::make_shared<engine::RotateTo>(2 * kPageSlideSeconds, angle)),
        FiniteActionPtr(std::make_shared<engine::CallFunc>([arrow, angle] { arrow->setRotation(angle); }))));
}

bool MenuLayer::showLeftDownButtonOpenAni(QKWidget& widget) {
    const int i = getWidgetInLeftDownPageIndex(widget);
    if (i == 0) return false;
    const int page = static_cast<int>(std::ceil(static_cast<double>(i) / kLeftDownPerPage));
    if (page != leftDownPage_) turnChangeToIndex(page);
    _showLeftDownButtonOpenAni(widget);
    return true;
}

void MenuLayer::_showLeftDownButtonOpenAni(QKWidget& widget) {
    float cursor = kLeftDownStart;
    int k = 0;
    bool after = false;
    const auto onPage = [&](int count) {
        return (leftDownPage_ - 1) * kLeftDownPerPage < count && count <= leftDownPage_ * kLeftDownPerPage;
    };
    for (QKWidget* button : leftDownBtnList_) {
        const float width = button->getSize().width;
        if (button == &widget) {
            ++k;
            button->setPositionX(cursor + width / 2);
            button->setVisible(true);
            cursor += width;
            setOpen(*button, true);
            after = true;
            continue;
        }
        if (!isOpen(*button)) continue;
        ++k;
        if (!onPage(k)) {
            if (after) button->setVisible(false);
            continue;
        }
        if (after) {
            button->stopActionByTag(kSlideTag);
            auto slide =
                std::make_shared<engine::MoveTo>(kSlideSeconds, Vec2{cursor + width / 2, button->getPositionY()});
            slide->setTag(kSlideTag);
            button->runAction(slide);
        }
        cursor += width;  // into the slots that the bar's layout gives them
    }
    // Once the room is made, the bar stands as it is laid out: its buttons in their slots, the page switch shown
    // when the new button makes a second page.
    using engine::FiniteActionPtr;
    auto settle = engine::Sequence::create(
        FiniteActionPtr(std::make_shared<engine::DelayTime>(kSlideSeconds)),
        FiniteActionPtr(std::make_shared<engine::CallFunc>([this] { refreshLeftDownBtnList(); })));
    settle->setTag(kSettleTag);
    widget.stopActionByTag(kSettleTag);
    widget.runAction(settle);
}

int MenuLayer::showRightMiddeleButtonOpenAni(QKWidget& widget) {
    float cursor = rightMiddleBtnList_pos_;
    int index = 0;
    bool after = false;
    for (std::size_t i = 0; i < rightMiddleBtnList_.size(); ++i) {
        QKWidget* button = rightMiddleBtnList_[i];
        const float height = button->getSize().height;
        if (button == &widget) {
            button->setVisible(true);
            button->setPositionY(cursor - height / 2);
            cursor -= height + kOpenGap;
            index = static_cast<int>(i) + 1;
            after = true;
            continue;
        }
        if (!button->isVisible()) continue;
        if (after) {
            button->stopAllActions();
            button->runAction(
                std::make_shared<engine::MoveTo>(kSlideSeconds, Vec2{button->getPositionX(), cursor - height / 2}));
        }
        cursor -= height + kOpenGap;
    }
    return index;
}

}  // namespace nf::town
