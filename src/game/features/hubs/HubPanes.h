#pragma once
// The pages that hub entries show beside their tiles, by the module path an entry's row names. A feature whose play
// sits behind a hub registers its page once, at start:
//
//     static hubs::PaneRegistration<ClimbLayer> pane{"logic.climb.ClimbLayer"};
//
// A row whose module nobody registered yet shows the hub's own page, which names the entry and says it opens later.
#include <functional>
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::hubs {

using PaneFactory = std::function<LayerPtr()>;
void registerPane(std::string path, PaneFactory factory);
bool hasPane(std::string_view path);
/// A new page of the module, or null when no feature registered one.
LayerPtr buildPane(std::string_view path);

template <class T>
struct PaneRegistration {
    explicit PaneRegistration(std::string path) {
        registerPane(std::move(path), [] { return LayerPtr(makeLayer<T>()); });
    }
};

}  // namespace nf::hubs
