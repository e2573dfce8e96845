#pragma once
// Small file helpers. None of them throws for a missing file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nf::io {

struct PathInfo {
    std::string dirname;   // up to and including the last "/"
    std::string filename;  // the rest
    std::string extname;   // from the first "." of the file name, dot included
    std::string basename;  // the file name before that dot
};

bool exists(const std::string& path);
/// The whole file as bytes, or nothing when it cannot be read.
std::optional<std::string> readfile(const std::string& path);
/// Writes the whole content, replacing the file (appending with append = true); false when it fails.
bool writefile(const std::string& path, std::string_view content, bool append = false);
PathInfo pathinfo(std::string_view path);
std::optional<std::uintmax_t> filesize(const std::string& path);

}  // namespace nf::io
