#pragma once
// Filling the placeholders of catalogue texts, and turning colour-coded texts into rich-text markup.
#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace nf::data::stringUtils {

/// One argument of format: a text, a number, or absent (which ends the argument list).
class FormatArg {
public:
    FormatArg(std::nullopt_t) {}
    FormatArg(std::string_view s) : value_(std::string(s)) {}
    FormatArg(const char* s) : value_(std::string(s)) {}
    FormatArg(const std::string& s) : value_(s) {}
    template <class N>
    requires(std::is_arithmetic_v<N> && !std::same_as<N, bool>) FormatArg(N n) : value_(static_cast<double>(n)) {}
    template <class T>
    FormatArg(const std::optional<T>& v) {
        if (v) *this = FormatArg(*v);
    }

    bool present() const { return !std::holds_alternative<std::monostate>(value_); }
    /// The argument as inserted: a number in its shortest form (at most 14 significant digits).
    std::string shown() const;
    /// The argument as a number (a text is read as one); absent when it is none.
    std::optional<double> number() const;

private:
    std::variant<std::monostate, std::string, double> value_;
};

/// Replaces {pN} with argument N and {vN} with the text of the VIP level given as argument N (N one digit, from 1).
/// Absent when a placeholder names an argument that is not there (N = 0, too few, or after an absent one).
std::optional<std::string> formatArgs(std::string_view tmpl, std::span<const FormatArg> args);

template <class... A>
std::optional<std::string> format(std::string_view tmpl, const A&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(std::nullopt)};
    return formatArgs(tmpl, std::span<const FormatArg>(list, sizeof...(A)));
}

/// "#"-separated pieces, "R<d>text" coloured by palette entry d (0 to 9); one paragraph of font elements.
std::string richText(std::string_view text);
/// As richText with pieces "R-<n>-text", n from 0 to 14.
std::string richText2(std::string_view text);
/// Pieces "R-<c>-<s>-text" on a white base: colour c 1 or 2, size s 1 to 4.
std::string richText3(std::string_view text);

}  // namespace nf::data::stringUtils
