/*
 * Turns the JSON message tables into descriptions the codec can bind to. Loading reads a file and
 * hands its text to the parser, which walks both directions, joins each named code to its pair of
 * type and name lists, and builds the fields recursively. Each field is given its letter first and
 * its number and tag after, since the tag depends on the letter. A malformed table ends in a
 * std::runtime_error, so a caller gets complete tables or none.
 */
#include "framework/net/Description.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace nf::net {
namespace {

using nlohmann::json;

struct Spelling {
    std::string_view text;
    Letter letter;
};
// Only whole scalar spellings belong here; list forms such as "av4" are put together in
// parseLetter from a prefix and one of these.
constexpr Spelling kScalars[] = {
    {"n1", Letter::N1},   {"n2", Letter::N2}, {"n4", Letter::N4}, {"v4", Letter::V4}, {"v8", Letter::V8},
    {"sv4", Letter::SV4}, {"b", Letter::B},   {"f4", Letter::F4}, {"s", Letter::S},   {"srsa", Letter::SRSA},
};

std::optional<Letter> scalar(std::string_view text) {
    for (const auto& s : kScalars)
        if (s.text == text) return s.letter;
    return std::nullopt;
}

void fail(const std::string& what) { throw std::runtime_error("message tables: " + what); }

// Needs letter and inner already set, because the tag's low three bits come from them. An "s"
// field at position 3 gets 3 << 3 | 2 = 26.
void number(FieldType& type, int position) {
    type.number = position;
    type.tag = static_cast<std::uint32_t>(position) << 3 | static_cast<std::uint32_t>(wireTypeOf(type));
}

// Types and names run in parallel. Types ["v4", [true, ["v4", "s"]]] with names ["id", [true,
// ["items", "k", "v"]]] give id tag 8 and a repeated record items tag 18, whose inner k and v are
// numbered from 1 again.
std::vector<FieldType> fieldsOf(const json& types, const json& names, const std::string& where) {
    if (!types.is_array() || !names.is_array() || types.size() != names.size())
        fail(where + ": type and name lists differ in length");
    std::vector<FieldType> out;
    out.reserve(types.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
        FieldType field;
        const auto& t = types[i];
        const auto& n = names[i];
        if (t.is_string()) {
            if (!parseLetter(t.get<std::string>(), field)) fail(where + ": unknown type letter " + t.dump());
            if (!n.is_string()) fail(where + ": a letter's name is a text");
            field.name = n.get<std::string>();
        } else {
            // {isRepeated, {inner types}} with {isRepeated, {name, inner names...}}
            if (!t.is_array() || t.size() != 2 || !t[0].is_boolean() || !n.is_array() || n.size() != 2 ||
                !n[1].is_array() || n[1].empty() || !n[1][0].is_string())
                fail(where + ": bad sub-record entry");
            field.letter = Letter::Record;
            field.spelling = "t";
            // The type side alone decides repetition; the flag on the name side is not read.
            field.repeated = t[0].get<bool>();
            field.name = n[1][0].get<std::string>();
            // The record's own name comes first in its list and is dropped here, so that the rest
            // pairs one to one with the inner types.
            const json innerNames(n[1].begin() + 1, n[1].end());
            field.fields = fieldsOf(t[1], innerNames, where + "." + field.name);
        }
        number(field, static_cast<int>(i + 1));
        out.push_back(std::move(field));
    }
    return out;
}

}  // namespace

int wireTypeOf(const FieldType& type) {
    switch (type.letter) {
        case Letter::F4:
            return 5;
        case Letter::S:
        case Letter::SRSA:
        case Letter::Array:
        case Letter::Packed:
        case Letter::Record:
            return 2;
        case Letter::Tagged:
            // Tagged elements each carry their own tag, so the wire type is that of a single
            // element.
            return type.inner == Letter::S ? 2 : type.inner == Letter::F4 ? 5 : 0;
        default:
            return 0;
    }
}

// Whole scalars are tried before prefixes: "sv4" matches at once, while "pv8" falls through to
// prefix "p" and inner V8. On false, spelling has already been overwritten.
bool parseLetter(std::string_view text, FieldType& out) {
    out.spelling = std::string(text);
    if (const auto s = scalar(text)) {
        out.letter = *s;
        return true;
    }
    if (text.size() < 2) return false;
    const auto inner = scalar(text.substr(1));
    if (!inner || *inner == Letter::SRSA) return false;
    switch (text[0]) {
        case 't':
            out.letter = Letter::Tagged;
            break;
        case 'a':
            if (*inner != Letter::V4 && *inner != Letter::V8 && *inner != Letter::N1) return false;
            out.letter = Letter::Array;
            break;
        case 'p':
            if (*inner != Letter::V4 && *inner != Letter::V8) return false;
            out.letter = Letter::Packed;
            break;
        default:
            return false;
    }
    out.inner = *inner;
    return true;
}

MessageTables::MessageTables() = default;
MessageTables::~MessageTables() = default;
MessageTables::MessageTables(const MessageTables&) = default;
MessageTables& MessageTables::operator=(const MessageTables&) = default;
MessageTables::MessageTables(MessageTables&&) noexcept = default;
MessageTables& MessageTables::operator=(MessageTables&&) noexcept = default;

MessageTables MessageTables::parse(std::string_view text) {
    // Parsing without exceptions lets broken JSON be reported through fail like any other bad
    // table.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) fail("not a JSON object");
    MessageTables tables;
    for (const auto& [key, direction] : {std::pair{"c2s", Direction::C2S}, std::pair{"s2c", Direction::S2C}}) {
        const auto names = doc.find(key);
        const auto data = doc.find(std::string(key) + "Data");
        if (names == doc.end() || data == doc.end() || !names->is_object() || !data->is_object())
            fail(std::string("missing ") + key);
        for (const auto& [name, code] : names->items()) {
            if (!code.is_number_unsigned() || code.get<unsigned>() > 0xffff) fail(name + ": bad code");
            // Descriptions are keyed by the code in decimal text, so code 300 is looked up as
            // "300".
            const auto entry = data->find(std::to_string(code.get<unsigned>()));
            if (entry == data->end() || !entry->is_array() || entry->size() != 2) fail(name + ": no description");
            Description d;
            d.code = static_cast<std::uint16_t>(code.get<unsigned>());
            d.name = name;
            d.fields = fieldsOf((*entry)[0], (*entry)[1], name);
            tables.add(direction, std::move(d));
        }
    }
    return tables;
}

// An empty file opens fine and is then rejected by parse.
MessageTables MessageTables::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("cannot open " + path);
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

// The pointer refers into the table itself, so it must not outlive these tables.
const Description* MessageTables::find(Direction d, std::uint16_t code) const {
    const auto& table = all(d);
    const auto it = table.find(code);
    return it == table.end() ? nullptr : &it->second;
}

// The maps are keyed by code, so this is a linear scan; if a name occurs twice, the lowest code
// wins.
std::optional<std::uint16_t> MessageTables::code(Direction d, std::string_view name) const {
    for (const auto& [code, description] : all(d))
        if (description.name == name) return code;
    return std::nullopt;
}

// A second description with the same code and direction replaces the first.
void MessageTables::add(Direction d, Description description) {
    auto& table = d == Direction::C2S ? c2s_ : s2c_;
    const auto code = description.code;
    table.insert_or_assign(code, std::move(description));
}

}  // namespace nf::net
