#pragma once
// Editing the guild notice or declaration: the text shown above the field follows what is typed, held to the limit in
// bytes; when the keyboard goes, characters the server cannot keep are dropped. OK hands on the text shown.
#include <optional>
#include <string>

#include "game/common/kit/TextPopup.h"

namespace nf {
class QKLabel;
}

namespace nf::guild {

class NoticePop final : public kit::TextPopup {
public:
    static constexpr std::string_view kPath = "logic.faction.NoticePop";
    static constexpr std::string_view kLayout = "guild/NoticePop";
    /// How far the box rises while the keyboard is up.
    static constexpr float kKeyboardLift = 200;

    NoticePop();
    void initUI(const WidgetPtr& ui) override;

    void setBtnHandle(OkHandler onOk, std::function<void()> onCancel) {
        setHandlers(std::move(onOk), std::move(onCancel));
    }
    void setMsg(const std::optional<std::string>& text);
    std::string text() const override;

private:
    void onCut(const std::string& text) override;

    QKLabel* shown_ = nullptr;
};

}  // namespace nf::guild
