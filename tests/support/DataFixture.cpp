/*
 * Builds a binary table in memory from column declarations and rows. Cells are encoded as each row
 * is added, while the header, the row count and the closing hash are written only by build, which
 * changes nothing and can be called again after more rows.
 */
#include "support/DataFixture.h"

#include <cstring>
#include <stdexcept>

namespace nf::test {

namespace {
// Writes seven bits at a time, lowest first, with the high bit set while more follow: 300 becomes
// AC 02. The loop tests at its end so that 0 still writes one byte.
void varint(std::string& out, std::uint64_t v) {
    do {
        unsigned char byte = v & 0x7F;
        v >>= 7;
        if (v) byte |= 0x80;
        out.push_back(char(byte));
    } while (v);
}
void text(std::string& out, const std::string& s) {
    varint(out, s.size());
    out += s;
}
}  // namespace

TableBytes::TableBytes(std::string table, std::vector<std::string> columns) : table_(std::move(table)) {
    for (const auto& c : columns) {
        // "id:int" gives the name id and code 1; a type not listed here is stored as text, code 4.
        const auto colon = c.find(':');
        const std::string type = c.substr(colon + 1);
        const std::uint8_t code = type == "int" ? 1 : type == "long" ? 2 : type == "num" ? 3 : 4;
        columns_.emplace_back(c.substr(0, colon), code);
    }
}

TableBytes& TableBytes::row(std::vector<CellArg> cells) {
    // Checked before any cell is written, so a row of the wrong length adds nothing.
    if (cells.size() != columns_.size()) throw std::invalid_argument("TableBytes: cell count");
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& cell = cells[i].value;
        switch (columns_[i].second) {
            case 1:
            case 2: {
                const long long v = std::holds_alternative<long long>(cell)
                                        ? std::get<long long>(cell)
                                        : static_cast<long long>(std::get<double>(cell));
                // Folds the sign into the lowest bit to keep small negatives short: 3 becomes 6
                // and -3 becomes 5.
                varint(cells_, (std::uint64_t(v) << 1) ^ std::uint64_t(v >> 63));
                break;
            }
            case 3: {
                const double v =
                    std::holds_alternative<double>(cell) ? std::get<double>(cell) : double(std::get<long long>(cell));
                std::uint64_t bits;
                std::memcpy(&bits, &v, sizeof bits);
                // Shifting puts the lowest byte first whatever the machine's own byte order.
                for (int b = 0; b < 8; ++b) cells_.push_back(char(bits >> (8 * b)));
                break;
            }
            default:
                text(cells_, std::get<std::string>(cell));
        }
    }
    ++rows_;
    return *this;
}

std::string TableBytes::build() const {
    std::string out = "NFTB";
    out.push_back(1);
    varint(out, columns_.size());
    for (const auto& [name, type] : columns_) {
        text(out, name);
        out.push_back(char(type));
    }
    varint(out, rows_);
    out += cells_;
    std::uint64_t h = 0xCBF29CE484222325ull;
    // The hash covers everything written so far, header included, so it has to come last.
    for (unsigned char c : out) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    for (int b = 0; b < 8; ++b) out.push_back(char(h >> (8 * b)));
    return out;
}

}  // namespace nf::test
