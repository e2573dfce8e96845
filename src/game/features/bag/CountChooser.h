#pragma once
// The common half of the bag's count choosers: the item (icon, name, description, how many are owned) and the count
// between 1 and a cap, chosen with "+", "-" and the slider. OpenMore uses or opens, ItemMergeMore merges.
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/QuantityPicker.h"

namespace nf::bag {

class CountChooser : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "common/OpenMore";
    static constexpr int kSliderZOrder = 10;

    explicit CountChooser(int itemId);
    void initUI(const WidgetPtr& ui) override;
    void removeUI() override;
    void registerEvents() override;
    void onShow() override;

    int itemId() const { return id_; }
    int maxNum() const { return maxNum_; }
    int choiceNum() const { return picker_.count(); }

protected:
    /// Shows the item as the bag holds it; false when the bag holds none.
    bool showItem();
    /// Lays the count out between 1 and the cap, starting at start.
    void setRange(int max, int start);
    virtual void confirm() = 0;

    int id_ = 0;
    int maxNum_ = 0;
    kit::QuantityPicker picker_;
};

}  // namespace nf::bag
