#pragma once
// The shared paged view whose pages are built when first needed: the owner gives the page count and a builder
// called with a page number from 1; the view builds the page it shows and its two neighbours, and keeps what it
// built. `_getCurPageIndex` counts from 1 (0 without pages); `getCurPageIndex`, `getPage` and `scrollToPage` use
// the underlying view's index from 0, so that index - 1 and index + 1 are the neighbours.
#include <functional>

#include "widgets/QKPageView.h"

namespace nf {

class TPageView : public QKPageView {
public:
    /// Builds the node of a page (numbered from 1), or answers null.
    using AddFunc = std::function<engine::NodePtr(int page)>;
    using ChangeFunc = std::function<void()>;

    TPageView();
    static std::shared_ptr<TPageView> create() { return std::make_shared<TPageView>(); }
    /// A view filling the area from its corner, without bounce, added to it at that z-order.
    static std::shared_ptr<TPageView> createIn(QKWidget& area, int z = 0);

    void setAddFunc(AddFunc fn) { addFunc_ = std::move(fn); }
    /// Called after every change of the current page, except the one that InitIndex makes.
    void setChangeFunc(ChangeFunc fn) { changeFunc_ = std::move(fn); }
    /// The number of pages; pages already built are dropped.
    void setMaxLength(int count);
    int getMaxLength() const { return getPageCount(); }
    /// Shows page `page` (from 1) at once, building it and its neighbours.
    void InitIndex(int page);
    void _removeAllPages();
    int _getCurPageIndex() const { return getPageCount() == 0 ? 0 : getCurPageIndex() + 1; }
    /// Swiping between pages on or off (taps inside the pages still work).
    void setScrollEnabled(bool on) { setDirection(on ? ScrollDirection::Horizontal : ScrollDirection::None); }
    bool isScrollEnabled() const { return getDirection() != ScrollDirection::None; }
    /// Whether a page (from 0) has been built.
    bool isPageBuilt(int index) const;
    /// A copy has no pages: its builder makes them once it is given a count.
    void copyChildren(const QKWidget&) override {}

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
    void onPageChanged() override;
    void onScrolled() override;

private:
    void buildAround(int index);
    void build(int index);

    AddFunc addFunc_;
    ChangeFunc changeFunc_;
    std::vector<bool> built_;
};

}  // namespace nf
