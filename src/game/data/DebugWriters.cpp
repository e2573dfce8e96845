/*
 * Formats values as text and writes them to log files, opening the file anew for each call and
 * closing it on return, so no stream is shared and each line reaches the file at once. The fight
 * writers share one time stamp format and silently skip a file that will not open, while the dump
 * writer throws. Values are serialized back to back without a separator.
 */
#include "game/data/DebugWriters.h"

#include <ctime>
#include <fstream>
#include <stdexcept>

#include "framework/core/BaseFunctions.h"
#include "framework/core/Log.h"
#include "framework/core/Value.h"
#include "game/data/FightEnums.h"

namespace nf::data {
namespace {

std::tm localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm fields{};
    localtime_r(&now, &fields);
    return fields;
}

std::string joined(std::span<const Value> values) {
    std::string out;
    for (const Value& v : values) out += serialize(v);
    return out;
}

// "[month/day/hour:minute:second" of the device's local time.
std::string stamp(const std::tm& t) {
    // The bracket is left open so that callers can add to it before closing. Fields are not
    // padded: 5 March, 09:07:02 gives "[3/5/9:7:2". tm_mon counts from 0, hence the + 1.
    return "[" + std::to_string(t.tm_mon + 1) + "/" + std::to_string(t.tm_mday) + "/" + std::to_string(t.tm_hour) +
           ":" + std::to_string(t.tm_min) + ":" + std::to_string(t.tm_sec);
}

std::ios::openmode openMode(std::string_view mode) {
    // An empty mode or one starting with "a" appends; any other mode, such as "w", empties the
    // file first. Binary mode keeps line ends as written.
    const bool append = mode.empty() || mode.front() == 'a';
    return std::ios::binary | (append ? std::ios::app : std::ios::trunc);
}

}  // namespace

void Debug_writeFile(const std::filesystem::path& name, bool dated, std::span<const Value> values) {
    std::string file = name.string();
    if (dated) {
        const std::tm t = localNow();
        file += std::to_string(t.tm_year + 1900) + "_" + std::to_string(t.tm_mon + 1) + "_" +
                std::to_string(t.tm_mday) + "_" + std::to_string(t.tm_hour) + "_" + std::to_string(t.tm_min) + "_" +
                std::to_string(t.tm_sec);
    }
    file += ".log";
    // Truncates, so an undated dump replaces the previous one, as does a dated dump of the same
    // name within the same second.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("debug log: cannot create " + file);
    out << joined(values);
}

void Debug_fightWriteFile(std::string_view logName, std::string_view kindSuffix, std::string_view mode,
                          std::span<const Value> values) {
    if (logName.empty()) return;
    std::ofstream out(std::string(logName) + std::string(kindSuffix), openMode(mode));
    if (!out) return;  // a fight log that cannot be opened is skipped
    // std::clock measures processor time used, not elapsed time, so the two figures in the stamp
    // advance at different rates.
    if (kindSuffix == EnumFight_Log::HP || kindSuffix == EnumFight_Log::BUFF)
        out << stamp(localNow()) << " - " << static_cast<double>(std::clock()) / CLOCKS_PER_SEC << "] ";
    out << joined(values) << '\n';
}

void Debug_fightPrintLine(const std::string& printFile, std::string_view line) {
    std::ofstream out(printFile, std::ios::binary | std::ios::app);
    if (out) out << stamp(localNow()) << "] " << line << '\n';
}

void Debug_FightPrint(std::string_view logName, std::span<const Value> values, std::source_location where) {
    // Logged before the name check, so the values reach the log even when no fight file is open.
    logDebug("Fight " + joined(values));
    if (logName.empty()) return;
    std::ofstream out(std::string(logName) + "_print.log", std::ios::binary | std::ios::app);
    if (!out) return;
    // Cut to the bare file name, since the compiler may record a whole path.
    const std::string file = std::filesystem::path(where.file_name()).filename().string();
    out << stamp(localNow()) << "] [" << file << " " << where.line() << "]   " << joined(values) << '\n';
}

}  // namespace nf::data
