/*
 * Shows the developer updater: fields for host, port and target revision, with labels to update,
 * cancel, clear and switch debugging. The scene owns a ResourceUpdate, which does the work and
 * reports back through callbacks that set the bar and the file name. The constructor initialises
 * that updater before building the widgets, because they show its values. Finishing, cancelling or
 * having nothing to show all end in leaveScene, which hands control to the continuation once.
 */
#include "game/UpdateScene.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/FileUtils.h"
#include "framework/core/Log.h"
#include "framework/core/Platform.h"
#include "framework/net/HttpService.h"
#include "framework/platform/NativeMessageBox.h"
#include "framework/platform/QKDeviceInfo.h"
#include "framework/platform/QKNativeBridge.h"
#include "game/App.h"
#include "game/data/Texts.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"
#include "widgets/QKPanel.h"
#include "widgets/QKTextField.h"

namespace nf {
namespace {

constexpr float kFieldFont = 60, kButtonFont = 75, kCornerFont = 65, kFileFont = 30;
constexpr float kMargin = 50, kFileAreaHeight = 130, kBackgroundZ = -1024, kFieldWidth = 560, kFieldHeight = 72;
// Rows are fractions of the scene's height measured from the bottom: in a scene 640 high the
// revision row lies at 0.48 * 640 = 307.2.
constexpr float kHostRow = 0.74f, kPortRow = 0.61f, kRevisionRow = 0.48f, kHeldRow = 0.37f;
constexpr const char* kFieldStrip = "theme/dark.png";
constexpr Color3 kCursorRed{220, 40, 40}, kPercentGreen{60, 200, 90}, kPaper{243, 233, 210}, kGold{217, 169, 65};
constexpr const char* kBackground = "DIDezazeruv/res/img/DemoBg.png";
constexpr const char* kBarFill = "DIDezazeruv/res/img/looding.png";
constexpr const char* kBarFrame = "DIDezazeruv/res/img/loadingBar.png";

int numberOr(const std::string& text, int fallback) {
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text must be a number that fits an int: "120" gives 120, while "", "12a", " 12"
    // and an overflowing number give the fallback.
    return error == std::errc{} && end == text.data() + text.size() ? n : fallback;
}

std::shared_ptr<QKTextField> field(const std::string& placeHolder, const std::string& shown) {
    auto f = QKTextField::create();
    f->setFontSize(kFieldFont);
    f->setCursorEnabled(true);
    f->setCursorColor(kCursorRed);
    f->setPlaceHolder(placeHolder);
    f->setText(shown);
    f->setFontFillColor(kPaper);
    f->setTextAreaSize({kFieldWidth, kFieldHeight});
    f->setTextHorizontalAlignment(TextHAlign::Center);
    f->setTextVerticalAlignment(TextVAlign::Center);
    f->setAnchorPoint({0.5f, 0.5f});
    return f;
}

std::shared_ptr<QKLabel> label(const std::string& text, float size, Color3 colour = kPaper) {
    auto l = QKLabel::create();
    l->setFontSize(size);
    l->setText(text);
    l->setColor(colour);
    return l;
}

/// A text label that takes taps and swells while pressed.
std::shared_ptr<QKLabel> tappable(const std::string& text, float size, std::function<void()> tap) {
    auto l = label(text, size, kGold);
    l->setTouchEnabled(true);
    l->setTouchScaleChangeEnabled(true);
    l->addZQListener(QKWIDGET_CLICK, [tap = std::move(tap)](QKWidget&) { tap(); });
    return l;
}

// Whatever cannot be found, be it the App, the file utilities or the device service, leaves its
// part of the place at the default.
editor::UpdatePlace placeOfThisClient() {
    editor::UpdatePlace place;
    if (const App* app = App::current()) place.platform = app->settings().platformId;
    if (auto* files = engine::FileUtils::current()) place.writable = files->getWritablePath();
    // A non-empty path gets exactly one slash added if it lacks one, so names can be appended
    // directly; an empty path stays empty rather than becoming the root "/".
    if (!place.writable.empty() && place.writable.back() != '/') place.writable += '/';
    if (auto* device = Game::current().find<QKDeviceInfo>()) {
        place.sdPath = device->getSDPath().value_or("");
        place.packageName = device->getPackageName().value_or("");
    }
    return place;
}

void keepAwake(bool on) {
    if (auto* bridge = Game::current().find<QKNativeBridge>()) bridge->disableDeviceSleep(on);
}

}  // namespace

// Needs a current game with a scene manager. The continuation may run before this returns, when
// the updater has nothing to show, so callers must have everything it uses ready beforehand.
std::shared_ptr<UpdateScene> UpdateScene::run(std::function<void()> continuation) {
    logInfo("run");
    const App* app = App::current();
    const engine::Size size = app ? app->designSize() : engine::Size{1136, 640};
    auto scene = std::make_shared<UpdateScene>(size, std::move(continuation));
    Game::current().get<SceneManager>().changeScene(scene);
    // The scene is handed to the manager first and left second, so a scene opened by the
    // continuation comes after this one and is not replaced by it.
    if (!scene->resourceUpdate().needShow) scene->leaveScene();
    return scene;
}

UpdateScene::UpdateScene(engine::Size size, std::function<void()> continuation)
    : callBackFunc_(std::move(continuation)) {
    setClassName("UpdateScene");
    setContentSize(size);
    // The development resource server runs beside the development game server.
    const App* app = App::current();
    resourceUpdate_ = std::make_unique<editor::ResourceUpdate>(
        Game::current().get<net::HttpService>(), placeOfThisClient(), app ? app->settings().serverHost : "127.0.0.1");
    // Must come before initUI, which reads the address and the client version from the updater to
    // fill the fields.
    resourceUpdate_->init();
    initUI(size);
}

UpdateScene::~UpdateScene() = default;

void UpdateScene::initUI(engine::Size size) {
    App* app = App::current();
    // Marked as soon as the screen is built, not when an update finishes, so leaving by cancel
    // counts as well.
    if (app) app->markDeveloperUpdated();
    auto panel = QKPanel::create();
    panel->setSizeType(QK_SIZE_PERCENT);
    panel->setSizePercent({1, 1});
    panel->setSize(size);
    addChild(panel);

    auto ground = QKImage::create(kBackground);
    ground->ignoreContentAdaptWithSize(false);
    ground->setSize(size);
    ground->setPosition({size.width / 2, size.height / 2});
    panel->addChild(ground, static_cast<int>(kBackgroundZ));

    const float middle = size.width / 2;
    editor::ResourceUpdate& updater = *resourceUpdate_;
    // Adds a widget to the panel and returns a plain pointer for the members to keep. Those
    // pointers hold no ownership, and the casts around the calls rely on each widget having just
    // been created as that type.
    const auto place = [&](const std::shared_ptr<QKWidget>& w, Vec2 at) {
        w->setPosition(at);
        panel->addChild(w);
        return w.get();
    };
    // Each field sits on an inset strip, so that it reads as a place to type.
    for (const float row : {kHostRow, kPortRow, kRevisionRow}) {
        auto strip = QKImage::create(kFieldStrip);
        strip->setScale9Enabled(true);
        strip->ignoreContentAdaptWithSize(false);
        strip->setSize({kFieldWidth, kFieldHeight});
        place(strip, {middle, size.height * row});
    }
    ipField = static_cast<QKTextField*>(
        place(field(data::text("updateScene_inputIp"), updater.serverIp), {middle, size.height * kHostRow}));
    portField = static_cast<QKTextField*>(
        place(field(data::text("updateScene_inputPort"), updater.serverPort), {middle, size.height * kPortRow}));
    // The host's record may give the target revision to start with.
    const std::string revision = app && app->options().devUpdateRevision ? *app->options().devUpdateRevision : "0";
    versionTextField = static_cast<QKTextField*>(
        place(field(data::text("updateScene_inputVersion"), revision), {middle, size.height * kRevisionRow}));
    nowVersionLabel = static_cast<QKLabel*>(
        place(label(std::to_string(updater.clientVersion), kFieldFont), {middle, size.height * kHeldRow}));
    updateBtn =
        static_cast<QKLabel*>(place(tappable(data::text("updateScene_update"), kButtonFont, [this] { onUpdate(); }),
                                    {size.width * 0.33f, size.height * 0.25f}));
    cancelBtn =
        static_cast<QKLabel*>(place(tappable(data::text("updateScene_cancel"), kButtonFont, [this] { leaveScene(); }),
                                    {size.width * 0.67f, size.height * 0.25f}));
    auto clear = tappable(data::text("updateScene_clear"), kCornerFont, [this] { onClear(); });
    clear->setAnchorPoint({1, 1});
    clearBtn = static_cast<QKLabel*>(place(clear, {size.width - kMargin, size.height - kMargin / 2}));
    auto debug = tappable("", kCornerFont, [this] { onLogSwitch(); });
    debug->setAnchorPoint({0, 1});
    logSwitch = static_cast<QKLabel*>(place(debug, {kMargin, size.height - kMargin / 2}));
    // Needs logSwitch to be set already, as it writes the text into that label, which was created
    // empty.
    showDebugState();

    auto frame = QKImage::create(kBarFrame);
    frame->setPosition({middle, size.height * 0.14f});
    panel->addChild(frame);
    auto bar = QKLoadingBar::create(kBarFill);
    bar->setPercent(0);
    loadBar = static_cast<QKLoadingBar*>(place(bar, {middle, size.height * 0.14f}));
    auto percent = label("", kFileFont, kPercentGreen);
    percent->setAnchorPoint({0, 0.5f});
    // The left-middle anchor starts the text 20 beyond the bar's right end: with the middle at 568
    // and a bar 400 wide, that is 568 + 200 + 20 = 788.
    percentLabel = static_cast<QKLabel*>(place(percent, {middle + bar->getSize().width / 2 + 20, size.height * 0.14f}));
    auto file = label("", kFileFont);
    file->setTextAreaSize({size.width - 100, kFileAreaHeight});
    file->setTextHorizontalAlignment(TextHAlign::Center);
    file->setTextVerticalAlignment(TextVAlign::Bottom);
    // Anchored at its lower edge and aligned to the bottom, so a long path grows upwards, away
    // from the bar below.
    file->setAnchorPoint({0.5f, 0});
    loadingFile = static_cast<QKLabel*>(place(file, {middle, size.height * 0.16f}));
    // Only possible once both the bar and the percent label exist, since it reads one and writes
    // the other.
    showPercent();
    // The framework's version, which is compiled in.
    auto version = label(std::string(kEngineVersion), kFileFont);
    version->setAnchorPoint({0.5f, 0});
    versionLabel = static_cast<QKLabel*>(place(version, {middle, kMargin / 5}));

    updater.messageBox = [](const std::string& message, const std::string& title) { nativeMessageBox(message, title); };
    // The second argument is a fraction of the whole: 0.425 sets the bar to 42.5. The bar is set
    // before showPercent, which takes its number from there. The callback holds this scene, so it
    // may only fire while the scene lives.
    updater.updateFileCallBack = [this](const std::string& path, double part) {
        loadingFile->setText(path);
        loadBar->setPercent(static_cast<float>(100 * part));
        showPercent();
    };
    // Sleep stays disabled from here until leaveScene, so a long download is not cut short by the
    // device dozing off.
    keepAwake(true);
}

void UpdateScene::showPercent() {
    // Rounded down, so 99.9 still reads "%99" and "%100" appears only when the bar is full.
    percentLabel->setText("%" + std::to_string(static_cast<int>(std::floor(loadBar->getPercent()))));
}

void UpdateScene::showDebugState() {
    const App* app = App::current();
    const int level = app ? app->settings().debugLevel : 0;
    logSwitch->setText(data::text(level == 0 ? "updateScene_debugOff" : "updateScene_debugOn"));
}

void UpdateScene::onLogSwitch() {
    if (App* app = App::current()) app->setDebugLevel(app->settings().debugLevel == 1 ? 0 : 1);
    showDebugState();
}

void UpdateScene::onUpdate() {
    // The button turns grey and stops taking taps first, so a second tap cannot start another run
    // beside this one.
    updateBtn->setShaderProgram("GrayShader");
    updateBtn->setTouchEnabled(false);
    editor::ResourceUpdate& updater = *resourceUpdate_;
    // The typed host and port go in before buildUrls, so that the addresses are made from them and
    // not from the initial values.
    updater.serverIp = ipField->getText();
    updater.serverPort = portField->getText();
    updater.buildUrls();
    // A revision that is not a whole number becomes 0.
    const int target = numberOr(versionTextField->getText(), 0);
    // Set before run, so an update that finishes immediately still finds it. The version is
    // written before leaving, because the continuation may take the game onwards from this screen.
    updater.updateFinishCallBack = [this] {
        resourceUpdate_->writeVersionInfoToFile();
        leaveScene();
    };
    updater.run(target);
}

void UpdateScene::onClear() {
    nowVersionLabel->setText("0");
    // The files go first and the version record is written after them, so the record describes the
    // emptied state. If writing fails a message box says so, and the scene stays open in either
    // case.
    resourceUpdate_->clearAllResouces();
    if (!resourceUpdate_->writeVersionInfoToFile())
        nativeMessageBox(data::text("updateScene_configError"), data::text("updateScene_configErrorTitle"));
}

void UpdateScene::leaveScene() {
    // Cancel and the end of an update can both arrive, and the continuation must run only once.
    // The flag is set before anything else, so a call made from inside the continuation returns
    // here too.
    if (handedOver_) return;
    handedOver_ = true;
    keepAwake(false);
    // Comes last, after sleep is allowed again, as the continuation may replace this scene and
    // nothing here should touch its members afterwards.
    if (callBackFunc_) callBackFunc_();
}

}  // namespace nf
