// The content builder: its table step stops at a bad source with file, line and reason, and turns good ones into
// rows the loader reads back (formula tables included); a whole build with nothing changed does nothing.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>

#include <unistd.h>

#include "game/data/StaticTable.h"
#include "support/Content.h"
#include "support/DataFixture.h"

namespace nf::data {
namespace {

namespace fs = std::filesystem;

// The status is what pclose gives, so only zero means that the builder ended well. The output
// holds its normal and its error messages together.
struct BuildResult {
    int status;
    std::string output;
};

// Files are added or overwritten and nothing else is removed, so a test can call this again to
// edit one source in a tree already built. The keys are paths below content/.
void writeSources(const std::map<std::string, std::string>& files, const fs::path& root) {
    for (const auto& [path, text] : files) {
        const fs::path file = root / "content" / path;
        // An output stream creates the file but not its folders, so these have to be there first.
        fs::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the builder is started.
        std::ofstream(file) << text;
    }
}

/// Runs the builder over root's content folder: the given steps, or all of them when `only` is empty.
BuildResult runBuilder(const fs::path& root, const std::string& only) {
    // Output and generated headers go below the same root as the sources, so removing the root
    // clears everything a run made. Error messages are joined to the normal output because popen
    // reads only that one.
    const std::string command = test::pythonExe() + " " + (test::sourceDir() / "tools/build_content.py").string() +
                                " --source " + root.string() + " --out " + (root / "out").string() + " --gen " +
                                (root / "gen").string() + (only.empty() ? "" : " --only " + only) + " 2>&1";
    BuildResult result{0, ""};
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 512> buffer;
    while (fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
    // The pipe is read to its end before it is closed: pclose waits for the builder, and only then
    // is there a status. Lines longer than the buffer arrive in pieces and are joined again in
    // output.
    result.status = pclose(pipe);
    return result;
}

/// Runs the table step over a scratch content folder holding the given files (path under content/ -> text).
BuildResult buildTables(const std::map<std::string, std::string>& files, const fs::path& root) {
    // The root is emptied first, because a source left from the case before would be built too:
    // the b/tables/Skills.csv of one case would join the tables of the next.
    fs::remove_all(root);
    writeSources(files, root);
    return runBuilder(root, "tables");
}

// Only the path is made here, not the folder. The same name gives the same folder throughout one
// process, so a test that needs a fresh tree has to clear it.
fs::path scratch(const char* name) {
    // Per process: test runs of other work trees share the temporary folder.
    return fs::temp_directory_path() / ("nf-tables-" + std::to_string(::getpid()) + "-" + name);
}

TEST(TableBuilder, RefusesBadSourcesWithFileLineAndReason) {
    const std::string heroes = "id:int,name:text,skill:int>Skills\n1,甲,10\n2,乙,0\n";
    const std::string skills = "id:int,name:text\n10,拳\n";
    // A case is a whole content folder and a part of the message it must cause.
    struct Case {
        const char* label;
        std::map<std::string, std::string> files;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"dangling id",
         {{"a/tables/Heroes.csv", heroes + "3,丙,11\n"}, {"a/tables/Skills.csv", skills}},
         "content/a/tables/Heroes.csv:4: column skill: 11 is no id of Skills"},
        {"dangling id in a list",
         {{"a/tables/Heroes.csv", "id:int,skills:text>Skills\n1,\"10,12\"\n"}, {"a/tables/Skills.csv", skills}},
         "content/a/tables/Heroes.csv:2: column skills: 12 is no id of Skills"},
        {"reference to no table",
         {{"a/tables/Heroes.csv", heroes}},
         "content/a/tables/Heroes.csv:1: column skill refers to table Skills, which is not there"},
        {"duplicate id",
         {{"a/tables/Skills.csv", skills + "10,掌\n"}},
         "content/a/tables/Skills.csv:3: duplicate id 10 in Skills (first at line 2)"},
        {"column without type",
         {{"a/tables/Skills.csv", "id:int,name\n"}},
         "content/a/tables/Skills.csv:1: column 'name' is not name:type"},
        {"unknown type",
         {{"a/tables/Skills.csv", "id:int,name:string\n"}},
         "content/a/tables/Skills.csv:1: column 'name:string' is not name:type"},
        {"column named twice",
         {{"a/tables/Skills.csv", "id:int,name:text,name:int\n10,拳,1\n"}},
         "content/a/tables/Skills.csv:1: column 'name' is named twice"},
        {"id not first",
         {{"a/tables/Skills.csv", "name:text,id:int\n拳,10\n"}},
         "content/a/tables/Skills.csv:1: the first column must be id:int or id:text"},
        {"wrong cell count",
         {{"a/tables/Skills.csv", skills + "11\n"}},
         "content/a/tables/Skills.csv:3: 1 cells for 2 columns"},
        {"not a number",
         {{"a/tables/Skills.csv", "id:int,rate:num\n1,half\n"}},
         "content/a/tables/Skills.csv:2: column rate: 'half' is not a number"},
        {"headers differ between folders",
         {{"a/tables/Skills.csv", skills}, {"b/tables/Skills.csv", "id:int,title:text\n11,掌\n"}},
         "content/b/tables/Skills.csv:1: header differs from that of content/a/tables/Skills.csv"},
        {"formula calls a function",
         {{"a/tables/Levels.formula.yaml",
           "columns: [id:int]\nrows: {lv: [1, 3]}\nvalues: {id: \"__import__('os')\"}\n"}},
         "content/a/tables/Levels.formula.yaml:1: formula '__import__('os')': only"},
    };
    for (const Case& c : cases) {
        // All cases run through the same two checks, so the label is what tells in a failure which
        // one it was.
        SCOPED_TRACE(c.label);
        const BuildResult result = buildTables(c.files, scratch("bad"));
        EXPECT_NE(result.status, 0);
        // The message is searched for as a part of the output, so the builder may print more
        // around it. This also lets an expected text stop early, as that of the formula case does.
        EXPECT_NE(result.output.find(c.expected), std::string::npos) << result.output;
    }
}

/// The first line of a table of the real content: its typed header.
std::string headerOf(const std::string& path) {
    // The header is taken from the real content, so the references tested are those the game's
    // tables declare. Rows written by hand in the test must have as many cells as that header has
    // columns. The line comes without its line break, which callers add.
    std::ifstream in(test::sourceDir() / "content" / path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The cast's rows name heroes, guilds and players by id: a row naming one the content lacks stops the build at it.
TEST(TableBuilder, RefusesACastRowNamingAMissingHeroOrGuild) {
    // These tables hold just the ids that a good cast row uses: server 1001, hero 77, frame 1,
    // guild 1 and equipment 2001. With them in place, the one wrong id of a case is the only thing
    // left to complain about. The team table has a header and no rows.
    const std::map<std::string, std::string> world = {
        {"w/tables/WorldServerData.csv", headerOf("world/tables/WorldServerData.csv") + "\n1001,1,听雪\n"},
        {"w/tables/RoleData.csv", "id:int,name:text\n77,云逸\n"},
        {"w/tables/HeadPicFrameData.csv", "id:int,name:text\n1,素木框\n"},
        {"w/tables/FactionLevelUpData.csv", "id:int\n1\n"},
        {"w/tables/EquipmentTemplateData.csv", "id:int\n2001\n"},
        {"w/tables/CastGuildData.csv", headerOf("world/tables/CastGuildData.csv") + "\n1,1001,听雪楼,1_1_1_1,1,0,,\n"},
        {"w/tables/CastTeamData.csv", headerOf("world/tables/CastTeamData.csv") + "\n"},
    };
    const std::string players = headerOf("world/tables/CastPlayerData.csv") + "\n";
    const std::string heroes = headerOf("world/tables/CastHeroData.csv") + "\n";
    // This row is good. It differs from the one in the first case only in the guild column, which
    // is 1 here and 7 there.
    const std::string player = "1,1001,甲,1,30,0,77,1,0,0,1,1,5,,0\n";
    struct Case {
        const char* label;
        std::string players, heroes, expected;
    };
    for (const Case& c : {
             Case{"a missing guild", players + "1,1001,甲,1,30,0,77,1,0,0,7,1,5,,0\n", heroes,
                  "content/w/tables/CastPlayerData.csv:2: column guild: 7 is no id of CastGuildData"},
             Case{"a missing hero", players + player, heroes + "1,1,5,99,30,1,2001,1,0\n",
                  "content/w/tables/CastHeroData.csv:2: column hero: 99 is no id of RoleData"},
             Case{"a missing player", players + player, heroes + "1,2,5,77,30,1,2001,1,0\n",
                  "content/w/tables/CastHeroData.csv:2: column player: 2 is no id of CastPlayerData"},
         }) {
        SCOPED_TRACE(c.label);
        // Each case adds its own two tables to a copy, so the shared map stays as it was for the
        // next.
        auto files = world;
        files["w/tables/CastPlayerData.csv"] = c.players;
        files["w/tables/CastHeroData.csv"] = c.heroes;
        const BuildResult result = buildTables(files, scratch("cast"));
        EXPECT_NE(result.status, 0);
        EXPECT_NE(result.output.find(c.expected), std::string::npos) << result.output;
    }
}

// The row has the same columns as the formula table in the test below and as the hand-written file
// that is merged with it. It lets the real loader read what the builder wrote.
struct LevelRow {
    int id = 0;
    long long exp = 0;
    double factor = 0;
    std::string label;
    static constexpr const char* kTable = "Levels";
    static constexpr ColumnSpec kColumns[] = {
        {"id", ColumnType::Int}, {"exp", ColumnType::Long}, {"factor", ColumnType::Num}, {"label", ColumnType::Text}};
    // The column number is the place in kColumns, not the place in the file. A change in the order
    // there must be made in these cases too, and each read must fit the declared type.
    void readColumn(std::size_t column, TableReader& in) {
        switch (column) {
            case 0:
                id = in.readInt();
                return;
            case 1:
                exp = in.readLong();
                return;
            case 2:
                factor = in.readNum();
                return;
            default:
                label = in.readText();
        }
    }
};

TEST(TableBuilder, FormulaTablesFloorInTheWrittenOrderAndMergeAcrossFolders) {
    const fs::path root = scratch("good");
    // For lv 1 to 3 the exp is floored and then added to that of the row before, 0 for the first:
    // 114, then 132 + 114 = 246, then 152 + 246 = 398. The second folder adds row 99 to the same
    // table. Its label is quoted because it contains a comma, and its line starting with "#" is no
    // row.
    const BuildResult result =
        buildTables({{"a/tables/Levels.formula.yaml",
                      "columns: [id:int, exp:long, factor:num, label:text]\n"
                      "rows: {lv: [1, 3]}\n"
                      "values:\n  id: lv\n  exp: floor(100 * 1.15 ** lv) + prev('exp', 0)\n  factor: 1 + lv / 4\n"
                      "  label: \"第{lv}级\"\n"},
                     {"b/tables/Levels.csv",
                      "id:int,exp:long,factor:num,label:text\n# a hand-written top level\n"
                      "99,\"5000000000\",2.5,\"满级, 无上\"\n"}},
                    root);
    // Nothing below makes sense without the built table, so a failed build stops the test here and
    // shows the builder's output.
    ASSERT_EQ(result.status, 0) << result.output;

    std::ifstream in(root / "out/tables/Levels.nft", std::ios::binary);
    // The file is read whole and in binary, as a compiled table is not text. The extra parentheses
    // around the first iterator keep the line from being parsed as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    StaticTable<LevelRow> table;
    TableReader reader("Levels", bytes);
    table.load(reader);
    // Three rows come from the formula and one from the hand-written file.
    ASSERT_EQ(table.size(), 4u);
    // 100 x 1.15 is 114.99999999999999 in doubles: floored, it is 114.
    EXPECT_EQ(table.objectByID(1)->exp, 114);
    EXPECT_EQ(table.objectByID(2)->exp, 114 + 132);
    // At level 2 the formula 1 + lv / 4 must give 1.5, so its division keeps the fraction; a
    // whole-number division would give 1.
    EXPECT_DOUBLE_EQ(table.objectByID(2)->factor, 1.5);
    EXPECT_EQ(table.objectByID(3)->label, "第3级");
    // Positions count from 1, so the fourth row is the hand-written one: the rows of folder a come
    // before those of folder b.
    EXPECT_EQ(table.objectAt(4)->id, 99);
    // Five thousand million does not fit in 32 bits, so this value would come back changed if the
    // long column were narrowed on the way.
    EXPECT_EQ(table.objectByID(99)->exp, 5000000000LL);
    EXPECT_EQ(table.objectByID(99)->label, "满级, 无上");
    EXPECT_TRUE(fs::exists(root / "gen/tables/LevelsColumns.h"));
    fs::remove_all(root);
}

// A start with nothing changed must not redo the content: a second whole build does nothing, and an edited source
// or a lost output makes the next one build again.
TEST(ContentBuilder, AnUnchangedTreeIsNotBuiltAgain) {
    const fs::path root = scratch("stamp");
    // A tree left from an earlier run could count as already built, and then the first build would
    // have nothing to do.
    fs::remove_all(root);
    const std::string skills = "id:int,name:text\n10,拳\n";
    writeSources({{"a/tables/Skills.csv", skills}}, root);
    // Every call runs a whole build and so changes the state that the next call meets. The result
    // is true when the builder did not report that nothing changed. The order of the calls below
    // is therefore part of the test.
    const auto built = [&] { return runBuilder(root, "").output.find("nothing changed") == std::string::npos; };
    ASSERT_EQ(runBuilder(root, "").status, 0);
    EXPECT_FALSE(built()) << "a second build with nothing changed";
    // The same path is written again with one more row, so the set of sources stays the same and
    // only the content of one differs.
    writeSources({{"a/tables/Skills.csv", skills + "11,掌\n"}}, root);
    EXPECT_TRUE(built()) << "after a source was edited";
    // The rebuild after the edit must itself count as the last state, or every later start would
    // build again.
    EXPECT_FALSE(built());
    // If there were no built tables, the loop below would delete nothing and the check after it
    // would prove nothing.
    ASSERT_FALSE(fs::is_empty(root / "out" / "tables"));
    for (const auto& entry : fs::directory_iterator(root / "out" / "tables")) fs::remove(entry.path());
    EXPECT_TRUE(built()) << "after the built tables were deleted";
    EXPECT_FALSE(fs::is_empty(root / "out" / "tables"));
    // This time no known source changes: a new file in a new folder has to be noticed as well.
    writeSources({{"b/tables/Fists.csv", skills}}, root);
    EXPECT_TRUE(built()) << "after a source was added";
    fs::remove_all(root);
}

}  // namespace
}  // namespace nf::data
