#pragma once
// Finds data files through an ordered list of search roots: an extra content folder first when one is given, then
// downloaded resources, then what ships with the client. Only data is read from them; nothing found there is run.
// A name is always relative to a root: absolute names and names with ".." steps are refused, so no lookup leaves
// its root. One FileUtils is current at a time (the application's, or a test's).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nf::engine {

class FileUtils {
public:
    FileUtils();
    ~FileUtils();
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    /// The most recently made FileUtils that still exists, or nullptr.
    static FileUtils* current();

    /// Whether a name may be looked up: relative, no "..", no empty or odd characters.
    static bool isSafeName(std::string_view name);

    void setSearchPaths(std::vector<std::string> roots);
    /// Adds a root at the front (searched first) or at the back; a root already present is not added again.
    void addSearchPath(std::string root, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return roots_; }

    /// The full path of the first root holding the name, or nothing (also for a refused name).
    std::optional<std::string> fullPathForFilename(std::string_view name) const;
    bool isFileExist(std::string_view name) const { return fullPathForFilename(name).has_value(); }
    std::optional<std::string> readText(std::string_view name) const;

    /// The folder where the client may write (the user's data folder unless set; setting it creates it).
    const std::string& getWritablePath() const { return writablePath_; }
    void setWritablePath(std::string path);

private:
    std::vector<std::string> roots_;
    std::string writablePath_;
    FileUtils* previous_ = nullptr;
};

}  // namespace nf::engine
