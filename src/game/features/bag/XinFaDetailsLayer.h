#pragma once
// The bag's pane of a free heart method or a stack of its fragments. A method shows its stars and practice level,
// sells for its sell-back and, when it is of the main kind, opens the heart-method screen; fragments compose into
// their method on the operation screen.
#include <cstdint>
#include <optional>

#include "game/features/bag/BagPane.h"

namespace nf::bag {

class XinFaDetailsLayer final : public BagPane {
public:
    static constexpr std::string_view kLayout = "bag/XinFaDetails";
    /// Only methods of this row kind have a screen of their own.
    static constexpr int kStudiedKind = 1;

    XinFaDetailsLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void setEntry(const model::BagEntry& entry) override;
    void refreshUI() override;

    std::optional<std::int64_t> shownId() const { return id_; }
    bool showsFragment() const { return isFragment_; }

private:
    void yanxiButtonClickHandle();
    void btnSaleClick();
    void btnHechengClick();

    std::optional<std::int64_t> id_;
    bool isFragment_ = false;
};

}  // namespace nf::bag
