// The content builder's message step: bad sources stop it with file, line and reason; good ones give description
// tables the codec loads and headers with one struct per message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "framework/net/Description.h"
#include "support/Content.h"

namespace nf::net {
namespace {

namespace fs = std::filesystem;

// Runs the content builder's Python tool as a child process on small .proto trees written to a
// scratch directory, then judges it by what it leaves behind. The refusal test looks at the exit
// status and the printed text. The success test loads the generated JSON through MessageTables and
// searches the generated headers and codec units as plain text, so it never compiles them.
struct BuildResult {
    int status;
    std::string output;
};

// Wiping the root first matters because the refusal cases all share one scratch directory: a
// source left from the case before would be built again and could fail the next case for the wrong
// reason.
BuildResult buildMessages(const std::map<std::string, std::string>& files, const fs::path& root) {
    fs::remove_all(root);
    fs::create_directories(root / "content/common");
    fs::copy_file(test::sourceDir() / "content/common/options.proto", root / "content/common/options.proto");
    for (const auto& [path, text] : files) {
        const fs::path file = root / "content" / path;
        fs::create_directories(file.parent_path());
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the tool starts.
        std::ofstream(file) << text;
    }
    // popen captures standard output alone; 2>&1 folds the error stream into it, so a reason
    // printed on either one can be matched.
    const std::string command = test::pythonExe() + " " + (test::sourceDir() / "tools/build_content.py").string() +
                                " --source " + root.string() + " --out " + (root / "out").string() + " --gen " +
                                (root / "gen").string() + " --only messages 2>&1";
    BuildResult result{0, ""};
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 512> buffer;
    while (fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
    // pclose returns a wait status, not the bare exit code: on Linux an exit code of 1 comes back
    // as 256. The tests therefore only compare it with zero.
    result.status = pclose(pipe);
    return result;
}

// The process id keeps test processes running side by side apart, while the same name within one
// process gives the same path again, which the cleanup calls count on.
fs::path scratch(const char* name) {
    return fs::temp_directory_path() / ("nf-messages-" + std::to_string(::getpid()) + "-" + name);
}

// A file that cannot be opened reads as an empty string. Checks that some text is present then
// fail, but checks that it is absent would pass, so they need a positive check on the same file
// beside them.
std::string read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

constexpr std::string_view kHead = "syntax = \"proto2\";\npackage s2c;\n";

TEST(MessageBuilder, RefusesBadSourcesWithFileLineAndReason) {
    struct Case {
        const char* label;
        std::map<std::string, std::string> files;
        std::string expected;
    };
    const std::string a = std::string(kHead) + "message A {\n  option (nf.code) = 5;\n  optional int32 x = 1;\n}\n";
    const std::vector<Case> cases = {
        {"a name declared twice", {{"a/messages.proto", a}, {"b/messages.proto", a}}, "content/b/messages.proto:3:"},
        {"a code used twice",
         {{"a/messages.proto", a + "message B {\n  option (nf.code) = 5;\n}\n"}},
         "content/a/messages.proto:7: code 0x0005 is also A"},
        {"a gap in the numbers",
         {{"a/messages.proto",
           std::string(kHead) + "message A {\n  optional int32 x = 1;\n  optional int32 y = 3;\n}\n"}},
         "content/a/messages.proto:5: field y is number 3"},
        {"a one-field record list",
         {{"a/messages.proto", std::string(kHead) + "message R {\n  optional int32 v = 1;\n}\nmessage A {\n"
                                                    "  repeated R rs = 1;\n}\n"}},
         "content/a/messages.proto:7: rs: a repeated record of one field does not read back"},
        {"a declaration before any package",
         {{"a/messages.proto", "syntax = \"proto2\";\nmessage A {}\n"}},
         "content/a/messages.proto:2: declarations go after"},
        {"a type with no letter",
         {{"a/messages.proto", std::string(kHead) + "message A {\n  optional double d = 1;\n}\n"}},
         "content/a/messages.proto:4: d: this field type has no type letter"},
    };
    for (const auto& c : cases) {
        const auto result = buildMessages(c.files, scratch("bad"));
        EXPECT_NE(result.status, 0) << c.label;
        EXPECT_NE(result.output.find(c.expected), std::string::npos) << c.label << "\n" << result.output;
    }
    fs::remove_all(scratch("bad"));
}

// SAME is declared in both packages with code 0x10, which must be accepted: names and codes have
// to be unique within one direction only. The second file borrows a record from the first, to
// exercise includes across features.
TEST(MessageBuilder, GivesTablesAndHeaders) {
    const auto root = scratch("good");
    const auto result =
        buildMessages({{"a/messages.proto",
                        "syntax = \"proto2\";\npackage c2s;\nmessage Slot {\n  optional int32 pos = 1;\n"
                        "  optional int64 hero = 2;\n}\nmessage SAME {\n  option (nf.code) = 0x10;\n"
                        "  repeated Slot slots = 1;\n  repeated string names = 2;\n}\n"
                        "package s2c;\nmessage SAME {\n  option (nf.code) = 0x10;\n  optional bool ok = 1;\n}\n"},
                       {"b/messages.proto",
                        "syntax = \"proto2\";\npackage s2c;\nmessage USES {\n  option (nf.code) = 0x11;\n"
                        "  message Part {\n    optional int32 a = 1;\n    optional int32 b = 2;\n  }\n"
                        "  optional c2s.Slot slot = 1;\n  repeated int32 ids = 2 [packed = true];\n"
                        "  optional Part part = 3;\n}\n"}},
                      root);
    ASSERT_EQ(result.status, 0) << result.output;
    const auto tables = MessageTables::load((root / "out/messages.json").string());
    ASSERT_NE(tables.find(Direction::C2S, 0x10), nullptr);
    const auto& same = *tables.find(Direction::C2S, 0x10);
    EXPECT_EQ(same.name, "SAME");
    ASSERT_EQ(same.fields.size(), 2u);
    EXPECT_EQ(same.fields[0].letter, Letter::Record);
    EXPECT_TRUE(same.fields[0].repeated);
    // Index 1 is the record's second field, hero, whose int64 gives V8.
    EXPECT_EQ(same.fields[0].fields[1].letter, Letter::V8);
    EXPECT_EQ(same.fields[1].spelling, "ts");
    EXPECT_EQ(tables.find(Direction::S2C, 0x11)->fields[1].spelling, "pv4");

    const std::string header = read(root / "gen/messages/b.h");
    EXPECT_NE(header.find("#include \"messages/a.h\""), std::string::npos);  // the record's feature
    EXPECT_NE(header.find("std::optional<::c2s::Slot> slot;"), std::string::npos);
    EXPECT_NE(header.find("std::optional<std::vector<std::int32_t>> ids;"), std::string::npos);
    // Each struct's binding is compiled once, in its own file's codec unit, nested records and shared ones included;
    // the header declares it compiled there.
    const std::string codecA = read(root / "gen/messages/a.cpp");
    for (const auto* type : {"::c2s::Slot", "::c2s::SAME", "::s2c::SAME"}) {
        const std::string name(type);
        EXPECT_NE(codecA.find("NF_CODEC_INSTANTIATE(" + name + ");"), std::string::npos) << name;
        EXPECT_NE(read(root / "gen/messages/a.h").find("NF_CODEC_EXTERN(" + name + ");"), std::string::npos) << name;
    }
    const std::string codecB = read(root / "gen/messages/b.cpp");
    EXPECT_NE(codecB.find("#include \"messages/b.h\""), std::string::npos);
    EXPECT_NE(codecB.find("NF_CODEC_INSTANTIATE(::s2c::USES::Part);"), std::string::npos);
    EXPECT_NE(codecB.find("NF_CODEC_INSTANTIATE(::s2c::USES);"), std::string::npos);
    EXPECT_EQ(codecB.find("Slot"), std::string::npos);  // a's record is compiled with a
    EXPECT_NE(header.find("NF_CODEC_EXTERN(::s2c::USES::Part);"), std::string::npos);
    EXPECT_EQ(header.find("NF_CODEC_EXTERN(::c2s::Slot)"), std::string::npos);
    const std::string all = read(root / "gen/messages/All.h");
    // Only the s2c package holds both messages, so this pair must come from the server's list.
    // Part has no code, and listing it between the two would break the match.
    EXPECT_NE(all.find("X(SAME) X(USES)"), std::string::npos);
    fs::remove_all(root);
}

}  // namespace
}  // namespace nf::net
