/*
 * Holds the settings in a typed map, filled from a JSON object at construction; getters read only
 * the map, and a change rewrites the whole file. load() also decides whether flush() may write at
 * all: damage_ set with damagedCopy_ empty means that the unreadable file still occupies the path.
 */
#include "engine/KeyValueStore.h"

#include <nlohmann/json.hpp>

#include "engine/EngineLog.h"
#include "host/Files.h"

namespace nf::engine {
namespace {
using nlohmann::json;

// A free name beside the damaged file: "<path>.damaged", then "<path>.damaged.2" ...
std::string asideName(const std::string& path) {
    std::string aside = path + ".damaged";
    // Counts up to an unused name, so copies from earlier damage are kept.
    for (int n = 2; host::fileExists(aside); ++n) aside = path + ".damaged." + std::to_string(n);
    return aside;
}
}  // namespace

KeyValueStore::KeyValueStore(std::string path) : path_(std::move(path)) { load(); }

void KeyValueStore::load() {
    if (!host::fileExists(path_)) return;  // none yet
    const auto text = host::readFile(path_);
    std::string reason;
    // The last argument turns exceptions off: bad syntax gives a discarded value, tested below.
    json doc = text ? json::parse(*text, nullptr, false) : json();
    if (!text)
        reason = "it cannot be read";
    else if (doc.is_discarded())
        reason = "it is not readable";
    else if (!doc.is_object())
        reason = "it holds no list of settings";
    if (reason.empty()) {
        // Integers are tested before numbers in general, since is_number() accepts both: 5 loads
        // as an integer, 5.5 as a double.
        for (const auto& [key, value] : doc.items()) {
            if (value.is_boolean())
                values_[key] = value.get<bool>();
            else if (value.is_number_integer())
                values_[key] = value.get<std::int64_t>();
            else if (value.is_number())
                values_[key] = value.get<double>();
            else if (value.is_string())
                values_[key] = value.get<std::string>();
            // Other kinds were never written by the store: skip them.
        }
        return;
    }
    damagedCopy_ = asideName(path_);
    const bool kept = host::renameFile(path_, damagedCopy_);
    damage_ = "The saved choices in " + path_ + " are damaged (" + reason + "); starting from defaults. " +
              (kept ? "The damaged file was kept as " + damagedCopy_ + "."
                    : "The damaged file could not be moved aside and will not be written over.");
    // An empty name beside a filled damage_ is what blocks flush().
    if (!kept) damagedCopy_.clear();
    engineLog(EngineLogLevel::Error, damage_);
}

const KeyValueStore::Value* KeyValueStore::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool KeyValueStore::getBool(std::string_view key, bool fallback) const {
    const Value* v = find(key);
    if (!v) return fallback;
    if (const auto* b = std::get_if<bool>(v)) return *b;
    // Any nonzero integer counts as true; doubles and strings give the fallback.
    if (const auto* i = std::get_if<std::int64_t>(v)) return *i != 0;
    return fallback;
}

std::int64_t KeyValueStore::getInteger(std::string_view key, std::int64_t fallback) const {
    const Value* v = find(key);
    if (!v) return fallback;
    if (const auto* i = std::get_if<std::int64_t>(v)) return *i;
    // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    if (const auto* d = std::get_if<double>(v)) return static_cast<std::int64_t>(*d);
    if (const auto* b = std::get_if<bool>(v)) return *b ? 1 : 0;
    return fallback;
}

double KeyValueStore::getDouble(std::string_view key, double fallback) const {
    const Value* v = find(key);
    if (!v) return fallback;
    if (const auto* d = std::get_if<double>(v)) return *d;
    if (const auto* i = std::get_if<std::int64_t>(v)) return static_cast<double>(*i);
    return fallback;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view fallback) const {
    const Value* v = find(key);
    if (const auto* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
    return std::string(fallback);
}

void KeyValueStore::set(std::string_view key, Value value) {
    // Comparing variants includes the type, so integer 1 replaced by double 1.0 is a change and is
    // written.
    if (const Value* old = find(key); old && *old == value) return;
    values_.insert_or_assign(std::string(key), std::move(value));
    // The result is not passed on: after a failed write the new value stays in memory, and the
    // next change tries to write the whole map again.
    flush();
}

void KeyValueStore::remove(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    flush();
}

bool KeyValueStore::flush() {
    if (!damage_.empty() && damagedCopy_.empty()) return false;  // the damaged file is still in the way
    json doc = json::object();
    // Each value is stored as the type it holds, so it loads back as the same type: the double 3.0
    // is written as 3.0, not 3.
    for (const auto& [key, value] : values_) std::visit([&](const auto& v) { doc[key] = v; }, value);
    std::string error;
    // With the replace handler, invalid UTF-8 in a string becomes a replacement character instead
    // of making dump() throw.
    if (host::writeFileAtomically(path_, doc.dump(1, ' ', false, json::error_handler_t::replace), &error)) return true;
    engineLog(EngineLogLevel::Error, "cannot save " + path_ + ": " + error);
    return false;
}

}  // namespace nf::engine
