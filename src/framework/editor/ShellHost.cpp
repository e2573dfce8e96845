#include "framework/editor/ShellHost.h"

#include "framework/core/Log.h"
#include "framework/core/Value.h"
#include "framework/editor/EditorSession.h"

namespace nf::editor {

std::string runShellLine(EditorSession& session, std::string_view line) {
    const auto call = Value::parseJson(line);
    if (!call || !call->isArray() || call->size() != 3 || !(*call)[0].isString() || !(*call)[1].isString() ||
        !(*call)[2].isString()) {
        logError("editor shell: a line that is no call of three texts");
        Value answer;
        answer.set("error", "expected [id, commands, arguments]");
        return answer.toJson();
    }
    session.test((*call)[0].asString(), (*call)[1].asString(), (*call)[2].asString());
    Value answer;
    answer.set("result", session.getGlobleString());
    answer.set("cmdGet", session.getCmdGetString());
    return answer.toJson();
}

std::string cmdGetLine(const std::string& cmdGet) {
    Value answer;
    answer.set("cmdGet", cmdGet);
    return answer.toJson();
}

}  // namespace nf::editor
