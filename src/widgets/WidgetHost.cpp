#include "widgets/WidgetHost.h"

namespace nf {
namespace {
// The host of the game being run; set and restored by the host's own lifetime, like the Game's current pointer.
WidgetHost* g_current = nullptr;
}  // namespace

WidgetHost::WidgetHost() : previous_(g_current) { g_current = this; }

WidgetHost::~WidgetHost() {
    if (g_current == this) g_current = previous_;
}

WidgetHost* WidgetHost::current() { return g_current; }

void WidgetHost::raise(std::uint64_t target, std::string_view name) {
    if (g_current && g_current->sink_) {
        const auto sink = g_current->sink_;
        sink(target, name);
    }
}

}  // namespace nf
