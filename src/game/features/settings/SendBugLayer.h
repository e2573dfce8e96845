#pragma once
// Feedback to the team: a text of at most kMaxCharacters characters (counted in UTF-8 characters, not bytes).
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf {
class QKTextField;
}

namespace nf::settings {

class SendBugLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.setting.SendBugLayer";
    static constexpr std::string_view kLayout = "settings/SendBugLayer";
    static constexpr int kMaxCharacters = 200;

    SendBugLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    /// Sends the report; an empty (or blank) one is refused with a toast.
    void send();

private:
    void showCount();
    QKTextField* input_ = nullptr;
};

}  // namespace nf::settings
