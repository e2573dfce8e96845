#pragma once
// The top-level error trap. Every callback from the host (frame, timer, touch, network receive) runs inside it: an
// error that escapes is always logged, then reported to the server and answered with the restart-warning screen
// when the game has the services for that (they register here once they exist, so an error during start-up, before
// they do, is still logged). The game goes on after the trap.
#include <functional>
#include <string>
#include <string_view>

#include "framework/core/Game.h"
#include "framework/core/Scope.h"

namespace nf {

class ErrorTrap final : public Service {
public:
    using Reporter = std::function<void(const std::string& text)>;
    using WarningOpener = std::function<void()>;

    /// Development builds log only; release builds also open the restart-warning screen.
    explicit ErrorTrap(bool versionDebug = false) : versionDebug_(versionDebug) {}

    /// The error report to the server, for as long as the owner's scope lasts.
    void setReporter(const Scope& owner, Reporter report);
    /// The restart-warning screen, for as long as the owner's scope lasts.
    void setWarningOpener(const Scope& owner, WarningOpener open);

    /// Handles an error that escaped a host callback; `where` names the callback.
    void trap(std::string_view message, std::string_view where);
    int trappedCount() const { return count_; }
    const std::string& lastText() const { return last_; }
    /// The message of the last error, as it was thrown.
    const std::string& lastMessage() const { return lastMessage_; }

    /// The text written for an error: prefix, message, the two characters "/n", then where it happened.
    static std::string errorText(std::string_view message, std::string_view where);
    /// Logs an error when no game (and so no trap service) exists.
    static void logOnly(std::string_view message, std::string_view where);

    /// Runs fn inside the trap of the current game (or, without one, logging only); true when nothing escaped.
    template <class F>
    static bool guard(std::string_view where, F&& fn) {
        try {
            fn();
            return true;
        } catch (const std::exception& e) {
            handle(e.what(), where);
        } catch (...) {
            handle("unknown error", where);
        }
        return false;
    }

private:
    static void handle(std::string_view message, std::string_view where);

    bool versionDebug_;
    Scope::Weak reporterOwner_, openerOwner_;
    Reporter report_;
    WarningOpener open_;
    int count_ = 0;
    std::string last_, lastMessage_;
};

}  // namespace nf
