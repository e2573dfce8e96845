/*
 * Resolves relative file names against an ordered list of root folders and reads text through the
 * result. Roots are stored with a trailing slash, so a full path is plain joining. Each instance
 * becomes the current one when made and puts its predecessor back when destroyed, so nested
 * instances should go in reverse order of making.
 */
#include "engine/FileUtils.h"

#include <algorithm>
#include <filesystem>

#include "engine/EngineLog.h"
#include "host/Files.h"
#include "host/SafePath.h"

namespace nf::engine {
namespace {
// The FileUtils in use: set by the one that is made, handed back when it goes. It holds no game state.
FileUtils*& currentFiles() {
    static FileUtils* files = nullptr;
    return files;
}

std::string withSlash(std::string root) {
    // An empty root stays empty; adding a slash would turn it into the filesystem root.
    if (!root.empty() && root.back() != '/') root += '/';
    return root;
}
}  // namespace

FileUtils::FileUtils()
    : writablePath_(withSlash(host::userDataDir("ninefold", /*create=*/false))), previous_(currentFiles()) {
    // previous_ was read in the initialiser list, before this overwrites it.
    currentFiles() = this;
}

FileUtils::~FileUtils() {
    if (currentFiles() == this) currentFiles() = previous_;
}

FileUtils* FileUtils::current() { return currentFiles(); }

bool FileUtils::isSafeName(std::string_view name) { return host::isSafeRelativePath(name); }

void FileUtils::setSearchPaths(std::vector<std::string> roots) {
    roots_.clear();
    for (auto& r : roots) addSearchPath(std::move(r));
}

void FileUtils::addSearchPath(std::string root, bool front) {
    root = withSlash(std::move(root));
    // Compared after the slash is added, so data and data/ count as one. A root already listed
    // keeps its place, even when front is set.
    if (std::find(roots_.begin(), roots_.end(), root) != roots_.end()) return;
    if (front)
        roots_.insert(roots_.begin(), std::move(root));
    else
        roots_.push_back(std::move(root));
}

std::optional<std::string> FileUtils::fullPathForFilename(std::string_view name) const {
    if (!isSafeName(name)) {
        engineLog(EngineLogLevel::Warning, "refused a file name that leaves its folder: " + std::string(name));
        return std::nullopt;
    }
    // The first root holding the file wins, so earlier roots override later ones.
    for (const auto& root : roots_) {
        std::string full = root + std::string(name);
        if (host::fileExists(full)) return full;
    }
    return std::nullopt;
}

std::optional<std::string> FileUtils::readText(std::string_view name) const {
    const auto path = fullPathForFilename(name);
    if (!path) return std::nullopt;
    return host::readFile(*path);
}

void FileUtils::setWritablePath(std::string path) {
    writablePath_ = withSlash(std::move(path));
    std::error_code ec;
    // The error_code overload reports failure without throwing.
    if (!writablePath_.empty()) std::filesystem::create_directories(writablePath_, ec);
}

}  // namespace nf::engine
