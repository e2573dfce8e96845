#pragma once
// A horizontally paged view: pages as wide as the view stand side by side; a drag or fling moves to the next or
// previous page and settles on one. Pages count from 0; QKPAGEVIEW_CHANGED follows each change of the current
// page once the view has settled on it.
#include <vector>

#include "widgets/QKScrollView.h"

namespace nf {

class QKPageView : public QKScrollView {
public:
    QKPageView();
    static std::shared_ptr<QKPageView> create() { return std::make_shared<QKPageView>(); }
    std::string_view getDescription() const override { return "QKPageView"; }

    void addPage(const std::shared_ptr<QKWidget>& page);
    void insertPage(const std::shared_ptr<QKWidget>& page, int index);
    void removePage(QKWidget* page);
    void removePageAtIndex(int index);
    void removeAllPages();
    QKWidget* getPage(int index) const;
    int getPageCount() const { return static_cast<int>(pages_.size()); }
    const std::vector<std::shared_ptr<QKWidget>>& getPages() const { return pages_; }
    /// The current page, or -1 without pages.
    int getCurPageIndex() const { return pages_.empty() ? -1 : current_; }
    /// Scrolls to a page over the auto-move time (clamped to the pages).
    void scrollToPage(int index);
    /// Shows a page at once.
    void setCurPageIndex(int index);
    /// The share of the view's width that a drag must pass to turn the page.
    void setTurnThreshold(float fraction) { turnThreshold_ = fraction; }
    float getTurnThreshold() const { return turnThreshold_; }
    bool onMouseWheel(float delta) override;
    void copyChildren(const QKWidget& source) override;

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
    void onSizeChanged() override;
    void onDragReleased(Vec2 velocity) override;
    void onAutoScrollEnded() override;
    /// A turn stopped half way by a tap on the page goes on to the page it was turning to.
    void onStoppedByTouch() override;
    /// The current page changed; the default raises QKPAGEVIEW_CHANGED.
    virtual void onPageChanged();

private:
    void placePages();
    void settle(int index, bool animated);

    std::vector<std::shared_ptr<QKWidget>> pages_;
    int current_ = 0, reported_ = 0;
    float turnThreshold_ = 0.15f;
};

}  // namespace nf
