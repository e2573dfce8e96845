/*
 * Reads memory figures from the kernel's text summary and builds random UUIDs; the two halves
 * share nothing.
 */
#include "host/Process.h"

#include <openssl/rand.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace nf::host {
namespace {

/// A "Name:   123 kB" line of the kernel's memory summary, in bytes.
std::optional<std::uint64_t> memInfo(const std::string& name) {
    std::ifstream in("/proc/meminfo");
    std::string line;
    while (std::getline(in, line)) {
        // The colon belongs to the match, so a longer name that merely begins with this one is
        // passed over.
        if (line.rfind(name + ":", 0) != 0) continue;
        std::istringstream fields(line.substr(name.size() + 1));
        std::uint64_t kb = 0;
        // The figure counts units of 1024 bytes: 2048 gives 2097152.
        if (fields >> kb) return kb * 1024;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::uint64_t> totalMemoryBytes() { return memInfo("MemTotal"); }
std::optional<std::uint64_t> freeMemoryBytes() { return memInfo("MemAvailable"); }

std::string makeUuid() {
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        std::ifstream urandom("/dev/urandom", std::ios::binary);
        urandom.read(reinterpret_cast<char*>(bytes.data()), bytes.size());
    }
    // The high four bits become 0100, the version: 0xAB turns into 0x4B.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    // The top two bits become 10, the variant: 0xFF turns into 0xBF.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    // 32 digits, four hyphens and the closing NUL.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

}  // namespace nf::host
