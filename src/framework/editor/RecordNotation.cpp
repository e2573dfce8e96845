#include "framework/editor/RecordNotation.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace nf::editor {
namespace {

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::optional<Value> document() {
        skip();
        if (word("return")) skip();
        auto value = parseValue(0);
        skip();
        if (!value || at_ != text_.size()) return std::nullopt;
        return value;
    }

private:
    bool more() const { return at_ < text_.size(); }
    char peek() const { return more() ? text_[at_] : '\0'; }

    void skip() {
        while (more()) {
            if (std::isspace(static_cast<unsigned char>(peek()))) {
                ++at_;
            } else if (text_.substr(at_, 2) == "--") {
                while (more() && peek() != '\n') ++at_;
            } else {
                break;
            }
        }
    }

    static bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

    /// A keyword followed by no further name character.
    bool word(std::string_view w) {
        if (text_.substr(at_, w.size()) != w) return false;
        if (at_ + w.size() < text_.size() && nameChar(text_[at_ + w.size()])) return false;
        at_ += w.size();
        return true;
    }

    std::optional<std::string> name() {
        if (!more() || !(std::isalpha(static_cast<unsigned char>(peek())) || peek() == '_')) return std::nullopt;
        const std::size_t start = at_;
        while (more() && nameChar(peek())) ++at_;
        return std::string(text_.substr(start, at_ - start));
    }

    std::optional<std::string> quoted() {
        const char quote = peek();
        ++at_;
        std::string out;
        while (more() && peek() != quote) {
            char c = text_[at_++];
            if (c == '\n') return std::nullopt;
            if (c == '\\') {
                if (!more()) return std::nullopt;
                const char e = text_[at_++];
                switch (e) {
                    case 'n':
                        c = '\n';
                        break;
                    case 't':
                        c = '\t';
                        break;
                    case 'r':
                        c = '\r';
                        break;
                    case '\\':
                    case '"':
                    case '\'':
                        c = e;
                        break;
                    default:
                        return std::nullopt;
                }
            }
            out += c;
        }
        if (!more()) return std::nullopt;
        ++at_;
        return out;
    }

    std::optional<double> number() {
        const std::size_t start = at_;
        bool negative = false;
        if (peek() == '-') {
            negative = true;
            ++at_;
        }
        if (text_.substr(at_, 2) == "0x" || text_.substr(at_, 2) == "0X") {
            at_ += 2;
            const std::size_t digits = at_;
            while (more() && std::isxdigit(static_cast<unsigned char>(peek()))) ++at_;
            if (at_ == digits || at_ - digits > 15) return std::nullopt;
            unsigned long long v = 0;
            std::from_chars(text_.data() + digits, text_.data() + at_, v, 16);
            return negative ? -static_cast<double>(v) : static_cast<double>(v);
        }
        while (more() &&
               (std::isdigit(static_cast<unsigned char>(peek())) || peek() == '.' || peek() == 'e' || peek() == 'E' ||
                ((peek() == '+' || peek() == '-') && (text_[at_ - 1] == 'e' || text_[at_ - 1] == 'E'))))
            ++at_;
        double v = 0;
        const auto [end, error] = std::from_chars(text_.data() + start, text_.data() + at_, v);
        if (error != std::errc{} || end != text_.data() + at_ || at_ == start) return std::nullopt;
        return v;
    }

    std::optional<Value> table(int depth) {
        ++at_;  // '{'
        Value::Object fields;
        Value::Array items;
        while (true) {
            skip();
            if (peek() == '}') {
                ++at_;
                break;
            }
            std::optional<std::string> key;
            const std::size_t mark = at_;
            if (peek() == '[') {
                ++at_;
                skip();
                auto k = parseValue(depth + 1);
                skip();
                if (!k || peek() != ']') return std::nullopt;
                ++at_;
                if (k->isString())
                    key = k->asString();
                else if (const double n = k->asNumber(); k->isNumber() && std::fabs(n) < 1e15 && n == std::trunc(n))
                    key = std::to_string(static_cast<long long>(n));
                if (!key) return std::nullopt;
                skip();
                if (peek() != '=') return std::nullopt;
            } else if ((key = name())) {
                skip();
                if (peek() != '=' || text_.substr(at_, 2) == "==") {
                    at_ = mark;  // a plain item that starts like a name (true, false, nil)
                    key.reset();
                }
            }
            if (key) {
                ++at_;  // '='
                skip();
                auto v = parseValue(depth + 1);
                if (!v) return std::nullopt;
                fields.insert_or_assign(*key, std::move(*v));
            } else {
                auto v = parseValue(depth + 1);
                if (!v) return std::nullopt;
                items.push_back(std::move(*v));
            }
            skip();
            if (peek() == ',' || peek() == ';') {
                ++at_;
                continue;
            }
            skip();
            if (peek() != '}') return std::nullopt;
        }
        if (fields.empty()) return Value(std::move(items));
        for (std::size_t i = 0; i < items.size(); ++i) fields.try_emplace(std::to_string(i + 1), std::move(items[i]));
        return Value(std::move(fields));
    }

    std::optional<Value> parseValue(int depth) {
        if (depth > kMaxDepth) return std::nullopt;
        skip();
        if (!more()) return std::nullopt;
        const char c = peek();
        if (c == '{') return table(depth);
        if (c == '"' || c == '\'') {
            auto s = quoted();
            if (!s) return std::nullopt;
            return Value(std::move(*s));
        }
        if (c == '-' || c == '.' || std::isdigit(static_cast<unsigned char>(c))) {
            auto n = number();
            if (!n) return std::nullopt;
            return Value(*n);
        }
        if (word("true")) return Value(true);
        if (word("false")) return Value(false);
        if (word("nil")) return Value();
        return std::nullopt;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<Value> parseRecordNotation(std::string_view text) { return Reader(text).document(); }

}  // namespace nf::editor
