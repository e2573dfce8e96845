#pragma once
// What screens and managers share: a one-line close button, the back key that closes the top screen, and a short-lived
// cache of server replies that lets a screen opened again show them without asking the server.
#include <any>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/core/Director.h"
#include "framework/core/Event.h"
#include "framework/core/Game.h"
#include "widgets/QKWidget.h"

namespace nf {

class BaseLayer;

/// A tap on the widget closes the screen when it is open on the current scene, else the top screen.
void ADD_ALERT_CLOSE_LISTENER(BaseLayer& screen, QKWidget& widget);
/// The back key closes the top screen, unless it is a dialog the player must answer. (A tap outside a text field
/// already dismisses the on-screen keyboard.)
void ADD_KEYBOARD_CLOSE_LISTENER(BaseLayer& screen, QKWidget& root);

/// The widget of that kind at a dotted name path below another (a row or cell of a screen), or null.
template <class T>
T* childByPath(QKWidget& parent, std::string_view path) {
    return dynamic_cast<T*>(Director::getChildByPath(&parent, path));
}

/// The same for a widget the layout must have: a missing one throws, naming the path.
template <class T = QKWidget>
T& requireChild(QKWidget& parent, std::string_view path) {
    if (T* found = childByPath<T>(parent, path)) return *found;
    throw std::runtime_error("no widget \"" + std::string(path) + "\" of the kind asked for below " + parent.getName());
}

/// How long ago something happened, from the seconds since: "刚刚" under a minute, then whole minutes, hours or
/// days ago. A span below zero (a clock a little ahead) counts as just now.
std::string getTimeString(double seconds);

/// Server replies by request kind. The key of a kind is the event its reply reaches the screens through.
class ViewDataCache final : public Service {
public:
    static constexpr double kDefaultLifetime = 60;  // seconds
    static constexpr double Forever = -1;

    template <class T>
    void setCache(const Event<T>& key, T record, std::optional<double> lifetime = std::nullopt) {
        const double life = lifetime.value_or(kDefaultLifetime);
        entries_[std::string(key.name)] =
            Entry{std::move(record), life == Forever ? std::nullopt : std::optional(now() + life)};
    }
    /// The stored record, absent when none or it expired.
    template <class T>
    std::optional<T> getCache(const Event<T>& key) const {
        const std::any* found = find(key.name);
        if (!found) return std::nullopt;
        if (const T* record = std::any_cast<T>(found)) return *record;
        return std::nullopt;
    }
    void restart() { entries_.clear(); }

private:
    struct Entry {
        std::any record;
        std::optional<double> until;
    };
    const std::any* find(std::string_view key) const;
    double now() const;
    std::map<std::string, Entry, std::less<>> entries_;
};

/// Hands a cached reply to the screens through its event, as the reply itself would; without one, asks the server.
template <class T>
void getDynamicData(const Event<T>& key, const std::function<void()>& request) {
    if (auto cached = the<ViewDataCache>().getCache(key))
        the<Director>().dispatch(key, *cached);
    else
        request();
}

}  // namespace nf
