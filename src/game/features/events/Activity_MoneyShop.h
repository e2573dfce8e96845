#pragma once
// The money shop page: up to three tiers for sycee, one of which the player buys per activity; a tier's rows are
// then claimed one by one as the activity's progress reaches them. Before a purchase the tiers can be looked through,
// their rows a preview; after it only the tier bought shows and the other tier buttons grey.
#include <optional>
#include <string_view>
#include <vector>

#include "game/common/kit/RowList.h"
#include "game/features/events/ActivityPage.h"
#include "game/features/events/OperationActivitiesManager.h"

namespace nf::events {

class Activity_MoneyShop final : public ActivityPage {
public:
    static constexpr std::string_view kLayout = "events/MoneyShop";
    static constexpr int kTiers = 3;

    explicit Activity_MoneyShop(int activityId);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void refreshUI();
    /// Shows a tier's rows and price (the tier shown again does nothing).
    void showTier(int tier);
    /// The buy button: the confirm, then the purchase of the tier shown.
    void buy();

    int shownTier() const { return shown_; }
    /// The entries of the tier shown, in the order shown.
    const std::vector<MoneyShopTier::Entry>& rows() const { return entries_; }
    QKWidget* row(int place) const { return list_ ? list_.itemAt(place) : nullptr; }

    /// The order key of an entry: claimable 2, not yet due 1, claimed 0.
    static int sortCode(const MoneyShopTier::Entry& entry, std::int64_t value);

private:
    void drawList();
    void setTierButtons();
    void onProgress();
    void fillRow(QKWidget& row, int place);

    int id_;
    int shown_ = 0, highlighted_ = 0, price_ = 0, bought_ = 0;
    std::optional<int> CurShopType;
    std::vector<MoneyShopTier::Entry> entries_;
    kit::RowList list_;
};

}  // namespace nf::events
