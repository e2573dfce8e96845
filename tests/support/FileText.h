#pragma once
// A file's whole content, for tests that check what a client wrote.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace nf::test {

/// "" when the file cannot be read.
inline std::string readWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace nf::test
