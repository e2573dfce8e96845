/*
 * Loads the text catalogue into maps by kind of entry and serves lookups from it. load finds and
 * reads the file, parse turns each line into an entry or throws with origin and line number, and
 * the find methods answer null or nothing for an unknown key. The free functions at the end ask
 * the Texts of the running game and fall back to shared empty values, so callers get a usable
 * reference even when no game exists. References to found entries point into that Texts and are
 * valid only as long as it keeps them.
 */
#include "game/data/Texts.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/FileUtils.h"
#include "framework/core/Log.h"

namespace nf::data {
namespace {

// The data file: a header line, then one entry a line, its fields separated by tabs, with \t, \n, \r and \\ escaped:
//   t key text | l key text... | m key number text... | e name code | x code text
constexpr std::string_view kHeader = "ninefold-texts 1";
constexpr std::string_view kFile = "texts/catalogue.txt";

// Returned by reference for whatever is not found, so these must be lasting objects and not
// temporaries.
const std::string kEmpty;
const std::vector<std::string> kEmptyList;

// Undoes the escapes in one pass. An escaped backslash falls under default, which keeps the
// character after the backslash; a lone backslash at the end of the field stays as it is.
std::string unescape(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\' || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        switch (field[++i]) {
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                out += field[i];
        }
    }
    return out;
}

// Cuts at raw tabs before unescaping, so an escaped tab stays inside its field. Empty fields are
// kept: a "t" line ending in a tab after its key has three fields, the last an empty text.
std::vector<std::string> fields(std::string_view line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const auto tab = line.find('\t', start);
        out.push_back(unescape(line.substr(start, tab == std::string_view::npos ? tab : tab - start)));
        if (tab == std::string_view::npos) return out;
        start = tab + 1;
    }
}

// The whole field must be the number: "12a", " 12", "+12", an empty field and a value beyond int
// all give nothing.
std::optional<int> parseInt(std::string_view s) {
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return value;
}

// Null both when no game exists and when the game holds no Texts; the game is checked before
// current() is asked.
const Texts* running() {
    if (!Game::exists()) return nullptr;
    return Game::current().find<Texts>();
}

}  // namespace

Texts Texts::load(const std::filesystem::path& contentDir) {
    // Through the search paths first, so that an extra content folder or a resource update replaces the catalogue.
    const engine::FileUtils* files = engine::FileUtils::current();
    const auto found = files ? files->fullPathForFilename(kFile) : std::nullopt;
    const std::filesystem::path path = found ? std::filesystem::path(*found) : contentDir / kFile;
    // Binary mode leaves line ends untouched, and parse cuts at \n only. A \r before it would stay
    // in the line, so a header line ending in \r\n is refused.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("texts: cannot read " + path.string());
    std::ostringstream data;
    data << in.rdbuf();
    return parse(data.str(), path.string());
}

Texts Texts::parse(std::string_view data, std::string_view origin) {
    Texts texts;
    std::size_t lineNo = 0;
    std::size_t start = 0;
    // Captures lineNo by reference, so the message names the line being parsed when it is called.
    auto fail = [&](std::string_view reason) {
        throw std::runtime_error("texts: " + std::string(origin) + ":" + std::to_string(lineNo) + ": " +
                                 std::string(reason));
    };
    // A final line break adds no extra line, because start then equals the size.
    while (start < data.size()) {
        auto end = data.find('\n', start);
        if (end == std::string_view::npos) end = data.size();
        const auto line = data.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (lineNo == 1) {
            if (line != kHeader) fail("not a text catalogue");
            continue;
        }
        if (line.empty()) continue;
        auto f = fields(line);
        if (f.size() < 2) fail("entry without a key");
        const std::string& kind = f[0];
        std::string& key = f[1];
        if (kind == "t" && f.size() == 3) {
            texts.texts_[std::move(key)] = std::move(f[2]);
        } else if (kind == "l") {
            // A list may be empty: with only kind and key, both iterators are the end.
            texts.lists_[std::move(key)] = std::vector<std::string>(f.begin() + 2, f.end());
        } else if (kind == "m" && f.size() % 2 == 0) {
            // Lines with the same key add to one table, a later number replacing an earlier one,
            // while a repeated "t" or "l" key replaces the whole entry. The even field count
            // guarantees that each number has its text.
            auto& table = texts.tables_[std::move(key)];
            for (std::size_t i = 2; i < f.size(); i += 2) {
                const auto number = parseInt(f[i]);
                if (!number) fail("table key is no whole number");
                table[*number] = std::move(f[i + 1]);
            }
        } else if (kind == "g" && f.size() >= 3) {
            const auto number = parseInt(f[2]);
            if (!number) fail("table key is no whole number");
            // One line is one row of the grid: key, row number, then the cells, of which there may
            // be none.
            texts.grids_[std::move(key)][*number] = std::vector<std::string>(f.begin() + 3, f.end());
        } else if (kind == "e" && f.size() == 3) {
            const auto code = parseInt(f[2]);
            if (!code) fail("error code is no whole number");
            texts.errorCodes_[std::move(key)] = *code;
        } else if (kind == "x" && f.size() == 3) {
            // Here the key field itself is the code, so it is parsed as a number and not moved
            // into a map.
            const auto code = parseInt(key);
            if (!code) fail("error code is no whole number");
            texts.errorTexts_[*code] = std::move(f[2]);
        } else {
            fail("malformed entry");
        }
    }
    if (lineNo == 0) fail("empty file");
    return texts;
}

const std::string* Texts::findText(std::string_view key) const {
    const auto it = texts_.find(key);
    return it == texts_.end() ? nullptr : &it->second;
}

const std::vector<std::string>* Texts::findList(std::string_view key) const {
    const auto it = lists_.find(key);
    return it == lists_.end() ? nullptr : &it->second;
}

const std::map<int, std::string>* Texts::findTable(std::string_view key) const {
    const auto it = tables_.find(key);
    return it == tables_.end() ? nullptr : &it->second;
}

const std::map<int, std::vector<std::string>>* Texts::findGrid(std::string_view key) const {
    const auto it = grids_.find(key);
    return it == grids_.end() ? nullptr : &it->second;
}

std::optional<int> Texts::findErrorCode(std::string_view name) const {
    const auto it = errorCodes_.find(name);
    return it == errorCodes_.end() ? std::nullopt : std::optional<int>(it->second);
}

const std::string& Texts::errorText(int code) const {
    const auto it = errorTexts_.find(code);
    return it == errorTexts_.end() ? kEmpty : it->second;
}

// A missing key is logged and gives an empty text; use hasText to tell that from an entry that is
// really empty, or to ask without a warning.
const std::string& text(std::string_view key) {
    if (const Texts* texts = running())
        if (const auto* found = texts->findText(key)) return *found;
    logWarning("can't find key == " + std::string(key));
    return kEmpty;
}

bool hasText(std::string_view key) {
    const Texts* texts = running();
    return texts && texts->findText(key);
}

const std::vector<std::string>& textList(std::string_view key) {
    if (const Texts* texts = running())
        if (const auto* found = texts->findList(key)) return *found;
    logWarning("can't find key == " + std::string(key));
    return kEmptyList;
}

// Positions count from 1: position 1 is list[0]. An unknown key is logged by textList, while a
// position outside the list quietly gives an empty text.
const std::string& textListAt(std::string_view key, int position) {
    const auto& list = textList(key);
    if (position < 1 || position > static_cast<int>(list.size())) return kEmpty;
    return list[static_cast<std::size_t>(position - 1)];
}

// Only a missing table is logged; a number without an entry is an ordinary empty answer.
const std::string& textAt(std::string_view key, int number) {
    const Texts* texts = running();
    const auto* table = texts ? texts->findTable(key) : nullptr;
    if (!table) {
        logWarning("can't find key == " + std::string(key));
        return kEmpty;
    }
    const auto it = table->find(number);
    return it == table->end() ? kEmpty : it->second;
}

std::optional<int> errorCode(std::string_view name) {
    const Texts* texts = running();
    return texts ? texts->findErrorCode(name) : std::nullopt;
}

const std::string& errorText(int code) {
    const Texts* texts = running();
    return texts ? texts->errorText(code) : kEmpty;
}

// The number is looked up as a row key and may have gaps, while the position counts the row's
// cells from 1. A missing row or cell gives an empty text without a warning.
const std::string& textGridAt(std::string_view key, int number, int position) {
    const Texts* texts = running();
    const auto* grid = texts ? texts->findGrid(key) : nullptr;
    if (!grid) {
        logWarning("can't find key == " + std::string(key));
        return kEmpty;
    }
    const auto row = grid->find(number);
    // The row is tested first, since the size check reads through the iterator.
    if (row == grid->end() || position < 1 || position > static_cast<int>(row->second.size())) return kEmpty;
    return row->second[static_cast<std::size_t>(position - 1)];
}

}  // namespace nf::data
