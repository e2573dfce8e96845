#pragma once
// What the widget layer needs from the layer above it: a place to raise named events on a widget (the framework
// forwards them to its event bus with the node's id as target) and the keyboard focus of text fields. The framework
// owns one host per game; while it exists it is the current one. Without a host, raised events go nowhere.
#include <cstdint>
#include <functional>
#include <string_view>

namespace nf {

class QKTextField;

class WidgetHost {
public:
    using EventSink = std::function<void(std::uint64_t target, std::string_view name)>;

    WidgetHost();
    ~WidgetHost();
    WidgetHost(const WidgetHost&) = delete;
    WidgetHost& operator=(const WidgetHost&) = delete;

    static WidgetHost* current();

    void setEventSink(EventSink sink) { sink_ = std::move(sink); }
    /// Raises a named event on the node with that id ("SIZE_CHANGE", "UPDATE_POS").
    static void raise(std::uint64_t target, std::string_view name);

    /// The text field that holds the keyboard, or null.
    QKTextField* focus() const { return focus_; }
    void setFocus(QKTextField* field) { focus_ = field; }

private:
    EventSink sink_;
    QKTextField* focus_ = nullptr;
    WidgetHost* previous_ = nullptr;
};

}  // namespace nf
