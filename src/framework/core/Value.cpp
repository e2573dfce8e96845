#include "framework/core/Value.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace nf {
namespace {
const Value kNull;
const std::string kEmptyText;
const Value::Array kEmptyArray;
const Value::Object kEmptyObject;

Value fromJson(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::boolean:
            return Value(j.get<bool>());
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return Value(j.get<double>());
        case nlohmann::json::value_t::string:
            return Value(j.get<std::string>());
        case nlohmann::json::value_t::array: {
            Value::Array a;
            a.reserve(j.size());
            for (const auto& e : j) a.push_back(fromJson(e));
            return Value(std::move(a));
        }
        case nlohmann::json::value_t::object: {
            Value::Object o;
            for (const auto& [k, v] : j.items()) o.emplace(k, fromJson(v));
            return Value(std::move(o));
        }
        default:
            return Value();
    }
}

nlohmann::json toJsonValue(const Value& v) {
    switch (v.type()) {
        case Value::Type::Null:
            return nullptr;
        case Value::Type::Bool:
            return v.asBool();
        case Value::Type::Number: {
            const double d = v.asNumber();
            if (std::floor(d) == d && std::abs(d) < 9.007199254740992e15) return static_cast<long long>(d);
            return d;
        }
        case Value::Type::String:
            return v.asString();
        case Value::Type::Array: {
            auto a = nlohmann::json::array();
            for (const auto& e : v.asArray()) a.push_back(toJsonValue(e));
            return a;
        }
        case Value::Type::Object: {
            auto o = nlohmann::json::object();
            for (const auto& [k, e] : v.asObject()) o[k] = toJsonValue(e);
            return o;
        }
    }
    return nullptr;
}
}  // namespace

bool Value::asBool(bool fallback) const { return isBool() ? std::get<bool>(data_) : fallback; }
double Value::asNumber(double fallback) const { return isNumber() ? std::get<double>(data_) : fallback; }
const std::string& Value::asString() const { return isString() ? std::get<std::string>(data_) : kEmptyText; }
const Value::Array& Value::asArray() const { return isArray() ? std::get<Array>(data_) : kEmptyArray; }
const Value::Object& Value::asObject() const { return isObject() ? std::get<Object>(data_) : kEmptyObject; }

const Value& Value::operator[](std::string_view key) const {
    const auto& o = asObject();
    const auto it = o.find(key);
    return it == o.end() ? kNull : it->second;
}

const Value& Value::operator[](std::size_t index) const {
    const auto& a = asArray();
    return index < a.size() ? a[index] : kNull;
}

bool Value::has(std::string_view key) const { return asObject().contains(key); }

std::size_t Value::size() const {
    if (isArray()) return asArray().size();
    if (isObject()) return asObject().size();
    return 0;
}

Value& Value::set(std::string_view key, Value value) {
    if (!isObject()) data_ = Object{};
    auto& o = std::get<Object>(data_);
    auto it = o.find(key);
    if (it == o.end()) it = o.emplace(std::string(key), Value()).first;
    it->second = std::move(value);
    return it->second;
}

Value& Value::push(Value value) {
    if (!isArray()) data_ = Array{};
    auto& a = std::get<Array>(data_);
    a.push_back(std::move(value));
    return a.back();
}

std::optional<Value> Value::parseJson(std::string_view text, std::string* error) {
    try {
        return fromJson(nlohmann::json::parse(text.begin(), text.end()));
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::string Value::toJson(bool pretty) const { return toJsonValue(*this).dump(pretty ? 2 : -1); }

}  // namespace nf
