#pragma once
// Developer tools that nothing in the client starts; the ninefold-devtools program runs them on a developer's machine.
//
// ScriptDoc collects the documentation comments of source files and turns each file's comments into a browsable
// layout. A documentation block is a run of lines that begin with "///"; a block followed at once by a function
// declaration belongs to it (its signature: the declaration up to and including the first ")"), any other block to
// the file's general text.
//
// XMLHelper turns a monster data export (one self-closing Item element a record, attributes name="value" without
// white space in the value) into a data-table record file keyed by monsterId.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/Value.h"

namespace nf::editor {

/// Rows of a data-table record file: the id, then the row's columns by name.
using RecordRows = std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>;
/// A data-table record file (the content's table form): a header of text columns, "id" first, each column any row
/// has in the order first met, then one line a row. False when the file cannot be written.
bool writeRecordTable(const std::filesystem::path& path, const RecordRows& rows);

struct ScriptDoc {
    /// A file's record: signature -> the block's trimmed text, "default" (the blocks without a function, joined by
    /// line feeds; "" when none) and "__fileName" (the name up to its first ".").
    static Value work(std::string_view fileName, std::string_view text);
    /// The record of every file under the folder, recursively, hidden files and folders left out, by the file's
    /// name relative to the folder.
    static std::map<std::string, Value> records(const std::filesystem::path& folder);
    /// The same records, in the order of their names.
    static std::vector<Value> run(const std::filesystem::path& folder);
    /// File name (relative to the folder) -> the text of a version-less layout that shows the file's record.
    static std::map<std::string, std::string> runWithLayoutText(const std::filesystem::path& folder);
    /// A file record's layout: a vertical linear panel of 800 by 600 with two labels for every non-empty item, the
    /// text (magenta, 5 below) and then the signature or "default" (red, 25 below).
    static Value layoutOf(const Value& record);
    /// A nested record in the record notation: keys in brackets (numbers bare, others quoted), texts quoted,
    /// infinities spelled out, each level indented by seven spaces.
    static std::string serialize(const Value& value);
    /// The driver: prints "begin test", writes the layouts of the folder's files to `output` in outFolder.
    static bool test(const std::filesystem::path& folder, const std::filesystem::path& outFolder);
};

struct XMLHelper {
    /// Every Item element's attributes, by monsterId (a later record of the same id replaces the earlier); the
    /// elements without a monsterId are left out.
    static RecordRows items(std::string_view xml);
    /// Converts the export and writes monsterBean.csv in the folder; the number of records, or nothing when the
    /// file cannot be written.
    static std::optional<std::size_t> ItemBeanToTable(std::string_view xml, const std::filesystem::path& folder = ".");
    /// Reads the file whole (empty text without a path), converts it into the folder and returns the text; nothing
    /// (and a log line) when the file cannot be read or the table cannot be written.
    static std::optional<std::string> read(const std::filesystem::path& path,
                                           const std::filesystem::path& folder = ".");
};

}  // namespace nf::editor
