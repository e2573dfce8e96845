/*
 * Settles one flag from the settings and lets it gate the widget names, the messages and the fight
 * logs. Fight lines gather by kind in fightLog_: initFightLog empties it, addFightLog appends, and
 * sendFightLog passes each kind through sendAutoTestmsg and send, then empties it again. autoFight
 * ignores the flag and drives the FightManager directly.
 */
#include "game/common/AutoTestManager.h"

#include <ctime>

#include "framework/core/BaseFunctions.h"
#include "framework/core/Log.h"
#include "framework/core/Settings.h"
#include "framework/core/Value.h"
#include "game/data/FightEnums.h"
#include "game/fight/FightManager.h"
#include "widgets/QKWidget.h"

namespace nf {

namespace {

constexpr int kDesktopPlatform = 3;

// Without a Settings service the mode is off.
bool testModeSetting() {
    const Settings* settings = Game::current().find<Settings>();
    return settings && settings->autoTest && settings->platformId == kDesktopPlatform;
}

// "[month/day/hour:minute:second - process seconds] ", numbers without leading zeros.
std::string stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    // tm_mon counts from 0, hence the 1 added: 5 March, 09:07:03, after 1.25 s of processor time
    // gives "[3/5/9:7:3 - 1.250000] ".
    return "[" + std::to_string(t.tm_mon + 1) + "/" + std::to_string(t.tm_mday) + "/" + std::to_string(t.tm_hour) +
           ":" + std::to_string(t.tm_min) + ":" + std::to_string(t.tm_sec) + " - " +
           std::to_string(static_cast<double>(std::clock()) / CLOCKS_PER_SEC) + "] ";
}

}  // namespace

AutoTestManager::AutoTestManager() { isAutoTest = testModeSetting(); }

void AutoTestManager::restart() { isAutoTest = testModeSetting(); }

void AutoTestManager::addAutoTestName(QKWidget& widget, std::string_view name) const {
    if (isAutoTest && !name.empty()) widget.setName(std::string(name));
}

void AutoTestManager::send(std::string_view code, std::string_view text) {
    if (!isAutoTest) return;
    if (console)
        console(code, text);
    else
        logInfo(std::string(code) + " " + std::string(text));
}

void AutoTestManager::sendAutoTestmsg(std::string_view tag, const Value& data) {
    // send tests the flag too; testing it here spares the serialising when the mode is off.
    if (!isAutoTest) return;
    send(kConsoleCode, std::string(tag) + ":" + serialize(data));
}

void AutoTestManager::autoFight(fight::FightBeginInfo info, bool /*skip*/) {
    // A false or absent skip flag skips too: the driver only ever wants the result.
    auto& fights = the<fight::FightManager>();
    fights.takeFightBegin(std::move(info));
    fights.setTiaoGuo();
}

void AutoTestManager::initFightLog() {
    if (isAutoTest) fightLog_.clear();
}

void AutoTestManager::addFightLog(std::string_view kind, std::span<const Value> values) {
    if (!isAutoTest) return;
    // Other kinds get an empty stamp, so an entry has two parts either way.
    const bool stamped = kind == data::EnumFight_Log::HP || kind == data::EnumFight_Log::BUFF;
    std::string line;
    for (const Value& v : values) line += " " + serialize(v);
    // The search resumes where the replacement begins, which ends because the replacement holds no
    // line feed: "a\nb" becomes "aChina_NO1b".
    for (std::size_t at = line.find('\n'); at != std::string::npos; at = line.find('\n', at))
        line.replace(at, 1, "China_NO1");
    // The map compares string views directly, so a key string is built only for the first line of
    // a kind.
    auto it = fightLog_.find(kind);
    if (it == fightLog_.end()) it = fightLog_.emplace(std::string(kind), std::vector<Entry>{}).first;
    it->second.emplace_back(stamped ? stamp() : std::string(), std::move(line));
}

void AutoTestManager::sendFightLog() {
    if (!isAutoTest || fightLog_.empty()) return;
    for (const auto& [kind, entries] : fightLog_) {
        Value list{Value::Array{}};
        for (const auto& [time, line] : entries) list.push(Value::Array{time, line});
        // The list goes as its serialised text, which the report serialises once more.
        sendAutoTestmsg("file_" + kind, serialize(list));
    }
    fightLog_.clear();
}

}  // namespace nf
