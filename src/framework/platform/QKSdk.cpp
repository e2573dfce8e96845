#include "framework/platform/QKSdk.h"

namespace nf::sdk {

Value object(std::initializer_list<std::pair<const char*, Value>> members) {
    Value v(Value::Object{});
    for (const auto& [key, value] : members) v.set(key, value);
    return v;
}

Value readJson(std::string_view text) {
    if (auto value = Value::parseJson(text)) return std::move(*value);
    return {};
}

int number(const Value& value, int fallback) {
    if (value.isNumber()) return static_cast<int>(value.asNumber());
    if (value.isString() && !value.asString().empty()) {
        try {
            return std::stoi(value.asString());
        } catch (const std::exception&) {
        }
    }
    return fallback;
}

}  // namespace nf::sdk
