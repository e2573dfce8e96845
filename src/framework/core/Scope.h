#pragma once
// A Scope owns subscriptions: event listeners, message handlers, timers and per-frame callbacks registered through
// it end when the scope is cleared or destroyed. Registries hold only a weak token, so they never call into a dead
// owner, and clearing twice is harmless.
#include <memory>

namespace nf {

class Scope {
public:
    struct Token {};
    using Weak = std::weak_ptr<const Token>;

    Scope() : token_(std::make_shared<const Token>()) {}
    ~Scope() = default;
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    /// Ends every subscription made through this scope; later ones start afresh.
    void clear() { token_ = std::make_shared<const Token>(); }

    /// What registries keep: alive while this scope has not been cleared since the registration.
    Weak weak() const { return token_; }

    /// The identity of the current registration period, for de-duplicating one owner's registrations.
    const void* key() const { return token_.get(); }

private:
    std::shared_ptr<const Token> token_;
};

}  // namespace nf
