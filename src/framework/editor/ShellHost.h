#pragma once
// The editor shell's host on the desktop: the shell starts the editor and writes its calls to the editor's standard
// input, one JSON array of the three texts [id, commands, arguments] a line. Each call runs test() and answers with
// one line, {"result": ..., "cmdGet": ...}; a CmdGet reply that a canvas handler sets between calls goes out at once
// as {"cmdGet": ...}. Commands come only from the process that started the editor, never from a socket.
#include <functional>
#include <string>
#include <string_view>

namespace nf::editor {

class EditorSession;

/// One line of the shell: runs the call it holds (a malformed line is logged and answered with the fatal state's
/// replies as they stand) and returns the answer line.
std::string runShellLine(EditorSession& session, std::string_view line);
/// The answer line of a CmdGet reply set between calls.
std::string cmdGetLine(const std::string& cmdGet);

}  // namespace nf::editor
