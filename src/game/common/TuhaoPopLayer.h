#pragma once
// The declaration of the highest VIP levels: the player writes a line that the whole server sees. The dialog keeps
// the text within its length as it is typed, says what one declaration costs (a free one left, or a declaration
// item from the bag, or that declarations are for the highest levels) and hands the text to the opener's OK handler.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/common/kit/TextPopup.h"

namespace nf {

class TuhaoPopLayer final : public kit::TextPopup {
public:
    static constexpr std::string_view kPath = "logic.main.TuhaoPopLayer";
    static constexpr std::string_view kLayout = "common/TuhaoPopLayer";
    /// How far the dialog rises while the keyboard is up: its top then meets the top of the screen.
    static constexpr float kKeyboardLift = 120;

    /// What one declaration costs: not a big spender, free declarations left, or one item of those owned.
    enum class Cost { None = 0, Free = 1, Item = 2 };

    TuhaoPopLayer();
    void initUI(const WidgetPtr& ui) override;

    void setMsg(const std::optional<std::string>& text);
    /// count: free declarations left (Free) or items owned (Item); itemId: the declaration item (Item).
    void setTimesInfo(Cost cost, int count = 0, std::optional<int> itemId = std::nullopt);
};

}  // namespace nf
