#include "engine/EngineLog.h"

#include <cstdio>

namespace nf::engine {
namespace {
// The one sink: set by the framework at start-up and restored by it; it holds no game state.
EngineLogSink& sink() {
    static EngineLogSink s;
    return s;
}
}  // namespace

void engineLog(EngineLogLevel level, std::string_view text) {
    if (sink()) {
        sink()(level, text);
        return;
    }
    static constexpr const char* kNames[] = {"info", "warning", "error"};
    std::fprintf(stderr, "[engine %s] %.*s\n", kNames[static_cast<int>(level)], static_cast<int>(text.size()),
                 text.data());
}

EngineLogSink setEngineLogSink(EngineLogSink s) {
    EngineLogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

}  // namespace nf::engine
