#pragma once
// Screens assembled from configuration: a game configuration names scenes; a scene is a registered scene class or
// a UI configuration (a list of UI modules, each a layout with an optional registered logic); and resources are
// preloaded in the background with a progress report. Configurations are data files on the search paths: a module
// path "config.game" is the file config/game.json.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Game.h"
#include "framework/core/Value.h"

namespace nf::engine {
class Scene;
}  // namespace nf::engine

namespace nf {

class QKWidget;

/// What to preload: picture, skeleton and movie-clip paths.
struct ResPaths {
    std::vector<std::string> textures, armatures, movieclips;
    /// The `respaths` record of a module: {textures: [...], armatures: [...], movieclips: [...]}.
    static ResPaths from(const Value& respaths);
};

class UIManager final : public Service {
public:
    using Progress = std::function<void(int loaded, int total)>;

    UIManager();
    ~UIManager() override;

    /// Reads a game configuration {scenes: [{name, path}]}: each name maps to the configuration's folder followed by
    /// the entry's path (trimmed, "/" for ".", a script extension cut). Replaces what the last call read.
    const std::map<std::string, std::string>& readConfig(std::string_view path);
    const std::vector<std::string>& scenesInOrder() const { return scenesInOrder_; }
    const std::string& configFolder() const { return folder_; }

    /// A configured scene name or a module path: a new instance of a registered scene class, or a scene whose main
    /// layer holds every module of the UI configuration, loaded with logic and unloaded when the scene is left.
    std::shared_ptr<engine::Scene> createZQScene(std::string_view nameOrPath);
    /// The same with logic switched off, and the argument's own folder as the prefix.
    std::shared_ptr<engine::Scene> createZQEditorScene(std::string_view nameOrPath);
    /// The root of a configured scene's module of that layout path, or the plain layout built unregistered.
    std::shared_ptr<QKWidget> createZQModule(std::string_view layoutPath, std::string_view sceneName = "");
    /// The loaded UI module of that name, else the first configured module of that name, loaded now; else null.
    std::shared_ptr<QKWidget> getUI(std::string_view name);

    void pushScene(std::shared_ptr<engine::Scene> scene);
    void popScene();
    void replaceScene(std::shared_ptr<engine::Scene> scene);

    /// Preloads the module's (or the record's) `respaths`; progress(loaded, total) after each completion. Lists
    /// that are all empty finish at once: progress(0, 0), and nothing stays registered.
    void preLoadResourceByPath(std::string_view modulePath, Progress progress = nullptr);
    void preLoadResourceByTable(const ResPaths& paths, Progress progress = nullptr);
    /// The merged lists of several modules, each path once.
    void preLoadResourceByTable(const std::vector<std::string>& modulePaths, Progress progress = nullptr);

    /// The data of a module path; null (logged) when there is none or it does not parse.
    static std::optional<Value> readModule(std::string_view modulePath);

private:
    std::shared_ptr<engine::Scene> create(std::string_view nameOrPath, bool withLogic);

    std::string folder_;
    std::map<std::string, std::string> scenes_;
    std::vector<std::string> scenesInOrder_;
    bool configRead_ = false;
};

}  // namespace nf
