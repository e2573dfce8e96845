#pragma once
// The compiled form of a static data table: a header of typed columns, the cells row by row and a checksum. The
// content builder writes it; TableReader reads it back, refusing a damaged file with an error that names the table.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nf::data {

enum class ColumnType : std::uint8_t { Int = 1, Long = 2, Num = 3, Text = 4 };

/// A column that a row struct expects, as the generated column headers list them.
struct ColumnSpec {
    const char* name;
    ColumnType type;
};

/// A missing, damaged or mismatched table; the message names the table.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TableReader {
public:
    struct FileColumn {
        std::string name;
        ColumnType type;
    };

    /// Takes the file's bytes, checks magic, version and checksum and reads the column header; throws DataError
    /// naming `table`.
    TableReader(std::string_view table, std::string bytes);
    TableReader(const TableReader&) = delete;
    TableReader& operator=(const TableReader&) = delete;

    const std::vector<FileColumn>& columns() const { return columns_; }
    std::size_t rowCount() const { return rowCount_; }

    /// For each column of the file, the index of the expected column it fills, or -1 for a column nobody reads.
    /// An expected column that the file lacks keeps its default (a row without a column reads it as absent); one
    /// of another type is refused.
    std::vector<int> plan(std::span<const ColumnSpec> expected) const;

    int readInt();
    long long readLong();
    double readNum();
    std::string readText();
    void skip(ColumnType type);
    /// True once every row has been read.
    bool atEnd() const { return pos_ == end_; }

    [[noreturn]] void fail(std::string_view why) const;

private:
    std::uint64_t readVarint();

    std::string table_;
    std::string bytes_;
    const unsigned char* pos_ = nullptr;
    const unsigned char* end_ = nullptr;  // the checksum's first byte
    std::vector<FileColumn> columns_;
    std::size_t rowCount_ = 0;
};

}  // namespace nf::data
