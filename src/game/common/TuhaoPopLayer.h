#pragma once
// The declaration of the highest VIP levels: the player writes a line that the whole server sees. The dialog takes
// the text up to a length, says what one declaration costs (a free one left, or a declaration item from the bag)
// and hands the text to the opener's OK handler.
#include <functional>
#include <optional>
#include <string>

#include "game/common/BaseLayer.h"

namespace nf {

class QKTextField;

class TuhaoPopLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.main.TuhaoPopLayer";
    static constexpr std::string_view kLayout = "common/TuhaoPopLayer";

    /// What one declaration costs: nothing is said, free declarations left, or one item of those owned.
    enum class Cost { None = 0, Free = 1, Item = 2 };
    using OkHandler = std::function<void(const std::string& text)>;

    TuhaoPopLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    /// OK closes the dialog and hands the text to onOk; a cancel handler replaces the closing.
    void setHandlers(OkHandler onOk, std::function<void()> onCancel);
    void setTitle(const std::optional<std::string>& text);
    void setMsg(const std::optional<std::string>& text);
    /// count: free declarations left (Free) or items owned (Item); itemId: the declaration item (Item).
    void setTimesInfo(Cost cost, int count = 0, std::optional<int> itemId = std::nullopt);
    /// The longest text the field takes, in characters; absent or 0: no limit.
    void setContectMaxLength(std::optional<int> characters);
    std::string text() const;

private:
    OkHandler onOk_;
    std::function<void()> onCancel_;
    QKTextField* field_ = nullptr;
};

}  // namespace nf
