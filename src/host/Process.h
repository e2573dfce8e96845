#pragma once
// Figures of the machine the desktop build runs on, and fresh identifiers.
#include <cstdint>
#include <optional>
#include <string>

namespace nf::host {

/// The machine's memory in bytes, in all and available; nothing when the system does not tell.
std::optional<std::uint64_t> totalMemoryBytes();
std::optional<std::uint64_t> freeMemoryBytes();
/// A random version-4 UUID in its usual text form (8-4-4-4-12 lower-case hexadecimal digits).
std::string makeUuid();

}  // namespace nf::host
