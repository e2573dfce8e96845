#pragma once
// The shape of a popup in which a player writes one text: a field held to a limit in bytes while it is typed (a longer
// text keeps its first half as many characters), cleaned of what the server cannot keep when the keyboard goes, and
// lifted with its box above the keyboard; OK and Cancel close the popup first and then call their handler.
//
//     class NoticePop final : public kit::TextPopup {
//         NoticePop() : TextPopup("guild/NoticePop", {"playernameInput", "bg", 200}) {}
//     };
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf {
class QKTextField;
}

namespace nf::kit {

class TextPopup : public BaseLayer {
public:
    /// The limit when the opener gives none; the field itself takes up to 1024 bytes.
    static constexpr int kDefaultLimit = 40, kFieldBytes = 1024;
    using OkHandler = std::function<void(const std::string& text)>;
    struct Field {
        std::string_view widget;
        /// What rises with the field while the keyboard is up, and by how much.
        std::string_view box;
        float lift = 0;
    };

    void initUI(const WidgetPtr& ui) override;
    /// Binds "btn_ok", "btn_cancel" and the field.
    void registerEvents() override;

    void setHandlers(OkHandler onOk, std::function<void()> onCancel);
    void setTitle(const std::optional<std::string>& text);
    /// The limit in bytes (absent or 0: 40).
    void setContectMaxLength(std::optional<int> bytes);
    /// The text that OK hands on.
    virtual std::string text() const;

protected:
    TextPopup(std::string layout, Field field);
    QKTextField& field() const { return *field_; }
    /// The text as cut (and cleaned when the keyboard went), after the field holds it.
    virtual void onCut(const std::string& /*text*/) {}

private:
    void keepCut(bool filter);

    Field spec_;
    OkHandler onOk_;
    std::function<void()> onCancel_;
    QKTextField* field_ = nullptr;
    int limit_ = kDefaultLimit;
};

}  // namespace nf::kit
