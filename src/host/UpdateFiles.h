#pragma once
// What the resource updaters are made of: checksums, version order, the record of what is installed, and zip
// packages unpacked without letting a member name reach outside its folder.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nf::host {

/// Why an update step failed, for the player.
enum class UpdateFailure { None, Network, Damaged, Refused, Disk };

/// The SHA-256 of bytes, as 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view bytes);
/// The SHA-256 of a file's content; nothing when it cannot be read.
std::optional<std::string> sha256OfFile(const std::filesystem::path& file);

/// Dot-separated versions compared part by part as numbers ("1.10" is newer than "1.9"); a missing part counts as
/// 0 and a part that is no number as text. Negative, 0 or positive as a is older, the same or newer.
int compareVersions(std::string_view a, std::string_view b);
/// A version as the resource server must write it: numbers of decimal digits joined by single dots ("1.1.8").
/// Any other text is refused before it is used for anything.
bool isVersionText(std::string_view text);

/// One file of an update: its name below the resources folder, its size and its checksum.
struct UpdateEntry {
    std::string path;
    std::uint64_t size = 0;
    std::string sha256;
};

/// What the updaters remember between starts: the installed version and the checksum of each file they put into
/// the resources folder. Written whole to a new file that then replaces the old, so a cut leaves one or the other.
struct UpdateRecord {
    std::string version;
    std::map<std::string, std::string> files;

    /// Nothing when the file is missing or damaged.
    static std::optional<UpdateRecord> load(const std::filesystem::path& file);
    /// Nothing when the text is no record: not the JSON form, or a version that is no version text.
    static std::optional<UpdateRecord> parse(std::string_view text);
    bool save(const std::filesystem::path& file) const;
};

/// A description from the resource server, read and checked; or, when it cannot be used, why: Damaged when it does
/// not read, Refused when it names a file outside its folder or a version that is no version text.
template <class T>
struct Described {
    std::optional<T> value;
    UpdateFailure failure = UpdateFailure::None;
    std::string error;
};
/// version.xml: the latest version, "" when the file names none.
Described<std::string> readVersionFile(std::string_view body);
/// A version's file list (edition/<version>.xml).
Described<std::vector<UpdateEntry>> readFileList(std::string_view body);
/// check.xml: the latest version ("" when none), what it brings, and its package when the file names a whole one.
struct CheckFile {
    std::string version, content;
    std::optional<UpdateEntry> package;
};
Described<CheckFile> readCheckFile(std::string_view body);
/// obb.xml: the expansion file.
Described<UpdateEntry> readExpansionDescription(std::string_view body);

/// Unpacks a zip into a folder. Every member name is checked before anything is written: an absolute name, a ".."
/// part or a link refuses the whole package. What the members declare they unpack to must fit in `room` (by
/// default the free space of the folder's disk), and no member is written past its declared size. Gives the names
/// written, or the reason it failed: Refused, Damaged (not a zip, or a member that does not read as it declares)
/// or Disk.
struct UnzipResult {
    bool ok = false;
    UpdateFailure failure = UpdateFailure::None;
    std::string error;
    std::vector<std::string> files;
};
UnzipResult unzipInto(const std::filesystem::path& zip, const std::filesystem::path& folder,
                      std::optional<std::uint64_t> room = std::nullopt);
/// One member of a zip held in memory; nothing when the archive or the member is not there, when the member declares
/// more than maxBytes, or when it does not read as it declares.
std::optional<std::string> zipMember(std::string_view archive, const std::string& name, std::size_t maxBytes);

/// Installs the files of a staging folder, each by its name below it, so that the resources folder in use is never
/// half-installed: the next folder is built beside it (its files linked in, the staged files moved over them), the
/// two folders are switched in one step, and then `commit` runs (it records the version). When anything fails before
/// the switch, the folder in use was never touched; when commit fails, the folders are switched back. False, with
/// the reason, in both cases.
bool installFiles(const std::filesystem::path& staging, const std::vector<std::string>& names,
                  const std::filesystem::path& resources, std::string* error,
                  const std::function<bool()>& commit = nullptr);
/// The folder in which installFiles builds the next resources folder, and which holds the previous one for a moment.
std::filesystem::path nextFolderOf(const std::filesystem::path& resources);

}  // namespace nf::host
