#pragma once
// Plays the real client against the stand-in server, in this process, on one stepped clock. Taps go through the
// game's own input and hit testing, so a covered, hidden, disabled or off-screen button fails the journey, as does
// every fault the client shows or logs on the way:
//
//     JourneyPlayer player;
//     ReconnectLayer::open();
//     player.tap("btn_ok");
//     player.waitFor("LoginScene");
//
// Faults are collected on every frame: a trapped error, a missing widget, picture, text or row (whatever the client
// logs as a warning or an error), a request the server does not know, a loading veil that stays up too long, and,
// where the screen has settled (after a wait, before a tap, at the end), a label whose text overflows its box and a
// button outside the window. Inside a test, a journey that collected faults fails it, and leaves a picture, its
// faults, the last log lines and the last messages in and out in build/journeys/<test name>/.
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "framework/core/Game.h"
#include "framework/core/Log.h"
#include "host/Input.h"

namespace nf {
class App;
class BaseLayer;
class BaseScene;
class QKWidget;
namespace server {
class Server;
}
namespace engine {
class Assets;
class Renderer;
}  // namespace engine
}  // namespace nf

namespace nf::test {

/// Frames a step that waits on the stand-in's answers may take: they come over real sockets.
inline constexpr int kNet = 3000;
/// Frames a kept battle's replay may take to its result at the speed it opens with: all its ten rounds, at about a
/// second and a half an action (two evenly matched line-ups of five play theirs in about 140 seconds).
inline constexpr int kWholeBattle = 400 * 60;

class TempDir;

struct JourneyOptions {
    /// The window in points; every layout must hold at 960 and at 1136 wide.
    int width = 1136, height = 640;
    /// Blank: a plain scene over which a test opens screens itself. Game: the client's own start-up road.
    enum class Start { Blank, Game };
    Start start = Start::Blank;
    /// The start-up mode word of the Game start.
    std::string mode = "CompleteUpdate";
    /// Runs on the stand-in once it listens, before the client starts (prepared accounts).
    std::function<void(server::Server&)> prepare{};
    /// The longest the loading veil may stay up, in seconds of game time.
    double veilBudget = 10;
    /// Seeds the client's generators.
    std::uint64_t seed = 1;
    /// Where a failed journey leaves its traces, under build/journeys/; the running test's name when empty.
    std::string name{};
    /// Inside a test, faults left at the end fail it; the tour and the monkey count them instead.
    bool failTest = true;
    /// A settled popup's buttons and boxes keep clear of each other and of its texts (`popupBoxFaults`), in every
    /// journey as on every screen of the tour.
    bool popupBoxes = true;
    /// A screen opened over another covers it whole on a dark veil, with no popup frame beside it (`stackFaults`), and
    /// a popup opened alone over the town dims it (`lonePopupFaults`).
    bool stackedPopups = true;
    /// The tutorial leads the player; off, new accounts play without its guides (journeys of other screens).
    bool tutorial = false;
    /// The hero a new character is made with: the creation screen's button (1 to 4) tapped before its start, the
    /// first by default, so that a journey fights with the same hero each run. At 0 the screen's own first choice
    /// stands, which it draws from the clock, so that two runs may make two heroes.
    int hero = 1;
};

/// An account of the stand-in, as its database holds it.
struct AccountRecord {
    std::int64_t id = 0;
    std::string userId;
    int logins = 0;
    /// Amount of each resource kind.
    std::vector<std::pair<int, std::int64_t>> resources;
    std::int64_t resource(int kind) const;
};

class JourneyPlayer {
public:
    /// Frames a wait may take by default: ten seconds of game time.
    static constexpr int kFrameBudget = 300;
    /// Game time the stand-in's clock starts at (seconds since the epoch).
    static constexpr double kServerEpoch = 1798848000;  // 2027-01-02 00:00 UTC: Saturday 08:00 UTC+8

    explicit JourneyPlayer(JourneyOptions options = {});
    ~JourneyPlayer();
    JourneyPlayer(const JourneyPlayer&) = delete;
    JourneyPlayer& operator=(const JourneyPlayer&) = delete;

    App& app() { return *app_; }
    /// The running game (a restart builds another: do not keep it across frames).
    Game& game();
    server::Server& server() { return *server_; }
    const JourneyOptions& options() const { return options_; }
    engine::Size designSize() const;

    // --- time -----------------------------------------------------------------------------------------------
    /// One frame: the server, the client's frame, the frame's end; then the per-frame fault checks.
    void frame();
    void frames(int n);
    /// Steps frames for this much game time.
    void wait(double seconds);
    /// Steps frames until the top screen, an open screen or the scene has this class name and no scene change is
    /// under way; a fault when the budget runs out.
    bool waitFor(std::string_view className, int budget = kFrameBudget);
    bool waitFor(const std::function<bool()>& holds, std::string_view what, int budget = kFrameBudget);
    /// Steps frames until nothing on the scene moves (opening tweens done), at most the budget; no fault.
    void settle(int budget = 90);
    /// Seconds of game time since the start.
    double now() const { return time_; }
    /// Whether the loading veil is up: a wait for the server is counted, or its overlay still lies on a scene.
    bool veilUp() const;
    /// Processor seconds this thread has spent in the stand-in's work (it runs between the client's frames), and in
    /// frames (the stand-in's share included, the player's checks not).
    double serverSeconds() const { return serverSeconds_; }
    double frameSeconds() const { return frameSeconds_; }
    /// The client's processor seconds in the longest frame since the last reset (the stand-in's share left out),
    /// frames of the player's own roads to a state aside.
    double longestFrame() const { return longestFrame_; }
    /// Processor seconds this thread has spent outside frames in the player's own roads to a state: the login road,
    /// the client's restart, a re-login, a climb of levels, the stand-in's restart. A bench that times what a screen
    /// does leaves them out, as it leaves out their frames from the longest one.
    double preparationSeconds() const { return preparationSeconds_; }
    void resetLongestFrame() { longestFrame_ = 0; }
    /// Runs another road of the player's own to the state a screen opens from (a fight played to the result screen
    /// that the screen opens over), counted as those above are.
    void onTheWay(const std::function<void()>& road);

    // --- what is shown --------------------------------------------------------------------------------------
    BaseScene* scene() const;
    /// The top screen of the current scene, null when none.
    BaseLayer* top() const;
    /// The class name of the top screen, else of the scene, else empty.
    std::string topName() const;
    /// A widget on the top screen by name path ("btn_ok", "panel_reward.item1"), or null.
    QKWidget* find(std::string_view path) const;

    // --- input ----------------------------------------------------------------------------------------------
    /// Taps the centre of the widget of that name path on the top screen; false (and a fault) when it is missing,
    /// hidden, disabled, off the screen or covered.
    bool tap(std::string_view path);
    bool tap(QKWidget& widget);
    /// A press and release at a point of the design area, whatever is there.
    void tapAt(engine::Vec2 at);
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 8);
    /// The same, calling `held` with the finger's point after each move's frame, before the finger is let go.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps, const std::function<void(engine::Vec2 finger)>& held);
    /// Types committed text into whatever holds the keyboard.
    void type(std::string_view text);
    /// The back key (Escape).
    void back();
    /// A key pressed and let go (the back space, enter).
    void press(host::KeyCode key);
    /// Whether a tap at the widget's centre would reach it, and if not, why.
    std::optional<std::string> whyNotTappable(QKWidget& widget) const;

    // --- the login road -------------------------------------------------------------------------------------
    /// Plays the login road by taps from the login screen (a Game start), as the account: types it, chooses an
    /// open server, enters and, for a new account, creates the hero the screen offers; true once in the town.
    bool loginAs(std::string_view account);
    /// The same road as far as the enter button's tap: what comes next (the tutorial fight, the character creation,
    /// the town) is the caller's.
    bool enterAs(std::string_view account);
    /// Frames a step of the login road may take: its answers come over real sockets and HTTP.
    static constexpr int kRoadBudget = 900;

    // --- the server -----------------------------------------------------------------------------------------
    /// Moves the stand-in's clock forward (a day: 86400), the client's stays.
    void moveServerClock(double seconds) { serverOffset_ += seconds; }
    double serverTime() const { return kServerEpoch + time_ + serverOffset_; }
    /// Moves the stand-in's clock forward and logs in again as the last account, from a fresh start: the client
    /// takes its clock offset from the player record of a login (a silent re-login keeps the one it had), and the
    /// login brings every stage as it stands. False (and a fault) when the login road fails.
    bool moveServerClockAndReLogin(double seconds);
    /// The same, to the next time the week (UTC+8, Monday 00:00 is 0) reaches the week second.
    bool moveServerClockToWeekSecond(std::int64_t weekSecond);
    /// The next request of that code (0: any) is refused with the error code.
    void refuseNext(std::uint16_t code, int errorCode);
    template <class Request>
    void refuseNext(int errorCode) {
        refuseNext(Request::code, errorCode);
    }
    /// Requests are held unanswered for this many seconds of game time.
    void stallFor(double seconds);
    /// The connection that sends the next request of that code (0: any) is closed, the request unanswered.
    void dropNext(std::uint16_t code = 0);
    /// The next message of that code that the stand-in sends is lost on the way: its request was handled, and its
    /// answer never arrives.
    void withholdNext(std::uint16_t code);
    template <class Message>
    void withholdNext() {
        withholdNext(Message::code);
    }
    /// The connection ends as soon as the next message of that code has left the stand-in: what the same request
    /// sends after it is lost with the connection.
    void dropAfterNext(std::uint16_t code);
    template <class Message>
    void dropAfterNext() {
        dropAfterNext(Message::code);
    }
    /// Every connection ends now, as a network fault would.
    void dropConnection();
    /// Drops the connection and steps frames until the silent re-login has completed once and the login is whole
    /// again, then settles; false (and a fault) when that took longer than the budget.
    bool reLogin(int budget = 3000);
    /// Sets the account's character to the level on the stand-in and climbs the client to it one level at a time,
    /// so that each level's buttons open in the town as they would in play; then settles.
    void climbTo(std::int64_t accountId, int level);
    /// The client quits and starts again as a new process would, on the same user folder, against the same server:
    /// the start-up road from the beginning.
    void quitAndStartAgain();
    /// The stand-in stops and starts again on the same data and, when it can have them, the same ports.
    void restartServer();
    /// The stand-in stops and stays down, as a dead server would, until restartServer.
    void stopServer();
    std::optional<AccountRecord> account(std::string_view userId);

    // --- faults ---------------------------------------------------------------------------------------------
    void fault(std::string text);
    const std::vector<std::string>& faults() const { return faults_; }
    /// Hands over the faults collected so far and forgets them (a test that expects them).
    std::vector<std::string> takeFaults();
    /// Log lines that are no fault here (a journey that provokes one on purpose); matched as parts.
    void allowLog(std::string part) { allowed_.push_back(std::move(part)); }
    /// The checks of a settled screen: overflowing labels and captions, buttons outside the window.
    void checkScreen();
    /// Draws the current scene and saves it as PNG; false (a fault) when it cannot be drawn.
    bool savePicture(const std::filesystem::path& png);
    /// The current scene's pixels (RGBA, rows from the top) at the design size; empty when it cannot be drawn.
    std::vector<std::uint8_t> picture();
    /// The last messages in and out, oldest first, one line each, with the stand-in's number of the connection: a
    /// second player's messages are among them.
    std::vector<std::string> lastMessages() const { return {messages_.begin(), messages_.end()}; }
    /// Writes the picture, faults, log and messages into the folder.
    void writeTraces(const std::filesystem::path& folder);
    /// build/journeys/<name>.
    std::filesystem::path tracesFolder() const;
    /// The process's off-screen drawing context, made current; null when none can be opened here.
    static engine::Renderer* drawingContext();

private:
    void startServer(int port, int httpPort);
    void startClient();
    void onLog(LogLevel level, std::string_view text);
    void settleNetwork();
    void pollServer();
    static constexpr std::chrono::seconds kNetworkPatience{3};
    void checkFrame();
    void send(int type, engine::Vec2 at);
    /// Marks one of the player's own roads while it lasts (they nest).
    class Preparation;

    JourneyOptions options_;
    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<engine::Assets> assets_;
    std::unique_ptr<server::Server> server_;
    std::unique_ptr<App> app_;
    LogSink previousSink_;
    double time_ = 0, serverOffset_ = 0;
    std::string account_;                        // the last account the login road entered as
    int stoppedPort_ = 0, stoppedHttpPort_ = 0;  // the ports of a stopped stand-in
    double veilSince_ = -1;
    bool veilReported_ = false;
    int trapped_ = 0;
    std::vector<std::string> faults_, allowed_;
    std::deque<std::string> messages_, log_;
    bool inFrame_ = false;
    bool networkBusy_ = false;
    double serverSeconds_ = 0, frameSeconds_ = 0, longestFrame_ = 0, preparationSeconds_ = 0;
    int preparing_ = 0;
    std::chrono::steady_clock::time_point networkBusySince_;
};

}  // namespace nf::test
