#pragma once
// The one dynamic value of the client: layout documents, bridge arguments and editor commands. Everything else is a
// struct. Objects keep their keys in ascending order, so walking one is reproducible.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nf {

class Value {
public:
    using Array = std::vector<Value>;
    using Object = std::map<std::string, Value, std::less<>>;
    enum class Type { Null, Bool, Number, String, Array, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(double d) : data_(d) {}
    Value(int i) : data_(static_cast<double>(i)) {}
    Value(long long i) : data_(static_cast<double>(i)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(std::string_view s) : data_(std::string(s)) {}
    Value(Array a) : data_(std::move(a)) {}
    Value(Object o) : data_(std::move(o)) {}

    Type type() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }

    /// The value, or the fallback when it is of another type.
    bool asBool(bool fallback = false) const;
    double asNumber(double fallback = 0) const;
    const std::string& asString() const;  // "" for a non-text
    const Array& asArray() const;         // empty for a non-array
    const Object& asObject() const;       // empty for a non-object

    /// A member of an object, or null (also for a non-object).
    const Value& operator[](std::string_view key) const;
    /// An element of an array counted from 0, or null.
    const Value& operator[](std::size_t index) const;
    bool has(std::string_view key) const;
    std::size_t size() const;

    /// Makes this an object (when it is not) and sets a member; returns it.
    Value& set(std::string_view key, Value value);
    /// Makes this an array (when it is not) and appends.
    Value& push(Value value);

    bool operator==(const Value& other) const = default;

    /// Reads JSON; nothing (with a reason) for malformed text.
    static std::optional<Value> parseJson(std::string_view text, std::string* error = nullptr);
    std::string toJson(bool pretty = false) const;

private:
    std::variant<std::monostate, bool, double, std::string, Array, Object> data_;
};

}  // namespace nf
