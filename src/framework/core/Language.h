#pragma once
// The text pack of the device's language: a map from text key to display text, read from the data file
// "language/<Pack>.json" (one object of key to text) of the search paths. The game's own texts come from its text
// catalogue; this pack is offered for texts that belong to the framework.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace nf {

class LanguagePack {
public:
    /// Reads a data file by its relative name; nullopt when there is none.
    using ReadFile = std::function<std::optional<std::string>(std::string_view)>;

    /// The pack of a language code (ISO 639-1): "en" English, "zh" Chinese ... and Hungarian reads Spanish. Nullopt
    /// for a language without a pack.
    static std::optional<std::string> packFor(std::string_view language);
    /// Chooses and reads the pack of the language, saying which; a language without a pack, or a pack file that is
    /// missing or broken (logged), gives an empty pack.
    static LanguagePack choose(std::string_view language, const ReadFile& readFile);

    /// The pack's text for the key, or "".
    std::string getString(std::string_view key) const;
    const std::string& name() const { return name_; }

private:
    std::string name_;
    std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace nf
