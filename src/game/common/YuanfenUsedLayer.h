#pragma once
// Using several of one bag item at once: its icon, name and description, and how many, chosen with "+", "-" and a
// slider between 1 and the number owned. The use button uses them, or hands the count to the opener.
#include <functional>

#include "game/common/BaseLayer.h"
#include "game/common/kit/QuantityPicker.h"

namespace nf {

class YuanfenUsedLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.common.YuanfenUsedLayer";
    static constexpr std::string_view kLayout = "common/OpenMore";
    static constexpr int kSliderZOrder = 10;

    explicit YuanfenUsedLayer(int itemId = 0);
    void initUI(const WidgetPtr& ui) override;
    void removeUI() override;
    void registerEvents() override;
    void onShow() override;

    /// The use button then calls handler(itemId, count) and the popup stays open.
    void setClickFun(std::function<void(int itemId, int count)> handler) { clickCallBack_ = std::move(handler); }
    /// Fills the popup for an item (the constructor's, or another); an item the bag lacks leaves it unfilled.
    void setItem(int itemId);
    /// Shows an item as owned this many times (what setItem reads from the bag).
    void fill(int itemId, int owned);
    int itemId() const { return id_; }
    int choiceNum() const { return picker_.count(); }
    int maxNum() const { return maxNum_; }

    static YuanfenUsedLayer& open(int itemId);

private:
    void use();

    int id_ = 0;
    int maxNum_ = 0;
    bool filled_ = false;
    kit::QuantityPicker picker_;
    std::function<void(int, int)> clickCallBack_;
};

}  // namespace nf
