/*
 * Gives a widget a list of behaviour components and passes messages to them. enableUseComponent
 * attaches the list to the widget as a hook with frames on, and the hook's callbacks become
 * messages that send() hands to the enabled components. Components enter through file() and leave
 * through unfile() or removeAllComponent(). Each of these updates the list before it calls into a
 * component, so that call may itself add or remove components.
 */
#include "framework/ui/QKComponents.h"

#include "framework/core/Log.h"
#include "framework/core/Value.h"
#include "framework/ui/QKUIBase.h"

namespace nf {

QKComponents& QKComponents::enableUseComponent(QKWidget& widget) {
    if (auto* found = of(widget)) return *found;
    auto components = std::make_shared<QKComponents>();
    components->widget_ = widget.shared();
    components->transform_ = std::make_shared<QKScriptTransform>(widget);
    // Entered directly and not through file(), so the transform gets no Awake here.
    components->components_.emplace_back(typeid(QKScriptTransform), components->transform_);
    widget.addHook(components);
    widget.setHookFrames(*components, true);
    return *components;
}

QKScriptComponent* QKComponents::addComponent(QKWidget& widget, std::string_view name) {
    const auto* add =
        Game::exists() && Game::current().find<QKUIBase>() ? the<QKUIBase>().modules().componentClass(name) : nullptr;
    if (!add) {
        logError("addComponent: no component class " + std::string(name));
        return nullptr;
    }
    return (*add)(widget);
}

void QKComponents::registerFactory(UIModuleRegistry& registry, std::string name, QKScriptComponent* (*add)(QKWidget&)) {
    registry.addComponentClass(name, add);
    registry.addScriptComponent(std::move(name), [add](QKWidget& w) { add(w); });
}

void QKComponents::file(std::type_index type, std::shared_ptr<QKScriptComponent> component) {
    // The transform is set and the component listed before Awake, so Awake can use the one and
    // find the other.
    component->setTransform(transform_.get());
    components_.emplace_back(type, component);
    component->Awake();
}

bool QKComponents::unfile(std::type_index type) {
    for (auto it = components_.begin(); it != components_.end(); ++it) {
        if (it->first != type) continue;
        // Keeps the component alive past the erase, which may drop its last other owner, until
        // OnDestroy has returned.
        const auto component = it->second;
        components_.erase(it);
        component->OnDestroy();
        return true;
    }
    return false;
}

void QKComponents::removeAllComponent() {
    const auto all = std::move(components_);
    components_.clear();
    for (const auto& [type, component] : all) component->OnDestroy();
}

void QKComponents::sendCompMessage(std::string_view message, float dt) { send(message, dt, Value{}); }

void QKComponents::sendCompMessage(std::string_view message, const Value& args) { send(message, 0, args); }

void QKComponents::send(std::string_view message, float dt, const Value& args) {
    // A handler may add or remove components, which would break a loop over components_ itself.
    // One added midway misses this message; one removed midway stays alive in the copy.
    const auto snapshot = components_;
    for (const auto& [type, component] : snapshot) {
        if (!component->enable()) continue;
        if (message == "Awake")
            component->Awake();
        else if (message == "Start")
            component->Start(dt);
        else if (message == "Update")
            component->Update(dt);
        else if (message == "OnEnable")
            component->OnEnable();
        else if (message == "OnDisable")
            component->OnDisable();
        else if (message == "OnDestroy")
            component->OnDestroy();
        else
            component->OnMessage(message, args);
    }
}

void QKComponents::onFrame(QKWidget&, float dt) {
    // started_ belongs to the whole list: the first frame sends Start and no Update, and a
    // component added after that frame gets Update without a Start.
    if (!started_) {
        started_ = true;
        sendCompMessage("Start", dt);
    } else {
        sendCompMessage("Update", dt);
    }
}

void QKComponents::enableCompOPT(int kind) {
    if (kind != QKCOMPONENT_UPDATE) return;
    if (auto widget = widget_.lock<QKWidget>()) widget->setHookFrames(*this, true);
}

void QKComponents::disableCompOPT(int kind) {
    if (kind != QKCOMPONENT_UPDATE) return;
    if (auto widget = widget_.lock<QKWidget>()) widget->setHookFrames(*this, false);
}

}  // namespace nf
