#pragma once
// Where the editing mode looks for resources. The shell's project comes first: on the desktop its Resource and
// DIDezazeruv folders and the project folder itself (so that framework files are found by their short names); on a
// phone the writable folder and its QKDebug folder, as a normal start has them. Then the path configuration
// (StartupScripts/QKPathConfig.json, looked up through the search paths) appends its folders at the back: each
// update entry under the base folder, each package entry as it stands. Only data is read from any of them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Platform.h"

namespace nf::engine {
class FileUtils;
}

namespace nf::editor {

struct EditorSearchPaths {
    std::string base;                // the folder update entries are taken under; ends in "/"
    std::vector<std::string> front;  // the first searched first
};

inline constexpr std::string_view kPathConfigFile = "StartupScripts/QKPathConfig.json";

/// The base folder and the front folders for a platform id. `writable` and `project` end in "/" or are empty;
/// without a project the desktop has no front folders. On Android a storage root longer than one character moves
/// the base to root + "tovrin/" + package + "/".
EditorSearchPaths editorSearchPaths(int platform, std::string writable, std::string project,
                                    std::string_view sdPath = {}, std::string_view packageName = {});

/// The path configuration's text: a list of folders serves as both lists, a record gives "Update" and "Package".
/// Nothing (logged) when the text is not one of these.
std::optional<PathConfig> parsePathConfig(std::string_view text);

/// Adds the front folders ahead of every search path, first searched first, logging "add path: " with each; then
/// reads the path configuration, when there is one, and appends its folders. An unreadable configuration is logged
/// and adds nothing.
void addEditorSearchPaths(engine::FileUtils& files, const EditorSearchPaths& paths);

}  // namespace nf::editor
