#pragma once
// The registry of UI modules: a layout paired with an optional logic object, loaded under a name, kept alive by the
// registry until it is unloaded by name, and loadable again by that name afterwards.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Game.h"

namespace nf {

class QKWidget;
class QKUIBase;
class LayoutLogic;
class Value;

class QKUILoadManager final : public Service {
public:
    struct Entry {
        std::shared_ptr<QKWidget> ui;
        std::shared_ptr<LayoutLogic> logic;
    };

    /// Builds a layout under a name (unloading what had that name), with the registered logic module when one is
    /// named; the root moves to (x, y) unless both are 0. Null when nothing was built.
    std::shared_ptr<QKWidget> loadModule(std::string_view uiPath, std::string_view logic, std::string_view name,
                                         float x = 0, float y = 0);
    /// The same with a logic object given directly; it is the one disposed of on unloading.
    std::shared_ptr<QKWidget> loadModule(std::string_view uiPath, std::shared_ptr<LayoutLogic> logic,
                                         std::string_view name, float x = 0, float y = 0);
    /// Loads again what was last loaded under the name; null when nothing was.
    std::shared_ptr<QKWidget> loadModule(std::string_view name);
    /// Every named entry of a configuration ({name, ui, logic, x, y, canLoad}) after clearing the registry; the roots
    /// in load order.
    std::vector<std::shared_ptr<QKWidget>> load(const Value& configuration, std::string_view prefix = "",
                                                bool withoutLogic = false);
    void unLoad(const Value& configuration);
    /// Disposes of the logic and lets go of the root; the parameters stay for a later load by name.
    void unLoadModule(std::string_view name);
    std::shared_ptr<QKWidget> getUI(std::string_view name) const;
    std::shared_ptr<LayoutLogic> getLogic(std::string_view name) const;
    /// Unloads everything and forgets the parameters.
    void clear();
    /// The loaded modules by name, and the names the last configuration loaded, by entry in its order.
    const std::map<std::string, Entry, std::less<>>& getDict() const { return dict_; }
    const std::vector<std::string>& getDictInOrder() const { return dictInOrder_; }

private:
    struct Config {
        std::string uiPath, logic;
        std::shared_ptr<LayoutLogic> object;  // a logic given as an object rather than by name
        float x = 0, y = 0;
    };
    std::shared_ptr<QKWidget> build(std::string_view uiPath, std::shared_ptr<LayoutLogic> object,
                                    std::string_view logicName, std::string_view name, float x, float y);
    std::map<std::string, Entry, std::less<>> dict_;
    std::map<std::string, Config, std::less<>> configs_;
    std::vector<std::string> dictInOrder_;
};

}  // namespace nf
