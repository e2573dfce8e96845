#include "support/JourneyPlayer.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include "Server.h"
#include "engine/Assets.h"
#include "engine/Node.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "framework/core/Director.h"
#include "framework/core/ErrorTrap.h"
#include "framework/core/InputService.h"
#include "framework/core/SceneManager.h"
#include "framework/core/StringUtils.h"
#include "framework/net/HttpService.h"
#include "framework/net/NetClient.h"
#include "framework/ui/WidgetService.h"
#include "game/App.h"
#include "game/Startup.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseLayer.h"
#include "game/common/BaseScene.h"
#include "game/common/LoadingLayer.h"
#include "game/connection/CommonManager.h"
#include "game/data/TimeUtil.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/features/login/SaveManager.h"
#include "game/fight/FightManager.h"
#include "game/model/MainPlayer.h"
#include "host/Image.h"
#include "host/Input.h"
#include "host/Window.h"
#include "lineup/Lineups.h"
#include "messages/login.h"
#include "support/PopupLayout.h"
#include "support/StandIn.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTextField.h"

namespace nf::test {
namespace {

// Older lines are dropped from the front once a list is full, so the traces of a long journey show
// its end.
constexpr std::size_t kKeptMessages = 200;
constexpr std::size_t kKeptLogLines = 200;
constexpr const char* kBlankScene = "journey.BlankScene";
constexpr Color3 kBackdrop{60, 52, 44};  // ink wash: what a popup is seen over when no scene lies below it
constexpr float kSlack = 1;              // points a button may stick out of the window (rounding)
constexpr float kTextSlack = 3;          // antialiased edges and strokes reach a little past a text's box

/// The drawing context of every journey in the process: opened at the first picture and kept, since a GL driver
/// that is unloaded leaves allocations the leak checker cannot attribute.
struct Gl {
    // Members are built in the order they are declared, so the window and its context stand before
    // the renderer is made. Its size does not limit the pictures, which are drawn into a render
    // texture of the design size.
    host::Window window{[] {
        host::WindowOptions o;
        o.offscreen = true;
        o.width = 64;
        o.height = 64;
        return o;
    }()};
    engine::Renderer renderer;
};

/// The shared context, opened on the first call that asks for it; made current.
Gl* gl(bool open = true) {
    static Gl* shared = nullptr;
    // A failed opening is not tried again: later calls return null at once. With `open` false an
    // existing context is still made current, but none is created, which is what a teardown needs.
    static bool tried = false;
    if (!shared && open && !tried) {
        tried = true;
        try {
            shared = new Gl();
        } catch (const std::exception& e) {
            logError(std::string("journey: no drawing context: ") + e.what());
        }
    }
    if (shared) shared->window.makeCurrent();
    return shared;
}

/// The plain scene of a Blank start: a backdrop the size of the window, which counts as no screen.
class Backdrop final : public BaseLayer {
public:
    // describe() walks past layers without a class name, so no message names the backdrop as a
    // screen.
    Backdrop() { setClassName(""); }
    void initLayer() override {
        init(std::string_view{});
        auto* scenes = Game::current().find<SceneManager>();
        setSize(scenes ? scenes->stack().getWinSize() : Size{1136, 640});
        setBackGroundColorType(BackGroundColorType::Solid);
        setBackGroundColor(kBackdrop);
    }
};

// Runs while the file's statics are initialised, so the scene is registered once for the process,
// before a journey asks for it by name.
const bool blankScene = [] {
    SceneManager::registerScene(kBlankScene, [](const SceneData&) -> engine::ScenePtr {
        auto scene = BaseScene::withBottom(makeLayer<Backdrop>());
        scene->setClassName("BlankScene");
        return scene;
    });
    return true;
}();

// The town's popups after login would cover what a journey comes for: the journey of the popups turns them on.
std::string settingsText(const JourneyOptions& o, const std::filesystem::path& publicKey) {
    return fmt::format(
        "random.seed = {}\nnet.rsa_public_key_file = {}\nwindow.width = {}\nwindow.height = {}\nguide.enabled = {}\n"
        "town.login_popups = false\n",
        o.seed, publicKey.string(), o.width, o.height, o.tutorial);
}

/// The screen a node belongs to, for messages: "btn_ok of ReconnectLayer".
std::string describe(const engine::Node* node) {
    if (!node) return "nothing";
    std::string name = node->getName();
    if (name.empty())
        if (const auto* w = dynamic_cast<const QKWidget*>(node)) name = std::string(w->getDescription());
    // The nearest layer with a class name gives the screen, the node itself included, so a layer
    // is told by its class alone and whatever lies on the loading layer as the veil. Without such
    // a layer the bare name is left, which may be empty.
    for (const engine::Node* n = node; n; n = n->getParent()) {
        if (const auto* layer = dynamic_cast<const BaseLayer*>(n); layer && !layer->className().empty()) {
            if (layer->className() == "LoadingLayer") return "the loading veil";
            return layer == node ? layer->className() : name + " of " + layer->className();
        }
    }
    return name;
}

// A node counts as within itself, and a null node is within nothing.
bool within(const engine::Node* node, const engine::Node* ancestor) {
    for (const engine::Node* n = node; n; n = n->getParent())
        if (n == ancestor) return true;
    return false;
}

std::string testName() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    if (!info) return "journey";
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Names of parameterised tests hold slashes, and the name becomes a folder of the traces:
    // "Inst/Suite.Case/0" turns into "Inst_Suite.Case_0", one folder instead of three levels.
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

// Processor time of the calling thread, not time on the wall: sleeping in settleNetwork() or
// waiting for a busy machine adds next to nothing to the measured frames.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace

// Measures the work done in a scope on the way to what a test is about, without the frames run in
// it, which are summed up elsewhere. While one lives, frame() leaves its frames out of the longest
// frame. If a scope takes 5 s and its frames took 4.5 s of them, 0.5 s is added.
class JourneyPlayer::Preparation {
public:
    explicit Preparation(JourneyPlayer& player)
        : player_(player), start_(threadSeconds()), frames_(player.frameSeconds_) {
        ++player_.preparing_;
    }
    ~Preparation() {
        // Scopes nest, as when loginAs() calls enterAs(). Only the outermost adds its time, or the
        // inner stretch would be counted twice.
        if (--player_.preparing_ == 0)
            player_.preparationSeconds_ += threadSeconds() - start_ - (player_.frameSeconds_ - frames_);
    }
    Preparation(const Preparation&) = delete;
    Preparation& operator=(const Preparation&) = delete;

private:
    JourneyPlayer& player_;
    double start_, frames_;
};

// A kind the account has no row for gives 0, the same as a row with an amount of 0.
std::int64_t AccountRecord::resource(int kind) const {
    for (const auto& [k, amount] : resources)
        if (k == kind) return amount;
    return 0;
}

JourneyPlayer::JourneyPlayer(JourneyOptions options) : options_(std::move(options)), dir_(std::make_unique<TempDir>()) {
    if (options_.name.empty()) options_.name = testName();
    // Set before anything starts, so that warnings of the start itself become faults too. The sink
    // that was there before is kept and given back by the destructor.
    previousSink_ = setLogSink([this](LogLevel level, std::string_view text) { onLog(level, text); });
    assets_ = std::make_unique<engine::Assets>();

    const auto serverData = dir_->path() / "server";
    // Making the stand-in's key takes longer than the rest of a start: one key serves every journey of the run.
    static std::map<std::string, std::string> sharedKey;  // file name -> text
    constexpr const char* kKeyFiles[] = {"rsa_private.pem", "rsa_public.pem"};
    std::filesystem::create_directories(serverData);
    // Must come before the server starts, so that it finds the shared key in its folder. For the
    // first journey of the process the map is empty and nothing is written.
    for (const auto& [file, text] : sharedKey) std::ofstream(serverData / file, std::ios::binary) << text;
    startServer(0, 0);
    if (sharedKey.empty()) {
        server_->rsaKey();  // a new key is in its files once it is made
        for (const char* file : kKeyFiles) {
            std::ifstream in(serverData / file, std::ios::binary);
            sharedKey[file].assign(std::istreambuf_iterator<char>(in), {});
        }
    }
    // The server is up and no client exists yet, so whatever the test puts into the server here is
    // in place before the first login.
    if (options_.prepare) options_.prepare(*server_);

    const auto user = dir_->path() / "user";
    std::filesystem::create_directories(user);
    std::ofstream(user / "settings.conf") << settingsText(options_, serverData / "rsa_public.pem");
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // the silent device unless a test chose one
    startClient();
}

// Needs a running server, whose ports go into the app's options. The user folder and its settings
// are those the constructor wrote, so a second start meets what the first one saved there.
void JourneyPlayer::startClient() {
    const auto user = dir_->path() / "user";
    AppOptions app;
    app.dataDir = contentDir();
    app.userDir = user;
    app.settingsFile = user / "settings.conf";
    app.serverHost = "127.0.0.1";
    app.serverPort = server_->port();
    app.resourceUrl = "http://127.0.0.1:" + std::to_string(server_->httpPort()) + "/";
    app.offscreen = true;
    app.mode = options_.mode;
    app_ = std::make_unique<App>(app);
    if (options_.start == JourneyOptions::Start::Blank) {
        StartupEnvironment blank;
        // With the blank scene in all five places, the start shows the plain backdrop and no
        // screen of the game.
        blank.scenes = {kBlankScene, kBlankScene, kBlankScene, kBlankScene, kBlankScene};
        app_->setStartupEnvironment(blank);
    }
    // The window is the design area, its points counted from the top left.
    const float height = app_->designSize().height;
    // Turns the point to y up: with a height of 640, a host point at y 100 becomes y 540. send()
    // makes the opposite turn, so a point given to tapAt() reaches the game unchanged.
    app_->setToDesign([height](engine::Vec2 p) { return engine::Vec2{p.x, height - p.y}; });
    // The pictures are known before the first scene is built.
    assets_->loadAtlasIndex("art/index.json");
    app_->boot(options_.mode);
    frame();
}

// Ends the client as the destructor does and starts a new one on the same user folder. The screen
// is checked while it still exists, and the context is made current before the app lets go of what
// it uploaded. The server is not touched, so the new client meets the same accounts.
void JourneyPlayer::quitAndStartAgain() {
    const Preparation preparation(*this);
    checkScreen();
    gl(false);
    app_.reset();
    engine::Graveyard::flush();
    startClient();
}

void JourneyPlayer::startServer(int port, int httpPort) {
    // The server is given serverTime() as its clock, the one that stallFor() and the steps to a
    // week second also count in.
    auto config = standInConfig(dir_->path() / "server", [this] { return serverTime(); });
    config.httpPort = httpPort;  // the server list and the notice of the login road
    config.port = port;
    server_ = std::make_unique<server::Server>(config);
    if (!server_->start()) {
        // Port 0 asks for any free port, so a failure there has no second try. A restart asks for
        // the old ports first, where the running client expects the server.
        if (port == 0) throw std::runtime_error("journey: the stand-in server did not start");
        config.port = config.httpPort = 0;  // the old ports are still held: any others will do
        server_ = std::make_unique<server::Server>(config);
        if (!server_->start()) throw std::runtime_error("journey: the stand-in server did not start again");
    }
    // Each new server needs its observer again. A message becomes one line with the time, the
    // session, an arrow ("->" towards the server), the code, the name and the size of the body.
    server_->setObserver([this](const server::Server::Traffic& t) {
        const auto direction = t.request ? net::Direction::C2S : net::Direction::S2C;
        const auto* description = server_->codec().find(direction, t.code);
        const std::string name = description ? description->name : "?";
        messages_.push_back(fmt::format("{:9.3f} s{} {} 0x{:04x} {} ({} bytes)", time_, t.session,
                                        t.request ? "->" : "<-", t.code, name, t.body.size()));
        if (messages_.size() > kKeptMessages) messages_.pop_front();
        // A request needs both a description in the codec and a handler. Answers are not judged
        // here.
        if (t.request && (!description || !server::Handlers::find(t.code)))
            fault(fmt::format("request 0x{:04x} {} is unknown to the server", t.code, name));
    });
}

// Comes back on the same ports and the same data folder, so the running client can reconnect. It
// also works after stopServer(), whose second call then does nothing and leaves the stored ports
// as they are.
void JourneyPlayer::restartServer() {
    const Preparation preparation(*this);
    stopServer();
    startServer(stoppedPort_, stoppedHttpPort_);
}

// The ports are read before the server goes, for a later restart. Until then the journey runs on
// without a server, and pollServer() does nothing.
void JourneyPlayer::stopServer() {
    if (!server_) return;
    stoppedPort_ = server_->port();
    stoppedHttpPort_ = server_->httpPort();
    server_.reset();
}

// The last screen is checked and the traces are written while the app still lives, since the
// picture needs its scene. A failure is added only inside a running test and when the options ask
// for it; the traces are written either way.
JourneyPlayer::~JourneyPlayer() {
    if (app_) checkScreen();
    if (!faults_.empty()) {
        writeTraces(tracesFolder());
        if (options_.failTest && testing::UnitTest::GetInstance()->current_test_info()) {
            std::string list;
            for (const auto& f : faults_) list += "\n  " + f;
            ADD_FAILURE() << "the journey " << options_.name << " met " << faults_.size() << " fault(s)" << list
                          << "\n(traces in " << tracesFolder().string() << ")";
        }
    }
    gl(false);  // what the game uploaded is let go in the context it lives in
    app_.reset();
    engine::Graveyard::flush();
    server_.reset();
    assets_.reset();
    // Given back last: the sink set by the constructor calls into this object, and what the
    // shutdown above logs still goes through it.
    setLogSink(std::move(previousSink_));
}

Game& JourneyPlayer::game() { return app_->game(); }

engine::Size JourneyPlayer::designSize() const { return app_->designSize(); }

// --- time ---------------------------------------------------------------------------------------------------------

void JourneyPlayer::settleNetwork() {
    // Name lookups, connections and HTTP answers take real time, not game time: a frame begins once they have
    // settled, so that a journey plays the same on a busy machine. One that hangs is waited for only so long.
    using Real = std::chrono::steady_clock;
    const auto busy = [this] {
        auto* client = game().find<net::NetClient>();
        auto* http = game().find<net::HttpService>();
        return (client && (client->isConnecting() || client->active().isConnecting())) || (http && http->pending() > 0);
    };
    if (!busy()) {
        networkBusy_ = false;
        return;
    }
    // The start of a busy spell is kept from frame to frame, so the patience is spent once for the
    // whole spell. A connection that hangs holds up the first frame for that long, and the
    // following frames go on at once until the network has been idle again.
    if (!networkBusy_) {
        networkBusy_ = true;
        networkBusySince_ = Real::now();
    }
    while (busy() && Real::now() - networkBusySince_ < kNetworkPatience) {
        ErrorTrap::guard("network", [this] {
            if (auto* client = game().find<net::NetClient>()) client->poll();
            if (auto* http = game().find<net::HttpService>()) http->poll();
        });
        // The server works only when it is polled, on this same thread, so without this call the
        // client would wait for an answer that nobody prepares.
        pollServer();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// Runs a test's own steps as preparation: their frames do not count for the longest frame, and the
// time spent outside frames is added to the preparation.
void JourneyPlayer::onTheWay(const std::function<void()>& road) {
    const Preparation preparation(*this);
    road();
}

void JourneyPlayer::frame() {
    const double dt = game().find<Director>() ? game().get<Director>().frameInterval() : 1.0 / 30;
    const double start = threadSeconds(), server = serverSeconds_;
    // Done before the clock moves, so real waiting for the network costs no game time.
    settleNetwork();
    inFrame_ = true;
    time_ += dt;
    // The first poll lets the server bring out what is due at the new time before the app steps.
    // The one after the app's frame takes up what the app has just sent, so an answer can be there
    // for the next frame.
    pollServer();
    app_->frame(dt);
    pollServer();
    app_->endFrame();
    inFrame_ = false;
    const double spent = threadSeconds() - start;
    frameSeconds_ += spent;
    // The server runs on this thread, so its share is taken off: a frame that took 30 ms with 12
    // ms of server polling counts as 18 ms. The sum above keeps the server's share.
    if (preparing_ == 0) longestFrame_ = std::max(longestFrame_, spent - (serverSeconds_ - server));
    checkFrame();
}

void JourneyPlayer::pollServer() {
    if (!server_) return;
    const double start = threadSeconds();
    server_->poll();
    serverSeconds_ += threadSeconds() - start;
}

void JourneyPlayer::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

// Runs whole frames, so the clock ends at the asked time or less than one frame past it. Zero or a
// negative length runs none.
void JourneyPlayer::wait(double seconds) {
    const double until = time_ + seconds;
    while (time_ < until) frame();
}

// A class is met as the top screen, as the scene itself or as any layer of the scene's base, so
// the layer waited for may lie beneath another one. To insist on the top, callers pass a condition
// on topName() instead.
bool JourneyPlayer::waitFor(std::string_view className, int budget) {
    return waitFor(
        [this, className] {
            // A scene change under way shows its transition, not the scene: what is on it cannot be tapped yet.
            if (app_->currentScene() != static_cast<engine::Node*>(scene())) return false;
            if (topName() == className) return true;
            if (auto* s = scene()) {
                if (s->className() == className) return true;
                if (auto* base = s->getBaseLayer())
                    for (const auto& layer : base->childLayers())
                        if (layer->className() == className) return true;
            }
            return false;
        },
        className, budget);
}

bool JourneyPlayer::waitFor(const std::function<bool()>& holds, std::string_view what, int budget) {
    // The condition is looked at once more than frames are run: a budget of 3 gives up to four
    // looks and three frames, so what comes true in the last frame still counts. A budget of 0
    // looks once and runs nothing.
    for (int i = 0; i <= budget; ++i) {
        if (holds()) {
            // Success also lets the opening tweens end and checks the screen, so each wait that
            // holds inspects what it reached. A wait that fails adds a fault itself, and callers
            // need only return.
            settle();
            checkScreen();
            return true;
        }
        if (i < budget) frame();
    }
    fault(fmt::format("waited {} frames for {}; the top is {}", budget, what,
                      topName().empty() ? std::string("nothing") : topName()));
    return false;
}

void JourneyPlayer::settle(int budget) {
    // Opening tweens run on the screens; what lies over them (a toast on its way, the veil's disc) is not waited for.
    const auto moving = [this] {
        auto* s = scene();
        auto* base = s ? s->getBaseLayer() : nullptr;
        if (!base) return false;
        for (const auto& layer : base->childLayers()) {
            if (BaseScene::isOverlayClass(layer->className())) continue;
            // A layer may hang in a node of its own between it and the base, and the tween may run
            // on either of them, so both are asked.
            engine::Node* node = layer->getParent() && layer->getParent() != base ? layer->getParent() : layer.get();
            if (node->getNumberOfRunningActions() > 0 || layer->getNumberOfRunningActions() > 0) return true;
        }
        return false;
    };
    // Running out of the budget is no fault: an action that never ends only uses up the frames.
    for (int i = 0; i < budget && moving(); ++i) frame();
}

// --- what is shown ------------------------------------------------------------------------------------------------

BaseScene* JourneyPlayer::scene() const {
    if (!app_ || !Game::exists()) return nullptr;
    return currentScene();
}

BaseLayer* JourneyPlayer::top() const {
    auto* s = scene();
    return s ? s->getTopLayer() : nullptr;
}

// Falls back to the scene's class when no layer is on top, and to an empty string when there is no
// scene.
std::string JourneyPlayer::topName() const {
    if (auto* t = top()) return t->className();
    if (auto* s = scene()) return s->className();
    return {};
}

// Looks on the top screen alone, so a widget of a screen beneath it is not found even where it can
// be seen. Ask again after a frame rather than keep the pointer, as the screen may have changed or
// closed.
QKWidget* JourneyPlayer::find(std::string_view path) const {
    auto* t = top();
    if (!t) return nullptr;
    if (auto* w = t->findOptional<QKWidget>(path)) return w;
    // Widgets of the screen's own child screens and panes, by their name alone.
    if (path.find('.') == std::string_view::npos) return dynamic_cast<QKWidget*>(t->findDescendant(path));
    return nullptr;
}

// --- input --------------------------------------------------------------------------------------------------------

std::optional<std::string> JourneyPlayer::whyNotTappable(QKWidget& widget) const {
    // During a scene change the transition is the running scene, so the widgets of either screen
    // are refused here. The checks go from the widget's own state to what covers it, and the first
    // reason found is the one told.
    engine::Node* root = app_->currentScene();
    if (!root || widget.root() != root) return "is not on the running scene";
    for (const engine::Node* n = &widget; n; n = n->getParent())
        if (!n->isVisible()) return n == &widget ? "is hidden" : "is hidden with " + describe(n);
    if (!widget.isEnabled()) return "is disabled";
    if (!widget.isTouchEnabled()) return "takes no touches";
    const Vec2 centre = widget.convertToWorldSpace({widget.getSize().width / 2, widget.getSize().height / 2});
    const Size win = designSize();
    if (centre.x < 0 || centre.y < 0 || centre.x > win.width || centre.y > win.height)
        return fmt::format("is off the screen at ({:.0f}, {:.0f})", centre.x, centre.y);
    // The game's own touch service is asked what lies at the centre, so the answer takes in the
    // order of screens and widgets as a real touch would meet them.
    auto& touches = Game::current().get<WidgetService>().touches();
    touches.setRoot(root->shared());
    QKWidget* hit = touches.widgetAt(centre);
    if (!hit) return fmt::format("takes no touch at its centre ({:.0f}, {:.0f})", centre.x, centre.y);
    // A hit on a child inside the widget is accepted. Anything else that takes the touch lies over
    // it and is named in the reason.
    if (hit != &widget && !within(hit, &widget)) return "is covered by " + describe(hit);
    return std::nullopt;
}

bool JourneyPlayer::tap(std::string_view path) {
    BaseLayer* t = top();
    QKWidget* widget = find(path);
    if (!widget) {
        std::string where;
        // The rest of the scene is searched for the message only: a widget found there is named
        // but not tapped, since it is not on the top screen.
        if (auto* s = scene())
            if (auto* elsewhere = s->findDescendant(path)) where = "; there is one: " + describe(elsewhere);
        fault(fmt::format("tap {}: no such widget on the top screen {}{}", path, t ? t->className() : "(none)", where));
        return false;
    }
    return tap(*widget);
}

// True means that the touch was sent, not that the game did anything with it. The two frames of
// the tap may close the screen, so the widget should not be used afterwards.
bool JourneyPlayer::tap(QKWidget& widget) {
    if (auto why = whyNotTappable(widget)) {
        fault(fmt::format("tap {}: it {}", describe(&widget), *why));
        return false;
    }
    tapAt(widget.convertToWorldSpace({widget.getSize().width / 2, widget.getSize().height / 2}));
    return true;
}

void JourneyPlayer::send(int type, engine::Vec2 at) {
    host::InputEvent event;
    event.type = static_cast<host::InputEvent::Type>(type);
    event.x = at.x;
    // Points here count y upwards, host events count it downwards: with a height of 640, y 540 is
    // sent as 100.
    event.y = designSize().height - at.y;
    event.button = 1;
    // An error thrown by what the input sets off is caught by the trap. Its report comes back
    // through the log and becomes a fault, and the journey goes on.
    ErrorTrap::guard("input", [&] { game().get<InputService>().router().handle(event); });
}

// The frame between press and release lets the game see the finger down before it is lifted. Both
// events are at the same point, so nothing is dragged.
void JourneyPlayer::tapAt(engine::Vec2 at) {
    send(static_cast<int>(host::InputEvent::Type::MouseDown), at);
    frame();
    send(static_cast<int>(host::InputEvent::Type::MouseUp), at);
    frame();
}

void JourneyPlayer::drag(engine::Vec2 from, engine::Vec2 to, int steps) { drag(from, to, steps, {}); }

// Moves in equal steps with a frame after each: from y 0 to y 90 in 3 steps, the finger is at 30,
// 60 and 90. `held` is called after each of these frames with the finger still down, so a test can
// look at the game in the middle of a drag.
void JourneyPlayer::drag(engine::Vec2 from, engine::Vec2 to, int steps,
                         const std::function<void(engine::Vec2 finger)>& held) {
    send(static_cast<int>(host::InputEvent::Type::MouseDown), from);
    frame();
    for (int i = 1; i <= steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        const engine::Vec2 at = from + (to - from) * f;
        send(static_cast<int>(host::InputEvent::Type::MouseMove), at);
        frame();
        if (held) held(at);
    }
    send(static_cast<int>(host::InputEvent::Type::MouseUp), to);
    frame();
}

// The whole text goes in as one event, not key by key, so the field meant to take it must have
// been tapped before, as enterAs() does.
void JourneyPlayer::type(std::string_view text) {
    host::InputEvent event;
    event.type = host::InputEvent::Type::Text;
    event.text = std::string(text);
    ErrorTrap::guard("input", [&] { game().get<InputService>().router().handle(event); });
    frame();
}

// Press and release are separate events with a frame after each, so one key takes two frames.
void JourneyPlayer::press(host::KeyCode key) {
    host::InputEvent event;
    event.key = key;
    for (const auto type : {host::InputEvent::Type::KeyDown, host::InputEvent::Type::KeyUp}) {
        event.type = type;
        ErrorTrap::guard("input", [&] { game().get<InputService>().router().handle(event); });
        frame();
    }
}

void JourneyPlayer::back() { press(host::KeyCode::Back); }

// --- the login road -----------------------------------------------------------------------------------------------

bool JourneyPlayer::enterAs(std::string_view account) {
    const Preparation preparation(*this);
    // Kept for moveServerClockAndReLogin(), which logs in again under the same name.
    account_ = account;
    if (!waitFor("LoginLayer", kRoadBudget) || !tap("input_name")) return false;
    // The field holds the account saved last time: it is emptied as a player would, key by key.
    if (auto* field = dynamic_cast<QKTextField*>(find("input_name")))
        for (auto n = text::utf8len(field->getText()); n > 0; --n) press(host::KeyCode::BackSpace);
    type(account);
    if (!tap("panel_touch") || !waitFor("LoginNoticePage", kRoadBudget)) return false;
    // The chooser lists what the server list gave: an open server is one that takes the player to the notice page.
    if (!waitFor([this] { return !game().get<login::SaveManager>().getDynamicServerList().empty(); }, "the server list",
                 kRoadBudget))
        return false;
    // The server the page offers is taken as a player would, while it is open (the first open one of the list, or
    // the one chosen last time): the login's character lives on that server.
    const auto* offered = game().get<login::SaveManager>().getCurrentSelectedServer();
    // An offered server that is closed, or none at all, leads through the chooser instead.
    if (offered && offered->isOpen()) return tap("btn_login");
    if (!tap("btn_selectServer") || !waitFor("ServerChoice", kRoadBudget)) return false;
    bool chosen = false;
    // Zones and their servers are numbered from 1, and the first number without a widget ends each
    // row. A server counts as chosen when the chooser is no longer on top three frames after the
    // tap; one that leaves it open is passed over for the next.
    for (int zone = 1; !chosen && find("ServerNode_" + std::to_string(zone)); ++zone) {
        tap("ServerNode_" + std::to_string(zone));
        for (int i = 1; !chosen; ++i) {
            QKWidget* server = find("btn_server" + std::to_string(i));
            if (!server) break;
            tap(*server);
            frames(3);
            chosen = topName() != "ServerChoice";
        }
    }
    if (!chosen) {
        fault("login: no server in the chooser takes the player on");
        return false;
    }
    return waitFor("LoginNoticePage", kRoadBudget) && tap("btn_login");
}

bool JourneyPlayer::loginAs(std::string_view account) {
    const Preparation preparation(*this);
    if (!enterAs(account)) return false;
    // With the tutorial on, a new account first plays the guide fight: the guided skill, then the story's lines.
    const auto guideFight = [this] {
        const auto* fights = game().find<fight::FightManager>();
        return fights && fights->fightBeginInfo && fights->fightBeginInfo->bGuideFight;
    };
    // Which of the three comes first depends on the account and the tutorial, so one wait covers
    // them all. A known account goes straight to the town, and the steps for the other two are
    // then skipped.
    if (!waitFor([&] { return topName() == "CreatePlayerNew" || topName() == "MenuLayer" || guideFight(); },
                 "the character creation, the guide fight or the town", kRoadBudget))
        return false;
    // The fight is given ten times the usual budget. While the guide's panel is up the guided
    // skill is tapped, otherwise the story's lines are, and a frame is run even when there is
    // nothing to tap. Running out is not told here: the wait below fails and names what is on top.
    for (int frame = 0; frame < kRoadBudget * 10 && guideFight(); ++frame) {
        if (game().get<guide::PlayerGuideManager>().guidePanel()) {
            if (QKWidget* skill = find("roleskill1.roleicon")) tap(*skill);
        } else if (scene() && scene()->getBaseLayer()) {
            for (const auto& layer : scene()->getBaseLayer()->childLayers())
                if (layer->className() == "MissionTipLayer")
                    if (auto* lines = layer->findOptional<QKWidget>("panel_bg")) tap(*lines);
        }
        this->frame();
    }
    if (!waitFor([this] { return topName() == "CreatePlayerNew" || topName() == "MenuLayer"; },
                 "the character creation or the town", kRoadBudget))
        return false;
    if (topName() == "CreatePlayerNew") {
        settle();
        // A hero of 0 leaves the choice as the screen opened with it.
        if (options_.hero > 0 && !tap("Button_CreatePlayerNew_" + std::to_string(options_.hero))) return false;
        if (!tap("Btn_star")) return false;
    }
    return waitFor("MenuLayer", kRoadBudget);
}

// --- the server ---------------------------------------------------------------------------------------------------

void JourneyPlayer::refuseNext(std::uint16_t code, int errorCode) { server_->refuseNext(code, errorCode); }
// The server is told a moment, not a length: at server time 100, a stall of 5 s lasts until 105.
// Like the calls around it, this needs a running server.
void JourneyPlayer::stallFor(double seconds) { server_->stallUntil(serverTime() + seconds); }
void JourneyPlayer::dropNext(std::uint16_t code) { server_->dropNext(code); }
void JourneyPlayer::withholdNext(std::uint16_t code) { server_->withholdNext(code); }
void JourneyPlayer::dropAfterNext(std::uint16_t code) { server_->dropAfterNext(code); }
void JourneyPlayer::dropConnection() { server_->dropAll(); }

bool JourneyPlayer::reLogin(int budget) {
    const Preparation preparation(*this);
    auto& connection = game().get<connection::CommonManager>();
    int completions = 0;
    // Declared after the counter, so it is destroyed first and the listener cannot outlive what it
    // counts in.
    Scope scope;
    // Listening starts before the connection is dropped, so the completion cannot be missed.
    game().get<Director>().listen(scope, model::MainPlayer::RE_CONNECT_COMPLETE, [&] { ++completions; });
    dropConnection();
    const bool done =
        waitFor([&] { return completions == 1 && connection.checkLoginCompleteState(); }, "the re-login", budget);
    settle();
    return done;
}

// The client is ended and started again instead of meeting the jump while it runs, so the town is
// built from a fresh login at the new time. The new login uses the account of the last enterAs().
bool JourneyPlayer::moveServerClockAndReLogin(double seconds) {
    const Preparation preparation(*this);
    moveServerClock(seconds);
    quitAndStartAgain();
    // Passed as a copy, since enterAs() assigns to account_ and the name must not rest on the
    // string being written.
    if (!loginAs(std::string(account_))) return false;
    // The town draws its buttons once the login has completed: until then it stands half made.
    auto& connection = game().get<connection::CommonManager>();
    const bool complete = waitFor([&] { return connection.checkLoginCompleteState(); }, "the login complete", kNet);
    settle();
    return complete;
}

// Moves the clock forward to the next time the week reaches this second, never back. The fraction
// of the current second is taken off the move: with 10 seconds to go at a quarter past a second,
// the clock moves by 9.75 and lands on the whole second.
bool JourneyPlayer::moveServerClockToWeekSecond(std::int64_t weekSecond) {
    std::int64_t ahead = weekSecond - data::weekSecond(serverTime());
    // A second already past, or the present one, means next week: from 500000 to 1000 is -499000,
    // and a week of 604800 more makes it 105800.
    if (ahead <= 0) ahead += data::kSecondsPerWeek;
    // Whole seconds: the week second of the moved clock is the one asked for.
    return moveServerClockAndReLogin(double(ahead) - (serverTime() - std::floor(serverTime())));
}

// Raises a logged-in player on both sides without a re-login: the server's rows first, then the
// client's model. The account must be the one that is playing, or the two sides would differ.
void JourneyPlayer::climbTo(std::int64_t accountId, int level) {
    const Preparation preparation(*this);
    auto& me = game().get<model::MainPlayer>();
    const int from = me.getLevel();
    server_->db().exec("UPDATE players SET level = ? WHERE account = ?", {std::int64_t{level}, accountId});
    // The client is raised below by hand: a re-login has no level-up of its own to tell.
    server_->db().exec("INSERT OR REPLACE INTO levels_told (account, level) VALUES (?, ?)",
                       {accountId, std::int64_t{level}});
    // What the stand-in says of the levels gained (the line-up's new size) arrives before the levels do.
    if (level > from)
        for (server::Session* session : server_->sessionsOf(accountId)) {
            server::Call call(*server_, *session, 0);
            server::lineup::pushMainCapacity(call);
        }
    // Gives the messages pushed above time to reach the client before its level changes.
    frames(3);
    // Goes up level by level and tells each one, so listeners see the steps they would see in
    // play: from 5 to 8 the change is told for 6, 7 and 8. A level not above the present one tells
    // nothing.
    for (int next = me.getLevel() + 1; next <= level; ++next) {
        me.setLevel(next, 0);
        game().get<Director>().dispatch(model::MainPlayer::LevelChange, s2c::TEAM_LEVEL_CHANGE_NOTIFY{});
    }
    settle();
}

// Reads the server's database directly, so it shows what the server has stored and not what the
// client believes. An unknown user gives no record, while a known one without resources gives a
// record with an empty list.
std::optional<AccountRecord> JourneyPlayer::account(std::string_view userId) {
    auto& db = server_->db();
    const auto rows = db.query("SELECT id, logins FROM accounts WHERE user_id = ?", {std::string(userId)});
    if (rows.empty()) return std::nullopt;
    AccountRecord record;
    record.id = std::get<std::int64_t>(rows[0][0]);
    record.userId = std::string(userId);
    record.logins = static_cast<int>(std::get<std::int64_t>(rows[0][1]));
    for (const auto& row : db.query("SELECT kind, amount FROM resources WHERE account = ? ORDER BY kind", {record.id}))
        record.resources.emplace_back(static_cast<int>(std::get<std::int64_t>(row[0])), std::get<std::int64_t>(row[1]));
    return record;
}

// --- faults -------------------------------------------------------------------------------------------------------

void JourneyPlayer::fault(std::string text) {
    // The same text is kept once, so a fault that every check of a screen meets again does not
    // fill the report. The number reported is therefore one of different faults.
    if (std::find(faults_.begin(), faults_.end(), text) != faults_.end()) return;
    faults_.push_back(std::move(text));
}

// Hands the faults over and leaves the list empty, so a test that expects some can take them
// before the destructor counts what is left.
std::vector<std::string> JourneyPlayer::takeFaults() { return std::exchange(faults_, {}); }

void JourneyPlayer::onLog(LogLevel level, std::string_view text) {
    static constexpr const char* kLevels[] = {"debug", "info", "warning", "error"};
    // Kept before the filters below, so the log trace also holds debug lines and the warnings a
    // test has allowed. The names must stand in the order of the LogLevel values, which index
    // them.
    log_.push_back(fmt::format("{:9.3f} [{}] {}", time_, kLevels[static_cast<int>(level)], text));
    if (log_.size() > kKeptLogLines) log_.pop_front();
    if (level < LogLevel::Warning) return;
    // The trap frames its report in rules and repeats it; the report line itself is the fault.
    if (text.find_first_not_of('-') == std::string_view::npos || text.starts_with("msg = ")) return;
    // An allowed text matches anywhere in the line. It excuses only what is logged: faults found
    // by the checks of the screen or the taps do not pass through here.
    for (const auto& part : allowed_)
        if (text.find(part) != std::string_view::npos) return;
    constexpr std::string_view kTrapped = "Ninefold ERROR: ";
    if (text.starts_with(kTrapped)) {
        std::string what(text.substr(kTrapped.size()));
        if (const auto at = what.find("/n"); at != std::string::npos) what.replace(at, 2, " ");
        return fault("trapped error: " + what);
    }
    fault(fmt::format("logged {}: {}", kLevels[static_cast<int>(level)], text));
}

// The veil counts as up while anyone waits on it, and also when nobody does but its layer still
// hangs in a parent, as it would still cover the screen.
bool JourneyPlayer::veilUp() const {
    auto* loading = Game::exists() ? Game::current().find<LoadingService>() : nullptr;
    return loading && (loading->loadingCount() > 0 || (loading->loading() && loading->loading()->getParent()));
}

void JourneyPlayer::checkFrame() {
    if (!veilUp()) {
        // One frame without the veil ends the spell, so several short waits do not add up to a
        // long one.
        veilSince_ = -1;
        veilReported_ = false;
        return;
    }
    if (veilSince_ < 0) veilSince_ = time_;
    // Counted in game time and told once for each spell: with a budget of 10 s, a veil first seen
    // at 12 is a fault in the first frame after 22.
    if (!veilReported_ && time_ - veilSince_ > options_.veilBudget) {
        veilReported_ = true;
        fault(fmt::format("the loading veil has stayed up more than {:g} s ({} waits)", options_.veilBudget,
                          Game::current().get<LoadingService>().loadingCount()));
    }
}

// Gives the rectangle the letters take up, in world points, as a label's box is often larger than
// its text. In a box 100 wide, a text of 40 starts at 0, 30 or 60 for the alignment values 0, 1
// and 2. Text larger than the box is cut to it. The corners are sorted at the end because a
// mirrored node swaps them.
engine::Rect textBox(const QKLabel& label) {
    const Size box = label.getContentSize(), text = label.getAutoSize();
    const float w = std::min(box.width, text.width), h = std::min(box.height, text.height);
    const float x = (box.width - w) * static_cast<float>(label.getTextHorizontalAlignment()) / 2;
    // Top alignment is 0: the text hangs from the box's top (y up).
    const float y = (box.height - h) * (1 - static_cast<float>(label.getTextVerticalAlignment()) / 2);
    const Vec2 a = label.convertToWorldSpace({x, y}), b = label.convertToWorldSpace({x + w, y + h});
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
}

// The common area must exceed the slack both ways: texts that share 10 points across but only 2 in
// height do not overlap at a slack of 3. Texts that lie apart give a negative measure and fail the
// same test.
bool textsOverlap(const QKLabel& a, const QKLabel& b, float slack) {
    const Rect one = textBox(a), two = textBox(b);
    const float w = std::min(one.maxX(), two.maxX()) - std::max(one.minX(), two.minX());
    const float h = std::min(one.maxY(), two.maxY()) - std::max(one.minY(), two.minY());
    return w > slack && h > slack;
}

void JourneyPlayer::checkScreen() {
    engine::Node* root = app_ ? app_->currentScene() : nullptr;
    if (!root) return;
    // A scene change under way shows a transition: positions mean nothing until it ends.
    const bool still = root == dynamic_cast<engine::Node*>(scene());
    const Size win = designSize();
    const Rect window{{0, 0}, win};
    struct Walker {
        JourneyPlayer& player;
        Rect window;
        bool still;
        void walk(engine::Node* node, Rect clip, bool moving) {
            if (!node->isVisible()) return;
            // Passed down, so whatever lies inside a moving node counts as moving too. The clip
            // narrows on the way down in the same manner, and as both are handed on by value, a
            // branch does not affect its siblings.
            moving = moving || node->getNumberOfRunningActions() > 0;
            auto* widget = dynamic_cast<QKWidget*>(node);
            if (widget && widget->clipsChildren()) clip = intersection(clip, widget->getWorldBoundingBox());
            if (auto* label = dynamic_cast<QKLabel*>(node); label && label->overflows())
                player.fault(fmt::format("label {} overflows its box: \"{}\"", describe(label), label->getText()));
            if (auto* button = dynamic_cast<QKButton*>(node)) check(*button, clip, moving);
            if (!moving) checkTexts(*node);
            for (const auto& child : node->getChildren()) walk(child.get(), clip, moving);
        }
        // A text that grows with what it shows (a name, a number) must not run over the texts beside it.
        void checkTexts(engine::Node& parent) {
            std::vector<const QKLabel*> texts;
            for (const auto& child : parent.getChildren())
                if (auto* label = dynamic_cast<const QKLabel*>(child.get());
                    label && label->isVisible() && !label->getText().empty())
                    texts.push_back(label);
            // Only texts with the same parent are compared, each pair once.
            for (std::size_t i = 0; i < texts.size(); ++i)
                for (std::size_t j = i + 1; j < texts.size(); ++j)
                    if (textsOverlap(*texts[i], *texts[j], kTextSlack))
                        player.fault(fmt::format("the texts {} \"{}\" and {} \"{}\" stand over each other",
                                                 describe(texts[i]), texts[i]->getText(), describe(texts[j]),
                                                 texts[j]->getText()));
        }
        void check(QKButton& button, const Rect& clip, bool moving) {
            // A caption too wide for its button depends on sizes alone, so it is checked even
            // while the button moves or is disabled. Where the button stands is judged only below,
            // once everything is at rest and it could be tapped.
            if (!button.getText().empty() && button.getLabel()) {
                const Size caption = button.getLabel()->getAutoSize();
                if (caption.width > button.getSize().width + kSlack)
                    player.fault(fmt::format("the caption of {} is wider than the button: \"{}\"", describe(&button),
                                             button.getText()));
            }
            if (!still || moving || !button.isEnabled() || !button.isTouchEnabled()) return;
            const Rect box = button.getWorldBoundingBox();
            const Rect shown = intersection(box, clip);
            if (shown.size.width <= 0 || shown.size.height <= 0) return;  // scrolled or clipped out of sight
            // The part left by the clip is judged, so a button half scrolled out of a list is not
            // blamed for its hidden half. In a window 1136 wide a right edge at 1137 still passes,
            // one at 1138 does not.
            if (shown.minX() < -kSlack || shown.minY() < -kSlack || shown.maxX() > window.maxX() + kSlack ||
                shown.maxY() > window.maxY() + kSlack)
                player.fault(fmt::format("button {} lies outside the window: ({:.0f}, {:.0f}) to ({:.0f}, {:.0f})",
                                         describe(&button), box.minX(), box.minY(), box.maxX(), box.maxY()));
        }
    };
    // The walk starts with a clip far larger than any window. Starting with the window itself
    // would cut away whatever sticks out of it, and no button outside could be found.
    Walker{*this, window, still}.walk(root, Rect{{-1e6f, -1e6f}, {2e6f, 2e6f}}, false);
    // A settled popup's buttons and boxes keep clear of each other and of its texts.
    const QKWidget* frame = still && options_.popupBoxes ? topPopupFrame(*this) : nullptr;
    // An action on the frame or on anything above it means that the popup is still moving, and its
    // boxes are then not compared.
    for (const engine::Node* node = frame; node; node = node->getParent())
        if (node->getNumberOfRunningActions() > 0) frame = nullptr;
    if (frame)
        for (const auto& f : popupBoxFaults(*frame)) fault(fmt::format("{}: {}", topName(), f));
    // Once the opening tweens are done, a screen over another stands alone on its veil.
    if (still && options_.stackedPopups && Game::exists()) {
        const auto opened = the<AlertManager>().openLayers();
        // One layer still moving, itself or through a node above it, puts off the checks of the
        // whole stack until the screen is checked again.
        const bool settled = std::none_of(opened.begin(), opened.end(), [](const BaseLayer* layer) {
            for (const engine::Node* node = layer; node; node = node->getParent())
                if (node->getNumberOfRunningActions() > 0) return true;
            return false;
        });
        if (settled) {
            for (const auto& f : stackFaults(*this)) fault(f);
            for (const auto& f : lonePopupFaults(*this)) fault(f);
            for (const auto& f : tapThroughFaults(*this)) fault(f);
        }
    }
}

// Null when no context could be opened. The same context serves the pictures, and it is made
// current by this call.
engine::Renderer* JourneyPlayer::drawingContext() {
    Gl* context = gl();
    return context ? &context->renderer : nullptr;
}

std::vector<std::uint8_t> JourneyPlayer::picture() {
    Gl* context = gl();
    engine::Node* root = app_->currentScene();
    // Without a context or a scene the picture is empty, and savePicture() turns that into a
    // fault.
    if (!context || !root) return {};
    const Size size = designSize();
    engine::RenderTexture target(static_cast<int>(size.width), static_cast<int>(size.height));
    target.render(context->renderer, *root, Color4{0, 0, 0, 255});
    // Drawn after the scene and without a clearing colour, so that the notifications lie over it
    // in the same picture.
    if (engine::Node* over = app_->notificationNode()) target.render(context->renderer, *over, std::nullopt);
    return target.readPixels(context->renderer);
}

bool JourneyPlayer::savePicture(const std::filesystem::path& png) {
    host::Image image;
    image.rgba = picture();
    if (image.rgba.empty()) {
        fault("no picture of the screen could be drawn for " + png.string());
        return false;
    }
    // The size must be the one picture() drew with: at 1136 by 640, four bytes a pixel make
    // 2908160 bytes.
    image.width = static_cast<int>(designSize().width);
    image.height = static_cast<int>(designSize().height);
    std::filesystem::create_directories(png.parent_path());
    std::string error;
    if (!host::savePng(png.string(), image, &error)) {
        fault("cannot save " + png.string() + ": " + error);
        return false;
    }
    return true;
}

// Stands beside the folder that holds the content folder: for content in /a/b/c, the traces go
// below /a/journeys. Journeys of the same name share a folder, and the later one overwrites the
// earlier one's files.
std::filesystem::path JourneyPlayer::tracesFolder() const {
    return contentDir().parent_path().parent_path() / "journeys" / options_.name;
}

void JourneyPlayer::writeTraces(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const auto faults = faults_;
    // Taken first, while the faults are held in a copy, so that neither a missing context nor a
    // failed save is written into the lists as a fault of the journey. The folder must exist by
    // now.
    savePicture(folder / "screen.png");
    faults_ = faults;  // a picture that cannot be drawn is no fault of the journey
    const auto write = [&](const char* file, const auto& lines) {
        std::ofstream out(folder / file);
        for (const auto& line : lines) out << line << '\n';
    };
    write("faults.txt", faults_);
    write("messages.txt", messages_);
    write("log.txt", log_);
}

}  // namespace nf::test
