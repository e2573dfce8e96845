/*
 * Turns dotted names into scenes, widgets and preloaded resources by reading JSON modules.
 * readConfig has to run first for short scene names to resolve, since it fills the folder and the
 * scene tables that the create and lookup calls share. A scene request either goes to a registered
 * class or packs its configuration into scene data, which comes back to the loading callback set
 * in the constructor, where the modules are built. Preloading does not use those tables and keeps
 * its progress in a handler on the resource cache.
 */
#include "framework/ui/UIManager.h"

#include <algorithm>
#include <cctype>

#include "engine/FileUtils.h"
#include "framework/core/Log.h"
#include "framework/core/SceneManager.h"
#include "framework/ui/QKResourceCache.h"
#include "framework/ui/QKUIBase.h"
#include "framework/ui/QKUILoadManager.h"
#include "widgets/QKWidget.h"

namespace nf {

namespace {

constexpr std::string_view kScriptExtension = ".lua";

// The cast to unsigned char is needed because std::isspace is undefined for negative char values,
// which bytes of non-ASCII text can be. Blank text ends up empty.
std::string trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return std::string(text);
}

// Removes one trailing script extension whatever its case: "Main.LUA" becomes "Main", while
// "main.json" stays as it is.
std::string cutExtension(std::string path) {
    if (path.size() >= kScriptExtension.size()) {
        std::string tail = path.substr(path.size() - kScriptExtension.size());
        std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
        if (tail == kScriptExtension) path.resize(path.size() - kScriptExtension.size());
    }
    return path;
}

/// Up to and including the last "."; the whole text when it has none.
std::string folderOf(std::string_view path) {
    // The extension goes first, or its dot would be taken for the last one: "config.game.lua" is
    // cut to "config.game" and gives "config.".
    const std::string cut = cutExtension(std::string(path));
    const auto dot = cut.rfind('.');
    return dot == std::string::npos ? cut : cut.substr(0, dot + 1);
}

/// The modules a UI configuration scene loads, and whether with their logic.
struct ConfigScene {
    Value configuration;
    std::string prefix;
    bool withLogic = true;
};

// Keeps the order of first appearance: {a, b} merged with {b, c} gives {a, b, c}.
void mergeInto(std::vector<std::string>& into, const std::vector<std::string>& paths) {
    for (const auto& path : paths)
        if (std::find(into.begin(), into.end(), path) == into.end()) into.push_back(path);
}

}  // namespace

ResPaths ResPaths::from(const Value& respaths) {
    ResPaths paths;
    const auto list = [&](const char* key, std::vector<std::string>& into) {
        for (const Value& path : respaths[key].asArray())
            if (path.isString()) into.push_back(path.asString());
    };
    list("textures", paths.textures);
    list("armatures", paths.armatures);
    list("movieclips", paths.movieclips);
    return paths;
}

UIManager::UIManager() {
    // Scenes made of a UI configuration: the scene manager asks here for their modules and hands them back.
    if (auto* scenes = Game::current().find<SceneManager>())
        scenes->setLayoutModules(LayoutModules{
            // A module counts as present just when it can be read and parsed, so a malformed file
            // is treated like an absent one.
            [](const std::string& module) { return readModule(module).has_value(); },
            [](const std::string& module, const std::string& folder, const SceneData& data) {
                std::vector<engine::NodePtr> nodes;
                std::optional<ConfigScene> scene;
                // Data made by create carries its own prefix and logic switch. With other data the
                // module is read here, the folder serves as prefix and logic is on.
                if (const auto* given = std::any_cast<ConfigScene>(&data))
                    scene = *given;
                else if (auto configuration = readModule(module))
                    scene = ConfigScene{*configuration, folder, true};
                if (!scene) return nodes;
                for (auto& root : the<QKUILoadManager>().load(scene->configuration, scene->prefix, !scene->withLogic))
                    nodes.push_back(root);
                return nodes;
            },
            [](const std::string& module) {
                if (auto configuration = readModule(module)) the<QKUILoadManager>().unLoad(*configuration);
            }});
}

UIManager::~UIManager() = default;

std::optional<Value> UIManager::readModule(std::string_view modulePath) {
    // The extension is cut before dots become slashes, otherwise ".lua" would turn into "/lua".
    // "config.game.lua" ends as "config/game.json".
    std::string file = cutExtension(std::string(modulePath));
    std::replace(file.begin(), file.end(), '.', '/');
    file += ".json";
    auto* files = engine::FileUtils::current();
    // The check sees the final file name, after the conversion. A refused name or an absent file
    // returns nothing without a log line from here; a parse failure logs its reason.
    if (!files || !engine::FileUtils::isSafeName(file)) return std::nullopt;
    const auto text = files->readText(file);
    if (!text) return std::nullopt;
    std::string reason;
    auto value = Value::parseJson(*text, &reason);
    if (!value) logError(std::string(modulePath) + ": " + reason);
    return value;
}

const std::map<std::string, std::string>& UIManager::readConfig(std::string_view path) {
    // State is replaced before the file is read, so a failed read leaves the new folder and no
    // scenes of the previous configuration. configRead_ is true even then.
    folder_ = folderOf(path);
    scenes_.clear();
    scenesInOrder_.clear();
    configRead_ = true;
    const auto config = readModule(path);
    if (!config) {
        logError(std::string(path) + " is not exists.");
        return scenes_;
    }
    for (const Value& entry : (*config)["scenes"].asArray()) {
        if (!entry["name"].isString() || !entry["path"].isString()) continue;
        std::string scenePath = trim(entry["path"].asString());
        std::replace(scenePath.begin(), scenePath.end(), '/', '.');
        // With folder "config." the path " ui/main.lua " becomes "ui.main.lua", then
        // "config.ui.main". A repeated name overwrites the earlier path here but appears twice in
        // scenesInOrder_.
        scenes_[entry["name"].asString()] = folder_ + cutExtension(scenePath);
        scenesInOrder_.push_back(entry["name"].asString());
    }
    return scenes_;
}

// Resolves a configured name first, else takes the argument as a module path. A registered scene
// class wins over a configuration file, and withLogic has no effect on it.
std::shared_ptr<engine::Scene> UIManager::create(std::string_view nameOrPath, bool withLogic) {
    const auto configured = scenes_.find(std::string(nameOrPath));
    const std::string module = configured != scenes_.end() ? configured->second : std::string(nameOrPath);
    auto& scenes = the<SceneManager>();
    if (SceneManager::hasScene(module)) return scenes.createCustomScene(module, {});
    // Read afresh each time, so that a changed configuration shows in the next scene.
    auto configuration = readModule(module);
    // A scene configuration must be an array of entries; a JSON object, such as a game
    // configuration, is refused with null.
    if (!configuration || !configuration->isArray()) {
        logError(module + " is not exists.");
        return nullptr;
    }
    // For the name "main" in folder "config." the prefix with logic is "config.main."; without
    // logic the argument's own folder is used, so "config.ui.main" gives "config.ui.".
    ConfigScene scene{*configuration, withLogic ? folder_ + std::string(nameOrPath) + "." : folderOf(nameOrPath),
                      withLogic};
    return scenes.createZQEditorScene(module, scene.prefix, scene);
}

std::shared_ptr<engine::Scene> UIManager::createZQScene(std::string_view nameOrPath) {
    return create(nameOrPath, true);
}

std::shared_ptr<engine::Scene> UIManager::createZQEditorScene(std::string_view nameOrPath) {
    return create(nameOrPath, false);
}

std::shared_ptr<QKWidget> UIManager::createZQModule(std::string_view layoutPath, std::string_view sceneName) {
    std::string path(layoutPath);
    if (!sceneName.empty()) {
        if (const auto it = scenes_.find(std::string(sceneName)); it != scenes_.end()) {
            const std::string prefix = folder_ + std::string(sceneName) + ".";
            // With folder "config.", scene "main" and layout "top" the name sought is
            // "config.main.top", and entry names have to hold that full form. When no entry
            // matches, the plain layout at the end is built from the prefixed path too.
            path = prefix + path;
            if (auto configuration = readModule(it->second))
                for (const Value& entry : configuration->asArray())
                    if (entry["name"].asString() == path)
                        return the<QKUILoadManager>().loadModule(
                            prefix + entry["ui"].asString(), entry["logic"].asString(), path,
                            static_cast<float>(entry["x"].asNumber()), static_cast<float>(entry["y"].asNumber()));
        }
    }
    return the<QKUIBase>().createUIByLayout(path, nullptr);
}

std::shared_ptr<QKWidget> UIManager::getUI(std::string_view name) {
    auto& modules = the<QKUILoadManager>();
    // Loaded modules are asked before files are read. After that, scenes are searched in
    // configuration order, so the first of two equal names wins.
    if (auto root = modules.getUI(name)) return root;
    if (!configRead_) return nullptr;
    for (const std::string& sceneName : scenesInOrder_) {
        const auto configuration = readModule(scenes_[sceneName]);
        if (!configuration) continue;
        for (const Value& entry : configuration->asArray())
            if (entry["name"].isString() && entry["name"].asString() == name)
                return modules.loadModule(folder_ + entry["layer"].asString() + "." + entry["ui"].asString(),
                                          entry["logic"].asString(), name, static_cast<float>(entry["x"].asNumber()),
                                          static_cast<float>(entry["y"].asNumber()));
    }
    return nullptr;
}

void UIManager::pushScene(std::shared_ptr<engine::Scene> scene) { the<SceneManager>().stack().pushScene(scene); }

void UIManager::popScene() { the<SceneManager>().stack().popScene(); }

void UIManager::replaceScene(std::shared_ptr<engine::Scene> scene) { the<SceneManager>().stack().replaceScene(scene); }

void UIManager::preLoadResourceByPath(std::string_view modulePath, Progress progress) {
    const auto module = readModule(modulePath);
    // An unreadable module counts as empty lists, so progress still gets its single (0, 0) call
    // and a waiting caller can go on.
    preLoadResourceByTable(module ? ResPaths::from((*module)["respaths"]) : ResPaths{}, std::move(progress));
}

void UIManager::preLoadResourceByTable(const ResPaths& paths, Progress progress) {
    auto& cache = the<QKResourceCache>();
    const int total = static_cast<int>(paths.textures.size() + paths.armatures.size() + paths.movieclips.size());
    if (total == 0) {
        // Nothing to wait for: finished now, and no handler is left behind.
        cache.unregisterScriptHandler();
        if (progress) progress(0, 0);
        return;
    }
    // Shared ownership keeps one count for all copies of the handler and lets it outlive this
    // call.
    auto loaded = std::make_shared<int>(0);
    // The handler's arguments are ignored and each call counts as one completion. Two textures and
    // one armature report (1, 3), (2, 3) and (3, 3).
    cache.registerScriptHandler([loaded, total, progress](const std::string&, bool) {
        ++*loaded;
        const int done = *loaded;
        // Unregistering comes before the last report, so a new preload started from progress keeps
        // its own handler.
        if (done == total) the<QKResourceCache>().unregisterScriptHandler();
        if (progress) progress(done, total);
    });
    // Requests follow the registration, so a completion delivered at once is still counted.
    for (const auto& path : paths.textures) cache.addResourceAsync(path, ResourceKind::Resource_Image);
    for (const auto& path : paths.armatures) cache.addResourceAsync(path, ResourceKind::Resource_Armature);
    for (const auto& path : paths.movieclips) cache.addResourceAsync(path, ResourceKind::Resource_MovieClip);
}

void UIManager::preLoadResourceByTable(const std::vector<std::string>& modulePaths, Progress progress) {
    ResPaths merged;
    for (const auto& path : modulePaths) {
        const auto module = readModule(path);
        // A module that cannot be read is left out, and the others still load.
        if (!module) continue;
        const ResPaths own = ResPaths::from((*module)["respaths"]);
        // Kinds are merged separately, so a path listed both as a texture and as an armature is
        // requested once for each.
        mergeInto(merged.textures, own.textures);
        mergeInto(merged.armatures, own.armatures);
        mergeInto(merged.movieclips, own.movieclips);
    }
    preLoadResourceByTable(merged, std::move(progress));
}

}  // namespace nf
