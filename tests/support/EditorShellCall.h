#pragma once
// One call of the shell for one command, its record written in the notation as the shell writes it; and a quiet
// editing session on a 1136 x 640 window that tests send such calls to.
#include <gtest/gtest.h>

#include <string>

#include "framework/core/Log.h"
#include "framework/core/Value.h"
#include "framework/editor/EditorSession.h"

namespace nf::editor {

/// The arguments text of one command: its record, quoted, in a list.
inline std::string argumentsText(const std::string& record) {
    std::string escaped;
    for (const char c : "return {" + record + "}") {
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return "return {\"" + escaped + "\"}";
}

/// The scripted shell's line for one command: a JSON array of the id, the commands text and the arguments text.
inline std::string shellLine(const std::string& id, const std::string& command, const std::string& record) {
    Value call;
    call.push(id);
    call.push("return {\"" + command + "\"}");
    call.push(argumentsText(record));
    return call.toJson();
}

inline void runShellCall(EditorSession& session, const std::string& id, const std::string& command,
                         const std::string& record = "") {
    session.test(id, "return {\"" + command + "\"}", argumentsText(record));
}

class EditorShellTest : public ::testing::Test {
protected:
    EditorShellTest() : previous_(setLogSink([](LogLevel, std::string_view) {})) { session.init(); }
    ~EditorShellTest() override { setLogSink(std::move(previous_)); }
    void run(const std::string& id, const std::string& command, const std::string& record = "") {
        runShellCall(session, id, command, record);
    }
    template <class W>
    W& widget(const std::string& id) {
        return dynamic_cast<W&>(*session.find(id)->widget);
    }

private:
    LogSink previous_;

protected:
    EditorSession session{1136, 640, nullptr};
};

}  // namespace nf::editor
