#pragma once
// What the widget layer needs from the layer above it: a place to raise named events on a widget (the framework
// forwards them to its event bus with the node's id as target) and the keyboard focus of text fields. The framework
// owns one host per game; while it exists it is the current one. Without a host, raised events go nowhere.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/WidgetTypes.h"

namespace nf {

class QKTextField;
struct RichFont;
struct MovieClipData;

class WidgetHost {
public:
    using EventSink = std::function<void(std::uint64_t target, std::string_view name)>;
    using ErrorSink = std::function<void(std::string_view message)>;
    /// The size of a picture, or nothing when it cannot be loaded.
    using PictureSize = std::function<std::optional<Size>(std::string_view path)>;
    /// The size a text takes in a font, wrapped at `wrapWidth` when it is above 0.
    using TextMeasure = std::function<Size(std::string_view text, std::string_view font, float size, float wrapWidth)>;

    WidgetHost();
    ~WidgetHost();
    WidgetHost(const WidgetHost&) = delete;
    WidgetHost& operator=(const WidgetHost&) = delete;

    static WidgetHost* current();

    void setEventSink(EventSink sink) { sink_ = std::move(sink); }
    /// Raises a named event on the node with that id ("SIZE_CHANGE", "UPDATE_POS").
    static void raise(std::uint64_t target, std::string_view name);

    void setErrorSink(ErrorSink sink) { errors_ = std::move(sink); }
    /// Reports a fault in content (broken markup, a missing picture) without stopping the game.
    static void reportError(std::string_view message);
    void setPictureSize(PictureSize fn) { pictureSize_ = std::move(fn); }
    void setTextMeasure(TextMeasure fn) { measure_ = std::move(fn); }
    /// The picture's size through the host; with no host or no answer, nothing.
    static std::optional<Size> pictureSize(std::string_view path);
    /// Whether a picture is known not to load (a host is asked; without one every picture may load).
    static bool pictureMissing(std::string_view path);
    static Size measureText(std::string_view text, std::string_view font, float size, float wrapWidth = 0);
    /// The lines a label lays the text in, in a box (a height of 0 follows the text); none without a font engine.
    static std::vector<std::string> textLines(std::string_view text, std::string_view font, float size, Size box);

    /// Reads a movie-clip file (the framework's clip loader); null when it cannot.
    std::function<std::shared_ptr<const MovieClipData>(std::string_view file)> movieClips;
    /// The rich-text font faces registered by name.
    std::map<std::string, std::shared_ptr<RichFont>, std::less<>> richFonts;

    /// The text field that holds the keyboard, or null.
    QKTextField* focus() const { return focus_; }
    void setFocus(QKTextField* field) {
        focus_ = field;
        if (onFocus) onFocus(field);
    }
    /// Told when a text field takes or gives up the keyboard (null), to start or end the platform's text input.
    std::function<void(QKTextField*)> onFocus;
    /// Whether the keyboard a field takes shows over the window, as a phone's does (the platform's fact, set once as
    /// the game starts). Without one (the desktop) nothing need stand above it, and Enter is the field's own key.
    bool screenKeyboard = false;

    /// Runs fn once the press in progress has ended and its widgets have heard so, or at once when there is none.
    /// A press away from a text field takes the keyboard as it begins; what then moves back waits for the release,
    /// so the widget pressed is still under the finger.
    void afterPress(std::function<void()> fn);
    /// The touch dispatcher's word that a press began, and that it ended (which runs what waited for it).
    void pressBegan() { pressing_ = true; }
    void pressEnded();

    /// The adaptor switch (WidgetAdaptor.h), set once as the game starts.
    bool adaptorEnabled() const { return adaptor_; }
    void setAdaptorEnabled(bool on) { adaptor_ = on; }

    /// Seconds a press waits before the widgets under it hear that it began (0, the default: at once). A press that
    /// moves or ends sooner begins first, so taps and drags are never lost.
    double touchBeganDelay = 0;

private:
    EventSink sink_;
    ErrorSink errors_;
    PictureSize pictureSize_;
    TextMeasure measure_;
    QKTextField* focus_ = nullptr;
    bool pressing_ = false;
    std::vector<std::function<void()>> afterPress_;
    bool adaptor_ = false;
    WidgetHost* previous_ = nullptr;
};

}  // namespace nf
