#pragma once
// The three text stores: the catalogue of display texts (plain texts, lists counted from 1 and tables keyed by a
// number), the server's error codes by name, and the display text of each error code. The content builder merges
// every feature's texts.yaml into one data file, and refuses any key that code passes literally to text(),
// textList(), textAt(), textListAt(), textGridAt() or errorCode() when no texts.yaml defines it.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/core/Game.h"

namespace nf::data {

class Texts final : public Service {
public:
    /// Reads the catalogue (texts/catalogue.txt) through the search paths, else under the content folder; throws
    /// naming the file, and the line when it is damaged.
    static Texts load(const std::filesystem::path& contentDir);
    /// Reads the catalogue from its data text; `origin` names it in errors.
    static Texts parse(std::string_view data, std::string_view origin);

    const std::string* findText(std::string_view key) const;
    const std::vector<std::string>* findList(std::string_view key) const;
    const std::map<int, std::string>* findTable(std::string_view key) const;
    const std::map<int, std::vector<std::string>>* findGrid(std::string_view key) const;
    std::optional<int> findErrorCode(std::string_view name) const;
    /// The text of an error code, "" when it has none.
    const std::string& errorText(int code) const;

    std::size_t size() const { return texts_.size() + lists_.size() + tables_.size() + grids_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class V>
    using ByKey = std::unordered_map<std::string, V, Hash, std::equal_to<>>;

    ByKey<std::string> texts_;
    ByKey<std::vector<std::string>> lists_;
    ByKey<std::map<int, std::string>> tables_;
    ByKey<std::map<int, std::vector<std::string>>> grids_;
    ByKey<int> errorCodes_;
    std::unordered_map<int, std::string> errorTexts_;
};

/// The catalogue text of a key in the running game; "" with a log line when the catalogue has none.
const std::string& text(std::string_view key);
/// True when the catalogue holds a plain text under the key (for keys that are composed at run time).
bool hasText(std::string_view key);
/// A catalogue list, position 1 first (QUALITY_STR, ChineseNum ...); empty with a log line when none.
const std::vector<std::string>& textList(std::string_view key);
/// A list entry by its position counted from 1; "" outside the list.
const std::string& textListAt(std::string_view key, int position);
/// An entry of a catalogue table keyed by a number (ResourceName at a drop type ...); "" when none.
const std::string& textAt(std::string_view key, int number);
/// An entry of a catalogue table of lists: the list under a number, then its entry at a position counted from 1
/// (a title by round and game); "" when either is missing.
const std::string& textGridAt(std::string_view key, int number, int position);
/// The code of an error name; absent when the name table lacks it.
std::optional<int> errorCode(std::string_view name);
/// The display text of an error code; "" when it has none, and the caller shows its own fallback.
const std::string& errorText(int code);

}  // namespace nf::data
