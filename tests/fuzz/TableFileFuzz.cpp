// Compiled table files on arbitrary bytes: a file is loaded into typed rows or refused with DataError, never overrun.
// The target seals each input with a valid checksum, so the mutations reach the header and cells behind it.
#include <fstream>
#include <sstream>

#include "fuzz/FuzzTarget.h"
#include "game/data/ItemTable.h"
#include "game/data/SkillBaseTable.h"

namespace {

using namespace nf::data;

std::string sealed(std::string_view body) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : body) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    std::string file(body);
    for (int b = 0; b < 8; ++b) file.push_back(static_cast<char>(h >> (8 * b)));
    return file;
}

/// A built table without its checksum.
std::string body(const char* table) {
    std::ifstream in(std::string(NF_CONTENT_DIR) + "/tables/" + table + ".nft", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string file = std::move(bytes).str();
    return file.size() >= 8 ? file.substr(0, file.size() - 8) : file;
}

std::vector<std::string> seeds() { return {body("ItemData"), body("SkillBufferData"), body("ConstantData")}; }

template <class Table>
void load(std::string_view input) {
    try {
        TableReader reader("Fuzz", sealed(input));
        Table table;
        table.load(reader);
        for (const auto& row : table)
            if (table.objectByID(row.id) == nullptr) throw nf::fuzz::Fault{"a loaded row is not found by its id"};
    } catch (const DataError&) {
    }
}

}  // namespace

NF_FUZZ_TARGET(table_file, seeds) {
    load<ItemTable>(input);
    load<SkillBaseTable>(input);
}
