// The editor shell's command texts, in the record notation: whatever the bytes, a text is read or refused, and what
// is read is nested no deeper than the notation allows.
#include <string>
#include <vector>

#include "framework/editor/RecordNotation.h"
#include "fuzz/FuzzTarget.h"

namespace {

std::vector<std::string> seeds() {
    return {"return {\"setPosition\", \"createButton\"}",
            "return {\"return {nX = 10, nY = -2.5e1, szText = \\\"a\\\\\\\"b\\\"}\", \"\"}",
            "return {frames = {[1] = {x = 0x1F}, [\"k\"] = true; nil, false}, 'single'} -- note",
            std::string(100, '{') + std::string(100, '}')};
}

int depth(const nf::Value& v) {
    int deepest = 0;
    if (v.isArray())
        for (const auto& item : v.asArray()) deepest = std::max(deepest, depth(item));
    if (v.isObject())
        for (const auto& [key, item] : v.asObject()) deepest = std::max(deepest, depth(item));
    return (v.isArray() || v.isObject()) ? deepest + 1 : 0;
}

NF_FUZZ_TARGET(editor_commands, seeds) {
    if (const auto value = nf::editor::parseRecordNotation(input); value && depth(*value) > nf::editor::kMaxDepth + 1)
        throw nf::fuzz::Fault{"a value nested deeper than the notation allows"};
}

}  // namespace
