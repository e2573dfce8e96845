#pragma once
// Small helpers: the framework's print, the readable dump of a value for debugging, the physics unit conversions
// and the visible rectangle of the screen.
#include <functional>
#include <initializer_list>
#include <source_location>
#include <string>

#include "engine/Math.h"
#include "framework/core/Game.h"
#include "framework/core/Value.h"

namespace nf {

/// Where print's lines also go, when the game has one: the developer log service of a debug build.
class PrintMirror : public Service {
public:
    virtual void mirror(std::string_view line) = 0;
};

/// An outside debugger attached to the game: with a debug level, it receives every line print writes.
class DebuggerOutput : public Service {
public:
    virtual void output(std::string_view line) = 0;
};

/// The line print writes: each argument that is not null, as its readable dump, preceded by three blanks.
std::string printLine(std::initializer_list<Value> args);
/// Writes printLine(args) to the log and hands it to the game's PrintMirror when there is one; with a debug level
/// also to an attached DebuggerOutput, and at level 1 to the director's debugger panel.
void print(std::initializer_list<Value> args);

/// A multi-line picture of a value, nested records cut below `depth` levels; every line starts with a line break.
std::string dump(const Value& value, const std::string& name = "<var>", int depth = 3);
/// Logs where it was called from, then the dump.
void logDump(const Value& value, const std::string& name = "<var>", int depth = 3,
             std::source_location where = std::source_location::current());

inline bool isNaN(double x) { return x != x; }

/// Physics-world units to screen points and back, by points per unit.
inline engine::Vec2 physicsToScreen(engine::Vec2 p, double ptmRatio) {
    return {static_cast<float>(p.x * ptmRatio), static_cast<float>(p.y * ptmRatio)};
}
inline engine::Vec2 screenToPhysics(engine::Vec2 p, double ptmRatio) {
    return {static_cast<float>(p.x / ptmRatio), static_cast<float>(p.y / ptmRatio)};
}

/// The points of the screen's visible area, read once from a provider and again after markDirty().
class VisibleRect {
public:
    explicit VisibleRect(std::function<engine::Rect()> provider) : provider_(std::move(provider)) {}
    void markDirty() { dirty_ = true; }

    engine::Rect getVisibleRect();
    engine::Vec2 center() { return at(0.5f, 0.5f); }
    engine::Vec2 left() { return at(0, 0.5f); }
    engine::Vec2 right() { return at(1, 0.5f); }
    engine::Vec2 leftCenter() { return left(); }
    engine::Vec2 rightCenter() { return right(); }
    engine::Vec2 top() { return at(0.5f, 1); }
    engine::Vec2 bottom() { return at(0.5f, 0); }
    engine::Vec2 leftTop() { return at(0, 1); }
    engine::Vec2 rightTop() { return at(1, 1); }
    engine::Vec2 rightBottom() { return at(1, 0); }
    /// The cached origin itself: changing it changes the cache.
    engine::Vec2& leftBottom();

private:
    void lazyInit();
    /// The point at a fraction of the width and height from the origin.
    engine::Vec2 at(float fx, float fy);
    std::function<engine::Rect()> provider_;
    engine::Rect rect_;
    bool dirty_ = false;
};

}  // namespace nf
