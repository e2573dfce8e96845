#pragma once
// The declaration of the highest VIP levels: the player writes a line that the whole server sees. The dialog keeps
// the text within its length as it is typed, says what one declaration costs (a free one left, or a declaration
// item from the bag, or that declarations are for the highest levels) and hands the text to the opener's OK handler.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf {

class QKTextField;

class TuhaoPopLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.main.TuhaoPopLayer";
    static constexpr std::string_view kLayout = "common/TuhaoPopLayer";
    /// The length limit in bytes when the opener gives none; the field itself takes up to 1024.
    static constexpr int kDefaultLimit = 40, kFieldBytes = 1024;
    /// How far the dialog rises while the keyboard is up: its top then meets the top of the screen.
    static constexpr float kKeyboardLift = 120;

    /// What one declaration costs: not a big spender, free declarations left, or one item of those owned.
    enum class Cost { None = 0, Free = 1, Item = 2 };
    using OkHandler = std::function<void(const std::string& text)>;

    TuhaoPopLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    /// OK and Cancel each close the dialog first, then call their handler when there is one.
    void setHandlers(OkHandler onOk, std::function<void()> onCancel);
    void setTitle(const std::optional<std::string>& text);
    void setMsg(const std::optional<std::string>& text);
    /// count: free declarations left (Free) or items owned (Item); itemId: the declaration item (Item).
    void setTimesInfo(Cost cost, int count = 0, std::optional<int> itemId = std::nullopt);
    /// The length limit in bytes (absent or 0: 40).
    void setContectMaxLength(std::optional<int> bytes);
    std::string text() const;

private:
    void keepCut(bool filter);

    OkHandler onOk_;
    std::function<void()> onCancel_;
    QKTextField* field_ = nullptr;
    int limit_ = kDefaultLimit;
};

}  // namespace nf
