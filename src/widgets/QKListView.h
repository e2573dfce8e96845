#pragma once
// A scroll view whose items stand in a line (top to bottom, or left to right) with a margin between them; the inner
// container grows to hold them all.
#include "widgets/QKScrollView.h"

namespace nf {

class QKListView : public QKScrollView {
public:
    QKListView();
    static std::shared_ptr<QKListView> create() { return std::make_shared<QKListView>(); }
    std::string_view getDescription() const override { return "QKListView"; }

    void pushBackCustomItem(const std::shared_ptr<QKWidget>& item);
    void insertCustomItem(const std::shared_ptr<QKWidget>& item, int index);
    void removeItem(int index);
    void removeLastItem() { removeItem(static_cast<int>(items_.size()) - 1); }
    void removeAllItems();
    QKWidget* getItem(int index) const;
    const std::vector<std::shared_ptr<QKWidget>>& getItems() const { return items_; }
    int getIndex(const QKWidget* item) const;
    void setItemsMargin(float margin) { margin_ = margin, refreshView(); }
    float getItemsMargin() const { return margin_; }
    /// Items across the line: left, right or centre (vertical lists), top, bottom or centre (horizontal ones).
    void setGravity(LinearGravity gravity) { gravity_ = gravity, refreshView(); }
    LinearGravity getGravity() const { return gravity_; }
    /// Places the items again (after their sizes changed).
    void refreshView();
    void copyChildren(const QKWidget& source) override;

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
    void onSizeChanged() override;

private:
    std::vector<std::shared_ptr<QKWidget>> items_;
    float margin_ = 0;
    LinearGravity gravity_ = LinearGravity::CenterHorizontal;
};

}  // namespace nf
