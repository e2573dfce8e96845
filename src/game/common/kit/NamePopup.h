#pragma once
// The shape of a popup that asks for a name: one text field held to a length, with its placeholder, that rises above
// the keyboard with the box around it; a close button; and an OK button that refuses an empty name with the
// placeholder's text and otherwise hands the name on. A popup says what a name does:
//
//     class ReNameLayer final : public kit::NamePopup {
//         ReNameLayer() : NamePopup("profile/ReNameLayer", {"playernameInput", 10, "ReNameLayer_input"}) {}
//         void submitName(const std::string& name) override { ... }
//     };
#include <cstdint>
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf {
class QKTextField;
}

namespace nf::kit {

class NamePopup : public BaseLayer {
public:
    /// The layout's name field, the characters it holds, and the text key of its placeholder.
    struct Field {
        std::string_view widget;
        int maxLength = 0;
        std::string_view placeholder;
    };
    /// How far the box ("content") rises while the keyboard is up.
    static constexpr float kKeyboardLift = 100;

    void initUI(const WidgetPtr& ui) override;
    /// Binds "btn_close" (closes the popup), "btn_ok" (btnOkClickHandle) and the keyboard lift.
    void registerEvents() override;

    /// What "btn_ok" does; submit unless a popup says otherwise.
    virtual void btnOkClickHandle() { submit(); }
    /// The typed name to submitName, or the placeholder's toast when nothing is typed.
    void submit();

protected:
    NamePopup(std::string layout, Field field);
    /// A name that is not empty.
    virtual void submitName(const std::string& name) = 0;
    /// Writes what the rename costs into "txt_cost": the token (the item whose id the first constant holds) when the
    /// bag has one, else the sycee price of the second constant. Sends only when the price is covered
    /// (submitPaid): a price the player lacks opens the shortage dialog.
    void showCost(std::string_view tokenConstant, std::string_view syceeConstant);
    bool syceeCovered() const;
    /// The sycee price, -1 when the token pays.
    std::int64_t syceeCost() const { return syceeCost_; }
    QKTextField& field() const { return *field_; }

private:
    Field spec_;
    QKTextField* field_ = nullptr;
    QKWidget* content_ = nullptr;
    std::int64_t syceeCost_ = -1;
};

}  // namespace nf::kit
