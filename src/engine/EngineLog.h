#pragma once
// The engine's own diagnostics. The framework routes them into its log at start; until then they go to standard
// error. A missing picture or font is reported once per name, however often it is asked for.
#include <functional>
#include <string>
#include <string_view>

namespace nf::engine {

enum class EngineLogLevel { Info, Warning, Error };
using EngineLogSink = std::function<void(EngineLogLevel, std::string_view)>;

void engineLog(EngineLogLevel level, std::string_view text);
/// Replaces the sink (nullptr restores standard error) and returns the previous one.
EngineLogSink setEngineLogSink(EngineLogSink sink);

}  // namespace nf::engine
