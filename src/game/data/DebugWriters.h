#pragma once
// Desktop debug logs: a dump file of values, the fight's log files by kind, and the fight's print replacement that
// names the printing line. They never stop the game, save a dump file that cannot be created.
#include <filesystem>
#include <source_location>
#include <span>
#include <string>
#include <string_view>

namespace nf {
class Value;
}

namespace nf::data {

/// Writes the values in their readable form, one after another, to `name` (followed by the device's local date and
/// time as year_month_day_hour_minute_second when dated) plus ".log"; throws when the file cannot be created.
void Debug_writeFile(const std::filesystem::path& name, bool dated, std::span<const Value> values);

/// Appends one line of the values to the fight log of a kind (the kind's suffix after the fight's log name); HP and
/// BUFF lines start with the local time and the processor clock. Nothing without a log name.
void Debug_fightWriteFile(std::string_view logName, std::string_view kindSuffix, std::string_view mode,
                          std::span<const Value> values);

/// Appends one logged line, after the time, to a fight's print file (the log's copy while a fight log is open).
/// It logs nothing itself, so a log sink may call it.
void Debug_fightPrintLine(const std::string& printFile, std::string_view line);

/// The fight's print during desktop debug fights: logs "Fight" and the values, and appends them to the fight's
/// "_print.log" with the time and the printing file's name and line.
void Debug_FightPrint(std::string_view logName, std::span<const Value> values,
                      std::source_location where = std::source_location::current());

}  // namespace nf::data
