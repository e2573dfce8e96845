#pragma once
// Red points: the child image "RedPoint" on a button, set under a key, and the cache that says when a key's state is
// due to be computed again. The latest key that turned the mark on owns it: clearing under another key leaves it.
#include <map>
#include <string>
#include <string_view>

#include "framework/core/Game.h"
#include "widgets/WidgetTypes.h"

namespace nf {

class QKWidget;

/// Shows or hides the mark on the widget. Shown, it carries the key; hidden only when its key is this one (or none).
void setRedPoint(QKWidget& widget, bool show, std::string_view key = {}, Vec2 offset = {});
/// Mode 1: the ordinary mark; mode 2: the expiry mark.
void setRedPointMode(QKWidget& widget, int mode, Vec2 offset = {});
/// Whether the widget's mark is showing.
bool hasRedPoint(const QKWidget& widget);

class RedPointCache final : public Service {
public:
    static constexpr double kKeepSeconds = 5;

    /// True (compute again) when the key was never asked, its state is off, or 5 s passed since it was first asked.
    bool checkRedPointByKey(std::string_view key, double now);
    void setRedPointStateByKey(std::string_view key, bool state);
    bool getRedPointStateByKey(std::string_view key) const;
    void clear() { entries_.clear(); }

private:
    struct Entry {
        double firstAsked = 0;
        bool state = false;
    };
    std::map<std::string, Entry, std::less<>> entries_;
};

/// The game's cache, made on first use.
RedPointCache& redPoints();

}  // namespace nf
