/*
 * Reads a compiled table from a byte string that the reader owns. The constructor accepts the
 * bytes only after magic, version and checksum match, then leaves the cursor on the first cell.
 * From there the caller must consume the cells row by row in file column order, with the read
 * method of each column's type or with skip, since cells carry no type mark of their own. Every
 * read moves the same cursor and stops at the checksum, and every failure goes through fail, which
 * throws DataError.
 */
#include "game/data/TableFile.h"

#include <cstring>
#include <limits>

namespace nf::data {

namespace {

constexpr char kMagic[] = {'N', 'F', 'T', 'B'};
constexpr unsigned char kVersion = 1;
constexpr std::size_t kChecksumSize = 8;

// FNV-1a over unsigned bytes: xor first, then multiply, wrapping modulo 2^64. Swapping the two
// steps would give a different sum and refuse existing files.
std::uint64_t fnv1a64(const unsigned char* data, std::size_t size) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (std::size_t i = 0; i < size; ++i) {
        h ^= data[i];
        h *= 0x100000001B3ull;
    }
    return h;
}

const char* typeName(ColumnType type) {
    switch (type) {
        case ColumnType::Int:
            return "int";
        case ColumnType::Long:
            return "long";
        case ColumnType::Num:
            return "num";
        case ColumnType::Text:
            return "text";
    }
    return "?";
}

}  // namespace

// The cursor points into bytes_, so the checks run on the member and not on the moved-from
// parameter.
TableReader::TableReader(std::string_view table, std::string file) : table_(table), bytes_(std::move(file)) {
    const std::string& bytes = bytes_;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // The length test comes first: it keeps memcmp inside the buffer and the subtraction for the
    // body below from wrapping around.
    if (bytes.size() < sizeof kMagic + 1 + kChecksumSize || std::memcmp(data, kMagic, sizeof kMagic) != 0)
        fail("not a table file");
    if (data[sizeof kMagic] != kVersion) fail("unknown table file version " + std::to_string(data[sizeof kMagic]));
    const std::size_t body = bytes.size() - kChecksumSize;
    std::uint64_t stored = 0;
    // Assembled byte by byte, lowest first, so the result does not depend on the machine's byte
    // order.
    for (std::size_t i = 0; i < kChecksumSize; ++i) stored |= std::uint64_t(data[body + i]) << (8 * i);
    if (stored != fnv1a64(data, body)) fail("checksum mismatch (damaged or cut short)");
    pos_ = data + sizeof kMagic + 1;
    end_ = data + body;
    const auto columnCount = readVarint();
    if (columnCount == 0 || columnCount > 4096) fail("bad column count");
    columns_.reserve(columnCount);
    for (std::uint64_t i = 0; i < columnCount; ++i) {
        std::string name = readText();
        if (pos_ == end_) fail("header cut short");
        const unsigned char type = *pos_++;
        if (type < 1 || type > 4) fail("column " + name + " has an unknown type");
        columns_.push_back({std::move(name), ColumnType(type)});
    }
    const auto rows = readVarint();
    // Every cell takes at least one byte, so a row count beyond the bytes left is damage, not a reason to allocate.
    if (rows > std::uint64_t(end_ - pos_)) fail("row count beyond the file's size");
    rowCount_ = std::size_t(rows);
}

// Example: file columns id, note, name against expected id, name give {0, -1, 1}. The caller walks
// the result in file order and skips the cells marked -1.
std::vector<int> TableReader::plan(std::span<const ColumnSpec> expected) const {
    std::vector<int> plan(columns_.size(), -1);
    for (std::size_t e = 0; e < expected.size(); ++e) {
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            if (columns_[c].name != expected[e].name) continue;
            if (columns_[c].type != expected[e].type)
                fail(std::string("column ") + expected[e].name + " is " + typeName(columns_[c].type) + ", expected " +
                     typeName(expected[e].type));
            plan[c] = int(e);
            break;
        }
    }
    return plan;
}

// Seven bits a byte, lowest group first, the high bit meaning that more follow: AC 02 gives 0x2C +
// (2 << 7) = 300. A tenth byte that still asks for more is refused.
std::uint64_t TableReader::readVarint() {
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (pos_ == end_) fail("cut short");
        const unsigned char byte = *pos_++;
        value |= std::uint64_t(byte & 0x7F) << shift;
        if (!(byte & 0x80)) return value;
    }
    fail("bad number");
}

// Zigzag decoding: the lowest bit holds the sign, and ~(z & 1) + 1 is all ones for odd z, else 0.
// So 4 gives 2, and 3 gives 1 ^ -1 = -2.
long long TableReader::readLong() {
    const std::uint64_t z = readVarint();
    return static_cast<long long>((z >> 1) ^ (~(z & 1) + 1));
}

int TableReader::readInt() {
    const long long v = readLong();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) fail("int out of range");
    return int(v);
}

double TableReader::readNum() {
    if (end_ - pos_ < 8) fail("cut short");
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= std::uint64_t(pos_[i]) << (8 * i);
    pos_ += 8;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string TableReader::readText() {
    const std::uint64_t size = readVarint();
    // Compared with the bytes left instead of advancing the pointer first, as a huge size would
    // carry it past the buffer.
    if (size > std::uint64_t(end_ - pos_)) fail("text cut short");
    std::string text(reinterpret_cast<const char*>(pos_), std::size_t(size));
    pos_ += size;
    return text;
}

// Moves past a cell exactly as its read method would, but builds no text and does not check the
// int range.
void TableReader::skip(ColumnType type) {
    switch (type) {
        case ColumnType::Int:
        case ColumnType::Long:
            readVarint();
            return;
        case ColumnType::Num:
            if (end_ - pos_ < 8) fail("cut short");
            pos_ += 8;
            return;
        case ColumnType::Text: {
            const std::uint64_t size = readVarint();
            if (size > std::uint64_t(end_ - pos_)) fail("text cut short");
            pos_ += size;
            return;
        }
    }
}

void TableReader::fail(std::string_view why) const { throw DataError("table " + table_ + ": " + std::string(why)); }

}  // namespace nf::data
