/*
 * Turns an escaped error into one text, logs it between two rules and then passes it to the
 * registered hooks. The static handle picks the path: the current game's trap if there is one,
 * otherwise logging alone. Each hook is held with a weak reference to its owner and is skipped
 * once that owner has ended.
 */
#include "framework/core/ErrorTrap.h"

#include "framework/core/Log.h"

namespace nf {
namespace {
const std::string kRule(40, '-');
constexpr std::string_view kPrefix = "Ninefold ERROR: ";
}  // namespace

void ErrorTrap::setReporter(const Scope& owner, Reporter report) {
    reporterOwner_ = owner.weak();
    report_ = std::move(report);
}

void ErrorTrap::setWarningOpener(const Scope& owner, WarningOpener open) {
    openerOwner_ = owner.weak();
    open_ = std::move(open);
}

std::string ErrorTrap::errorText(std::string_view message, std::string_view where) {
    return std::string(kPrefix) + std::string(message) + "/n" + "in " + std::string(where);
}

void ErrorTrap::logOnly(std::string_view message, std::string_view where) {
    logError(kRule);
    logError(errorText(message, where));
    logError(kRule);
}

void ErrorTrap::trap(std::string_view message, std::string_view where) {
    ++count_;
    last_ = errorText(message, where);
    lastMessage_ = message;
    // Logging comes before the hooks, so the error is on record even if one of them throws.
    logError(kRule);
    logError(last_);
    // The services below are the game's own; a failure inside them must not escape the trap.
    try {
        if (report_ && !reporterOwner_.expired()) report_(last_);
        if (!versionDebug_ && open_ && !openerOwner_.expired()) {
            logError("msg = " + last_);
            open_();
        }
    } catch (const std::exception& e) {
        logError(std::string("the error trap's own handling failed: ") + e.what());
    } catch (...) {
        logError("the error trap's own handling failed");
    }
    logError(kRule);
}

void ErrorTrap::handle(std::string_view message, std::string_view where) {
    // current() throws without a game, so exists() is asked first; find gives null while the game
    // has no trap yet.
    ErrorTrap* trap = Game::exists() ? Game::current().find<ErrorTrap>() : nullptr;
    if (trap) {
        trap->trap(message, where);
    } else {
        logOnly(message, where);
    }
}

}  // namespace nf
