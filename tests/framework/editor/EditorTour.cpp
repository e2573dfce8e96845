// The editor's canvas in the tour: the edit scene as the shell leaves it after a few lines, a small dialog laid out
// on the design panel with its button selected.
#include <string>

#include "framework/editor/EditorSession.h"
#include "framework/editor/ShellHost.h"
#include "support/EditorShellCall.h"
#include "support/JourneySupport.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

TOUR_SCENE("editor.EditScene") {
    auto& session = startEditing(player);
    const auto line = [&](const std::string& id, const std::string& command, const std::string& record) {
        editor::runShellLine(session, editor::shellLine(id, command, record));
    };
    line("page", "createPanel", "bIsRoot = true");
    line("page", "setColor", "nR = 74, nG = 50, nB = 38");
    line("title", "createLabel", "szParent = \"page\"");
    line("title", "setText", "szText = \"招募侠客\"");
    line("title", "setFontSize", "nSize = 28");
    line("title", "setPosition", "nX = 240, nY = 280");
    line("title", "setColor", "nR = 217, nG = 169, nB = 65");
    line("figure", "createImage", "szParent = \"page\"");
    line("figure", "setPosition", "nX = 120, nY = 150");
    line("once", "createButton", "szParent = \"page\"");
    line("once", "setText", "szText = \"招募一次\"");
    line("once", "setPosition", "nX = 340, nY = 170");
    line("ten", "createButton", "szParent = \"page\"");
    line("ten", "setText", "szText = \"招募十次\"");
    line("ten", "setPosition", "nX = 340, nY = 80");
    line("", "setDesignMode", "bRet = true");
    line("ten", "isControlSelect", "bSelected = true");
}

}  // namespace
}  // namespace nf::test
