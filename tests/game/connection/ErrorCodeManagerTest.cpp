// The error listeners, the default toast, the special reactions, the report limiter and the error log file.
#include "game/connection/ErrorCodeManager.h"

#include <gtest/gtest.h>

#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "game/connection/CommonManager.h"
#include "game/connection/ConnectionHost.h"
#include "game/data/Texts.h"
#include "support/Content.h"
#include "support/QuietConnectionHost.h"
#include "support/StandIn.h"

namespace nf::connection {
namespace {

// Sends refused commands through a real protocol object and checks what the error manager does
// with each code: which listener it asks, what it toasts, which hook it fires. The fixture fills
// the game with the services first and adds the manager last, giving it a clock the test can move
// and a log folder inside a temporary directory. Host and hooks only record, so a case dispatches
// a code and then reads the counts and texts. Reports and log files are driven by direct calls
// instead.
struct Toasts final : test::QuietConnectionHost {
    std::vector<std::string> toasts;
    void toast(std::string_view text) override { toasts.emplace_back(text); }
};

// Counts each reaction apart from the others, so a case can show that one code fired its own hook
// and no other.
struct Hooks final : Service, ErrorCodeHooks {
    int gone = 0, busy = 0, quickPass = 0;
    void guildGone() override { ++gone; }
    void guildZoneBusy() override { ++busy; }
    void quickPassClosed() override { ++quickPass; }
};

class ErrorCodeManagerTest : public ::testing::Test {
protected:
    ErrorCodeManagerTest() {
        game.emplace<Director>(std::make_unique<SteppedClock>()).start();
        game.emplace<data::Texts>(data::Texts::load(test::contentDir()));
        auto& protocol = game.emplace<net::Protocol>();
        game.emplace<net::NetClient>(net::MessageTables::load((test::contentDir() / "messages.json").string()),
                                     protocol);
        // The game owns the recorder and hands it out as its ConnectionHost; the plain pointer is
        // kept only to read the toasts back.
        host = &game.emplace<Toasts, ConnectionHost>();
        hooks = &game.emplace<Hooks, ErrorCodeHooks>();
        game.emplace<CommonManager>();
        // The lambda reads the member at each call, so assigning wall moves the manager's time.
        // The member initialisers run before this body, so folder and wall are ready here.
        errors = &game.emplace<ErrorCodeManager>([this] { return wall; }, (folder.path() / "log").string() + "/");
    }
    void refuse(std::uint16_t command, int code) { game.get<net::Protocol>().dispatch(s2c::ERROR_CODE{command, code}); }

    Game game;
    test::TempDir folder;
    double wall = 1000;
    Toasts* host = nullptr;
    Hooks* hooks = nullptr;
    ErrorCodeManager* errors = nullptr;
    // Declared last and therefore destroyed first, before the game that holds the manager its
    // listeners are registered with.
    Scope owner;
};

TEST_F(ErrorCodeManagerTest, ListenersAreAskedInOrderUntilOneClaims) {
    std::vector<int> asked;
    errors->addProtocolListener(
        0x55, owner, [&](std::uint16_t, int) { return asked.push_back(1), false; }, "one");
    // A second listener under a name already taken for this command is not added: 9 is never
    // recorded and the count stays at 3. The two listeners without a name are both kept.
    errors->addProtocolListener(
        0x55, owner, [&](std::uint16_t, int) { return asked.push_back(9), false; }, "one");
    errors->addProtocolListener(0x55, owner, [&](std::uint16_t, int code) { return asked.push_back(2), code == 4; });
    errors->addProtocolListener(0x55, owner, [&](std::uint16_t, int) { return asked.push_back(3), true; });
    EXPECT_EQ(errors->list(0x55), 3u);
    refuse(0x55, 4);
    // The second listener claims because the code is 4, so the third is not asked and 3 is
    // missing.
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));
    EXPECT_TRUE(host->toasts.empty());  // claimed: no toast

    refuse(0x56, 4);      // no listener: the code's text
    refuse(0x56, 77777);  // no text: the unknown-error text with the code
    EXPECT_EQ(host->toasts, (std::vector<std::string>{data::errorText(4), "未知错误（77777）"}));

    // Clearing the scope removes the listeners tied to it, without a separate call for each.
    owner.clear();
    EXPECT_EQ(errors->list(0x55), 0u);
}

TEST_F(ErrorCodeManagerTest, ServiceEndingCodesCloseEvenWhenClaimedAndSkipTheReactions) {
    auto& manager = game.get<CommonManager>();
    const int refuse1001 = *data::errorCode("server_refuse_service");
    errors->addProtocolListener(0x55, owner, [](std::uint16_t, int) { return true; });
    refuse(0x55, refuse1001);
    EXPECT_TRUE(host->toasts.empty());
    // A claim suppresses the toast but cannot stop this code from switching automatic reconnection
    // off.
    EXPECT_FALSE(manager.autoConnect());

    // Three codes make four toasts: one each for the first and the last, two for the zone code
    // between them.
    refuse(0x60, *data::errorCode("GUILD_NOT_EXIST"));
    refuse(0x60, ErrorCodeManager::kZoneAttacked);
    refuse(0x60, *data::errorCode("not_pass_level"));
    EXPECT_EQ(hooks->gone, 1);
    EXPECT_EQ(hooks->busy, 1);
    EXPECT_EQ(hooks->quickPass, 1);
    // The zone code has no text of its own: the generic toast, then the zone's.
    ASSERT_EQ(host->toasts.size(), 4u);
    EXPECT_EQ(host->toasts[1], "未知错误（17429）");
    EXPECT_EQ(host->toasts[2], data::text("Zone_somebody_attacking"));
}

TEST_F(ErrorCodeManagerTest, ReportsGoOutAtMostOnceEveryThirtySeconds) {
    EXPECT_TRUE(errors->reportErrorMsg("first"));
    wall += 10;
    EXPECT_FALSE(errors->reportErrorMsg("dropped, not queued"));
    wall += 20;
    // The limit includes its end: 1030 is exactly 30 after 1000. The refused attempt at 1010 does
    // not restart the wait, or this one would come only 20 seconds after it and fail.
    EXPECT_TRUE(errors->reportErrorMsg("thirty seconds after the first"));
    EXPECT_EQ(game.get<net::NetClient>().sendCount(), 2);
}

TEST_F(ErrorCodeManagerTest, ErrorLogsAreNamedByTheLocalTime) {
    std::tm t{};
    // Months count from 0, so 2 is March, and -1 lets mktime work out daylight saving. Both
    // directions use local time, so the expected name holds in any time zone.
    t.tm_year = 2016 - 1900, t.tm_mon = 2, t.tm_mday = 7, t.tm_hour = 9, t.tm_min = 5, t.tm_sec = 12, t.tm_isdst = -1;
    wall = static_cast<double>(std::mktime(&t));
    // The parts are not padded with zeros: month 3, day 7 and minute 5 stay single digits.
    EXPECT_EQ(ErrorCodeManager::logFileName(wall), "2016_3_7_9_5_12_error.log");
    ASSERT_TRUE(errors->writeError("boom"));
    EXPECT_TRUE(ErrorCodeManager::checkFileExist((folder.path() / "log/2016_3_7_9_5_12_error.log").string()));
    // A path without a folder part is refused, and so is one whose folder cannot be created. The
    // empty path below counts as existing.
    EXPECT_FALSE(ErrorCodeManager::writeToFile("no-folder.log", "x"));
    EXPECT_FALSE(ErrorCodeManager::writeToFile("/proc/forbidden/x.log", "x"));
    EXPECT_TRUE(ErrorCodeManager::checkFileExist(""));
}

}  // namespace
}  // namespace nf::connection
