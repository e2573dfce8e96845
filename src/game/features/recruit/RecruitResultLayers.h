#pragma once
// The results of a draw: a recruited hero on a screen of its own, another thing in a small popup, or what a batch of
// ten gave. Each can recruit the same kind again, which closes it first; what that draw costs stands by its button,
// as on the tavern's cards.
#include "game/common/BaseLayer.h"
#include "game/common/GetHeroResultLayer.h"
#include "game/common/kit/RewardGrid.h"

namespace nf {
class QKImage;
class QKLabel;
class QKWidget;
}  // namespace nf

namespace nf::recruit {

struct DrawPrice;

class GetRoleResultLayer final : public GetHeroResultLayer {
public:
    static constexpr std::string_view kPath = "logic.shop.GetRoleResultLayer";
    static constexpr std::string_view kLayout = "recruit/GetRoleResultLayer";

    explicit GetRoleResultLayer(int kind = 1, int index = 1);
    void registerEvents() override;
    void onShow() override;
    int kind() const { return kind_; }

private:
    int kind_, index_;
};

class GetItemResultLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.shop.GetItemResultLayer";
    static constexpr std::string_view kLayout = "recruit/GetItemResultLayer";

    explicit GetItemResultLayer(int kind = 1, int index = 1);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

private:
    int kind_, index_;
};

class GetTenRoleResultLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.shop.GetTenRoleResultLayer";
    static constexpr std::string_view kLayout = "recruit/GetTenRoleResultLayer";
    static constexpr int kColumns = 5;

    explicit GetTenRoleResultLayer(int kind = 3);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;
    void onShow() override;
    const kit::RewardGrid& grid() const { return grid_; }

private:
    int kind_;
    kit::RewardGrid grid_;
};

/// Closes a result screen and draws the same kind again.
void drawAgain(BaseLayer& result, int kind);
/// A draw's price on its icon and label, the two centred on the button that draws (a sibling of theirs): the icon
/// hidden when the draw is free.
void showDrawPrice(const DrawPrice& price, QKImage& icon, QKLabel& label, const QKWidget& button);

}  // namespace nf::recruit
