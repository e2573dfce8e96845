#pragma once
// The base of every feature manager: one per feature, owned by the Game, holding the feature's state from the server
// and sending its requests. Handlers registered with addProto live as long as the manager.
//
//     MissionManager() { addProto(&MissionManager::onBoxOpened); }
//     void onBoxOpened(const s2c::CHAPTER_BOX_OPEN& reply);
#include <optional>

#include "framework/core/Director.h"
#include "framework/core/Event.h"
#include "framework/core/Game.h"
#include "framework/core/Scope.h"
#include "framework/net/NetClient.h"
#include "framework/net/Protocol.h"
#include "game/common/LoadingView.h"

namespace nf {

class Manager : public Service {
public:
    /// Back to the state before login: the player model's restart and reload lists call it.
    virtual void restart() {}
    /// The server announced a new day.
    virtual void dailyReset() {}
    /// The player record arrived: the feature's first requests.
    virtual void requestAtLogin() {}

protected:
    /// Registers a member function for the server message it takes; the same function is registered once.
    template <class M, class T>
    void addProto(void (M::*handler)(const T&)) {
        auto* self = static_cast<M*>(this);
        the<net::Protocol>().add<T>(
            scope_, [self, handler](const T& message) { (self->*handler)(message); }, net::Protocol::keyOf(handler));
    }
    template <class M, class T>
    void removeProto(void (M::*handler)(const T&)) {
        the<net::Protocol>().remove(T::code, scope_, net::Protocol::keyOf(handler));
    }

    /// Sends a request; the result is the socket's (negative: not sent), nullopt when it could not be encoded.
    template <class T>
    std::optional<int> send(const T& request, bool rsa = false) {
        return the<net::NetClient>().send(request, rsa);
    }

    template <class... Args>
    void dispatch(const Event<Args...>& event, const Args&... args) {
        the<Director>().dispatch(event, args...);
    }

    static void showLoading() {
        if (auto* v = loadingView()) v->showLoading();
    }
    static void hideLoading() {
        if (auto* v = loadingView()) v->hideLoading();
    }
    static void showLongLoading() {
        if (auto* v = loadingView()) v->showLongLoading();
    }
    static void hideAllLoading() {
        if (auto* v = loadingView()) v->hideAllLoading();
    }

    /// The scope of the manager's own registrations (handlers, listeners, timers).
    const Scope& scope() const { return scope_; }

private:
    Scope scope_;
};

}  // namespace nf
