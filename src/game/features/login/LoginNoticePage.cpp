/*
 * Shows the notice and the selected server, and takes the player from the login button into the
 * game or to character creation. The notice, server list and user record live in SaveManager; the
 * page draws what is there when it opens and again when LogonHelper reports an arrival. A tap on
 * login resets the session state and waits for the resource check, then one of two login roads
 * stores the account and calls loginServer. The answer comes back as LoginManager's LOGIN_RESULT
 * event and ends in loginHandle.
 */
#include "game/features/login/LoginNoticePage.h"

#include "engine/AudioPlayer.h"
#include "framework/core/SceneManager.h"
#include "framework/platform/QKPlugins.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/LoadingView.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/KeyboardLift.h"
#include "game/connection/CommonManager.h"
#include "game/data/Texts.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/features/login/LoginFanKui.h"
#include "game/features/login/LoginManager.h"
#include "game/features/login/LoginScene.h"
#include "game/features/login/LoginXiuFu.h"
#include "game/features/login/LogonHelper.h"
#include "game/features/login/SaveManager.h"
#include "game/features/login/ServerChoice.h"
#include "game/model/MainPlayer.h"
#include "messages/login.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKListView.h"
#include "widgets/QKTextField.h"

namespace nf::login {
namespace {

constexpr float kNoticeFieldFont = 24;

ScreenRegistration<LoginNoticePage> loginNoticePageRegistration{std::string(LoginNoticePage::kPath)};
// The start-up's "loginOut" road opens the page's plain scene by this path; the settings' return opens its own.
const bool noticeSceneRegistered =
    (SceneManager::registerScene(std::string(LoginNoticePage::kPath),
                                 [](const SceneData&) { return engine::ScenePtr(LoginNoticePage::scene()); }),
     SceneManager::registerScene(std::string(SceneType::LOGINNOTICE),
                                 [](const SceneData&) { return std::make_shared<LoginNoticeScene>(); }),
     true);

QKPlugins* noticePlugins() { return Game::current().find<QKPlugins>(); }
bool hasPlugin() { return noticePlugins() && noticePlugins()->isPluginExist(); }

}  // namespace

LoginNoticePage::LoginNoticePage() : BaseLayer(std::string(kLayout)) { setClassName("LoginNoticePage"); }

std::shared_ptr<BaseScene> LoginNoticePage::scene() { return BaseScene::sceneOf<LoginNoticePage>(); }

void LoginNoticePage::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    area_ = find<QKLabel>("txt_area");
    content_ = find<QKLabel>("txt_content");
    login_ = find<QKButton>("btn_login");
    input_ = find<QKTextField>("input_name");
    input_->setFontSize(kNoticeFieldFont);
    input_->setFontFillColor({43, 36, 32});
    inputArea_ = find("img_input_bg");
    inputAreaY_ = inputArea_->getPositionY();
    playEffect();
    initDefault();
    // The notice and the server list may still be on their way, as LoginLayer requests the list
    // just before opening this page. Both draws therefore cope with absent data, and the events
    // heard in registerEvents repeat them.
    drawNotice();
    drawDefaultServerName();
    if (hasPlugin()) noticePlugins()->hideToolBar();
    find("btn_kjfk")->setVisible(false);
    // The desktop always offers the repair; the popup itself checks that an updater is there to do it.
    find("btn_khdxf")->setVisible(true);
    find("btn_selectAcount")->setTouchEnabled(false);
}

void LoginNoticePage::playEffect() {
    kit::EffectPlayer::play(*find("panel_center"), "effect/main_flower.xml", {.at = {480, 0}, .z = 5});
    kit::EffectPlayer::play(*find("panel_close"), "effect/loading_simple.xml");
}

void LoginNoticePage::initDefault() {
    auto& store = the<SaveManager>();
    input_->setText(store.getUserInfo().userName);
    showCurrentServer();
}

void LoginNoticePage::showCurrentServer() {
    auto& store = the<SaveManager>();
    const ServerRecord* server = store.getCurrentSelectedServer();
    // Without a selected server the label keeps its text, so the hint from drawDefaultServerName
    // stays.
    if (!server) return;
    area_->setText(store.getServerName(*server));
    auto& user = store.getUserInfo();
    // The id is filled in only where none is stored, so a server the player chose is not
    // overwritten when the list arrives.
    if (!user.currentServer) user.currentServer = std::to_string(server->serverId);
}

void LoginNoticePage::drawNotice() {
    const auto& notice = the<SaveManager>().getGongGao();
    // A missing notice and an empty one both show the stock text, and neither is marked as read.
    content_->setText(notice && !notice->empty() ? *notice : data::text("loginNoticePage_no_notice"));
    if (notice && !notice->empty()) the<SaveManager>().markNoticeRead();
    auto* list = find<QKListView>("list_help");
    if (content_->getParent() != list->getInnerContainer()) {
        // content_ is a plain pointer, so this shared handle keeps the label alive between leaving
        // its old parent and joining the list. Later calls find it in the list already and skip
        // the move.
        auto keep = content_->shared();
        content_->removeFromParent();
        list->addChild(keep);
    }
    // A notice taller than the list makes the list's inside as tall, with the text at its top, so that it scrolls.
    const Size view = list->getContentSize();
    const float textHeight = content_->getContentSize().height;
    // The height is measured after the new text is set. In a list 300 high, a text of 500 gives an
    // inside of 500 that scrolls, and a text of 120 gives 300. The label hangs by its top-left
    // corner from that height, so a short text also starts at the top.
    const float inner = std::max(view.height, textHeight);
    list->setInnerContainerSize({view.width, inner});
    content_->setAnchorPoint({0, 1});
    content_->setPosition({0, inner});
    list->scrollToTop();
}

void LoginNoticePage::drawDefaultServerName() {
    auto& store = the<SaveManager>();
    if (!store.getServerList() || !store.getCurrentSelectedServer())
        area_->setText(data::text("loginNoticePage_check_server"));
    else
        showCurrentServer();
    // The label doubles as a button: registerEvents gives it the same handler as btn_selectServer.
    area_->setTouchEnabled(true);
}

void LoginNoticePage::registerEvents() {
    onClick(*login_, [this] { onLoginClickHandle(); });
    onClick(*area_, [this] { onSelectServerClickHandle(); });
    onClick("btn_selectServer", [this] { onSelectServerClickHandle(); });
    onClick("btn_fanhui", [this] { onBackLastPage(); });
    onClick("btn_khdxf", [this] { onKuaiJieXiuFuClick(); });
    onClick("btn_kjfk", [this] { onKuaiJieFanKuiClick(); });
    for (const char* idle : {"btn_register", "btn_selectAcount", "lb_name"}) onClick(idle, [] {});
    listen(LoginManager::LOGIN_RESULT, [this](const s2c::LOGIN_RESULT& result) { loginHandle(result); });
    listen(LogonHelper::MSG_DOWNLOAD_SEVERLIST, [this] { showCurrentServer(); });
    listen(LogonHelper::MSG_NOTICE_ARRIVED, [this] { drawNotice(); });
    const auto alive = scope().weak();
    input_->addZQListener(QKTEXTFIELD_ATTACH, [this, alive](QKWidget&) {
        if (!alive.expired()) onKeyboard(true);
    });
    input_->addZQListener(QKTEXTFIELD_DETACH, [this, alive](QKWidget&) {
        if (!alive.expired()) onKeyboard(false);
    });
}

void LoginNoticePage::removeEvents() {
    if (input_) {
        input_->removeZQListener(QKTEXTFIELD_ATTACH);
        input_->removeZQListener(QKTEXTFIELD_DETACH);
    }
    BaseLayer::removeEvents();
}

// Unlike on the first screen, the text is not filtered when the keyboard closes. Both positions
// come from the remembered resting height, so repeated openings do not add up.
void LoginNoticePage::onKeyboard(bool open) {
    // Only a keyboard drawn over the window (a phone's) needs the area raised; on the desktop it stays put.
    if (open) {
        if (QKTextField::keyboardOnScreen()) inputArea_->setPositionY(inputAreaY_ + kInputRise);
        return;
    }
    kit::afterKeyboardGoes(*input_, [this, alive = scope().weak()] {
        if (!alive.expired()) inputArea_->setPositionY(inputAreaY_);
    });
}

// An empty list opens no chooser; the list is requested again, and the player can tap once more
// when it has arrived.
void LoginNoticePage::onSelectServerClickHandle() {
    if (!the<SaveManager>().getDynamicServerList().empty()) {
        auto& alerts = the<AlertManager>();
        // The class needs its namespace here because the page's own method ServerChoice hides the
        // name. Before "::", as in the call at the end of this method, lookup ignores functions,
        // so the short form works there.
        auto& chooser = alerts.addLayerByFile<login::ServerChoice>(login::ServerChoice::kPath, LayerMode::BlockAndGray);
        chooser.logic = engine::NodeRef(shared());
        alerts.show();
        return;
    }
    ServerChoice::askForListAgain();
}

// Changes the user record and the label only; this page calls saveUserInfo on the login roads.
void LoginNoticePage::ServerChoice(const ServerRecord& server) {
    auto& store = the<SaveManager>();
    store.getUserInfo().currentServer = std::to_string(server.serverId);
    area_->setText(store.getServerName(server));
}

void LoginNoticePage::onLoginClickHandle() {
    the<model::MainPlayer>().restart();
    auto& connection = the<connection::CommonManager>();
    connection.clearRedPoint();
    connection.setLoginCompleteState(false);
    connection.setAutoConnect(true);
    // The button stays off until the check answers, so a second tap cannot start another check. It
    // is turned on again before the login road runs, since that road may end in a toast and the
    // player must be able to retry.
    login_->setTouchEnabled(false);
    // Newer resources are offered instead of the login; the page may be gone when the check answers.
    connection.checkResourceVersion([this, alive = scope().weak()] {
        if (alive.expired() || !login_) return;
        login_->setTouchEnabled(true);
        // A non-zero mode takes the road that tests only the account; the other also tests the
        // server list and whether the server is open.
        mode ? onLoginFor3Parts() : onLoginForPC();
    });
}

void LoginNoticePage::onLoginForPC() {
    if (auto* audio = engine::AudioPlayer::current()) audio->playEffect("sound/effect/jinruyouxi.mp3");
    auto& store = the<SaveManager>();
    // The plugin's id replaces the name brought from the first screen, even when it is empty, and
    // the next test then stops the login.
    if (hasPlugin()) store.pageUserName = noticePlugins()->getUserID().value_or("");
    if (store.pageUserName.empty()) return (void)toastMessage(data::text("loginLayer_input_account"));
    if (!store.getServerList()) return (void)toastMessage(data::text("loginNoticePage_check_server"));
    if (!store.checkServerIsOpen()) return;
    // The account is stored only after every test has passed, so a refused attempt leaves the
    // saved user as it was.
    store.getUserInfo().userName = store.pageUserName;
    store.saveUserInfo();
    the<connection::CommonManager>().loginServer();
}

// The name must already be in pageUserName, because this road does not ask the plugin for it.
void LoginNoticePage::onLoginFor3Parts() {
    if (auto* audio = engine::AudioPlayer::current()) audio->playEffect("sound/effect/jinruyouxi.mp3");
    auto& store = the<SaveManager>();
    if (store.pageUserName.empty()) return (void)toastMessage(data::text("loginNoticePage_please_login"));
    store.getUserInfo().userName = store.pageUserName;
    store.saveUserInfo();
    the<connection::CommonManager>().loginServer();
}

void LoginNoticePage::loginHandle(const s2c::LOGIN_RESULT& result) {
    // A missing statusCode counts as a failure here. LoginManager reads it as 0 and leaves the
    // veil up, so the veil has to be hidden here as well.
    if (result.statusCode.value_or(-1) != 0) {
        if (auto* view = loadingView()) view->hideAllLoading();
        toastMessage(data::text("loginNoticePage_login_fail"));
        return;
    }
    if (!result.empty.value_or(false)) return;  // the entry goes on in the player model
    // No character exists on this server yet. LoginManager keeps the veil up after a success, so
    // it is taken down before the player is led on.
    if (auto* view = loadingView()) view->hideAllLoading();
    const auto* scene = currentScene();
    // A repeated answer must not reload the creation scene while the player is already in it.
    if (!scene || scene->className() == "CreatePlayerScene") return;
    // With the tutorial on, the opening and the guide fight come first; their end leads to character creation.
    auto* guides = Game::current().find<guide::PlayerGuideManager>();
    // True means the opening has taken over, so the scene must not change under it. Without a
    // guide manager, or on false, character creation opens at once.
    if (guides && guides->ShowGameBeginVideo(ui())) return;
    the<AlertManager>().changeScene(std::string(SceneType::CREATEPLAYER));
}

void LoginNoticePage::onBackLastPage() { the<AlertManager>().changeScene(std::string(SceneType::LOGIN)); }

void LoginNoticePage::onKuaiJieXiuFuClick() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile(LoginXiuFu::kPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
}

void LoginNoticePage::onKuaiJieFanKuiClick() {
    // The button stays hidden; the form opens once the service has told the player's counts.
    LoginFanKui::open(scope());
}

// --- the scene of the return to login -----------------------------------------------------------------------------

LoginNoticeScene::LoginNoticeScene() {
    setClassName("LoginNoticeScene");
    addLayer(makeLayer<LoginNoticePage>());
}

// Only this scene restarts the login music. A page opened through LoginNoticePage::scene(), as
// LoginLayer does, does not pass through here, so the music started by LoginScene is not
// restarted.
void LoginNoticeScene::onSceneEnter() { playLoginMusic(); }

}  // namespace nf::login
