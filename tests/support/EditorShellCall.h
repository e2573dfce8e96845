#pragma once
// One call of the shell for one command, its record written in the notation as the shell writes it.
#include <string>

#include "framework/editor/EditorSession.h"

namespace nf::editor {

inline void runShellCall(EditorSession& session, const std::string& id, const std::string& command,
                         const std::string& record = "") {
    std::string escaped;
    for (const char c : "return {" + record + "}") {
        if (c == '"') escaped += '\\';
        escaped += c;
    }
    session.test(id, "return {\"" + command + "\"}", "return {\"" + escaped + "\"}");
}

}  // namespace nf::editor
