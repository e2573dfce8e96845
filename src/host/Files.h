#pragma once
// What the platform provides for files: where the user's data lives, whole-file reads, and writes that never leave
// a half-written file behind (a new file is written beside the old one and renamed over it).
#include <optional>
#include <string>
#include <string_view>

namespace nf::host {

/// The user's data folder for the application ($XDG_DATA_HOME/<app>, else ~/.local/share/<app>), created when
/// missing unless told not to. Empty when there is no home at all.
std::string userDataDir(std::string_view app, bool create = true);

bool fileExists(const std::string& path);
bool isDirectory(const std::string& path);
std::optional<std::string> readFile(const std::string& path);
/// Writes to "<path>.tmp", flushes it to the disk, renames it over path and flushes the folder, so that the rename
/// itself survives a power cut. False, with the reason in error, when
/// any step fails; the old file is then untouched.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);
/// Renames a file (same folder); false on failure.
bool renameFile(const std::string& from, const std::string& to);

}  // namespace nf::host
