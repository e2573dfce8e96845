#pragma once
// The client's side of the automated UI test driver, which runs against the desktop build. In test mode (the setting
// debug.auto_test, on the desktop platform only) every fight runs on auto, the fight engine keeps one log per kind
// of fight log (hit points, buffs ...), and reports go to the test console as one message each: the code "0x3f2"
// and the text "tag:data". On the desktop the console is the log. Out of test mode every hook but autoFight does
// nothing, so callers call them unconditionally.
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/common/Manager.h"

namespace nf {
class Value;
class QKWidget;
}  // namespace nf
namespace nf::fight {
struct FightBeginInfo;
}

namespace nf {

class AutoTestManager final : public Manager {
public:
    static constexpr std::string_view kConsoleCode = "0x3f2";

    AutoTestManager();

    /// The test mode: the setting on the desktop platform; settled at creation and at every restart.
    bool isAutoTest = false;
    void restart() override;

    /// Sends the tag and the serialised data to the test console (test mode only).
    void sendAutoTestmsg(std::string_view tag, const Value& data);
    /// Gives a widget the name the test driver finds it by (test mode only; otherwise the widget keeps its own).
    void addAutoTestName(QKWidget& widget, std::string_view name) const;
    /// Passes a message to the test console (test mode only).
    void send(std::string_view code, std::string_view text);
    /// Takes a fight description as if the server had sent it, then skips through the fight (the console's own
    /// start of a fight; it works in any mode).
    void autoFight(fight::FightBeginInfo info, bool skip = true);

    // The fight logs, by kind (the file endings of the fight logs). An entry is its time stamp (for the hit-point
    // and buff kinds only) and its line.
    using Entry = std::pair<std::string, std::string>;
    void initFightLog();
    /// Appends one line of the values, each serialised after a blank; a line feed in it becomes "China_NO1".
    void addFightLog(std::string_view kind, std::span<const Value> values);
    /// Sends each kind's entries to the console, tagged "file_" and the kind, then drops them.
    void sendFightLog();
    const std::map<std::string, std::vector<Entry>, std::less<>>& fightLog() const { return fightLog_; }

    /// The test console: where reports go. Unset, they go to the log.
    std::function<void(std::string_view code, std::string_view text)> console;

private:
    std::map<std::string, std::vector<Entry>, std::less<>> fightLog_;
};

}  // namespace nf
