/*
 * Keeps built layout trees alive under names, with optional logic objects, and remembers how each
 * was built so that the name alone can load it again. Loading goes through build, which unloads
 * the name's current holder, creates the tree through QKUIBase, starts the logic and records the
 * result. Live modules and remembered parameters sit in separate maps: unloading a name touches
 * only the first, while clear empties both.
 */
#include "framework/ui/QKUILoadManager.h"

#include "framework/core/Log.h"
#include "framework/core/Value.h"
#include "framework/ui/QKUIBase.h"
#include "widgets/QKWidget.h"

namespace nf {

std::shared_ptr<QKWidget> QKUILoadManager::loadModule(std::string_view uiPath, std::string_view logic,
                                                      std::string_view name, float x, float y) {
    std::shared_ptr<LayoutLogic> object;
    // The logic is looked up before build unloads anything, so an unknown name throws while the
    // module already loaded under this name is still in place.
    if (!uiPath.empty() && !name.empty() && !logic.empty()) {
        object = the<QKUIBase>().modules().makeLogic(logic);
        if (!object) throw LayoutError(std::string(uiPath), "", "unknown logic module " + std::string(logic));
    }
    return build(uiPath, object, logic, name, x, y);
}

std::shared_ptr<QKWidget> QKUILoadManager::loadModule(std::string_view uiPath, std::shared_ptr<LayoutLogic> logic,
                                                      std::string_view name, float x, float y) {
    return build(uiPath, std::move(logic), "", name, x, y);
}

std::shared_ptr<QKWidget> QKUILoadManager::build(std::string_view uiPath, std::shared_ptr<LayoutLogic> object,
                                                 std::string_view logicName, std::string_view name, float x, float y) {
    if (uiPath.empty()) {
        logError("ERROR~~ UIPath is nil");
        return nullptr;
    }
    if (name.empty()) return nullptr;
    // The old logic is disposed of before the new one starts, which matters when both are the same
    // shared object. If creation then fails, the name stays unloaded but its earlier parameters
    // remain.
    unLoadModule(name);
    auto& loader = the<QKUIBase>();
    auto root = loader.createUIByLayout(uiPath, nullptr);
    if (!root) {
        logError("createUIByLayout failed");
        return nullptr;
    }
    if (object) {
        loader.setLogic(*root, object);
        object->init(*root);
    }
    // With x 0 and y 5 both coordinates are set; with both 0 the root keeps the position it was
    // built with.
    if (x != 0 || y != 0) root->setPosition(x, y);
    dict_[std::string(name)] = Entry{root, object};
    // Logic given by name is remembered by name and looked up again on a reload. An object given
    // directly is kept, so it must accept init again after dispose.
    configs_[std::string(name)] =
        Config{std::string(uiPath), std::string(logicName), logicName.empty() ? object : nullptr, x, y};
    return root;
}

std::shared_ptr<QKWidget> QKUILoadManager::loadModule(std::string_view name) {
    const auto it = configs_.find(name);
    if (it == configs_.end()) return nullptr;
    // A copy, because build overwrites this entry while still holding views of these texts.
    const Config config = it->second;
    if (config.object) return build(config.uiPath, config.object, "", name, config.x, config.y);
    return loadModule(config.uiPath, config.logic, name, config.x, config.y);
}

std::vector<std::shared_ptr<QKWidget>> QKUILoadManager::load(const Value& configuration, std::string_view prefix,
                                                             bool withoutLogic) {
    if (!configuration.isArray()) {
        logError("is not exists.");
        return {};
    }
    clear();
    dictInOrder_.clear();
    std::vector<std::shared_ptr<QKWidget>> roots;
    for (const Value& entry : configuration.asArray()) {
        // A missing canLoad counts as yes. If two entries share a name, both roots are returned,
        // but the second load unloads the first.
        if (!entry["name"].isString() || (entry["canLoad"].isBool() && !entry["canLoad"].asBool())) continue;
        const std::string logic = withoutLogic ? "" : entry["logic"].asString();
        auto root = loadModule(std::string(prefix) + entry["ui"].asString(), logic, entry["name"].asString(),
                               static_cast<float>(entry["x"].asNumber()), static_cast<float>(entry["y"].asNumber()));
        if (!root) continue;
        roots.push_back(root);
        dictInOrder_.push_back(entry["name"].asString());
    }
    return roots;
}

void QKUILoadManager::unLoad(const Value& configuration) {
    if (!configuration.isArray()) {
        logError("is not exists.");
        return;
    }
    for (const Value& entry : configuration.asArray())
        if (entry["name"].isString()) unLoadModule(entry["name"].asString());
}

void QKUILoadManager::unLoadModule(std::string_view name) {
    const auto it = dict_.find(name);
    if (it == dict_.end()) return;
    // The copy keeps root and logic alive past the erase, so dispose runs with the name already
    // free. When called from clear, name points into the erased key, so it must not be read after
    // the erase.
    const Entry entry = it->second;
    dict_.erase(it);
    if (entry.logic) entry.logic->dispose();
}

std::shared_ptr<QKWidget> QKUILoadManager::getUI(std::string_view name) const {
    const auto it = dict_.find(name);
    return it == dict_.end() ? nullptr : it->second.ui;
}

std::shared_ptr<LayoutLogic> QKUILoadManager::getLogic(std::string_view name) const {
    const auto it = dict_.find(name);
    return it == dict_.end() ? nullptr : it->second.logic;
}

void QKUILoadManager::clear() {
    while (!dict_.empty()) unLoadModule(dict_.begin()->first);
    configs_.clear();
}

}  // namespace nf
