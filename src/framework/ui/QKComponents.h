#pragma once
// The behaviour components of one widget: at most one per component class, the node's transform among them, and the
// wiring that turns the widget's entering, leaving, clean-up and frames into their messages. A widget gets it on its
// first use of components:
//     auto* glow = QKComponents::addComponent<Glow>(*widget);
#include <memory>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/core/Value.h"
#include "framework/ui/QKScriptComponent.h"
#include "framework/ui/QKScriptTransform.h"
#include "widgets/QKWidget.h"

namespace nf {

class UIModuleRegistry;

inline constexpr int QKCOMPONENT_UPDATE = 1;

class QKComponents final : public WidgetHook {
public:
    /// The widget's components, wired on first use (with its transform).
    static QKComponents& enableUseComponent(QKWidget& widget);
    /// Null when the widget never used components.
    static QKComponents* of(const QKWidget& widget) { return widget.findHook<QKComponents>(); }

    /// The widget's component of that class, made (and given Awake) when it has none.
    template <class T>
    static T* addComponent(QKWidget& widget) {
        auto& components = enableUseComponent(widget);
        if (T* found = components.get<T>()) return found;
        auto component = std::make_shared<T>(widget);
        T* raw = component.get();
        components.file(typeid(T), std::move(component));
        return raw;
    }
    /// A component class by the name it is registered under; null (and logged) for a name nobody registered.
    static QKScriptComponent* addComponent(QKWidget& widget, std::string_view name);
    template <class T>
    static T* getComponent(QKWidget& widget) {
        return enableUseComponent(widget).get<T>();
    }
    /// True when the widget had one: it is unfiled and its OnDestroy runs, enabled or not.
    template <class T>
    static bool removeComponent(QKWidget& widget) {
        auto* components = of(widget);
        return components && components->unfile(typeid(T));
    }
    /// OnDestroy of every component, the transform included; the transform stays reachable.
    void removeAllComponent();
    /// Calls the message on every enabled component; a message that is no life-cycle one reaches OnMessage with
    /// its arguments.
    void sendCompMessage(std::string_view message, float dt = 0);
    void sendCompMessage(std::string_view message, const Value& args);
    /// QKCOMPONENT_UPDATE: the node's frames (Start, then Update) on or off; other kinds do nothing.
    void enableCompOPT(int kind);
    void disableCompOPT(int kind);

    QKScriptTransform* transform() const { return transform_.get(); }
    std::size_t size() const { return components_.size(); }
    bool isStarted() const { return started_; }

    /// Registers a component class under a name that layouts and addComponent may use.
    template <class T>
    static void registerClass(UIModuleRegistry& registry, std::string name) {
        registerFactory(registry, std::move(name),
                        [](QKWidget& w) -> QKScriptComponent* { return addComponent<T>(w); });
    }

    void onEnter(QKWidget&) override { sendCompMessage("OnEnable"); }
    void onExit(QKWidget&) override { sendCompMessage("OnDisable"); }
    void onCleanup(QKWidget&) override { sendCompMessage("OnDestroy"); }
    void onFrame(QKWidget&, float dt) override;

private:
    template <class T>
    T* get() const {
        for (const auto& [type, component] : components_)
            if (type == typeid(T)) return static_cast<T*>(component.get());
        return nullptr;
    }
    void send(std::string_view message, float dt, const Value& args);
    void file(std::type_index type, std::shared_ptr<QKScriptComponent> component);
    bool unfile(std::type_index type);
    static void registerFactory(UIModuleRegistry& registry, std::string name, QKScriptComponent* (*add)(QKWidget&));

    engine::NodeRef widget_;
    std::vector<std::pair<std::type_index, std::shared_ptr<QKScriptComponent>>> components_;
    std::shared_ptr<QKScriptTransform> transform_;
    bool started_ = false;
};

}  // namespace nf
