/*
 * Lets the player pick a hero, take a rolled name or type one, and register the character. Each
 * pick goes through RoleBtnClickHandle, which keeps the choice in selectRoleIndex_ and may roll a
 * name to suit the hero. The confirm button checks choice, name, hero row and connection in that
 * order before LoginManager gets the registration. The answers come back as events: a refusal
 * takes the loading overlay down and toasts, while a success leaves the overlay up unless the
 * login reports that there is no character.
 */
#include "game/features/login/CreatePlayerLayer.h"

#include "engine/AudioPlayer.h"
#include "framework/core/Random.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingView.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/KeyboardLift.h"
#include "game/connection/CommonManager.h"
#include "game/data/LoginTables.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/features/login/CreatePlayerNew.h"
#include "game/features/login/LoginManager.h"
#include "messages/login.h"
#include "widgets/QKArmature.h"
#include "widgets/QKImage.h"
#include "widgets/QKTextField.h"

namespace nf::login {
namespace {

ScreenRegistration<CreatePlayerLayer> createPlayerLayerRegistration{std::string(CreatePlayerLayer::kPath)};

// Buttons count from 1 and kChoices from 0, so button 3 reads entry 2. Button 0, the value for no
// choice, would wrap to a huge index, which is why callers test selectRoleIndex_ first.
const CreatePlayerNew::Choice& choiceOf(int button) {
    return CreatePlayerNew::kChoices[static_cast<std::size_t>(button - 1)];
}

}  // namespace

CreatePlayerLayer::CreatePlayerLayer() : BaseLayer(std::string(kLayout)) { setClassName("CreatePlayerLayer"); }

void CreatePlayerLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    name_ = find<QKTextField>("playernameInput");
    name_->setMaxLengthEnabled(true);
    name_->setMaxLength(CreatePlayerNew::kNameLength);
    name_->setFontSize(26);
    name_->setFontFillColor({43, 36, 32});
    name_->setPlaceHolder(data::text("createPlayer_name_hint"));
    name_->setTextVerticalAlignment(TextVAlign::Center);
    nameGround_ = find("Image_CreatePlayerLayer_1");
    nameGroundY_ = nameGround_->getPositionY();
    for (int i = 1; i <= CreatePlayerNew::kButtons; ++i) {
        auto* icon = find<QKImage>("btn_role_" + std::to_string(i) + ".img_icon");
        icon->setName("img_icon_" + std::to_string(i));
        // A hero without a row still gets a picture, the same one on whichever button;
        // OkBtnClickHandle refuses to register him.
        const auto* hero = data::RoleData().objectByID(choiceOf(i).heroId);
        icon->setTexture(hero ? hero->getHeadPath() : std::string("ui_new/createplayer/g1.png"));
        icon->setSize({96, 96});
    }
    find("role_big")->setOpacity(90);
    // This pick finds selectRoleIndex_ at 0, so it rolls the first name as well.
    RoleBtnClickHandle(1);
}

void CreatePlayerLayer::registerEvents() {
    for (int i = 1; i <= CreatePlayerNew::kButtons; ++i) {
        auto* button = find("btn_role_" + std::to_string(i));
        onClick(*button, [this, i] { RoleBtnClickHandle(i); });
    }
    onClick("btn_roll", [this] { RollName(); });
    onClick("createOkBtn", [this] { OkBtnClickHandle(); });
    listen(LoginManager::CREATE_PLAYER_RESULT, [this](const s2c::CREATE_PLAYER_RESULT& r) { createPlayerHandle(r); });
    listen(LoginManager::LOGIN_RESULT, [this](const s2c::LOGIN_RESULT& r) { loginHandle(r); });
    // The field's callbacks, and the delayed return of the ground, capture this; the weak scope
    // lets them do nothing once the layer is gone.
    const auto alive = scope().weak();
    // Only a keyboard drawn over the window (a phone's) needs the name raised; on the desktop it stays put.
    name_->addZQListener(QKTEXTFIELD_ATTACH, [this, alive](QKWidget&) {
        if (!alive.expired() && QKTextField::keyboardOnScreen()) nameGround_->setPositionY(kTypingY);
    });
    name_->addZQListener(QKTEXTFIELD_DETACH, [this, alive](QKWidget&) {
        if (alive.expired()) return;
        kit::afterKeyboardGoes(*name_, [this, alive] {
            if (!alive.expired()) nameGround_->setPositionY(nameGroundY_);
        });
    });
}

// The two keyboard listeners were put on the field directly, so they are taken off by hand. The
// test covers a layer whose initUI never ran.
void CreatePlayerLayer::removeEvents() {
    if (name_) {
        name_->removeZQListener(QKTEXTFIELD_ATTACH);
        name_->removeZQListener(QKTEXTFIELD_DETACH);
    }
    BaseLayer::removeEvents();
}

void CreatePlayerLayer::RoleBtnClickHandle(int button) {
    if (button < 1 || button > CreatePlayerNew::kButtons) return;
    const int before = selectRoleIndex_;
    // Must be set before RollName, which reads the new index to choose between male and female
    // names.
    selectRoleIndex_ = button;
    auto* chosen = find("btn_role_" + std::to_string(button));
    find("img_choice")->setPositionX(chosen->getPositionX());
    find<QKImage>("role_big")->setTexture("ui_new/createplayer/role_" + std::to_string(button) + ".png");
    if (before == 0 || CreatePlayerNew::rollsOnPick(before, button, name_->getText(), rolledName_)) RollName();
    playChooseAction(button);
}

void CreatePlayerLayer::playChooseAction(int button) {
    auto* panel = find("panel_effect");
    // The effect of the pick before is stopped by its name, so quick picks do not pile up on the
    // panel.
    kit::EffectPlayer::stop(*panel, "choose");
    if (auto* effect =
            kit::EffectPlayer::play(*panel, "effect/createroleaction.xml", {.loop = false, .name = "choose"}))
        effect->playByIndex(button - 1, -1, -1, 0);
    if (auto* audio = engine::AudioPlayer::current()) audio->playEffect("sound/bgmusic/choose.mp3");
}

// When no name can be drawn, the field and rolledName_ both keep what they had.
void CreatePlayerLayer::RollName() {
    if (selectRoleIndex_ == 0) return;
    if (auto name = data::randomName(choiceOf(selectRoleIndex_).male, the<LooksRandom>())) {
        name_->setText(*name);
        rolledName_ = std::move(*name);
    }
}

void CreatePlayerLayer::OkBtnClickHandle() {
    if (selectRoleIndex_ == 0) return (void)toastMessage(data::text("createPlayer_check_player"));
    const std::string name = name_->getText();
    if (name.empty()) return (void)toastMessage(data::text("createPlayer_input_player"));
    const auto& choice = choiceOf(selectRoleIndex_);
    if (!data::RoleData().objectByID(choice.heroId)) return (void)toastMessage(data::text("createPlayer_not_player"));
    auto& connection = the<connection::CommonManager>();
    // Without a connection the press only starts a login; nothing is registered until the player
    // presses again.
    if (!connection.getConnectionStatus()) return connection.loginServer();
    // This screen gives no invite code.
    the<LoginManager>().regist({name, choice.sex, choice.heroId, 0, std::nullopt});
}

// An answer without a status code counts as a failure. On success the overlay stays up, since the
// login result is still to come.
void CreatePlayerLayer::createPlayerHandle(const s2c::CREATE_PLAYER_RESULT& result) {
    if (result.statusCode.value_or(-1) == 0) return;
    if (auto* view = loadingView()) view->hideLoading();
    toastMessage(data::text("createPlayer_create_fail"));
}

void CreatePlayerLayer::loginHandle(const s2c::LOGIN_RESULT& result) {
    if (result.statusCode.value_or(-1) == 0) {
        // A login that succeeds without a character has to free the screen, or the overlay would
        // block creating one.
        if (result.empty.value_or(false))
            if (auto* view = loadingView()) view->hideAllLoading();
        return;
    }
    if (auto* view = loadingView()) view->hideAllLoading();
    toastMessage(data::text("common_login_fail"));
}

}  // namespace nf::login
