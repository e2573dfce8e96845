// What a stand-in reads from its content folder is its own: a server made later at the same address, on another
// folder, reads that folder's rows; a table missing at its first use is read again at the next; each builder keeps
// its own value, even where two build the same type.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "common/ContentRows.h"
#include "support/DataFixture.h"
#include "support/StandIn.h"
#include "tables/EventTimetableColumns.h"
#include "world/Timetable.h"

namespace nf::server {
namespace {

namespace fs = std::filesystem;

/// A content folder of links to the built one, without its timetable.
void linkContentWithoutTimetable(const fs::path& into) {
    for (const auto& entry : fs::directory_iterator(test::contentDir()))
        if (entry.path().filename() != "tables") fs::create_symlink(entry.path(), into / entry.path().filename());
    fs::create_directories(into / "tables");
    for (const auto& table : fs::directory_iterator(test::contentDir() / "tables"))
        if (table.path().filename() != "EventTimetable.nft")
            fs::create_symlink(table.path(), into / "tables" / table.path().filename());
}

void writeTimetable(const fs::path& content, const std::string& event) {
    test::TableBytes t("EventTimetable", {"id:int", "event:text", "stage:int", "day:int", "at:text", "in_row:int"});
    t.row({1, event, 2, 0, "00:00", 0});
    std::ofstream(content / "tables" / "EventTimetable.nft", std::ios::binary) << t.build();
}

TEST(ContentRowsTest, ALaterServerAtTheSameAddressReadsItsOwnContent) {
    test::TempDir firstData, laterData, otherContent;
    linkContentWithoutTimetable(otherContent.path());
    writeTimetable(otherContent.path(), "escort");

    std::optional<Server> server;
    server.emplace(test::standInConfig(firstData.path()));
    const Server* address = &*server;
    const auto built = world::timetable(*server).events();
    ASSERT_GT(built.size(), 1u);
    server.reset();

    auto config = test::standInConfig(laterData.path());
    config.content = otherContent.path();
    server.emplace(config);
    ASSERT_EQ(&*server, address);
    EXPECT_EQ(world::timetable(*server).events(), std::vector<std::string>{"escort"});
    EXPECT_EQ(server->rows().table<data::EventTimetableColumns>().size(), 1u);
}

TEST(ContentRowsTest, AMissingTableIsReadAgainAndEachBuilderKeepsItsOwn) {
    test::TempDir content;
    linkContentWithoutTimetable(content.path());
    ContentRows rows(content.path());
    EXPECT_THROW(rows.table<data::EventTimetableColumns>(), data::DataError);
    writeTimetable(content.path(), "escort");
    ASSERT_EQ(rows.table<data::EventTimetableColumns>().size(), 1u);
    EXPECT_EQ(rows.table<data::EventTimetableColumns>().begin()->second.event, "escort");

    int builds = 0;
    const auto counted = [&] { return &rows.made([&](const fs::path&) { return ++builds; }); };
    const int* first = counted();
    EXPECT_EQ(counted(), first);
    EXPECT_EQ(*first, 1);
    EXPECT_EQ(rows.made([&](const fs::path&) { return ++builds + 10; }), 12);  // another builder of an int
}

}  // namespace
}  // namespace nf::server
