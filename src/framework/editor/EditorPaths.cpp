/*
 * Builds the editing mode's resource search order from the platform, then from a configuration
 * file. editorSearchPaths only composes folder names, parsePathConfig only interprets text, and
 * addEditorSearchPaths applies both to the file utilities in an order that decides which folder
 * wins.
 */
#include "framework/editor/EditorPaths.h"

#include "engine/FileUtils.h"
#include "framework/core/Log.h"
#include "framework/core/Value.h"

namespace nf::editor {
namespace {

std::optional<std::vector<std::string>> folders(const Value& list) {
    if (!list.isArray()) return std::nullopt;
    std::vector<std::string> out;
    for (const Value& entry : list.asArray()) {
        // One entry that isn't text rejects the whole list; an empty list is accepted.
        if (!entry.isString()) return std::nullopt;
        out.push_back(entry.asString());
    }
    return out;
}

}  // namespace

EditorSearchPaths editorSearchPaths(int platform, std::string writable, std::string project, std::string_view sdPath,
                                    std::string_view packageName) {
    EditorSearchPaths paths;
    if (platform == PLATFORM_IOS) {
        paths.base = writable + "../Library/";
        paths.front = {paths.base + "QKDebug/"};
    } else if (platform == PLATFORM_ANDROID) {
        paths.base = sdPath.size() > 1 ? std::string(sdPath) + "tovrin/" + std::string(packageName) + "/" : writable;
        paths.front = {paths.base, paths.base + "QKDebug/"};
    } else {
        paths.base = std::move(writable);
        if (!project.empty()) paths.front = {project + "Resource/", project + "DIDezazeruv/", project};
    }
    return paths;
}

std::optional<PathConfig> parsePathConfig(std::string_view text) {
    const auto value = Value::parseJson(text);
    if (value && value->isArray()) {
        if (auto both = folders(*value)) return PathConfig{*both, *both};
    } else if (value && value->isObject()) {
        // An absent key means no folders, while a key with a malformed list refuses the whole
        // configuration.
        const auto update = value->has("Update") ? folders((*value)["Update"]) : std::vector<std::string>{};
        const auto package = value->has("Package") ? folders((*value)["Package"]) : std::vector<std::string>{};
        if (update && package) return PathConfig{*update, *package};
    }
    logError("the path configuration is neither a list of folders nor a record of Update and Package folders");
    return std::nullopt;
}

void addEditorSearchPaths(engine::FileUtils& files, const EditorSearchPaths& paths) {
    // Each folder is put ahead of the rest, so going backwards leaves the first one in front: A, B
    // is added as B, then A.
    for (auto it = paths.front.rbegin(); it != paths.front.rend(); ++it) {
        files.addSearchPath(*it, true);
        logInfo("add path: " + *it);
    }
    // Read only now, because the file itself is looked up through the folders just added.
    const auto text = files.readText(kPathConfigFile);
    if (!text) return;
    const auto config = parsePathConfig(*text);
    if (!config) return;
    for (const auto& entry : config->update) files.addSearchPath(paths.base + entry);
    for (const auto& entry : config->package) files.addSearchPath(entry);
}

}  // namespace nf::editor
