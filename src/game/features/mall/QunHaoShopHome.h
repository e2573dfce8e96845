#pragma once
// The hero-score store as a screen of its own: the top bar with the arena's currencies and the store's page in the
// frame. It pays its refreshes with the tokens of its own configuration row, not the common one.
#include <memory>

#include "game/common/BaseLayer.h"
#include "game/common/kit/TopBarScreen.h"

namespace nf::mall {

class NormalShopPage;

class QunHaoShopHome final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.mall.QunHaoShopHome";
    static constexpr std::string_view kLayout = "mall/QunHaoShopHome";
    /// The refresh-token row of the hero-score store.
    static constexpr int kTokenRow = 2;

    QunHaoShopHome();
    void initUI(const WidgetPtr& ui) override;
    void onShow() override;
    void dispose() override;
    /// Closes the screen as the top bar's return button does.
    void handleClose();

    NormalShopPage& page() const { return *page_; }

private:
    std::shared_ptr<NormalShopPage> page_;
};

}  // namespace nf::mall
