#pragma once
// The first screen of the login road: the account (typed, or from the platform's plugin), the notice fetch, the local
// reminders, and a tap that asks for the server list and opens the notice page.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Timers.h"
#include "game/common/BaseLayer.h"

namespace nf {
class QKTextField;
class QKWidget;
namespace data {
class EventsTable;
}
}  // namespace nf

namespace nf::login {

class LoginLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "login/LoginLayer";
    static constexpr double kPollMs = 40;
    /// How far the account area rises while the keyboard is open.
    static constexpr float kInputRise = 300;
    static constexpr std::string_view kChannel = "win2015";
    /// The desktop build's own version, sent with the server-list query.
    static constexpr std::string_view kAppVersion = "1.0.0";

    LoginLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;

    void initDefault();
    void onSelectAccountClickHandle();
    void enterNextPage();
    void GongGao();
    void registerNotification();
    void showWebViewNotice();
    void playEffect();
    void hideEffect();
    void requestServerList();

    /// The server-list address: system 0 desktop, 1 iOS, 2 Android; channel and user id left out when empty; every
    /// value percent-encoded.
    static std::string serverListUrl(std::string_view base, int system, std::string_view channel,
                                     std::string_view userId, std::string_view appVersion);
    /// What the account field keeps when the keyboard closes: ASCII letters and digits, in order.
    static std::string filterAccount(std::string_view text);

    struct LocalTimer {
        std::int64_t time = 0;
        std::string text, key;
    };
    /// The reminders to schedule at `now` (device seconds): a daily row at its next time today or tomorrow, a dated
    /// row only when still ahead.
    static std::vector<LocalTimer> notificationsFor(const data::EventsTable& events, std::int64_t now);

    bool polling() const { return pollTimer_.has_value(); }

private:
    void onKeyboard(bool open);
    void stopPolling();

    QKTextField* input_ = nullptr;
    QKWidget* inputArea_ = nullptr;
    float inputAreaY_ = 0;
    std::optional<TimerId> pollTimer_;
};

}  // namespace nf::login
