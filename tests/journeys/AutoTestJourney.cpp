// The automated-test mode against the stand-in: the test console (the log, when the driver sets none) hears the
// login road's reports, the server chooser names its list by its length, and a fight on auto reports its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Log.h"
#include "game/App.h"

#include "game/fight/FightManager.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test {
namespace {

/// The client's log lines from construction on, still handed to the journey's own sink.
struct LogLines {
    LogLines() {
        previous_ = setLogSink([this](LogLevel level, std::string_view text) {
            lines.emplace_back(text);
            if (previous_) previous_(level, text);
        });
    }
    ~LogLines() { setLogSink(std::move(previous_)); }
    bool has(std::string_view part) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
    }
    std::vector<std::string> lines;

private:
    LogSink previous_;
};

/// The client starts again in the automated-test mode (the console, unset, is the log).
void restartInTestMode(JourneyPlayer& player) {
    std::ofstream(player.app().options().settingsFile, std::ios::app) << "debug.auto_test = true\n";
    player.quitAndStartAgain();
}

TEST(AutoTestJourney, TheLoginRoadReportsAndTheServerChooserNamesItsList) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(player.waitFor("LoginLayer"));
    LogLines log;
    EXPECT_FALSE(log.has("0x3f2"));
    restartInTestMode(player);
    ASSERT_TRUE(player.waitFor("LoginLayer"));
    EXPECT_TRUE(log.has("0x3f2 Client Ready!:"));
    player.tap("input_name");
    player.type("tester");
    player.tap("panel_touch");
    ASSERT_TRUE(player.waitFor("LoginNoticePage"));
    EXPECT_TRUE(log.has("0x3f2 serverList:http://127.0.0.1:")) << "the list's address with its query";
    EXPECT_TRUE(log.has("?system="));

    player.tap("btn_selectServer");
    ASSERT_TRUE(player.waitFor("ServerChoice"));
    player.settle();
    std::size_t servers = 0;
    while (player.find("btn_server" + std::to_string(servers + 1))) ++servers;
    ASSERT_GT(servers, 0u);
    EXPECT_TRUE(player.find("ServerListLen" + std::to_string(servers)));
    EXPECT_TRUE(player.find("ServerNode_1"));
}

TEST(AutoTestJourney, AFightRunsOnAutoAndReportsItsEnd) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    LogLines log;
    restartInTestMode(player);
    ASSERT_TRUE(player.loginAs("tester"));
    player.settle();
    auto& fights = player.game().get<fight::FightManager>();
    fights.requestFight(2, 1);
    ASSERT_TRUE(skipFightToResult(player)) << player.topName();
    EXPECT_TRUE(log.has("0x3f2 FightMsg:"));
}

}  // namespace
}  // namespace nf::test
