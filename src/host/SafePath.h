#pragma once
// Names that stay inside the folder they are joined to: no absolute names, drive letters, back slashes, NULs or
// ".." parts. Every name that comes from outside (a data file, an update's file list, a zip member) passes here.
#include <filesystem>
#include <optional>
#include <string_view>

namespace nf::host {

bool isSafeRelativePath(std::string_view name);

/// The folder joined with a name from outside, or nothing when the name would not stay inside it. Every path the
/// updaters build from what a server sent is made here.
std::optional<std::filesystem::path> pathBelow(const std::filesystem::path& folder, std::string_view name);

}  // namespace nf::host
