/*
 * File access for the host layer, on top of std::filesystem and POSIX calls. Queries report a
 * failure as a plain false or an empty result instead of throwing. Writing goes through a
 * temporary file, which takes the target's name once its bytes are flushed.
 */
#include "host/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace nf::host {
namespace fs = std::filesystem;

std::string userDataDir(std::string_view app, bool create) {
    fs::path base;
    // A relative XDG_DATA_HOME is passed over as if unset, so the folder does not depend on the
    // working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".local" / "share";
    else
        return {};
    const fs::path dir = base / std::string(app);
    std::error_code ec;
    if (create) fs::create_directories(dir, ec);
    return dir.string();
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool isDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    const auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + std::strerror(errno);
        return false;
    };
    // Beside the target, hence on the same file system, where rename can replace the old file in
    // one step.
    const std::string temp = path + ".tmp";
    // Mode 0600 lets the owner alone read the new file, and it stays so after the rename.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail("cannot create the temporary file");
    std::size_t written = 0;
    while (written < bytes.size()) {
        // write may take fewer bytes than asked: if 4 of 10 go out, the next turn starts at byte 4
        // with 6 left.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(temp.c_str());
            return fail("cannot write the temporary file");
        }
        written += static_cast<std::size_t>(n);
    }
    // Flushed before the rename; otherwise a power cut could leave the new name on a file whose
    // bytes never reached the disk.
    if (::fsync(fd) != 0) {
        ::close(fd);
        ::unlink(temp.c_str());
        return fail("cannot flush the temporary file");
    }
    ::close(fd);
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return fail("cannot replace the file");
    }
    // A bare file name has no parent path, so the working directory is the folder to flush.
    const std::string folder = fs::path(path).parent_path().empty() ? "." : fs::path(path).parent_path().string();
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);  // the new name is on the disk too; a folder that cannot be flushed still holds the file
        ::close(dir);
    }
    return true;
}

bool renameFile(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

}  // namespace nf::host
