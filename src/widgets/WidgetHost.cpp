#include "widgets/WidgetHost.h"

#include <algorithm>
#include <cmath>

#include "engine/Assets.h"
#include "engine/EngineLog.h"
#include "engine/Label.h"

namespace nf {
namespace {
// The host of the game being run; set and restored by the host's own lifetime, like the Game's current pointer.
WidgetHost* g_current = nullptr;
}  // namespace

WidgetHost::WidgetHost() : previous_(g_current) { g_current = this; }

WidgetHost::~WidgetHost() {
    if (g_current == this) g_current = previous_;
}

WidgetHost* WidgetHost::current() { return g_current; }

void WidgetHost::afterPress(std::function<void()> fn) {
    if (!fn) return;
    if (pressing_) return afterPress_.push_back(std::move(fn));
    fn();
}

void WidgetHost::pressEnded() {
    pressing_ = false;
    // What runs may wait for a press of its own; it waits for the next one.
    const auto waiting = std::move(afterPress_);
    afterPress_.clear();
    for (const auto& fn : waiting) fn();
}

void WidgetHost::raise(std::uint64_t target, std::string_view name) {
    if (g_current && g_current->sink_) {
        const auto sink = g_current->sink_;
        sink(target, name);
    }
}

void WidgetHost::reportError(std::string_view message) {
    if (g_current && g_current->errors_) {
        const auto sink = g_current->errors_;
        sink(message);
    } else {
        engine::engineLog(engine::EngineLogLevel::Error, message);
    }
}

std::optional<Size> WidgetHost::pictureSize(std::string_view path) {
    if (path.empty()) return std::nullopt;
    if (g_current && g_current->pictureSize_) return g_current->pictureSize_(path);
    if (auto* assets = engine::Assets::current())
        if (auto frame = assets->frame(path)) return frame->designSize();
    return std::nullopt;
}

bool WidgetHost::pictureMissing(std::string_view path) {
    if (g_current && g_current->pictureSize_) return !g_current->pictureSize_(path).has_value();
    if (engine::Assets::current()) return !pictureSize(path).has_value();
    return false;  // nothing to ask: every picture may load
}

namespace {
/// Without a font engine: wide characters take the font size, narrow ones a little over half of it.
Size estimate(std::string_view text, float size, float wrapWidth) {
    const float lineHeight = std::ceil(size * 1.25f);
    float width = 0, line = 0;
    int lines = 1;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        i += len;
        if (c == '\n') {
            width = std::max(width, line), line = 0, ++lines;
            continue;
        }
        const float advance = len >= 3 ? size : size * 0.55f;
        if (wrapWidth > 0 && line + advance > wrapWidth && line > 0) width = std::max(width, line), line = 0, ++lines;
        line += advance;
    }
    width = std::max(width, line);
    return {std::ceil(width), lineHeight * lines};
}
}  // namespace

Size WidgetHost::measureText(std::string_view text, std::string_view font, float size, float wrapWidth) {
    if (g_current && g_current->measure_) return g_current->measure_(text, font, size, wrapWidth);
    if (engine::Assets::current()) return engine::Label::measure(text, font, size, wrapWidth);
    return estimate(text, size, wrapWidth);
}

std::vector<std::string> WidgetHost::textLines(std::string_view text, std::string_view font, float size, Size box) {
    if (!engine::Assets::current()) return {};
    return engine::Label::create(text, font, size, box)->getLines();
}

}  // namespace nf
