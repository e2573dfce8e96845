#pragma once
// The static tables the client ships, read by the stand-in from the built content so that prices and limits agree.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/TableFile.h"

namespace nf::server {

/// Every row of a compiled table in file order (the generated column struct of the table); throws DataError when it
/// is missing or damaged.
template <class Columns>
std::vector<Columns> readRows(const std::filesystem::path& content) {
    const auto path = content / "tables" / (std::string(Columns::kTable) + ".nft");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw data::DataError(std::string("table ") + Columns::kTable + ": missing " + path.string());
    std::stringstream bytes;
    bytes << in.rdbuf();
    data::TableReader reader(Columns::kTable, bytes.str());
    const auto plan = reader.plan(Columns::kColumns);
    std::vector<Columns> rows;
    for (std::size_t r = 0; r < reader.rowCount(); ++r) {
        Columns row;
        for (std::size_t c = 0; c < plan.size(); ++c) {
            if (plan[c] < 0)
                reader.skip(reader.columns()[c].type);
            else
                row.readColumn(static_cast<std::size_t>(plan[c]), reader);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

/// The rows by id.
template <class Columns>
std::map<decltype(Columns::id), Columns> readTable(const std::filesystem::path& content) {
    std::map<decltype(Columns::id), Columns> rows;
    for (auto& row : readRows<Columns>(content)) rows.emplace(row.id, std::move(row));
    return rows;
}

}  // namespace nf::server
