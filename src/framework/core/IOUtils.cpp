/*
 * Reads, writes and measures files through binary streams, which leave line endings untouched, and
 * splits paths as plain text without touching the disk.
 */
#include "framework/core/IOUtils.h"

#include <fstream>
#include <sstream>

namespace nf::io {

bool exists(const std::string& path) { return std::ifstream(path, std::ios::binary).is_open(); }

std::optional<std::string> readfile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    // An empty file sets the fail bit on content, not on in, so it gives an empty string rather
    // than nothing.
    if (in.bad()) return std::nullopt;
    return content.str();
}

bool writefile(const std::string& path, std::string_view content, bool append) {
    std::ofstream out(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    if (!out) return false;
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Closing flushes what is still buffered, so a late write error shows up only in the check
    // after it.
    out.close();
    return !out.fail();
}

PathInfo pathinfo(std::string_view path) {
    PathInfo info;
    const auto slash = path.rfind('/');
    info.dirname = slash == std::string_view::npos ? "" : std::string(path.substr(0, slash + 1));
    info.filename = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    // The first dot splits the name: "res/a.tar.gz" gives "res/", "a" and ".tar.gz".
    const auto dot = info.filename.find('.');
    info.basename = dot == std::string::npos ? info.filename : info.filename.substr(0, dot);
    info.extname = dot == std::string::npos ? "" : info.filename.substr(dot);
    return info;
}

std::optional<std::uintmax_t> filesize(const std::string& path) {
    // Opening at the end makes the read position equal the size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    return static_cast<std::uintmax_t>(in.tellg());
}

}  // namespace nf::io
