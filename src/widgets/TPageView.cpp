/*
 * Fills a paged view lazily: setMaxLength adds empty panels, and scrolling, page changes and
 * InitIndex all lead to one build step, which asks the builder for a page's content at most once
 * until the count is set again.
 */
#include "widgets/TPageView.h"

#include <cmath>

#include "widgets/QKPanel.h"

namespace nf {

TPageView::TPageView() { setClassName("TPageView"); }

std::shared_ptr<TPageView> TPageView::createIn(QKWidget& area, int z) {
    auto view = create();
    view->setSize(area.getSize());
    view->setAnchorPoint({0, 0});
    view->setPosition(0, 0);
    view->setBounceEnabled(false);
    area.addChild(view, z);
    return view;
}

void TPageView::setMaxLength(int count) {
    removeAllPages();
    // Sized before any page is added, because build checks an index against the page count and
    // then reads this list.
    built_.assign(std::max(0, count), false);
    for (int i = 0; i < count; ++i) addPage(QKPanel::create());
}

void TPageView::_removeAllPages() {
    removeAllPages();
    built_.clear();
}

bool TPageView::isPageBuilt(int index) const {
    return index >= 0 && index < static_cast<int>(built_.size()) && built_[index];
}

void TPageView::build(int index) {
    if (index < 0 || index >= getPageCount() || built_[index]) return;
    // Marked before the builder runs, so a builder that moves this view cannot build the same page
    // twice. A null answer leaves the page marked too.
    built_[index] = true;
    if (!addFunc_) return;
    auto fn = addFunc_;
    if (auto node = fn(index + 1)) {
        if (QKWidget* page = getPage(index)) page->addChild(node);
    }
}

void TPageView::buildAround(int index) {
    build(index);
    build(index - 1);
    build(index + 1);
}

void TPageView::InitIndex(int page) {
    if (getPageCount() == 0) return;
    setCurPageIndex(page - 1);
    buildAround(getCurPageIndex());
}

void TPageView::onScrolled() {
    QKPageView::onScrolled();
    // Build the pages that come into view while the player drags.
    const float width = QKWidget::getContentSize().width;
    if (width > 0 && getPageCount() > 0) {
        // Width 400 and offset -600 give 1.5, so pages 1 and 2 are built; build ignores an index
        // past either end.
        const float at = -getContentOffset().x / width;
        build(static_cast<int>(std::floor(at)));
        build(static_cast<int>(std::ceil(at)));
    }
}

void TPageView::onPageChanged() {
    buildAround(getCurPageIndex());
    QKPageView::onPageChanged();
    if (changeFunc_) {
        auto fn = changeFunc_;
        fn();
    }
}

}  // namespace nf
