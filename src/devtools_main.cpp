// The developer tools, run by hand on a developer's machine; nothing in the client starts them.
//   ninefold-devtools doc FOLDER [OUT]  the documentation blocks of every file under FOLDER, as one layout a file,
//                                       written to OUT/output.csv (OUT: the working folder)
//   ninefold-devtools monster [FILE]    the monster export FILE (./monsterBean.xml) as monsterBean.csv, here
#include <cstdio>
#include <string_view>

#include "framework/editor/ScriptDoc.h"

int main(int argc, char** argv) {
    using nf::editor::ScriptDoc;
    using nf::editor::XMLHelper;
    const std::string_view tool = argc > 1 ? argv[1] : "";
    if (tool == "doc" && argc > 2) return ScriptDoc::test(argv[2], argc > 3 ? argv[3] : ".") ? 0 : 1;
    if (tool == "monster") return XMLHelper::read(argc > 2 ? argv[2] : "./monsterBean.xml") ? 0 : 1;
    std::fputs("usage: ninefold-devtools doc FOLDER [OUT] | monster [FILE]\n", stderr);
    return 2;
}
