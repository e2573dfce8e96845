/*
 * Holds JSON-like data and converts it from and to text. Parsing feeds the library's events into
 * ValueBuilder, which fills the tree in place through set() and push(); writing copies the tree
 * into the library's own type and dumps that. Reading with the wrong type, key or index gives a
 * fallback or a shared empty value instead of failing, so lookups can be chained.
 */
#include "framework/core/Value.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace nf {
namespace {
// The readers return references, so their empty results must be objects that outlive the call.
const Value kNull;
const std::string kEmptyText;
const Value::Array kEmptyArray;
const Value::Object kEmptyObject;

/// Builds a value straight from the parser's events, without the parser's own tree in between (layouts are read
/// this way as a screen is first built). A key given twice keeps its last value.
class ValueBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return add(nullptr); }
    bool boolean(bool b) override { return add(b); }
    // Numbers are stored as doubles, so whole numbers beyond 2^53 can lose their last digits:
    // 9007199254740993 becomes 9007199254740992.
    bool number_integer(number_integer_t n) override { return add(static_cast<double>(n)); }
    bool number_unsigned(number_unsigned_t n) override { return add(static_cast<double>(n)); }
    bool number_float(number_float_t d, const string_t&) override { return add(d); }
    bool string(string_t& text) override { return add(std::move(text)); }
    bool binary(binary_t&) override { return add(nullptr); }
    bool start_object(std::size_t) override { return open(Value::Object{}); }
    bool key(string_t& name) override {
        keys_.push_back(std::move(name));
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Value::Array{}); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error_ = e.what();
        return false;
    }

    Value take() { return std::move(root_); }
    const std::string& error() const { return error_; }

private:
    /// A new member where the parser is: under the pending key of the open object, at the end of the open array,
    /// or the document itself.
    Value& slot() {
        // For {"a":[1,2]} the object becomes the root, the array takes the pending key "a", and 1
        // and 2 are pushed onto the array, which is then the last open container.
        if (open_.empty()) return root_;
        Value& container = *open_.back();
        if (container.isArray()) return container.push(nullptr);
        Value& member = container.set(keys_.back(), nullptr);
        keys_.pop_back();
        return member;
    }
    template <class T>
    bool add(T&& value) {
        slot() = std::forward<T>(value);
        return true;
    }
    template <class T>
    bool open(T&& container) {
        Value& placed = slot();
        placed = std::forward<T>(container);
        open_.push_back(&placed);
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    Value root_;
    std::vector<Value*> open_;  // a container's place stays put while its own members are added
    std::vector<std::string> keys_;
    std::string error_;
};

nlohmann::json toJsonValue(const Value& v) {
    switch (v.type()) {
        case Value::Type::Null:
            return nullptr;
        case Value::Type::Bool:
            return v.asBool();
        case Value::Type::Number: {
            const double d = v.asNumber();
            // Whole numbers below 2^53 in size are written without a fraction, so 3.0 comes out as
            // 3. Infinity and NaN fail this test and stay doubles, which the library writes as
            // null.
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
    // A missing key and a member that is null look the same here; has() tells them apart.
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
    // A value of another type is discarded and becomes an object; push() does the same with
    // arrays. The argument is taken by value, so a value can be set into itself.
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
    ValueBuilder builder;
    // Text left over after the document counts as an error too. A failed parse gives nullopt,
    // while the text "null" gives a Value that is null.
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder)) {
        if (error) *error = builder.error();
        return std::nullopt;
    }
    return builder.take();
}

// An indent of -1 puts everything on one line. The library throws if a string is not valid UTF-8.
std::string Value::toJson(bool pretty) const { return toJsonValue(*this).dump(pretty ? 2 : -1); }

}  // namespace nf
