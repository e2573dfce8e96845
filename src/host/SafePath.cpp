/*
 * Judges a name by its text alone, without asking the file system, and joins it to a folder only
 * when it passes.
 */
#include "host/SafePath.h"

#include <algorithm>

namespace nf::host {

bool isSafeRelativePath(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '~') return false;
    if (name.find('\0') != std::string_view::npos || name.find('\\') != std::string_view::npos) return false;
    if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
    std::size_t start = 0;
    // The bound includes the end, so the part after the last slash is checked too: "a/.." is
    // refused, "a/..b" passes.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> pathBelow(const std::filesystem::path& folder, std::string_view name) {
    if (!isSafeRelativePath(name)) return std::nullopt;
    return folder / std::filesystem::path(name);
}

}  // namespace nf::host
