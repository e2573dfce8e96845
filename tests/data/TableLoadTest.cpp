// Loading compiled tables: typed rows in file order, lookups by key, and a missing or damaged table refused by name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>

#include "engine/FileUtils.h"
#include "game/data/BaseDataManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/ItemTable.h"
#include "support/DataFixture.h"

namespace nf::data {
namespace {
/// An id that counts its comparisons: a lookup through an index compares about once, a scan once a row.
struct CountedId {
    int value = 0;
    // The counter is shared by all ids, so comparisons made anywhere inside the table are counted.
    // A test has to set it to zero before it measures.
    static inline long comparisons = 0;
    bool operator==(const CountedId& other) const {
        ++comparisons;
        return value == other.value;
    }
};
}  // namespace
}  // namespace nf::data

// The specialisation belongs to namespace std and must be known before a table keyed by CountedId
// is used, which is why the namespaces above are closed and opened again below.
template <>
struct std::hash<nf::data::CountedId> {
    // The hash uses the same value as the comparison, so equal ids have equal hashes. It compares
    // nothing and leaves the counter alone.
    std::size_t operator()(const nf::data::CountedId& id) const noexcept { return std::hash<int>{}(id.value); }
};

namespace nf::data {
namespace {

using test::TableBytes;

TEST(TableLoad, RowsKeepFileOrderAndAreFoundByIdWithoutScanning) {
    test::TableBytes bytes("ItemData", {"id:int", "name:text", "type:int", "kind:int", "quality:int", "display:text"});
    // The ids are written as 3, 1, 2 so that file order differs from sorted order, and a table
    // that sorted its rows would be noticed.
    bytes.row({3, "三", 3, 1, 2, "c"}).row({1, "一", 1, 2, 4, "a"}).row({2, "二", 7, 2, 3, "b"});
    ItemTable table;
    TableReader reader("ItemData", bytes.build());
    table.load(reader);

    std::vector<int> order;
    for (const ItemRow& row : table) order.push_back(row.id);
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
    // Positions count from 1: place 1 is the row with id 3, place 3 the one with id 2, and place 0
    // gives null just as an unknown id does.
    EXPECT_EQ(table.objectAt(1)->id, 3);
    // The pointers are compared, so both lookups must lead to the same stored row and not to two
    // equal ones.
    EXPECT_EQ(table.objectByID(2), table.objectAt(3));
    EXPECT_EQ(table.objectByID(9), nullptr);
    EXPECT_EQ(table.objectAt(0), nullptr);
    EXPECT_EQ(table.objectByID(1)->name, "一");
    // A column the row struct does not read is skipped; one it reads but the file lacks defaults.
    EXPECT_EQ(table.objectByID(3)->details, "");
}

struct CountedRow {
    CountedId id;
    static constexpr const char* kTable = "Counted";
    static constexpr ColumnSpec kColumns[] = {{"id", ColumnType::Int}};
    // With a single column there is no need to look at the column number.
    void readColumn(std::size_t, TableReader& in) { id.value = in.readInt(); }
};

TEST(TableLoad, LookupsByIdDoNotScan) {
    constexpr int kRows = 20000, kRounds = 50;
    TableBytes bytes("Counted", {"id:int"});
    // The ids are written from high to low, so id 1 is the last row and a scan from the front
    // would need 20000 comparisons to find it.
    for (int id = kRows; id >= 1; --id) bytes.row({id});
    StaticTable<CountedRow> table;
    TableReader reader("Counted", bytes.build());
    table.load(reader);

    // Loading may compare ids while it builds its index, so the count starts only after it.
    CountedId::comparisons = 0;
    int found = 0;
    for (int round = 0; round < kRounds; ++round)
        for (const int id : {1, kRows / 2, kRows, kRows + 1})
            if (const CountedRow* row = table.objectByID(CountedId{id}); row && row->id.value == id) ++found;
    // Of the four ids asked for in each round, 20001 is not there, so 50 rounds find 150 rows.
    EXPECT_EQ(found, 3 * kRounds);
    // The 200 lookups may take fewer than 800 comparisons, four for each on average. That leaves
    // room for ids that share a bucket, while a single scan for id 1 would already go far beyond
    // it.
    EXPECT_LT(CountedId::comparisons, 4L * kRounds * 4) << "a lookup compared ids row by row";
}

TEST(TableLoad, ColumnsAreMatchedByNameSoFilesMayAddColumns) {
    test::TableBytes bytes("ItemData", {"extra:num", "display:text", "id:int", "name:text", "type:int", "kind:int",
                                        "quality:int", "note:text"});
    // The values follow the file's own order, in which id comes third. Reading by position would
    // take 1.5 for the id.
    bytes.row({1.5, "x", 7, "七", 1, 1, 1, "ignored"});
    ItemTable table;
    TableReader reader("ItemData", bytes.build());
    table.load(reader);
    ASSERT_NE(table.objectByID(7), nullptr);
    EXPECT_EQ(table.objectByID(7)->display, "x");
}

TEST(TableLoad, DamagedFilesAreRefusedNamingTheTable) {
    test::TableBytes good("ItemData", {"id:int", "name:text", "type:int", "kind:int", "quality:int", "display:text"});
    good.row({1, "一", 1, 1, 1, "a"});
    const std::string bytes = good.build();

    std::string flipped = bytes;
    // One bit in the middle is turned and the length stays the same, so this damage can be found
    // only from the content and not from the size.
    flipped[flipped.size() / 2] ^= 0x40;
    const std::map<std::string, std::string> cases = {
        {"empty", ""},
        {"cut short", bytes.substr(0, bytes.size() - 3)},
        {"flipped bit", flipped},
        {"not a table", "hello, world, this is not a table"},
    };
    for (const auto& [label, data] : cases) {
        SCOPED_TRACE(label);
        // Both the reader and the load stand inside the try, as either of them may be the one that
        // refuses the data. Reaching the failure line means that neither did.
        try {
            TableReader reader("ItemData", data);
            ItemTable table;
            table.load(reader);
            ADD_FAILURE() << "loaded";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find("table ItemData"), std::string::npos) << e.what();
        }
    }
}

TEST(TableLoad, ColumnsOfAnotherTypeAreRefused) {
    // Each case declares one column with a type other than the row's own. The message must name
    // the table, the column, the type found and the type expected. No rows are needed, as the
    // header alone is refused.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"id:int", "name:text", "type:text", "kind:int", "quality:int", "display:text"},
         "table ItemData: column type is text, expected int"},
        {{"id:text", "name:text"}, "table ItemData: column id is text, expected int"},
    };
    for (const auto& [columns, why] : cases) {
        test::TableBytes bytes("ItemData", columns);
        TableReader reader("ItemData", bytes.build());
        ItemTable table;
        try {
            table.load(reader);
            ADD_FAILURE() << why;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
        }
    }
}

TEST(TableLoad, StartFailsNamingAMissingOrDamagedTable) {
    Game game;
    // An empty optional is how a source of tables says that it does not have the one asked for.
    auto missing = [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
    EXPECT_THROW(
        {
            try {
                BaseDataManager manager(missing);
            } catch (const DataError& e) {
                EXPECT_STREQ(e.what(), "table EquipRefineBreachData: missing");  // the first in load order
                // The inner catch checks the message and throws the same error on, because
                // EXPECT_THROW has to see it leave the block.
                throw;
            }
        },
        DataError);

    auto damaged = BaseDataManager::folder(test::contentDir());
    auto corrupt = [damaged](std::string_view name) -> std::optional<std::string> {
        auto bytes = damaged(name);
        // Only ItemData loses its last byte and all other tables pass through unchanged, so the
        // start gets as far as the damaged one and must name it.
        if (bytes && name == "ItemData") bytes->resize(bytes->size() - 1);
        return bytes;
    };
    try {
        BaseDataManager manager(corrupt);
        ADD_FAILURE() << "started with a damaged table";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("table ItemData"), std::string::npos) << e.what();
    }
}

TEST(TableLoad, EveryStartTableMustExist) {
    // A table of each part of the start list: the first, one read only by later features, one with a row class of
    // its own, and the last before the hero-image map.
    for (const std::string table : {"EquipRefineBreachData", "TaskData", "BuffLevelData", "DesTinyData", "spid"}) {
        // Each round starts from a new game, so no table of the round before can stand in for the
        // one left out.
        Game game;
        auto built = BaseDataManager::folder(test::contentDir());
        auto without = [built, table](std::string_view name) { return name == table ? std::nullopt : built(name); };
        try {
            BaseDataManager manager(without);
            ADD_FAILURE() << "started without " << table;
        } catch (const DataError& e) {
            // The whole message is compared, so the error must be about the table left out and not
            // about another that was noticed first.
            EXPECT_EQ(std::string(e.what()), "table " + table + ": missing");
        }
    }
}

TEST(TableLoad, TheStarterContentLoads) {
    Game game;
    auto& manager = game.emplace<BaseDataManager>(BaseDataManager::folder(test::contentDir()));
    EXPECT_GT(manager.table<ItemTable>().size(), 0u);
    // The addresses are compared: the free accessor must reach the very table held by this game's
    // manager.
    EXPECT_EQ(&ItemData(), &manager.table<ItemTable>());
}

}  // namespace
}  // namespace nf::data

namespace nf::data {
namespace {

TEST(TableLoad, SearchPathsComeBeforeTheContentFolder) {
    namespace fs = std::filesystem;
    const fs::path update = fs::temp_directory_path() / ("nf-tables-update-" + std::to_string(::getpid()));
    fs::create_directories(update / "tables");
    // The replacement has only two of the item columns, which is enough because columns missing
    // from a file take their defaults.
    test::TableBytes replaced("ItemData", {"id:int", "name:text"});
    replaced.row({42, "更新的物品"});
    std::ofstream(update / "tables/ItemData.nft", std::ios::binary) << replaced.build();

    engine::FileUtils files;
    // The paths have to be set before the manager is made, because it loads its tables while it is
    // constructed.
    files.setSearchPaths({update.string()});
    Game game;
    game.emplace<BaseDataManager>(BaseDataManager::searchPaths(test::contentDir()));
    // The table found first replaces the shipped one as a whole. The rows are not merged, so one
    // item is all there is.
    EXPECT_EQ(ItemData().size(), 1u);  // the downloaded table
    EXPECT_EQ(ItemData().objectByID(42)->name, "更新的物品");
    EXPECT_GT(db().table<ConstantTable>().size(), 0u);  // the shipped one, where no update has it
    fs::remove_all(update);
}

}  // namespace
}  // namespace nf::data
