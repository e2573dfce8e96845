/*
 * Runs the first login screen: it fills the account field from the saved user or the platform
 * plugin, fetches the notice, schedules local reminders and leaves for the notice page on a tap.
 * With a plugin present, a repeating timer holds the notice back until the plugin reports a login;
 * otherwise initUI requests it directly. The account reaches the next page through SaveManager's
 * pageUserName, set just before the scene change. The plugin's login callbacks and the field's
 * attach and detach listeners can outlive the layer, so they test a weak handle of its scope
 * first.
 */
#include "game/features/login/LoginLayer.h"

#include <ctime>

#include "engine/AudioPlayer.h"
#include "framework/core/Log.h"
#include "framework/core/SceneManager.h"
#include "framework/core/Value.h"
#include "framework/platform/QKPlugins.h"
#include "framework/platform/QKPushServer.h"
#include "game/common/AlertManager.h"
#include "game/common/AutoTestManager.h"
#include "game/common/BaseScene.h"
#include "game/common/LoadingView.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/KeyboardLift.h"
#include "game/data/LoginTables.h"
#include "game/data/Texts.h"
#include "game/data/TimeUtil.h"
#include "game/features/login/LoginNoticePage.h"
#include "game/features/login/LoginScene.h"
#include "game/features/login/LogonHelper.h"
#include "game/features/login/SaveManager.h"
#include "host/Http.h"
#include "widgets/QKTextField.h"

namespace nf::login {
namespace {

constexpr int kDesktopSystem = 0;
constexpr int kAccountLength = 20;
constexpr float kLoginFieldFont = 26;

QKPlugins* loginPlugins() { return Game::current().find<QKPlugins>(); }

// "0-0-0 21:30:00" is daily; "2024-0-0 21:30:00" is not, and neither is a bare "0-0-0", because
// notificationsFor needs the part from the space onwards.
bool isDailyDate(std::string_view date) {
    // "0-0-0 h:m:s": year, month and day each the text "0".
    const auto blank = date.find(' ');
    return blank != std::string_view::npos && date.substr(0, blank) == "0-0-0";
}

}  // namespace

LoginLayer::LoginLayer() : BaseLayer(std::string(kLayout)) { setClassName("LoginLayer"); }

void LoginLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    input_ = find<QKTextField>("input_name");
    input_->setPlaceHolder(data::text("loginLayer_account_hint"));
    input_->setFontSize(kLoginFieldFont);
    input_->setFontFillColor({43, 36, 32});
    input_->setPlaceHolderColor({140, 132, 120});
    input_->setMaxLengthEnabled(true);
    input_->setMaxLength(kAccountLength);
    input_->setTextVerticalAlignment(TextVAlign::Center);
    inputArea_ = find("img_input_bg");
    // The resting height is kept because onKeyboard computes both positions from it. With a rest
    // of 200 the raised area is at 500 however often it is raised.
    inputAreaY_ = inputArea_->getPositionY();
    find("btn_selectAcount")->setVisible(false);
    find("lb_name")->setVisible(false);

    kit::EffectPlayer::play(*find("panel_center"), "effect/main_flower.xml", {.at = {480, 0}, .z = 5});

    // The saved name goes in before the plugin is asked, so that an id from the platform login
    // replaces it and not the other way round.
    initDefault();
    auto* plugin = loginPlugins();
    if (plugin && plugin->isPluginExist()) {
        plugin->hideToolBar();
        if (!plugin->isLogined())
            plugin->Login([this, alive = scope().weak()] {
                if (alive.expired()) return;
                if (auto id = loginPlugins()->getUserID()) input_->setText(*id);
            });
        // The notice waits for the platform login.
        pollTimer_ = addTimer(kPollMs, Timers::kForever, nullptr, [this](double) {
            if (!loginPlugins()->isLogined()) return;
            stopPolling();
            GongGao();
        });
    } else {
        // Without a plugin nobody logs in on the platform: the notice is fetched at once.
        GongGao();
    }
    showWebViewNotice();
    logInfo("Client Ready!");
    if (auto* tests = Game::current().find<AutoTestManager>()) tests->sendAutoTestmsg("Client Ready!", Value("ready"));
}

void LoginLayer::initDefault() {
    const auto& user = the<SaveManager>().getUserInfo();
    if (!user.userName.empty()) input_->setText(user.userName);
}

void LoginLayer::registerEvents() {
    onClick("panel_touch", [this] { enterNextPage(); });
    onClick("btn_selectAcount", [this] { onSelectAccountClickHandle(); });
    onClick("lb_name", [this] { onSelectAccountClickHandle(); });
    const auto alive = scope().weak();
    input_->addZQListener(QKTEXTFIELD_ATTACH, [this, alive](QKWidget&) {
        if (!alive.expired()) onKeyboard(true);
    });
    input_->addZQListener(QKTEXTFIELD_DETACH, [this, alive](QKWidget&) {
        if (!alive.expired()) onKeyboard(false);
    });
    registerNotification();
}

void LoginLayer::removeEvents() {
    // The poll timer and the field's listeners end with the screen, not later.
    stopPolling();
    // input_ is null until initUI has found the field, so a layer that ends earlier has no
    // listeners to take off.
    if (input_) {
        input_->removeZQListener(QKTEXTFIELD_ATTACH);
        input_->removeZQListener(QKTEXTFIELD_DETACH);
        input_->removeZQListener(QKTEXTFIELD_TEXTCHANGE);
    }
    BaseLayer::removeEvents();
}

void LoginLayer::onKeyboard(bool open) {
    // Only a keyboard drawn over the window (a phone's) needs the area raised; on the desktop it stays put.
    if (open) {
        if (!QKTextField::keyboardOnScreen()) return;
        inputArea_->setPositionY(inputAreaY_ + kInputRise);
        // While typing the area stays up, whatever the field does with its text.
        input_->addZQListener(QKTEXTFIELD_TEXTCHANGE,
                              [this](QKWidget&) { inputArea_->setPositionY(inputAreaY_ + kInputRise); });
        return;
    }
    // The text is filtered while the text-change listener is still attached, so a change it
    // reports keeps the area up. The listener must go before the area is lowered, or a later
    // change would raise it again.
    input_->setText(filterAccount(input_->getText()));
    input_->removeZQListener(QKTEXTFIELD_TEXTCHANGE);
    kit::afterKeyboardGoes(*input_, [this, alive = scope().weak()] {
        if (!alive.expired()) inputArea_->setPositionY(inputAreaY_);
    });
}

// Clearing the id makes a second call do nothing, which happens when enterNextPage stops the timer
// and removeEvents follows. It also turns polling() false.
void LoginLayer::stopPolling() {
    if (pollTimer_) the<Director>().removeTimer(*pollTimer_);
    pollTimer_.reset();
}

// "notice.txt" is joined to versionPath without a separator, so the path has to bring its own:
// "a/" gives "a/notice.txt".
void LoginLayer::GongGao() {
    if (auto* view = loadingView()) view->showLoading();
    the<LogonHelper>().requestNotice(loginPlugins() ? loginPlugins()->versionPath + "notice.txt"
                                                    : std::string("notice.txt"));
}

// Works in the device's local time. At 20:00 a daily row for 21:30 is scheduled for today; at
// 22:00 the same row has passed and moves one day ahead. A time equal to now counts as passed for
// both kinds of row, and a row left without a time is skipped.
std::vector<LoginLayer::LocalTimer> LoginLayer::notificationsFor(const data::EventsTable& events, std::int64_t now) {
    std::vector<LocalTimer> out;
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&t, &local);
    for (const auto& row : events) {
        std::optional<std::int64_t> at;
        if (isDailyDate(row.date)) {
            // tm_year counts from 1900 and tm_mon from 0, so 5 March 2024 is held as 124, 2, 5 and
            // becomes "2024-3-5", without leading zeros. The row's tail keeps its space, giving
            // "2024-3-5 21:30:00". isDailyDate has already proved that the space exists, so substr
            // cannot be handed npos.
            const std::string today = std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) +
                                      "-" + std::to_string(local.tm_mday) + row.date.substr(row.date.find(' '));
            at = data::getTimeByDate(today, false);
            if (at && *at <= now) *at += data::kSecondsPerDay;
        } else {
            at = data::getTimeByDate(row.date, false);
            if (at && *at <= now) at.reset();
        }
        if (at) out.push_back({*at, row.desc, std::to_string(row.id)});
    }
    return out;
}

void LoginLayer::registerNotification() {
    auto* push = Game::current().find<QKPushServer>();
    if (!push) return;  // the desktop has no local notifications
    // Earlier reminders are dropped before the new ones are set, so that opening the screen again
    // replaces them and does not add to them.
    push->cancelAllLocalTimer();
    for (const auto& timer : notificationsFor(data::EventsData(), static_cast<std::int64_t>(std::time(nullptr))))
        push->setLocalTimer(timer.time, timer.text, timer.key);
}

void LoginLayer::showWebViewNotice() {
    playEffect();
    find("img_title")->setVisible(true);
    find("img_gonggaodi")->setVisible(false);
    // With a plugin the account is the platform's id, which enterNextPage reads instead of the
    // field, so there is nothing to type.
    if (auto* plugin = loginPlugins(); plugin && plugin->isPluginExist()) inputArea_->setVisible(false);
}

void LoginLayer::playEffect() {
    auto* panel = find("panel_effect");
    // The effect is created under a name and looked up by it, so a repeated call only shows the
    // panel again. hideEffect hides the panel and leaves the effect inside it.
    if (!panel->getChildByName("logineffect1"))
        kit::EffectPlayer::play(*panel, "effect/logineffect1.xml", {.name = "logineffect1"});
    panel->setVisible(true);
}

void LoginLayer::hideEffect() { find("panel_effect")->setVisible(false); }

// Without a plugin the tap does nothing. A logged-out player gets the platform login, whose id
// goes into the field; a logged-in one gets the platform's account switch.
void LoginLayer::onSelectAccountClickHandle() {
    auto* plugin = loginPlugins();
    if (!plugin || !plugin->isPluginExist()) return;
    if (!plugin->isLogined()) {
        plugin->Login([this, alive = scope().weak()] {
            if (alive.expired()) return;
            if (auto id = loginPlugins()->getUserID()) input_->setText(*id);
        });
    } else {
        plugin->accountSwitch();
    }
}

// The ranges are written out, so the result does not depend on the locale, and the bytes of a
// multi-byte UTF-8 character all fall outside them. "ab-12 é" becomes "ab12".
std::string LoginLayer::filterAccount(std::string_view text) {
    std::string kept;
    for (const char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) kept += c;
    return kept;
}

// The base must not carry a query yet, since "?" is added here. Base "list", system 0, channel
// "a&b", an empty user id and version "1.0.0" give "list?system=0&channel=a%26b&appverison=1.0.0".
std::string LoginLayer::serverListUrl(std::string_view base, int system, std::string_view channel,
                                      std::string_view userId, std::string_view appVersion) {
    // Outside values are percent-encoded, so an account or channel can never add query keys of its own.
    std::string url = std::string(base) + "?system=" + std::to_string(system);
    if (!channel.empty()) url += "&channel=" + host::percentEncode(channel);
    if (!userId.empty()) url += "&userid=" + host::percentEncode(userId);
    // The key is part of the request exactly as spelled here; renaming it changes what the service
    // receives.
    url += "&appverison=" + host::percentEncode(appVersion);
    return url;
}

void LoginLayer::requestServerList() {
    auto* plugin = loginPlugins();
    // The id is read back from the plugin, not from the field, so enterNextPage has to call
    // setUserID before it comes here.
    const std::string userId = plugin ? plugin->getUserID().value_or("") : std::string();
    const std::string url =
        serverListUrl(plugin ? plugin->serverList_url : std::string(), kDesktopSystem, kChannel, userId, kAppVersion);
    logInfo("serverList " + url);
    if (auto* tests = Game::current().find<AutoTestManager>()) tests->sendAutoTestmsg("serverList", Value(url));
    the<LogonHelper>().requestServerList(url);
}

void LoginLayer::enterNextPage() {
    auto* plugin = loginPlugins();
    const bool fromPlugin = plugin && plugin->isPluginExist();
    // A present plugin decides alone: if it has no id yet, the account is empty and the player
    // stays here with the toast, whatever the field holds.
    const std::string account = fromPlugin ? plugin->getUserID().value_or("") : input_->getText();
    if (account.empty()) {
        toastMessage(data::text("loginLayer_input_account"));
        return;
    }
    if (plugin) plugin->setUserID(account);
    requestServerList();
    stopPolling();
    // The notice page's login reads this name, so it has to be set before the scene changes.
    the<SaveManager>().pageUserName = account;
    the<AlertManager>().changeScene(engine::ScenePtr(LoginNoticePage::scene()));
}

// --- the scene ------------------------------------------------------------------------------------------------------

namespace {
// The comma expression runs the registration while the program's static objects are initialised;
// the constant exists only to trigger it and is true in any case.
const bool loginSceneRegistered =
    (SceneManager::registerScene(std::string(SceneType::LOGIN),
                                 [](const SceneData&) { return std::make_shared<LoginScene>(); }),
     true);
}

LoginScene::LoginScene() {
    setClassName("LoginScene");
    addLayer(makeLayer<LoginLayer>());
}

void LoginScene::onSceneEnter() {
    BaseScene::onSceneEnter();
    the<AlertManager>().closeAll();
    playLoginMusic();
}

// Stops the current track before starting the login music; without a current audio player nothing
// happens. LoginNoticeScene uses it too.
void playLoginMusic() {
    if (auto* audio = engine::AudioPlayer::current()) {
        audio->stopMusic();
        audio->playMusic("sound/bgmusic/login.m4a", true);
    }
}

}  // namespace nf::login
