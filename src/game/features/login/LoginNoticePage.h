#pragma once
// The page between account and game: the notice, the chosen server and the enter button. From it the player opens
// the server chooser, the client repair, or goes back to the login screen; the enter button logs in through the
// connection manager, and the login answer leads on to character creation when the account has no hero here.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/BaseScene.h"

namespace s2c {
struct LOGIN_RESULT;
}

namespace nf {
class QKButton;
class QKLabel;
class QKTextField;
class QKWidget;
}  // namespace nf

namespace nf::login {

struct ServerRecord;

class LoginNoticePage final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.login.LoginNoticePage";
    static constexpr std::string_view kLayout = "login/LoginNoticePage";
    /// How far the account area rises while the keyboard is open.
    static constexpr float kInputRise = 240;

    LoginNoticePage();
    /// A plain scene holding a new page.
    static std::shared_ptr<BaseScene> scene();

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;

    void initDefault();
    void drawNotice();
    void drawDefaultServerName();
    void onLoginClickHandle();
    void onLoginForPC();
    void onLoginFor3Parts();
    void loginHandle(const s2c::LOGIN_RESULT& result);
    void onSelectServerClickHandle();
    /// The chooser's choice: it becomes the current server (in memory; the enter button saves it).
    void ServerChoice(const ServerRecord& server);
    void onBackLastPage();
    void onKuaiJieXiuFuClick();
    void onKuaiJieFanKuiClick();
    void playEffect();

    /// Selects the second login road; nothing sets it.
    bool mode = false;

private:
    /// Shows the current server's name, taking the default server as current when none is saved yet.
    void showCurrentServer();
    void onKeyboard(bool open);

    QKLabel* area_ = nullptr;
    QKLabel* content_ = nullptr;
    QKButton* login_ = nullptr;
    QKTextField* input_ = nullptr;
    QKWidget* inputArea_ = nullptr;
    float inputAreaY_ = 0;
};

/// The page's scene after a platform logout and the settings' return to login: the login music, and the page.
class LoginNoticeScene final : public BaseScene {
public:
    LoginNoticeScene();
    void onSceneEnter() override;
};

}  // namespace nf::login
