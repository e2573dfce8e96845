#pragma once
// Value coercions and the readable dump used by logs.
#include <optional>
#include <string>
#include <string_view>

namespace nf {

class Value;

/// The number a text reads as (in base 2..36 when given; otherwise decimal, with "0x" hexadecimal accepted),
/// or 0 when it reads as none.
double tonum(std::string_view text, std::optional<int> base = std::nullopt);
inline double tonum(double value) { return value; }
/// tonum rounded to a whole number, halves away from zero.
long long toint(std::string_view text);
long long toint(double value);

/// The readable dump of a value: a scalar as its plain text; a record as "<<table>>" followed by a tree of its
/// entries, one per line, with branch marks by depth.
std::string serialize(const Value& value);

/// What the engine's texture cache holds: the textures something besides the cache still uses, all of them, and
/// their kilobytes. All zero when no picture cache exists.
struct TextureCacheCount {
    int inUse = 0, all = 0;
    double inUseKb = 0, allKb = 0;
};
TextureCacheCount calculateTextureCache();

}  // namespace nf
