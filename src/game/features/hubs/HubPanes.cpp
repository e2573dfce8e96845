/*
 * Keeps one process-wide map from module path to page factory, which registerPane fills and
 * buildPane looks up to make a page.
 */
#include "game/features/hubs/HubPanes.h"

#include <map>
#include <stdexcept>

namespace nf::hubs {

namespace {
// Filled by the registrations before main and only read afterwards.
std::map<std::string, PaneFactory, std::less<>>& factories() {
    // Built on first use, so a registration running during another file's static initialisation
    // finds the map ready.
    static std::map<std::string, PaneFactory, std::less<>> all;
    return all;
}
}  // namespace

void registerPane(std::string path, PaneFactory factory) {
    // emplace keeps the first factory when the path is taken; the false result becomes the throw.
    if (!factories().emplace(path, std::move(factory)).second)
        throw std::logic_error("hub page " + path + " is registered twice");
}

bool hasPane(std::string_view path) { return factories().find(path) != factories().end(); }

LayerPtr buildPane(std::string_view path) {
    const auto it = factories().find(path);
    return it == factories().end() ? nullptr : it->second();
}

}  // namespace nf::hubs
