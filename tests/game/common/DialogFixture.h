/*
 * Builds the services the shared dialogs ask for and puts recorders where their effects would
 * leave the client. Request codes land in sent, sound paths in sounds, and calls to other features
 * in FakePlayer::calls. A test sets the fakes' fields, opens a dialog, drives it with tap or
 * receive, which both run a frame afterwards, and then reads the records. The fakes are registered
 * under their host interfaces, so the dialogs reach them as they would reach the real ones. When
 * the fixture is built without a player, player stays null and the caller has to add a DialogHost.
 */
#pragma once
// The screen stack with what the shared dialogs stand on: the built layouts, texts and static data, the message
// tables (the client is not connected: requests are recorded by their code), the connection manager and a player
// the test sets up.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/FileUtils.h"
#include "framework/core/ErrorTrap.h"
#include "framework/net/NetClient.h"
#include "framework/net/Protocol.h"
#include "framework/ui/QKUIBase.h"
#include "game/common/DialogHost.h"
#include "game/common/GameSounds.h"
#include "game/connection/CommonManager.h"
#include "game/connection/ConnectionHost.h"
#include "game/data/BaseDataManager.h"
#include "game/data/Texts.h"
#include "support/Content.h"
#include "widgets/QKButton.h"
#include "widgets/TouchDispatcher.h"

namespace nf::test {

/// A player whose values the test sets; what the dialogs ask of other features is written down.
struct FakePlayer final : Service, DialogHost {
    int level = 10, vip = 0;
    double sycee = 1000;
    std::map<int, int> bag;
    std::map<data::EnumRecoverableResType, ChallengeTimes> counters;
    // Lists the exceptions: a function counts as open unless its id is in here, so a new test
    // starts with everything open.
    std::set<int> closedFunctions;
    bool tutorial = false;
    int tutorialRestarts = 0;
    std::vector<std::string> calls;
    std::function<void()> lastUsed;  // the confirmation of the last use of items

    int usedFree = 0, day = 0;
    std::int64_t recharge = 0;
    // The opposite of closedFunctions: a switch is off until the test adds its type.
    std::set<int> switches;

    int teamLevel() const override { return level; }
    int usedDeclarations() const override { return usedFree; }
    int registerDay() const override { return day; }
    std::int64_t totalRecharge() const override { return recharge; }
    bool serverSwitch(int type) const override { return switches.contains(type); }
    bool isFunctionOpen(int functionId) const override { return !closedFunctions.contains(functionId); }
    bool tutorialRunning() const override { return tutorial; }
    void restartTutorial() override { ++tutorialRestarts; }
    int vipLevel() const override { return vip; }
    // A type the test has not set gives nullopt, which is different from a counter standing at
    // zero.
    std::optional<ChallengeTimes> challengeTimes(data::EnumRecoverableResType type) const override {
        const auto it = counters.find(type);
        return it == counters.end() ? std::nullopt : std::optional(it->second);
    }
    // Having exactly enough passes: with 1000, a need of 1000 is met and 1001 is not. A shortfall
    // is written down as topUpOffer, and the balance is never reduced here.
    bool isEnoughSycee(double need) override {
        if (sycee >= need) return true;
        calls.push_back("topUpOffer");
        return false;
    }
    // Looks up with find because operator[] would insert an entry and cannot be used in a const
    // method. An item that is not listed counts as 0.
    int bagCount(int itemId) const override {
        const auto it = bag.find(itemId);
        return it == bag.end() ? 0 : it->second;
    }
    // The confirmation is stored, not run, so the test decides when the use has succeeded by
    // calling lastUsed. A second use replaces the first one's confirmation.
    void useBatchItem(int itemId, int count, std::function<void()> used) override {
        calls.push_back("use " + std::to_string(itemId) + " x" + std::to_string(count));
        lastUsed = std::move(used);
    }
    void useItem(int itemId, bool single) override {
        // The suffix tells the two ways of use apart: "useItem 5" for a single use, "useItem 5
        // chooser" otherwise.
        calls.push_back("useItem " + std::to_string(itemId) + (single ? "" : " chooser"));
    }
    void openTopUp() override { calls.push_back("topUp"); }
    void openMall() override { calls.push_back("mall"); }
    void openRecruit() override { calls.push_back("recruit"); }
    void openClimbHub() override { calls.push_back("climbHub"); }
    void openCampaign() override { calls.push_back("campaign"); }
    void gotoUpdate() override { calls.push_back("update"); }
    void gemUnMosaic(std::int64_t equipId, int pos) override {
        calls.push_back("unMosaic " + std::to_string(equipId) + " " + std::to_string(pos));
    }
};

// A connection host that does nothing on its own: most calls are empty or give a fixed answer. The
// test sets server, and restartMode keeps the mode of the last restartGame.
struct QuietConnection final : Service, connection::ConnectionHost {
    std::string restartMode;
    std::optional<connection::ServerChoice> server;
    std::optional<connection::ServerChoice> currentServer() override { return server; }
    connection::LoginSources loginSources() override {
        connection::LoginSources sources;
        // Only the saved user name is filled in; the other sources stay as LoginSources sets them
        // by default.
        sources.savedUserName = "lin";
        return sources;
    }
    void toast(std::string_view) override {}
    std::string topLayerName() override { return ""; }
    void openReconnectLayer() override {}
    void openOtherLoginDialog(std::function<void()>) override {}
    void closeTopLayer() override {}
    void reshowScene() override {}
    void backToLogin() override {}
    void restartGame(std::string_view mode) override { restartMode = mode; }
    bool inTutorialFight() override { return false; }
    bool playerEnteredGame() override { return false; }
    void resetFight() override {}
    void runGuide() override {}
};

struct DialogFixture : ScreenFixture {
    /// withPlayer: the test's player answers for the player model (else the caller adds the real one).
    explicit DialogFixture(bool withPlayer = true) {
        files.setSearchPaths({contentDir().string() + "/"});
        game.emplace<data::Texts>(data::Texts::load(contentDir()));
        game.emplace<data::BaseDataManager>(data::BaseDataManager::folder(contentDir()));
        game.emplace<QKUIBase>();
        // Sends the screen fixture's layout loading to the real layout builder, so that find() in
        // the tests works on the widget names of the built layouts.
        layouts->load = [](std::string_view path) -> WidgetPtr { return createUIByLayoutNew(path); };
        auto& protocol = game.emplace<net::Protocol>();
        // The client reads the fixture's clock, so its time moves with the test and not with the
        // machine.
        client = &game.emplace<net::NetClient>(net::MessageTables::load((contentDir() / "messages.json").string()),
                                               protocol, [this] { return clock->now(); });
        client->setSendHeadHook([this](std::uint16_t code) { sent.push_back(code); });
        auto& effects = game.emplace<EffectPlayer>();
        effects.play = [this](std::string_view path, bool) {
            sounds.emplace_back(path);
            // The handle is the number of records so far, counted after adding: the first sound
            // gets 1, and no sound gets 0.
            return static_cast<int>(sounds.size());
        };
        // Stopping is recorded in the same list as playing, so a test can check that a stop came
        // before or after a sound.
        effects.stopAll = [this] { sounds.emplace_back("stop"); };
        trap = &game.emplace<ErrorTrap>(false);  // a release build's: an error opens the restart warning
        connection = &game.emplace<QuietConnection, connection::ConnectionHost>();
        if (withPlayer) player = &game.emplace<FakePlayer, DialogHost>();
        common = &game.emplace<connection::CommonManager>();
        town = run();
        touches = std::make_unique<TouchDispatcher>(town);
    }

    /// A tap at the widget's centre, through hit testing.
    void tap(QKWidget& widget) {
        const auto size = widget.getContentSize();
        // The middle is taken in the widget's own coordinates and then converted: a button of 100
        // by 40 is touched at (50, 20) of its own area. Whatever the hit test finds there gets the
        // touch, so a layer lying over the widget takes it instead.
        const Vec2 at = widget.convertToWorldSpace({size.width / 2, size.height / 2});
        touches->touchBegan(at);
        touches->touchEnded(at);
        // Runs a frame so that what the tap set off, such as a layer closing, is done before the
        // test looks.
        frame();
    }
    // The name must exist in the layer, as the found widget is dereferenced at once.
    void tap(BaseLayer& layer, std::string_view name) { tap(*layer.find(name)); }
    /// Hands a server message to its handlers as if it had arrived.
    template <class T>
    void receive(const T& message) {
        game.get<net::Protocol>().dispatch(message);
        frame();
    }

    engine::FileUtils files;
    // These pointers refer to services held by game and own nothing.
    ErrorTrap* trap = nullptr;
    net::NetClient* client = nullptr;
    QuietConnection* connection = nullptr;
    FakePlayer* player = nullptr;
    connection::CommonManager* common = nullptr;
    std::shared_ptr<BaseScene> town;
    // Declared after town, so it is destroyed before the scene pointer it was made from.
    std::unique_ptr<TouchDispatcher> touches;
    std::vector<int> sent;
    std::vector<std::string> sounds;
};

}  // namespace nf::test
