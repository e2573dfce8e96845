#pragma once
// Small per-device choices (do-not-remind flags, last server, volumes) kept under plain keys in one file in the
// user's data folder. Every change is written at once, atomically: a crash leaves the old file or the new one,
// never half of one. A damaged file is set aside under another name, never overwritten, and the store starts
// from defaults with a message saying so.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace nf::engine {

class KeyValueStore {
public:
    using Value = std::variant<bool, std::int64_t, double, std::string>;

    /// Reads the store at path (a missing file is an empty store).
    explicit KeyValueStore(std::string path);

    bool getBool(std::string_view key, bool fallback = false) const;
    std::int64_t getInteger(std::string_view key, std::int64_t fallback = 0) const;
    double getDouble(std::string_view key, double fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    bool has(std::string_view key) const { return values_.find(key) != values_.end(); }

    void setBool(std::string_view key, bool value) { set(key, value); }
    void setInteger(std::string_view key, std::int64_t value) { set(key, value); }
    void setDouble(std::string_view key, double value) { set(key, value); }
    void setString(std::string_view key, std::string value) { set(key, std::move(value)); }
    void remove(std::string_view key);

    /// Writes the store now; false (logged) when the file cannot be written.
    bool flush();
    const std::string& path() const { return path_; }
    /// Why the file could not be read, when it was damaged (the message shown and logged); empty otherwise.
    const std::string& damage() const { return damage_; }
    /// Where the damaged file was put aside.
    const std::string& damagedCopy() const { return damagedCopy_; }

private:
    void set(std::string_view key, Value value);
    void load();
    const Value* find(std::string_view key) const;

    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
    std::string damage_, damagedCopy_;
};

}  // namespace nf::engine
