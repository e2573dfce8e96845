#pragma once
// Builds compiled table files in memory, in the content builder's format, so tests can load rows without sources.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "support/Content.h"

namespace nf::test {

class TableBytes {
public:
    using Cell = std::variant<long long, double, std::string>;
    struct CellArg {
        Cell value;
        CellArg(int v) : value(static_cast<long long>(v)) {}
        CellArg(long long v) : value(v) {}
        CellArg(double v) : value(v) {}
        CellArg(const char* v) : value(std::string(v)) {}
        CellArg(std::string v) : value(std::move(v)) {}
    };

    /// Columns as the builder's headers write them: "name:int", "name:long", "name:num", "name:text".
    TableBytes(std::string table, std::vector<std::string> columns);
    TableBytes& row(std::vector<CellArg> cells);
    /// The whole file, checksum included.
    std::string build() const;

private:
    std::string table_;
    std::vector<std::pair<std::string, std::uint8_t>> columns_;
    std::string cells_;
    std::size_t rows_ = 0;
};

}  // namespace nf::test
