#pragma once
// A handler that may run after the call that made it (a popup's answer, a timer, a server reply) holds its node
// weakly: it calls through only while the node lives, and keeps it alive for the length of the call. Once the node is
// gone it does nothing (a handler that returns something then returns the default value).
//
//     common.showOperateSureTipLayer(engine::whileAlive(*this, [this](const std::any&, bool) { sendRefresh(); }));
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/Node.h"

namespace nf::engine {

template <class F>
auto whileAlive(Node& node, F fn) {
    return [self = node.weak_from_this(), fn = std::move(fn)](auto&&... args) {
        using Result = std::invoke_result_t<const F&, decltype(args)...>;
        const auto alive = self.lock();
        if (!alive) {
            if constexpr (std::is_void_v<Result>)
                return;
            else
                return Result{};
        }
        return fn(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace nf::engine
