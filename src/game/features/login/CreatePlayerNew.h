#pragma once
// Character creation: the player picks one of the four leading heroes, each shown coming in with its skill, takes a
// random name or types one, may give an invite code, and sends the registration.
#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "framework/core/Timers.h"
#include "game/common/BaseLayer.h"
#include "game/common/BaseScene.h"

namespace s2c {
struct CREATE_PLAYER_RESULT;
struct LOGIN_RESULT;
}  // namespace s2c

namespace nf {
class QKButton;
class QKImage;
class QKLabel;
class QKTextField;
class QKWidget;
class Random;
namespace engine {
class Armature;
}
}  // namespace nf

namespace nf::login {

class CreatePlayerNew final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.login.CreatePlayerNew";
    static constexpr std::string_view kLayout = "login/CreatePlayerNew";
    static constexpr int kButtons = 4;
    static constexpr int kNameLength = 10;
    static constexpr float kSlide = 380, kLeaveFrom = 370, kLeftBehind = 800, kHeroScale = 1.3f, kGroundDrop = 10;
    static constexpr double kTickMs = 66;
    /// Where the name field's ground stands while the keyboard is open.
    static constexpr float kTypingY = 440;
    /// How long a registration may wait for the entry into the game before the player is told and may try again.
    static constexpr double kEntryWaitMs = 8000;

    /// What each button stands for.
    struct Choice {
        int heroId, sex;
        bool male;  // which given-name column
        int previewSkill;
        int classIcon;  // img_role_type<n>: the class the hero fights in (1 attack, 2 defence, 3 cure, 4 control)
    };
    static constexpr std::array<Choice, kButtons> kChoices{
        {{77, 1, true, 7707, 1}, {78, 1, false, 7807, 3}, {79, 0, false, 7907, 4}, {80, 0, true, 8007, 2}}};

    CreatePlayerNew();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;

    void RoleBtnClickHandle(int button);
    void onRoleButtonSelect(int button);
    void playAnimByRoleId(int button);
    void getEffectByRoleId(int button);
    void SaveRoleID(int heroId);
    void ReleaseRoleID();
    void RollBtnClickHandle() { RollName(); }
    void RollName();
    void OkBtnClickHandle();
    void onTianxieClickHandle();
    void createPlayerHandle(const s2c::CREATE_PLAYER_RESULT& result);
    void loginHandle(const s2c::LOGIN_RESULT& result);
    /// No entry came in time: the overlay goes, and a dialog says so; its button logs in again, which enters the game
    /// with the character made (or, when none was, comes back here).
    void entryTimedOut();

    int selectRoleIndex() const { return selectRoleIndex_; }
    QKTextField& nameField() const { return *name_; }
    engine::Armature* heroAnimation() const { return current_.get(); }
    engine::Armature* leavingAnimation() const { return previous_.get(); }

    /// Whether picking a hero after another rolls a new name: a name rolled for the hero before may be of the other
    /// sex, so it gives way to one of the new hero's, and so does an empty field; a name the player typed (one
    /// that is not the last rolled) stays.
    static bool rollsOnPick(int before, int button, std::string_view shown, std::string_view rolled) {
        return before != button && (shown.empty() || shown == rolled);
    }
    /// An integer text: an optional "-", a digit from 1 to 9, then digits; its value when it fits in 32 bits.
    static std::optional<int> integerText(std::string_view text);
    /// The invite code to send: the typed one, else the clipboard's whole text, else the text between its first
    /// two "#"; 0 when none of them is an integer text within 32 bits.
    static int inviteCode(const std::optional<std::string>& typed, const std::optional<std::string>& clipboard);

private:
    void tick();
    void finishSlide();
    void showInviteButton();
    std::shared_ptr<engine::Armature> roleAnimation(int heroId) const;
    void onKeyboard(bool open);

    int selectRoleIndex_ = 0;
    std::array<QKButton*, kButtons> buttons_{};
    QKTextField* name_ = nullptr;
    QKWidget* nameGround_ = nullptr;
    float nameGroundY_ = 0;
    QKImage* roleBig_ = nullptr;
    QKImage* classIcon_ = nullptr;
    QKLabel *desc1_ = nullptr, *desc2_ = nullptr;
    QKWidget* animPanel_ = nullptr;
    std::shared_ptr<engine::Armature> current_, previous_, effect_;
    std::string effectAnimation_, soundFile_;
    double soundDelayMs_ = 0;
    std::set<int> savedIds_;
    std::optional<TimerId> stepTimer_, soundTimer_, entryTimer_;
    void waitForEntry();
    void stopWaitingForEntry();
    float distance_ = 0;
    std::optional<float> speed_;
    std::string rolledName_;
};

/// The scene of character creation: the login music, and the screen.
class CreatePlayerScene final : public BaseScene {
public:
    CreatePlayerScene();
    void onSceneEnter() override;
};

}  // namespace nf::login
