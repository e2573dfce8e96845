#pragma once
// The older character creation screen: the same choice and registration as CreatePlayerNew on a simpler layout,
// with a hero's head on each button, a marker on the chosen one and a choose effect in place of the animated hero.
// Nothing in the login road opens it; it stays available by its module path.
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"

namespace s2c {
struct CREATE_PLAYER_RESULT;
struct LOGIN_RESULT;
}  // namespace s2c

namespace nf {
class QKTextField;
class QKWidget;
}  // namespace nf

namespace nf::login {

class CreatePlayerLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.login.CreatePlayerLayer";
    static constexpr std::string_view kLayout = "login/CreatePlayerLayer";
    /// Where the name field's ground stands while the keyboard is open.
    static constexpr float kTypingY = 165;

    CreatePlayerLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;

    void RoleBtnClickHandle(int button);
    void RollName();
    void OkBtnClickHandle();
    void playChooseAction(int button);
    void createPlayerHandle(const s2c::CREATE_PLAYER_RESULT& result);
    void loginHandle(const s2c::LOGIN_RESULT& result);
    int selectRoleIndex() const { return selectRoleIndex_; }

private:
    int selectRoleIndex_ = 0;
    QKTextField* name_ = nullptr;
    QKWidget* nameGround_ = nullptr;
    float nameGroundY_ = 0;
    std::string rolledName_;  // the last name rolled, told apart from one the player typed
};

}  // namespace nf::login
