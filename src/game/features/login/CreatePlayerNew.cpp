/*
 * Lets the player pick a hero shown as an animated figure, name him and register, then waits for
 * the entry into the game. A pick runs from RoleBtnClickHandle to playAnimByRoleId, which swaps
 * the figures and starts a chain of one-shot ticks: the old hero may slide out, the new one slides
 * in, and finishSlide plays his skill effect and sound. OkBtnClickHandle sends the registration
 * and starts the entry timer, which the login events stop on a failure or when no character
 * exists. removeUI ends the timers before it drops the figures they use. A small scene hosts the
 * layer and plays the login music.
 */
#include "game/features/login/CreatePlayerNew.h"

#include <cmath>
#include <limits>

#include "engine/Armature.h"
#include "engine/AudioPlayer.h"
#include "framework/core/Random.h"
#include "framework/core/SceneManager.h"
#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/common/LoadingView.h"
#include "game/common/ReconnectLayer.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/KeyboardLift.h"
#include "game/connection/CommonManager.h"
#include "game/data/BaseDataManager.h"
#include "game/data/GameEnums.h"
#include "game/data/HeroRowTables.h"
#include "game/data/LoginTables.h"
#include "game/data/RoleTable.h"
#include "game/data/RuleTables.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/Texts.h"
#include "game/data/TimeUtil.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/features/login/LoginManager.h"
#include "game/features/login/LoginScene.h"
#include "game/fight/view/FighterArmature.h"
#include "game/model/MainPlayer.h"
#include "host/Clipboard.h"
#include "messages/login.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTextField.h"

namespace nf::login {
namespace {

ScreenRegistration<CreatePlayerNew> createPlayerNewRegistration{std::string(CreatePlayerNew::kPath)};
// The comma expression registers the scene while the program's static objects are set up; the
// constant exists only to make that call happen.
const bool createSceneRegistered =
    (SceneManager::registerScene(std::string(SceneType::CREATEPLAYER),
                                 [](const SceneData&) { return std::make_shared<CreatePlayerScene>(); }),
     true);

constexpr float kFieldFont = 28;
constexpr std::uint8_t kPosterOpacity = 70;

// Button 3 shows g3.png while selected and g3b.png otherwise.
std::string buttonPicture(int button, bool selected) {
    return "ui_new/createplayer/g" + std::to_string(button) + (selected ? "" : "b") + ".png";
}

// Takes the pointer by reference and leaves it null, because the slide steps read a null previous_
// as no hero leaving. A null pointer is accepted.
void dropNode(std::shared_ptr<engine::Armature>& node) {
    if (node) node->removeFromParent();
    node.reset();
}

}  // namespace

CreatePlayerNew::CreatePlayerNew() : BaseLayer(std::string(kLayout)) { setClassName("CreatePlayerNew"); }

void CreatePlayerNew::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (int i = 0; i < kButtons; ++i)
        buttons_[static_cast<std::size_t>(i)] = find<QKButton>("Button_CreatePlayerNew_" + std::to_string(i + 1));
    name_ = find<QKTextField>("playernameInput");
    name_->setMaxLengthEnabled(true);
    name_->setMaxLength(kNameLength);
    name_->setFontSize(kFieldFont);
    name_->setFontFillColor({43, 36, 32});
    name_->setPlaceHolder(data::text("createPlayer_name_hint"));
    name_->setTextVerticalAlignment(TextVAlign::Center);
    nameGround_ = find("bg_name");
    nameGroundY_ = nameGround_->getPositionY();
    roleBig_ = find<QKImage>("role_big");
    roleBig_->setOpacity(kPosterOpacity);
    classIcon_ = find<QKImage>("Img_zhiye");
    desc1_ = find<QKLabel>("TextDesc1");
    desc2_ = find<QKLabel>("TextDesc2");
    animPanel_ = find("anim_panel");

    // The first choice is drawn from the server's clock, so that it differs from one visit to the next.
    auto& random = the<LooksRandom>();
    // A negative clock is raised to 0 first, since converting a negative double to an unsigned
    // integer is undefined. Fractions of a second are dropped, so two visits within the same
    // second get the same seed.
    random.reseed(static_cast<std::uint64_t>(std::max(0.0, std::floor(data::GetGameTime()))));
    // The remainder is taken before 1 is added, so the result lies between 1 and kButtons. With
    // five buttons, a draw of 0.414 gives 42, remainder 2 and so button 3.
    const int first = 1 + static_cast<int>(std::ceil(100 * random.next())) % kButtons;
    RoleBtnClickHandle(first);
    // Needed here because RoleBtnClickHandle does not roll on the first pick, when no button was
    // selected before.
    RollName();
    showInviteButton();

    kit::EffectPlayer::play(*find("panel_center"), "effect/main_flower.xml", {.at = {480, 0}, .z = 5});
}

// The button stays hidden while there is no MainPlayer. It is judged again whenever the server
// switches arrive, which may be after the screen has opened.
void CreatePlayerNew::showInviteButton() {
    const auto* player = Game::current().find<model::MainPlayer>();
    find("btn_tianxie")->setVisible(player && player->getServerSwitchStatue(data::ServerSwitchType::JiaYuan));
}

void CreatePlayerNew::registerEvents() {
    for (int i = 0; i < kButtons; ++i)
        onClick(*buttons_[static_cast<std::size_t>(i)], [this, i] { RoleBtnClickHandle(i + 1); });
    onClick("Btn_rename", [this] { RollBtnClickHandle(); });
    onClick("Btn_star", [this] { OkBtnClickHandle(); });
    onClick("btn_tianxie", [this] { onTianxieClickHandle(); });
    // A tap anywhere on the screen closes the keyboard.
    onClick(*ui(), [this] { name_->closeIME(); });
    // The tap that closes the keyboard lands on the root widget, so the root has to take touches.
    ui()->setTouchEnabled(true);
    listen(LoginManager::CREATE_PLAYER_RESULT, [this](const s2c::CREATE_PLAYER_RESULT& r) { createPlayerHandle(r); });
    listen(LoginManager::LOGIN_RESULT, [this](const s2c::LOGIN_RESULT& r) { loginHandle(r); });
    listen(model::MainPlayer::SERVER_SWITCH_INFO_RESULT, [this] { showInviteButton(); });
    // Lets the field's callbacks see that the layer's scope has ended before they use this.
    const auto alive = scope().weak();
    name_->addZQListener(QKTEXTFIELD_ATTACH, [this, alive](QKWidget&) {
        if (!alive.expired()) onKeyboard(true);
    });
    name_->addZQListener(QKTEXTFIELD_DETACH, [this, alive](QKWidget&) {
        if (!alive.expired()) onKeyboard(false);
    });
}

void CreatePlayerNew::onKeyboard(bool open) {
    // Only a keyboard drawn over the window (a phone's) needs the name raised; on the desktop it stays put.
    if (open) {
        if (QKTextField::keyboardOnScreen()) nameGround_->setPositionY(kTypingY);
        return;
    }
    // The ground returns only after the keyboard has gone, so this runs later and checks again
    // that the layer still lives.
    kit::afterKeyboardGoes(*name_, [this, alive = scope().weak()] {
        if (!alive.expired()) nameGround_->setPositionY(nameGroundY_);
    });
}

void CreatePlayerNew::removeEvents() {
    if (name_) {
        name_->removeZQListener(QKTEXTFIELD_ATTACH);
        name_->removeZQListener(QKTEXTFIELD_DETACH);
    }
    BaseLayer::removeEvents();
}

// Timers go first, because their callbacks use this layer and its figures. The figures leave their
// parents before the base class takes the interface down.
void CreatePlayerNew::removeUI() {
    auto& director = the<Director>();
    for (auto* timer : {&stepTimer_, &soundTimer_, &entryTimer_}) {
        if (*timer) director.removeTimer(**timer);
        timer->reset();
    }
    ReleaseRoleID();
    dropNode(effect_);
    dropNode(current_);
    dropNode(previous_);
    BaseLayer::removeUI();
}

// Numbers outside 1 to kButtons are ignored. The index is stored before RollName, which reads it
// to choose male or female names; rolledName_ is passed so that a name the player typed can be
// told from a rolled one.
void CreatePlayerNew::RoleBtnClickHandle(int button) {
    if (button < 1 || button > kButtons) return;
    const int before = selectRoleIndex_;
    selectRoleIndex_ = button;
    onRoleButtonSelect(button);
    if (before != 0 && rollsOnPick(before, button, name_->getText(), rolledName_)) RollName();
    roleBig_->setTexture("ui_new/createplayer/role_" + std::to_string(button) + ".png");
}

void CreatePlayerNew::onRoleButtonSelect(int button) {
    for (int i = 1; i <= kButtons; ++i)
        buttons_[static_cast<std::size_t>(i - 1)]->setTextureNormal(buttonPicture(i, i == button));
    const Choice& choice = kChoices[static_cast<std::size_t>(button - 1)];
    classIcon_->setTexture("ui_new/common/img_role_type" + std::to_string(choice.classIcon) + ".png");
    playAnimByRoleId(button);
}

// A hero without a row, or whose figure cannot be built, gets the standard rig, because
// playAnimByRoleId uses the result without a null test.
std::shared_ptr<engine::Armature> CreatePlayerNew::roleAnimation(int heroId) const {
    // The hero's fight figure: its rig, head, weapon and robe colour by its picture's look.
    const auto* role = data::RoleData().objectByID(heroId);
    auto figure = role ? fight::createFighterArmature(role->image, "standard") : nullptr;
    if (!figure) figure = engine::Armature::load("rig/standard.json", "standard");
    return figure;
}

// Swaps the hero shown for the button's one. At most two figures exist at a time, current_ and the
// leaving previous_. If a third is picked while one still leaves, that one is dropped at once and
// the hero in the middle becomes the leaving one.
void CreatePlayerNew::playAnimByRoleId(int button) {
    const Choice& choice = kChoices[static_cast<std::size_t>(button - 1)];
    // 1. The last skill effect and any older leaving hero go; the hero shown becomes the leaving one.
    dropNode(effect_);
    dropNode(previous_);
    previous_ = std::move(current_);
    if (previous_) {
        // He may still be hidden, if he was waiting for the hero before him to slide out. His
        // listener is removed so that it cannot switch him to standing while he moves away.
        previous_->setVisible(true);
        previous_->setMovementListener(nullptr);
        previous_->play("move", 1);
    }
    // 2. The new hero, at the area's origin, with its ground under it.
    current_ = roleAnimation(choice.heroId);
    current_->setScale(kHeroScale);
    current_->setPosition({0, 0});
    animPanel_->addChild(current_);
    current_->play("nuji", 0);
    SaveRoleID(choice.heroId);
    auto ground = engine::Armature::load("effect/main_role2.xml", "main_role2_anim");
    ground->setPosition({current_->getContentSize().width / 2, -kGroundDrop});
    // As a child of the hero the ground slides and disappears with him; the negative order draws
    // it behind him.
    current_->addChild(ground, -1);
    ground->play("animation", 1);
    // The listener is held by the figure itself, so it keeps a reference that must be locked; a
    // shared pointer would make the figure own itself and never be freed.
    const engine::NodeRef hero(current_);
    current_->setMovementListener([hero](engine::Armature::MovementEvent event, const std::string& movement) {
        // When the opening animation completes, the hero goes over to standing. The test on the
        // name keeps the standing animation from being restarted by its own completion.
        auto figure = hero.lock<engine::Armature>();
        if (figure && event == engine::Armature::MovementEvent::Complete && movement != "stand")
            figure->play("stand", 1);
    });
    // 3. The button's skill effect, and no timer of the last choice left.
    getEffectByRoleId(button);
    if (effect_) {
        effect_->setVisible(false);
        animPanel_->addChild(effect_);
    }
    auto& director = the<Director>();
    for (auto* timer : {&stepTimer_, &soundTimer_, &entryTimer_}) {
        if (*timer) director.removeTimer(**timer);
        timer->reset();
    }
    // 4. A leaving hero far enough in slides out first; one still coming in goes at once.
    distance_ = kSlide;
    // speed_ holds a value just while an old hero slides out, and tick uses it to tell the two
    // phases apart. The new hero stays hidden until that phase ends.
    speed_.reset();
    if (previous_ && previous_->getPositionX() >= kLeaveFrom) {
        speed_ = 1;
        current_->setVisible(false);
    } else {
        dropNode(previous_);
    }
    tick();
}

// One step of the slide. While speed_ is set it triples, giving 3, 9, 27, 81 and so on, and
// distance_ waits untouched. After that distance_ halves on each step and is added to the new
// hero's position: a start of 100 would give 50, 25, 12, 6, 3 and 1, then 0 ends the slide 97
// further right.
void CreatePlayerNew::tick() {
    stepTimer_.reset();
    if (speed_)
        *speed_ *= 3;
    else
        distance_ = std::floor(distance_ / 2);
    if (distance_ <= 0) return finishSlide();
    if (previous_ && speed_) {
        previous_->setPositionX(previous_->getPositionX() + *speed_);
        // The speed, not the position, decides when the old hero is gone. Were the limit 100, he
        // would go on the fifth step, at speed 243. The new hero is shown in the same step but
        // first moves in the next one.
        if (*speed_ > kLeftBehind) {
            dropNode(previous_);
            speed_.reset();
            current_->setVisible(true);
        }
    } else if (!previous_) {
        current_->setPositionX(current_->getPositionX() + distance_);
    }
    // Each step books the next as a one-shot timer, so removing stepTimer_ is enough to stop the
    // whole slide.
    stepTimer_ = addTimer(kTickMs, 1, [this](double) { tick(); });
}

// Without a skill effect the hero is left as he is. Otherwise the effect is placed only now,
// because the hero's final position is known only when the slide has ended.
void CreatePlayerNew::finishSlide() {
    dropNode(previous_);
    if (!effect_ || !current_) return;
    current_->play(effectAnimation_, 0);
    effect_->setPosition(current_->getPosition());
    effect_->setVisible(true);
    effect_->play("animation", 0);
    // The file name is copied into the callback, so a later pick that changes soundFile_ does not
    // change a sound already waiting.
    auto playSound = [file = soundFile_](double) {
        if (auto* audio = engine::AudioPlayer::current()) audio->playEffect(file);
    };
    // Fights run at speed 1 until the fight controller says otherwise.
    if (soundDelayMs_ > 0)
        soundTimer_ = addTimer(soundDelayMs_, 1, playSound);
    else
        playSound(0);
}

// Speaks the hero's voice and sets the texts at once, but only prepares the skill effect. The
// effect's animation, sound file and delay are set together with effect_, so they belong to this
// button only while effect_ is not null; finishSlide tests it before reading them.
void CreatePlayerNew::getEffectByRoleId(int button) {
    const Choice& choice = kChoices[static_cast<std::size_t>(button - 1)];
    auto* audio = engine::AudioPlayer::current();
    if (audio) audio->stopAllEffects();
    if (const auto voice = data::RoleSoundData().voiceFile(choice.heroId, std::nullopt, the<LooksRandom>());
        voice && audio)
        audio->playEffect(*voice);
    desc1_->setText(data::textListAt("createPlayer_namelist", button));
    desc2_->setText(data::textListAt("createPlayer_desc", button));
    // Only the pointer is let go here: playAnimByRoleId has already taken the old effect off its
    // panel. From here each early return means the button has no effect.
    effect_.reset();
    const auto* skill = data::db().GetSkillBaseInfo(choice.previewSkill);
    const auto* display = skill ? data::SkillDisplayData().objectByID(skill->display_id) : nullptr;
    // An effect is shown only with a sound: a skill that lacks either one, or whose sound is "0",
    // gets neither.
    if (!display || display->attackEffects.empty() || display->attackSound.empty() || display->attackSound == "0")
        return;
    const std::string& name = display->attackEffects.front();
    auto effect = engine::Armature::load("effect/" + name + ".xml", name + "_anim");
    if (effect->isEmpty()) return;
    effect_ = std::move(effect);
    effectAnimation_ = display->attackAnim;
    soundFile_ = "sound/skill/" + display->attackSound + ".mp3";
    soundDelayMs_ = display->attackSoundTime;
}

// The ids form a set, so a hero picked twice is kept once; removeUI clears them.
void CreatePlayerNew::SaveRoleID(int heroId) { savedIds_.insert(heroId); }

void CreatePlayerNew::ReleaseRoleID() { savedIds_.clear(); }

// If no name can be drawn, the field and rolledName_ both keep what they had.
void CreatePlayerNew::RollName() {
    if (selectRoleIndex_ == 0) return;
    const Choice& choice = kChoices[static_cast<std::size_t>(selectRoleIndex_ - 1)];
    if (auto name = data::randomName(choice.male, the<LooksRandom>())) {
        name_->setText(*name);
        rolledName_ = std::move(*name);
    }
}

// Reads a whole text as a 32-bit integer, with an optional minus sign. The first digit must be 1
// to 9, so "0", "007", "-", "+5" and a text with spaces all give nothing.
std::optional<int> CreatePlayerNew::integerText(std::string_view text) {
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) at = 1;
    if (at >= text.size() || text[at] < '1' || text[at] > '9') return std::nullopt;
    long long value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') return std::nullopt;
        value = value * 10 + (text[at] - '0');
        // Stopping here keeps the next multiplication far from overflowing. The bound is one above
        // the largest int so that -2147483648 still passes; the positive 2147483648 is refused by
        // the range test below.
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    // Outside 32 bits is no code, below as well as above.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

// Takes the first source that yields a number: the typed code, the whole clipboard, then the part
// between the clipboard's first two # signs. A typed text that is no number falls through to the
// clipboard. From "join #123# now" the signs at 5 and 9 cut out "123". The result is 0 when
// nothing fits.
int CreatePlayerNew::inviteCode(const std::optional<std::string>& typed, const std::optional<std::string>& clipboard) {
    if (typed)
        if (const auto code = integerText(*typed)) return *code;
    if (!clipboard) return 0;
    if (const auto code = integerText(*clipboard)) return *code;
    const auto first = clipboard->find('#');
    const auto second = first == std::string::npos ? first : clipboard->find('#', first + 1);
    if (second == std::string::npos) return 0;
    return integerText(std::string_view(*clipboard).substr(first + 1, second - first - 1)).value_or(0);
}

// Each check toasts its own reason and stops. The connection is tested last, so a login is started
// only for input that could be registered.
void CreatePlayerNew::OkBtnClickHandle() {
    if (selectRoleIndex_ == 0) return (void)toastMessage(data::text("createPlayer_check_player"));
    const std::string name = name_->getText();
    if (name.empty()) return (void)toastMessage(data::text("createPlayer_input_player"));
    const Choice& choice = kChoices[static_cast<std::size_t>(selectRoleIndex_ - 1)];
    if (!data::RoleData().objectByID(choice.heroId)) return (void)toastMessage(data::text("createPlayer_not_player"));
    auto& connection = the<connection::CommonManager>();
    if (!connection.getConnectionStatus()) {
        connection.loginServer();  // the player presses again once the login result has come
        return;
    }
    // Without an accepted code from the encounters feature, typed has no value and inviteCode
    // turns to the clipboard.
    const auto typed = askFeature<encounters::QiyuManager, std::optional<std::string>>(
        std::nullopt, [](encounters::QiyuManager& qiyu) { return qiyu.getLoginAcceptCode(); });
    Registration registration;
    registration.name = name;
    registration.sex = choice.sex;
    registration.heroId = choice.heroId;
    registration.inviteCode = inviteCode(typed, host::clipboardText());
    the<LoginManager>().regist(registration);
    waitForEntry();
}

// Any wait still running is stopped first, so one entry timer runs at a time and a new wait gets
// its full length.
void CreatePlayerNew::waitForEntry() {
    stopWaitingForEntry();
    // The screen goes with the entry's change of scene, and its timers with it.
    entryTimer_ = addTimer(kEntryWaitMs, 1, [this](double) {
        // The timer has run its single time, so the handle is cleared before the popup opens;
        // otherwise stopWaitingForEntry would later remove a timer that is finished.
        entryTimer_.reset();
        entryTimedOut();
    });
}

void CreatePlayerNew::stopWaitingForEntry() {
    if (entryTimer_) the<Director>().removeTimer(*entryTimer_);
    entryTimer_.reset();
}

// The popup's button may be pressed after this screen has gone, hence the scope test. A retry
// starts the wait again before it logs in, so a second silence brings the popup back.
void CreatePlayerNew::entryTimedOut() {
    const auto alive = scope().weak();
    ReconnectLayer::open(data::text("createPlayer_enter_timeout"), {}, [this, alive] {
        if (alive.expired()) return;
        waitForEntry();
        the<connection::CommonManager>().loginServer();
    });
}

void CreatePlayerNew::onTianxieClickHandle() {
    openFeature<encounters::QiyuManager>("encounters",
                                         [](encounters::QiyuManager& qiyu) { qiyu.openLoginAcceptLayer(); });
}

// A missing status code counts as a failure. The wait is stopped on a refusal so that the timeout
// popup does not follow the toast.
void CreatePlayerNew::createPlayerHandle(const s2c::CREATE_PLAYER_RESULT& result) {
    if (result.statusCode.value_or(-1) == 0) return;  // the overlay stays for the entry, as long as it may wait
    stopWaitingForEntry();
    if (auto* view = loadingView()) view->hideLoading();
    toastMessage(data::text("createPlayer_create_fail"));
}

// A successful login with a character changes nothing here: the overlay and the entry timer keep
// running until the scene changes.
void CreatePlayerNew::loginHandle(const s2c::LOGIN_RESULT& result) {
    if (result.statusCode.value_or(-1) == 0) {
        if (result.empty.value_or(false)) {
            stopWaitingForEntry();  // no character yet: the player creates one again
            if (auto* view = loadingView()) view->hideAllLoading();
        }
        return;
    }
    // A refused login must not leave the overlay that the login raised standing for ever.
    stopWaitingForEntry();
    if (auto* view = loadingView()) view->hideAllLoading();
    toastMessage(data::text("loginNoticePage_login_fail"));
}

// --- the scene ------------------------------------------------------------------------------------------------------

CreatePlayerScene::CreatePlayerScene() {
    setClassName("CreatePlayerScene");
    addLayer(makeLayer<CreatePlayerNew>());
}

// The music of the scene before is stopped first; without an audio player the scene simply opens
// in silence.
void CreatePlayerScene::onSceneEnter() {
    BaseScene::onSceneEnter();
    if (auto* audio = engine::AudioPlayer::current()) {
        audio->stopMusic();
        audio->playMusic("sound/bgmusic/login.mp3", true);
    }
}

}  // namespace nf::login
