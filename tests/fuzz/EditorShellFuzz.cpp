// The editor's shell lines and its map data files. An input is a few shell lines, one a line, played on a fresh
// editing session: whatever they hold, each is answered with one JSON object (the result and the CmdGet reply, or an
// error), and once the session is in its fatal state every later call answers with the fatal message alone. A map
// data file is read or refused, and what was read saves and reads back to the same painted cells.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "framework/core/Game.h"
#include "framework/core/Value.h"
#include "framework/editor/EditorMapData.h"
#include "framework/editor/EditorSession.h"
#include "framework/editor/ShellHost.h"
#include "framework/ui/QKUIBase.h"
#include "fuzz/FuzzTarget.h"
#include "widgets/WidgetHost.h"

namespace {

using namespace nf;

/// One shell line of one command on a widget, its record written as the shell writes it.
std::string line(const std::string& id, const std::string& command, const std::string& record) {
    std::string quoted;
    for (const char c : "return {" + record + "}") {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    Value call(Value::Array{});
    call.push(id);
    call.push("return {\"" + command + "\"}");
    call.push("return {\"" + quoted + "\"}");
    return call.toJson();
}

/// Saving a map writes where the shell says: the fuzzer's lines never save.
bool saves(std::string_view input) { return input.find("saveData") != std::string_view::npos; }

constexpr const char* kRecord =
    "nX = 10, nY = -5, nWidth = 60, nHeight = 40, szText = \"a\", nR = 1, nG = 2, nB = 3, bRet = true, "
    "szParent = \"p\", szName = \"test/grid.png\", nIndex = 1, nValue = 2, bIsVisible = false";

struct Shell {
    WidgetHost host;  // pictures that do not exist are expected here
    Game game;
    Shell() {
        host.setErrorSink([](std::string_view) {});
        game.emplace<QKUIBase>();
    }
};

Shell& shell() {
    static Shell* one = new Shell;
    return *one;
}

std::vector<std::string> shellSeeds() {
    shell();
    editor::EditorSession session(1136, 640, nullptr);
    std::set<std::string> general;
    for (const auto& [name, command] : session.editCommand) general.insert(name);
    for (const auto& [name, command] : session.editVirtualBase) general.insert(name);
    std::vector<std::string> list;
    const std::string panel = line("p", "createPanel", "");
    for (const auto& [kind, commands] : session.kinds)
        for (const auto& [name, command] : commands)
            list.push_back(panel + "\n" + line("w", "create" + kind, "szParent = \"p\"") + "\n" +
                           line("w", name, kRecord));
    for (const auto& name : general)
        if (name != "saveData") list.push_back(panel + "\n" + line("p", name, kRecord) + "\n" + line("x", name, ""));
    list.push_back(line("root", "setGridEnabled", "bRet = true, nWidth = 20, nHeight = 20") + "\n" +
                   line("root", "setDataFormat", "nValue = 3, szColor = \"255,0,0,255\"") + "\n" +
                   line("root", "loadData", "szSavePath = \"nowhere.dat\", szSceneID = \"s\""));
    list.push_back("[1, 2, 3]\n{\"a\": 1}\nnot json\n[\"p\", \"return {\", \"\"]");
    return list;
}

/// The map data file the target writes, in a folder of its own.
std::filesystem::path mapFile(std::string_view name) {
    static const auto folder = [] {
        auto f = std::filesystem::temp_directory_path() / ("nf-fuzz-map-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder / name;
}

std::string shorts(std::initializer_list<int> values) {
    std::string s;
    for (const int v : values) s.push_back(static_cast<char>(v & 0xff)), s.push_back(static_cast<char>(v >> 8 & 0xff));
    return s;
}

std::vector<std::string> mapSeeds() {
    return {shorts({20, 20, 5000, 5000, 0, 0, 1, 40, 20, 6, 100, 4980, 0x8001, 0}), shorts({0, 0, 0, 0}),
            shorts({7, 3, 65535, 65535, 65535, 65535, 65535}), shorts({1, 1, 1, 1, 0, 0, 3})};
}

}  // namespace

NF_FUZZ_TARGET(editor_shell, shellSeeds) {
    if (saves(input)) return;
    shell();
    editor::EditorSession session(1136, 640, nullptr);
    session.init();
    for (std::size_t from = 0; from <= input.size();) {
        const auto end = std::min(input.find('\n', from), input.size());
        const bool fatal = session.isFatal();
        const auto answer = Value::parseJson(editor::runShellLine(session, input.substr(from, end - from)));
        from = end + 1;
        if (!answer || !answer->isObject()) throw fuzz::Fault{"an answer that is no JSON object"};
        if (answer->has("error")) continue;
        if (!(*answer)["result"].isString() || !(*answer)["cmdGet"].isString())
            throw fuzz::Fault{"an answer without its result and CmdGet reply"};
        if (fatal && ((*answer)["result"].asString() != "" ||
                      (*answer)["cmdGet"].asString() != editor::EditorSession::fatalMessage()))
            throw fuzz::Fault{"a fatal session answered with more than its fatal message"};
    }
}

NF_FUZZ_TARGET(editor_map_data, mapSeeds) {
    shell();
    const auto file = mapFile("in.dat"), again = mapFile("again.dat");
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(input.data(), static_cast<std::streamsize>(input.size()));
    editor::EditorSession session(1136, 640, nullptr);
    session.init();
    editor::EditMapData first(session), second(session);
    Value grid = Value::Object{};
    grid.set("bRet", true), grid.set("nWidth", 20), grid.set("nHeight", 20);
    for (auto* m : {&first, &second})
        if (m->init(); !m->setGridEnabled(grid)) throw fuzz::Fault{"no grid to paint on"};
    first.loadData(file.string(), "fuzz");
    if (!first.saveData(again.string())) throw fuzz::Fault{"a map that was read does not save"};
    second.loadData(again.string(), "fuzz");
    // The painted cells by their places (a file keeps places, not cell numbers), with the 16 bits a file holds.
    const auto held = [](const editor::EditMapData& m) {
        std::map<std::pair<long, long>, std::uint32_t> cells;
        for (const auto& [cell, mask] : m.tColorTotle)
            if ((mask & 0xFFFF) != 0 && m.nCol > 0)
                cells[{long{cell % m.nCol} * m.nGridWidth, long{cell / m.nCol} * m.nGridHeight}] = mask & 0xFFFF;
        return cells;
    };
    if (held(first) != held(second)) throw fuzz::Fault{"a map saved and read again has other painted cells"};
    if (first.nGridWidth != second.nGridWidth || first.nGridHeight != second.nGridHeight)
        throw fuzz::Fault{"a map saved and read again has another cell size"};
}
