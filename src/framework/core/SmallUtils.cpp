/*
 * Writes debug lines, draws values as indented text and caches the screen's visible rectangle.
 * print builds its line once, logs it, then offers it to whichever services the current game has.
 * dump collects lines through the recursive dumpInto and joins them. VisibleRect's getters go
 * through lazyInit, so the provider is asked only when needed.
 */
#include "framework/core/SmallUtils.h"

#include <algorithm>

#include "framework/core/BaseFunctions.h"
#include "framework/core/Director.h"
#include "framework/core/Log.h"
#include "framework/core/Settings.h"
#include "framework/core/StringUtils.h"

namespace nf {
namespace {

std::string shown(const std::string& name, bool isText) { return isText ? "\"" + name + "\"" : name; }

std::string valueText(const Value& v) {
    if (v.isString()) return "\"" + v.asString() + "\"";
    return serialize(v);
}

// The value pointer refers into the container being dumped, which must outlive the list of fields.
struct Field {
    std::string shownName, bareName;
    const Value* value;
};

// The spaces pad a plain value's name so that the equals signs of one record line up. Plain values
// are handled before the depth test and so are never cut.
void dumpInto(std::vector<std::string>& lines, const Value& v, const std::string& shownName,
              const std::string& bareName, const std::string& spaces, const std::string& indent, int level, int depth) {
    if (!v.isArray() && !v.isObject()) {
        lines.push_back(indent + shownName + spaces + " = " + valueText(v));
        return;
    }
    // The outermost value is level 1: with depth 3, containers at levels 1 to 3 are opened and one
    // at level 4 is cut.
    if (level > depth) {
        lines.push_back(indent + bareName + " = *MAX NESTING*");
        return;
    }
    lines.push_back(indent + shownName + " = {");
    std::vector<Field> fields;
    if (v.isArray()) {
        // Array elements are numbered from 1 and shown without quotes, unlike object keys.
        int i = 1;
        for (const auto& e : v.asArray()) {
            const std::string key = std::to_string(i++);
            fields.push_back({key, key, &e});
        }
    } else {
        for (const auto& [k, e] : v.asObject()) fields.push_back({shown(k, true), k, &e});
    }
    // With the keys a and long, the quoted names take 3 and 6 characters, so a gets 3 blanks of
    // padding.
    std::size_t longest = 0;
    for (const auto& f : fields) longest = std::max(longest, f.shownName.size());
    for (const auto& f : fields)
        dumpInto(lines, *f.value, f.shownName, f.bareName, std::string(longest - f.shownName.size(), ' '),
                 "    " + indent, level + 1, depth);
    lines.push_back(indent + "}");
}

}  // namespace

std::string printLine(std::initializer_list<Value> args) {
    std::string line;
    for (const auto& a : args)
        if (!a.isNull()) line += "   " + serialize(a);
    return line;
}

void print(std::initializer_list<Value> args) {
    const std::string line = printLine(args);
    logInfo(line);
    // The log line is already written here, so print also works before a game exists.
    if (!Game::exists()) return;
    Game& game = Game::current();
    if (auto* mirror = game.find<PrintMirror>()) mirror->mirror(line);
    const auto* settings = game.find<Settings>();
    const int debugLevel = settings ? settings->debugLevel : 0;
    // Level 1 reaches both the panel and the debugger, higher levels the debugger only; without
    // Settings the level counts as 0.
    if (debugLevel == 1)
        if (auto* director = game.find<Director>()) director->writeToDebugerLayer(line);
    if (debugLevel != 0)
        if (auto* debugger = game.find<DebuggerOutput>()) debugger->output(line);
}

// A string "hi" named x gives a line break and then - "x" = "hi".
std::string dump(const Value& value, const std::string& name, int depth) {
    std::vector<std::string> lines;
    dumpInto(lines, value, shown(name, true), name, "", "- ", 1, depth);
    std::string out;
    for (const auto& l : lines) out += "\n" + l;
    return out;
}

void logDump(const Value& value, const std::string& name, int depth, std::source_location where) {
    logInfo("dump from: " + std::string(where.file_name()) + ":" + std::to_string(where.line()));
    logInfo(dump(value, name, depth));
}

void VisibleRect::lazyInit() {
    // An empty size stands for "not read yet", so a provider that answers with an empty rectangle
    // is asked again next time.
    if ((rect_.size.width == 0 && rect_.size.height == 0) || dirty_) {
        if (provider_) rect_ = provider_();
        dirty_ = false;
    }
}

engine::Rect VisibleRect::getVisibleRect() {
    lazyInit();
    return rect_;
}

// With origin (10, 0) and size 200 by 100, at(0.5, 1) gives (110, 100).
engine::Vec2 VisibleRect::at(float fx, float fy) {
    lazyInit();
    return {rect_.origin.x + rect_.size.width * fx, rect_.origin.y + rect_.size.height * fy};
}

// A change made through the reference lasts until the rectangle is read from the provider again.
engine::Vec2& VisibleRect::leftBottom() {
    lazyInit();
    return rect_.origin;
}

}  // namespace nf
