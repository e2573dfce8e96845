#pragma once
// What the resource updaters are made of: checksums, version order, the record of what is installed, and zip
// packages unpacked without letting a member name reach outside its folder.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nf::host {

/// The SHA-256 of bytes, as 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view bytes);
/// The SHA-256 of a file's content; nothing when it cannot be read.
std::optional<std::string> sha256OfFile(const std::filesystem::path& file);

/// Dot-separated versions compared part by part as numbers ("1.10" is newer than "1.9"); a missing part counts as
/// 0 and a part that is no number as text. Negative, 0 or positive as a is older, the same or newer.
int compareVersions(std::string_view a, std::string_view b);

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
    bool save(const std::filesystem::path& file) const;
};

/// Unpacks a zip into a folder. Every member name is checked before anything is written: an absolute name, a ".."
/// part or a link refuses the whole package. Gives the names written, or the reason it failed.
struct UnzipResult {
    bool ok = false;
    std::string error;
    std::vector<std::string> files;
};
UnzipResult unzipInto(const std::filesystem::path& zip, const std::filesystem::path& folder);
/// One member of a zip held in memory; nothing when the archive or the member is not there.
std::optional<std::string> zipMember(std::string_view archive, const std::string& name);

/// Moves the files of a staging folder into the resources folder, each by its name below the staging folder;
/// false (with the reason) at the first that cannot be moved.
bool installFiles(const std::filesystem::path& staging, const std::vector<std::string>& names,
                  const std::filesystem::path& resources, std::string* error);

}  // namespace nf::host
