// The automated-test hooks: test mode only with the setting on the desktop, the fight log entries (time stamps for
// the hit-point and buff kinds, one line each), and the reports the console receives.
#include "game/common/AutoTestManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Settings.h"
#include "framework/core/Value.h"
#include "game/data/FightEnums.h"
#include "widgets/QKPanel.h"

namespace nf {
namespace {

using data::EnumFight_Log;

// Each test builds its objects inside game through manager(), which also points the console
// callback at sent. What the manager would report to the console therefore ends up as code and
// text pairs that a test can count and read back in order.
struct AutoTestManagerTest : ::testing::Test {
    // The settings are filled before the manager is emplaced, because the manager settles
    // isAutoTest while it is being made; a later change counts only after restart().
    AutoTestManager& manager(bool setting, int platform = 3) {
        auto& settings = game.emplace<Settings>();
        settings.autoTest = setting;
        settings.platformId = platform;
        auto& made = game.emplace<AutoTestManager>();
        // The callback receives string views, and emplace_back turns them into strings of their
        // own, so the entries stay readable after the call has ended.
        made.console = [this](std::string_view code, std::string_view text) { sent.emplace_back(code, text); };
        return made;
    }
    Game game;
    std::vector<std::pair<std::string, std::string>> sent;
};

TEST_F(AutoTestManagerTest, OnlyTheDesktopWithTheSettingIsInTestMode) {
    const Value line[] = {"hp", 10};
    // Each pair breaks just one of the two conditions: platform 3 without the setting, then the
    // setting on platform 2. A fresh Game per pair keeps the cases apart.
    for (auto [setting, platform] : {std::pair{false, 3}, {true, 2}}) {
        Game other;
        auto& settings = other.emplace<Settings>();
        settings.autoTest = setting;
        settings.platformId = platform;
        AutoTestManager& off = other.emplace<AutoTestManager>();
        EXPECT_FALSE(off.isAutoTest) << platform;
        // Outside test mode the entry is dropped when it is added, not merely held back at
        // sending.
        off.addFightLog(EnumFight_Log::HP, line);
        EXPECT_TRUE(off.fightLog().empty());
    }
    AutoTestManager& on = manager(true);
    EXPECT_TRUE(on.isAutoTest);
    game.get<Settings>().platformId = 1;
    on.restart();  // settled again at every restart
    EXPECT_FALSE(on.isAutoTest);
}

TEST_F(AutoTestManagerTest, FightLogEntriesAndTheirReports) {
    AutoTestManager& tester = manager(true);
    const Value hp[] = {3, "hero", 250.5};
    const Value multiLine[] = {"first\nsecond"};
    tester.addFightLog(EnumFight_Log::HP, hp);
    tester.addFightLog(EnumFight_Log::FightAct, multiLine);
    const auto& log = tester.fightLog();
    ASSERT_EQ(log.size(), 2u);
    // These references point into the log itself, so they have to be read before sendFightLog()
    // empties it further down.
    const auto& [stamp, text] = log.find(EnumFight_Log::HP)->second.at(0);
    // "[month/day/hour:minute:second - process seconds] "
    EXPECT_EQ(stamp.front(), '[') << stamp;
    EXPECT_TRUE(stamp.ends_with("] ")) << stamp;
    // The day is followed by a slash as well, which is why a stamp holds two of them.
    EXPECT_EQ(std::count(stamp.begin(), stamp.end(), '/'), 2) << stamp;
    EXPECT_EQ(std::count(stamp.begin(), stamp.end(), ':'), 2) << stamp;
    EXPECT_NE(stamp.find(" - "), std::string::npos) << stamp;
    EXPECT_EQ(text.front(), ' ');  // every value after a blank
    EXPECT_NE(text.find("hero"), std::string::npos);
    const auto& act = log.find(EnumFight_Log::FightAct)->second.at(0);
    EXPECT_EQ(act.first, "");  // only the hit-point and buff kinds are stamped
    EXPECT_EQ(act.second.find('\n'), std::string::npos);
    // The line break is replaced by the marker China_NO1, so "first\nsecond" becomes one line that
    // can still be split at the marker.
    EXPECT_NE(act.second.find("firstChina_NO1second"), std::string::npos);

    tester.sendFightLog();
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& [code, message] : sent) {
        EXPECT_EQ(code, "0x3f2");
        // rfind with start position 0 can match only at the very beginning, so this is a prefix
        // test.
        EXPECT_EQ(message.rfind("file_", 0), 0u) << message;
    }
    EXPECT_TRUE(tester.fightLog().empty());
    tester.sendFightLog();  // nothing left: nothing sent
    EXPECT_EQ(sent.size(), 2u);

    // This message goes out at once, without passing through the fight log emptied above.
    tester.sendAutoTestmsg("FightMsg", Value::Array{1, true});
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent.back().second.rfind("FightMsg:", 0), 0u);
}

TEST_F(AutoTestManagerTest, NamesAreGivenInTestModeOnlyAndNeverEmpty) {
    AutoTestManager& tester = manager(true);
    auto widget = QKPanel::create();
    widget->setName("own");
    // An empty name leaves the widget's present name alone.
    tester.addAutoTestName(*widget, "");
    EXPECT_EQ(widget->getName(), "own");
    tester.addAutoTestName(*widget, "btn_go");
    EXPECT_EQ(widget->getName(), "btn_go");
    // The flag is read at each call, so clearing it stops the naming without a restart.
    tester.isAutoTest = false;
    tester.addAutoTestName(*widget, "other");
    EXPECT_EQ(widget->getName(), "btn_go");
}

}  // namespace
}  // namespace nf
