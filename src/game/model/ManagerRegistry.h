#pragma once
// Every feature manager under the name of its class, in the order the game builds them, and the fan-outs that reset
// them: the full restart before a login, the lighter reload after a re-login, the daily reset and the first requests
// after the player record. Each fan-out is an explicit list of names in its own order; a name whose manager is not
// built yet is skipped, so the lists stand as they are while features arrive.
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Game.h"

namespace nf::model {

class ManagerRegistry final : public Service {
public:
    /// A manager's hook that a fan-out calls.
    /// reload is the lighter restart of a re-login to the same account; a manager without one restarts.
    enum class Hook { restart, reload, dailyReset, requestAtLogin };
    struct Step {
        std::string_view name;
        Hook hook = Hook::restart;
    };

    /// Registers a manager (or a service with a restart, such as the screen stack) under its class name, once.
    template <class T>
    T& add(std::string name, T& manager) {
        Entry entry;
        if constexpr (requires { manager.restart(); }) entry.restart = [&manager] { manager.restart(); };
        if constexpr (requires { manager.reload(); }) entry.reload = [&manager] { manager.reload(); };
        if constexpr (requires { manager.dailyReset(); }) entry.dailyReset = [&manager] { manager.dailyReset(); };
        if constexpr (requires { manager.requestAtLogin(); })
            entry.requestAtLogin = [&manager] { manager.requestAtLogin(); };
        insert(std::move(name), std::move(entry));
        return manager;
    }
    bool has(std::string_view name) const { return byName_.contains(name); }
    /// Names in the order they were added.
    const std::vector<std::string>& names() const { return order_; }

    /// Calls each step's hook on its manager, in order, skipping managers that are not built.
    void run(std::span<const Step> steps) const;

private:
    struct Entry {
        std::function<void()> restart, reload, dailyReset, requestAtLogin;
    };
    void insert(std::string name, Entry entry);
    std::map<std::string, Entry, std::less<>> byName_;
    std::vector<std::string> order_;
};

/// The fan-outs, each in its own order.
namespace lifecycle {
/// MainPlayer:restart, up to "its own reset" (which the player model runs itself, then the second part).
std::span<const ManagerRegistry::Step> restartBeforeReset();
/// After the player model's reset, up to forgetting the logon time.
std::span<const ManagerRegistry::Step> restartAfterReset();
/// After the logon time is forgotten.
std::span<const ManagerRegistry::Step> restartTail();
/// What the player model's reset restarts.
std::span<const ManagerRegistry::Step> resetSteps();
/// MainPlayer:reload after a re-login.
std::span<const ManagerRegistry::Step> reloadSteps();
/// The daily reset before the player model's own counters, and after them.
std::span<const ManagerRegistry::Step> dailyBefore();
std::span<const ManagerRegistry::Step> dailyAfter();
/// The first requests of other features once the player record has arrived.
std::span<const ManagerRegistry::Step> playerInfoRequests();
}  // namespace lifecycle

}  // namespace nf::model
