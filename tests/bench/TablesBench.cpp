// tables_vs_parse: the time to load 100,000 typed goods rows from their compiled table, indexed by id, divided by
// the time nlohmann/json takes only to parse the same rows written as JSON; the fastest of seven of each, in turns.
#include <nlohmann/json.hpp>

#include <string>

#include "Figures.h"
#include "game/data/ItemTable.h"
#include "support/DataFixture.h"

namespace nf::bench {
namespace {

// Builds one set of generated rows in two encodings, a binary table and a JSON text, then times
// how long each takes to become usable in memory. Every row is computed once and written to both,
// so the two sides carry equal values. The building stays outside the timed part, and the row
// counts are checked before a figure is returned.
constexpr int kRows = 100000;
constexpr int kRuns = 7;

// The order here is the order of the values passed to bytes.row, which carry no names: a column
// added or moved here must be added or moved there too.
const std::vector<std::string> kColumns = {
    "id:int",    "name:text",    "type:int",   "kind:int",        "quality:int",   "display:text",    "details:text",
    "level:int", "usable:int",   "price:int",  "show_weight:int", "show_way:text", "on_show:int",     "provide_exp:int",
    "star:int",  "res_type:int", "res_id:int", "res_num:int",     "use_level:int", "soul_card_id:int"};

struct Data {
    std::string table;
    std::string json;
};

Data makeData() {
    test::TableBytes bytes("ItemData", kColumns);
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 1; i <= kRows; ++i) {
        const std::string name = "物品" + std::to_string(i);
        const std::string display = "icon_" + std::to_string(i % 500);
        const std::string details = "江湖中流传的宝物，据说能助人修为精进。编号" + std::to_string(i);
        const std::string way = std::to_string(i % 7) + "|" + std::to_string(i % 11);
        // The sixteen whole numbers of a row; the four texts are kept apart. Row 1234 gets price
        // 3400 (100 * 34), provide_exp 12340, res_id 1034 and the way "2|2".
        const int cells[] = {i, i % 30 + 1, i % 5 + 1, i % 6 + 1, i % 100,       i % 2,  100 * (i % 50), i,
                             1, 10 * i,     i % 9,     i % 3,     1000 + i % 40, i % 10, i % 90,         i % 40};
        bytes.row({cells[0],  name,      cells[1],  cells[2],  cells[3],  display,  details,
                   cells[4],  cells[5],  cells[6],  cells[7],  way,       cells[8], cells[9],
                   cells[10], cells[11], cells[12], cells[13], cells[14], cells[15]});
        rows.push_back({{"id", cells[0]},          {"name", name},
                        {"type", cells[1]},        {"kind", cells[2]},
                        {"quality", cells[3]},     {"display", display},
                        {"details", details},      {"level", cells[4]},
                        {"usable", cells[5]},      {"price", cells[6]},
                        {"show_weight", cells[7]}, {"show_way", way},
                        {"on_show", cells[8]},     {"provide_exp", cells[9]},
                        {"star", cells[10]},       {"res_type", cells[11]},
                        {"res_id", cells[12]},     {"res_num", cells[13]},
                        {"use_level", cells[14]},  {"soul_card_id", cells[15]}});
    }
    return {bytes.build(), rows.dump()};
}

std::vector<Figure> measure() {
    const Data data = makeData();
    // Set inside the timed lambdas, so they hold the counts of the last round; a side that never
    // ran leaves 0 and fails the check below.
    std::size_t loaded = 0, parsed = 0;
    // The two in turns, the fastest of each.
    const auto times =
        fastestInTurns({[&] {
                            // The table and its reader live inside the timed lambda, so each round
                            // starts from an empty table and also pays for freeing it, as the
                            // parse does for its temporary document.
                            return secondsOf([&] {
                                data::ItemTable table;
                                data::TableReader reader("ItemData", data.table);
                                table.load(reader);
                                loaded = table.size();
                            });
                        },
                        [&] { return secondsOf([&] { parsed = nlohmann::json::parse(data.json).size(); }); }},
                       kRuns);
    const double ours = times[0], theirs = times[1];
    // A load that stopped early would look fast, so differing counts end the measurement instead
    // of giving a ratio.
    if (loaded != kRows || parsed != kRows) throw std::runtime_error("tables bench: row counts differ");
    return {{"tables_vs_parse", ours / theirs, "ratio"},
            {"tables_load_ms", ours * 1000, "ms"},
            {"tables_json_parse_ms", theirs * 1000, "ms"}};
}

const bool registered = registerFigures({"tables_vs_parse"}, measure);

}  // namespace
}  // namespace nf::bench
