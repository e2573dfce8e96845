#include "framework/editor/ScriptDoc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "framework/core/Log.h"
#include "framework/core/LogManager.h"
#include "framework/core/StringUtils.h"
#include "host/Files.h"

namespace nf::editor {
namespace {

constexpr float kPageWidth = 800, kPageHeight = 600, kFontSize = 20;
constexpr int kTextColour = 0xFF00FF, kNameColour = 0xFF0000;

/// The line's documentation text without "///" and one blank after it; nothing when it is not such a line.
std::optional<std::string> docLine(std::string_view line) {
    const std::string t = text::ltrim(line);
    if (t.rfind("///", 0) != 0) return std::nullopt;
    std::string rest = t.substr(3);
    if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    return text::rtrim(rest);
}

/// The declaration that starts at line i, up to and including its first ")", with its blanks run together; nothing
/// when the code there is not a function declaration.
std::optional<std::string> signatureAt(const std::vector<std::string>& lines, std::size_t i) {
    while (i < lines.size() && text::trim(lines[i]).rfind("template", 0) == 0) ++i;
    std::string head;
    for (std::size_t n = 0; i < lines.size() && n < 8; ++i, ++n) {
        if (docLine(lines[i])) return std::nullopt;
        head += (head.empty() ? "" : " ") + text::trim(lines[i]);
        if (head.find(')') != std::string::npos) break;
    }
    const std::size_t open = head.find('('), close = head.find(')');
    if (open == std::string::npos || close == std::string::npos || close < open || open == 0) return std::nullopt;
    const std::string before = head.substr(0, open);
    if (before.find_first_of("=;{}#\"") != std::string::npos || before.find("//") != std::string::npos)
        return std::nullopt;
    if (std::count(before.begin(), before.end(), '<') != std::count(before.begin(), before.end(), '>'))
        return std::nullopt;
    // The name before "(": an identifier, or an operator's symbol.
    const std::string name = text::rtrim(before);
    const unsigned char last = static_cast<unsigned char>(name.back());
    if (!std::isalnum(last) && last != '_' && name.find("operator") == std::string::npos) return std::nullopt;
    static const std::set<std::string, std::less<>> kStatements = {"if", "for", "while", "switch", "return", "catch"};
    const std::string first = before.substr(0, before.find_first_of(" (:<"));
    if (kStatements.contains(first)) return std::nullopt;
    std::string signature;
    for (const char c : head.substr(0, close + 1))
        if (!std::isspace(static_cast<unsigned char>(c)))
            signature += c;
        else if (signature.back() != ' ')
            signature += ' ';
    return signature;
}

bool hidden(const std::filesystem::path& relative) {
    for (const auto& part : relative)
        if (const std::string name = part.string(); !name.empty() && name.front() == '.') return true;
    return false;
}

Value label(const std::string& caption, int colour, int below) {
    Value l = Value::Object{};
    l.set("classname", "QKLabel");
    l.set("text", caption);
    l.set("fontSize", kFontSize);
    l.set("color", colour);
    Value layout = Value::Object{};
    layout.set("type", "line");
    layout.set("gravity", "left");
    layout.set("margin", "0, 0, 0, " + std::to_string(below));
    l.set("layout", std::move(layout));
    return l;
}

void serializeInto(std::string& out, const Value& v, int depth) {
    const std::string indent(static_cast<std::size_t>(7 * (depth + 1)), ' ');
    const std::string closing(static_cast<std::size_t>(7 * depth), ' ');
    switch (v.type()) {
        case Value::Type::Null:
            out += "nil";
            return;
        case Value::Type::Bool:
            out += v.asBool() ? "true" : "false";
            return;
        case Value::Type::Number: {
            const double n = v.asNumber();
            out += std::isinf(n) ? (n > 0 ? "infinity" : "-infinity") : std::isnan(n) ? "nan" : text::numberText(n);
            return;
        }
        case Value::Type::String:
            out += LogManager::quote(v.asString());
            return;
        case Value::Type::Array: {
            out += "{\n";
            for (std::size_t i = 0; i < v.size(); ++i) {
                out += indent + "[" + std::to_string(i + 1) + "] = ";
                serializeInto(out, v[i], depth + 1);
                out += ",\n";
            }
            out += closing + "}";
            return;
        }
        case Value::Type::Object: {
            out += "{\n";
            for (const auto& [key, item] : v.asObject()) {
                out += indent + "[" + LogManager::quote(key) + "] = ";
                serializeInto(out, item, depth + 1);
                out += ",\n";
            }
            out += closing + "}";
            return;
        }
    }
}

std::string csvCell(std::string_view cell) {
    if (cell.find_first_of(",\"\n\r") == std::string_view::npos) return std::string(cell);
    std::string out = "\"";
    for (const char c : cell) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

}  // namespace

bool writeRecordTable(const std::filesystem::path& path, const RecordRows& rows) {
    std::vector<std::string> columns;
    for (const auto& [id, cells] : rows)
        for (const auto& [name, value] : cells)
            if (std::find(columns.begin(), columns.end(), name) == columns.end()) columns.push_back(name);
    std::string out = "id:text";
    for (const auto& name : columns) out += "," + name + ":text";
    out += "\n";
    for (const auto& [id, cells] : rows) {
        out += csvCell(id);
        for (const auto& name : columns) {
            const auto it = std::find_if(cells.begin(), cells.end(), [&](const auto& c) { return c.first == name; });
            out += "," + (it == cells.end() ? std::string() : csvCell(it->second));
        }
        out += "\n";
    }
    std::string error;
    if (host::writeFileAtomically(path.string(), out, &error)) return true;
    logError("cannot write " + path.string() + ": " + error);
    return false;
}

// --- ScriptDoc -------------------------------------------------------------------------------------------------

Value ScriptDoc::work(std::string_view fileName, std::string_view source) {
    std::vector<std::string> lines;
    for (auto& line : text::split(source, "\n").value_or(std::vector<std::string>{})) lines.push_back(line);
    Value record = Value::Object{};
    std::string general;
    for (std::size_t i = 0; i < lines.size();) {
        if (!docLine(lines[i])) {
            ++i;
            continue;
        }
        std::string block;
        for (; i < lines.size(); ++i) {
            const auto line = docLine(lines[i]);
            if (!line) break;
            block += (block.empty() ? "" : "\n") + *line;
        }
        block = text::trim(block);
        if (const auto signature = signatureAt(lines, i))
            record.set(*signature, block);
        else
            general += (general.empty() ? "" : "\n") + block;
    }
    record.set("default", general);
    const std::string name = std::filesystem::path(fileName).filename().string();
    record.set("__fileName", name.substr(0, name.find('.')));
    return record;
}

/// Every file under the folder with its record, by its name relative to the folder.
std::map<std::string, Value> ScriptDoc::records(const std::filesystem::path& folder) {
    std::map<std::string, Value> out;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const auto relative = it->path().lexically_relative(folder);
        if (hidden(relative)) {
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file()) continue;
        const auto source = host::readFile(it->path().string());
        if (!source) {
            logError("cannot read " + it->path().string());
            continue;
        }
        out[relative.generic_string()] = work(relative.generic_string(), *source);
    }
    if (error) logError("cannot list " + folder.string() + ": " + error.message());
    return out;
}

std::vector<Value> ScriptDoc::run(const std::filesystem::path& folder) {
    std::vector<Value> out;
    for (auto& [name, record] : records(folder)) out.push_back(std::move(record));
    return out;
}

std::map<std::string, std::string> ScriptDoc::runWithLayoutText(const std::filesystem::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& [name, record] : records(folder)) out[name] = layoutOf(record).toJson(true);
    return out;
}

Value ScriptDoc::layoutOf(const Value& record) {
    Value page = Value::Object{};
    page.set("classname", "QKPanel");
    page.set("width", kPageWidth);
    page.set("height", kPageHeight);
    page.set("ignoreSize", false);
    page.set("layoutType", static_cast<int>(1));
    Value layout = Value::Object{};
    layout.set("type", "line");
    layout.set("gravity", "left");
    layout.set("margin", "0, 0, 0, 20");
    page.set("layout", std::move(layout));
    Value children = Value::Array{};
    for (const auto& [signature, block] : record.asObject()) {
        if (signature == "__fileName" || block.asString().empty()) continue;
        children.push(label(block.asString(), kTextColour, 5));
        children.push(label(signature, kNameColour, 25));
    }
    page.set("components", std::move(children));
    Value document = Value::Object{};
    document.set("components", Value::Array{std::move(page)});
    return document;
}

std::string ScriptDoc::serialize(const Value& value) {
    std::string out;
    serializeInto(out, value, 0);
    return out;
}

bool ScriptDoc::test(const std::filesystem::path& folder, const std::filesystem::path& outFolder) {
    std::puts("begin test");
    RecordRows rows;
    for (auto& [name, layout] : runWithLayoutText(folder)) rows.push_back({name, {{"layout", std::move(layout)}}});
    return writeRecordTable(outFolder / "output.csv", rows);
}

// --- XMLHelper -------------------------------------------------------------------------------------------------

namespace {

/// The attributes name="value" of an element's text; a value with white space in it is not taken.
std::vector<std::pair<std::string, std::string>> attributesOf(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> out;
    const auto nameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; };
    std::size_t at = 0;
    while (at < text.size()) {
        if (!nameChar(text[at])) {
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (at < text.size() && nameChar(text[at])) ++at;
        const std::string_view name = text.substr(start, at - start);
        if (text.substr(at, 2) != "=\"") continue;
        const std::size_t open = at + 2, close = text.find('"', open);
        if (close == std::string_view::npos) break;
        const std::string_view value = text.substr(open, close - open);
        at = close + 1;
        if (std::none_of(value.begin(), value.end(),
                         [](char c) { return std::isspace(static_cast<unsigned char>(c)); }))
            out.emplace_back(name, value);
    }
    return out;
}

}  // namespace

RecordRows XMLHelper::items(std::string_view xml) {
    RecordRows rows;
    for (std::size_t at = xml.find("<Item"); at != std::string_view::npos; at = xml.find("<Item", at + 1)) {
        const std::size_t after = at + 5;
        if (after < xml.size() && !std::isspace(static_cast<unsigned char>(xml[after])) && xml[after] != '/') continue;
        const std::size_t end = xml.find("/>", after);
        if (end == std::string_view::npos) break;
        auto cells = attributesOf(xml.substr(after, end - after));
        const auto id = std::find_if(cells.begin(), cells.end(), [](const auto& c) { return c.first == "monsterId"; });
        if (id == cells.end()) {
            logWarning("an Item without a monsterId is left out");
            continue;
        }
        const std::string key = id->second;
        const auto same = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.first == key; });
        if (same != rows.end())
            same->second = std::move(cells);
        else
            rows.emplace_back(key, std::move(cells));
    }
    return rows;
}

std::optional<std::size_t> XMLHelper::ItemBeanToTable(std::string_view xml, const std::filesystem::path& folder) {
    const RecordRows rows = items(xml);
    if (!writeRecordTable(folder / "monsterBean.csv", rows)) return std::nullopt;
    return rows.size();
}

std::optional<std::string> XMLHelper::read(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::string xml;
    if (!path.empty()) {
        auto file = host::readFile(path.string());
        if (!file) {
            logError("cannot read " + path.string());
            return std::nullopt;
        }
        xml = std::move(*file);
    }
    if (!ItemBeanToTable(xml, folder)) return std::nullopt;
    return xml;
}

}  // namespace nf::editor
