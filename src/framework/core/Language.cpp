/*
 * Picks the text pack for a language code, loads its JSON through the caller's reader and answers
 * text lookups from it. choose() fills the result step by step and returns it as it stands at the
 * first failure, so name() is empty for a language without a pack but set when the pack's file
 * could not be used.
 */
#include "framework/core/Language.h"

#include <array>
#include <utility>

#include "framework/core/Log.h"
#include "framework/core/Value.h"

namespace nf {

std::optional<std::string> LanguagePack::packFor(std::string_view language) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kPacks{{
        {"en", "English"},
        {"zh", "Chinese"},
        {"fr", "French"},
        {"de", "German"},
        {"it", "Italian"},
        {"ru", "Russian"},
        {"es", "Spanish"},
        {"ko", "Korean"},
        {"ja", "Japanese"},
        {"hu", "Spanish"},
        {"pt", "Portuguese"},
        {"ar", "Arabic"},
    }};
    // The match is exact and case-sensitive: "en" is found, "en-US" or "EN" is not.
    for (const auto& [code, pack] : kPacks)
        if (code == language) return std::string(pack);
    return std::nullopt;
}

LanguagePack LanguagePack::choose(std::string_view language, const ReadFile& readFile) {
    LanguagePack out;
    const auto pack = packFor(language);
    if (!pack) return out;
    logInfo("curSystemLanage is " + std::string(language) + "->[" + *pack + "]");
    out.name_ = *pack;
    const std::string file = "language/" + *pack + ".json";
    // Calling an empty std::function throws, so an absent reader counts as a missing file.
    const auto text = readFile ? readFile(file) : std::nullopt;
    if (!text) {
        logWarning("no language pack " + file);
        return out;
    }
    std::string error;
    const auto doc = Value::parseJson(*text, &error);
    if (!doc || !doc->isObject()) {
        logError("language pack " + file + " is damaged: " + (error.empty() ? "not an object" : error));
        return out;
    }
    // Entries that are not strings are skipped, so their keys later read as "", like absent ones.
    for (const auto& [key, value] : doc->asObject())
        if (value.isString()) out.texts_[key] = value.asString();
    return out;
}

std::string LanguagePack::getString(std::string_view key) const {
    const auto it = texts_.find(key);
    return it == texts_.end() ? std::string() : it->second;
}

}  // namespace nf
