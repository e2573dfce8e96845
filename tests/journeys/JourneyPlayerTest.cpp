// The journey player itself: a tap reaches a button only through hit testing, and each way a tap or a wait can go
// wrong is a fault of the journey, named so that the failure reads as the player would see it.
#include "support/JourneyPlayer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "Server.h"
#include "framework/core/Director.h"
#include "framework/net/NetClient.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "messages/common.h"
#include "widgets/QKButton.h"

namespace nf::test {
namespace {

/// A dialog built in code: one button that counts its taps, centred in the window.
class CountingDialog final : public BaseLayer {
public:
    // The wait in the tests and the fault texts name the screen by this string, so it has to match
    // them exactly.
    CountingDialog() { setClassName("CountingDialog"); }
    void initLayer() override {
        auto root = QKPanel::create();
        root->setSize({400, 240});
        auto ok = QKButton::create();
        ok->setName("btn_ok");
        ok->setSize({160, 60});
        // Sits centred across the panel: (400 - 160) / 2 = 120.
        ok->setPosition({120, 40});
        root->addChild(ok);
        init(WidgetPtr(root));
        // Only x follows the window: 1000 wide gives (1000 - 400) / 2 = 300, while y stays at 200.
        setPosition({(the<SceneManager>().stack().getWinSize().width - 400) / 2, 200});
    }
    void registerEvents() override {
        onClick("btn_ok", [this] { ++taps; });
    }
    int taps = 0;
};

// Hands back a reference while the local pointer ends here, so use it only as long as the dialog
// is open.
CountingDialog& openDialog() {
    auto dialog = makeLayer<CountingDialog>();
    auto& alerts = the<AlertManager>();
    alerts.addLayer(dialog, LayerMode::BlockAndGray, LayerTween::None);
    alerts.show();
    return *dialog;
}

// Matches on a part of the text, so a case can give just the telling words; an empty list gives
// false.
bool mentions(const std::vector<std::string>& faults, std::string_view part) {
    for (const auto& f : faults)
        if (f.find(part) != std::string::npos) return true;
    return false;
}

std::string joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    return all;
}

TEST(JourneyPlayer, ATapReachesTheButtonThroughHitTesting) {
    JourneyPlayer player;
    auto& dialog = openDialog();
    // The dialog has to be up before the first tap, since a path is looked up on the top screen.
    ASSERT_TRUE(player.waitFor("CountingDialog"));
    EXPECT_TRUE(player.tap("btn_ok"));
    EXPECT_TRUE(player.tap("btn_ok"));
    EXPECT_EQ(dialog.taps, 2);
    EXPECT_TRUE(player.faults().empty()) << joined(player.faults());
}

TEST(JourneyPlayer, EveryWayATapCannotLandIsAFault) {
    struct Case {
        const char* name;
        // Runs on the live button after the screen has settled and just before the tap, so the
        // dialog is sound until then.
        std::function<void(QKButton&)> spoil;
        const char* path;
        const char* fault;
    };
    const std::vector<Case> cases = {
        {"missing", [](QKButton&) {}, "btn_none", "no such widget on the top screen CountingDialog"},
        {"hidden", [](QKButton& b) { b.setVisible(false); }, "btn_ok", "is hidden"},
        {"disabled", [](QKButton& b) { b.setEnabled(false); }, "btn_ok", "is disabled"},
        {"off screen",
         [](QKButton& b) {
             // In a window 1000 wide the panel starts at 300, which puts the button at 2300, well
             // past the right edge.
             b.setPosition({2000, 40});
         },
         "btn_ok", "is off the screen"},
        {"covered", [](QKButton&) { the<LoadingService>().show(); }, "btn_ok", "is covered by the loading veil"},
        {"covered by a panel",
         [](QKButton& b) {
             auto lid = QKPanel::create();
             lid->setName("panel_lid");
             lid->setSize({400, 240});
             lid->setTouchEnabled(true);
             // The lid is as large as the panel and is added after the button, so it lies on top;
             // being touch enabled, it takes the tap instead.
             b.getParent()->addChild(lid);
         },
         "btn_ok", "is covered by panel_lid of CountingDialog"},
    };
    for (const auto& c : cases) {
        // A new player for each case keeps one case's faults out of the next one's list.
        JourneyPlayer player;
        auto& dialog = openDialog();
        player.settle();
        c.spoil(*dialog.find<QKButton>("btn_ok"));
        EXPECT_FALSE(player.tap(c.path)) << c.name;
        // The count shows that the click handler did not run, which the false result alone would
        // not prove.
        EXPECT_EQ(dialog.taps, 0) << c.name;
        const auto faults = player.takeFaults();
        EXPECT_TRUE(mentions(faults, c.fault)) << c.name << ":\n" << joined(faults);
        // The veil case leaves the veil up and the dialog is still open, so both go before the
        // next case starts.
        the<LoadingService>().clearForCuurentScene();
        the<AlertManager>().closeAll();
    }
}

TEST(JourneyPlayer, AVeilThatNeverLiftsIsAFaultAndOneThatLiftsIsNot) {
    JourneyPlayer player({.veilBudget = 5});
    the<LoadingService>().show();
    player.wait(4);
    the<LoadingService>().hide();
    // Brings the time since the veil went up to 6 s, over the budget of 5, so a count that ran on
    // after hide() would show up as a fault.
    player.wait(2);
    EXPECT_TRUE(player.faults().empty()) << joined(player.faults());

    the<LoadingService>().show();
    player.wait(6);
    const auto faults = player.takeFaults();
    EXPECT_TRUE(mentions(faults, "the loading veil has stayed up more than 5 s")) << joined(faults);
    // The veil is still up here, as this half of the test never hides it.
    the<LoadingService>().clearForCuurentScene();
}

TEST(JourneyPlayer, AnErrorInTheGameAndAWaitInVainAreFaults) {
    JourneyPlayer player;
    // Declared after the player, so it is destroyed first and the timer's owner ends while the
    // player still exists.
    Scope owner;
    the<Director>().addTimer(
        owner, 0, 1, [](double) { throw std::runtime_error("the cart lost a wheel"); }, nullptr);
    player.frames(2);
    // Nothing opens this screen, so the wait uses up its 30 frames, returns false and adds a
    // second fault beside the trapped error.
    EXPECT_FALSE(player.waitFor("FightResultLayer", 30));
    const auto faults = player.takeFaults();
    EXPECT_TRUE(mentions(faults, "trapped error: the cart lost a wheel")) << joined(faults);
    EXPECT_TRUE(mentions(faults, "waited 30 frames for FightResultLayer")) << joined(faults);
}

/// A request that no feature of the stand-in answers.
struct NOT_KNOWN {
    // The fault and the message log are checked for this number in hex, so a change here must be
    // made there too.
    static constexpr std::uint16_t code = 0x7f02;
    static constexpr std::string_view name = "NOT_KNOWN";
    template <class V>
    static void fields(V&&) {}
};

/// The game's socket client, connected to the stand-in without a login, and what comes back to it.
struct Wire {
    explicit Wire(JourneyPlayer& player) : client(the<net::NetClient>()) {
        // The client has to be told of the made-up request before a test sends it.
        client.addDescription(net::Direction::C2S, net::Description{NOT_KNOWN::code, "NOT_KNOWN", {}});
        // The handlers hold this object's address, so a Wire must stay where it was built; the
        // scope member owns them.
        the<net::Protocol>().add<s2c::NET_ECHO>(scope, [this](const s2c::NET_ECHO& m) { echoes.push_back(*m.text); });
        the<net::Protocol>().add<s2c::ERROR_CODE>(scope,
                                                  [this](const s2c::ERROR_CODE& m) { errors.push_back(*m.errorCode); });
        client.connect(
            "127.0.0.1", player.server().port(),
            [&](int) {
                connected = true;
                // Both ends must use the same key, so it is read from the server's own
                // configuration as soon as the connection stands.
                client.setEncodeKeys(player.server().config().connectKey);
            },
            {}, [this](int) { closed = true; });
        // Runs the game until the callback above has fired, so a test gets a Wire whose keys are
        // already set.
        player.waitFor([&] { return connected; }, "the connection");
    }
    // Only sends; the answer lands in echoes once later frames have run.
    void echo(const std::string& text) { client.send(c2s::NET_ECHO{text, 0, {}}); }
    net::NetClient& client;
    Scope scope;
    bool connected = false, closed = false;
    std::vector<std::string> echoes;
    std::vector<int> errors;
};

TEST(JourneyPlayer, ARequestTheServerDoesNotKnowIsAFault) {
    JourneyPlayer player;
    Wire wire(player);
    wire.client.send(NOT_KNOWN{});
    player.frames(3);
    const auto faults = player.takeFaults();
    EXPECT_TRUE(mentions(faults, "request 0x7f02 ? is unknown to the server")) << joined(faults);
    // The log keeps both directions: the request going out with -> and the server's error reply
    // coming in with <-.
    EXPECT_TRUE(mentions(player.lastMessages(), "-> 0x7f02")) << joined(player.lastMessages());
    EXPECT_TRUE(mentions(player.lastMessages(), "<- 0x0002 ERROR_CODE")) << joined(player.lastMessages());
}

TEST(JourneyPlayer, TheServerRefusesStallsAndDropsTheNextRequestWhenAsked) {
    JourneyPlayer player;
    Wire wire(player);
    player.allowLog("ERROR_CODE");  // the game has no handler for the refusal here
    // Has to be set before the send, as it applies to whichever request comes next.
    player.refuseNext(server::Server::kAnyRequest, server::errors::kNotEnough);
    wire.echo("refused");
    EXPECT_TRUE(player.waitFor([&] { return !wire.errors.empty(); }, "the refusal", 30));
    EXPECT_EQ(wire.errors, (std::vector<int>{server::errors::kNotEnough}));
    EXPECT_TRUE(wire.echoes.empty());

    player.stallFor(2);
    wire.echo("late");
    // 1.5 s of the 2 s stall pass with no answer; the wait below covers the remaining half second.
    player.wait(1.5);
    EXPECT_TRUE(wire.echoes.empty());
    EXPECT_TRUE(player.waitFor([&] { return !wire.echoes.empty(); }, "the stalled answer", 30));
    // This request was answered, so the refusal above was used up by a single request.
    EXPECT_EQ(wire.echoes, (std::vector<std::string>{"late"}));

    player.dropNext();
    wire.echo("lost");
    EXPECT_TRUE(player.waitFor([&] { return wire.closed; }, "the dropped connection", 30));
    // The one echo is still "late"; "lost" went down with the connection.
    EXPECT_EQ(wire.echoes.size(), 1u);
    player.takeFaults();  // the game, without its connection manager here, may say so
}

TEST(JourneyPlayer, APreparedAccountIsThereAndTheServerClockMoves) {
    JourneyPlayer player({.prepare = [](server::Server& server) {
        server.db().exec("INSERT INTO accounts (user_id, logins) VALUES ('wanderer', 3)");
        // Account 1 is the row inserted just above, the first in the table; the resource check
        // below depends on that id.
        server.db().exec("INSERT INTO resources (account, kind, amount) VALUES (1, 2, 500)");
    }});
    const auto wanderer = player.account("wanderer");
    ASSERT_TRUE(wanderer);
    EXPECT_EQ(wanderer->logins, 3);
    EXPECT_EQ(wanderer->resource(2), 500);
    EXPECT_FALSE(player.account("nobody"));
    const double start = player.serverTime();
    player.moveServerClock(86400);
    player.frame();
    // The tolerance leaves room for the frame that passes between the two readings.
    EXPECT_NEAR(player.serverTime() - start, 86400, 0.1);
}

}  // namespace
}  // namespace nf::test
