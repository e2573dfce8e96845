#include "framework/ui/QKUILoadManager.h"

#include "framework/core/Log.h"
#include "framework/core/Value.h"
#include "framework/ui/QKUIBase.h"
#include "widgets/QKWidget.h"

namespace nf {

std::shared_ptr<QKWidget> QKUILoadManager::loadModule(std::string_view uiPath, std::string_view logic,
                                                      std::string_view name, float x, float y) {
    if (uiPath.empty()) {
        logError("ERROR~~ UIPath is nil");
        return nullptr;
    }
    if (name.empty()) return nullptr;
    unLoadModule(name);
    auto& loader = the<QKUIBase>();
    std::shared_ptr<LayoutLogic> object;
    if (!logic.empty()) {
        object = loader.modules().makeLogic(logic);
        if (!object) throw LayoutError(std::string(uiPath), "", "unknown logic module " + std::string(logic));
    }
    auto root = loader.createUIByLayout(uiPath, nullptr);
    if (!root) {
        logError("createUIByLayout failed");
        return nullptr;
    }
    if (object) {
        loader.setLogic(*root, object);
        object->init(*root);
    }
    if (x != 0 || y != 0) root->setPosition(x, y);
    dict_[std::string(name)] = Entry{root, object};
    configs_[std::string(name)] = Config{std::string(uiPath), std::string(logic), x, y};
    return root;
}

std::shared_ptr<QKWidget> QKUILoadManager::loadModule(std::string_view name) {
    const auto it = configs_.find(name);
    if (it == configs_.end()) return nullptr;
    const Config config = it->second;
    return loadModule(config.uiPath, config.logic, name, config.x, config.y);
}

std::vector<std::shared_ptr<QKWidget>> QKUILoadManager::load(const Value& configuration, std::string_view prefix,
                                                             bool withoutLogic) {
    if (!configuration.isArray()) {
        logError("is not exists.");
        return {};
    }
    clear();
    std::vector<std::shared_ptr<QKWidget>> roots;
    for (const Value& entry : configuration.asArray()) {
        if (!entry["name"].isString() || (entry["canLoad"].isBool() && !entry["canLoad"].asBool())) continue;
        const std::string logic = withoutLogic ? "" : entry["logic"].asString();
        auto root = loadModule(std::string(prefix) + entry["ui"].asString(), logic, entry["name"].asString(),
                               static_cast<float>(entry["x"].asNumber()), static_cast<float>(entry["y"].asNumber()));
        if (root) roots.push_back(root);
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
