/*
 * Places pages side by side in the inner container and moves that container to show the current
 * one. Releases, wheel steps and index changes go through settle(), which sets current_ at once,
 * before any scrolling is done. reported_ holds the index last announced or silently accepted;
 * comparing the two when scrolling ends decides whether onPageChanged() runs.
 */
#include "widgets/QKPageView.h"

#include <algorithm>
#include <cmath>

namespace nf {
namespace {
/// A fling faster than this turns the page whatever the distance.
constexpr float kTurnSpeed = 400.0f;
}  // namespace

QKPageView::QKPageView() {
    setClassName("QKPageView");
    setDirection(ScrollDirection::Horizontal);
    setInertiaScrollEnabled(false);
}

void QKPageView::addPage(const std::shared_ptr<QKWidget>& page) { insertPage(page, getPageCount()); }

void QKPageView::insertPage(const std::shared_ptr<QKWidget>& page, int index) {
    if (!page) return;
    index = std::clamp(index, 0, getPageCount());
    pages_.insert(pages_.begin() + index, page);
    // placePages() sets each page's lower-left corner, so the anchor has to be there.
    page->setAnchorPoint({0, 0});
    getInnerContainer()->addChild(page);
    // Inserting at or before the current page moves that page up by one: with page 2 current, an
    // insert at 0 makes it 3. reported_ follows, so the shift raises no event. The very first page
    // leaves the index at 0.
    if (index <= current_ && getPageCount() > 1) ++current_, reported_ = current_;
    placePages();
}

void QKPageView::removePage(QKWidget* page) {
    const auto it = std::find_if(pages_.begin(), pages_.end(), [&](const auto& p) { return p.get() == page; });
    if (it != pages_.end()) removePageAtIndex(static_cast<int>(it - pages_.begin()));
}

void QKPageView::removePageAtIndex(int index) {
    if (index < 0 || index >= getPageCount()) return;
    // This copy keeps the page alive between the erase and removeFromParent().
    auto page = pages_[index];
    pages_.erase(pages_.begin() + index);
    page->removeFromParent();
    if (index < current_) --current_;
    // Removing the current last page falls back to the one before it. The inner max keeps the
    // upper bound at 0 when no page is left.
    current_ = std::clamp(current_, 0, std::max(0, getPageCount() - 1));
    reported_ = current_;
    placePages();
}

void QKPageView::removeAllPages() {
    for (auto& p : pages_) p->removeFromParent();
    pages_.clear();
    current_ = reported_ = 0;
    placePages();
}

QKWidget* QKPageView::getPage(int index) const {
    return index >= 0 && index < getPageCount() ? pages_[index].get() : nullptr;
}

void QKPageView::placePages() {
    const Size view = QKWidget::getContentSize();
    for (int i = 0; i < getPageCount(); ++i) {
        pages_[i]->setSize(view);
        pages_[i]->setPosition(i * view.width, 0);
    }
    setInnerContainerSize({view.width * std::max(1, getPageCount()), view.height});
    // The container moves left to bring a page into view: page 2 at a width of 300 needs an offset
    // of -600.
    moveInnerTo({-current_ * view.width, 0}, false);
}

void QKPageView::onSizeChanged() {
    QKScrollView::onSizeChanged();
    placePages();
}

void QKPageView::settle(int index, bool animated) {
    if (pages_.empty()) return;
    current_ = std::clamp(index, 0, getPageCount() - 1);
    const Vec2 target{-current_ * QKWidget::getContentSize().width, 0};
    // If the view already stands at the target there is no scroll whose end could report the page,
    // so the branch below calls onAutoScrollEnded() itself.
    if (animated && getContentOffset() != target) {
        startAuto(target, getAutoMoveDuration());
    } else {
        setContentOffset(target);
        if (animated)
            onAutoScrollEnded();
        else
            reported_ = current_;  // a jump made in code is not reported
    }
}

void QKPageView::scrollToPage(int index) { settle(index, true); }

void QKPageView::setCurPageIndex(int index) { settle(index, false); }

void QKPageView::onDragReleased(Vec2 velocity) {
    const float width = QKWidget::getContentSize().width;
    if (width <= 0 || pages_.empty()) return;
    const float moved = getContentOffset().x - dragStartOffset().x;  // negative: towards the next page
    int target = current_;
    // With a width of 400 and the threshold at 0.15, a drag of more than 60 turns the page. Past
    // either end, settle() clamps the target and the view returns to the page it was on.
    if (moved < -width * turnThreshold_ || velocity.x < -kTurnSpeed) target = current_ + 1;
    if (moved > width * turnThreshold_ || velocity.x > kTurnSpeed) target = current_ - 1;
    settle(target, true);
}

void QKPageView::onStoppedByTouch() { settle(current_, true); }

void QKPageView::onAutoScrollEnded() {
    if (reported_ == current_) return;
    reported_ = current_;
    onPageChanged();
}

void QKPageView::copyChildren(const QKWidget& source) {
    for (const auto& page : static_cast<const QKPageView&>(source).pages_)
        if (auto copy = page->clone(true)) addPage(copy);
}

void QKPageView::onPageChanged() { fire(QKPAGEVIEW_CHANGED, *this); }

bool QKPageView::onMouseWheel(float delta) {
    if (!isTouchEnabled() || pages_.empty()) return false;
    // Steps count from current_, which already holds the target of a running turn, so quick wheel
    // steps add up.
    const int target = std::clamp(current_ + (delta < 0 ? 1 : -1), 0, getPageCount() - 1);
    if (target == current_) return false;
    scrollToPage(target);
    return true;
}

}  // namespace nf
