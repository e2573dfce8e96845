// The desktop fight logs: on the development build a skipped fight writes its hit-point, buff and action logs and a
// copy of the log, which stops once the fight is left; in the automated-test mode the fight runs on auto, the test
// driver gets the fighters, the report and, when the server's result contradicts it, the collected logs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/FileUtils.h"
#include "framework/core/Log.h"
#include "framework/core/Settings.h"
#include "game/common/AutoTestManager.h"
#include "game/data/FightEnums.h"
#include "messages/fight.h"
#include "support/FightControllerFixture.h"

namespace nf::fight {
namespace {

using data::EnumFight_Log;
using test::Fighter;

std::string read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int lines(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

class FightLogsTest : public test::FightControllerFixture {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("nf-fight-logs-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        fx.buff({{"id", 701}, {"type", 40}, {"good_buff", 0}, {"is_replace", 1}, {"is_repeat", 1}, {"last_num", 1}});
        fx.skill(
            {{"id", 70}, {"type", 1}, {"target_type", 1}, {"outside", 1.0}, {"buff_id", 701}, {"buff_rate", "10000"}});
        fx.hero(0, Fighter().hp(900).force(300).agility(30).spell({70, 1}));
        fx.enemy(9, Fighter().hp(900).force(120).agility(20));
        boot();
        settings = game->find<Settings>();
        if (!settings) settings = &game->emplace<Settings>();
        files.setWritablePath(dir.string());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    AutoTestManager& tester() {
        settings->autoTest = true;
        auto& made = game->emplace<AutoTestManager>();
        made.console = [this](std::string_view, std::string_view text) { reports.emplace_back(text); };
        return made;
    }
    /// The log files written so far, by their ending.
    std::map<std::string, std::string> logFiles() const {
        std::map<std::string, std::string> out;
        if (!std::filesystem::exists(dir)) return out;
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            if (name.rfind("FightReport", 0) != 0) continue;
            for (std::string_view ending : {EnumFight_Log::HP, EnumFight_Log::BUFF, EnumFight_Log::FightAct})
                if (name.ends_with(ending)) out[std::string(ending)] = read(e.path());
            if (name.ends_with("_print.log")) out["print"] = read(e.path());
        }
        return out;
    }

    std::filesystem::path dir;
    engine::FileUtils files;
    Settings* settings = nullptr;
    std::vector<std::string> reports;
};

TEST_F(FightLogsTest, TheDevelopmentBuildWritesAFightsLogsUntilTheFightIsLeft) {
    skipFight();
    EXPECT_TRUE(logFiles().empty());  // the switch is off

    fights->LeaveFight();
    settings->versionDebug = true;
    skipFight();
    frames(2.0);
    ASSERT_TRUE(fights->lastEndFightMsg);
    const auto written = logFiles();
    ASSERT_EQ(written.size(), 4u);
    // A line per reported action; every change of hit points and the last hit points of both fighters.
    const std::string& acts = written.at(std::string(EnumFight_Log::FightAct));
    int records = 0;
    for (std::size_t at = acts.find("<<table>>"); at != std::string::npos; at = acts.find("<<table>>", at + 1))
        ++records;
    EXPECT_EQ(records, int(fights->lastEndFightMsg->actions.size()));
    const std::string& hp = written.at(std::string(EnumFight_Log::HP));
    EXPECT_GE(lines(hp), int(fights->lastEndFightMsg->actions.size()) + 2);
    EXPECT_NE(hp.find(" now "), std::string::npos);
    EXPECT_NE(hp.find(" action 1 0 "), std::string::npos);  // the first action's first hit, by slot 0
    // The buff of every hit, put on and taken off, after the fight's first line.
    const std::string& buffs = written.at(std::string(EnumFight_Log::BUFF));
    EXPECT_NE(buffs.find(" add 701 "), std::string::npos);
    EXPECT_NE(buffs.find(" remove 701 "), std::string::npos);

    logInfo("a line while the fight log is open");
    fights->LeaveFight();
    logInfo("a line after the fight was left");
    const std::string print = logFiles().at("print");
    EXPECT_NE(print.find("a line while the fight log is open"), std::string::npos);
    EXPECT_EQ(print.find("a line after the fight was left"), std::string::npos);
}

TEST_F(FightLogsTest, TheTestDriverPlaysOnAutoAndHearsOfAContradictedResult) {
    AutoTestManager& driver = tester();
    ASSERT_FALSE(fights->isAutoFight);
    skipFight();
    EXPECT_TRUE(fights->isAutoFight);
    frames(2.0);
    // The fighters' records, their hit points and the buffs are logged; the report went to the driver.
    const auto& hp = driver.fightLog().at(std::string(EnumFight_Log::HP));
    EXPECT_EQ(std::count_if(hp.begin(), hp.end(), [](const auto& e) { return e.second.rfind(" role ", 0) == 0; }), 2);
    EXPECT_TRUE(driver.fightLog().contains(EnumFight_Log::BUFF));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].rfind("FightMsg:", 0), 0u);
    EXPECT_TRUE(logFiles().empty());  // no files outside the development build

    // A result that agrees says nothing more; one that contradicts the report sends the logs and the actions.
    settings->versionDebug = true;
    s2c::FIGHT_RESULT contradicting;
    contradicting.result = fights->lastEndFightMsg->win ? 0 : 3;
    receive(contradicting);
    EXPECT_TRUE(driver.fightLog().empty());
    ASSERT_GE(reports.size(), 4u);
    EXPECT_EQ(reports[1].rfind("file_", 0), 0u);
    EXPECT_EQ(reports.back().rfind("Client_FightMsg:", 0), 0u);
}

}  // namespace
}  // namespace nf::fight
