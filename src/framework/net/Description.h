#pragma once
// Message descriptions: what the codec knows of each message, loaded as data. A field has a type letter or is a
// sub-record of inner fields; a field's number is its position counting from 1, inner fields counting from 1 again.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nf::net {

/// The type letters of a field. A "t" letter repeats its inner letter with one tag per element; "a" arrays and "p"
/// packed lists hold their elements after one tag and a length.
enum class Letter : std::uint8_t {
    N1,
    N2,
    N4,
    V4,
    V8,
    SV4,
    B,
    F4,
    S,
    SRSA,    // scalars
    Tagged,  // t + inner scalar letter
    Array,   // av4, av8, an1
    Packed,  // pv4, pv8
    Record,  // sub-record
};

struct FieldType {
    Letter letter = Letter::V4;
    Letter inner = Letter::V4;  // element letter of Tagged, Array and Packed
    bool repeated = false;      // Record only
    int number = 0;
    std::uint32_t tag = 0;
    std::string name;
    std::vector<FieldType> fields;  // Record only
    std::string spelling;           // the letter as written, for log lines

    bool isScalar() const { return letter <= Letter::SRSA; }
    /// A repeated record of one scalar field: written bare, read back only when the tags happen to agree.
    bool isBareList() const {
        return letter == Letter::Record && repeated && fields.size() == 1 && fields[0].letter != Letter::Record;
    }
};

/// One message: its code, name and fields.
struct Description {
    std::uint16_t code = 0;
    std::string name;
    std::vector<FieldType> fields;
};

enum class Direction { C2S, S2C };

/// The code tables by name and the descriptions by code, for both directions.
class MessageTables {
public:
    MessageTables();
    ~MessageTables();
    MessageTables(const MessageTables&);
    MessageTables& operator=(const MessageTables&);
    MessageTables(MessageTables&&) noexcept;
    MessageTables& operator=(MessageTables&&) noexcept;

    /// Parses the document the content builder writes (messages.json); throws std::runtime_error on a bad one.
    static MessageTables parse(std::string_view json);
    static MessageTables load(const std::string& path);

    const Description* find(Direction d, std::uint16_t code) const;
    std::optional<std::uint16_t> code(Direction d, std::string_view name) const;
    /// Descriptions of one direction, by ascending code.
    const std::map<std::uint16_t, Description>& all(Direction d) const { return d == Direction::C2S ? c2s_ : s2c_; }

    /// Adds or replaces a description (tests and tools build tables by hand).
    void add(Direction d, Description description);

private:
    std::map<std::uint16_t, Description> c2s_, s2c_;
};

/// The wire type of a field's tag.
int wireTypeOf(const FieldType& type);
/// Fills number, tag and spelling-derived fields from a letter text; false for an unknown letter.
bool parseLetter(std::string_view text, FieldType& out);

}  // namespace nf::net
