#pragma once
// The top-up list: every row that can be bought, three to a line, each with its ingots, price, first-purchase or
// bonus badge; above it the VIP level and the way to the next. A tap on a row starts its purchase.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace s2c {
struct PAY_RECORD_LIST;
}

namespace nf::top_up {

struct RechargeBadge {
    bool firstMark = false;
    /// Absent: no badge.
    std::optional<std::int64_t> amount;
    bool doubled = false;
};

/// The badge of a row: what its next purchase adds on top, as the completion will work it out.
RechargeBadge rechargeBadge(int rechargeId, bool boughtBefore);

class PayLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "top_up/PayLayer";
    static constexpr float LIST_ITEM_WIDTH = 275, LIST_ITEM_HEIGHT = 160, kMargin = 15;
    static constexpr Size kItemSize{260, 150};
    static constexpr int kColumns = 3;

    PayLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;

    void setCloseCallback(std::function<void()> callback) { closeCallback_ = std::move(callback); }
    void loadRecordListata(const s2c::PAY_RECORD_LIST& record);
    void refreshUI();
    /// The row node at a list position from 1, null when none.
    QKWidget* rowNode(int position) const;

private:
    void fillRechargeNode(QKWidget& node, int position);
    void drawVip();

    std::function<void()> closeCallback_;
    bool open_ = false;
    bool drawn_ = false;
    /// The rows the list shows, by position from 1.
    std::vector<int> shown_;
    QKWidget* scrollView_ = nullptr;  // renamed for the test driver in its mode, so held rather than found
    kit::RowList rows_;
};

/// Puts the animated mark of a VIP level (16 to 18) on a node, replacing the one it carried; other levels get none.
void addVipEffect(QKWidget& node, int level);

}  // namespace nf::top_up
