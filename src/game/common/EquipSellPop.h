#pragma once
// Confirms the sale of the selected equipment pieces and sends it. The popup closes at once; the opener's handler
// waits for the server and runs only when the sale went through.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/common/BaseLayer.h"

namespace nf {

class EquipSellPop final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.common.EquipSellPop";
    static constexpr std::string_view kLayout = "common/EquipSellPop";
    /// Equipment instance id -> sell it.
    using Selection = std::map<std::int64_t, bool>;

    EquipSellPop();
    /// The layout comes from the opener.
    void initLayer() override {}
    void setUIConfig(std::string_view layoutPath) { init(layoutPath); }
    void setDataTable(Selection selection) { selection_ = std::move(selection); }
    void setMsg(const std::optional<std::string>& text);
    /// With a text the red line shows it; without one it hides.
    void setMsgRed(const std::optional<std::string>& text);
    void setBtnOkText(const std::optional<std::string>& text);
    void setBtnCancelText(const std::optional<std::string>& text);
    void setData(std::any value) { data_ = std::move(value); }
    /// onSold runs once the server sold the pieces; onCancel after the popup closed on cancel.
    void setBtnHandle(std::function<void()> onSold, std::function<void()> onCancel = nullptr);

    /// The ids the selection marks for sale, in ascending order.
    static std::vector<std::int64_t> selectedIds(const Selection& selection);

private:
    Selection selection_;
    std::any data_;
};

}  // namespace nf
