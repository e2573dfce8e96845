/*
 * Turns "key = value" text into a Settings object. load reads the file and hands its text to
 * parse, which looks each key up in a table of setters; the setter checks the value and writes one
 * field. A setter answers with an error text or nothing, and writes the field only after the
 * check, so a refused line leaves the object as it was. The table is the one shared state, built
 * on first use and constant afterwards.
 */
#include "framework/core/Settings.h"

#include <cstdlib>
#include <functional>
#include <map>

#include "framework/core/IOUtils.h"
#include "framework/core/Log.h"
#include "framework/core/StringUtils.h"

namespace nf {
namespace {

// Accepts an optional minus sign and decimal digits, nothing else: "+5", "1.5", "0x10" and inner
// blanks all give nullopt. The limits lo and hi are inclusive.
std::optional<long long> readInt(std::string_view text, long long lo, long long hi) {
    if (text.empty()) return std::nullopt;
    long long value = 0;
    std::size_t i = 0;
    const bool negative = text[0] == '-';
    if (negative) ++i;
    // A lone "-" has no digits and would otherwise read as 0.
    if (i == text.size()) return std::nullopt;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        constexpr long long kLargest = 1LL << 62;  // far past every setting's range, and never an overflow
        // Tested before the multiplication, because signed overflow would be undefined. The
        // rearranged test keeps value * 10 + digit at or below kLargest: from 12 and the digit 7
        // comes 127.
        if (value > (kLargest - (text[i] - '0')) / 10) return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    // The digits are gathered as a positive number and the sign is applied before the range test,
    // so "-1" fails a range that starts at 0.
    if (negative) value = -value;
    if (value < lo || value > hi) return std::nullopt;
    return value;
}

// The spellings are matched exactly and in lower case: "True" is refused, not taken as false.
std::optional<bool> readBool(std::string_view text) {
    if (text == "true" || text == "1" || text == "yes" || text == "on") return true;
    if (text == "false" || text == "0" || text == "no" || text == "off") return false;
    return std::nullopt;
}

// All or nothing: the bytes go into a local array, so one bad part (256, say, or an empty one)
// discards the whole key. Blanks around each number are allowed, as in "1, 2, 3, 4, 5, 6, 7, 8".
std::optional<std::array<std::uint8_t, 8>> readKey(std::string_view text) {
    const auto parts = text::split(text, ",").value();
    if (parts.size() != 8) return std::nullopt;
    std::array<std::uint8_t, 8> key{};
    for (std::size_t i = 0; i < 8; ++i) {
        const auto byte = readInt(text::trim(parts[i]), 0, 255);
        if (!byte) return std::nullopt;
        key[i] = static_cast<std::uint8_t>(*byte);
    }
    return key;
}

/// Sets one field from its text; an error text when the value does not fit.
using Setter = std::function<std::optional<std::string>(Settings&, std::string_view)>;

// The setter keeps a pointer to the member, not to an object, so one table serves every Settings
// instance. Text never fails, and an empty value stores an empty string in place of the default.
Setter text(std::string Settings::*field) {
    return [field](Settings& s, std::string_view v) -> std::optional<std::string> {
        s.*field = std::string(v);
        return std::nullopt;
    };
}
// Both limits must fit in an int, since the checked number is cast to one.
Setter integer(int Settings::*field, long long lo, long long hi) {
    // Captures by copy: the setter lives on in the table long after field, lo and hi have gone.
    return [=](Settings& s, std::string_view v) -> std::optional<std::string> {
        const auto n = readInt(v, lo, hi);
        if (!n) return "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
        s.*field = static_cast<int>(*n);
        return std::nullopt;
    };
}
Setter flag(bool Settings::*field) {
    return [field](Settings& s, std::string_view v) -> std::optional<std::string> {
        const auto b = readBool(v);
        if (!b) return "expected true or false";
        s.*field = *b;
        return std::nullopt;
    };
}
Setter key(std::array<std::uint8_t, 8> Settings::*field) {
    return [field](Settings& s, std::string_view v) -> std::optional<std::string> {
        const auto k = readKey(v);
        if (!k) return "expected eight byte values separated by commas";
        s.*field = *k;
        return std::nullopt;
    };
}

// A setting can be read from a file only if it has an entry here; parse reports other names as
// unknown. A new field therefore needs a line in this table, with limits that suit its type.
const std::map<std::string, Setter, std::less<>>& setters() {
    static const std::map<std::string, Setter, std::less<>> table = {
        {"server.host", text(&Settings::serverHost)},
        {"server.port", integer(&Settings::serverPort, 0, 65535)},
        {"net.connect_key", key(&Settings::connectKey)},
        {"net.login_key", key(&Settings::loginKey)},
        {"login.default_token", text(&Settings::defaultToken)},
        {"net.rsa_public_key_file", text(&Settings::rsaPublicKeyFile)},
        {"login.test_game", flag(&Settings::testGame)},
        {"login.heartbeat", flag(&Settings::heartbeat)},
        {"guide.enabled", flag(&Settings::guides)},
        {"town.login_popups", flag(&Settings::loginPopups)},
        {"platform.id", integer(&Settings::platformId, 0, 13)},
        {"debug.level", integer(&Settings::debugLevel, 0, 9)},
        {"debug.http_messages", flag(&Settings::debugHttpMessages)},
        {"debug.adaptor", flag(&Settings::adaptor)},
        {"debug.script", flag(&Settings::scriptDebug)},
        {"debug.version", flag(&Settings::versionDebug)},
        {"debug.auto_test", flag(&Settings::autoTest)},
        {"devlog.host", text(&Settings::devLogHost)},
        {"devlog.port", integer(&Settings::devLogPort, 0, 65535)},
        {"physics.ptm_ratio",
         [](Settings& s, std::string_view v) -> std::optional<std::string> {
             // Only whole numbers are taken although the field is a double, so "32.5" is refused.
             const auto n = readInt(v, 1, 100000);
             if (!n) return "expected a whole number above 0";
             s.ptmRatio = static_cast<double>(*n);
             return std::nullopt;
         }},
        {"update.obb_url", text(&Settings::obbUrl)},
        {"update.zip_package", flag(&Settings::zipUpdater)},
        {"resource.url", text(&Settings::resourceUrl)},
        {"feedback.url", text(&Settings::feedbackUrl)},
        {"town.strategy_url", text(&Settings::strategyUrl)},
        {"feedback.contact", text(&Settings::feedbackContact)},
        {"pay.vip_service_contact", text(&Settings::vipServiceContact)},
        {"platform.plugin",
         [](Settings& s, std::string_view v) -> std::optional<std::string> {
             if (v != "stub" && v != "quick") return "expected stub or quick";
             s.platformPlugin = std::string(v);
             return std::nullopt;
         }},
        {"random.seed",
         [](Settings& s, std::string_view v) -> std::optional<std::string> {
             // An empty value is a valid choice here and also undoes a seed set by an earlier
             // line. "0" is different: it sets the seed to 0.
             if (v.empty()) {
                 s.seed.reset();
                 return std::nullopt;
             }
             const auto n = readInt(v, 0, 1LL << 62);
             if (!n) return "expected a whole number, or nothing for a seed from the clock";
             s.seed = static_cast<std::uint64_t>(*n);
             return std::nullopt;
         }},
        {"window.width", integer(&Settings::windowWidth, 320, 7680)},
        {"window.height", integer(&Settings::windowHeight, 240, 4320)},
    };
    return table;
}

}  // namespace

// Lines are applied in order, so when a key occurs twice the last usable value wins. With problems
// null, bad lines are skipped silently.
Settings Settings::parse(std::string_view source, std::vector<Problem>* problems) {
    Settings settings;
    const auto report = [&](int line, std::string reason) {
        if (problems) problems->push_back({line, std::move(reason)});
    };
    const auto lines = text::split(source, "\n").value();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const std::string line = text::trim(lines[i]);
        // A '#' starts a comment only as the first character that is not blank; further along it
        // belongs to the value.
        if (line.empty() || line[0] == '#') continue;
        // Splits at the first '=', so a value may contain more of them: "feedback.contact = a=b"
        // gives the value "a=b".
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            report(number, "expected \"key = value\"");
            continue;
        }
        const std::string name = text::trim(std::string_view(line).substr(0, eq));
        const std::string value = text::trim(std::string_view(line).substr(eq + 1));
        const auto it = setters().find(name);
        if (it == setters().end()) {
            report(number, "unknown setting \"" + name + "\"");
            continue;
        }
        if (auto error = it->second(settings, value)) report(number, name + ": " + *error);
    }
    return settings;
}

Settings Settings::load(const std::filesystem::path& file) {
    const auto content = io::readfile(file.string());
    if (!content) {
        // An absent file is a normal first start and stays quiet; only a file that exists but
        // cannot be read is logged.
        if (std::filesystem::exists(file)) logError("settings: cannot read " + file.string() + "; using the defaults");
        return Settings{};
    }
    std::vector<Problem> problems;
    Settings settings = parse(*content, &problems);
    for (const auto& p : problems)
        logError("settings: " + file.string() + ":" + std::to_string(p.line) + ": " + p.reason +
                 "; the default stands (the file is left as it is)");
    return settings;
}

std::filesystem::path defaultUserDir() {
    // A relative XDG_DATA_HOME is passed over like an unset one, so the folder does not depend on
    // where the program was started. This function only works out the path and creates nothing.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "ninefold";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "ninefold";
    return std::filesystem::current_path() / "ninefold-data";
}

}  // namespace nf
